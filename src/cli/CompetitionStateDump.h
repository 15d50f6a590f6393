// The rivals league's section of the --dump-state snapshot: "competition" (the player's rank
// and earnings as the board stands now, the rivals just above and below, and what the drawer
// last showed).
// Owns: nothing. Relies on: StateDump, CompetitionManager (found among the scene's components).
#pragma once

namespace mm {
void RegisterCompetitionStateDump();
}  // namespace mm
