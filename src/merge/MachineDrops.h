// MachineDrops: the special items a merge machine drops onto its board one at a time, a
// quarter of a second apart, into the first free cell: money boxes first, then golden boxes,
// then multi-drop items (which land boxed). While any waits, the belt's goods stay out. The
// queues go into the save with the change that caused them (DropQueueSave's text), so a paid
// drop survives a restart. Every delivery from the belt counts toward the next money box.
// Owns: the three queues, the drop timer and the money box countdown.
// Relies on: MergeMachine (its board, its item maker, its view), DropQueueSave, SaveData,
// ItemData, Random, Time, the error events.
#pragma once
#include <vector>

namespace mm {

class MergeMachine;

// What a drop queue remembers of an item it will make later.
struct ItemRecord {
  int material = 0;
  int tier = 0;
};

class MachineDrops {
 public:
  static constexpr float DROP_INTERVAL = 0.25f;
  static constexpr int MONEY_BOX_PLAYER_LEVEL = 5;

  std::vector<ItemRecord> goldenBoxes;
  std::vector<ItemRecord> multiQueue;
  std::vector<ItemRecord> moneyBoxes;
  float timeBetweenDrops = DROP_INTERVAL;
  double timeSinceLastDrop = 0;
  int dropCounterGoldRV = 0;
  int dropsBeforeCoinBox = 0;

  void GiveGoldenBoxes(MergeMachine& _machine, int _tier, int _amount);
  void GiveMultiDrop(MergeMachine& _machine, int _tier, int _amount);
  // One money box at a time: none while one waits or lies on the board.
  void GiveMoneyBox(MergeMachine& _machine);
  // Lands the next waiting item when the interval has passed and a cell is free.
  void BoxDropTimer(MergeMachine& _machine);
  bool AnyDropQueued() const;
  // Draws how many deliveries the next money box waits for.
  void ResetMoneyBoxCountdown();
  // A good from the belt has been taken in: counts it toward the next money box.
  void CountDelivery(MergeMachine& _machine, int _playerLevel);
  // The waiting drops go into the save whenever a queue changes, with the change that caused
  // it (the payment or the claim); `_flush` false when the caller's own save follows.
  void Save(const MergeMachine& _machine, bool _flush = true) const;
  // Reads them back at set-up; an unreadable entry is left out and reported.
  void Load(const MergeMachine& _machine);
};

}  // namespace mm
