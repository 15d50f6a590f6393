// The slot machine and its spins on the game's own interface: the outcome rule and its odds,
// the three-pull cycle, the double-press guard, the losing pull's cash, the close that holds
// while a pull runs or its prize waits, the gem button, one commit per pull, a prize offered
// again (once) after a stop, and saved values that cannot be trusted.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "core/Currency.h"
#include "core/SaveData.h"
#include "core/SceneContext.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/time/Random.h"
#include "platform/ui/UI.h"
#include "rewards/ClaimPanelUI.h"
#include "rewards/NotificationSystem.h"
#include "rewards/SlotMachine.h"
#include "rewards/SlotReel.h"
#include "rewards/SpinManager.h"
#include "scenes/MainSceneLinks.h"
#include "support/CommitWatch.h"
#include "support/InterfaceFixture.h"
#include "tutorial/TutorialGuide.h"
#include "ui/BotNavBar.h"

namespace mm {
namespace {

// Draws handed out in order, as the outcome rule asks for them.
struct ScriptedDraws {
  std::vector<int> values;
  size_t next = 0;
  int operator()(int) { return values.at(next++); }
};

TEST(SlotOutcome, TheDrawFollowsTheCycleAndThePrizeTable) {
  struct Case {
    int counter;
    std::vector<int> draws;  // a, then e and f when the pull wins
    int outcome;
  };
  const Case cases[] = {
      {0, {99, 0, 0}, 0},   {0, {99, 9, 49}, 0}, {0, {50, 9, 50}, 1}, {0, {0, 10, 20}, 2},
      {0, {0, 10, 21}, 3},  {0, {0, 50, 40}, 3}, {0, {0, 50, 41}, 4}, {0, {0, 99, 60}, 4},
      {0, {0, 99, 61}, 5},  {0, {0, 10, 80}, 5}, {0, {0, 10, 81}, 6}, {0, {0, 10, 99}, 6},
      {1, {10, 10, 99}, 6}, {1, {11}, -1},       {1, {99}, -1},       {2, {1, 9, 0}, 0},
      {2, {2}, -1},         {2, {10}, -1},
  };
  for (const Case& c : cases) {
    ScriptedDraws draws{c.draws};
    EXPECT_EQ(SlotMachine::DeterminReward(c.counter, draws), c.outcome)
        << "counter " << c.counter << ", first draw " << c.draws[0];
    EXPECT_EQ(draws.next, c.draws.size()) << "a losing pull draws once, a win three times";
  }
}

TEST(SlotOutcome, ManySeededDrawsMatchTheCyclesOdds) {
  // What a player should see over many pulls: the share of wins at each step of the cycle,
  // and how the wins split over the seven prizes.
  RandomSource source(20260314);
  auto draw = [&source](int _n) { return source.Range(0, _n); };
  constexpr int PULLS = 40000;
  const double winShare[3] = {1.0, 0.11, 0.02};
  const double prizeShare[SlotMachine::PRIZE_COUNT] = {0.05, 0.05, 0.189, 0.18, 0.18, 0.18, 0.171};
  std::array<int, SlotMachine::PRIZE_COUNT> prizes{};
  int allWins = 0;
  for (int counter = 0; counter < 3; ++counter) {
    int wins = 0;
    for (int i = 0; i < PULLS; ++i) {
      const int outcome = SlotMachine::DeterminReward(counter, draw);
      if (outcome < 0) continue;
      ++wins;
      ++prizes[size_t(outcome)];
    }
    allWins += wins;
    EXPECT_NEAR(double(wins) / PULLS, winShare[counter], 0.006) << "counter " << counter;
  }
  for (int p = 0; p < SlotMachine::PRIZE_COUNT; ++p)
    EXPECT_NEAR(double(prizes[size_t(p)]) / allWins, prizeShare[p], 0.008) << "prize " << p;
}

TEST(SlotOwedPull, ReadsWhatItWroteAndRefusesTheRest) {
  int id = 9;
  double amount = -1;
  ASSERT_TRUE(SlotMachine::DecodePull(SlotMachine::EncodePull(1, 12345.678901234567), id, amount));
  EXPECT_EQ(id, 1);
  EXPECT_EQ(amount, 12345.678901234567);
  ASSERT_TRUE(SlotMachine::DecodePull("-1:240", id, amount));
  EXPECT_EQ(id, -1);
  for (const char* bad :
       {"", "7:1", "-2:1", "3", "3:", ":5", "3:-1", "3:nan", "3:1e301", "x:1", "12:1", "3:5:1"})
    EXPECT_FALSE(SlotMachine::DecodePull(bad, id, amount)) << bad;
}

class SlotMachineTest : public InterfaceTest {
 protected:
  void SetUp() override {
    SaveData::FirstTimeSetup();
    Currency::LoadSaveData();
    InterfaceTest::SetUp();
    // A minute of play is worth 120 cash here.
    SetOfflinePrice([](double _seconds) { return _seconds * 2; });
  }
  void AddToScene(Scene& _scene) override { ConnectSlotLinks(_scene); }

  // The game starts again on the same save (the new scene is on show after a frame).
  void Restart() {
    Build();
    Currency::LoadSaveData();
    Seconds(0.2);
  }
  void StartWith(int _spins, int _counter) {
    SaveData::SaveSet("spins", _spins);
    SaveData::SaveSet("spin_counter", _counter);
    Restart();
  }
  SlotMachine& Machine() { return *context().Find<SlotMachine>(); }
  SpinManager& Spins() { return *context().Find<SpinManager>(); }
  ClaimPanelUI& Claims() { return *context().Find<ClaimPanelUI>(); }
  void OpenSlots() {
    ui().OpenMenu(static_cast<int>(MenuIndex::SlotMachine));
    Seconds(0.3);
  }
  bool SlotsOpen() { return ui().IsMenuOpen(static_cast<int>(MenuIndex::SlotMachine)); }
  // A pull from the spin button, run until its reels and pulses are done.
  void Pull() {
    ASSERT_TRUE(Tap("Slot/Spin"));
    Seconds(4.2);
  }
  void Claim() {
    ASSERT_TRUE(Claims().IsShowing());
    ASSERT_TRUE(Tap("ClaimPanel/Claim"));
    Seconds(1.0);
  }
  // Three different icons on the payline, or three equal ones.
  std::vector<std::string> Payline() {
    std::vector<std::string> out;
    for (SlotReel* r : Machine().reels) out.push_back(r->PaylineIcon()->sprite);
    return out;
  }
};

TEST_F(SlotMachineTest, ACycleAlwaysPaysFirstHoldsUntilClaimedAndComesBackToTheStart) {
  StartWith(3, 0);
  OpenSlots();
  Pull();
  const int prize = Machine().rewardID;
  ASSERT_GE(prize, 0) << "the first pull of a cycle always pays";
  EXPECT_EQ(Machine().spinCounter, 1);
  EXPECT_EQ(SaveData::SaveGetInt("spin_counter"), 1);
  const std::string icon = Machine().slotItems[size_t(prize)].sprite;
  EXPECT_EQ(Payline(), std::vector<std::string>(3, icon)) << "a win shows three of its icon";
  // The prize waits on the claim panel and the machine stays blocked: the spin button and
  // the close do nothing, however long the player waits.
  ASSERT_TRUE(Claims().IsShowing());
  Seconds(5);
  ASSERT_TRUE(Tap("Slot/Spin"));
  Seconds(0.5);
  EXPECT_EQ(Spins().spinsLeft, 2);
  EXPECT_TRUE(Machine().isSpinning);
  Claim();
  EXPECT_FALSE(Machine().isSpinning);
  EXPECT_EQ(SaveData::SaveGetString(SlotMachine::PRIZE_KEY), "");
  for (int pull = 2; pull <= 3; ++pull) {
    Pull();
    if (Machine().rewardID >= 0) Claim();
    Seconds(0.5);
    EXPECT_FALSE(Machine().isSpinning);
  }
  EXPECT_EQ(Machine().spinCounter, 0) << "three pulls later the cycle starts again";
  EXPECT_EQ(SaveData::SaveGetInt("spin_counter"), 0);
  EXPECT_EQ(Spins().spinsLeft, 0);
  EXPECT_EQ(SaveData::SaveGetInt("spins"), 0);
  EXPECT_EQ(Machine().pulls, 3);
}

TEST_F(SlotMachineTest, TwoPressesWithinFourSecondsTakeOneSpin) {
  StartWith(5, 1);
  OpenSlots();
  ASSERT_TRUE(Tap("Slot/Spin"));
  ASSERT_TRUE(Tap("Slot/Spin"));
  Spins().SpinSlotMachine();  // also in code, not only through the button
  EXPECT_EQ(Spins().spinsLeft, 4);
  EXPECT_EQ(Machine().pulls, 1);
  Seconds(3.9);
  if (Machine().rewardID >= 0) Claim();
  // The pull is over but 4 s have not passed since it began: still refused.
  Spins().SpinSlotMachine();
  if (Machine().pulls == 1) {
    Seconds(0.5);
    Spins().SpinSlotMachine();
  }
  EXPECT_EQ(Machine().pulls, 2);
  EXPECT_EQ(Spins().spinsLeft, 3);
}

TEST_F(SlotMachineTest, NoSpinsSaysSoAndChangesNothing) {
  StartWith(0, 0);
  OpenSlots();
  ASSERT_TRUE(Tap("Slot/Spin"));
  EXPECT_EQ(Machine().pulls, 0);
  EXPECT_EQ(SaveData::SaveGetInt("spin_counter"), 0);
  Seconds(0.5);
  const auto& shown = context().Find<NotificationSystem>()->shownMessages;
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.back(), SpinManager::NO_SPINS_TEXT);
}

TEST_F(SlotMachineTest, ALosingPullPaysOneToFourMinutesOnceAndShowsItInTheHeader) {
  StartWith(10, 2);
  OpenSlots();
  // The third step of a cycle loses 98 times in 100; a rare win is claimed and tried again.
  for (int tries = 0; tries < 6; ++tries) {
    Machine().spinCounter = 2;
    const double before = Currency::currentCash;
    Pull();
    if (Machine().rewardID >= 0) {
      Claim();
      Seconds(4);
      continue;
    }
    const double paid = Currency::currentCash - before;
    EXPECT_GE(Machine().consolationMinutes, 1);
    EXPECT_LE(Machine().consolationMinutes, 4);
    EXPECT_EQ(paid, Machine().consolationMinutes * 120.0);
    EXPECT_EQ(SaveData::SaveGetDouble("currency_money"), Currency::currentCash);
    EXPECT_EQ(Spins().headerText->text, "+" + Currency::ReturnCurrencySuffix(paid));
    EXPECT_TRUE(Spins().headerImage->activeSelf());
    const std::vector<std::string> line = Payline();
    EXPECT_NE(line[0], line[1]);
    EXPECT_NE(line[1], line[2]);
    EXPECT_NE(line[0], line[2]);
    EXPECT_FALSE(Claims().IsShowing()) << "a losing pull has nothing to claim";
    EXPECT_FALSE(Machine().isSpinning);
    Seconds(5);
    EXPECT_EQ(Currency::currentCash - before, paid) << "paid once";
    return;
  }
  FAIL() << "no losing pull in six tries";
}

TEST_F(SlotMachineTest, EveryWayOutHoldsWhileAPullRunsOrItsPrizeWaits) {
  StartWith(3, 0);
  OpenSlots();
  const BotNavBar* bar = scene().Find("NavBar")->GetComponent<BotNavBar>();
  EXPECT_EQ(bar->currSelection, BotNavBar::NO_BUTTON) << "no button of the bar is lit";
  ASSERT_TRUE(Tap("Slot/Spin"));
  Seconds(0.5);
  auto tryEveryWayOut = [&](const char* _when) {
    SCOPED_TRACE(_when);
    EXPECT_TRUE(Tap("SlotMachine/Close"));
    Back();
    ui().PressNavBar(2);
    ui().PressNavBar(0);
    ui().CloseAllMenus();
    Frames(3);
    EXPECT_TRUE(SlotsOpen());
    EXPECT_EQ(OpenMenus(), std::vector<std::string>{"SlotMachine"});
  };
  tryEveryWayOut("reels turning");
  Seconds(3.0);
  ASSERT_TRUE(Machine().AreSpinAnimationsPlaying() || Claims().PendingCount() > 0);
  tryEveryWayOut("prize pulsing or waiting");
  Seconds(1);
  if (Claims().IsShowing()) tryEveryWayOut("prize on the claim panel");
  Seconds(0.5);  // the claim panel, closed by the back key, has come back
  Claim();
  Seconds(4);  // a golden box's own pop-up, which shows after its claim, has flown
  ASSERT_TRUE(Tap("SlotMachine/Close"));
  Seconds(0.5);
  EXPECT_FALSE(SlotsOpen());
  EXPECT_EQ(bar->currSelection, BotNavBar::HOME_BUTTON);
}

TEST_F(SlotMachineTest, TheGemButtonReadsX5AndShortGemsOpenTheRedirect) {
  StartWith(0, 0);
  OpenSlots();
  EXPECT_EQ(Spins().gemButtonText->text, "x5");
  Currency::AddCurrency(CurrencyType::Gems, 4);
  ASSERT_TRUE(Tap("Slot/Gems"));
  Seconds(0.5);
  EXPECT_TRUE(Popup("CashRedirect")->IsOpen());
  EXPECT_EQ(Spins().spinsLeft, 0);
  EXPECT_EQ(Currency::currentGems, 4);
  ASSERT_TRUE(Tap("CashRedirect/No"));
  Seconds(0.5);
  Currency::AddCurrency(CurrencyType::Gems, 1);
  CommitWatch watch(store());
  ASSERT_TRUE(Tap("Slot/Gems"));
  EXPECT_EQ(Spins().spinsLeft, 3);
  EXPECT_EQ(Currency::currentGems, 0);
  for (const PrefMap& state : watch.States())
    EXPECT_EQ(CommitWatch::Number(state, "spins") == 3,
              CommitWatch::Number(state, "currency_gems") == 0)
        << "the gems and the spins land in one commit";
  EXPECT_EQ(analytics().CountDesign(SpinManager::GEM_EVENT), 1);
}

TEST_F(SlotMachineTest, APullSavesItsSpinItsCycleAndItsOutcomeInOneCommit) {
  StartWith(2, 0);
  OpenSlots();
  CommitWatch watch(store());
  ASSERT_TRUE(Tap("Slot/Spin"));
  Frames(2);
  for (const PrefMap& state : watch.States()) {
    const bool spinTaken = CommitWatch::Number(state, "spins") == 1;
    EXPECT_EQ(spinTaken, CommitWatch::Number(state, "spin_counter") == 1);
    EXPECT_EQ(spinTaken, !CommitWatch::Text(state, SlotMachine::PRIZE_KEY).empty());
  }
  EXPECT_TRUE(Machine().reels[0]->spinning) << "the reels move after the commit";
}

TEST_F(SlotMachineTest, APrizeNotClaimedWhenTheGameStopsIsOfferedOnceAtTheNextStart) {
  for (double stopAfter : {1.0, 5.0}) {  // mid-reel, and with the prize on the claim panel
    SCOPED_TRACE(stopAfter);
    StartWith(1, 0);
    OpenSlots();
    ASSERT_TRUE(Tap("Slot/Spin"));
    const int prize = Machine().rewardID;
    ASSERT_GE(prize, 0);
    Seconds(stopAfter);
    Restart();  // the game dies here
    Seconds(0.5);
    EXPECT_EQ(Spins().spinsLeft, 0) << "the spin stays spent";
    EXPECT_EQ(Machine().spinCounter, 1);
    ASSERT_EQ(Claims().PendingCount(), 1) << "offered again, once";
    EXPECT_EQ(Claims().toGive.Type(), Machine().PrizeReward(prize, Machine().prizeAmount).Type());
    EXPECT_TRUE(Machine().isSpinning) << "blocked until it is claimed";
    Claim();
    EXPECT_FALSE(Machine().isSpinning);
    Restart();
    Seconds(0.5);
    EXPECT_EQ(Claims().PendingCount(), 0) << "never offered after its claim";
  }
}

TEST_F(SlotMachineTest, ALosingPullStoppedBeforeItsCoinsPaysThemAtTheNextStart) {
  SaveData::SaveSet(SlotMachine::PRIZE_KEY, SlotMachine::EncodePull(SlotMachine::NO_PRIZE, 360));
  const double before = Currency::currentCash;
  Restart();
  EXPECT_EQ(Currency::currentCash - before, 360);
  EXPECT_EQ(SaveData::SaveGetString(SlotMachine::PRIZE_KEY), "");
  Restart();
  EXPECT_EQ(Currency::currentCash - before, 360) << "once";
}

TEST_F(SlotMachineTest, DuringATutorialEveryPullPaysAnHoursCashOnThreeOfItsIcon) {
  // The player holds 5 spins; the lesson's pull spends the lesson's own spin, and once the
  // lesson ends the count is the saved 5 again: neither lost to the lesson nor one more.
  StartWith(5, 1);
  auto* guide = scene().CreateObject("Tutorial")->AddComponent<TutorialGuide>();
  guide->isTutorialActive = true;
  guide->tutorialID = 2;
  Frames(2);
  EXPECT_EQ(Spins().spinsLeft, 1) << "the lesson's one spin, whatever the save holds";
  EXPECT_EQ(Spins().spinsLeftText->text, "1 spins left");
  OpenSlots();
  Spins().SpinSlotMachine();  // the tutorial's step presses the button
  EXPECT_EQ(Machine().rewardID, SlotMachine::TUTORIAL_PRIZE);
  EXPECT_EQ(SaveData::SaveGetInt("spins"), 5) << "the spins the player holds are kept";
  Seconds(4.2);
  EXPECT_EQ(Payline(), std::vector<std::string>(3, Machine().slotItems[2].sprite));
  ASSERT_TRUE(Claims().IsShowing());
  EXPECT_EQ(Claims().toGive.Type(), RewardType::Coins);
  EXPECT_EQ(Claims().toGive.Amount(), 3600 * 2.0) << "an hour of play time";
  EXPECT_EQ(Spins().spinsLeft, 0) << "the lesson's spin is spent: no second free pull";
  guide->isTutorialActive = false;
  Frames(2);
  EXPECT_EQ(Spins().spinsLeft, 5) << "after the lesson, the count the save holds";
}

TEST_F(SlotMachineTest, SavedValuesThatCannotBeTrustedReadAsAFreshStartWithAnError) {
  struct Case {
    const char* key;
    PrefKind kind;
    const char* value;
  };
  const Case cases[] = {
      {"spins", PrefKind::Int, "-3"},          {"spins", PrefKind::String, "lots"},
      {"spins", PrefKind::Float, "2.5"},       {"spins", PrefKind::Int, "2000000000"},
      {"spin_counter", PrefKind::Int, "7"},    {"spin_counter", PrefKind::Int, "-1"},
      {"spin_counter", PrefKind::String, "x"}, {"slot_prize", PrefKind::String, "9:abc"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " = " + c.value);
    SaveData::FirstTimeSetup();
    PlayerPrefs::DeleteKey(c.key);
    if (c.kind == PrefKind::Int) PlayerPrefs::SetInt(c.key, std::stoi(c.value));
    if (c.kind == PrefKind::Float) PlayerPrefs::SetFloat(c.key, std::stof(c.value));
    if (c.kind == PrefKind::String) PlayerPrefs::SetString(c.key, c.value);
    auto errorsOnKey = [&] {
      int n = 0;
      for (const std::string& m : ErrorMessages()) n += m.find(c.key) != std::string::npos;
      return n;
    };
    const int errorsBefore = errorsOnKey();
    Restart();
    EXPECT_EQ(Spins().spinsLeft, 0);
    EXPECT_EQ(Machine().spinCounter, 0);
    EXPECT_EQ(Claims().PendingCount(), 0);
    EXPECT_EQ(errorsOnKey(), errorsBefore + 1);
  }
}

}  // namespace
}  // namespace mm
