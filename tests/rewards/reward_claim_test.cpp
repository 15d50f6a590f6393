// The reward value and the claim panel: names, amount lines and icons by kind, the golden
// boxes' tier, the panel's close delays, the level's tutorial after the last claim closes,
// and the completion action of one claim only.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Currency.h"
#include "core/SaveData.h"
#include "core/SceneContext.h"
#include "platform/ui/UI.h"
#include "rewards/ClaimPanelUI.h"
#include "rewards/GoldenBoxPopup.h"
#include "rewards/Reward.h"
#include "rewards/RewardGrants.h"
#include "support/InterfaceFixture.h"

namespace mm {
namespace {

TEST(RewardText, EachKindHasItsNameLineAndIcon) {
  struct Case {
    RewardType type;
    double amount;
    const char* name;
    const char* line;
    int icon;
  };
  // Icon numbers don't follow the order of the rows: Coins and IncomeMultiplier share 0, and no
  // row uses 4 or 9. The last row casts a number that must give empty texts and -1.
  const Case cases[] = {
      {RewardType::Coins, 100, "Gold", "+100", 0},
      {RewardType::Gems, 3, "Gem", "x3", 1},
      {RewardType::Cogs, 12, "Upgrade Cog", "+12", 2},
      {RewardType::GoldenBoxes, 1, "Golden Box", "x4", 3},
      {RewardType::IncomeMultiplier, 1, "Cash Multiplier", "Income x5 for 120s", 0},
      {RewardType::TimeWarp, 1, "Time Warp", "You have warped time!", 5},
      {RewardType::Battery, 1, "Boost Battery", "Factory Speed boosted for 120s", 6},
      {RewardType::mergeTile, 1, "New merge tiles", "New Merge Tiles!", 7},
      {RewardType::productionSlot, 1, "New production slots",
       "Unlocked new Production Slot for this machine!", 8},
      {RewardType::Spin, 1, "x3 Spins", "x3 Spins !", 10},
      {static_cast<RewardType>(11), 1, "", "", -1},
  };
  const SceneContext noInterface;  // a scene without the icon table
  for (const Case& c : cases) {
    Reward r;
    r.SetupReward(c.type, c.amount, false);
    EXPECT_EQ(r.RewardName(), c.name);
    EXPECT_EQ(r.AmountText(), c.line);
    EXPECT_EQ(Reward::IconIndex(c.type), c.icon);
    // The picture's name is built from the index, so icon 3 gives "reward/3". A kind with index -1
    // must give an empty name, not "reward/-1".
    EXPECT_EQ(r.RewardGraphic(noInterface), c.icon < 0 ? "" : "reward/" + std::to_string(c.icon));
  }
}

// The tier is not a fixed distance below the level: level 8 gives 3, five below, while 12 gives 5
// and 20 gives 13, both seven below.
TEST(RewardGoldenBoxes, TheTierFollowsTheMachineLevel) {
  const std::pair<int, int> cases[] = {{0, 0}, {3, 0},  {4, 0},  {7, 3},  {8, 3},
                                       {9, 4}, {10, 4}, {11, 5}, {12, 5}, {20, 13}};
  for (auto [level, tier] : cases) EXPECT_EQ(Reward::GoldenBoxTier(level), tier) << level;
}

class RewardGrant : public CoreTest {};

TEST_F(RewardGrant, GoldenBoxesGoToTheHighestMachineAndKindsWithoutADoorAreReported) {
  // Static, so that the lambda below can write to it without a capture. It outlives one run of the
  // test, hence the clear.
  static std::vector<int> given;
  given.clear();
  SceneContext context;
  RewardGrants& grants = context.Links<RewardGrants>();
  grants.highestMachineIndex.Connect([] { return 2; });
  grants.machineLevel.Connect([](int) { return 9; });
  grants.giveGoldenBoxes.Connect([](int _m, int _tier, int _count) {
    given = {_m, _tier, _count};
  });
  Reward r;
  r.SetupReward(RewardType::GoldenBoxes, 1, false);
  r.GiveReward(context);
  // Machine 2 comes from the first link. Its level of 9 gives tier 4, and an amount of 1 still
  // means four boxes.
  EXPECT_EQ(given, (std::vector<int>{2, 4, 4}));
  // No link for this kind is connected above, so the grant has to leave an error message.
  r.SetupReward(RewardType::Battery, 1, false);
  r.GiveReward(context);
  EXPECT_FALSE(ErrorMessages().empty());
  // A shower with no effect to carry it credits at once; a bad amount credits nothing.
  const double cash = Currency::currentCash;
  r.SetupReward(RewardType::Coins, 50, Vec3{}, false);
  r.GiveReward(context);
  r.SetupReward(RewardType::Coins, -5, Vec3{}, false);
  r.GiveReward(context);
  // Compared with the cash read just before the two grants, so the starting balance doesn't
  // matter: +50 from the first, nothing from the -5.
  EXPECT_DOUBLE_EQ(Currency::currentCash, cash + 50);
}

class ClaimPanel : public InterfaceTest {
 public:
  // These members are public because the tests, which are derived classes, take
  // &ClaimPanel::AfterClose and &ClaimPanel::OnTutorial. C++ refuses that form for protected
  // members.
  int afterClose = 0;
  std::vector<int> tutorials;
  void AfterClose() { ++afterClose; }
  void OnTutorial(int _id) { tutorials.push_back(_id); }

 protected:
  ClaimPanelUI& Panel() { return *context().Find<ClaimPanelUI>(); }
  // Passes true as the last argument, where the tests above pass false. The tests below rely on
  // such a reward opening the claim panel and waiting there for ClaimReward.
  Reward Make(RewardType _type, double _amount) {
    Reward r;
    r.SetupReward(_type, _amount, Vec3{}, true);
    return r;
  }
};

TEST_F(ClaimPanel, ShowsTheRewardAndClosesAfterItsDelay) {
  // The two times bracket the delay instead of fixing it: Coins must close between 0.7 and 0.9 s
  // after the claim, Cogs between 0.1 and 0.3 s.
  struct Case {
    RewardType type;
    double closedBy;   // seconds after claim
    double openUntil;  // still open here
  };
  const Case cases[] = {{RewardType::Coins, 0.9, 0.7}, {RewardType::Cogs, 0.3, 0.1}};
  for (const Case& c : cases) {
    Reward r = Make(c.type, 100);
    r.GiveReward(context());
    Seconds(0.5);
    EXPECT_EQ(Panel().amountText->text, "+100");
    EXPECT_EQ(Panel().rewardImage->picture, r.RewardGraphic(context()));
    Panel().ClaimReward();
    Seconds(c.openUntil);
    EXPECT_TRUE(Panel().IsShowing());
    // Waits only the rest of the time, for Coins 0.9 - 0.7 = 0.2 s. The panel must be closed here,
    // as the next case uses the same one.
    Seconds(c.closedBy - c.openUntil);
    EXPECT_FALSE(Panel().IsShowing());
    EXPECT_FALSE(Panel().panelOpener->IsOpen());
  }
}

TEST_F(ClaimPanel, TheLevelsTutorialStartsWhenTheLastClaimCloses) {
  Panel().activateTutorialEvent.Add(Listener<int>::Of(this, &ClaimPanel::OnTutorial));
  SaveData::SaveSet("player_level", 3);
  Make(RewardType::Gems, 3).GiveReward(context());
  Make(RewardType::Gems, 2).GiveReward(context());
  Seconds(0.5);
  Panel().ClaimReward();
  Seconds(1.5);
  EXPECT_TRUE(tutorials.empty());  // another claim waits
  // Claims the second reward, which the panel shows once the first has closed. Level 3 then starts
  // tutorial 1.
  Panel().ClaimReward();
  Seconds(1.5);
  EXPECT_EQ(tutorials, std::vector<int>{1});
  SaveData::SaveSet("player_level", 5);
  Make(RewardType::Gems, 1).GiveReward(context());
  Seconds(0.5);
  Panel().ClaimReward();
  Seconds(1.5);
  // Still the single entry from level 3: closing the last claim at level 5 starts no tutorial.
  EXPECT_EQ(tutorials, std::vector<int>{1});
}

TEST_F(ClaimPanel, ACompletionActionRunsOnceAfterItsOwnClaimOnly) {
  Make(RewardType::Gems, 3).GiveReward(context(), Action::Of(this, &ClaimPanel::AfterClose));
  Seconds(0.5);
  Panel().ClaimReward();
  Seconds(0.3);
  EXPECT_EQ(afterClose, 0);  // not before the panel has closed
  Seconds(1.0);
  EXPECT_EQ(afterClose, 1);
  Make(RewardType::Gems, 3).GiveReward(context());
  Seconds(0.5);
  Panel().ClaimReward();
  Seconds(1.5);
  // The second reward came without an action, so a count of 2 would mean the first one's action
  // was kept and run again.
  EXPECT_EQ(afterClose, 1);
}

TEST_F(ClaimPanel, TheBackKeyDoesNotDropAWaitingReward) {
  const double gems = Currency::currentGems;
  Make(RewardType::Gems, 3).GiveReward(context());
  Seconds(0.5);
  Back();
  Seconds(0.5);
  // Half a second after the back key the panel must be open, with the reward still there to claim.
  EXPECT_TRUE(Panel().panelOpener->IsOpen());
  Panel().ClaimReward();
  Seconds(1.5);
  EXPECT_DOUBLE_EQ(Currency::currentGems, gems + 3);
}

TEST_F(ClaimPanel, GoldenBoxesFlyIntoTheirMachineAndThePopupLeavesAfterFourSeconds) {
  GoldenBoxPopup& popup = *context().Find<GoldenBoxPopup>();
  popup.ShowGoldenBoxGiven(2);
  GameObject* machines = popup.machineContainer;
  // Only the shown machine's child, index 2, and the last child are active. The last one is on
  // whichever machine is shown.
  for (int i = 0; i < machines->childCount(); ++i)
    EXPECT_EQ(machines->GetChild(i)->activeSelf(), i == 2 || i == machines->childCount() - 1) << i;
  // An ASSERT, because the next lines index into the list.
  ASSERT_EQ(popup.goldenBoxes.size(), size_t(Reward::GOLDEN_BOX_COUNT));
  // Read before any time passes, so this is where the flight starts: 360 up and scaled to nothing.
  EXPECT_FLOAT_EQ(popup.goldenBoxes[1]->GetComponent<RectTransform>()->anchoredPosition.y, 360);
  EXPECT_FLOAT_EQ(popup.goldenBoxes[1]->transform.localScale.x, 0);
  EXPECT_TRUE(popup.panelOpener->IsOpen() || popup.panelOpener->opening);
  // 3.9 s and then 0.2 s more bracket the four seconds. The pop-up holds its one place in the
  // event queue until it leaves.
  Seconds(3.9);
  EXPECT_EQ(context().Find<EventQueue>()->CurrentSize(), 1);
  Seconds(0.2);
  EXPECT_EQ(context().Find<EventQueue>()->CurrentSize(), 0);
  EXPECT_FALSE(popup.panelOpener->IsOpen());
}

}  // namespace
}  // namespace mm
