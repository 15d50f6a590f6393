// EarningBoostLinks: what the earning boost asks of the parts above progression. The golden
// sparks over the factory shop belong to the floor's effects, so the boost starts and stops
// them through this link, and the scene connects it to whatever shows them at that moment.
// Owns: the link. Relies on: SceneContext.
#pragma once
#include "core/SceneContext.h"

namespace mm {

struct EarningBoostLinks : LinkTable {
  // The boost started (true) or ran out (false).
  Link<void(bool)> triggerEarningPS{this, "earningBoost.triggerEarningPS"};
};

}  // namespace mm
