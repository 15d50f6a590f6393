// RewardGrants: the doors, empty until their parts plug in. See RewardGrants.h.
#include "rewards/RewardGrants.h"

#include "platform/runtime/StaticState.h"

namespace mm {

// Holds the hook pointers and the one routine that empties them all. Each starts null, so a giver
// has to test a hook before calling through it.
MM_STATIC_STATE(RewardGrants::ResetForTests);

void (*RewardGrants::coinShower)(Vec3, double) = nullptr;
void (*RewardGrants::gemShower)(Vec3, double) = nullptr;
int (*RewardGrants::highestMachineIndex)() = nullptr;
int (*RewardGrants::machineLevel)(int) = nullptr;
void (*RewardGrants::giveGoldenBoxes)(int, int, int) = nullptr;
void (*RewardGrants::giveMultiDrop)(int, int, int) = nullptr;
void (*RewardGrants::addBoost)() = nullptr;
void (*RewardGrants::loadBattery)() = nullptr;
void (*RewardGrants::addSpins)(int) = nullptr;
double (*RewardGrants::grabOfflineEarningsAmount)(double) = nullptr;

// The list has to match the definitions above: a hook added there but left out here would keep its
// old target through a reset.
void RewardGrants::ResetForTests() {
  coinShower = nullptr;
  gemShower = nullptr;
  highestMachineIndex = nullptr;
  machineLevel = nullptr;
  giveGoldenBoxes = nullptr;
  giveMultiDrop = nullptr;
  addBoost = nullptr;
  loadBattery = nullptr;
  addSpins = nullptr;
  grabOfflineEarningsAmount = nullptr;
}

}  // namespace mm
