// The main scene's parts answer each other through the links its builder connects: the
// earning boost lights its sparks over the shop while it runs, a level that brings a new badge
// shows it in the top bar, and a scripted flight of the camera ends with a puff of cloud where
// it lands.
#include <gtest/gtest.h>

#include "core/ItemData.h"
#include "core/SceneContext.h"
#include "factory/FactoryShop.h"
#include "factory/MainSceneFixture.h"
#include "factory/VFXManager.h"
#include "platform/draw/Particles.h"
#include "platform/ui/UI.h"
#include "progression/EarningBoostManager.h"
#include "progression/LevelUpPanel.h"
#include "progression/TopBar.h"
#include "ui/ScreenScroller.h"

namespace mm {
namespace {

class MainSceneLinksTest : public MainSceneTest {
 protected:
  void SetUp() override {
    NewMainScene();
    Run(0.5);
  }
};

TEST_F(MainSceneLinksTest, TheEarningBoostsSparksRiseOverTheShopWhileItRuns) {
  ParticleSystem* sparks = Find<VFXManager>()->earningsMult1;
  ASSERT_NE(sparks, nullptr);
  EXPECT_FALSE(sparks->isPlaying());
  EarningBoostManager::AddBoost();
  Run(0.5);
  EXPECT_TRUE(sparks->isPlaying());
  EXPECT_EQ(sparks->gameObject()->position().x, Find<FactoryShop>()->gameObject()->position().x);
  Run(EarningBoostManager::boostTotalTimer);
  EXPECT_FALSE(EarningBoostManager::boostOn);
  EXPECT_FALSE(sparks->isPlaying());
}

TEST_F(MainSceneLinksTest, ALevelThatBringsANewBadgeShowsItInTheTopBar) {
  const int copper = Balancing::GetMachineLevelRequirement(1);
  TopBar* bar = SceneContext::Of(main()).Find<TopBar>();
  ASSERT_NE(bar, nullptr);
  const std::string before = bar->badgeImage->picture;
  PlayerStats::playerLevel = copper - 1;
  PlayerStats::playerXP = 0;
  PlayerStats::GiveXP(PlayerStats::ReturnXPLevel() + 1);
  ASSERT_EQ(PlayerStats::playerLevel, copper);
  Run(2);
  SceneContext::Of(main()).Find<LevelUpPanel>()->ClosePanel();
  Run(1);
  EXPECT_EQ(bar->badgeImage->picture, ItemData::GetPlayerBadge(copper));
  EXPECT_NE(bar->badgeImage->picture, before);
}

TEST_F(MainSceneLinksTest, AScriptedCameraFlightEndsWithACloudWhereItLands) {
  ParticleSystem* cloud = Find<VFXManager>()->cloudPS;
  ASSERT_NE(cloud, nullptr);
  GameObject* target = main().Find("MergeCopper");
  ASSERT_NE(target, nullptr);
  SceneContext::FindActive<ScreenScroller>()->AutoMoveTo(target, Action());
  Run(1.2);
  EXPECT_TRUE(cloud->isAlive());
  EXPECT_EQ(cloud->gameObject()->position().y, target->position().y);
  Run(5);
  EXPECT_FALSE(cloud->isAlive()) << "one puff, not a cloud that stays";
}

}  // namespace
}  // namespace mm
