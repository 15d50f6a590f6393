// Perk: the gift's tap target. See Perk.h.
#include "rewards/Perk.h"

#include "core/SceneContext.h"
#include "rewards/PerkGiver.h"
#include "ui/ScreenScroller.h"

namespace mm {

void Perk::OnMouseUpAsButton() {
  // The end of a drag across the gift is not a tap on it.
  if (ScreenScroller::IsWorldScrolling()) return;
  if (PerkGiver* giver = SceneContext::Of(*this).Find<PerkGiver>()) giver->TapPerk();
}

}  // namespace mm
