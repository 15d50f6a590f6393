// The sheet's life around the estimate: the bought upgrades applied at set-up, the daily gems
// (once per new calendar day, never for a clock set back, saved together with the stamp), and the
// return from a pause that measures the time away and hands it to the offline earnings.
#include <string>
#include <vector>

#include "core/Currency.h"
#include "core/SceneContext.h"
#include "progression/StatsFixture.h"
#include "progression/StatsLinks.h"
#include "support/ClockMoves.h"

namespace mm {
namespace {

std::vector<int> g_upgradeCalls;
std::vector<bool> g_returns;
void RecordUpgrade(int _index) { g_upgradeCalls.push_back(_index); }

// Stands where the offline earnings would, to hear the returns the sheet hands on.
struct ReturnProbe : GameReturnReceiver {
  void OnGameReturn(bool _fromStart) override { g_returns.push_back(_fromStart); }
};

class StatsLifecycleTest : public StatsTest {
 protected:
  StatsLifecycleTest() {
    g_upgradeCalls.clear();
    g_returns.clear();
    Currency::LoadSaveData();
  }
  // The sheet in a scene whose context hears the upgrades and the returns.
  PlayerStats* AddListenedStatsComponent() {
    PlayerStats* stats = AddStatsComponent();
    SceneContext& context = SceneContext::Of(*stats);
    context.Links<StatsLinks>().upgradesBuyEvent.Connect(&RecordUpgrade);
    context.Provide<GameReturnReceiver>(&probe);
    return stats;
  }
  ReturnProbe probe;
  int RewardDay() { return SaveData::SaveGetTimeStamp("player_reward_day")->Day(); }
};

TEST_F(StatsLifecycleTest, SetUpAppliesTheHighestBoughtStepOfEachUpgrade) {
  AddListenedStatsComponent();
  for (int position : {3, 7, 25, 40, 49, 50, 60})  // 50 and beyond are not upgrades
    SaveData::SaveSetSplitStringValue(position, 1, "shop_unlocks_4", 1);
  PlayerStats::SetupPlayerStats();
  EXPECT_EQ(g_upgradeCalls, (std::vector<int>{7, 25, 49}));

  g_upgradeCalls.clear();
  SaveData::SaveSet("shop_unlocks_4", std::string(87, '0'));
  PlayerStats::SetupPlayerStats();
  EXPECT_TRUE(g_upgradeCalls.empty());
}

TEST_F(StatsLifecycleTest, DailyGemsComeOnceOnTheFirstStepOfANewDay) {
  AddStatsComponent();
  clock().Set(DateTime::FromCivil(2026, 3, 14, 23, 59, 59));
  engine().RunFor(0.5);  // still the 14th: the stamp follows the clock, no gems
  EXPECT_EQ(Currency::currentGems, 0);
  EXPECT_EQ(RewardDay(), 14);

  engine().RunFor(1.0);  // across midnight
  EXPECT_EQ(Currency::currentGems, 10);
  EXPECT_EQ(SaveData::SaveGetDouble("currency_gems"), 10);
  EXPECT_EQ(RewardDay(), 15);
  engine().RunFor(5);
  EXPECT_EQ(Currency::currentGems, 10);
}

TEST_F(StatsLifecycleTest, TheGemsAndTheirStampReachStorageTogether) {
  clock().Set(DateTime::FromCivil(2026, 3, 15, 8, 0, 0));
  PlayerStats::DailyRewardCheck();
  EXPECT_EQ(Currency::currentGems, 10);
  EXPECT_EQ(RewardDay(), 15);
  // Nothing of the reward waits in memory: a quit right now can neither lose nor repeat it.
  EXPECT_FALSE(store().HasPendingWrites());
  PlayerStats::DailyRewardCheck();
  EXPECT_EQ(Currency::currentGems, 10);
}

TEST_F(StatsLifecycleTest, AMonthLaterOnTheSameDayOfTheMonthIsANewDay) {
  clock().Set(DateTime::FromCivil(2026, 4, 14, 9, 0, 0));  // a month away, same day
  PlayerStats::DailyRewardCheck();
  EXPECT_EQ(Currency::currentGems, 10);
  EXPECT_EQ(SaveData::SaveGetTimeStamp("player_reward_day")->Month(), 4);
}

// Once per new calendar day after the last paid one, never for a clock set back, and putting
// the clock back where it was pays nothing more.
TEST_F(StatsLifecycleTest, DailyGemsFollowTheCalendarForwardOnlyOverEveryClockMove) {
  for (const ClockMove& move : ClockMoves()) {
    SCOPED_TRACE(move.what);
    clock().Set(move.from);
    SaveData::SaveSetTimeStamp("player_reward_day");
    const double gems = Currency::currentGems;
    clock().Set(move.to);
    PlayerStats::DailyRewardCheck();
    EXPECT_EQ(Currency::currentGems, gems + (move.newDay ? 10 : 0));
    PlayerStats::DailyRewardCheck();
    EXPECT_EQ(Currency::currentGems, gems + (move.newDay ? 10 : 0));
    clock().Set(move.from);
    PlayerStats::DailyRewardCheck();
    EXPECT_EQ(Currency::currentGems, gems + (move.newDay ? 10 : 0));
    EXPECT_EQ(SaveData::SaveGetDouble("currency_gems"), Currency::currentGems);
  }
}

TEST_F(StatsLifecycleTest, AMissingOrUnreadableStampStartsTheCountWithoutGems) {
  for (const char* stamp : {"", "yesterday", "12x"}) {
    SaveData::SaveSet("player_reward_day", stamp);
    PlayerStats::DailyRewardCheck();
    EXPECT_EQ(Currency::currentGems, 0) << stamp;
    EXPECT_EQ(RewardDay(), 14) << stamp;
  }
}

TEST_F(StatsLifecycleTest, AResumeMeasuresTheTimeAwayAndOffersOfflineEarnings) {
  AddListenedStatsComponent();
  engine().RunFor(0.1);
  SaveData::SaveSetTimeStamp("player_last_login");  // what the pause writes
  engine().Pause();
  EXPECT_TRUE(g_returns.empty());
  engine().Resume(3600);
  EXPECT_EQ(PlayerStats::secondsSinceLogin, 3600);
  EXPECT_EQ(g_returns, std::vector<bool>{false});
}

TEST_F(StatsLifecycleTest, NoReturnDuringTheIntroOrWithoutALastLogin) {
  AddListenedStatsComponent();
  auto* ftue = engine().activeScene()->CreateObject("Tutorial")->AddComponent<TutorialGuide>();
  ftue->isTutorialActive = true;
  ftue->tutorialID = 4;
  SaveData::SaveSetTimeStamp("player_last_login");
  engine().Pause();
  engine().Resume(600);
  EXPECT_EQ(PlayerStats::secondsSinceLogin, 0);

  ftue->isTutorialActive = false;
  SaveData::SaveSet("player_last_login", "");
  engine().Pause();
  engine().Resume(600);
  EXPECT_EQ(PlayerStats::secondsSinceLogin, 0);
  EXPECT_TRUE(g_returns.empty());
}

}  // namespace
}  // namespace mm
