// PrestigeLinks: what a prestige starts again on its line. The board, the drill, the loading
// arm and the extractor belt sit above progression, so the prestige calls them through these
// links, by line (0 Iron ... 3 Diamond), and the scene connects them to whatever holds that
// line's part at the moment of the call.
// Owns: the links. Relies on: SceneContext.
#pragma once
#include "core/SceneContext.h"

namespace mm {

struct PrestigeLinks : LinkTable {
  // Called in this order for the line being prestiged.
  Link<void(int)> resetMergeMachine{this, "prestige.resetMergeMachine"};
  Link<void(int)> resetExtractor{this, "prestige.resetExtractor"};
  Link<void(int)> resetInserter{this, "prestige.resetInserter"};
  Link<void(int)> resetExtractorBelt{this, "prestige.resetExtractorBelt"};
};

}  // namespace mm
