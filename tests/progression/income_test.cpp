// Rates and the income estimate: every rate function with and without the boosts and bought
// upgrades; the typical purchase price (unlocked machines only, weighted, from the bought
// counts); the income of the items in production, paced by production or by the loading arm,
// with the boosts, prestige and the drone; the half-second schedule on the fixed step; and the
// produced-goods counter with its quests.
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "core/Balancing.h"
#include "core/ItemData.h"
#include "core/SceneContext.h"
#include "platform/draw/Animator.h"
#include "platform/draw/Particles.h"
#include "progression/EarningBoostManager.h"
#include "progression/PrestigeSystem.h"
#include "progression/StatsFixture.h"
#include "progression/StatsLinks.h"

namespace mm {
namespace {

bool g_battery = false;
bool Battery() { return g_battery; }
double Drone() { return 7.0; }

struct RateCase {
  const char* name;
  bool battery, earning;
  float belt, animation, production, extraction, inserter, earningMult;
};

class Rates : public CoreTest {};

TEST_F(Rates, EachRateWithAndWithoutTheBoosts) {
  PlayerStats::ResetForTests();
  // The battery is asked through the running scene's links.
  engine().CreateScene("MainScene");
  SceneContext::Active()->Links<StatsLinks>().batteryBoostOn.Connect(&Battery);
  PlayerStats::upgradeBeltsSpeed = 1.5f;
  PlayerStats::upgradeProductionSpeed = 1.25f;
  PlayerStats::upgradeExtractionSpeed = 2.0f;
  PlayerStats::upgradeHigherEarnings = 1.1f;
  PlayerStats::upgradeItemDiscount = 0.95f;
  const RateCase cases[] = {
      {"idle", false, false, 3.0f, 1.5f, 1.25f, 2.0f, 2.0f, 1.1f},
      {"battery", true, false, 9.0f, 4.5f, 4.0f, 4.0f, 5.0f, 1.1f},
      {"earning", false, true, 3.0f, 1.5f, 1.25f, 2.0f, 2.0f, 5.5f},
  };
  for (const RateCase& c : cases) {
    g_battery = c.battery;
    EarningBoostManager::boostOn = c.earning;
    EXPECT_FLOAT_EQ(PlayerStats::ReturnBeltRate(), c.belt) << c.name;
    EXPECT_FLOAT_EQ(PlayerStats::ReturnAnimationRate(), c.animation) << c.name;
    EXPECT_FLOAT_EQ(PlayerStats::ReturnProductionRate(), c.production) << c.name;
    EXPECT_FLOAT_EQ(PlayerStats::ReturnExtractionRate(), c.extraction) << c.name;
    EXPECT_FLOAT_EQ(PlayerStats::ReturnInserterRate(), c.inserter) << c.name;
    EXPECT_FLOAT_EQ(PlayerStats::ReturnEarningMult(), c.earningMult) << c.name;
    EXPECT_FLOAT_EQ(PlayerStats::ReturnItemDiscount(), 0.95f) << c.name;
  }
  g_battery = EarningBoostManager::boostOn = false;
  PlayerStats::ResetForTests();
}

class IncomeTest : public StatsTest {
 protected:
  IncomeTest() {
    // Round numbers for the tiers the tests put into production.
    SetCard(0, 2, 10, 4);
    SetCard(0, 5, 100, 20);
    SetCard(1, 3, 40, 10);
    stats = AddStatsComponent();
    RegisterLines(4);
    lines[1].levelRequirement = 8;
    lines[2].levelRequirement = 17;
    lines[3].levelRequirement = 22;
  }
  ~IncomeTest() override { g_battery = false; }

  // Writes straight into the shared catalogue, with the tier as the index, so that tier must
  // already exist in the list.
  static void SetCard(int _m, int _t, double _sell, float _seconds) {
    std::vector<ItemCard>* lists[] = {&ItemData::ironItems, &ItemData::copperItems,
                                      &ItemData::goldItems, &ItemData::diamondItems};
    (*lists[_m])[static_cast<size_t>(_t)].sellPrice = _sell;
    (*lists[_m])[static_cast<size_t>(_t)].productionRate = _seconds;
  }

  // An arm takes effect by being placed in the machine's slot of inserterAnimators. Calling this
  // again for the same machine replaces the arm in the slot, which is how a test changes the
  // speed.
  Animator* Arm(int _machine, float _speed) {
    auto* arm = engine().activeScene()->CreateObject("Arm")->AddComponent<Animator>();
    arm->speed = _speed;
    stats->inserterAnimators[static_cast<size_t>(_machine)] = arm;
    return arm;
  }

  // The dearest direct buy of a machine, worked out from the catalogue and the bought counts.
  static double MaxPrice(int _m, int _top, const std::vector<int>& _bought) {
    // Each tier costs its base price times the machine's curve raised to the number already
    // bought, times the discount. All tiers up to and including _top are compared, because a cheap
    // tier bought many times can cost more than a higher one. Tiers beyond the end of _bought
    // count as never bought.
    double best = 0;
    for (int t = 0; t <= _top; ++t) {
      const int k = t < static_cast<int>(_bought.size()) ? _bought[static_cast<size_t>(t)] : 0;
      best = std::max(best, ItemData::GetItem(_m, t).basePrice *
                                std::pow(double(Balancing::machinePriceCurves[_m]), k) *
                                PlayerStats::upgradeItemDiscount);
    }
    return best;
  }

  // Puts the count in the tier's place in the machine's saved list, from which the estimate takes
  // its prices. It has to be called before CalculateEarnings to have an effect.
  static void Buy(int _m, int _tier, int _times) {
    SaveData::SaveSetSplitStringValue(_tier, _times,
                                      "player_merge_" + std::to_string(_m) + "_boughtIndex", 3);
  }

  PlayerStats* stats = nullptr;
};

TEST_F(IncomeTest, WithOneMachineUnlockedThePurchasePriceIsIronsDearestBuy) {
  lines[0].directBuyIndex = 4;
  lines[1].directBuyIndex = 6;  // locked: left out
  Buy(0, 2, 5);
  Buy(0, 4, 1);
  PlayerStats::upgradeItemDiscount = 0.5f;
  // With a single machine the weight cancels out, 3 * price / 3 = price, so both weights must give
  // the same result.
  for (int weight : {1, 3}) {
    Balancing::ironWeight1 = weight;
    stats->CalculateEarnings();
    EXPECT_DOUBLE_EQ(SaveData::SaveGetDouble("player_board_purchasePrice"),
                     MaxPrice(0, 4, {0, 0, 5, 0, 1}))
        << weight;
  }
}

TEST_F(IncomeTest, ThePurchasePriceIsTheWeightedMeanOfTheUnlockedMachines) {
  // Level 8 equals copper's requirement, so this also shows that a machine counts as unlocked at
  // exactly its level. With two machines unlocked the weights ending in 2 apply, instead of
  // ironWeight1 as with one.
  PlayerStats::playerLevel = 8;
  lines[0].directBuyIndex = 3;
  lines[1].directBuyIndex = 2;
  Buy(1, 0, 2);
  const double iron = MaxPrice(0, 3, {});
  const double copper = MaxPrice(1, 2, {2});
  struct Case {
    int ironWeight, copperWeight;
    double expected;
  } cases[] = {{3, 1, (3 * iron + copper) / 4}, {1, 1, (iron + copper) / 2}, {0, 2, copper}};
  for (const Case& c : cases) {
    Balancing::ironWeight2 = c.ironWeight;
    Balancing::copperWeight2 = c.copperWeight;
    stats->CalculateEarnings();
    EXPECT_NEAR(SaveData::SaveGetDouble("player_board_purchasePrice"), c.expected,
                c.expected * 1e-12)
        << c.ironWeight << "/" << c.copperWeight;
  }
  // No machine weighed in: the last typical price stays.
  Balancing::ironWeight2 = Balancing::copperWeight2 = 0;
  // With both weights at 0 the mean would be 0 / 0, so the saved price has to be left as it was.
  // The value expected is copper's because the last case above, 0 and 2, saved that one;
  // reordering the cases would break this check.
  stats->CalculateEarnings();
  EXPECT_DOUBLE_EQ(SaveData::SaveGetDouble("player_board_purchasePrice"), copper);
}

TEST_F(IncomeTest, EachItemEarnsAtThePaceOfProductionOrOfTheArmWhicheverIsSlower) {
  lines[0].tiers = {2, 5};
  lines[1].tiers = {3};  // Copper is still locked, but what it holds in production counts
  stats->CalculateEarnings();
  // Iron comes to (2.5 + 5) * 0.93 = 6.975 and copper to 4 * 0.93 = 3.72 a second. Items of one
  // machine add up, and the level lock that applies to the purchase price does not apply here.
  EXPECT_DOUBLE_EQ(PlayerStats::earningsPerSec[0], (10.0 / 4 + 100.0 / 20) * 0.93);
  EXPECT_DOUBLE_EQ(PlayerStats::earningsPerSec[1], 40.0 / 10 * 0.93);

  // An arm at speed 1 needs 8.33 s for a good: tier 2 (4 s) waits for it, tier 5 (20 s) not.
  Arm(0, 1.0f);
  stats->CalculateEarnings();
  const double armCycle = 4.166667f / 1.0f * 2.0f;
  // Tier 2 drops from 2.5 to 10 / 8.33 = 1.2 a second while tier 5 keeps its 5, so iron earns 6.2
  // * 0.93 = 5.766. The slower of the two times is chosen for each item, not once for the machine.
  EXPECT_NEAR(PlayerStats::earningsPerSec[0], (10.0 / armCycle + 100.0 / 20) * 0.93, 1e-6);
  EXPECT_DOUBLE_EQ(PlayerStats::earningsPerSecond,
                   PlayerStats::earningsPerSec[0] + PlayerStats::earningsPerSec[1]);
  EXPECT_DOUBLE_EQ(SaveData::SaveGetDouble("player_earnings_second"),
                   PlayerStats::earningsPerSecond);

  // A stopped arm carries nothing away.
  Arm(0, 0.0f);
  // Speed 0 would be a division by zero in the arm's cycle; the result must be a plain 0, not
  // infinity or NaN.
  stats->CalculateEarnings();
  EXPECT_EQ(PlayerStats::earningsPerSec[0], 0.0);
}

TEST_F(IncomeTest, BoostsPrestigeAndTheDrone) {
  lines[0].tiers = {5};
  lines[1].tiers = {3};
  stats->CalculateEarnings();
  const double iron = PlayerStats::earningsPerSec[0];
  const double copper = PlayerStats::earningsPerSec[1];

  SceneContext& context = SceneContext::Of(*stats);
  context.Links<StatsLinks>().batteryBoostOn.Connect(&Battery);
  g_battery = true;
  stats->CalculateEarnings();
  EXPECT_NEAR(PlayerStats::earningsPerSec[0], iron * 3.2, 1e-5);
  // A 20 s item at 3.2 times takes 6.25 s: an arm at speed 1 (8.33 s) now holds it back.
  Arm(0, 1.0f);
  stats->CalculateEarnings();
  EXPECT_NEAR(PlayerStats::earningsPerSec[0], 100.0 / (4.166667f * 2.0f) * 0.93, 1e-6);
  stats->inserterAnimators[0] = nullptr;
  g_battery = false;

  EarningBoostManager::boostOn = true;
  context.Links<StatsLinks>().getDroneEarning.Connect(&Drone);
  stats->CalculateEarnings();
  EXPECT_NEAR(PlayerStats::earningsPerSec[0], iron * 5, 1e-5);
  EXPECT_NEAR(PlayerStats::earningsPerSecond, (iron + copper) * 5 + 7.0, 1e-5);
  EarningBoostManager::boostOn = false;

  // One prestige of Iron: its factor is 4.1, Copper's stays 1.
  auto* prestige = engine().activeScene()->CreateObject("Prestige")->AddComponent<PrestigeSystem>();
  prestige->ironPrestigeCounter = 1;
  stats->CalculateEarnings();
  EXPECT_NEAR(PlayerStats::earningsPerSec[0], iron * 4.1f, 1e-5);
  EXPECT_DOUBLE_EQ(PlayerStats::earningsPerSec[1], copper);
}

TEST_F(IncomeTest, TheEstimateRunsEveryHalfSecondOfFixedSteps) {
  lines[0].tiers = {5};
  // The checks keep some distance from the half second, at 0.45 s and 0.55 s, so that the length
  // of a fixed step can't decide the result.
  engine().RunFor(0.45);
  EXPECT_EQ(PlayerStats::earningsPerSecond, 0.0);
  EXPECT_EQ(SaveData::SaveGetDouble("player_earnings_second"), 0.0);
  engine().RunFor(0.1);
  EXPECT_DOUBLE_EQ(PlayerStats::earningsPerSecond, 100.0 / 20 * 0.93);

  // The next estimate comes half a second later, not at once.
  lines[0].tiers = {5, 5};
  engine().RunFor(0.4);
  EXPECT_DOUBLE_EQ(PlayerStats::earningsPerSecond, 100.0 / 20 * 0.93);
  // The clock is now at 1.1 s, past the second estimate, which sees two items of tier 5: 2 * 4.65
  // = 9.3.
  engine().RunFor(0.15);
  EXPECT_DOUBLE_EQ(PlayerStats::earningsPerSecond, 2 * 100.0 / 20 * 0.93);
}

TEST_F(IncomeTest, WithoutMachinesThereIsNoEstimate) {
  for (int m = 0; m < 4; ++m) ProductionLine::Unregister(SceneContext::Of(*stats), m, &lines[m]);
  SaveData::SaveSet("player_earnings_second", 123.0);
  PlayerStats::earningsPerSecond = 123.0;
  engine().RunFor(2);
  EXPECT_EQ(PlayerStats::earningsPerSecond, 123.0);
  EXPECT_EQ(SaveData::SaveGetDouble("player_earnings_second"), 123.0);
  EXPECT_EQ(stats->counter, 0.0f);
}

TEST_F(IncomeTest, ProducedGoodsAreCountedAndReported) {
  PlayerStats::AddProducedItem(0);
  PlayerStats::AddProducedItem(0);
  PlayerStats::AddProducedItem(3);
  EXPECT_EQ(SaveData::SaveGetInt("player_produced_0_amount"), 2);
  EXPECT_EQ(SaveData::SaveGetInt("player_produced_3_amount"), 1);
  // Each good reports four quests in a row, starting at 9 + 4 * material: 9 to 12 for iron, and 9
  // + 12 = 21 to 24 for diamond.
  const std::vector<QuestReport> iron = {{1, 9, 1}, {1, 10, 1}, {1, 11, 1}, {1, 12, 1}};
  const std::vector<QuestReport> diamond = {{1, 21, 1}, {1, 22, 1}, {1, 23, 1}, {1, 24, 1}};
  std::vector<QuestReport> expected = iron;
  expected.insert(expected.end(), iron.begin(), iron.end());
  expected.insert(expected.end(), diamond.begin(), diamond.end());
  EXPECT_EQ(quests, expected);

  quests.clear();
  const auto before = Snapshot();
  // The materials run from 0 to 3. Number 4 must neither create a save key nor report a quest.
  PlayerStats::AddProducedItem(4);
  EXPECT_TRUE(quests.empty());
  EXPECT_EQ(Snapshot(), before);
}

}  // namespace
}  // namespace mm
