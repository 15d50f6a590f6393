// GameEvents: the six static listener lists. See GameEvents.h.
// The lists are touched only from the main thread, so they need no locking.
#include "core/GameEvents.h"
#include "platform/runtime/StaticState.h"

namespace mm {

MM_STATIC_STATE(GameEvents::ResetForTests);

Event<int> GameEvents::shopBuyEvent;
Event<int, ShopItem*> GameEvents::shopValidationEvent;
Event<Notification> GameEvents::notificationEvent;
Event<int, double> GameEvents::moneyEarnedEvent;
Event<> GameEvents::panelOpenEvent;
Event<> GameEvents::tutorialNextStepEvent;

void GameEvents::ResetForTests() {
  shopBuyEvent.Clear();
  shopValidationEvent.Clear();
  notificationEvent.Clear();
  moneyEarnedEvent.Clear();
  panelOpenEvent.Clear();
  tutorialNextStepEvent.Clear();
}

}  // namespace mm
