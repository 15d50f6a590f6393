// Belts: a row of goods moves in step and never lands on itself, hops take one belt-rate
// share of a second, the queue builds back from a refusing receiver and is offered again every
// fixed step, a copy that finds the head taken waits there, the catch-up filling after an
// absence (its bounds, the gaps it leaves, the shop belt's producing slots and its wait for
// the machines), the filling on return from a pause, and the prestige reset.
#include <gtest/gtest.h>

#include <algorithm>

#include "factory/FloorFixture.h"
#include "tutorial/TutorialGuide.h"

namespace mm {
namespace {

class BeltTest : public FloorTest {
 protected:
  // Offers a new good to the head; a refused one is thrown away again, so nothing strays.
  bool Offer(Belt* _belt, int _tier = 0) {
    BeltGood* g = Good(0, _tier);
    if (_belt->TryAttachItem(g)) return true;
    maker->DestroyGood(g);
    return false;
  }
};

TEST_F(BeltTest, AHeadHoldsOneGoodAndTheBeltIsFullWhileItDoes) {
  Belt* belt = AddBelt(BeltKind::ExtractorBelt, 4);
  Frame();
  EXPECT_FALSE(belt->IsBeltFull());
  ASSERT_TRUE(belt->TryAttachItem(Good(0, 0)));
  EXPECT_TRUE(belt->IsBeltFull());
  EXPECT_FALSE(Offer(belt));
  // The head stays taken for the whole hop, and is free once the good has hopped on.
  Run(0.4);
  EXPECT_TRUE(belt->IsBeltFull());
  Run(0.3);
  EXPECT_FALSE(belt->IsBeltFull());
  EXPECT_EQ(Occupied(belt), std::vector<int>{1});
}

TEST_F(BeltTest, AHopTakesOneSecondOverTheBeltRate) {
  const float rates[] = {1.0f, 2.5f};
  for (float upgrade : rates) {
    PlayerStats::upgradeBeltsSpeed = upgrade;
    Belt* belt = AddBelt(BeltKind::ExtractorBelt, 8);
    Frame();
    ASSERT_TRUE(belt->TryAttachItem(Good(0, 0)));
    const float hop = Belt::BELT_BASE_RATE / PlayerStats::ReturnBeltRate();
    // Three hops, give or take the frame on which each one starts and ends.
    Run(3 * hop);
    const std::vector<int> at = Occupied(belt);
    ASSERT_EQ(at.size(), 1u);
    EXPECT_GE(at[0], 2) << upgrade;
    EXPECT_LE(at[0], 3) << upgrade;
    belt->PrestigeReset();
    scene().Destroy(belt->gameObject());
    Frame();
  }
}

TEST_F(BeltTest, ARowOfGoodsMovesInStepToTheMachineWithoutLosingOne) {
  MachineStandIn* machine = AddMachine();
  Belt* belt = AddBelt(BeltKind::ExtractorBelt, 10);
  Frame();
  int attached = 0;
  // Fill the head the moment it frees, so the goods travel nose to tail.
  for (int f = 0; f < 30 * 30; ++f) {
    if (attached < 12 && Offer(belt, attached % 3)) ++attached;
    Frame();
    if (HasFatalFailure()) return;
  }
  EXPECT_EQ(attached, 12);
  EXPECT_EQ(static_cast<int>(machine->taken.size()), 12);
  EXPECT_EQ(belt->CountGoods(), 0);
  EXPECT_EQ(belt->crushedGoods, 0);
}

// A hop may finish while the good ahead is still on the next waypoint, whichever order the
// hops finish in: the good waits at the end of its hop and lands when the waypoint frees.
TEST_F(BeltTest, AHopThatFinishesOnAGoodWaitsAndNothingIsDestroyed) {
  struct Case {
    const char* what;
    float behindElapsed, aheadElapsed;
    uint64_t behindSerial, aheadSerial;
  };
  const float done = Belt::BELT_BASE_RATE;
  const Case cases[] = {
      {"the hop behind ends while the one ahead is half way", done, 0.5f * done, 1, 2},
      {"both end together, the one behind started first", done, done, 1, 2},
      {"both end together, the one ahead started first", done, done, 2, 1},
  };
  MachineStandIn* machine = AddMachine();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const size_t taken = machine->taken.size();
    Belt* belt = AddBelt(BeltKind::ExtractorBelt, 4);
    Frame();
    BeltGood* behind = Good(0, 1);
    BeltGood* ahead = Good(0, 2);
    belt->waypoints[0]->Put(behind);
    belt->waypoints[1]->Put(ahead);
    const struct {
      BeltItem* w;
      float elapsed;
      uint64_t serial;
    } hops[] = {{belt->waypoints[0], c.behindElapsed, c.behindSerial},
                {belt->waypoints[1], c.aheadElapsed, c.aheadSerial}};
    for (const auto& h : hops) {
      h.w->isRunning = true;
      h.w->isMoving = true;
      h.w->elapsed = h.elapsed;
      h.w->hopSerial = h.serial;
    }
    Frame();
    EXPECT_EQ(belt->crushedGoods, 0);
    EXPECT_EQ(belt->CountGoods(), 2);
    Run(8);
    EXPECT_EQ(machine->taken.size(), taken + 2);
    EXPECT_EQ(belt->CountGoods(), 0);
    EXPECT_EQ(belt->crushedGoods, 0);
  }
}

TEST_F(BeltTest, ARefusedGoodWaitsAtTheEndAndTheQueueBuildsBackToTheHead) {
  MachineStandIn* machine = AddMachine();
  machine->accepting = false;
  Belt* belt = AddBelt(BeltKind::ExtractorBelt, 5);
  Frame();
  for (int f = 0; f < 30 * 20; ++f) {
    Offer(belt);
    Frame();
    if (HasFatalFailure()) return;
  }
  // At most one good per waypoint, and the head is taken: producers stop.
  EXPECT_EQ(Occupied(belt), (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_TRUE(belt->IsBeltFull());
  // Offered again at every fixed step (50 a second).
  const int before = machine->offers;
  Run(1.0);
  EXPECT_NEAR(machine->offers - before, 50, 2);
  machine->accepting = true;
  Run(6.0);
  EXPECT_EQ(static_cast<int>(machine->taken.size()), 5);
  EXPECT_EQ(belt->CountGoods(), 0);
}

TEST_F(BeltTest, ACopyThatFindsTheHeadTakenWaitsThereAndEntersInTurn) {
  Belt* belt = AddBelt(BeltKind::ShopBelt, 6);
  Frame();
  ShopBeltPort* port = BeltPorts::Of(scene()).ShopBelt(0);
  ASSERT_EQ(port, belt);
  BeltGood* a = Good(0, 1);
  BeltGood* b = Good(0, 2);
  port->AttachItem(a);
  port->AttachItem(b);
  EXPECT_EQ(belt->waypoints[0]->beltItem, a);
  EXPECT_EQ(belt->WaitingAtHead(), 1);
  EXPECT_TRUE(port->IsBeltFull());
  Run(0.6);
  EXPECT_EQ(belt->WaitingAtHead(), 0);
  EXPECT_EQ(belt->waypoints[0]->beltItem, b);
}

// Goods already on the belt before the filling, by waypoint; the absence; the waypoints held
// afterwards.
struct FillCase {
  const char* what;
  std::vector<int> before;
  int seconds;
  std::vector<int> after;
};

TEST_F(BeltTest, TheExtractorBeltFillsFromTheEndLeavingAGapBeforeEveryGood) {
  const FillCase cases[] = {
      {"30 s at one good per 20 s", {}, 30, {8, 9}},
      {"a good on 5, a long absence", {5}, 100000, {1, 2, 3, 4, 5, 7, 8, 9}},
      {"three weeks", {}, 3 * 7 * 24 * 3600, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
      {"the end already taken", {9}, 40, {8, 9}},
  };
  for (const FillCase& c : cases) {
    PlayerStats::secondsSinceLogin = 0;
    Belt* belt = AddBelt(BeltKind::ExtractorBelt, 10);
    Extractor* drill = AddExtractor(belt);
    AddMachine()->accepting = false;
    Frame();
    for (int w : c.before)
      belt->waypoints[w]->Put(Good(0, 0, belt->waypoints[w]->gameObject()->position()));
    PlayerStats::secondsSinceLogin = c.seconds;
    const int made = maker->made;
    belt->FillUpBelt();
    std::vector<int> expected = c.after;
    EXPECT_EQ(Occupied(belt), expected) << c.what;
    EXPECT_EQ(maker->made - made, static_cast<int>(c.after.size() - c.before.size())) << c.what;
    belt->PrestigeReset();
    scene().Destroy(belt->gameObject());
    scene().Destroy(drill->gameObject());
    Frame();
  }
}

TEST_F(BeltTest, AnAbsenceOfWeeksCostsNoMoreThanTheBeltHolds) {
  // Even at an absurd extraction rate the count is bounded before it is turned into an int.
  PlayerStats::upgradeExtractionSpeed = 1e9f;
  Belt* belt = AddBelt(BeltKind::ExtractorBelt, 6);
  AddExtractor(belt);
  AddMachine()->accepting = false;
  Frame();
  PlayerStats::secondsSinceLogin = 60 * 24 * 3600;
  belt->FillUpBelt();
  EXPECT_EQ(Occupied(belt), (std::vector<int>{1, 2, 3, 4, 5}));
  belt->FillUpBelt();
  EXPECT_EQ(belt->CountGoods(), 5);
}

TEST_F(BeltTest, TheShopBeltFillsWithTheProducingTiersInTurnAndOnlyWhenOneProduces) {
  MachineStandIn* machine = AddMachine();
  Belt* belt = AddBelt(BeltKind::ShopBelt, 8);
  Frame();
  PlayerStats::secondsSinceLogin = 3600;
  belt->FillUpBelt();
  EXPECT_EQ(belt->CountGoods(), 0) << "no producing slot, nothing made";

  // Only the last slot produces: every good has its tier.
  machine->tiers = {6};
  belt->FillUpBelt();
  EXPECT_EQ(Occupied(belt), (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
  for (int w : Occupied(belt)) EXPECT_EQ(belt->waypoints[w]->beltItem->GoodTier(), 6);
  belt->PrestigeReset();

  // Two producing slots take turns from the end.
  machine->tiers = {2, 4};
  PlayerStats::secondsSinceLogin = 12;  // ceil(12 / 5) = 3 goods
  belt->FillUpBelt();
  ASSERT_EQ(Occupied(belt), (std::vector<int>{5, 6, 7}));
  EXPECT_EQ(belt->waypoints[7]->beltItem->GoodTier(), 2);
  EXPECT_EQ(belt->waypoints[6]->beltItem->GoodTier(), 4);
  EXPECT_EQ(belt->waypoints[5]->beltItem->GoodTier(), 2);

  // A locked machine fills nothing.
  belt->PrestigeReset();
  machine->levelRequirement = 5;
  belt->FillUpBelt();
  EXPECT_EQ(belt->CountGoods(), 0);
}

TEST_F(BeltTest, AnAbsenceUnderThirtySecondsFillsNothingAtStart) {
  MachineStandIn* machine = AddMachine();
  machine->tiers = {1};
  machine->accepting = false;
  PlayerStats::secondsSinceLogin = 29;
  Belt* belt = AddBelt(BeltKind::ExtractorBelt, 6);
  AddExtractor(belt);
  Belt* shop = AddBelt(BeltKind::ShopBelt, 6);
  Frame();
  EXPECT_EQ(belt->CountGoods(), 0);
  EXPECT_EQ(shop->CountGoods(), 0);
  PlayerStats::secondsSinceLogin = 30;
  Belt* later = AddBelt(BeltKind::ExtractorBelt, 6, 0, {0, 3});
  AddExtractor(later, 0, {-1, 4, 0});
  Frame();
  EXPECT_EQ(Occupied(later), (std::vector<int>{4, 5}));
}

TEST_F(BeltTest, TheStartFillingWaitsUntilTheMachinesHaveSetUpTheirBoards) {
  // The belt is created before the machine, whose producing slots appear in its Start.
  PlayerStats::secondsSinceLogin = 600;
  Belt* belt = AddBelt(BeltKind::ShopBelt, 6);
  GameObject* o = scene().CreateObject("LateMachine");
  struct SetsUpInStart : ComponentT<SetsUpInStart> {
    MachineStandIn* machine = nullptr;
    void Start() override { machine->tiers = {3}; }
  };
  MachineStandIn* machine = AddMachine();
  o->AddComponent<SetsUpInStart>()->machine = machine;
  Frame();
  EXPECT_EQ(Occupied(belt), (std::vector<int>{1, 2, 3, 4, 5}));
}

TEST_F(BeltTest, AReturnFromAPauseFillsAfterATenthOfASecondUnlessTheBeltLessonRuns) {
  Belt* belt = AddBelt(BeltKind::ExtractorBelt, 6);
  AddExtractor(belt);
  AddMachine()->accepting = false;
  Frame();
  SaveData::SaveSetTimeStamp("player_last_login");
  engine().Pause();
  engine().Resume(45);  // 45 s away: ceil(45 / 20) = 3 goods
  // No statistics component here to work out the time away: the test says it.
  PlayerStats::secondsSinceLogin = 45;
  Frame(0.05);
  EXPECT_EQ(belt->CountGoods(), 0);
  Frame(0.06);
  EXPECT_EQ(Occupied(belt), (std::vector<int>{3, 4, 5}));

  belt->PrestigeReset();
  GameObject* ftue = scene().CreateObject("Tutorial");
  auto* tutorial = ftue->AddComponent<TutorialGuide>();
  tutorial->tutorialID = Belt::RESUME_BLOCKING_TUTORIAL;
  tutorial->isTutorialActive = true;
  engine().Pause();
  engine().Resume(45);
  Run(0.5);
  EXPECT_EQ(belt->CountGoods(), 0);
}

TEST_F(BeltTest, APrestigeEmptiesTheBeltMidHopAndLeavesNoGoodBehind) {
  MachineStandIn* machine = AddMachine();
  machine->accepting = false;
  Belt* belt = AddBelt(BeltKind::ExtractorBelt, 6);
  Frame();
  for (int f = 0; f < 80; ++f) {
    Offer(belt, 1);
    Frame();
  }
  ASSERT_GE(belt->CountGoods(), 3);
  belt->AttachItem(Good(0, 1));  // one waiting at the head too
  std::vector<uint64_t> ids;
  belt->HeldGoods(ids);
  belt->PrestigeReset();
  EXPECT_EQ(belt->CountGoods(), 0);
  EXPECT_FALSE(belt->IsBeltFull());
  Frame();
  for (uint64_t id : ids) EXPECT_EQ(scene().FindById(id), nullptr);
  // The belt carries on as new.
  machine->accepting = true;
  ASSERT_TRUE(belt->TryAttachItem(Good(0, 0)));
  Run(8);
  EXPECT_EQ(machine->taken.size(), 1u);
}

}  // namespace
}  // namespace mm
