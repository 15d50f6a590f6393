// BoardSave: packing and unpacking a merge machine's board. See BoardSave.h.
#include "merge/BoardSave.h"

#include "core/ErrorEvents.h"

#include <algorithm>

#include "core/ItemData.h"
#include "core/SaveData.h"
#include "merge/Item.h"
#include "merge/MergeMachine.h"
#include "merge/MergeSlot.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace mm {

namespace {
// A split-string field written into a buffer of digits, zero-padded to its width.
void WriteField(std::string& _buffer, int _index, int _cut, int _value) {
  const size_t at = static_cast<size_t>(_index) * static_cast<size_t>(_cut);
  if (at + static_cast<size_t>(_cut) > _buffer.size()) return;
  for (int k = _cut - 1; k >= 0; --k) {
    _buffer[at + static_cast<size_t>(k)] = static_cast<char>('0' + _value % 10);
    _value /= 10;
  }
}

// Field `_index` of a packed string, 0 where the string is short (a missing or cut-short save
// is an empty board, not a fault worth an error event per cell).
int ReadField(const std::string& _packed, int _index, int _cut) {
  const size_t at = static_cast<size_t>(_index) * static_cast<size_t>(_cut);
  if (at + static_cast<size_t>(_cut) > _packed.size()) return 0;
  return SaveData::SaveGetSplitStringValueNoTimes(_packed, static_cast<int>(at), _cut);
}

// The stored packed string, or zeros where it is short (a board string shorter than the board
// reads as empty cells and is written back at full length).
std::string PackedOrZeros(const std::string& _key) {
  std::string s = SaveData::SaveGetString(_key);
  if (s.size() < static_cast<size_t>(SaveData::BOARD_STRING_LENGTH))
    s.resize(static_cast<size_t>(SaveData::BOARD_STRING_LENGTH), '0');
  return s;
}
}  // namespace

// ---------------------------------------------------------------- keys

std::string BoardSave::BoardKey(int _machineID) {
  return "player_merge_" + std::to_string(_machineID);
}
std::string BoardSave::WrapperKey(int _machineID) { return BoardKey(_machineID) + "_boxed"; }
std::string BoardSave::LevelKey(int _machineID) { return BoardKey(_machineID) + "_level"; }
std::string BoardSave::BoughtKey(int _machineID) { return BoardKey(_machineID) + "_boughtIndex"; }
std::string BoardSave::DropsKey(int _machineID) { return BoardKey(_machineID) + "_drops"; }

int BoardSave::LoadLevel(int _machineID) {
  return std::max(0, SaveData::SaveGetInt(LevelKey(_machineID)));
}

void BoardSave::SaveLevel(int _machineID, int _level) {
  SaveData::SaveSet(LevelKey(_machineID), _level);
}

// ---------------------------------------------------------------- restore

void BoardSave::Restore(MergeMachine& _machine) {
  const int machineID = _machine.machineID;
  const std::vector<MergeSlot*>& slots = _machine.slots;
  const std::string board = SaveData::SaveGetString(BoardKey(machineID));
  const std::string wrappers = SaveData::SaveGetString(WrapperKey(machineID));
  const int lastTier = ItemData::GetLastTierIndex(machineID);
  for (size_t i = 0; i < slots.size(); ++i) {
    MergeSlot* slot = slots[i];
    const int index = static_cast<int>(i);
    // Unreadable fields read as 0 (an empty cell), and so do tiers past the catalogue: a
    // damaged field must not make a top-tier item from nothing. Wrapper codes outside 1..3
    // give a plain item.
    int t = ReadField(board, index, BOARD_CUT);
    const int w = ReadField(wrappers, index, WRAPPER_CUT);
    if (t - 1 > lastTier) {
      SendErrorEvent(ErrorSeverity::Error, BoardKey(machineID) + " cell " + std::to_string(index) +
                                               " holds tier " + std::to_string(t - 1) +
                                               ", past the catalogue; read as empty");
      t = 0;
    }
    if (t > 0) {
      Wrapper wrapper = Wrapper::None;
      if (w == 3)
        wrapper = Wrapper::MoneyBox;
      else if (w == 2)
        wrapper = Wrapper::GoldenBox;
      else if (w == 1)
        wrapper = Wrapper::Box;
      Item* item =
          _machine.MakeItem(t - 1, wrapper, _machine.Prestige(), slot->gameObject()->position());
      slot->SetItem(item);
      slot->HideItems();
    }
    Transform& tr = slot->gameObject()->transform;
    tr.localPosition.z += MergeMachine::TIMER_DEPTH_SHIFT * tr.localPosition.y;
  }

  // Re-link the items in production with the first cell that holds the same tier. The save
  // writes a ghost as the plain item it stands for, so a wrapped item of that tier (a box, a
  // golden box or a money box) is never the partner: taking one would lose the box and leave
  // a real copy of the producing item on the board.
  const int cells = _machine.CellCount();
  for (int index : _machine.productionSlotsIndex) {
    MergeSlot* production = slots[static_cast<size_t>(index)];
    production->UpdateSlotSprite();
    if (!production->slotItem) continue;
    for (int c = 0; c < cells; ++c) {
      MergeSlot* cell = slots[static_cast<size_t>(c)];
      Item* item = cell->slotItem;
      if (!item || !item->IsUnwrapped() || item->tier != production->slotItem->tier) continue;
      production->nonProductionSlotStore = cell;
      production->state = SlotState::Full;
      cell->productionSlotStore = production;
      cell->InProductionSlot(item);
      if (cell->ghostItem) cell->ghostItem->gameObject()->SetActive(false);
      cell->slotItem = nullptr;
      _machine.scene()->Destroy(item->gameObject());
      break;
    }
  }
}

// ---------------------------------------------------------------- writing

void BoardSave::Write(const MergeMachine& _machine) {
  const int machineID = _machine.machineID;
  const std::vector<MergeSlot*>& slots = _machine.slots;
  std::string board = PackedOrZeros(BoardKey(machineID));
  std::string wrappers = PackedOrZeros(WrapperKey(machineID));
  for (size_t i = 0; i < slots.size(); ++i) {
    const Item* item = slots[i] ? slots[i]->SavedItem() : nullptr;
    const int index = static_cast<int>(i);
    WriteField(board, index, BOARD_CUT, item ? item->tier + 1 : 0);
    WriteField(wrappers, index, WRAPPER_CUT, item ? item->WrapperCode() : 0);
  }
  SaveData::SaveSet(BoardKey(machineID), board);
  SaveData::SaveSet(WrapperKey(machineID), wrappers);
  SaveData::SaveGame();
}

void BoardSave::ClearBought(int _machineID) {
  SaveData::SaveSet(BoughtKey(_machineID),
                    std::string(static_cast<size_t>(SaveData::BOARD_STRING_LENGTH), '0'));
}

void BoardSave::WriteEmpty(int _machineID, int _slotCount) {
  std::string board = PackedOrZeros(BoardKey(_machineID));
  std::string wrappers = PackedOrZeros(WrapperKey(_machineID));
  for (int i = 0; i < _slotCount; ++i) {
    WriteField(board, i, BOARD_CUT, 0);
    WriteField(wrappers, i, WRAPPER_CUT, 0);
  }
  SaveData::SaveSet(BoardKey(_machineID), board);
  SaveData::SaveSet(WrapperKey(_machineID), wrappers);
  SaveData::SaveGame();
}

}  // namespace mm
