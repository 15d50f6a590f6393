// The effects that carry game state: a currency shower credits its amount only when its last
// sprite lands, exactly once, and the experience orbs give their points when they arrive.
// Whatever is in the air when the game pauses is credited then and never again.
#include <gtest/gtest.h>

#include "core/Currency.h"
#include "factory/SpriteGun.h"
#include "factory/VFXManager.h"
#include "platform/scene/GameObject.h"
#include "progression/PlayerStats.h"
#include "support/CoreFixture.h"

using namespace mm;

namespace {
class Effects : public CoreTest {
 protected:
  void SetUp() override {
    Scene& scene = engine().CreateScene();
    vfx = scene.CreateObject("VFXManager")->AddComponent<VFXManager>();
    target = scene.CreateObject("CashCounter");
    target->transform.localPosition = {0, 4, 0};
    vfx->coinGun->targetTransform = target;
    vfx->gemGun->targetTransform = target;
  }
  void Run(double seconds) {
    const double end = Time::time() + seconds;
    while (Time::time() < end - 1e-9) engine().Frame(0.01);
  }
  VFXManager* vfx = nullptr;
  GameObject* target = nullptr;
};
}  // namespace

TEST_F(Effects, CoinShowerCreditsWhenTheLastCoinLandsAndOnlyThen) {
  SpriteGun* gun = vfx->coinGun;
  ASSERT_EQ(gun->amountToShoot, 10);
  ASSERT_FLOAT_EQ(gun->timeBetweenShots, 0.05f);
  const double before = Currency::currentCash;
  vfx->TriggerCoinShower({0, -2, 0}, 500);
  const double landing = 0.5 + 0.9 * gun->travelTime;
  ASSERT_GT(gun->travelTime, 0.3f);
  Run(landing - 0.05);
  EXPECT_DOUBLE_EQ(Currency::currentCash, before);
  EXPECT_DOUBLE_EQ(gun->PendingAmount(), 500);
  Run(0.1);
  EXPECT_DOUBLE_EQ(Currency::currentCash, before + 500);
  Run(2);
  EXPECT_DOUBLE_EQ(Currency::currentCash, before + 500);
}

TEST_F(Effects, ASecondShowerOrAPausePaysTheOneInTheAirOnce) {
  const double gems = Currency::currentGems;
  vfx->TriggerGemShower({0, -2, 0}, 3);
  Run(0.2);
  vfx->TriggerGemShower({1, -2, 0}, 10);  // takes the sprites over: the first is paid now
  EXPECT_DOUBLE_EQ(Currency::currentGems, gems + 3);
  Run(0.2);
  engine().Pause();  // a quit or pause never loses the second
  EXPECT_DOUBLE_EQ(Currency::currentGems, gems + 13);
  engine().Resume();
  Run(3);
  EXPECT_DOUBLE_EQ(Currency::currentGems, gems + 13);
  EXPECT_DOUBLE_EQ(vfx->gemGun->PendingAmount(), 0);
}

TEST_F(Effects, ExperienceArrivesWithTheOrbsAndOverlappingFlightsEachCount) {
  PlayerStats::playerLevel = 5;
  PlayerStats::playerXP = 0;
  vfx->GiveXP({0, -1, 0}, 12);
  Run(0.3);
  vfx->GiveXP({1, -1, 0}, 7);  // re-aims the orb; the first flight still pays
  EXPECT_EQ(PlayerStats::playerXP, 0);
  EXPECT_EQ(vfx->PendingXP(), 19);
  Run(0.35);
  EXPECT_EQ(PlayerStats::playerXP, 12);
  Run(0.3);
  EXPECT_EQ(PlayerStats::playerXP, 19);
  EXPECT_EQ(vfx->PendingXP(), 0);
  vfx->GiveXP({0, -1, 0}, 5);
  engine().Pause();
  EXPECT_EQ(PlayerStats::playerXP, 24);
  engine().Resume();
  Run(1);
  EXPECT_EQ(PlayerStats::playerXP, 24);
}
