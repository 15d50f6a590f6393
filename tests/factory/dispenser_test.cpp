// The battery dispenser in the real main scene: batteries bought with gems go into the store
// and their cost in the same commit, loading lands half a second after the press, the boost
// lifts the belt, drill and production rates while batteries drain and drops them after; the
// refusals (no gems, a full store, a full machine); the restore after an absence and after a
// clock set back, and a damaged save read as safe values; and an advert's reward reported twice
// that pays one battery.
#include <gtest/gtest.h>

#include "core/Currency.h"
#include "core/SaveData.h"
#include "factory/DispenserManager.h"
#include "factory/MainSceneFixture.h"
#include "platform/prefs/PlayerPrefs.h"
#include "progression/PlayerStats.h"
#include "support/CommitWatch.h"

namespace mm {

namespace {
class DispenserTest : public MainSceneTest {
 protected:
  DispenserManager* Dispenser() { return Find<DispenserManager>(); }
};
}  // namespace

TEST_F(DispenserTest, ThreeLoadedBatteriesSpeedTheFactoryUpUntilTheyDrain) {
  NewMainScene();
  Currency::currentGems = 20;
  DispenserManager* d = Dispenser();
  ASSERT_NE(d, nullptr);
  const float belt = PlayerStats::ReturnBeltRate();
  const float drill = PlayerStats::ReturnExtractionRate();
  const float production = PlayerStats::ReturnProductionRate();
  for (int i = 0; i < 3; ++i) d->BuyBatteryGems();
  EXPECT_EQ(d->storedBatteries(), 3);
  EXPECT_DOUBLE_EQ(Currency::currentGems, 11);
  EXPECT_EQ(SaveData::SaveGetInt("stored_batteries"), 3);
  for (int i = 0; i < 3; ++i) d->GiveOutBattery();
  EXPECT_EQ(d->storedBatteries(), 0);
  EXPECT_EQ(d->LoadedCount(), 0);  // still flying into the machine
  EXPECT_EQ(SaveData::SaveGetInt("stored_batteries"), 3);
  Run(0.6);
  EXPECT_EQ(d->LoadedCount(), 3);
  EXPECT_EQ(SaveData::SaveGetInt("stored_batteries"), 0);
  EXPECT_TRUE(d->boostOn());
  EXPECT_NEAR(d->TimeLeft(), 360, 1);
  EXPECT_FLOAT_EQ(PlayerStats::ReturnBeltRate(), belt * 3);
  EXPECT_FLOAT_EQ(PlayerStats::ReturnExtractionRate(), drill * 2);
  EXPECT_FLOAT_EQ(PlayerStats::ReturnProductionRate(), production * 3.2f);
  Run(130);
  EXPECT_EQ(d->LoadedCount(), 2);  // one after another
  Run(240);
  EXPECT_EQ(d->LoadedCount(), 0);
  EXPECT_FALSE(d->boostOn());
  EXPECT_FLOAT_EQ(PlayerStats::ReturnBeltRate(), belt);
  EXPECT_FLOAT_EQ(PlayerStats::ReturnExtractionRate(), drill);
  EXPECT_FLOAT_EQ(PlayerStats::ReturnProductionRate(), production);
  EXPECT_EQ(DispenserManager::TimerText(3 * 3600 + 61), "03:01:01");
}

TEST_F(DispenserTest, RefusalsKeepTheStoreAndTheGems) {
  NewMainScene();
  Currency::currentGems = 2;
  DispenserManager* d = Dispenser();
  d->BuyBatteryGems();  // cannot afford
  EXPECT_EQ(d->storedBatteries(), 0);
  EXPECT_DOUBLE_EQ(Currency::currentGems, 2);
  d->GiveOutBattery();  // nothing stored
  Run(1);
  EXPECT_EQ(d->LoadedCount(), 0);

  d->AddBatteries(40);  // clamped to the store
  EXPECT_EQ(d->storedBatteries(), DispenserManager::MAX_STORED);
  Currency::currentGems = 10;
  d->BuyBatteryGems();  // store full
  EXPECT_DOUBLE_EQ(Currency::currentGems, 10);
  EXPECT_EQ(d->storedBatteries(), DispenserManager::MAX_STORED);

  // A double tap on the gem button with gems for one battery pays for one.
  d->StoreBatteries(-DispenserManager::MAX_STORED);
  Currency::currentGems = 5;
  d->BuyBatteryGems();
  d->BuyBatteryGems();
  EXPECT_EQ(d->storedBatteries(), 1);
  EXPECT_DOUBLE_EQ(Currency::currentGems, 2);
  d->AddBatteries(40);

  for (int i = 0; i < 29; ++i) d->LoadBattery();
  d->GiveOutBattery();  // more than 28 loaded: the machine is full
  Run(1);
  EXPECT_EQ(d->storedBatteries(), DispenserManager::MAX_STORED);
  EXPECT_EQ(d->LoadedCount(), 29);
}

TEST_F(DispenserTest, AnAdvertRewardReportedTwicePaysOneBattery) {
  NewMainScene();
  DispenserManager* d = Dispenser();
  d->AwardBattery();
  EXPECT_EQ(d->storedBatteries(), 1);
  EXPECT_EQ(SaveData::SaveGetInt("stored_batteries"), 1);
  // A double tap on load with one battery stored moves that one battery only.
  d->GiveOutBattery();
  d->GiveOutBattery();
  Run(0.6);
  EXPECT_EQ(d->LoadedCount(), 1);
  EXPECT_EQ(d->storedBatteries(), 0);
}

// Saved: a draining battery at 80.6 s and a full one; restored after `away` seconds.
TEST_F(DispenserTest, TheRestoreDrainsTheTimeAwayAndNeverGrowsOnAClockSetBack) {
  struct Case {
    int away;
    int loaded;
    float left;
  } cases[] = {
      {100, 1, 100},    // 200 - 100: one partial battery
      {10, 2, 190},     // 70 at the front, a full one behind
      {500, 0, 0},      // away longer than the boost: nothing
      {-3600, 2, 200},  // clock set back: no time away
  };
  for (const Case& c : cases) {
    SaveData::SaveSet("Batteries", std::string(SaveData::BATTERY_STRING_LENGTH, '0'));
    PlayerStats::secondsSinceLogin = 0;
    NewMainScene();
    DispenserManager* d = Dispenser();
    d->LoadBattery(80.6f);
    d->LoadBattery(120);
    d->SaveBatteryState();
    const std::string saved = SaveData::SaveGetString("Batteries");
    EXPECT_EQ(saved.substr(0, 9), "080120000");
    EXPECT_EQ(saved.size(), size_t(SaveData::BATTERY_STRING_LENGTH));
    PlayerStats::secondsSinceLogin = c.away;
    d->LoadBatteryState();
    EXPECT_EQ(d->LoadedCount(), c.loaded) << c.away;
    EXPECT_NEAR(d->TimeLeft(), c.left, 0.01) << c.away;
  }
}

TEST_F(DispenserTest, ADamagedSaveReadsAsSafeValuesWithAnErrorEvent) {
  // A field that is not three digits and a store beyond its size.
  std::string fields(SaveData::BATTERY_STRING_LENGTH, '0');
  fields.replace(0, 6, "1x0060");
  SaveData::SaveSet("Batteries", fields);
  SaveData::SaveSet("stored_batteries", 500);
  const size_t errors = ErrorMessages().size();
  NewMainScene();
  DispenserManager* d = Dispenser();
  EXPECT_EQ(d->storedBatteries(), DispenserManager::MAX_STORED);
  EXPECT_EQ(d->LoadedCount(), 1);  // the damaged field is empty, the good one holds 60 s
  EXPECT_NEAR(d->TimeLeft(), 60, 0.1);
  EXPECT_GE(ErrorMessages().size(), errors + 2);
}

// Whatever moment the game stops at, the disk holds the gems with the batteries they bought,
// and every battery either in the store or in the machine.
TEST_F(DispenserTest, AStopAtAnyCommitLosesNoGemAndNoBattery) {
  NewMainScene();
  DispenserManager* d = Dispenser();
  Currency::TakeCurrency(CurrencyType::Gems, Currency::currentGems);
  Currency::AddCurrency(CurrencyType::Gems, 9);
  CommitWatch watch(store());
  d->BuyBatteryGems();
  d->BuyBatteryGems();
  d->GiveOutBattery();
  Run(1);
  d->SaveBatteryState();
  ASSERT_FALSE(watch.States().empty());
  for (const PrefMap& state : watch.States()) {
    const double gems = CommitWatch::Number(state, "currency_gems");
    const double stored = CommitWatch::Number(state, "stored_batteries");
    const std::string fields = CommitWatch::Text(state, "Batteries");
    int loaded = 0;
    for (int i = 0; i < DispenserManager::SAVED_FIELDS; ++i)
      if (DispenserManager::ReadField(fields, i) > 0) ++loaded;
    if (gems == 9) continue;  // before the first purchase
    EXPECT_EQ(gems + DispenserManager::GEM_PRICE * (stored + loaded), 9) << gems << " " << stored;
  }
}

TEST_F(DispenserTest, APauseSavesTheBoostAndTheResumeDrainsTheTimeAway) {
  NewMainScene();
  DispenserManager* d = Dispenser();
  d->AddBatteries(2);
  d->GiveOutBattery();
  d->GiveOutBattery();
  Run(0.2);  // both still flying: a pause now keeps them in the store
  engine().Pause();
  EXPECT_EQ(SaveData::SaveGetInt("stored_batteries"), 2);
  engine().Resume(30);
  Run(0.1);
  EXPECT_EQ(d->storedBatteries(), 2);
  EXPECT_EQ(d->LoadedCount(), 0);
  d->GiveOutBattery();
  d->GiveOutBattery();
  Run(1);
  ASSERT_EQ(d->LoadedCount(), 2);
  engine().Pause();
  engine().Resume(100);
  Run(0.1);
  EXPECT_EQ(d->storedBatteries(), 0);
  EXPECT_EQ(d->LoadedCount(), 2);
  EXPECT_NEAR(d->TimeLeft(), 240 - 1 - 100, 1);
  EXPECT_TRUE(d->boostOn());
}

}  // namespace mm
