// The adverts' and upgrades' sections of the --dump-state snapshot: "adverts" (the run's
// adverts shown, finished and aborted, the load retries, and each limited advert button's
// lock and uses today) and "upgrades" (the bought positions and the multipliers they set).
#pragma once

namespace mm {
void RegisterAdvertStateDump();
}  // namespace mm
