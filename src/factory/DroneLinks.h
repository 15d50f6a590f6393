// DroneLinks: what the delivery drone asks of the merge machines, which sit above the floor:
// the highest tier a machine has in production (what a trip loads). The scene connects it;
// open, a machine reads as producing nothing and a trip carries five goods of tier 0.
// Owns: the link. Relies on: SceneContext.
#pragma once
#include "core/SceneContext.h"

namespace mm {

struct DroneLinks : LinkTable {
  // The highest tier among machine K's items in production; 0 when it produces nothing. May
  // stay open: a floor without the machines (the floor's own tests and benchmarks) has no
  // production, and its drone carries tier 0.
  Link<int(int)> highestTierInProduction{this, "drone.highestTierInProduction", LinkNeed::Optional};
};

}  // namespace mm
