// The top bar as the main scene builds it, on a new save: the cash count (to the balance, and
// restarted from the value shown when the cash changes again), the experience bar's lead and
// fill (empty, full, wrapping on a level-up), the income text and its bump, the boost look and
// the advert alert.
#include <gtest/gtest.h>

#include "core/Currency.h"
#include "core/GameConstants.h"
#include "core/SceneContext.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/UI.h"
#include "progression/EarningBoostManager.h"
#include "progression/StatsFixture.h"
#include "progression/TopBar.h"
#include "scenes/TopBarScene.h"

namespace mm {
namespace {

constexpr double FRAME = 1.0 / 30;

struct FakeAdvertLock : AdvertLock {
  bool locked = false;
  int levelLock = 1;
  int setups = 0;
  void RunSetup() override { ++setups; }
  bool IsLocked() const override { return locked; }
  int LevelLock() const override { return levelLock; }
};

class TopBarTest : public StatsTest {
 protected:
  TopBar* bar = nullptr;

  void SetUp() override {
    Currency::LoadSaveData();
    Scene& scene = NewScene("MainScene");
    scene.SetStaging(true);
    BuildTopBar(scene);
    scene.ActivateStaged();
    bar = SceneContext::Of(scene).Find<TopBar>();
    ASSERT_NE(bar, nullptr);
    engine().Frame(FRAME);
  }
  void Frames(int _n) {
    for (int i = 0; i < _n; ++i) engine().Frame(FRAME);
  }
  float Lead() const { return -bar->whiteBarRect->sizeDelta.x; }
  float Fill() const { return -bar->fillBarRect->sizeDelta.x; }
  float Scale() const { return bar->prodText->gameObject()->transform.localScale.x; }
};

TEST_F(TopBarTest, TheCashCountsUpToTheNewBalanceInThreeQuartersOfASecond) {
  const double start = Currency::currentCash;
  EXPECT_EQ(bar->moneyText->text, Currency::ReturnCurrencySuffix(start));
  Currency::AddCurrency(CurrencyType::Money, 3000);
  double last = start;
  int frames = 0;
  while (bar->counting() && frames < 60) {
    engine().Frame(FRAME);
    ++frames;
    EXPECT_GE(bar->curValue, last);
    EXPECT_EQ(bar->moneyText->text, Currency::ReturnCurrencySuffix(bar->curValue));
    last = bar->curValue;
  }
  EXPECT_NEAR(frames * FRAME, 0.75, FRAME + 1e-9);
  EXPECT_GT(frames, 10) << "the balance jumped instead of counting";
  EXPECT_EQ(bar->curValue, start + 3000);
  EXPECT_EQ(bar->moneyText->text, Currency::ReturnCurrencySuffix(start + 3000));
}

TEST_F(TopBarTest, ASecondChangeCountsOnFromTheValueShownAndEndsThreeQuartersLater) {
  const double start = Currency::currentCash;
  Currency::AddCurrency(CurrencyType::Money, 3000);
  Frames(9);  // 0.3 s
  const double shown = bar->curValue;
  ASSERT_GT(shown, start);
  ASSERT_LT(shown, start + 3000);
  Currency::TakeCurrency(CurrencyType::Money, 1000);
  engine().Frame(FRAME);
  // From the value shown towards the new balance, not from the old start or the old target.
  EXPECT_NEAR(bar->curValue, shown + (start + 2000 - shown) * (FRAME / 0.75), 1e-6);
  Frames(20);  // 0.7 s after the change
  EXPECT_TRUE(bar->counting());
  Frames(3);
  EXPECT_FALSE(bar->counting());
  EXPECT_EQ(bar->curValue, start + 2000);
}

TEST_F(TopBarTest, LerpDoubleClampsItsTime) {
  EXPECT_EQ(TopBar::LerpDouble(10, 20, -1), 10);
  EXPECT_EQ(TopBar::LerpDouble(10, 20, 0.5f), 15);
  EXPECT_EQ(TopBar::LerpDouble(10, 20, 2), 20);
}

// The lead jumps at once to the new width; the fill follows it over half a second. The level
// turns one point past the need, so the bar is full only there: at the need itself one step
// still shows.
TEST_F(TopBarTest, TheBarIsEmptyAtNoExperienceAndFullOnlyWhereTheLevelTurns) {
  struct Row {
    int xp;
    float empty;
  };
  const int need = PlayerStats::ReturnXPLevel();
  const float span = float(need + 1);
  const Row rows[] = {
      {0, 501}, {need / 2, 501 * (1 - float(need / 2) / span)}, {need, 501 / span}, {need + 1, 0}};
  for (const Row& r : rows) {
    PlayerStats::playerXP = r.xp;
    bar->UpdateBarXP();
    EXPECT_NEAR(Lead(), r.empty, 1e-3) << r.xp;
    EXPECT_NEAR(bar->whiteBarRect->anchoredPosition.x, -r.empty / 2, 1e-3);
    EXPECT_EQ(bar->whiteBarRect->anchorMin, (Vec2{0, 0}));
    EXPECT_EQ(bar->whiteBarRect->anchorMax, (Vec2{1, 1}));
    engine().RunFor(0.55);
    EXPECT_NEAR(Fill(), r.empty, 1e-3) << r.xp;
    EXPECT_NEAR(bar->fillBarRect->anchoredPosition.x, -r.empty / 2, 1e-3);
  }
}

TEST_F(TopBarTest, TheFillRunsBehindTheLeadAndALevelUpWrapsBoth) {
  const int need = PlayerStats::ReturnXPLevel();
  PlayerStats::GiveXP(need / 2);
  EXPECT_NEAR(Lead(), 501 * (1 - float(need / 2) / float(need + 1)), 1e-3);
  engine().RunFor(0.2);
  EXPECT_GT(Fill(), Lead()) << "the fill is still catching up with the lead";
  engine().RunFor(0.4);
  EXPECT_NEAR(Fill(), Lead(), 1e-3);

  // Past the threshold: the next level, the rest of the experience in its bar.
  const int level = PlayerStats::playerLevel;
  PlayerStats::GiveXP(need - need / 2 + 10);
  ASSERT_EQ(PlayerStats::playerLevel, level + 1);
  const float rest =
      501 * (1 - float(PlayerStats::playerXP) / float(PlayerStats::ReturnXPLevel() + 1));
  EXPECT_NEAR(Lead(), rest, 1e-3);
  engine().RunFor(0.6);
  EXPECT_NEAR(Fill(), rest, 1e-3);
  // The level and the title follow on the next step.
  EXPECT_EQ(bar->levelNumber->text, std::to_string(level + 1));
  EXPECT_EQ(bar->levelNumberUnder->text, std::to_string(level + 1));
  EXPECT_EQ(bar->playerTitle->text, GameConstants::ReturnLevelTitle(level + 1));
}

TEST_F(TopBarTest, TheIncomeChangesOnlyWithTheEstimateAndBumpsOnce) {
  PlayerStats::earningsPerSecond = 1234;
  engine().Frame(FRAME);
  EXPECT_EQ(bar->prodText->text, "+" + Currency::ReturnCurrencySuffix(1234.0) + "/s");
  Frames(2);
  EXPECT_GT(Scale(), 1.0f);
  engine().RunFor(0.2);
  EXPECT_FLOAT_EQ(Scale(), 1.0f);
  // The same estimate again: no bump.
  Frames(5);
  EXPECT_FLOAT_EQ(Scale(), 1.0f);
  EXPECT_EQ(bar->lastProdTextValue, 1234);
}

TEST_F(TopBarTest, ABoostStartsThePulseAndTheColourCycleInTheSameFrame) {
  const Color normal = bar->prodText->color;
  EarningBoostManager::boostOn = true;
  engine().Frame(FRAME);
  EXPECT_TRUE(bar->boostAnimOn);
  EXPECT_NEAR(bar->gradientT, FRAME, 1e-6);
  const Color cycled = bar->turboProdGradient.Evaluate(bar->gradientT);
  EXPECT_EQ(bar->prodText->color.r, cycled.r);
  EXPECT_NE(bar->prodText->color.b, normal.b);
  engine().RunFor(0.1);
  EXPECT_GT(Scale(), 1.0f);
  engine().RunFor(1.0);
  EXPECT_LE(bar->gradientT, 1.0f) << "wraps once it passes 1";
  EarningBoostManager::boostOn = false;
  engine().Frame(FRAME);
  EXPECT_FALSE(bar->boostAnimOn);
  EXPECT_EQ(bar->prodText->color.r, normal.r);
  EXPECT_EQ(bar->prodText->color.b, normal.b);
  EXPECT_FLOAT_EQ(Scale(), 1.0f);
}

TEST_F(TopBarTest, TheAlertShowsFromLevelThreeWhileAnOfferIsOpen) {
  FakeAdvertLock lock;
  bar->rvLocksForAlert = {&lock};
  PlayerStats::playerLevel = 2;
  Frames(2);
  EXPECT_FALSE(bar->alertTransform->activeSelf());
  PlayerStats::playerLevel = 3;
  engine().Frame(FRAME);
  EXPECT_TRUE(bar->alertOn);
  EXPECT_TRUE(bar->alertTransform->activeSelf());
  EXPECT_GT(lock.setups, 0);
  lock.levelLock = 5;  // this offer opens later
  engine().Frame(FRAME);
  EXPECT_FALSE(bar->alertTransform->activeSelf());
  lock.levelLock = 1;
  lock.locked = true;  // used up for the day
  engine().Frame(FRAME);
  EXPECT_FALSE(bar->alertOn);
  bar->rvLocksForAlert.clear();
}

TEST_F(TopBarTest, ADisabledBarHearsNothingAndCatchesUpWhenShownAgain) {
  bar->gameObject()->SetActive(false);
  Currency::AddCurrency(CurrencyType::Money, 500);
  EXPECT_FALSE(bar->counting());
  bar->gameObject()->SetActive(true);
  engine().RunFor(1.0);
  EXPECT_EQ(bar->curValue, Currency::currentCash);
}

}  // namespace
}  // namespace mm
