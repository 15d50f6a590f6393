// The level-up panel: the milestone bar and its labels, the 3 gems of levels ending in 3, 5
// and 0 (paid once, through the claim panel, also when the panel's turn comes twice or the
// game quits before the claim), the
// 1.5 s close lock against taps and the back key, the machine announcement and the camera
// flight, the level's tutorial, the new-store popup and the perk cards and their file.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <vector>

#include "core/Balancing.h"
#include "core/SceneContext.h"
#include "progression/LevelUpLinks.h"
#include "progression/LevelUpUnlocks.h"
#include "progression/PopupFixture.h"
#include "rewards/BeamSpin.h"
#include "support/CommitWatch.h"
#include "ui/UIMain.h"

namespace mm {
namespace {

// The tests raise the player's level through experience, let simulated seconds pass, and then read
// the panel, the event queue, the gem balance and the store. A level-up queues the panel, closing
// it hands milestone gems to the claim panel, and claiming them changes the balance. Tests of a
// quit call Quit, while tests of a killed game call Build again, so that only what reached the
// store can count. The milestone, title and card file tests need no scene and call the static
// functions directly. This list collects the tutorial ids asked for during one test.
std::vector<int> gTutorials;
void RecordTutorial(int _id) { gTutorials.push_back(_id); }

class LevelUpTest : public PopupTest {
 protected:
  // The list is global and outlives a test, so it is emptied first. The recorder is connected
  // after Build because links() looks up the scene that is active at that moment.
  void SetUp() override {
    gTutorials.clear();
    Build();
    links().activateTutorial.Connect(&RecordTutorial);
  }
  // From the start of level `_from`, exactly enough experience to reach `_to`.
  LevelUpLinks& links() { return SceneContext::Active()->Links<LevelUpLinks>(); }
  // Sums the cost of each level from _from up to but not including _to, then gives one point more:
  // LevelTo(4, 5) gives ReturnXPLevel(4) + 1. Level and experience are overwritten first, so
  // leftovers from an earlier call cannot carry the player too far, and a test may jump to a level
  // without passing those between. The assertion stops only this helper when it fails, not the
  // test that called it.
  void LevelTo(int _from, int _to) {
    PlayerStats::playerLevel = _from;
    PlayerStats::playerXP = 0;
    int xp = 0;
    for (int l = _from; l < _to; ++l) xp += PlayerStats::ReturnXPLevel(l);
    PlayerStats::GiveXP(xp + 1);
    ASSERT_EQ(PlayerStats::playerLevel, _to);
  }
  // Closes the level-up panel once its close unlocks, then claims what the claim panel shows.
  void CloseAndClaim() {
    // Must stay above the 1.5 s lock, or ClosePanel is ignored and the panel stays up.
    Seconds(1.6);
    panel().ClosePanel();
    Seconds(0.5);
    // The queue may bring several rewards one after another, so claiming repeats until the claim
    // panel is down. After a level without gems, such as 12, the body is not entered.
    while (SceneContext::FindActive<ClaimPanelUI>() &&
           SceneContext::FindActive<ClaimPanelUI>()->IsShowing()) {
      SceneContext::FindActive<ClaimPanelUI>()->ClaimReward();
      Seconds(2);
    }
  }
  bool BarBeamOn() { return panel().barBeam->IsOn(); }
};

// The bar shows the level's place in its ten and the labels name that ten's three milestones: 13
// gives 0.3 with 13, 15 and 20, and 19 keeps the same labels at 0.9. The marked label is an index
// from 0 to 2, or -1 when the level is no milestone, so in each row it is -1 exactly when there
// are no gems.
TEST(LevelMilestonesTest, BarLabelsGemsAndTheMarkedLabel) {
  struct Case {
    int level;
    float fill;
    const char* labels[3];
    bool gems;
    int marked;
  } cases[] = {
      {3, 0.3f, {"Lv.03", "Lv.05", "Lv.10"}, true, 0},
      {5, 0.5f, {"Lv.03", "Lv.05", "Lv.10"}, true, 1},
      {7, 0.7f, {"Lv.03", "Lv.05", "Lv.10"}, false, -1},
      {13, 0.3f, {"Lv.13", "Lv.15", "Lv.20"}, true, 0},
      // A tenth level is the end of its own ten: full bar, the beam on the level reached.
      {10, 1.0f, {"Lv.03", "Lv.05", "Lv.10"}, true, 2},
      {20, 1.0f, {"Lv.13", "Lv.15", "Lv.20"}, true, 2},
      {100, 1.0f, {"Lv.93", "Lv.95", "Lv.100"}, true, 2},
      {21, 0.1f, {"Lv.23", "Lv.25", "Lv.30"}, false, -1},
      {19, 0.9f, {"Lv.13", "Lv.15", "Lv.20"}, false, -1},
  };
  for (const Case& c : cases) {
    const LevelMilestones m = LevelUpPanel::Milestones(c.level);
    EXPECT_FLOAT_EQ(m.barFill, c.fill) << c.level;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(m.labels[size_t(i)], c.labels[i]) << c.level;
    EXPECT_EQ(m.gemMilestone, c.gems) << c.level;
    EXPECT_EQ(m.markedLabel, c.marked) << c.level;
  }
}

// Levels 37 and 40 share the last title and level 0 still gets one, so a level beyond either end
// must not index outside the table.
TEST(LevelMilestonesTest, TitlesAreClampedToTheTable) {
  EXPECT_EQ(LevelUpPanel::TitleForLevel(40), "Factory Tycoon");
  EXPECT_EQ(LevelUpPanel::TitleForLevel(37), "Factory Tycoon");
  EXPECT_EQ(LevelUpPanel::TitleForLevel(0), "Newbie");
  EXPECT_EQ(LevelUpPanel::TitleForLevel(3), "Novice Engineer");
}

// A stop may come after any commit. Held milestone gems beside the level before them would be
// paid at the next start and again when the level is reached once more.
TEST_F(LevelUpTest, TheMilestoneGemsReachTheDiskOnlyWithTheirLevel) {
  // One level-up for each kind of milestone, ending in 3, 5 and 0.
  const struct { int from, to; } cases[] = {{2, 3}, {4, 5}, {9, 10}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.to);
    // Created before the level-up, and anew for each case, so that it sees the commits this
    // level-up makes.
    CommitWatch watch(store());
    LevelTo(c.from, c.to);
    const std::vector<PrefMap>& states = watch.States();
    ASSERT_FALSE(states.empty());
    bool held = false;
    for (const PrefMap& state : states) {
      // Commits without held gems say nothing about the pairing and are passed over. The held flag
      // then makes sure that at least one commit was really compared, as the loop would otherwise
      // pass with nothing checked.
      if (CommitWatch::Number(state, LevelUpPanel::HELD_GEMS_KEY) <= 0) continue;
      held = true;
      EXPECT_EQ(CommitWatch::Number(state, "player_level"), c.to);
    }
    EXPECT_TRUE(held) << "the gems were never kept on disk";
    // Pays out this case's gems, so the next one does not start with them still held.
    CloseAndClaim();
  }
}

TEST_F(LevelUpTest, LevelTwentyShowsItsOwnTenWithTheBeamOnLvTwenty) {
  LevelTo(19, 20);
  Seconds(2.5);
  EXPECT_EQ(panel().gem1->text, "Lv.13");
  EXPECT_EQ(panel().gem2->text, "Lv.15");
  EXPECT_EQ(panel().gem3->text, "Lv.20");
  EXPECT_TRUE(BarBeamOn());
  EXPECT_NEAR(panel().progressBarFiller->fillAmount, 1.0f, 0.01f);
}

TEST_F(LevelUpTest, LevelThreePaysThreeGemsOnceAndMarksLvThree) {
  LevelTo(2, 3);
  EXPECT_TRUE(panel().IsShowing());
  Seconds(2.5);  // the reveal and the bar
  EXPECT_EQ(panel().levelNumText->text, "3");
  EXPECT_EQ(panel().titleText->text, "Novice Engineer");
  EXPECT_EQ(panel().gem1->text, "Lv.03");
  EXPECT_NEAR(panel().progressBarFiller->fillAmount, 0.3f, 0.01f);
  EXPECT_TRUE(BarBeamOn());
  // The beam is moved to the label's parent, so the two positions are compared on that object and
  // not on the text itself.
  EXPECT_EQ(
      panel().barBeam->gameObject()->GetComponent<RectTransform>()->anchoredPosition.x,
      panel().gem1->gameObject()->parent()->GetComponent<RectTransform>()->anchoredPosition.x);
  const double gems = Currency::currentGems;
  Seconds(0.1);
  panel().ClosePanel();
  // The panel is already down, so this call must not queue the reward again. The doubled
  // ClaimReward below checks the same for the payment: the balance may rise by 3, not 6.
  panel().ClosePanel();  // a second tap
  EXPECT_FALSE(panel().IsShowing());
  Seconds(0.5);
  ASSERT_TRUE(SceneContext::FindActive<ClaimPanelUI>()->IsShowing());
  SceneContext::FindActive<ClaimPanelUI>()->ClaimReward();
  SceneContext::FindActive<ClaimPanelUI>()->ClaimReward();
  Seconds(3);
  EXPECT_DOUBLE_EQ(Currency::currentGems, gems + 3);
  EXPECT_EQ(QueueSize(), 0);
}

// An empty cashedReward is how the panel says there is nothing to pay; closing it must then leave
// the claim panel down and the queue empty.
TEST_F(LevelUpTest, LevelSevenPaysNothingAndLeavesTheBarBeamOff) {
  LevelTo(6, 7);
  Seconds(2.5);
  EXPECT_NEAR(panel().progressBarFiller->fillAmount, 0.7f, 0.01f);
  EXPECT_FALSE(panel().cashedReward);
  EXPECT_FALSE(BarBeamOn());
  const double gems = Currency::currentGems;
  panel().ClosePanel();
  Seconds(1);
  EXPECT_FALSE(SceneContext::FindActive<ClaimPanelUI>()->IsShowing());
  EXPECT_DOUBLE_EQ(Currency::currentGems, gems);
  EXPECT_EQ(QueueSize(), 0);
}

// Closing is tried by direct call, by tap and by back key at about 1.0 s, all refused, and again
// after 0.6 s more, past the 1.5 s lock. Level 6 has no gems, so closing the panel empties the
// queue at once and the tutorial can start without further waiting.
TEST_F(LevelUpTest, TheCloseIsLockedForOneAndAHalfSecondsAgainstTapsAndTheBackKey) {
  LevelTo(5, 6);
  Seconds(1.0);
  EXPECT_FALSE(panel().CanClose());
  EXPECT_FALSE(panel().closeButton->interactable);
  panel().ClosePanel();
  Tap("LevelUpPanel/Claim");
  Back();
  Frames(2);
  EXPECT_TRUE(panel().IsShowing());
  Seconds(0.6);
  EXPECT_TRUE(panel().CanClose());
  ASSERT_TRUE(Tap("LevelUpPanel/Claim"));
  EXPECT_FALSE(panel().IsShowing());
  // Level 6 starts its tutorial once the queue is empty.
  EXPECT_EQ(gTutorials, std::vector<int>{2});
}

TEST_F(LevelUpTest, TheBackKeyClosesTheUnlockedPanelAndPays) {
  LevelTo(12, 13);
  Seconds(1.6);
  Back();
  Frames(2);
  EXPECT_FALSE(panel().IsShowing());
  Seconds(0.5);
  EXPECT_TRUE(SceneContext::FindActive<ClaimPanelUI>()->IsShowing());
}

TEST_F(LevelUpTest, ALevelUpDuringThePanelShowsItAgainButPaysTheMilestoneOnce) {
  LevelTo(11, 12);
  Seconds(0.5);
  LevelTo(12, 13);  // while the panel for 12 still animates
  // The entry on show counts until it is closed, so the panel for 12 and the waiting one for 13
  // make two.
  EXPECT_EQ(QueueSize(), 2);
  const double gems = Currency::currentGems;
  CloseAndClaim();
  // The entry still queued brings the panel back for level 13, with nothing more to pay.
  EXPECT_TRUE(panel().IsShowing());
  // The first closing already paid level 13's gems, although the panel had been opened for 12. The
  // second turn must find none, or the milestone would be paid twice.
  EXPECT_FALSE(panel().cashedReward);
  CloseAndClaim();
  EXPECT_FALSE(panel().IsShowing());
  EXPECT_DOUBLE_EQ(Currency::currentGems, gems + 3);
  EXPECT_EQ(QueueSize(), 0);
}

TEST_F(LevelUpTest, TwoMilestonesReachedWhileThePanelShowsPayBoth) {
  LevelTo(12, 13);
  Seconds(0.5);
  LevelTo(13, 14);
  Seconds(0.5);
  LevelTo(14, 15);  // the panel has not been closed since 13
  ASSERT_TRUE(panel().cashedReward);
  // Levels 13 and 15 add 3 gems each to the same reward, and 14 adds none. A later level-up must
  // add to the unpaid amount, not replace it.
  EXPECT_DOUBLE_EQ(panel().cashedReward->Amount(), 6);
  const double gems = Currency::currentGems;
  // Three level-ups are queued, so the panel may return after a close. The limit of four turns
  // lets a panel that keeps coming back fail the check below instead of hanging the test.
  for (int turn = 0; turn < 4 && panel().IsShowing(); ++turn) CloseAndClaim();
  EXPECT_FALSE(panel().IsShowing());
  EXPECT_DOUBLE_EQ(Currency::currentGems, gems + 6);
  EXPECT_EQ(QueueSize(), 0);
  // LevelTo set the level straight to 12, so level 10 was never reached and must not be reported.
  // Reaching it from 9 reports it once.
  EXPECT_EQ(analytics().CountDesign("Progression:PlayerLevel 10"), 0);
  LevelTo(9, 10);
  EXPECT_EQ(analytics().CountDesign("Progression:PlayerLevel 10"), 1);
}

// Quitting pays without a claim. Both the live balance and the store are checked, and the panel's
// reward must be gone so that it cannot be paid again.
TEST_F(LevelUpTest, AQuitWhileTheMilestonePanelShowsStillPaysItsGemsOnce) {
  const double gems = Currency::currentGems;
  LevelTo(4, 5);
  Seconds(0.5);
  engine().Quit();
  EXPECT_DOUBLE_EQ(Currency::currentGems, gems + 3);
  EXPECT_DOUBLE_EQ(store().GetDouble("currency_gems", 0), gems + 3);
  EXPECT_FALSE(panel().cashedReward);
}

TEST_F(LevelUpTest, AKillWhileTheMilestonePanelShowsOffersItsGemsOnceAtTheNextStart) {
  const double gems = Currency::currentGems;
  LevelTo(4, 5);
  Seconds(0.5);
  ASSERT_TRUE(panel().IsShowing());
  Build();  // the game died: no quit path ran
  Seconds(0.5);
  ASSERT_TRUE(SceneContext::FindActive<ClaimPanelUI>()->IsShowing());
  EXPECT_EQ(SceneContext::FindActive<ClaimPanelUI>()->toGive.Type(), RewardType::Gems);
  EXPECT_DOUBLE_EQ(SceneContext::FindActive<ClaimPanelUI>()->toGive.Amount(), 3);
  SceneContext::FindActive<ClaimPanelUI>()->ClaimReward();
  Seconds(2);
  EXPECT_DOUBLE_EQ(store().GetDouble("currency_gems", 0), gems + 3);
  // A further start after the claim shows that claiming also removed the held gems from the store.
  Build();  // and again: nothing is offered twice
  Seconds(0.5);
  EXPECT_FALSE(SceneContext::FindActive<ClaimPanelUI>()->IsShowing());
  EXPECT_DOUBLE_EQ(store().GetDouble("currency_gems", 0), gems + 3);
}

void StaysUp() {}  // a pop-up ahead in the queue that is never closed

TEST_F(LevelUpTest, AKillBeforeTheMilestonePanelsTurnStillOffersItsGems) {
  const double gems = Currency::currentGems;
  // Queued before the level-up, so the panel has to wait behind it. The gems must therefore be
  // stored when the level is reached, not when the panel opens.
  SceneContext::FindActive<EventQueue>()->AddEventToQueue(
      Action::Of(&StaysUp));  // e.g. the new item panel
  LevelTo(4, 5);
  Seconds(0.5);
  ASSERT_FALSE(panel().IsShowing()) << "its turn has not come";
  Build();  // the game died
  Seconds(0.5);
  ASSERT_TRUE(SceneContext::FindActive<ClaimPanelUI>()->IsShowing());
  EXPECT_DOUBLE_EQ(SceneContext::FindActive<ClaimPanelUI>()->toGive.Amount(), 3);
  SceneContext::FindActive<ClaimPanelUI>()->ClaimReward();
  Seconds(2);
  EXPECT_DOUBLE_EQ(store().GetDouble("currency_gems", 0), gems + 3);
}

TEST_F(LevelUpTest, DamagedHeldGemsAreReadAsNone) {
  // A negative amount, an absurdly large one and one that is not a number; the last fails every
  // ordinary comparison, so a plain range test written as a rejection would let it through.
  for (double held : {-3.0, 1e9, std::nan("")}) {
    SaveData::SaveSet(LevelUpPanel::HELD_GEMS_KEY, held);
    Build();
    Seconds(0.5);
    EXPECT_FALSE(SceneContext::FindActive<ClaimPanelUI>()->IsShowing()) << held;
    // The fallback of -1 tells a missing key from a stored 0: the damaged value must have been
    // overwritten with 0.
    EXPECT_DOUBLE_EQ(store().GetDouble(LevelUpPanel::HELD_GEMS_KEY, -1), 0) << held;
  }
}

// Here the gems have left the level-up panel and wait on the claim panel, so the quit has to pay
// them from there.
TEST_F(LevelUpTest, AQuitWithTheGemsStillOnTheClaimPanelPaysThem) {
  const double gems = Currency::currentGems;
  LevelTo(12, 13);
  Seconds(1.6);
  panel().ClosePanel();
  Seconds(0.5);
  ASSERT_TRUE(SceneContext::FindActive<ClaimPanelUI>()->IsShowing());
  engine().Quit();  // before the claim
  EXPECT_DOUBLE_EQ(store().GetDouble("currency_gems", 0), gems + 3);
}

TEST_F(LevelUpTest, AQuitAfterTheClaimPaysNothingMore) {
  const double gems = Currency::currentGems;
  LevelTo(12, 13);
  CloseAndClaim();
  engine().Quit();
  EXPECT_DOUBLE_EQ(store().GetDouble("currency_gems", 0), gems + 3);
}

TEST_F(LevelUpTest, AMachineLevelAnnouncesItsMaterialAndFliesThereOnlyWhenItIsAMilestone) {
  // This object is the flight's target. It is created before the level-up, and the flight is
  // expected only after the gems have been claimed.
  GameObject* copper = engine().activeScene()->CreateObject("MergeCopper");
  Balancing::machineLevelRequirements[1] = 5;  // Copper opens on a milestone level
  LevelTo(4, 5);
  EXPECT_EQ(panel().newUnlocksText->text, "New material discovered: Copper!");
  EXPECT_TRUE(panel().machinePictures[1]->activeSelf());
  EXPECT_TRUE(panel().perkBar->activeSelf());
  EXPECT_TRUE(panel().beam->IsOn());
  Seconds(1.6);
  panel().ClosePanel();
  Seconds(0.5);
  SceneContext::FindActive<ClaimPanelUI>()->ClaimReward();
  Seconds(3);
  EXPECT_EQ(panel().machineGoToIndex, 1);
  EXPECT_EQ(SceneContext::FindActive<UIMain>()->goToTransform.get(), copper);

  // Level 10 is a milestone but no machine's level: gems, no flight.
  SceneContext::FindActive<UIMain>()->goToTransform = ObjectRef();
  LevelTo(9, 10);
  EXPECT_FALSE(panel().perkBar->activeSelf());
  EXPECT_FALSE(panel().beam->IsOn());
  CloseAndClaim();
  EXPECT_EQ(SceneContext::FindActive<UIMain>()->goToTransform.get(), nullptr);
}

TEST_F(LevelUpTest, AStoreLevelShowsTheNewStoreAfterTheCelebration) {
  bool changed = false;
  // These links stand in for the shop and are connected before the level-up that asks them. Level
  // 10 divides by 5, and its index is (10 - 5) / 5 + 1 = 2, hence new store 2 beside old store 1.
  links().isShopUpgradeLevel.Connect([](int _level) { return _level % 5 == 0; });
  links().shopSpriteIndex.Connect([](int _level) { return (_level - 5) / 5 + 1; });
  links().changeShopAppearance.Connect([&changed] { changed = true; });
  LevelTo(9, 10);
  EXPECT_EQ(QueueSize(), 2);  // the level-up, then the new store
  EXPECT_TRUE(panel().newStores[2]->activeSelf());
  EXPECT_TRUE(panel().oldStores[1]->activeSelf());
  EXPECT_FALSE(panel().newStores[1]->activeSelf());
  Seconds(1.6);
  panel().ClosePanel();
  EXPECT_TRUE(panel().IsNewStoreShowing());
  EXPECT_TRUE(changed);
  // The popup has a lock of its own that starts when it opens, so the 1.6 s spent on the level-up
  // panel do not count.
  panel().CloseNewStorePanel();  // locked for 1.5 s
  EXPECT_TRUE(panel().IsNewStoreShowing());
  Seconds(1.6);
  ASSERT_TRUE(Tap("NewStore/Close"));
  EXPECT_FALSE(panel().IsNewStoreShowing());
  EXPECT_TRUE(SceneContext::FindActive<ClaimPanelUI>()->IsShowing() ||
              QueueSize() == 1);  // the gems come next
}

// The slots are reused from call to call, so each call must also switch off what the one before
// left on: one card at level 2, two at level 11, none at level 30.
TEST_F(LevelUpTest, PerkCardsFillTheSlotsTheLevelHas) {
  panel().GrabPerksUnlocked(2);
  EXPECT_TRUE(panel().perkSlots[0].root->activeSelf());
  EXPECT_FALSE(panel().perkSlots[1].root->activeSelf());
  EXPECT_EQ(panel().perkSlots[0].title->text, "More board tiles");
  EXPECT_EQ(panel().perkSlots[0].amount->text, "+5");
  panel().GrabPerksUnlocked(11);
  EXPECT_TRUE(panel().perkSlots[1].root->activeSelf());
  EXPECT_EQ(panel().perkSlots[0].title->text, "Time warp");
  panel().GrabPerksUnlocked(30);  // past the table: no cards, no line
  EXPECT_FALSE(panel().perkSlots[0].root->activeSelf());
  EXPECT_FALSE(panel().newUnlocksText->gameObject()->activeSelf());
}

TEST(LevelUpUnlocksTest, TheShippedFileHoldsTheBuiltInCards) {
  std::ifstream in(std::string(MM_ASSETS_DIR) + "/" + LevelUpUnlocks::FILE);
  std::stringstream text;
  text << in.rdbuf();
  std::array<std::vector<LevelUpUnlocksCard>, LevelUpUnlocks::LEVEL_COUNT> table;
  std::string error;
  ASSERT_TRUE(LevelUpUnlocks::ParseLevelUpUnlocks(text.str(), table, error)) << error;
  const auto builtIn = LevelUpUnlocks::BuiltIn();
  for (size_t l = 0; l < table.size(); ++l) {
    // Sizes are asserted first because the inner loop indexes both lists. Row 0 belongs to level
    // 1, hence the + 1 in the message.
    ASSERT_EQ(table[l].size(), builtIn[l].size()) << "level " << l + 1;
    for (size_t c = 0; c < table[l].size(); ++c) {
      EXPECT_EQ(table[l][c].graphic, builtIn[l][c].graphic);
      EXPECT_EQ(table[l][c].text, builtIn[l][c].text);
      EXPECT_EQ(table[l][c].amount, builtIn[l][c].amount);
    }
  }
}

// Each text breaks one rule and must be refused with a message containing the given fragment. The
// three cards of the last case are also empty, yet the message must name the limit of two.
TEST(LevelUpUnlocksTest, BrokenFilesAreRefusedWithTheirReasonAndChangeNothing) {
  struct Case {
    const char* text;
    const char* reason;
  } cases[] = {
      {"[1, 2]", "\"levels\" array"},
      {R"({"levels": [{"level": 0, "cards": []}]})", "outside 1..19"},
      {R"({"levels": [{"level": 2, "cards": []}, {"level": 2, "cards": []}]})", "twice"},
      {R"({"levels": [{"level": 2, "cards": [{"graphic": "a", "text": "", "amount": ""}]}]})",
       "not empty"},
      {R"({"levels": [{"level": 2, "cards": [{}, {}, {}]}]})", "at most 2"},
  };
  for (const Case& c : cases) {
    std::array<std::vector<LevelUpUnlocksCard>, LevelUpUnlocks::LEVEL_COUNT> table;
    // A card put in beforehand for level 1 shows whether a refused file has cleared the caller's
    // table.
    table[0] = {{"keep", "keep", "keep"}};
    std::string error;
    EXPECT_FALSE(LevelUpUnlocks::ParseLevelUpUnlocks(c.text, table, error)) << c.text;
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    EXPECT_EQ(table[0].size(), 1u);
  }
}

}  // namespace
}  // namespace mm
