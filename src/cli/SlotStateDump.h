// The slot machine's section of the --dump-state snapshot: "slots" (the spins held, the cycle's
// position, whether a pull runs, the last pull's outcome and prize, the owed pull in the save,
// the header and count lines, and each reel's state; null where the scene has no machine).
#pragma once

namespace mm {
void RegisterSlotStateDump();
}  // namespace mm
