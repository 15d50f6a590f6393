// StatsLinks: what the statistics sheet asks of parts above progression: the battery
// dispenser's boost, and the delivery drone's earning, which joins the income per second. The
// upgrades screen turns a bought position into its multiplier while the statistics load.
// Owns: the links. Relies on: SceneContext.
#pragma once
#include "core/SceneContext.h"

namespace mm {

struct StatsLinks : LinkTable {
  // boostOn of the battery dispenser. Optional although the main scene connects it: the
  // rates are read by scenes of a single part (a board, a floor) that have no dispenser, and
  // there no battery boost is the right answer, not a fault.
  Link<bool()> batteryBoostOn{this, "stats.batteryBoostOn", LinkNeed::Optional};
  // The drone's GetDroneEarning: income per second of the delivery drone's load.
  Link<double()> getDroneEarning{this, "stats.getDroneEarning"};
  // The upgrades screen's UpgradesBuyEvent, called for each bought upgrade while the
  // statistics load. Only the scene that loads them connects it (the splash scene, see
  // src/scenes/SplashSceneLinks.cpp); the main scene never loads them. Open, the upgrades keep
  // the factor 1.
  Link<void(int)> upgradesBuyEvent{this, "stats.upgradesBuyEvent", LinkNeed::Optional};
};

}  // namespace mm
