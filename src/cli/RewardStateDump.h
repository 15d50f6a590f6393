// The rewards' part of the state dump: every quest's progress and claimed flag, the claim
// panel's waiting rewards, the pop-up on show and the pop-up queue.
// Owns: nothing. Relies on: StateDump, QuestManager, ClaimPanelUI, EventQueue, UIMain.
#pragma once

namespace mm {

void RegisterRewardStateDump();

}  // namespace mm
