// Perk: the tap target on the perk's gift. A tap released over it (not the end of a drag of
// the world) hands the tap to the scene's PerkGiver.
// Owns: nothing. Relies on: the scene context (PerkGiver), ScreenScroller (drag or tap).
#pragma once
#include "platform/scene/Component.h"

namespace mm {

class Perk : public ComponentT<Perk> {
 public:
  void OnMouseUpAsButton() override;
  const char* TypeName() const override { return "Perk"; }
};

}  // namespace mm
