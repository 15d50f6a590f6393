// RewardGrants: the links through which a Reward reaches the parts above the rewards — the
// merge machines (golden boxes), the earning boost, the battery dispenser, the spins and the
// currency showers — and the offline-earnings price the cash prizes are counted in. The scene
// connects each to its part (src/scenes/MainSceneLinks.cpp). While a link is open the grant
// falls back to what keeps the player whole: cash and gems are credited without a shower; the
// other kinds are reported as an error event and given nothing (there is nowhere to put them).
// Owns: the links (no targets). Relies on: SceneContext.
#pragma once
#include "core/SceneContext.h"
#include "platform/math/Vec.h"

namespace mm {

struct RewardGrants : LinkTable {
  // VFXManager::TriggerCoinShower / TriggerGemShower: sprites fly from `_from` to the top bar
  // and credit `_amount` when they land. A reward credits its cash and gems itself, at the
  // grant, and sends the shower with nothing to credit, only to show them arriving.
  Link<void(Vec3, double)> coinShower{this, "rewards.coinShower"};
  Link<void(Vec3, double)> gemShower{this, "rewards.gemShower"};
  // MachineAccessPoint::HighestMachineIndex and that machine's level (-1: no machine).
  Link<int()> highestMachineIndex{this, "rewards.highestMachineIndex"};
  Link<int(int)> machineLevel{this, "rewards.machineLevel"};
  // MergeMachine::GiveGoldenBoxes(tier, count) on machine `_machineIndex`.
  Link<void(int, int, int)> giveGoldenBoxes{this, "rewards.giveGoldenBoxes"};
  // MergeMachine::GiveMultiDrop(tier, count) on machine `_machineIndex` (the sale offers).
  Link<void(int, int, int)> giveMultiDrop{this, "rewards.giveMultiDrop"};
  // EarningBoostManager::AddBoost.
  Link<void()> addBoost{this, "rewards.addBoost"};
  // DispenserManager::GrantBattery: one battery loaded into the machine.
  Link<void()> loadBattery{this, "rewards.loadBattery"};
  // SpinManager::AddSpins(count).
  Link<void(int)> addSpins{this, "rewards.addSpins"};
  // OfflineEarnings::GrabOfflineEarningsAmount: the cash value of `_seconds` of play; the
  // quests and the coin box price their cash with it. Open: the amount a card was given.
  Link<double(double)> grabOfflineEarningsAmount{this, "rewards.grabOfflineEarningsAmount"};
};

}  // namespace mm
