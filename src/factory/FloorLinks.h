// FloorLinks: what the factory floor asks of the parts of the game around it — the drill's
// upgrade panel, the world scroller (was the finger dragging the world when a tap ended?) and,
// for the one-owner check, the merge machines (which goods their boards hold, which goods are
// leaving the game). The scene connects each link to whatever holds that part at the moment
// of the call; unconnected, the floor behaves as if the part were absent. The arm and drill
// panels' purchase burst is here too.
// Owns: the links. Relies on: SceneContext.
#pragma once
#include <cstdint>
#include <vector>

#include "core/SceneContext.h"

namespace mm {

class BeltGood;
class Extractor;
class ExtractorUpgradeUI;

struct FloorLinks : LinkTable {
  // Opens the upgrade panel on a drill: the drill's own panel when it has one, else the
  // scene's.
  Link<void(ExtractorUpgradeUI*, Extractor*)> openUpgradePanel{this, "floor.openUpgradePanel"};
  // Whether the world was being dragged when the tap ended.
  Link<bool()> worldScrolling{this, "floor.worldScrolling"};
  // The one-owner check's two questions to the merge machines. Both may stay open: a floor
  // without the machines (the floor's own tests and benchmarks) has no boards to report and
  // no goods leaving through a bin.
  // Appends the object ids of the goods the machines hold (boards, production, their own
  // flights) and answers true; false while no machines are there, and the floor then cannot
  // tell a board's good from a stray one, so the stray check runs only while no machine is
  // in the scene.
  Link<bool(std::vector<uint64_t>&)> machineHeld{this, "floor.machineHeld", LinkNeed::Optional};
  // True for a good that is leaving the game under its last animation (sold in a machine's
  // bin): nobody holds it any more, and it is not a stray.
  Link<bool(const BeltGood&)> goodLeaving{this, "floor.goodLeaving", LinkNeed::Optional};
  // The coin burst of a cash purchase in the arm's or the drill's panel. Left open on
  // purpose: the game has never shown it there (only the merge view's purchases burst), and
  // connecting it to the effects manager would change what a purchase looks like.
  Link<void()> triggerCoinBuyPS{this, "floor.triggerCoinBuyPS", LinkNeed::Optional};
};

}  // namespace mm
