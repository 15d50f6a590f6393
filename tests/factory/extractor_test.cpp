// Drills: tiers drawn from the level, one good per 20 rate-weighted seconds of unblocked time,
// the counter held while the belt head is taken, the half-second flight and the wait at a
// taken head, saved levels out of range and the missing key, upgrades with their milestone
// events, the prestige, and the tap on a locked or an open line.
#include <gtest/gtest.h>

#include <map>

#include "core/GameEvents.h"
#include "core/ItemData.h"
#include "core/SceneContext.h"
#include "factory/FloorFixture.h"
#include "factory/FloorLinks.h"
#include "platform/draw/Animator.h"
#include "platform/draw/Particles.h"
#include "platform/prefs/PlayerPrefs.h"
#include "ui/OpenInterfaceQuery.h"

namespace mm {
namespace {

// Another screen up, as far as the main interface knows.
struct OtherPanelUp : OpenInterfaceQuery {
  // A constant answer keeps this panel up for as long as it is registered, so a test decides when
  // it counts by adding it to the main interface and removing it again.
  bool IsInterfaceOpen() const override { return true; }
};

// The constructor subscribes before a test creates its drill, so the text of each notification
// lands in notices in the order sent. Tests compare the whole vector, which makes an extra or
// repeated message fail as surely as a missing one.
class ExtractorTest : public FloorTest {
 protected:
  ExtractorTest() {
    GameEvents::Of(scene()).AddNotificationEvent(
        GameEvents::NotificationEvent::Of(this, &ExtractorTest::OnNotice));
  }
  void OnNotice(Notification _n) { notices.push_back(_n.message); }
  // Keeps the names of the design events in the order they were recorded and drops other kinds, so
  // a test can compare the full list instead of searching for one entry.
  std::vector<std::string> DesignEvents() {
    std::vector<std::string> out;
    for (const auto& e : analytics().events)
      if (e.kind == AnalyticsEvent::Kind::Design) out.push_back(e.name);
    return out;
  }
  std::vector<std::string> notices;
};

TEST_F(ExtractorTest, TiersComeFromTheHundredsAndTheLastTwoDigitsAreTheChanceOfOneMore) {
  const int top = Extractor::MaxExtractorLevel();
  // The top level is a whole hundred, the last tier index times 100. Its last two digits are
  // therefore zero, and a drill at the top has no chance of drawing a tier past the end of the
  // list.
  ASSERT_EQ(top, 100 * (static_cast<int>(ItemData::ironItems.size()) - 1));
  struct Case {
    int level;
    int low;
    int high;
    double highShare;
  };
  // Level 150 splits into tier 1 and a 50 in 100 chance of tier 2. Level 200 has no remainder, so
  // low and high are equal and a single tier may appear.
  const Case cases[] = {
      {1, 0, 1, 0.01}, {150, 1, 2, 0.5}, {200, 2, 2, 0}, {top, top / 100, top / 100, 0}};
  Belt* belt = AddBelt(BeltKind::ExtractorBelt, 3);
  Extractor* drill = AddExtractor(belt);
  // By the end of this frame the drill has loaded its saved level, so the levels written into the
  // field below are not overwritten by the load.
  Frame();
  for (const Case& c : cases) {
    drill->extractorLevel = c.level;
    std::map<int, int> seen;
    // With an even chance, the share over 20000 draws has a standard error of about 0.0035, which
    // the tolerance of 0.01 has to cover. Fewer draws would need a wider tolerance.
    const int draws = 20000;
    for (int i = 0; i < draws; ++i) ++seen[drill->GetItemTier()];
    for (const auto& [tier, n] : seen)
      EXPECT_TRUE(tier == c.low || tier == c.high) << "level " << c.level << " gave " << tier;
    // Where low equals high, that tier's share is 1 while the table holds 0, so the share is
    // compared only for levels that can give two tiers.
    if (c.low != c.high) {
      EXPECT_NEAR(seen[c.high] / double(draws), c.highShare, 0.01) << "level " << c.level;
    }
    EXPECT_LE(drill->GetItemTier(), ItemData::GetLastTierIndex(0));
  }
}

TEST_F(ExtractorTest, SavedLevelsOutOfRangeAreClampedAndAMissingKeyReadsAsMinusOne) {
  const int top = Extractor::MaxExtractorLevel();
  struct Case {
    bool present;
    int saved;
    int loaded;
  };
  // Saved values are held between 0 and top, and the largest int must come down to top without
  // wrapping. A missing key gives -1, which keeps it distinct from a saved 0. The missing row has
  // to stay last, because the drill created after the loop relies on the key still being absent.
  const Case cases[] = {{true, -7, 0},    {true, 0, 0},         {true, 1, 1},
                        {true, top, top}, {true, top + 1, top}, {true, 2147483647, top},
                        {false, 0, -1}};
  for (const Case& c : cases) {
    if (c.present)
      SaveData::SaveSet("extractor_2_level", c.saved);
    else
      PlayerPrefs::DeleteKey("extractor_2_level");
    EXPECT_EQ(Extractor::LoadLevel(2), c.loaded) << c.saved << (c.present ? "" : " (missing)");
  }
  // A missing key mines tier 0 and an upgrade from it lands within range.
  Belt* belt = AddBelt(BeltKind::ExtractorBelt, 3, 2);
  Extractor* drill = AddExtractor(belt, 2);
  Frame();
  EXPECT_EQ(drill->extractorLevel, -1);
  EXPECT_EQ(drill->GetItemTier(), 0);
  // The upgrade counts from -1, so one level gives 0. The two huge steps that follow check both
  // ends of the range: the level stops at top going up and at 0 going down, and the limited value
  // is what gets saved.
  drill->UpdateData(1);
  EXPECT_EQ(drill->extractorLevel, 0);
  drill->UpdateData(1000000);
  EXPECT_EQ(drill->extractorLevel, top);
  drill->UpdateData(-2000000000);
  EXPECT_EQ(drill->extractorLevel, 0);
  EXPECT_EQ(SaveData::SaveGetInt("extractor_2_level"), 0);
}

TEST_F(ExtractorTest, MilestonesAreSentOnlyWhenALevelLandsExactlyOnAHundred) {
  Belt* belt = AddBelt(BeltKind::ExtractorBelt, 3);
  Extractor* drill = AddExtractor(belt);
  Frame();
  // The save is changed after the drill has loaded, and the result is 145, which is 95 + 50.
  // UpdateData therefore starts from the saved level and not from the field the drill already
  // holds.
  SaveData::SaveSet("extractor_0_level", 95);
  drill->UpdateData(50);
  EXPECT_EQ(drill->extractorLevel, 145);
  EXPECT_TRUE(DesignEvents().empty());
  SaveData::SaveSet("extractor_0_level", 99);
  drill->UpdateData(1);
  // This upgrade lands on 1100 and is saved, yet the expected list holds just the event for 100.
  // Landing on a hundred is not enough for an event this high up.
  SaveData::SaveSet("extractor_0_level", 1099);
  drill->UpdateData(1);
  EXPECT_EQ(DesignEvents(), std::vector<std::string>{"Progression:IronExctractorLevel 100"});
  EXPECT_EQ(SaveData::SaveGetInt("extractor_0_level"), 1100);
}

TEST_F(ExtractorTest, OneGoodEveryTwentyWeightedSecondsFliesHalfASecondOntoTheHead) {
  AddMachine()->accepting = false;
  Belt* belt = AddBelt(BeltKind::ExtractorBelt, 6);
  Extractor* drill = AddExtractor(belt, 0, {-2, 1, 0});
  Frame();
  // The two runs bracket the 20 second mark: nothing is made by 19.9 s, and one good is in flight
  // by 20.1 s.
  Run(19.9);
  EXPECT_EQ(maker->made, 0);
  Run(0.2);
  ASSERT_EQ(maker->made, 1);
  ASSERT_EQ(drill->flights.size(), 1u);
  GameObject* good = drill->flights[0].good->GoodObject();
  // Progress is measured as a difference because the flight is already under way here. Over 0.2 s
  // it grows by 0.4, so a full flight from 0 to 1 takes half a second.
  const float t0 = drill->flights[0].t;
  Run(0.2);
  ASSERT_EQ(drill->flights.size(), 1u);
  EXPECT_NEAR(drill->flights[0].t - t0, 0.4f, 1e-4f) << "t grows by twice the frame time";
  Run(0.5);
  EXPECT_TRUE(drill->flights.empty());
  EXPECT_EQ(belt->waypoints[0]->beltItemRef.get(), good);

  // Twice the extraction rate, twice the pace.
  PlayerStats::upgradeExtractionSpeed = 2;
  // At rate 2 the 20 weighted seconds pass in 10 real ones, so 10.1 s is enough for one more good
  // and too short for two.
  const int before = maker->made;
  Run(10.1);
  EXPECT_EQ(maker->made - before, 1);
}

TEST_F(ExtractorTest, WhileTheHeadIsTakenTheCounterHoldsAndTheDrillStands) {
  AddMachine()->accepting = false;
  // With one waypoint the head is also the belt's end, so a machine that refuses goods keeps it
  // occupied for the rest of the test.
  Belt* belt = AddBelt(BeltKind::ExtractorBelt, 1);
  Extractor* drill = AddExtractor(belt);
  GameObject* work = scene().CreateObject("Work", drill->gameObject());
  drill->workingAnimation = work->AddComponent<Animator>();
  Frame();
  Run(21);  // the first good lands on the only waypoint, which refuses to empty
  ASSERT_EQ(belt->CountGoods(), 1);
  const float counter = drill->counter;
  // Sixty seconds would be enough for three more goods. The exact comparison below shows that the
  // counter is neither advanced nor reset while the head is taken.
  Run(60);
  EXPECT_EQ(drill->counter, counter);
  EXPECT_EQ(drill->workingAnimation->speed, 0);
  EXPECT_EQ(maker->made, 1);
}

TEST_F(ExtractorTest, AGoodLandingOnATakenHeadWaitsThereHeldByTheDrill) {
  MachineStandIn* machine = AddMachine();
  machine->accepting = false;
  Belt* belt = AddBelt(BeltKind::ExtractorBelt, 1);
  Extractor* drill = AddExtractor(belt);
  Frame();
  // Launching the good directly skips the 20 second wait, and leaves time to fill the head while
  // the good is still in the air.
  drill->GenerateNewItem();
  belt->TryAttachItem(Good(0, 3));  // the head is taken before the flight ends
  Run(1.0);
  ASSERT_EQ(drill->flights.size(), 1u);
  EXPECT_GE(drill->flights[0].t, 1.0f) << "the flight has ended and waits";
  EXPECT_EQ(drill->flights[0].good->GoodObject()->position(),
            belt->waypoints[0]->gameObject()->position());
  machine->accepting = true;
  // The head empties into the machine and the waiting good follows a step later.
  Run(0.2);
  EXPECT_TRUE(drill->flights.empty());
  // Two goods taken means the one placed on the head and the one that waited: the delay did not
  // lose the second.
  EXPECT_EQ(machine->taken.size(), 2u);
}

TEST_F(ExtractorTest, ALineOpeningDuringTheSessionTurnsTheSiteIntoADrill) {
  MachineStandIn* gold = AddMachine(2);
  gold->levelRequirement = 20;
  Belt* belt = AddBelt(BeltKind::ExtractorBelt, 3, 2);
  Extractor* drill = AddExtractor(belt, 2);
  drill->builtLook = scene().CreateObject("Drill", drill->gameObject());
  drill->lockedLook = scene().CreateObject("Construction", drill->gameObject());
  Frame();
  EXPECT_FALSE(drill->builtLook->activeSelf());
  EXPECT_TRUE(drill->lockedLook->activeSelf());
  // Reaching the requirement exactly is enough, and the next frame swaps the looks without the
  // drill being created again.
  PlayerStats::playerLevel = 20;
  Frame();
  EXPECT_TRUE(drill->builtLook->activeSelf());
  EXPECT_FALSE(drill->lockedLook->activeSelf());
}

TEST_F(ExtractorTest, APrestigeWithGoodsOnTheBeltAndInTheAirLeavesNoGoodDangling) {
  AddMachine()->accepting = false;
  Belt* belt = AddBelt(BeltKind::ExtractorBelt, 4);
  Extractor* drill = AddExtractor(belt);
  Frame();
  for (int k = 0; k < 3; ++k) {
    drill->GenerateNewItem();
    // A flight takes 0.5 s; the rest of the 1.2 s lets the good move off the head, so the next one
    // finds it free.
    Run(1.2);
  }
  drill->GenerateNewItem();
  Run(0.2);  // one good still in the air
  ASSERT_EQ(drill->flights.size(), 1u);
  ASSERT_EQ(belt->CountGoods(), 3);
  // The belt is emptied while a good is still flying towards its head. That good belongs to the
  // drill's flights and not to the belt, so it survives the reset and still lands.
  belt->PrestigeReset();
  drill->PrestigeReset();
  EXPECT_EQ(belt->CountGoods(), 0);
  // The good in the air lands on the emptied head, held all the way.
  Run(0.5);
  EXPECT_TRUE(drill->flights.empty());
  EXPECT_EQ(Occupied(belt), std::vector<int>{0});
  EXPECT_EQ(drill->extractorLevel, 1);
}

TEST_F(ExtractorTest, APrestigeSetsTheLevelBackToOneAndSavesIt) {
  SaveData::SaveSet("extractor_1_level", 740);
  Belt* belt = AddBelt(BeltKind::ExtractorBelt, 3, 1);
  Extractor* drill = AddExtractor(belt, 1);
  Frame();
  EXPECT_EQ(drill->extractorLevel, 740);
  // The save is read below without another frame, so the reset has to write level 1 within the
  // call itself.
  drill->PrestigeReset();
  EXPECT_EQ(drill->extractorLevel, 1);
  EXPECT_EQ(SaveData::SaveGetInt("extractor_1_level"), 1);
}

ExtractorUpgradeUI* g_openedPanel = nullptr;
Extractor* g_openedOn = nullptr;
// Connected in place of the real panel opener, this notes which drill asked. The globals outlive a
// test, so g_openedOn is cleared before use.
void RecordOpen(ExtractorUpgradeUI* _panel, Extractor* _on) {
  g_openedPanel = _panel;
  g_openedOn = _on;
}

TEST_F(ExtractorTest, ATapOpensTheUpgradePanelOrTellsALockedLinesUnlockLevel) {
  SceneContext::Of(scene()).Links<FloorLinks>().openUpgradePanel.Connect(&RecordOpen);
  g_openedOn = nullptr;
  MachineStandIn* copper = AddMachine(1);
  copper->levelRequirement = 12;
  Belt* belt = AddBelt(BeltKind::ExtractorBelt, 3, 1);
  Extractor* drill = AddExtractor(belt, 1);
  Frame();
  EXPECT_EQ(drill->levelRequirement, 12);
  // The drill has taken 12 from its line's machine, so a tap below that level sends the notice and
  // does not reach the opener.
  drill->OnMouseUpAsButton();
  EXPECT_EQ(g_openedOn, nullptr);
  EXPECT_EQ(notices, std::vector<std::string>{"Unlocked at level 12"});

  // Level 12 meets the requirement, so the other panel is now the only thing holding the tap back.
  // Once it is removed, the same tap opens the panel and plays the opening sound.
  PlayerStats::playerLevel = 12;
  OtherPanelUp other;  // another panel is up
  ui->AddOpenInterface(&other);
  drill->OnMouseUpAsButton();
  EXPECT_EQ(g_openedOn, nullptr);
  ui->RemoveOpenInterface(&other);
  drill->OnMouseUpAsButton();
  EXPECT_EQ(g_openedOn, drill);
  ASSERT_FALSE(doubles().sound->effects.empty());
  EXPECT_EQ(doubles().sound->effects.back().clip, Extractor::OPEN_SOUND);
}

}  // namespace
}  // namespace mm
