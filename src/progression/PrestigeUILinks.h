// PrestigeUILinks: what the prestige tab asks of the parts above progression: the merge view's
// prestige star and the tutorial starter. The star stays open in the main scene, as it always
// has: the merge view reads the new count itself when a machine opens again (its
// ForcePrestigeUICheck shows one more than the count already saved by the prestige).
// Owns: the links. Relies on: SceneContext.
#pragma once
#include "core/SceneContext.h"

namespace mm {

struct PrestigeUILinks : LinkTable {
  // MergeUI::ForcePrestigeUICheck, after a prestige went through.
  Link<void()> forcePrestigeUICheck{this, "prestigeUI.forcePrestigeUICheck", LinkNeed::Optional};
  // The prestige lesson asked of the TutorialGuide (RequestTutorial), when the tab first shows.
  Link<void(int)> activateTutorial{this, "prestigeUI.activateTutorial"};
};

}  // namespace mm
