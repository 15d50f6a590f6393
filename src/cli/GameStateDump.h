// The game's own sections of the --dump-state snapshot.
#pragma once

namespace mm {
// Adds "screen" (splash, error or main) and "save" (version, balances, earnings, level and
// experience) to the state dump.
void RegisterGameStateDump();
}  // namespace mm
