// The battery dispenser's section of the --dump-state snapshot: "batteries" (stored, loaded,
// the boost time left in seconds, boostOn; null where the scene has no dispenser).
#pragma once

namespace mm {
void RegisterBatteryStateDump();
}  // namespace mm
