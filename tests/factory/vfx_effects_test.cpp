// The effects without game state: the floating sale amounts go round their 20 texts, the
// speed-boost sparkles play three per machine the player has, lightning strikes its 15
// flashes after its delay, and the cash cheat key exists only in developer builds.
#include <gtest/gtest.h>

#include <set>

#include "core/SceneContext.h"
#include "factory/SpriteGun.h"
#include "factory/VFXManager.h"
#include "platform/draw/Particles.h"
#include "platform/draw/Sprite.h"
#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "progression/PlayerStats.h"
#include "progression/ProductionLine.h"
#include "support/CoreFixture.h"

using namespace mm;

namespace {
// A production line as the effects see it: its unlock level and what it makes.
struct LineStub : ProductionLine {
  int level = 1;
  std::vector<int> tiers;
  int LineLevelRequirement() const override { return level; }
  int LineMachineLevel() const override { return 1; }
  void LineTiersInProduction(std::vector<int>& _out) const override {
    _out.insert(_out.end(), tiers.begin(), tiers.end());
  }
  int LineDirectBuyIndex() const override { return 0; }
};

class VfxEffects : public CoreTest {
 protected:
  void SetUp() override {
    Scene& scene = engine().CreateScene();
    vfx = scene.CreateObject("VFXManager")->AddComponent<VFXManager>();
  }
  void Run(double _seconds) {
    const double end = Time::time() + _seconds;
    while (Time::time() < end - 1e-9) engine().Frame(1.0 / 30);
  }
  VFXManager* vfx = nullptr;
};
}  // namespace

TEST_F(VfxEffects, SaleAmountsRiseFadeAndTheOldestTextIsReused) {
  ASSERT_EQ(vfx->storeCashTextQueue.size(), size_t(VFXManager::CASH_TEXT_COUNT));
  WorldText* first = vfx->storeCashTextQueue.front();
  vfx->DisplayCash("10", {1, 2, 0});
  EXPECT_TRUE(first->gameObject()->activeSelf());
  EXPECT_EQ(first->text, "+10");
  Run(0.5);
  EXPECT_GT(first->gameObject()->position().y, 2.2f);  // rising
  EXPECT_FLOAT_EQ(first->color.a, 1.0f);
  // Twenty more in flight: the 21st takes the first text over and starts it afresh.
  for (int i = 1; i <= 20; ++i) vfx->DisplayCash(std::to_string(i), {-1, 0, 0});
  EXPECT_EQ(first->text, "+20");
  EXPECT_NEAR(first->gameObject()->position().y, 0.0f, 1e-4);
  EXPECT_FLOAT_EQ(first->gameObject()->transform.localScale.x, 0.0f);
  std::set<WorldText*> distinct(vfx->storeCashTextQueue.begin(), vfx->storeCashTextQueue.end());
  EXPECT_EQ(distinct.size(), size_t(VFXManager::CASH_TEXT_COUNT));  // none made, none lost
  Run(1.4);
  for (WorldText* t : vfx->storeCashTextQueue) EXPECT_FALSE(t->gameObject()->activeSelf());
}

TEST_F(VfxEffects, SpeedBoostPlaysThreeEffectsPerAvailableMachine) {
  ASSERT_EQ(vfx->speedBoostPS.size(), size_t(12));
  LineStub iron, copper, gold;
  copper.level = 1;
  gold.level = 50;  // not reached: the machines open in order, so Diamond does not count
  SceneContext& context = SceneContext::Of(*vfx);
  ProductionLine::Register(context, 0, &iron);
  ProductionLine::Register(context, 1, &copper);
  ProductionLine::Register(context, 2, &gold);
  PlayerStats::playerLevel = 3;
  auto playing = [&] {
    int n = 0;
    for (ParticleSystem* p : vfx->speedBoostPS) n += p->isPlaying();
    return n;
  };
  vfx->TriggerSpeedPS(true);
  EXPECT_EQ(playing(), 6);
  for (size_t i = 0; i < 6; ++i) EXPECT_TRUE(vfx->speedBoostPS[i]->isPlaying()) << i;
  vfx->TriggerSpeedPS(false);
  EXPECT_EQ(playing(), 0);
}

TEST_F(VfxEffects, LightningFlashesFifteenTimesAfterItsDelay) {
  // Small frames, so that each flash (0.05 s apart) lands in a frame of its own.
  auto step = [&](double _seconds, int* _flashes) {
    for (int i = 0; i < int(_seconds / 0.01 + 0.5); ++i) {
      const size_t before = vfx->lightningRight2->particles().size();
      engine().Frame(0.01);
      if (_flashes && vfx->lightningRight2->particles().size() > before) ++*_flashes;
    }
  };
  vfx->TriggerLightning();
  int early = 0, flashes = 0;
  step(0.65, &early);
  EXPECT_EQ(early, 0);
  step(1.5, &flashes);
  EXPECT_EQ(flashes, VFXManager::LIGHTNING_FLASHES);
}

TEST_F(VfxEffects, CloudAndElectricBeamGoWhereTheyAreSent) {
  vfx->Cloud({1, 2, 0}, true);
  EXPECT_TRUE(vfx->cloudPS->isPlaying());
  EXPECT_EQ(vfx->cloudPS->gameObject()->position().xy(), (Vec2{1, 2}));
  vfx->Cloud({1, 2, 0}, false);
  EXPECT_FALSE(vfx->cloudPS->isPlaying());
  GameObject* holder = vfx->discoverElectricPS->gameObject()->parent();
  holder->SetPosition({3, 0, 0});
  vfx->TriggerElectricityBeam({-1, 5, 0});
  EXPECT_EQ(holder->position().xy(), (Vec2{3, 5}));  // only the height follows
}

TEST_F(VfxEffects, TheCashCheatKeyOnlyExistsInDeveloperBuilds) {
  InputEvent key{InputEvent::Type::Key, {}};
  key.key = 'u';
  engine().inputQueue().Push(key);
  engine().Frame(1.0 / 30);
#if defined(MM_DEVELOPER) && MM_DEVELOPER
  EXPECT_DOUBLE_EQ(vfx->coinGun->PendingAmount(), VFXManager::CHEAT_SHOWER);
#else
  EXPECT_DOUBLE_EQ(vfx->coinGun->PendingAmount(), 0);
#endif
}
