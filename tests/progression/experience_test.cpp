// Experience and levels: the single-precision curve and merge rewards, the level-up loop with
// its carry-over, the one call to the level-up panel, the level milestones and the saves.
#include <climits>
#include <string>
#include <vector>

#include "core/SceneContext.h"
#include "progression/StatsFixture.h"

namespace mm {
namespace {

// Counts calls of the XP listener. The StatsTest constructor has already set up the new save and
// its scene when the listener is added, so each test starts at level 1 with a count of 0.
class ExperienceTest : public StatsTest {
 protected:
  int xpGiven = 0;
  void OnXp() { ++xpGiven; }
  ExperienceTest() { PlayerStats::AddXpGivenListener(Listener<>::Of(this, &ExperienceTest::OnXp)); }
};

// The published table; level 40 is where a double-precision curve would say 285703.
TEST(ExperienceCurve, NeedPerLevelFollowsTheSinglePrecisionCurve) {
  const std::vector<std::pair<int, int>> table = {
      {1, 147},   {2, 198},   {3, 256},    {4, 321},    {5, 395},     {10, 980},
      {15, 2349}, {20, 5835}, {25, 15046}, {30, 39725}, {40, 285704},
  };
  for (auto [level, need] : table) EXPECT_EQ(PlayerStats::ReturnXPLevel(level), need) << level;
}

TEST(ExperienceCurve, FarLevelsSaturateInsteadOfWrapping) {
  // A need that wrapped would turn negative. By the growth in the table above, level 85 needs
  // roughly two billion, close to INT_MAX.
  EXPECT_GT(PlayerStats::ReturnXPLevel(85), 0);
  EXPECT_EQ(PlayerStats::ReturnXPLevel(120), INT_MAX);
  EXPECT_EQ(PlayerStats::ReturnXPLevel(1000), INT_MAX);
}

TEST(ExperienceCurve, MergeRewardPerTier) {
  // The rewards fit 5 plus 2.5 per tier with the fraction dropped: tier 1 gives 7.5, so 7, and
  // tier 3 gives 12.5, so 12.
  const std::vector<std::pair<int, int>> table = {{0, 5}, {1, 7}, {2, 10}, {3, 12}, {10, 30}};
  for (auto [tier, xp] : table) EXPECT_EQ(PlayerStats::ItemMergeXP(tier), xp) << tier;
}

TEST_F(ExperienceTest, AnExactlyFullBarWaitsForTheNextGainToLevelUp) {
  // Level 1 needs 147, and a level ends only when the XP exceeds its need. At 148 the need is
  // taken off and 1 carries over.
  PlayerStats::GiveXP(147);
  EXPECT_EQ(PlayerStats::playerLevel, 1);
  EXPECT_EQ(PlayerStats::playerXP, 147);
  PlayerStats::GiveXP(1);
  EXPECT_EQ(PlayerStats::playerLevel, 2);
  EXPECT_EQ(PlayerStats::playerXP, 1);
  EXPECT_EQ(SaveData::SaveGetInt("player_level"), 2);
  EXPECT_EQ(SaveData::SaveGetInt("player_xp"), 1);
  // One call per GiveXP, whether or not a level was gained.
  EXPECT_EQ(xpGiven, 2);
}

// The panel of the scene (provided as its level-up receiver) hears of the gain once, with the
// final level.
struct PanelProbe : ComponentT<PanelProbe>, LevelUpReceiver {
  std::vector<int> levels;
  // Keeps every call, so the list shows how often the panel was set up as well as with which
  // level.
  void SetupLevelUp(int _level) override { levels.push_back(_level); }
};

TEST_F(ExperienceTest, AGainOverSeveralLevelsCarriesTheRestAndSetsUpThePanelOnce) {
  Scene& scene = NewScene("MainScene");
  auto* panel = scene.CreateObject("LevelUpPanel")->AddComponent<PanelProbe>();
  // Registered under the interface type, in the scene now running, which is where the gain looks
  // for its receiver.
  SceneContext::Of(scene).Provide<LevelUpReceiver>(panel);
  PlayerStats::playerXP = 100;
  PlayerStats::GiveXP(300);  // 47 ends level 1, 198 ends level 2, 55 stay
  EXPECT_EQ(PlayerStats::playerLevel, 3);
  EXPECT_EQ(PlayerStats::playerXP, 55);
  EXPECT_EQ(panel->levels, std::vector<int>{3});
  EXPECT_EQ(SaveData::SaveGetInt("player_level"), 3);
  EXPECT_EQ(SaveData::SaveGetInt("player_xp"), 55);
}

TEST_F(ExperienceTest, NoGainStillSavesAndTellsTheListeners) {
  PlayerStats::playerXP = 12;
  // With the key gone, reading 12 back proves that a gain of zero wrote it.
  store().DeleteKey("player_xp");
  PlayerStats::GiveXP(0);
  EXPECT_EQ(PlayerStats::playerXP, 12);
  EXPECT_EQ(SaveData::SaveGetInt("player_xp"), 12);
  EXPECT_EQ(xpGiven, 1);
}

TEST_F(ExperienceTest, WithoutAPanelALevelUpStillCounts) {
  // Without an argument the need is that of the current level: 147 + 5 leaves 5.
  PlayerStats::GiveXP(PlayerStats::ReturnXPLevel() + 5);
  EXPECT_EQ(PlayerStats::playerLevel, 2);
  EXPECT_EQ(PlayerStats::playerXP, 5);
}

TEST_F(ExperienceTest, LevelMilestonesAreReportedAtEachLevelGained) {
  PlayerStats::playerLevel = 9;
  PlayerStats::GiveXP(PlayerStats::ReturnXPLevel() + 1);
  EXPECT_EQ(quests, (std::vector<QuestReport>{{1, 29, 1}}));

  quests.clear();
  PlayerStats::playerLevel = 19;
  // The gain above left 1 XP over, which would add to the sum below.
  PlayerStats::playerXP = 0;
  // Through level 20 and into 21.
  PlayerStats::GiveXP(PlayerStats::ReturnXPLevel(19) + PlayerStats::ReturnXPLevel(20) + 1);
  EXPECT_EQ(PlayerStats::playerLevel, 21);
  // Milestones are checked at each level gained and count as reached from their level upwards, so
  // level 21 reports 29 and 30 again after level 20 did.
  EXPECT_EQ(quests, (std::vector<QuestReport>{{1, 29, 1}, {1, 30, 1}, {1, 29, 1}, {1, 30, 1}}));

  quests.clear();
  PlayerStats::playerLevel = 30;
  // Called directly, it reports for the current level without any gain; level 30 adds quest 31.
  PlayerStats::QuestCheckLevel();
  EXPECT_EQ(quests, (std::vector<QuestReport>{{1, 29, 1}, {1, 30, 1}, {1, 31, 1}}));
}

}  // namespace
}  // namespace mm
