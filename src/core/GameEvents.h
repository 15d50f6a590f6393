// GameEvents: the scene's event lists. Six named events let the components of one scene talk
// without holding each other: shop purchases and their validation, notifications, money
// earned at the factory shop, panels closing and tutorial steps. They are per scene (a table
// in the scene's context, gone with the scene), since everyone who raises or hears them is a
// part of that scene. Each has an add, a remove and a trigger; a trigger with no subscriber
// does nothing. Listeners are target plus method, so a component unsubscribes by building the
// same listener again (see Listener.h).
// Owns: the six listener lists of one scene. Relies on: Listener, Notification, SceneContext.
#pragma once
#include "core/Listener.h"
#include "core/Notification.h"
#include "core/SceneContext.h"

namespace mm {

class Component;
class Scene;
class ShopItem;

class GameEvents final : public LinkTable {
 public:
  using ShopBuyEvent = Listener<int>;
  using ShopValidationEvent = Listener<int, ShopItem*>;
  using NotificationEvent = Listener<Notification>;
  using MoneyEarnedEvent = Listener<int, double>;
  using PanelOpenEvent = Listener<>;
  using TutorialNextStepEvent = Listener<>;

  // The events of a scene, and of a component's scene.
  static GameEvents& Of(Scene& _scene);
  static GameEvents& Of(const Component& _component);
  // The events of the running scene, for helpers that hold no component; null with no scene.
  static GameEvents* Active();

  Event<int> shopBuyEvent;
  Event<int, ShopItem*> shopValidationEvent;
  Event<Notification> notificationEvent;
  Event<int, double> moneyEarnedEvent;
  Event<> panelOpenEvent;
  Event<> tutorialNextStepEvent;

  // A purchase in a shop has been paid.
  void AddShopEvent(const ShopBuyEvent& _listener) { shopBuyEvent.Add(_listener); }
  void RemoveShopEvent(const ShopBuyEvent& _listener) { shopBuyEvent.Remove(_listener); }
  void ShopBuyEventTrigger(int _index) { shopBuyEvent.Invoke(_index); }

  // The player pressed a shop item's buy button; the open shop validates it.
  void AddShopValidationEvent(const ShopValidationEvent& _listener) {
    shopValidationEvent.Add(_listener);
  }
  void RemoveShopValidationEvent(const ShopValidationEvent& _listener) {
    shopValidationEvent.Remove(_listener);
  }
  void ShopBuyValidationTrigger(int _index, ShopItem* _manager) {
    shopValidationEvent.Invoke(_index, _manager);
  }

  void AddNotificationEvent(const NotificationEvent& _listener) {
    notificationEvent.Add(_listener);
  }
  void RemoveNotificationEvent(const NotificationEvent& _listener) {
    notificationEvent.Remove(_listener);
  }
  void NotificationEventTrigger(const Notification& _notification) {
    notificationEvent.Invoke(_notification);
  }

  // Every sale of the factory shop, with the machine and the cash paid.
  void AddMoneyEarnedEvent(const MoneyEarnedEvent& _listener) { moneyEarnedEvent.Add(_listener); }
  void RemoveMoneyEarnedEvent(const MoneyEarnedEvent& _listener) {
    moneyEarnedEvent.Remove(_listener);
  }
  void MoneyEarnedEventTrigger(int _machineIndex, double _value) {
    moneyEarnedEvent.Invoke(_machineIndex, _value);
  }

  // A panel has closed.
  void AddPanelEvent(const PanelOpenEvent& _listener) { panelOpenEvent.Add(_listener); }
  void RemovePanelEvent(const PanelOpenEvent& _listener) { panelOpenEvent.Remove(_listener); }
  void PanelEventTrigger() { panelOpenEvent.Invoke(); }

  // A player action the running tutorial step waits for.
  void AddTutorialEvent(const TutorialNextStepEvent& _listener) {
    tutorialNextStepEvent.Add(_listener);
  }
  void RemoveTutorialEvent(const TutorialNextStepEvent& _listener) {
    tutorialNextStepEvent.Remove(_listener);
  }
  void TutorialEventTrigger() { tutorialNextStepEvent.Invoke(); }
};

}  // namespace mm
