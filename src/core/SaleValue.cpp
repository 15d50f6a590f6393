// SaleValue: the value of a sold good. See SaleValue.h.
#include "core/SaleValue.h"

#include "core/ItemData.h"

namespace mm {

double GoodSaleValue(int _material, int _tier, float _earningMult, float _prestigeMult) {
  return ItemData::ReturnItemSaleValue(_material, _tier) * static_cast<double>(_earningMult) *
         static_cast<double>(_prestigeMult);
}

}  // namespace mm
