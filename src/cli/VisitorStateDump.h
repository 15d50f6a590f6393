// The visitors' and the perk's sections of the --dump-state snapshot: "visitors" (the visitor
// on screen, its kind and time left, the notice, the pop-up and the openings counted toward
// the free one) and "perk" (dropped in this run, on the ground, tapped, credited, its reward).
#pragma once

namespace mm {
void RegisterVisitorStateDump();
}  // namespace mm
