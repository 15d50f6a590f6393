// Production: copies at the catalogue rate over the production rate, the full belt that holds
// every slot after it, the restart from the full time, the count of produced goods, the
// production queries, and the shop-belt stand-in that pays each copy once.
#include "MachineFixture.h"
#include "factory/BeltStandIn.h"
#include "merge/MergeLinks.h"

namespace mm {

namespace {
// Each test starts a machine, puts items in cells by tier, moves them into production slots and
// then lets time run. What comes out is read from the fixture's belts, which stand where the real
// ones would.
class ProductionTest : public MachineTest {};
}  // namespace

TEST_F(ProductionTest, ACopyEveryProductionTimeOverTheRateAndEachOneIsCounted) {
  MergeMachine* m = Start(0);
  const int tier = 3;
  const float time = ItemData::ReturnItemProductionTime(0, tier);
  PlayerStats::upgradeProductionSpeed = 2;
  Put(m, 0, tier);
  IntoProduction(m, 0, 0);
  // At rate 2 a copy falls due at 0.5, 1 and 1.5 times the production time. The extra 0.6 s has to
  // stay shorter than half that time, or a fourth copy would fall due and break the count.
  RunSeconds(time / 2 * 3 + 0.6);  // three copies at rate 2, and their flights
  EXPECT_EQ(belt(0).goods.size(), 3u);
  EXPECT_EQ(SaveData::SaveGetInt("player_produced_0_amount"), 3);
  for (BeltGood* g : belt(0).goods) EXPECT_EQ(g->GoodTier(), tier);
  EXPECT_TRUE(m->IsMachineProducing());
  EXPECT_EQ(m->AmountInProduction(), 1);
  EXPECT_EQ(m->GetItemsInProduction().size(), 1u);
}

TEST_F(ProductionTest, AFullBeltHoldsThisSlotAndTheOnesAfterItThenRestartsFromTheFullTime) {
  MergeMachine* m = Start(0);
  Put(m, 0, 0);
  Put(m, 1, 0);
  IntoProduction(m, 0, 0);
  IntoProduction(m, 1, 1);
  const float base = m->ProductionSlot(0)->productionTimeBase;
  belt(0).full = true;
  RunSeconds(base + 1);
  EXPECT_LT(m->ProductionSlot(0)->productionTime, 0) << "the time runs on below 0";
  // Read after the stall has begun, so one more step must leave it exactly equal; a slot that
  // still counted down would differ.
  const float second = m->ProductionSlot(1)->productionTime;
  Step();
  EXPECT_EQ(m->ProductionSlot(1)->productionTime, second) << "slots after it wait too";
  EXPECT_TRUE(belt(0).goods.empty());
  belt(0).full = false;
  Step();
  // Slot 0 is about a second below 0 here, so adding the base to the leftover would give roughly
  // base - 1 and fail.
  EXPECT_FLOAT_EQ(m->ProductionSlot(0)->productionTime, base) << "not from the overshoot";
  RunSeconds(0.6);
  EXPECT_EQ(belt(0).goods.size(), 2u) << "one copy per run-out, each slot";
}

TEST_F(ProductionTest, UnlockedSlotsCountUpToTheFirstLockedOne) {
  MergeMachine* m = Start(0);
  ASSERT_EQ(m->ProductionSlot(1)->state, SlotState::Locked);
  EXPECT_TRUE(m->ProductionSlot(2)->vipProduceSlot);
  EXPECT_EQ(m->ProductionSlot(2)->state, SlotState::Empty) << "the extra slot frees itself";
  // Slot 2 is already free, yet the count is 1 and not 2, because counting stops at the locked
  // slot 1.
  EXPECT_EQ(m->GetAmountOfUnlockedSlots(), 1);
}

TEST_F(ProductionTest, ClaimNewProductionSlotsWhenTheLevelReachesTheSecondSlot) {
  static int claims = 0;
  // The static keeps its value when the test is repeated in one process, so it is cleared before
  // use.
  claims = 0;
  Links<MergeLinks>().claimProductionSlot.Connect([](int, int _amount) { claims += _amount; });
  MergeMachine* m = Start(0);
  m->ClaimNewProdSlots();
  EXPECT_EQ(claims, 0);
  m->machineLevel = m->ProductionSlot(1)->unlockLevel;
  m->ClaimNewProdSlots();
  EXPECT_EQ(claims, 1);
}

TEST_F(ProductionTest, TheShopBeltStandInPaysEachCopyOnceAndDestroysIt) {
  BeltPorts::Of(scene()).ClearShopBelt(1, &belt(1));
  auto* standIn = scene().CreateObject("ShopBelt")->AddComponent<ShopBeltStandIn>();
  standIn->line = 1;
  BeltPorts::Of(scene()).SetShopBelt(1, standIn);
  PlayerStats::upgradeHigherEarnings = 1.5f;
  MergeMachine* m = Start(1);
  Put(m, 0, 2);
  IntoProduction(m, 0, 0);
  const double before = Currency::currentCash;
  RunSeconds(ItemData::ReturnItemProductionTime(1, 2) + 0.7);
  EXPECT_EQ(standIn->goodsSold, 1);
  EXPECT_DOUBLE_EQ(Currency::currentCash - before, ItemData::GetItem(1, 2).sellPrice * 1.5);
  EXPECT_EQ(scene().Find("Item - 1 - 2 (produced)"), nullptr);
}

}  // namespace mm
