// GemShopLinks: what the gem shop asks of the battery dispenser, which sits above it. The
// scene connects the link to the dispenser's store.
// Owns: the links. Relies on: SceneContext.
#pragma once
#include "core/SceneContext.h"

namespace mm {

struct GemShopLinks : LinkTable {
  // Puts `count` batteries into the dispenser's store (which keeps at most its maximum) and
  // answers false, adding nothing, when the store is already full. Called inside the commit
  // that takes the pack's gems, so both are saved together. Unconnected it answers false, so
  // a pack sells nothing.
  Link<bool(int)> addBatteries{this, "gemShop.addBatteries"};
};

}  // namespace mm
