// Notifications and badges: every message raised on the bus is shown (the cap is 0), a second
// message in the same frame replaces the first on the one view, the view's rise, fade and
// shrink timing, and the machine badges' stacking.
#include <gtest/gtest.h>

#include "core/GameEvents.h"
#include "platform/ui/UI.h"
#include "rewards/NotificationAnimation.h"
#include "rewards/NotificationSlot.h"
#include "rewards/NotificationSystem.h"
#include "support/InterfaceFixture.h"

namespace mm {
namespace {

class Notifications : public InterfaceTest {
 protected:
  NotificationSystem& System() { return *context().Find<NotificationSystem>(); }
  NotificationAnimation& View() { return *System().notifications.front(); }
  void Raise(const std::string& _message) {
    GameEvents::Of(scene()).NotificationEventTrigger(Notification(_message, 0));
  }
};

TEST_F(Notifications, EveryMessageShowsAndTheLaterOneOfAFrameIsOnScreen) {
  Raise("Not enough space");
  Raise("Advert loading");
  EXPECT_EQ(System().notificationQueue.size(), 2u);
  Frames(1);
  EXPECT_TRUE(System().notificationQueue.empty());
  EXPECT_EQ(System().shownMessages,
            (std::vector<std::string>{"Not enough space", "Advert loading"}));
  ASSERT_EQ(System().notifications.size(), 1u);
  EXPECT_EQ(View().messageText->text, "Advert loading");
  EXPECT_TRUE(View().gameObject()->activeInHierarchy());
}

TEST_F(Notifications, APositiveCapHoldsBackMessagesUntilTheListIsThatLong) {
  // The list takes a message only once it already holds `notificationCap` of them, so with
  // any cap above zero nothing ever enters: the game's messages need the cap at 0.
  System().notificationCap = 1;
  Raise("You have no spins left");
  Frames(2);
  EXPECT_TRUE(System().shownMessages.empty());
}

TEST_F(Notifications, AViewRisesFadesAfterASecondAndIsGoneAfterTwoPointOneSeconds) {
  Raise("Not enough gems");
  Frames(1);
  GameObject* view = View().gameObject();
  Seconds(0.5);
  EXPECT_FLOAT_EQ(view->transform.localScale.x, 1);
  EXPECT_FLOAT_EQ(View().messageText->color.a, 1);
  Seconds(1.0);  // 1.5 s: halfway through the fade, most of the rise done
  EXPECT_GT(View().messageText->color.a, 0.2f);
  EXPECT_LT(View().messageText->color.a, 0.8f);
  EXPECT_GT(view->transform.localPosition.y, 20);
  Seconds(0.65);  // 2.15 s
  EXPECT_NEAR(view->transform.localPosition.y, NotificationAnimation::RISE, 1e-3);
  EXPECT_FALSE(view->activeSelf());
}

TEST_F(Notifications, ANotificationWaitsItsDelay) {
  GameEvents::Of(scene()).NotificationEventTrigger(Notification("Battery Storage Full", 1));
  Seconds(0.9);
  EXPECT_TRUE(System().shownMessages.empty());
  Seconds(0.2);
  EXPECT_EQ(System().shownMessages, std::vector<std::string>{"Battery Storage Full"});
}

TEST_F(Notifications, BadgesStackInTheOrderShownAndCloseUpWhenOneHides) {
  GameObject* host = scene().CreateObject("Badges");
  for (int m = 0; m < 4; ++m) scene().CreateObject("Badge " + std::to_string(m), host);
  auto* slot = host->AddComponent<NotificationSlot>();
  for (int m : {2, 0, 3}) slot->ActivateNotification(m);
  auto at = [&](int m) { return slot->notifs[size_t(m)]->transform.localPosition; };
  EXPECT_EQ(at(2).x, 0);
  EXPECT_EQ(at(0).x, 10);
  EXPECT_EQ(at(0).y, -10);
  EXPECT_EQ(at(3).x, 20);
  EXPECT_EQ(at(3).y, -20);
  slot->RemoveNotification(0);
  EXPECT_FALSE(slot->notifs[0]->activeSelf());
  EXPECT_EQ(at(3).x, 10);
  EXPECT_EQ(at(3).y, -10);
  slot->ActivateNotification(2);  // already shown: keeps its place
  EXPECT_EQ(slot->activeNotifs.size(), 2u);
  slot->RefreshNotifications(2);
  EXPECT_FALSE(slot->notifs[2]->activeSelf());
  EXPECT_EQ(at(3).x, 0);
}

TEST_F(Notifications, TheStateDumpSeesVisibleTextsOnly) {
  Raise("Not enough space");
  Frames(3);
  std::vector<std::string> texts;
  WalkInterface(scene(), [&](const InterfaceNode& _node) {
    if (_node.text && !_node.text->text.empty() && _node.alpha > 0)
      texts.push_back(_node.text->text);
  });
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Not enough space"), texts.end());
  // The closed settings' switch labels are not on screen.
  EXPECT_EQ(std::find(texts.begin(), texts.end(), "Privacy Policy"), texts.end());
}

}  // namespace
}  // namespace mm
