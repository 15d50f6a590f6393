// The battery dispenser in the state dump. See the header.
#include "cli/BatteryStateDump.h"

#include "cli/StateDump.h"
#include "core/SceneContext.h"
#include "factory/DispenserManager.h"

namespace mm {

// Registers a builder that looks up the dispenser on each call and keeps no pointer to it between
// calls.
void RegisterBatteryStateDump() {
  StateDump::Register("batteries", []() -> nlohmann::json {
    const DispenserManager* d = SceneContext::FindActive<DispenserManager>();
    // The nullptr becomes JSON null, which tells a missing dispenser from one whose counts are 0.
    if (!d) return nullptr;
    return nlohmann::json{{"stored", d->storedBatteries()},
                          {"loaded", d->LoadedCount()},
                          {"inFlight", d->InFlight()},
                          {"timeLeft", d->TimeLeft()},
                          {"boostOn", d->boostOn()}};
  });
}

}  // namespace mm
