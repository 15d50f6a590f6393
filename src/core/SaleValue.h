// SaleValue: the cash one sold good brings, in one place for every way a good is sold: the
// factory shop (and the amount the merge view shows over the production slot that made it),
// the bin of a merge board, and the shop-belt stand-in of the tests. Each seller passes its
// own multipliers; the figure is the catalogue sale price times both, each taken as the
// single-precision factor it is kept in.
// Owns: nothing. Relies on: ItemData (sale prices).
#pragma once

namespace mm {

// The catalogue sale price of (`_material`, `_tier`) times the earning multiplier and the
// prestige multiplier; 0 for a material outside 0..3.
double GoodSaleValue(int _material, int _tier, float _earningMult, float _prestigeMult);

}  // namespace mm
