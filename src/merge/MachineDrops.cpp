// MachineDrops: the drop queues of a merge machine, their timer and their save. See
// MachineDrops.h.
#include "merge/MachineDrops.h"

#include <string>

#include "core/ErrorEvents.h"
#include "core/GameConstants.h"
#include "core/ItemData.h"
#include "core/SaveData.h"
#include "merge/BoardSave.h"
#include "merge/DropQueueSave.h"
#include "merge/Item.h"
#include "merge/MergeController.h"
#include "merge/MergeMachine.h"
#include "merge/MergeSlot.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/time/Random.h"
#include "platform/time/Time.h"

namespace mm {

namespace {
// Whether a money box lies on one of the machine's cells.
bool MoneyBoxOnBoard(const MergeMachine& _machine) {
  // Cells sit at the front of `slots`, so stopping at CellCount() leaves the slots behind them out
  // of the search.
  const int cells = _machine.CellCount();
  for (int c = 0; c < cells; ++c) {
    const Item* item = _machine.slots[static_cast<size_t>(c)]->slotItem;
    if (item && item->isMoneyBox) return true;
  }
  return false;
}
}  // namespace

bool MachineDrops::AnyDropQueued() const {
  return !goldenBoxes.empty() || !multiQueue.empty() || !moneyBoxes.empty();
}

// Only tiers are written. The material is not lost: each record carries its own machine's id, the
// save key is built from that id, and Load puts it back.
void MachineDrops::Save(const MergeMachine& _machine, bool _flush) const {
  DropQueues queues;
  for (const ItemRecord& r : moneyBoxes) queues.moneyBoxes.push_back(r.tier);
  for (const ItemRecord& r : goldenBoxes) queues.goldenBoxes.push_back(r.tier);
  for (const ItemRecord& r : multiQueue) queues.multiQueue.push_back(r.tier);
  SaveData::SaveSet(BoardSave::DropsKey(_machine.machineID), DropQueueSave::Encode(queues));
  if (_flush) SaveData::SaveGame();
}

void MachineDrops::Load(const MergeMachine& _machine) {
  const int machineID = _machine.machineID;
  const std::string key = BoardSave::DropsKey(machineID);
  // Saves from before the queues were kept have no key: nothing waits.
  if (!PlayerPrefs::HasKey(key)) return;
  int skipped = 0;
  // The decoder gets a count of tiers, not an index: a last tier of 9 is passed as 10. A last tier
  // of 0 or less is passed as 0.
  const int last = ItemData::GetLastTierIndex(machineID);  // the chain's last tier
  const DropQueues saved =
      DropQueueSave::Decode(SaveData::SaveGetString(key), last > 0 ? last + 1 : 0, skipped);
  if (skipped > 0)
    SendErrorEvent(ErrorSeverity::Error, "Drop queue of machine " + std::to_string(machineID) +
                                             ": " + std::to_string(skipped) +
                                             " unreadable entries left out");
  // Cleared only once the saved text is decoded, so loading replaces the queues and a second Load
  // cannot double them. Without a saved key the early return leaves them as they were.
  moneyBoxes.clear();
  goldenBoxes.clear();
  multiQueue.clear();
  // One money box at a time: one already on the board keeps a saved one from joining it.
  const bool moneyBoxOnBoard = MoneyBoxOnBoard(_machine);
  if (!moneyBoxOnBoard)
    for (int tier : saved.moneyBoxes) moneyBoxes.push_back({machineID, tier});
  for (int tier : saved.goldenBoxes) goldenBoxes.push_back({machineID, tier});
  for (int tier : saved.multiQueue) multiQueue.push_back({machineID, tier});
  // Written back when memory now differs from the save. Otherwise the same bad entries would be
  // reported at the next load, and the money box left out here could come back later.
  if (skipped > 0 || (moneyBoxOnBoard && !saved.moneyBoxes.empty())) Save(_machine);
}

// Queues one record per box and saves before the shop closes; BoxDropTimer lands them later. An
// amount of 0 queues nothing but still saves and closes the shop.
void MachineDrops::GiveGoldenBoxes(MergeMachine& _machine, int _tier, int _amount) {
  for (int n = 0; n < _amount; ++n) goldenBoxes.push_back({_machine.machineID, _tier});
  Save(_machine);
  if (MergeController* c = _machine.Controller()) c->CloseItemShop(true);
}

void MachineDrops::GiveMultiDrop(MergeMachine& _machine, int _tier, int _amount) {
  for (int n = 0; n < _amount; ++n) multiQueue.push_back({_machine.machineID, _tier});
  Save(_machine);
  if (MergeController* c = _machine.Controller()) c->CloseItemShop(true);
}

void MachineDrops::GiveMoneyBox(MergeMachine& _machine) {
  if (!moneyBoxes.empty()) return;
  if (MoneyBoxOnBoard(_machine)) return;
  moneyBoxes.push_back({_machine.machineID, 1});
  Save(_machine);
}

void MachineDrops::ResetMoneyBoxCountdown() {
  dropsBeforeCoinBox =
      Random::Range(GameConstants::RV_COIN_BOX_AMOUNT_MIN, GameConstants::RV_COIN_BOX_AMOUNT_MAX);
}

// The count keeps rising below the required level. With a threshold of 20 and 35 deliveries made
// by level 4, the first delivery at level 5 makes 36 and gives the box at once. The count restarts
// even when GiveMoneyBox adds nothing because a box already waits or lies on the board.
void MachineDrops::CountDelivery(MergeMachine& _machine, int _playerLevel) {
  dropCounterGoldRV += 1;
  if (dropCounterGoldRV >= dropsBeforeCoinBox && _playerLevel >= MONEY_BOX_PLAYER_LEVEL) {
    GiveMoneyBox(_machine);
    dropCounterGoldRV = 0;
    ResetMoneyBoxCountdown();
  }
}

void MachineDrops::BoxDropTimer(MergeMachine& _machine) {
  const double now = Time::time();
  // Strictly more than the interval must pass: after a drop at 10.0, a call at 10.25 still returns
  // and one at 10.3 goes on.
  if (now - timeSinceLastDrop <= timeBetweenDrops) return;
  const int i = _machine.ReturnFreeSlot();
  if (i >= 0) {
    std::vector<ItemRecord>* queue = nullptr;
    Wrapper wrapper = Wrapper::Box;
    if (!moneyBoxes.empty()) {
      queue = &moneyBoxes;
      wrapper = Wrapper::MoneyBox;
    } else if (!goldenBoxes.empty()) {
      queue = &goldenBoxes;
      wrapper = Wrapper::GoldenBox;
    } else if (!multiQueue.empty()) {
      // The wrapper keeps its starting value, a plain box.
      queue = &multiQueue;
    }
    if (queue) {
      // Copied, not referenced: the erase on the next line would leave a reference pointing at the
      // wrong record or at none.
      const ItemRecord record = queue->front();
      queue->erase(queue->begin());
      Item* item = _machine.MakeItem(record.tier, wrapper, 0, _machine.gameObject()->position());
      MergeSlot* slot = _machine.slots[static_cast<size_t>(i)];
      slot->SetItem(item);
      if (_machine.interfaceOpen) {
        slot->ShowItems();
        slot->BounceItemIn();
        if (wrapper != Wrapper::MoneyBox) _machine.ShowProgress(false);
      } else {
        slot->HideItems();
      }
      // The landed item leaves its queue in the same save that puts it on the board.
      Save(_machine, false);
      _machine.RefreshSaveData();
    }
  }
  // Restarts even when the board was full or nothing waited, so the search for a free cell runs at
  // most once per interval.
  timeSinceLastDrop = now;
}

}  // namespace mm
