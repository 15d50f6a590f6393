// The earning boost and the time warp: grants add two minutes and survive a restart, the
// countdown goes on while away (and not backwards when the clock is set back, and not past
// its end after weeks), unreadable saved boosts read as none; the warp's gem prices and
// buttons, its refusals, and a warp credited exactly once across a second tap and a restart.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/Currency.h"
#include "core/GameEvents.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/UI.h"
#include "progression/EarningBoostManager.h"
#include "progression/PlayerStats.h"
#include "progression/StatsFixture.h"
#include "progression/TimeWarp.h"
#include "rewards/RewardGrants.h"

namespace mm {

namespace {
class BoostTest : public StatsTest {
 protected:
  EarningBoostManager* AddBoostManager() {
    Scene& scene = NewScene("MainScene");
    return scene.CreateObject("GameManager")->AddComponent<EarningBoostManager>();
  }
};
}  // namespace

TEST_F(BoostTest, GrantsAddTwoMinutesEachAndRunDownOnTheFixedStep) {
  AddBoostManager();
  engine().Frame(1.0 / 30);
  EarningBoostManager::AddBoost();
  EarningBoostManager::AddBoost();
  EXPECT_DOUBLE_EQ(EarningBoostManager::boostCurrTimer, 240);
  EXPECT_FLOAT_EQ(SaveData::SaveGetFloat("earningboost"), 240);  // saved with the grant
  engine().RunFor(10);
  EXPECT_TRUE(EarningBoostManager::boostOn);
  EXPECT_NEAR(EarningBoostManager::boostCurrTimer, 230, 0.1);
  EXPECT_FLOAT_EQ(PlayerStats::ReturnEarningMult(), 5.0f);
  engine().RunFor(231);
  EXPECT_FALSE(EarningBoostManager::boostOn);
  EXPECT_EQ(EarningBoostManager::boostCurrTimer, 0);
  EXPECT_FLOAT_EQ(PlayerStats::ReturnEarningMult(), 1.0f);
  EXPECT_EQ(EarningBoostManager::TimerText(95.4), "00:01:35");
  EXPECT_EQ(EarningBoostManager::TimerText(3 * 3600 + 61), "03:01:01");
}

// What is left after a restart with `saved` on file and `away` seconds since the last login.
TEST_F(BoostTest, TheTimeLeftAfterAnAbsence) {
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    float saved;
    int away;
    double left;
  } cases[] = {
      {100, 30, 70},
      {100, 300, 0},            // five minutes away: over
      {100, 3 * 7 * 86400, 0},  // weeks away: over
      {100, 0, 100},            // clock set back: the time away counts as none
      {-40, 0, 0},              // negative: none
      {static_cast<float>(inf), 0, 0},
      {std::nanf(""), 0, 0},
      {1e30f, 0, EarningBoostManager::MAX_BOOST_SECONDS},
  };
  for (const Case& c : cases) {
    PlayerPrefs::SetFloat("earningboost", c.saved);
    PlayerStats::secondsSinceLogin = c.away;
    AddBoostManager();
    engine().Frame(0);  // Start loads it
    EXPECT_DOUBLE_EQ(EarningBoostManager::boostCurrTimer, c.left) << c.saved << " " << c.away;
    EXPECT_GE(EarningBoostManager::boostCurrTimer, 0);
  }
  PlayerPrefs::SetString("earningboost", "soon");
  AddBoostManager();
  engine().Frame(0);
  EXPECT_EQ(EarningBoostManager::boostCurrTimer, 0);
}

TEST_F(BoostTest, AGrantSurvivesAPauseAndARestart) {
  AddBoostManager();
  engine().Frame(1.0 / 30);
  EarningBoostManager::AddBoost();
  engine().RunFor(20);
  engine().Pause();
  const float saved = SaveData::SaveGetFloat("earningboost");
  EXPECT_NEAR(saved, 100, 0.1);
  PlayerStats::secondsSinceLogin = 0;
  engine().Resume(0);
  // A restart 30 s later: the sheet measures the time away, the boost takes it off.
  EarningBoostManager::ResetForTests();
  PlayerStats::secondsSinceLogin = 30;
  AddBoostManager();
  engine().Frame(0);
  EXPECT_NEAR(EarningBoostManager::boostCurrTimer, 70, 0.1);
}

namespace {
class TimeWarpTest : public StatsTest {
 protected:
  TimeWarpTest() {
    Scene& scene = NewScene("MainScene");
    SceneContext::Of(scene).Links<RewardGrants>().grabOfflineEarningsAmount.Connect(
        [](double _seconds) { return _seconds * 10; });
    GameObject* o = scene.CreateObject("TimeWarp");
    warp = o->AddComponent<TimeWarp>();
    for (Button** b : {&warp->hour4button, &warp->day1button, &warp->day2button})
      *b = scene.CreateObject("Button", o)->AddComponent<Button>();
    warp->hour4 = scene.CreateObject("Hour4", o)->AddComponent<Text>();
    warp->timewarpBox = scene.CreateObject("Box", o);
    GameEvents::Of(scene).AddNotificationEvent(
        GameEvents::NotificationEvent::Of(this, &TimeWarpTest::OnNotice));
  }
  void OnNotice(Notification _n) { notices.push_back(_n.message); }
  std::array<bool, 3> Interactable() const {
    return {warp->hour4button->interactable, warp->day1button->interactable,
            warp->day2button->interactable};
  }
  TimeWarp* warp = nullptr;
  std::vector<std::string> notices;
};
}  // namespace

TEST_F(TimeWarpTest, GemButtonsFollowTheBalance) {
  Currency::currentGems = 300;
  engine().Frame(1.0 / 30);
  EXPECT_EQ(Interactable(), (std::array<bool, 3>{true, true, false}));
  Currency::currentGems = 100;
  engine().Frame(1.0 / 30);
  EXPECT_EQ(Interactable(), (std::array<bool, 3>{true, false, false}));
}

TEST_F(TimeWarpTest, OffersShowFromLevelElevenAtTheirEstimates) {
  PlayerStats::playerLevel = 10;
  warp->Refresh();
  EXPECT_FALSE(warp->timewarpBox->activeSelf());
  PlayerStats::playerLevel = 11;
  warp->Refresh();
  EXPECT_TRUE(warp->timewarpBox->activeSelf());
  EXPECT_EQ(warp->hour4->text, Currency::ReturnCurrencySuffix(4 * 3600 * 10.0));
}

TEST_F(TimeWarpTest, AWarpIsPaidOnceAndCreditedOnceEvenAcrossASecondTap) {
  Currency::currentGems = 100;
  const double cash = Currency::currentCash;
  warp->GemButton(1);  // 225: refused with its message, the event still sent
  EXPECT_EQ(notices, (std::vector<std::string>{"Not enough Gems"}));
  EXPECT_DOUBLE_EQ(Currency::currentGems, 100);
  EXPECT_EQ(analytics().CountDesign("Monetisation:TimeWarp:Gem"), 1);
  warp->GemButton(5);  // no such offer
  EXPECT_DOUBLE_EQ(Currency::currentGems, 100);

  Currency::currentGems = 500;
  // No claim panel in this scene: the warp is credited at once, and only once.
  warp->GemButton(0);
  warp->GemButton(0);
  EXPECT_DOUBLE_EQ(Currency::currentGems, 500 - 45 - 45);
  EXPECT_DOUBLE_EQ(Currency::currentCash, cash + 2 * 4 * 3600 * 10.0);
  EXPECT_EQ(TimeWarp::OwedCash(), 0);
}

TEST_F(TimeWarpTest, AWarpOwedFromAnEarlierSessionIsHandedOverAtStartOnce) {
  // Paid for, then the game quit before the claim.
  SaveData::SaveSet(TimeWarp::OWED_KEY, 1234.0);
  const double cash = Currency::currentCash;
  engine().Frame(1.0 / 30);  // Start
  EXPECT_DOUBLE_EQ(Currency::currentCash, cash + 1234);
  EXPECT_EQ(TimeWarp::OwedCash(), 0);
  SaveData::SaveSet(TimeWarp::OWED_KEY, std::string("much"));
  EXPECT_EQ(TimeWarp::OwedCash(), 0);
  SaveData::SaveSet(TimeWarp::OWED_KEY, -5.0);
  EXPECT_EQ(TimeWarp::OwedCash(), 0);
}

TEST_F(TimeWarpTest, TheAdvertWarpCreditsTenMinutesAndCountsThePress) {
  const double cash = Currency::currentCash;
  warp->AdvertAwardTimeWarp();
  EXPECT_DOUBLE_EQ(Currency::currentCash, cash + 600 * 10.0);
  EXPECT_EQ(analytics().CountDesign("Monetisation:TimeWarp:Ad"), 1);
}

}  // namespace mm
