// The delivery drone on a small floor: a shop, the drone, and its two links standing in for
// the merge machines' production and the battery boost. The loop's phases and length with and
// without the boost, the batch sale paying once per loop, the hold during a tutorial, the
// saved choice and a damaged one.
#include <gtest/gtest.h>

#include <string>

#include "factory/Drone.h"
#include "factory/DroneLinks.h"
#include "factory/FactoryShop.h"
#include "factory/ShopFixture.h"
#include "factory/WorldLayout.h"
#include "platform/prefs/PlayerPrefs.h"
#include "progression/StatsLinks.h"

namespace mm {
namespace {

class DroneTest : public ShopTest {
 protected:
  DroneTest() {
    PlayerStats::playerLevel = Drone::UNLOCK_LEVEL;
    shop = AddShop();
    SceneContext& context = SceneContext::Of(scene());
    context.Links<DroneLinks>().highestTierInProduction.Connect(
        [this](int _machine) { return _machine == servedMachine ? tierInProduction : 0; });
    context.Links<StatsLinks>().batteryBoostOn.Connect([this] { return boost; });
  }

  Drone* AddDrone() {
    drone = scene().CreateObject("DeliveryDrone")->AddComponent<Drone>();
    engine().Frame(0);  // its first frame reads the saved choice
    return drone;
  }

  // Runs until the drone has reached its machine and started its first loop.
  void FlyToMachine() {
    engine().RunFor(Drone::TRANSFER_TIME + 0.05);
    ASSERT_EQ(drone->Phase(), DronePhase::RisingAtMachine);
  }

  void SetTutorial(bool _on) {
    if (!ftue) ftue = scene().CreateObject("FTUE")->AddComponent<TutorialGuide>();
    ftue->isTutorialActive = _on;
    ftue->tutorialID = 1;
  }

  FactoryShop* shop = nullptr;
  Drone* drone = nullptr;
  TutorialGuide* ftue = nullptr;
  int servedMachine = 0;
  int tierInProduction = 5;
  bool boost = false;
};

struct LoopCase {
  bool boost;
  double loopSeconds;
};

class DroneLoopTest : public DroneTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(DroneLoopTest, ALoopVisitsEachPhaseInTurnAndLastsTwentySecondsOrTenUnderTheBoost) {
  {
    const LoopCase c = GetParam();
    boost = c.boost;
    AddDrone();
    FlyToMachine();
    Drone& d = *drone;
    const double scale = c.loopSeconds / 20;
    // Each phase's end on the loop's own clock (1, 8, 1 | 1, 8, 1 seconds), checked just
    // inside each phase.
    const DronePhase phases[] = {DronePhase::RisingAtMachine, DronePhase::ToShop,
                                 DronePhase::LandingAtShop,   DronePhase::RisingAtShop,
                                 DronePhase::ToMachineBack,   DronePhase::LandingAtMachine};
    const double ends[] = {1, 9, 10, 11, 19, 20};
    double at = 0;
    for (int i = 0; i < 6; ++i) {
      const double target = (ends[i] - 0.3) * scale;
      engine().RunFor(target - at);
      at = target;
      EXPECT_EQ(d.Phase(), phases[i]) << "before " << ends[i] << " s of loop time";
    }
    EXPECT_EQ(d.LoopsFlown(), 0);
    engine().RunFor(0.5 * scale);
    EXPECT_EQ(d.LoopsFlown(), 1);
    EXPECT_EQ(d.Phase(), DronePhase::RisingAtMachine);
    // The next loop is as long.
    engine().RunFor(c.loopSeconds - 0.5 * scale);
    EXPECT_EQ(d.LoopsFlown(), 1);
    engine().RunFor(0.5 * scale);
    EXPECT_EQ(d.LoopsFlown(), 2);
  }
}

INSTANTIATE_TEST_SUITE_P(Speeds, DroneLoopTest,
                         ::testing::Values(LoopCase{false, 20}, LoopCase{true, 10}),
                         [](const auto& _info) {
                           return std::string(_info.param.boost ? "Boost" : "NoBoost");
                         });

TEST_F(DroneTest, EachLoopSellsFiveGoodsOfTheHighestTierAsOneSale) {
  AddDrone();
  FlyToMachine();
  ASSERT_EQ(drone->Carrying().size(), 5u);
  for (const DroneGood& good : drone->Carrying()) {
    EXPECT_EQ(good.material, 0);
    EXPECT_EQ(good.tier, 5);
  }
  const double cashBefore = Currency::currentCash;
  const double batch = 5 * FactoryShop::SaleValue(0, 5);
  engine().RunFor(10.1);  // landed on the shop
  ASSERT_EQ(earned.size(), 1u);
  EXPECT_EQ(earned[0].machine, 0);
  EXPECT_DOUBLE_EQ(earned[0].value, batch);
  EXPECT_DOUBLE_EQ(Currency::currentCash, cashBefore + batch);
  EXPECT_TRUE(drone->Carrying().empty());
  // Back to the machine and to the shop again: one more sale, never more.
  engine().RunFor(9.5);
  EXPECT_EQ(earned.size(), 1u);
  engine().RunFor(10.5);
  EXPECT_EQ(earned.size(), 2u);
  EXPECT_DOUBLE_EQ(drone->CashEarned(), 2 * batch);
  // A machine producing nothing still gives a full load, of tier 0.
  tierInProduction = 0;
  engine().RunFor(10);
  ASSERT_EQ(drone->Carrying().size(), 5u);
  EXPECT_EQ(drone->Carrying()[0].tier, 0);
}

TEST_F(DroneTest, TheEarningIsTheLoadsPricesOverTenOrOverFiveUnderTheBoost) {
  AddDrone();
  EXPECT_EQ(drone->GetDroneEarning(), 0);  // nothing on board on the way out
  FlyToMachine();
  const double load = 5 * ItemData::ReturnItemSaleValue(0, 5);
  EXPECT_DOUBLE_EQ(drone->GetDroneEarning(), load / 10);
  boost = true;
  engine().Frame(0.02);
  EXPECT_DOUBLE_EQ(drone->GetDroneEarning(), load / 5);
}

TEST_F(DroneTest, DuringATutorialTheDroneHoldsStillAndThenGoesOnFromThePointItHeld) {
  AddDrone();
  FlyToMachine();
  engine().RunFor(5);  // halfway over the floor
  ASSERT_EQ(drone->Phase(), DronePhase::ToShop);
  SetTutorial(true);
  engine().Frame(0.02);
  const Vec2 held = drone->GroundPoint();
  const float heldTime = drone->PhaseTime();
  engine().RunFor(30);
  EXPECT_TRUE(drone->Paused());
  EXPECT_EQ(drone->Phase(), DronePhase::ToShop);
  EXPECT_EQ(drone->GroundPoint().x, held.x);
  EXPECT_EQ(drone->GroundPoint().y, held.y);
  EXPECT_EQ(drone->PhaseTime(), heldTime);
  EXPECT_TRUE(earned.empty());
  SetTutorial(false);
  // What was left of the loop's way to the shop, and the landing: then the sale.
  engine().RunFor(10 - 1 - heldTime - 0.2);
  EXPECT_TRUE(earned.empty());
  engine().RunFor(0.4);
  EXPECT_EQ(earned.size(), 1u);
}

TEST_F(DroneTest, BeforeItsLevelTheDroneStaysOnItsPadAndEarnsNothing) {
  PlayerStats::playerLevel = Drone::UNLOCK_LEVEL - 1;
  AddDrone();
  engine().RunFor(40);
  EXPECT_EQ(drone->Phase(), DronePhase::Parked);
  EXPECT_TRUE(earned.empty());
  PlayerStats::playerLevel = Drone::UNLOCK_LEVEL;
  engine().RunFor(0.1);
  EXPECT_EQ(drone->Phase(), DronePhase::ToMachine);
}

struct SavedCase {
  const char* name;
  int kind;  // 0 no value, 1 int, 2 string
  int value;
  int served;
  bool error;
};

class DroneSavedTest : public DroneTest, public ::testing::WithParamInterface<SavedCase> {};

TEST_P(DroneSavedTest, TheSavedChoiceIsFollowedAndADamagedOneReadsAsNoneWithAnErrorEvent) {
  {
    const SavedCase c = GetParam();
    SCOPED_TRACE(c.name);
    PlayerPrefs::DeleteKey(Drone::SAVE_KEY);
    if (c.kind == 1) PlayerPrefs::SetInt(Drone::SAVE_KEY, c.value);
    if (c.kind == 2) PlayerPrefs::SetString(Drone::SAVE_KEY, "Gold");
    const size_t errorsBefore = ErrorMessages().size();
    AddDrone();
    EXPECT_EQ(ErrorMessages().size() > errorsBefore, c.error);
    EXPECT_EQ(drone->QueuedIndex(), c.served);
    engine().RunFor(Drone::TRANSFER_TIME + 0.05);
    EXPECT_EQ(drone->MachineIndex(), c.served);
    const Vec2 machine = WorldLayout::Current().lines[static_cast<size_t>(c.served)].machine.at;
    EXPECT_NEAR(drone->GroundPoint().x, machine.x, 1e-4);
    EXPECT_NEAR(drone->GroundPoint().y, machine.y, 1e-4);
  }
}

TEST_F(DroneTest, FollowingTheSavedChoiceWritesNothingBackSoAFreshSaveKeepsItsMinusOne) {
  ASSERT_EQ(SaveData::SaveGetInt(Drone::SAVE_KEY), -1);
  AddDrone();
  engine().RunFor(Drone::TRANSFER_TIME + 25);
  EXPECT_EQ(drone->MachineIndex(), 0);
  EXPECT_EQ(SaveData::SaveGetInt(Drone::SAVE_KEY), -1);
}

INSTANTIATE_TEST_SUITE_P(
    Values, DroneSavedTest,
    ::testing::Values(SavedCase{"fresh save", 1, -1, 0, false}, SavedCase{"Gold", 1, 2, 2, false},
                      SavedCase{"Diamond", 1, 3, 3, false}, SavedCase{"too high", 1, 4, 0, true},
                      SavedCase{"too low", 1, -2, 0, true}, SavedCase{"text", 2, 0, 0, true},
                      SavedCase{"missing", 0, 0, 0, true}),
    [](const auto& _info) {
      std::string name;
      for (const char* c = _info.param.name; *c; ++c)
        if (*c != ' ') name += *c;
      return name;
    });

TEST_F(DroneTest, ANewMachineSendsTheDroneHomeFirstAndTheSameMachineKeepsTheLoop) {
  AddDrone();
  FlyToMachine();
  engine().RunFor(3);
  drone->Configure(0);  // the machine it serves: nothing changes
  EXPECT_EQ(drone->Phase(), DronePhase::ToShop);
  drone->Configure(1);
  EXPECT_EQ(SaveData::SaveGetInt(Drone::SAVE_KEY), 1);
  EXPECT_EQ(drone->Phase(), DronePhase::ToPad);
  engine().RunFor(Drone::TRANSFER_TIME + 0.05);
  EXPECT_EQ(drone->Phase(), DronePhase::ToMachine);
  engine().RunFor(Drone::TRANSFER_TIME);
  EXPECT_EQ(drone->MachineIndex(), 1);
  EXPECT_EQ(drone->Phase(), DronePhase::RisingAtMachine);
}

}  // namespace
}  // namespace mm
