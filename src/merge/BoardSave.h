// BoardSave: how a merge machine's board lives in the save. The board is a packed string of
// two digits per slot (tier + 1, 0 for empty), the wrappers one digit per slot (the wrapper
// code), both in slot order with the production slots last; beside them the machine level,
// the bought index and the drop queues have keys of their own. Restoring puts the saved items
// back on the slots and links each item in production with the first cell of its tier again
// (the cell shows the ghost); writing packs the slots as they stand, a ghost as the plain item
// it stands for.
// Owns: nothing but the format (the slots and items belong to the machine).
// Relies on: MergeMachine (its slots, its item maker), MergeSlot, Item, ItemData, SaveData.
#pragma once
#include <string>

namespace mm {

class MergeMachine;

class BoardSave {
 public:
  static constexpr int BOARD_CUT = 2;    // board string: tier + 1 per slot
  static constexpr int WRAPPER_CUT = 1;  // wrapper string: wrapper code per slot

  // Save keys: "player_merge_" + N, + "_boxed", + "_level", + "_boughtIndex", + "_drops".
  static std::string BoardKey(int _machineID);
  static std::string WrapperKey(int _machineID);
  static std::string LevelKey(int _machineID);
  static std::string BoughtKey(int _machineID);
  static std::string DropsKey(int _machineID);

  // The saved machine level, never below 0.
  static int LoadLevel(int _machineID);
  static void SaveLevel(int _machineID, int _level);

  // Puts the saved items on the machine's slots (freshly gathered and empty) and re-links the
  // items in production with their cells.
  static void Restore(MergeMachine& _machine);
  // Writes the slots as they stand and saves.
  static void Write(const MergeMachine& _machine);
  // The prestige's wipe: no bought items, and every slot of the board written empty (saved).
  static void ClearBought(int _machineID);
  static void WriteEmpty(int _machineID, int _slotCount);
};

}  // namespace mm
