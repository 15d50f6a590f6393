// RewardGrants: the doors through which a Reward reaches the parts above the rewards — the
// merge machines (golden boxes), the earning boost, the battery dispenser, the spins and the
// currency showers — and the offline-earnings price the cash prizes are counted in. Each part plugs
// its operation in when it exists. While a door is empty the grant falls back to what keeps the
// player whole: cash and gems are credited without a shower; the other kinds are reported as an
// error event and given nothing (there is nowhere to put them). Owns: the hook pointers (no
// targets). Relies on: nothing.
#pragma once
#include "platform/math/Vec.h"

namespace mm {

struct RewardGrants {
  // VFXManager::TriggerCoinShower / TriggerGemShower: sprites fly from `_from` to the top bar
  // and credit `_amount` when they land. A reward credits its cash and gems itself, at the
  // grant, and sends the shower with nothing to credit, only to show them arriving.
  static void (*coinShower)(Vec3 _from, double _amount);
  static void (*gemShower)(Vec3 _from, double _amount);
  // MachineAccessPoint::HighestMachineIndex and that machine's level (-1: no machine).
  static int (*highestMachineIndex)();
  static int (*machineLevel)(int _machineIndex);
  // MergeMachine::GiveGoldenBoxes(tier, count) on machine `_machineIndex`.
  static void (*giveGoldenBoxes)(int _machineIndex, int _tier, int _count);
  // MergeMachine::GiveMultiDrop(tier, count) on machine `_machineIndex` (the sale offers).
  static void (*giveMultiDrop)(int _machineIndex, int _tier, int _count);
  // EarningBoostManager::AddBoost.
  static void (*addBoost)();
  // DispenserManager::LoadBattery.
  static void (*loadBattery)();
  // SpinManager::AddSpins(count).
  static void (*addSpins)(int _count);
  // OfflineEarnings::GrabOfflineEarningsAmount: the cash value of `_seconds` of play; the
  // quests and the coin box price their cash with it. Empty: 0.
  static double (*grabOfflineEarningsAmount)(double _seconds);

  // Every door empty again.
  static void ResetForTests();
};

}  // namespace mm
