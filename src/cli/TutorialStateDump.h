// The tutorial's section of the --dump-state snapshot: "tutorial" (whether one runs, its id
// and step, the step's component, the bubble's text, each hand's target and its place on the
// screen in top-left pixels as scripts write them, the name panel, and the nine keys).
#pragma once

namespace mm {
void RegisterTutorialStateDump();
}  // namespace mm
