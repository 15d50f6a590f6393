// GoldenDropUI: the golden twin of the sale offer — golden boxes instead of items, with the
// golden box pop-up showing them land. Nothing in the game opens it yet; it is ready for the
// machine drops that will.
// Owns: as MultiDropUI. Relies on: MultiDropUI.
#pragma once
#include "rewards/MultiDropUI.h"

namespace mm {

class GoldenDropUI : public MultiDropUI {
 public:
  GoldenDropUI() { variant_ = DropOffer::GoldenDrop; }
  // The advert's callback, under the name the golden offer has always had.
  void AdverSeen() { AdvertSeen(); }
  const char* TypeName() const override { return "GoldenDropUI"; }
};

}  // namespace mm
