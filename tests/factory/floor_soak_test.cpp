// The whole floor as the main scene lays it out — four drills, eight belts, four arms, the
// shop — played headless for minutes under many seeds with machines that take goods when
// they have room and produce copies, while the script toggles the battery boost, pauses for
// absences from seconds to weeks, prestiges lines with goods on their belts and lets boards
// fill and empty. After every frame no good has two holders and none lies about unheld; at the
// end every good ever made is accounted for: sold, used up by a machine, destroyed by a
// prestige, or still held.
#include <gtest/gtest.h>

#include <random>

#include "factory/FactoryShop.h"
#include "factory/FloorFixture.h"
#include "factory/Inserter.h"
#include "factory/WorldLayout.h"
#include "progression/ProgressionHooks.h"
#include "scenes/FactoryFloor.h"
#include "scenes/FactoryShopScene.h"

namespace mm {
namespace {

bool g_boost = false;
bool Boost() { return g_boost; }

class FloorSoakTest : public FloorTest, public ::testing::WithParamInterface<uint32_t> {
 protected:
  FloorSoakTest() { ProgressionHooks::batteryBoostOn = &Boost; }
  ~FloorSoakTest() override {
    g_boost = false;
    ProgressionHooks::ResetForTests();
    FactoryShop::ResetForTests();
  }
};

TEST_P(FloorSoakTest, EveryGoodHasOneHolderAndNoneIsLost) {
  PlayerStats::playerLevel = 60;  // every line open
  FactoryFloorParts parts = BuildFactoryFloor(scene(), WorldLayout::Current());
  BuildFactoryShop(scene(), parts, WorldLayout::Current());
  std::array<MachineStandIn*, 4> machines{};
  for (int m = 0; m < 4; ++m) {
    machines[m] = AddMachine(m);
    machines[m]->tiers = {m, m + 1, m + 2};
    machines[m]->secondsPerCopy = 1.5f;
    machines[m]->capacity = 6;
  }
  Frame();
  FactoryShop* shop = FactoryShop::instance;
  ASSERT_NE(shop, nullptr);

  std::mt19937 rng(GetParam());
  auto chance = [&](double _p) { return std::uniform_real_distribution<>(0, 1)(rng) < _p; };
  int usedUp = 0, prestiged = 0;
  for (int second = 0; second < 240; ++second) {
    if (chance(0.1)) g_boost = !g_boost;
    for (MachineStandIn* m : machines) {
      // The player merges and sells off the board now and then, freeing room.
      if (!m->taken.empty() && chance(0.3)) {
        const size_t k = rng() % m->taken.size();
        if (GameObject* o = m->taken[k].get()) scene().Destroy(o);
        m->taken.erase(m->taken.begin() + static_cast<long>(k));
        ++usedUp;
      }
      m->accepting = !chance(0.15);
      if (chance(0.05)) m->tiers.clear();
      if (m->tiers.empty() && chance(0.2)) m->tiers = {1, 3};
    }
    if (chance(0.04)) {
      const int line = static_cast<int>(rng() % 4);
      prestiged += parts.extractorBelts[line]->CountGoods();
      parts.extractorBelts[line]->PrestigeReset();
      parts.extractors[line]->PrestigeReset();
      if (auto* arm = parts.inserters[line]->GetComponent<Inserter>()) arm->PrestigeReset();
    }
    if (chance(0.05)) {
      const int absences[] = {5, 29, 30, 200, 3600, 21 * 24 * 3600};
      PlayerStats::secondsSinceLogin = absences[rng() % 6];
      engine().Pause();
      engine().Resume(PlayerStats::secondsSinceLogin);
    }
    Run(1.0);
    if (HasFatalFailure()) return;
  }

  int held = 0;
  for (int m = 0; m < 4; ++m) {
    held += parts.extractorBelts[m]->CountGoods() + parts.shopBelts[m]->CountGoods();
    held += static_cast<int>(parts.extractors[m]->flights.size());
    if (auto* arm = parts.inserters[m]->GetComponent<Inserter>()) held += arm->inserterItem ? 1 : 0;
    for (const ObjectRef& r : machines[m]->taken) held += r.get() ? 1 : 0;
    EXPECT_EQ(parts.extractorBelts[m]->crushedGoods + parts.shopBelts[m]->crushedGoods, 0);
  }
  EXPECT_GT(shop->itemsSold, 100);
  EXPECT_EQ(maker->made, shop->itemsSold + usedUp + prestiged + held);
}

INSTANTIATE_TEST_SUITE_P(Seeds, FloorSoakTest,
                         ::testing::Values(1u, 7u, 42u, 1234u, 99991u, 31337u));

}  // namespace
}  // namespace mm
