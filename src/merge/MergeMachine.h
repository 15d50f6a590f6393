// MergeMachine: one of the four merge machines (machine index = material). It owns a board:
// an ordered list of MergeSlots, the cells first and the three production slots last, rebuilt
// from the children of its slot holder and from the save at every set-up. It takes items from
// its extractor belt into the first free cell and opens its close-up when tapped in the world.
// Three parts do the rest, each in its own class: the board's save (BoardSave; a board is
// saved with the change that caused it), the drop queues of special items (MachineDrops) and
// the production row that makes copies for the shop belt (ProductionRow). The "merge
// available" badge asks MergeRules' CanMerge.
// Owns: its slots (children of the holder), the items on them, its drops and its production
// row.
// Relies on: Item, MergeSlot, BoardSave, MachineDrops, ProductionRow, ItemData, PlayerStats
// (levels, discovery), TutorialGuide, the belt ports of the factory floor, the scene context
// (the machine index, the controller) and the merge links for the parts above.
#pragma once
#include <string>
#include <vector>

#include "factory/BeltPorts.h"
#include "merge/MachineDrops.h"
#include "merge/ProductionRow.h"
#include "platform/math/Vec.h"
#include "platform/scene/Component.h"
#include "platform/scene/Scene.h"
#include "progression/ProductionLine.h"

namespace mm {

class Item;
class MergeSlot;
class MergeController;
class MachineSideNav;

// The wrapper an item is made with.
enum class Wrapper { None = 0, Box = 1, GoldenBox = 2, MoneyBox = 3 };

class MergeMachine : public ComponentT<MergeMachine>, public ProductionLine, public MachineIntake {
 public:
  static constexpr int MAX_SLOTS = 43;  // 87 characters / 2
  static constexpr int PRODUCTION_SLOTS = 3;
  static constexpr int WIDE_BOARD_LEVEL = 7;  // from this level the board sits further left
  static constexpr float WIDE_BOARD_X = -0.6f;
  // The middle of the wide board's six columns, from the machine (half a pitch right of it).
  static constexpr float WIDE_BOARD_MIDDLE_X = WIDE_BOARD_X + 0.48f;
  static constexpr float BOARD_Y = -1.3f;
  // How far over the machine's middle its "Unlocked at level N" shows, world units.
  static constexpr float LOCKED_NOTE_RISE = 1.2f;
  static constexpr float TIMER_DEPTH_SHIFT = 0.03f * 0.01f;
  static constexpr int TUTORIAL_BOARD_FULL = 6;
  static constexpr int TUTORIAL_BOARD_FULL_LEVEL = 8;
  static constexpr int OPEN_SOUND = 7;

  // Scene values.
  int machineID = 0;
  static constexpr int LEVEL_FROM_BALANCING = -1;
  // Player level from which the machine works; LEVEL_FROM_BALANCING reads the balancing table
  // when the machine wakes (after the table has read its data file).
  int levelRequirement = 1;
  GameObject* itemTemplate = nullptr;
  ShopBeltPort* extractionBelt = nullptr;  // empty: the line's belt from the belt ports
  GameObject* extractionPoint = nullptr;
  GameObject* mergeSlotsHolder = nullptr;
  MergeSlot* binSlot = nullptr;    // the bin of this machine's view (not in `slots`)
  GameObject* viewRoot = nullptr;  // backdrop and frame of the close-up, shown while open
  MachineSideNav* sideNav = nullptr;
  Vec3 closeUpFocus;  // camera position of the close-up, relative to the machine

  // Board.
  int machineLevel = 0;
  std::vector<MergeSlot*> slots;
  std::vector<int> productionSlotsIndex;
  bool interfaceOpen = false;

  // The special items waiting to drop onto the board.
  MachineDrops drops;

  // Shop.
  bool itemBoughtFromAd = false;

  // The production slots at work, and the copies leaving them.
  ProductionRow production;

  // Save keys: "player_merge_" + N, + "_boxed", + "_level", + "_boughtIndex", + "_drops".
  std::string BoardKey() const;
  std::string WrapperKey() const;
  std::string LevelKey() const;
  std::string BoughtKey() const;
  std::string DropsKey() const;

  // ---- machine ----
  bool MergeDisabled() const;
  void SetupMachine();
  void RefreshSaveData();
  int ReturnFreeSlot() const;
  bool ItemRequestingEnter(Item* _item);
  float GetBoardProgress() const;
  void LevelUpMachine();
  void ClaimNewProdSlots();
  void PrestigeReset();
  void UpdateNavUI();
  void CloseInterface();
  // The merge view's controller, found in the scene when asked; null while there is none.
  MergeController* Controller() const;
  // The tap in the world (pointer released over the machine's collider).
  void OpenFromWorld();
  // Fits the close-up's wells around the available cells and the production row, and puts the
  // machine level in its title; run at every set-up.
  void LayoutView();

  // ---- drops (MachineDrops) ----
  void GiveGoldenBoxes(int _tier, int _amount) { drops.GiveGoldenBoxes(*this, _tier, _amount); }
  void GiveMultiDrop(int _tier, int _amount) { drops.GiveMultiDrop(*this, _tier, _amount); }
  void GiveMoneyBox() { drops.GiveMoneyBox(*this); }
  bool AnyDropQueued() const { return drops.AnyDropQueued(); }

  // ---- shop ----
  // Delivers a bought item (or queues the advert purchase) and counts it toward the offers.
  void GenerateNewItemShop(int _itemTier);

  // ---- production (ProductionRow) ----
  bool IsMachineProducing() const { return production.IsMachineProducing(*this); }
  bool IsSlotProducing(int _k) const { return production.IsSlotProducing(*this, _k); }
  int AmountInProduction() const { return production.AmountInProduction(*this); }
  int GetAmountOfUnlockedSlots() const { return production.GetAmountOfUnlockedSlots(*this); }
  std::vector<Item*> GetItemsInProduction() const { return production.GetItemsInProduction(*this); }

  // ---- helpers ----
  // Makes an item of this machine's material from the template, placed at `_position`.
  Item* MakeItem(int _tier, Wrapper _wrapper, int _prestige, Vec3 _position);
  int CellCount() const;  // board cells, production slots excluded
  MergeSlot* ProductionSlot(int _k) const;
  int Prestige() const;
  // Whether the merge view shows this machine.
  bool ViewOpenHere() const;
  // Updates the machine's progress bar in the view.
  void ShowProgress(bool _instant);
  // Every item of the board is held by exactly one slot (a ghost by its cell), each
  // production item is linked both ways or not at all, and the states agree with the
  // contents. Empty when sound; otherwise what is wrong.
  std::string CheckInvariants() const;
  // Ids of every item object this machine holds: on its slots, ghosts, in the bin, on the way
  // to the shop belt and shown leaving the production slots.
  void HeldObjects(std::vector<uint64_t>& _out) const;

  // ProductionLine
  int LineLevelRequirement() const override { return levelRequirement; }
  int LineMachineLevel() const override { return machineLevel; }
  void LineTiersInProduction(std::vector<int>& _out) const override {
    production.TiersInProduction(*this, _out);
  }
  int LineDirectBuyIndex() const override;

  // MachineIntake
  bool IntakeOpen() const override { return !MergeDisabled(); }
  bool OfferGood(BeltGood* _good) override;
  Vec3 IntakePoint() const override;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  // Leaving the game saves the board as it stands, whatever the last change was.
  void OnApplicationPause(bool _paused) override;
  void OnApplicationQuit() override;
  void OnMouseDown() override;
  void OnMouseUpAsButton() override;
  const char* TypeName() const override { return "MergeMachine"; }

 private:
  Routine AlignAfterPhysicsStep();
};

}  // namespace mm
