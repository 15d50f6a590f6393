// Offline earnings: the price of time away and of play time, the welcome-back popup after
// returns of 30 s, 61 s, 10 hours and weeks, the clock set back, a tutorial running, and the
// offer paid exactly once: a second tap, a tap while the popup opens, an advert's reward
// reported twice, a quit before collecting, and a restart from a stamp older than the collect.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>

#include "ads/Adverts.h"
#include "core/SaveData.h"
#include "core/SceneContext.h"
#include "progression/PopupFixture.h"
#include "tutorial/TutorialGuide.h"

namespace mm {
namespace {

using Span = OfflineEarnings::TimeSpan;

class OfflineTest : public PopupTest {
 protected:
  void Price(double _p) { SaveData::SaveSet("player_board_purchasePrice", _p); }
  bool Showing() { return Running<OfflineEarningsUI>() && offlineUI().IsShowing(); }
  std::string TextOf(const std::string& _name) {
    GameObject* o = engine().activeScene()->Find(_name);
    Text* t = o ? o->GetComponent<Text>() : nullptr;
    return t ? t->text : "<none>";
  }
};

// ---- the two prices ----

TEST_F(OfflineTest, TimeToGoldRoundsTheShareToWholeCashHalvesToEven) {
  struct Case {
    double price, seconds, expected;
  } cases[] = {
      {1, 61, 15 * 1.2 / 250},              // 15.25 -> 15
      {1, 62, 16 * 1.2 / 250},              // 15.5 -> 16 (even)
      {1, 66, 16 * 1.2 / 250},              // 16.5 -> 16 (even)
      {1e6, 7200, 8640000},                 // two hours at a million
      {0, 100, 25 * 1.2 / 250},             // no price: 1
      {-5, 100, 25 * 1.2 / 250},            // a negative price: 1
      {std::nan(""), 100, 25 * 1.2 / 250},  // garbage: 1
  };
  for (const Case& c : cases) {
    Price(c.price);
    EXPECT_DOUBLE_EQ(OfflineEarnings::TimeToGold(Span(c.seconds)), c.expected)
        << c.price << " x " << c.seconds;
  }
}

TEST_F(OfflineTest, GrabOfflineEarningsAmountLiesWithinTwentyPercentAndFollowsTheSeed) {
  Price(100);
  double low = 1e9, high = 0;
  for (int i = 0; i < 400; ++i) {
    const double v = OfflineEarnings::GrabOfflineEarningsAmount(std::chrono::minutes(20));
    low = std::min(low, v);
    high = std::max(high, v);
  }
  EXPECT_GE(low, 800);
  EXPECT_LT(high, 1200);
  EXPECT_LT(low, 850);  // the spread is used, not a constant
  EXPECT_GT(high, 1150);
  Price(0);  // no price: 2, so b = 1200 * 0.5 / 30 = 20
  const double v = OfflineEarnings::GrabOfflineEarningsAmount(std::chrono::minutes(20));
  EXPECT_GE(v, 16);
  EXPECT_LT(v, 24);
}

// ---- returns ----

TEST_F(OfflineTest, ReturnsOfThirtySecondsAndOneMinuteOfferNothing) {
  for (double away : {30.0, 60.0}) {
    Price(1000);
    AwayFor(away);
    Build();
    EXPECT_FALSE(Showing()) << away;
    EXPECT_FALSE(offline().CurrentOffer()) << away;
  }
}

TEST_F(OfflineTest, AReturnAfterSixtyOneSecondsOffersThePricedAmount) {
  Price(1);
  AwayFor(61);
  Build();
  Seconds(0.5);
  ASSERT_TRUE(Showing());
  const OfflineOffer offer = *offline().CurrentOffer();
  EXPECT_EQ(offer.seconds, 61);
  EXPECT_DOUBLE_EQ(offer.amount, 0.072);
  EXPECT_GE(offer.multiple, 3);
  EXPECT_LE(offer.multiple, 5);
  EXPECT_EQ(TextOf("OfflineEarnings/Earning"), "+" + Currency::ReturnCurrencySuffix(0.072));
  EXPECT_EQ(TextOf("OfflineEarnings/Advert/Button/MultBadge/Mult"),
            "x" + std::to_string(offer.multiple));
  EXPECT_FALSE(offlineUI().maxOfflineText->activeSelf());
}

TEST_F(OfflineTest, TenHoursAndWeeksAwayCountTwoHoursAndShowTheCap) {
  for (double away : {10 * 3600.0, 21 * 86400.0}) {
    clock().Skip(away);  // past the moment the previous round's offer counted to
    Price(1e6);
    AwayFor(away);
    Build();
    Seconds(0.5);
    ASSERT_TRUE(Showing()) << away;
    EXPECT_EQ(offline().CurrentOffer()->seconds, 7200);
    EXPECT_DOUBLE_EQ(offline().CurrentOffer()->amount, 8640000);
    EXPECT_TRUE(offlineUI().maxOfflineText->activeSelf());
    EXPECT_EQ(TextOf("OfflineEarnings/MaxReached"), OfflineEarningsUI::MAX_TEXT);
    offlineUI().ExitWithoutMult();
    Frames(10);
  }
}

TEST_F(OfflineTest, TheClockSetBackOffersNothing) {
  Price(1e6);
  AwayFor(-5 * 3600.0);  // the last visit lies five hours in the future
  Build();
  EXPECT_FALSE(Showing());
  EXPECT_FALSE(offline().CurrentOffer());
  EXPECT_EQ(Currency::currentCash, 20000);
}

TEST_F(OfflineTest, AReturnDuringATutorialOffersNothing) {
  Price(1e6);
  AwayFor(3600);
  Scene& other = engine().CreateScene("Tutorial");
  auto* ftue = other.CreateObject("FTUE")->AddComponent<TutorialGuide>();
  ftue->isTutorialActive = true;
  ftue->tutorialID = 4;
  ASSERT_TRUE(TutorialGuide::IsTutorialActive(&SceneContext::Of(other), -1));
  // In the tutorial's scene but asleep (never woken): only the rule is asked.
  GameObject* host = other.CreateObject("Offline");
  host->SetActive(false);
  OfflineEarnings& earnings = *host->AddComponent<OfflineEarnings>();
  PlayerStats::SetupPlayerStats();
  earnings.OnGameReturn(false);
  EXPECT_FALSE(earnings.CurrentOffer());
  EXPECT_EQ(SaveData::SaveGetInt(OfflineEarnings::KEY_SECONDS), -1);  // nothing saved
}

TEST_F(OfflineTest, AResumeAfterAnHourOffersIt) {
  Price(1000);
  AwayFor(10);
  Build();
  EXPECT_FALSE(Showing());
  engine().Pause();
  engine().Resume(3600);
  Frames(5);
  ASSERT_TRUE(Showing());
  EXPECT_EQ(offline().CurrentOffer()->seconds, 3600);
}

// ---- paid exactly once ----

TEST_F(OfflineTest, CollectPaysThePlainAmountOnceWhateverIsTapped) {
  Price(1e6);
  AwayFor(7200);
  Build();
  // A tap while the popup is still opening collects (its button is not shown yet, but the
  // rule is the offer's): the cash lands once, with the offer cleared in the same commit.
  offlineUI().ExitWithoutMult();
  EXPECT_DOUBLE_EQ(Currency::currentCash, 20000 + 8640000);
  EXPECT_EQ(SaveData::SaveGetInt(OfflineEarnings::KEY_SECONDS), 0);
  offlineUI().ExitWithoutMult();
  offlineUI().AdvertFinished();
  EXPECT_FALSE(offline().ClaimOffer(OfflineClaim::Plain));
  Seconds(2.5);
  EXPECT_FALSE(Tap("OfflineEarnings/Collect"));  // the popup has gone
  EXPECT_DOUBLE_EQ(Currency::currentCash, 20000 + 8640000);
  EXPECT_DOUBLE_EQ(store().GetDouble("currency_money", 0), 20000 + 8640000);
}

TEST_F(OfflineTest, TheCollectButtonAndTheBackKeyPayThePlainAmount) {
  for (bool byBack : {false, true}) {
    clock().Skip(600);  // past the moment the previous round's offer counted to
    Price(1000);
    AwayFor(600);
    Build();
    Seconds(2.5);  // the collect button has grown in
    const double before = Currency::currentCash;
    const double amount = offline().CurrentOffer()->amount;
    if (byBack) {
      Back();
      Frames(2);
    } else {
      ASSERT_TRUE(Tap("OfflineEarnings/Collect"));
    }
    EXPECT_FALSE(Showing()) << byBack;
    EXPECT_DOUBLE_EQ(Currency::currentCash, before + amount) << byBack;
    EXPECT_EQ(analytics().CountDesign("Monetisation:OfflineEarning:Close"), byBack ? 2 : 1);
  }
}

TEST_F(OfflineTest, TheAdvertPaysTheMultipleOnceThroughTheClaimPanel) {
  Price(1e6);
  AwayFor(7200);
  Build();
  Seconds(2.5);
  const OfflineOffer offer = *offline().CurrentOffer();
  ASSERT_TRUE(SceneContext::FindActive<ClaimPanelUI>());
  offlineUI().AdvertFinished();
  offlineUI().AdvertFinished();  // the reward event a second time
  EXPECT_FALSE(Showing());
  EXPECT_EQ(SceneContext::FindActive<ClaimPanelUI>()->PendingCount(), 1);
  // Until claim is pressed the offer stays saved: a quit here keeps it offered.
  EXPECT_EQ(SaveData::SaveGetInt(OfflineEarnings::KEY_SECONDS), 7200);
  Seconds(1);
  SceneContext::FindActive<ClaimPanelUI>()->ClaimReward();
  SceneContext::FindActive<ClaimPanelUI>()->ClaimReward();
  Seconds(3);
  EXPECT_DOUBLE_EQ(Currency::currentCash, 20000 + offer.AmountWithAdvert());
  EXPECT_EQ(SaveData::SaveGetInt(OfflineEarnings::KEY_SECONDS), 0);
  EXPECT_EQ(analytics().CountDesign("Monetisation:OfflineEarning:Ad"), 1);
}

TEST_F(OfflineTest, AQuitBeforeCollectingKeepsTheOfferForTheNextStart) {
  Price(1e6);
  AwayFor(3000);
  Build();
  const OfflineOffer first = *offline().CurrentOffer();
  EXPECT_EQ(first.seconds, 3000);
  // Quit with the popup open, back after 20 s: the same offer, not lost, not doubled.
  Restart(20);
  ASSERT_TRUE(offline().CurrentOffer());
  EXPECT_EQ(*offline().CurrentOffer(), first);
  EXPECT_TRUE(Showing());
  // Quit again and stay away longer: the new absence joins it, within the two hours.
  Restart(5000);
  EXPECT_EQ(offline().CurrentOffer()->seconds, 7200);
  EXPECT_EQ(offline().CurrentOffer()->multiple, first.multiple);
  offlineUI().ExitWithoutMult();
  EXPECT_DOUBLE_EQ(Currency::currentCash, 20000 + 8640000);
  Restart(20);
  EXPECT_FALSE(offline().CurrentOffer());
  EXPECT_DOUBLE_EQ(Currency::currentCash, 20000 + 8640000);
}

TEST_F(OfflineTest, ARestartFromAnOlderStampDoesNotPayTheSameAbsenceAgain) {
  Price(1e6);
  AwayFor(7200);
  Build();
  offlineUI().ExitWithoutMult();
  const double paid = Currency::currentCash;
  // The game dies before the quit path stamps the last login: the next start still reads
  // the old stamp, two hours and half a minute ago.
  clock().Skip(30);
  Build();
  EXPECT_FALSE(offline().CurrentOffer());
  EXPECT_DOUBLE_EQ(Currency::currentCash, paid);
  // Time away after the collect still counts.
  clock().Skip(600);
  Build();
  ASSERT_TRUE(offline().CurrentOffer());
  EXPECT_EQ(offline().CurrentOffer()->seconds, 630);
}

TEST_F(OfflineTest, ASavedOfferThatIsGarbageIsReadSafely) {
  struct Case {
    int seconds;
    double amount;
    int multiple;
    bool offered;
    int expectSeconds, expectMultiple;
  } cases[] = {
      {-40, 5, 4, false, 0, 0},
      {0, 5, 4, false, 0, 0},
      {999999, 5, 4, true, 7200, 4},          // capped
      {600, std::nan(""), 99, true, 600, 3},  // priced again, multiple made sound
      {600, -1, 1, true, 600, 3},
  };
  for (const Case& c : cases) {
    Price(1000);
    SaveData::SaveSet(OfflineEarnings::KEY_SECONDS, c.seconds);
    SaveData::SaveSet(OfflineEarnings::KEY_AMOUNT, c.amount);
    SaveData::SaveSet(OfflineEarnings::KEY_MULTIPLE, c.multiple);
    const auto offer = OfflineEarnings::LoadSavedOffer();
    ASSERT_EQ(offer.has_value(), c.offered) << c.seconds;
    if (!offer) continue;
    EXPECT_EQ(offer->seconds, c.expectSeconds);
    EXPECT_EQ(offer->multiple, c.expectMultiple);
    EXPECT_TRUE(std::isfinite(offer->amount) && offer->amount > 0);
  }
}

}  // namespace
}  // namespace mm
