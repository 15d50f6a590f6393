// EventSystemFactory: the six static listener lists. See EventSystemFactory.h.
// The lists are touched only from the main thread, so they need no locking.
#include "core/EventSystemFactory.h"

namespace mm {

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
