// The scene events and the popup queue: listeners are target plus method, so a component leaves
// by building the same listener again; calls keep subscription order; popups show one at a
// time in the order asked for; each scene starts with event lists of its own.
#include <string>
#include <vector>

#include "core/EventQueue.h"
#include "core/GameEvents.h"
#include "core/SceneContext.h"
#include "support/CoreFixture.h"

namespace mm {
namespace {

// Pins down the order and identity rules of the scene events and the popup queue by having small
// helper structs write a line to one shared log for each call. The fixture points gLog and gEvents
// at its own members before a test body runs, so the helpers can reach them without knowing the
// fixture. The event tests go through GameEvents; the queue tests look up EventQueue in the active
// scene, where Popup::Show logs and Popup::Close signals the finish that lets the next popup run.
// Order is what is under test, so the whole log is compared, not just a count.
std::vector<std::string>* gLog = nullptr;
GameEvents* gEvents = nullptr;  // the test scene's events

// Stands for any component that listens: it subscribes and unsubscribes itself.
struct Listening {
  std::string name;
  explicit Listening(std::string _name) : name(std::move(_name)) {}
  void OnPanel() { gLog->push_back(name + " panel"); }
  void OnTutorial() { gLog->push_back(name + " tutorial"); }
  void OnShopBuy(int _index) { gLog->push_back(name + " buy " + std::to_string(_index)); }
  // The pointer is only tested for null and never read through, which is why a test may pass one
  // that does not point at a real ShopItem.
  void OnValidation(int _index, ShopItem* _manager) {
    gLog->push_back(name + " validate " + std::to_string(_index) + (_manager ? " item" : " none"));
  }
  void OnNotification(Notification _n) {
    gLog->push_back(name + " note " + _n.message + " " +
                    std::to_string(static_cast<int>(_n.delay)));
  }
  // std::to_string prints a double with six decimals, so 150 would read "150.000000"; the cast
  // keeps the expected text at "150".
  void OnMoney(int _machineIndex, double _value) {
    gLog->push_back(name + " money " + std::to_string(_machineIndex) + " " +
                    std::to_string(static_cast<int>(_value)));
  }
  // Rebuilds the OnPanel listener instead of keeping the one that was added. It is subscribed as a
  // panel listener itself, so the removal happens while that same event is calling its listeners.
  void Leave() {
    gEvents->RemovePanelEvent(GameEvents::PanelOpenEvent::Of(this, &Listening::OnPanel));
  }
};
void FreePanelListener() { gLog->push_back("free panel"); }

class EventBusTest : public CoreTest {
 protected:
  EventBusTest() : events(GameEvents::Of(engine().CreateScene("Main"))) {
    gLog = &log;
    gEvents = &events;
  }
  // Both globals point into the fixture, which lives for one test, so they are cleared before its
  // members go.
  ~EventBusTest() override {
    gLog = nullptr;
    gEvents = nullptr;
  }
  std::vector<std::string> log;
  GameEvents& events;
};

TEST_F(EventBusTest, ListenerIdentityIsTargetAndMethod) {
  Listening a("a"), b("b");
  using L = Listener<>;
  EXPECT_EQ(L::Of(&a, &Listening::OnPanel), L::Of(&a, &Listening::OnPanel));
  EXPECT_NE(L::Of(&a, &Listening::OnPanel), L::Of(&b, &Listening::OnPanel));
  // Both methods have the same signature and the same target, so only the method itself can tell
  // these two apart.
  EXPECT_NE(L::Of(&a, &Listening::OnPanel), L::Of(&a, &Listening::OnTutorial));
  EXPECT_EQ(L::Of(&FreePanelListener), L::Of(&FreePanelListener));
  EXPECT_NE(L::Of(&FreePanelListener), L::Of(&a, &Listening::OnPanel));
}

TEST_F(EventBusTest, CallsKeepSubscriptionOrderAndRemovalUsesARebuiltListener) {
  Listening a("a"), b("b");
  using P = GameEvents::PanelOpenEvent;
  // The order b, free function, a is neither alphabetical nor grouped by kind, so only the order
  // of subscription explains the log.
  events.AddPanelEvent(P::Of(&b, &Listening::OnPanel));
  events.AddPanelEvent(P::Of(&FreePanelListener));
  events.AddPanelEvent(P::Of(&a, &Listening::OnPanel));
  events.PanelEventTrigger();
  EXPECT_EQ(log, (std::vector<std::string>{"b panel", "free panel", "a panel"}));

  log.clear();
  events.RemovePanelEvent(P::Of(&b, &Listening::OnPanel));
  events.RemovePanelEvent(P::Of(&b, &Listening::OnTutorial));  // never subscribed: ignored
  events.PanelEventTrigger();
  EXPECT_EQ(log, (std::vector<std::string>{"free panel", "a panel"}));
}

TEST_F(EventBusTest, AListenerMayLeaveWhileTheEventRuns) {
  Listening a("a"), b("b");
  using P = GameEvents::PanelOpenEvent;
  // Object a is subscribed twice: Leave runs first and removes the OnPanel entry that is still to
  // come. Round one still calls that entry, giving "b panel", "a panel"; round two does not. Leave
  // stays subscribed and runs again, but it logs nothing and its second removal finds no entry.
  events.AddPanelEvent(P::Of(&a, &Listening::Leave));
  events.AddPanelEvent(P::Of(&b, &Listening::OnPanel));
  events.AddPanelEvent(P::Of(&a, &Listening::OnPanel));
  events.PanelEventTrigger();  // a leaves during the call: this round is unchanged
  EXPECT_EQ(log, (std::vector<std::string>{"b panel", "a panel"}));
  log.clear();
  events.PanelEventTrigger();
  EXPECT_EQ(log, (std::vector<std::string>{"b panel"}));
}

// The events belong to their scene: the next scene starts with none of the last one's listeners.
TEST_F(EventBusTest, ANewSceneHearsNothingOfTheListenersOfTheLastOne) {
  Listening a("a");
  events.AddPanelEvent(GameEvents::PanelOpenEvent::Of(&a, &Listening::OnPanel));
  events.PanelEventTrigger();
  EXPECT_EQ(log, std::vector<std::string>{"a panel"});
  GameEvents& next = GameEvents::Of(engine().CreateScene("Next"));
  // The member events still names the first scene's events, so the helpers are pointed at the new
  // ones and the rest of the test goes through next.
  gEvents = &next;
  next.PanelEventTrigger();
  next.NotificationEventTrigger(Notification("Not enough space", 0));
  EXPECT_EQ(log, std::vector<std::string>{"a panel"});
  ASSERT_NE(GameEvents::Active(), nullptr);
  EXPECT_EQ(GameEvents::Active(), &next);
}

TEST_F(EventBusTest, EveryEventCarriesItsValues) {
  Listening l("l");
  auto* item = reinterpret_cast<ShopItem*>(&l);  // only its identity travels
  events.ShopBuyEventTrigger(1);                 // no subscribers yet: nothing happens
  events.AddShopEvent(GameEvents::ShopBuyEvent::Of(&l, &Listening::OnShopBuy));
  events.AddShopValidationEvent(GameEvents::ShopValidationEvent::Of(&l, &Listening::OnValidation));
  events.AddNotificationEvent(GameEvents::NotificationEvent::Of(&l, &Listening::OnNotification));
  events.AddMoneyEarnedEvent(GameEvents::MoneyEarnedEvent::Of(&l, &Listening::OnMoney));
  events.AddPanelEvent(GameEvents::PanelOpenEvent::Of(&l, &Listening::OnPanel));
  events.AddTutorialEvent(GameEvents::TutorialNextStepEvent::Of(&l, &Listening::OnTutorial));

  events.ShopBuyEventTrigger(3);
  events.ShopBuyValidationTrigger(4, item);
  events.NotificationEventTrigger(Notification("Not enough space", 2));
  events.MoneyEarnedEventTrigger(2, 150);
  events.PanelEventTrigger();
  events.TutorialEventTrigger();
  // The log starts with "buy 3", which also proves that the call with 1, made before anyone
  // subscribed, was neither delivered nor kept for later.
  EXPECT_EQ(log,
            (std::vector<std::string>{"l buy 3", "l validate 4 item", "l note Not enough space 2",
                                      "l money 2 150", "l panel", "l tutorial"}));

  log.clear();
  events.RemoveShopEvent(GameEvents::ShopBuyEvent::Of(&l, &Listening::OnShopBuy));
  events.RemoveShopValidationEvent(
      GameEvents::ShopValidationEvent::Of(&l, &Listening::OnValidation));
  events.RemoveNotificationEvent(GameEvents::NotificationEvent::Of(&l, &Listening::OnNotification));
  events.RemoveMoneyEarnedEvent(GameEvents::MoneyEarnedEvent::Of(&l, &Listening::OnMoney));
  events.RemovePanelEvent(GameEvents::PanelOpenEvent::Of(&l, &Listening::OnPanel));
  events.RemoveTutorialEvent(GameEvents::TutorialNextStepEvent::Of(&l, &Listening::OnTutorial));
  // Each trigger is repeated after its removal, so one listener left in any of the six lists would
  // put a line in the log.
  events.ShopBuyEventTrigger(3);
  events.ShopBuyValidationTrigger(4, item);
  events.NotificationEventTrigger(Notification("x", 1));
  events.MoneyEarnedEventTrigger(2, 150);
  events.PanelEventTrigger();
  events.TutorialEventTrigger();
  EXPECT_TRUE(log.empty());
}

// A popup that asks the queue to show it and signals its finish when closed.
struct Popup {
  std::string name;
  int shown = 0;
  explicit Popup(std::string _name) : name(std::move(_name)) {}
  void Show() {
    ++shown;
    gLog->push_back(name);
  }
  // The action refers to this popup by address, so the popup must stay alive for as long as the
  // queue may still run it.
  Action ShowAction() { return Action::Of(this, &Popup::Show); }
  // Builds the action afresh; the queue finds the entry by equality, removes the first match and
  // runs whatever is then at the head. Nothing here checks that the popup was showing.
  void Close() {
    SceneContext::FindActive<EventQueue>()->SignalFinish(Action::Of(this, &Popup::Show));
  }
};

class EventQueueTest : public EventBusTest {
 protected:
  // This scene takes the place of the base fixture's "Main", so FindActive finds the queue here.
  // The queue tests use the inherited log but leave events alone.
  EventQueueTest() {
    Scene& scene = engine().CreateScene("MainScene");
    scene.CreateObject("EventQueue")->AddComponent<EventQueue>();
  }
};

TEST_F(EventQueueTest, PopupsShowOneAtATimeInOrder) {
  ASSERT_NE(SceneContext::FindActive<EventQueue>(), nullptr);
  Popup levelUp("level up"), newItem("new item"), claim("claim");
  SceneContext::FindActive<EventQueue>()->AddEventToQueue(levelUp.ShowAction());
  SceneContext::FindActive<EventQueue>()->AddEventToQueue(newItem.ShowAction());
  SceneContext::FindActive<EventQueue>()->AddEventToQueue(claim.ShowAction());
  EXPECT_EQ(log, std::vector<std::string>{"level up"});
  // A popup keeps its place until its finish is signalled, so the size counts the one on show: one
  // showing plus two waiting is 3.
  EXPECT_EQ(SceneContext::FindActive<EventQueue>()->CurrentSize(), 3);

  levelUp.Close();
  EXPECT_EQ(log, (std::vector<std::string>{"level up", "new item"}));
  newItem.Close();
  claim.Close();
  EXPECT_EQ(log, (std::vector<std::string>{"level up", "new item", "claim"}));
  EXPECT_EQ(SceneContext::FindActive<EventQueue>()->CurrentSize(), 0);
}

// Whether an added action runs at once depends on where its first equal entry stands, not on the
// queue having been empty. The queue grows from [a] to [a, b] to [a, b, a]; the third call finds a
// at the head and shows it again, while b stays quiet.
TEST_F(EventQueueTest, QueuingThePopupThatShowsRunsItAgainAtOnce) {
  Popup a("a"), b("b");
  SceneContext::FindActive<EventQueue>()->AddEventToQueue(a.ShowAction());
  SceneContext::FindActive<EventQueue>()->AddEventToQueue(b.ShowAction());
  SceneContext::FindActive<EventQueue>()->AddEventToQueue(
      a.ShowAction());  // its first equal entry is the head
  EXPECT_EQ(log, (std::vector<std::string>{"a", "a"}));
  EXPECT_EQ(SceneContext::FindActive<EventQueue>()->CurrentSize(), 3);
  a.Close();  // removes the first a; b shows; the second a waits behind it
  EXPECT_EQ(log, (std::vector<std::string>{"a", "a", "b"}));
  b.Close();
  // The queue went from [b, a] to [a], so the second entry of a gets its own showing and now waits
  // for its own finish.
  EXPECT_EQ(log, (std::vector<std::string>{"a", "a", "b", "a"}));
}

TEST_F(EventQueueTest, AForgottenFinishBlocksTheRestAndAStrayOneShowsTheHeadAgain) {
  Popup a("a"), b("b"), stranger("stranger");
  SceneContext::FindActive<EventQueue>()->AddEventToQueue(a.ShowAction());
  SceneContext::FindActive<EventQueue>()->AddEventToQueue(b.ShowAction());
  engine().RunFor(10);  // a never signals: b waits
  EXPECT_EQ(b.shown, 0);
  stranger.Close();  // not queued: nothing removed, the head runs again
  // A signal that matches nothing still runs the head, so closing twice has an effect: with [a,
  // b], the first a.Close() shows b and a second one would show b again.
  EXPECT_EQ(log, (std::vector<std::string>{"a", "a"}));
  EXPECT_EQ(SceneContext::FindActive<EventQueue>()->CurrentSize(), 2);
}

TEST_F(EventQueueTest, PopupsThatCloseAsTheyShowLetTheNextOnesShow) {
  struct Instant {
    int shown = 0;
    void Show() {
      ++shown;
      // The signal comes from inside the action the queue is running, so the queue has to cope
      // with being called again before that call returns.
      SceneContext::FindActive<EventQueue>()->SignalFinish(Action::Of(this, &Instant::Show));
    }
  } first, second;
  Popup blocker("blocker");
  // With the blocker at the head the other two only wait, so the chain below starts from a finish
  // and not from an add.
  SceneContext::FindActive<EventQueue>()->AddEventToQueue(blocker.ShowAction());
  SceneContext::FindActive<EventQueue>()->AddEventToQueue(Action::Of(&first, &Instant::Show));
  SceneContext::FindActive<EventQueue>()->AddEventToQueue(Action::Of(&second, &Instant::Show));
  EXPECT_EQ(first.shown + second.shown, 0);
  // The queue goes from [blocker, first, second] to [first, second], then [second], then empty,
  // all within this one call. Each entry must leave before the next head runs, or a popup would
  // show itself again without end.
  blocker.Close();  // first shows and finishes inside, which shows and finishes second
  EXPECT_EQ(first.shown, 1);
  EXPECT_EQ(second.shown, 1);
  EXPECT_EQ(SceneContext::FindActive<EventQueue>()->CurrentSize(), 0);
}

TEST_F(EventQueueTest, TheInstanceGoesWithItsComponent) {
  engine().CreateScene("Other");  // replaces the scene that held the queue
  // Code that looks up the queue in a scene without one gets null, so it has to check before using
  // the result.
  EXPECT_EQ(SceneContext::FindActive<EventQueue>(), nullptr);
}

}  // namespace
}  // namespace mm
