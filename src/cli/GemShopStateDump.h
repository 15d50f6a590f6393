// The gem shop's section of the --dump-state snapshot: "gemShop" (each card's state, the
// adverts watched on it, its gift date and the daily stamp).
#pragma once

namespace mm {
void RegisterGemShopStateDump();
}  // namespace mm
