// The level-up and offline-earnings sections of the --dump-state snapshot: "offline" (the
// offer on show or saved: seconds counted, amount, the advert's multiple and amount, whether
// the two-hour cap was reached; null when nothing is offered) and "levelUp" (the level-up and
// new-store popups, the gems they hold back, the popup queue's length).
#pragma once

namespace mm {
void RegisterProgressionStateDump();
}  // namespace mm
