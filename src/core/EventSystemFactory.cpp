// EventSystemFactory: the six static listener lists. See EventSystemFactory.h.
// The lists are touched only from the main thread, so they need no locking.
#include "core/EventSystemFactory.h"
#include "platform/runtime/StaticState.h"

namespace mm {

MM_STATIC_STATE(EventSystemFactory::ResetForTests);

Event<int> EventSystemFactory::shopBuyEvent;
Event<int, ShopItem*> EventSystemFactory::shopValadationEvent;
Event<Notification> EventSystemFactory::notificationEvent;
Event<int, double> EventSystemFactory::moneyEarnedEvent;
Event<> EventSystemFactory::panelOpenEvent;
Event<> EventSystemFactory::tutorialNextStepEvent;

void EventSystemFactory::ResetForTests() {
  shopBuyEvent.Clear();
  shopValadationEvent.Clear();
  notificationEvent.Clear();
  moneyEarnedEvent.Clear();
  panelOpenEvent.Clear();
  tutorialNextStepEvent.Clear();
}

}  // namespace mm
