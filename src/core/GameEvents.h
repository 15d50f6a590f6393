// GameEvents: the game's static event bus. Six named events let components talk
// without holding each other: shop purchases and their validation, notifications, money
// earned at the factory shop, panels closing and tutorial steps. Each has an add, a remove and
// a trigger; a trigger with no subscriber does nothing. Listeners are target plus method, so
// a component unsubscribes by building the same listener again (see Listener.h).
// Owns: the six listener lists. Relies on: Listener, Notification.
#pragma once
#include "core/Listener.h"
#include "core/Notification.h"

namespace mm {

class ShopItem;

class GameEvents {
 public:
  using ShopBuyEvent = Listener<int>;
  using ShopValidationEvent = Listener<int, ShopItem*>;
  using NotificationEvent = Listener<Notification>;
  using MoneyEarnedEvent = Listener<int, double>;
  using PanelOpenEvent = Listener<>;
  using TutorialNextStepEvent = Listener<>;

  static Event<int> shopBuyEvent;
  static Event<int, ShopItem*> shopValidationEvent;
  static Event<Notification> notificationEvent;
  static Event<int, double> moneyEarnedEvent;
  static Event<> panelOpenEvent;
  static Event<> tutorialNextStepEvent;

  // A purchase in a shop has been paid.
  static void AddShopEvent(const ShopBuyEvent& _listener) { shopBuyEvent.Add(_listener); }
  static void RemoveShopEvent(const ShopBuyEvent& _listener) { shopBuyEvent.Remove(_listener); }
  static void ShopBuyEventTrigger(int _index) { shopBuyEvent.Invoke(_index); }

  // The player pressed a shop item's buy button; the open shop validates it.
  static void AddShopValidationEvent(const ShopValidationEvent& _listener) {
    shopValidationEvent.Add(_listener);
  }
  static void RemoveShopValidationEvent(const ShopValidationEvent& _listener) {
    shopValidationEvent.Remove(_listener);
  }
  static void ShopBuyValidationTrigger(int _index, ShopItem* _manager) {
    shopValidationEvent.Invoke(_index, _manager);
  }

  static void AddNotificationEvent(const NotificationEvent& _listener) {
    notificationEvent.Add(_listener);
  }
  static void RemoveNotificationEvent(const NotificationEvent& _listener) {
    notificationEvent.Remove(_listener);
  }
  static void NotificationEventTrigger(const Notification& _notification) {
    notificationEvent.Invoke(_notification);
  }

  // Every sale of the factory shop, with the machine and the cash paid.
  static void AddMoneyEarnedEvent(const MoneyEarnedEvent& _listener) {
    moneyEarnedEvent.Add(_listener);
  }
  static void RemoveMoneyEarnedEvent(const MoneyEarnedEvent& _listener) {
    moneyEarnedEvent.Remove(_listener);
  }
  static void MoneyEarnedEventTrigger(int _machineIndex, double _value) {
    moneyEarnedEvent.Invoke(_machineIndex, _value);
  }

  // A panel has closed.
  static void AddPanelEvent(const PanelOpenEvent& _listener) { panelOpenEvent.Add(_listener); }
  static void RemovePanelEvent(const PanelOpenEvent& _listener) {
    panelOpenEvent.Remove(_listener);
  }
  static void PanelEventTrigger() { panelOpenEvent.Invoke(); }

  // A player action the running tutorial step waits for.
  static void AddTutorialEvent(const TutorialNextStepEvent& _listener) {
    tutorialNextStepEvent.Add(_listener);
  }
  static void RemoveTutorialEvent(const TutorialNextStepEvent& _listener) {
    tutorialNextStepEvent.Remove(_listener);
  }
  static void TutorialEventTrigger() { tutorialNextStepEvent.Invoke(); }

  static void ResetForTests();
};

}  // namespace mm
