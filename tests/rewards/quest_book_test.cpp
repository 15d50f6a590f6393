// The quest book on the main interface: progress into the records, the cap at the goal, the
// claim through the claim panel granted exactly once (second taps, two claims, a restart in
// the middle), saved progress that is garbage, and the daily reset against the clock.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>

#include "core/Currency.h"
#include "core/SaveData.h"
#include "core/SceneContext.h"
#include "platform/ui/UI.h"
#include "rewards/ClaimPanelUI.h"
#include "rewards/Quest.h"
#include "rewards/QuestAppearance.h"
#include "rewards/QuestCards.h"
#include "rewards/QuestManager.h"
#include "rewards/RewardGrants.h"
#include "support/ClockMoves.h"
#include "support/InterfaceFixture.h"
#include "ui/ButtonAlert.h"

namespace mm {
namespace {

// Small goals so that a test reaches them in a few reports.
const char* BOOK = R"({
  "daily": [
    {"id": 0, "title": "Merge 5 items", "goal": 5, "reward": "Coins", "amount": 100},
    {"id": 1, "title": "Watch 2 adverts", "goal": 2, "reward": "Gems", "amount": 3},
    {"id": 2, "title": "Spin 3 times", "goal": 3, "reward": "Cogs", "amount": 4},
    {"id": 3, "title": "Load 2 batteries", "goal": 2, "reward": "Gems", "amount": 2}
  ],
  "achievements": [
    {"id": 0, "title": "Discover 2 items", "goal": 2, "reward": "Gems", "amount": 5},
    {"id": 1, "title": "Discover 9 items", "goal": 9, "reward": "Cogs", "amount": 10},
    {"id": 2, "title": "Earn 3B", "goal": 3e9, "reward": "Gems", "amount": 1},
    {"id": 3, "title": "Prestige", "goal": 1, "reward": "Coins", "amount": 7,
     "offlineEarnings": true},
    {"id": 4, "title": "Reach the top 5", "goal": 1, "reward": "Gems", "amount": 9,
     "comingSoon": true}
  ]
})";

class QuestBook : public InterfaceTest {
 protected:
  void SetUp() override {
    doubles().files->files[QuestCards::FILE] = BOOK;
    SaveData::FirstTimeSetup();
    QuestManager::FirstTimeSetup();
    SaveData::SaveSetTimeStamp(QuestManager::LAST_OPEN_KEY);
    Build();
  }
  // A new scene over the same save, as a restart sees it.
  void Restart() {
    Build();
    Frames(2);
  }
  QuestManager& Manager() { return *context().Find<QuestManager>(); }
  Quest& Daily(int _id) { return *Manager().dailyQuests.at(size_t(_id)); }
  Quest& Achievement(int _id) { return *Manager().achievements.at(size_t(_id)); }
  void Report(int _type, int _id, double _amount, int _times = 1) {
    for (int i = 0; i < _times; ++i)
      QuestManager::QuestProgressEventTrigger(&context(), _type, _id, _amount);
  }
  void OpenBook() {
    ASSERT_TRUE(Tap("NavButton 0"));
    Seconds(0.5);
  }
  std::string Record(int _record) {
    return SaveData::SaveGetString("Quest" + std::to_string(_record));
  }
  int RecordField(int _record, int _position, int _width) {
    return SaveData::SaveGetSplitStringValueNoTimes(Record(_record), _position, _width);
  }
  char DailyFlag(int _id) {
    return SaveData::SaveGetString(QuestManager::DAILY_KEY).at(size_t(_id));
  }
  ClaimPanelUI& Panel() { return *context().Find<ClaimPanelUI>(); }
  // Claims achievement `_id` through the claim panel and returns the cash it paid.
  double ClaimAchievementCash(int _id) {
    const double cash = Currency::currentCash;
    Achievement(_id).PressClaimReward();
    Seconds(0.5);
    Panel().ClaimReward();
    Seconds(1.5);
    return Currency::currentCash - cash;
  }
  // Claims daily quest 0 from its card and waits for the claim panel to open.
  void ClaimFromCard(const std::string& _card) {
    ASSERT_TRUE(Tap("Quests/" + _card + "/Claim"));
    Seconds(0.6);
  }
};

// Quest reports belong to a scene: a report made in one is never heard in another, and one
// made without a scene is heard nowhere.
TEST(QuestEvents, AReportReachesOnlyTheListenersOfItsOwnScene) {
  static int heardHere = 0;
  struct Ear {
    static void Hear(int, int, double) { ++heardHere; }
  };
  heardHere = 0;
  SceneContext here, elsewhere;
  QuestManager::AddQuestEvent(here, QuestManager::QuestProgressEvent::Of(&Ear::Hear));
  QuestManager::QuestProgressEventTrigger(&elsewhere, 0, 0, 1);
  QuestManager::QuestProgressEventTrigger(nullptr, 0, 0, 1);
  EXPECT_EQ(heardHere, 0);
  QuestManager::QuestProgressEventTrigger(&here, 0, 0, 1);
  EXPECT_EQ(heardHere, 1);
  QuestManager::RemoveQuestEvent(here, QuestManager::QuestProgressEvent::Of(&Ear::Hear));
  QuestManager::QuestProgressEventTrigger(&here, 0, 0, 1);
  EXPECT_EQ(heardHere, 1) << "a removed listener still heard the report";
}

TEST_F(QuestBook, MergesCountIntoTheCardAndTheRecord) {
  Report(0, 0, 1, 2);
  OpenBook();
  EXPECT_DOUBLE_EQ(Daily(0).Curr(), 2);
  EXPECT_EQ(RecordField(0, QuestManager::KIND_POSITION, 2), 0);
  EXPECT_EQ(RecordField(0, QuestManager::INDEX_POSITION, 2), 0);
  EXPECT_EQ(RecordField(0, QuestManager::PROGRESS_POSITION, 32), 2);
  EXPECT_EQ(Daily(0).appearance->questBarText->text, "2/5");
  EXPECT_FALSE(Daily(0).appearance->rewardButton->interactable);
  EXPECT_EQ(Daily(0).appearance->questButtonText->text, "100");  // cash reads as cash
}

TEST_F(QuestBook, ProgressStopsAtTheGoalAndOpensTheClaimButton) {
  Report(0, 0, 4, 3);
  EXPECT_DOUBLE_EQ(Daily(0).Curr(), 5);
  EXPECT_TRUE(Daily(0).Completed());
  EXPECT_TRUE(Daily(0).appearance->rewardButton->interactable);
  EXPECT_EQ(RecordField(0, QuestManager::PROGRESS_POSITION, 32), 5);
  ASSERT_NE(Manager().alert, nullptr);
  EXPECT_TRUE(Manager().alert->isOn);  // the quests button's badge
  OpenBook();
  EXPECT_FALSE(Manager().alert->isOn);
  // Reports that are not progress change nothing.
  Report(0, 1, -3);
  Report(0, 1, std::nan(""));
  Report(0, 9, 1);  // an id the book does not hold
  Report(1, 40, 1);
  EXPECT_DOUBLE_EQ(Daily(1).Curr(), 0);
}

TEST_F(QuestBook, AClaimIsGrantedOnceWhateverIsTapped) {
  Report(0, 0, 5);
  OpenBook();
  const double cash = Currency::currentCash;
  ClaimFromCard("Quest 0");
  EXPECT_FALSE(Daily(0).gameObject()->activeSelf());  // the card is hidden at once
  EXPECT_TRUE(Panel().IsShowing());
  EXPECT_EQ(Panel().amountText->text, "+100");
  // The card's button pressed again by code, and the claim button twice in one go.
  Daily(0).PressClaimReward();
  Manager().ClaimDailyReward(0);
  EXPECT_EQ(Panel().PendingCount(), 1);
  Panel().claimButton->Click();
  Panel().claimButton->Click();
  EXPECT_DOUBLE_EQ(Currency::currentCash, cash + 100);
  EXPECT_EQ(DailyFlag(0), '1');
  Seconds(0.4);  // still closing: a tap now finds nothing to grant
  Panel().ClaimReward();
  Seconds(1.0);
  EXPECT_FALSE(Panel().IsShowing());
  EXPECT_DOUBLE_EQ(Currency::currentCash, cash + 100);
  EXPECT_EQ(context().Find<EventQueue>()->CurrentSize(), 0);
}

TEST_F(QuestBook, ATapWhileThePanelOpensGrantsOnce) {
  Report(0, 1, 2);
  OpenBook();
  const double gems = Currency::currentGems;
  ASSERT_TRUE(Tap("Quests/Quest 1/Claim"));
  ASSERT_TRUE(Panel().panelOpener->opening || Panel().IsShowing());
  Panel().ClaimReward();
  Panel().ClaimReward();
  Seconds(2);
  EXPECT_DOUBLE_EQ(Currency::currentGems, gems + 3);
}

TEST_F(QuestBook, TwoClaimsSetUpAtOnceAreBothShownAndGranted) {
  Report(0, 1, 2);
  Report(0, 2, 3);
  OpenBook();
  const double gems = Currency::currentGems, cogs = Currency::currentCogs;
  Manager().ClaimDailyReward(1);
  Manager().ClaimDailyReward(2);
  EXPECT_EQ(Panel().PendingCount(), 2);
  EXPECT_EQ(Panel().amountText->text, "x3");  // the first stays on show
  Seconds(0.5);
  Panel().ClaimReward();
  Seconds(1.5);
  EXPECT_TRUE(Panel().IsShowing());  // the second now
  EXPECT_EQ(Panel().amountText->text, "+4");
  Panel().ClaimReward();
  Seconds(1.5);
  EXPECT_DOUBLE_EQ(Currency::currentGems, gems + 3);
  EXPECT_DOUBLE_EQ(Currency::currentCogs, cogs + 4);
  EXPECT_EQ(Panel().PendingCount(), 0);
  EXPECT_EQ(DailyFlag(1), '1');
  EXPECT_EQ(DailyFlag(2), '1');
}

TEST_F(QuestBook, AQuitBeforeTheClaimLeavesTheRewardOffered) {
  Report(0, 0, 5);
  Report(1, 0, 2);
  OpenBook();
  const double cash = Currency::currentCash, gems = Currency::currentGems;
  ClaimFromCard("Quest 0");
  Achievement(0).PressClaimReward();
  Restart();  // gone before claim was pressed
  EXPECT_DOUBLE_EQ(Currency::currentCash, cash);
  EXPECT_TRUE(Daily(0).gameObject()->activeSelf());
  EXPECT_TRUE(Daily(0).Completed());
  EXPECT_TRUE(Achievement(0).gameObject()->activeSelf());
  EXPECT_TRUE(Achievement(0).Completed());

  // Claimed this time: after another restart both stay claimed and nothing is paid again.
  Daily(0).PressClaimReward();
  Seconds(0.5);
  Panel().ClaimReward();
  Seconds(1.5);
  Achievement(0).PressClaimReward();
  Seconds(0.5);
  Panel().ClaimReward();
  Seconds(1.5);
  EXPECT_DOUBLE_EQ(Currency::currentCash, cash + 100);
  EXPECT_DOUBLE_EQ(Currency::currentGems, gems + 5);
  Restart();
  EXPECT_FALSE(Daily(0).gameObject()->activeSelf());
  EXPECT_FALSE(Achievement(0).gameObject()->activeSelf());
  Report(1, 0, 2);
  EXPECT_FALSE(Achievement(0).Completed());
  EXPECT_DOUBLE_EQ(Currency::currentGems, gems + 5);
}

TEST_F(QuestBook, SavedProgressThatIsNotAProgressReadsAsNoneOrTheGoal) {
  struct Case {
    const char* field;  // the 32 progress characters
    double expected;
  };
  const Case cases[] = {
      {"00000000000000000000000000000003", 3},
      {"00000000000000000000000000000999", 5},  // above the goal: the goal
      {"-0000000000000000000000000000003", 0},  // negative
      {"99999999999999999999999999999999", 0},  // beyond any 32-bit number
      {"0000000000000000000000000000x2z1", 0},  // garbage
  };
  for (const Case& c : cases) {
    std::string record = Record(0);
    record.replace(QuestManager::PROGRESS_POSITION, 32, c.field);
    SaveData::SaveSet("Quest0", record);
    Restart();
    EXPECT_DOUBLE_EQ(Daily(0).Curr(), c.expected) << c.field;
    EXPECT_EQ(Record(0).size(), size_t(SaveData::QUEST_STRING_LENGTH));
  }
  // A record cut short is filled out again instead of refusing every later write.
  SaveData::SaveSet("Quest1", "0001");
  Restart();
  Report(0, 1, 1);
  EXPECT_EQ(RecordField(1, QuestManager::PROGRESS_POSITION, 32), 1);
}

TEST_F(QuestBook, ProgressBeyondAThirtyTwoBitNumberIsSavedAsItsLargest) {
  Report(1, 2, 2.5e9);
  EXPECT_EQ(RecordField(6, QuestManager::PROGRESS_POSITION, 32), QuestManager::PROGRESS_CAP);
  Restart();
  EXPECT_DOUBLE_EQ(Achievement(2).Curr(), QuestManager::PROGRESS_CAP);
}

TEST_F(QuestBook, TheDailyResetFollowsTheCalendarForwardOnly) {
  struct Case {
    const char* what;
    double hoursLater;
    bool reset;
  };
  const Case cases[] = {
      {"later the same day", 5, false},
      {"the next day", 24, true},
      {"three weeks away", 21 * 24, true},
      {"a month later on the same day of the month", 31 * 24, true},
      {"the clock set back a day", -24, false},
  };
  for (const Case& c : cases) {
    Restart();
    const DateTime start = clock().Now();
    Report(0, 3, 2);
    Manager().ClaimDailyReward(3);
    Seconds(0.5);
    Panel().ClaimReward();
    Seconds(1.5);
    ASSERT_EQ(DailyFlag(3), '1') << c.what;
    const std::string stamp = SaveData::SaveGetString(QuestManager::LAST_OPEN_KEY);
    clock().Set(start.AddSeconds(c.hoursLater * 3600));
    Restart();
    EXPECT_EQ(Daily(3).gameObject()->activeSelf(), c.reset) << c.what;
    EXPECT_EQ(DailyFlag(3), c.reset ? '0' : '1') << c.what;
    if (c.hoursLater < 0) {
      // The stamp stays ahead, so putting the clock right gives no second reset today.
      EXPECT_EQ(SaveData::SaveGetString(QuestManager::LAST_OPEN_KEY), stamp);
      clock().Set(start);
      Restart();
      EXPECT_FALSE(Daily(3).gameObject()->activeSelf()) << c.what;
    } else if (c.reset) {
      // One reset: opening the book again the same day changes nothing.
      Report(0, 3, 2);
      Manager().ClaimDailyReward(3);
      Seconds(0.5);
      Panel().ClaimReward();
      Seconds(1.5);
      Manager().UpdateQuestPanel();
      EXPECT_FALSE(Daily(3).gameObject()->activeSelf()) << c.what;
    }
    // Back to a fresh day for the next case.
    SaveData::SaveSetSplitStringValueNoTimes(3, 0, QuestManager::DAILY_KEY, 1);
    clock().Set(start.AddSeconds(2 * 86400));
    SaveData::SaveSetTimeStamp(QuestManager::LAST_OPEN_KEY);
  }
}

TEST_F(QuestBook, TheDailyResetComesOnANewCalendarDayOnlyOverEveryClockMove) {
  for (const ClockMove& move : ClockMoves()) {
    SCOPED_TRACE(move.what);
    clock().Set(move.from);
    SaveData::SaveSetTimeStamp(QuestManager::LAST_OPEN_KEY);
    SaveData::SaveSetSplitStringValueNoTimes(3, 1, QuestManager::DAILY_KEY, 1);  // claimed
    clock().Set(move.to);
    Restart();
    EXPECT_EQ(DailyFlag(3), move.newDay ? '0' : '1');
    // Back where it was: no second reset.
    SaveData::SaveSetSplitStringValueNoTimes(3, 1, QuestManager::DAILY_KEY, 1);
    clock().Set(move.from);
    Restart();
    EXPECT_EQ(DailyFlag(3), '1');
  }
}

TEST_F(QuestBook, ADailyResetWhileAClaimWaitsGrantsItButKeepsTodaysQuestOpen) {
  Report(0, 1, 2);
  Manager().ClaimDailyReward(1);
  const double gems = Currency::currentGems;
  clock().Set(clock().Now().AddSeconds(86400));
  Manager().UpdateQuestPanel();
  Seconds(0.5);
  Panel().ClaimReward();
  Seconds(1.5);
  EXPECT_DOUBLE_EQ(Currency::currentGems, gems + 3);
  EXPECT_EQ(DailyFlag(1), '0');
  EXPECT_TRUE(Daily(1).gameObject()->activeSelf());
}

TEST_F(QuestBook, ACashPrizePricedInPlayTimePaysWhatTheCardShows) {
  // Every pricing gives a new figure, as the randomised offline earnings do.
  static double price = 0;
  SetOfflinePrice([](double _seconds) { return price += _seconds; });
  Restart();
  Report(1, 3, 1);
  Manager().UpdateQuestPanel();  // priced again while the card already shows its figure
  const std::string shown = Achievement(3).appearance->questButtonText->text;
  EXPECT_EQ(Currency::ReturnCurrencySuffix(ClaimAchievementCash(3)), shown);
}

TEST_F(QuestBook, AQuestOfAMachineStillToComeSaysSoAndCannotBeClaimed) {
  OpenBook();
  const QuestAppearance& look = *Achievement(4).appearance;
  EXPECT_EQ(look.questBarText->text, "Coming soon");
  Report(1, 4, 1);  // even a report of its goal
  EXPECT_EQ(look.questBarText->text, "Coming soon");
  EXPECT_FALSE(look.rewardButton->interactable);
  EXPECT_FALSE(Achievement(4).Completed());
  const double gems = Currency::currentGems;
  Achievement(4).PressClaimReward();
  Seconds(1);
  EXPECT_FALSE(Panel().IsShowing());
  EXPECT_DOUBLE_EQ(Currency::currentGems, gems);
  EXPECT_EQ(Daily(2).appearance->questBarText->text, "0/3") << "the others show their progress";
}

TEST_F(QuestBook, ACashPrizePricedBeforeTheFactoryKnewItsPricesIsPricedAgainOnceItDoes) {
  // A quarter of the typical purchase price per second, as the offline earnings price play.
  SetOfflinePrice([](double _seconds) {
    const double p = SaveData::SaveGetDouble("player_board_purchasePrice");
    return _seconds * (p > 0 ? p : 2) * 0.25;
  });
  SaveData::SaveSet("player_board_purchasePrice", 0.0);  // a new player's first frames
  Restart();
  EXPECT_DOUBLE_EQ(Achievement(3).ShownAmount(), 600 * 2 * 0.25);
  SaveData::SaveSet("player_board_purchasePrice", 3500.0);  // the income estimate has run
  Manager().UpdateQuestPanel();  // the book reads its progress again before it opens
  OpenBook();
  const std::string shown = Achievement(3).appearance->questButtonText->text;
  EXPECT_EQ(shown, Currency::ReturnCurrencySuffix(600 * 3500 * 0.25));
  // Priced on a known price, a card keeps its figure.
  SaveData::SaveSet("player_board_purchasePrice", 9000.0);
  Report(1, 3, 1);
  EXPECT_EQ(Achievement(3).appearance->questButtonText->text, shown);
  EXPECT_EQ(Currency::ReturnCurrencySuffix(ClaimAchievementCash(3)), shown);
}

TEST(QuestCardLook, EachRewardKindReadsAsWhatItGrantsOnTheClaimButton) {
  struct Case {
    RewardType type;
    double amount;
    const char* text;
  } cases[] = {
      {RewardType::Coins, 500, "500"},  // an amount of cash, as the balances read
      {RewardType::Coins, 1234567, "1,235k"},
      {RewardType::Gems, 3, "3"},
      {RewardType::Cogs, 10, "10"},
      // Fixed grants show what is granted, whatever the card's amount.
      {RewardType::GoldenBoxes, 1, "x4"},
      {RewardType::Spin, 1, "x3"},
      {RewardType::Battery, 2, "x1"},
      {RewardType::IncomeMultiplier, 1, "x5"},
      {RewardType::TimeWarp, 2, "x2"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(QuestAppearance::ButtonText(c.type, c.amount), c.text) << int(c.type);
}

TEST(QuestCardsFile, TheGameBookHasTheIdsTheGameRaises) {
  std::ifstream in(std::string(MM_ASSETS_DIR) + "/" + QuestCards::FILE);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  QuestCards cards;
  std::string error;
  ASSERT_TRUE(QuestCards::Parse(text, cards, error)) << error;
  EXPECT_EQ(cards.daily.size(), size_t(QuestManager::DAILY_QUEST_COUNT));
  EXPECT_EQ(cards.achievements.size(), size_t(QuestManager::ACHIEVEMENT_COUNT));
  // A goal above the largest saved progress could never be reached across a restart.
  for (const QuestCard& card : cards.achievements)
    EXPECT_LE(card.goal, QuestManager::PROGRESS_CAP) << card.title;
}

TEST(QuestCardsFile, ABadBookIsRefusedWhole) {
  const std::string daily3 = R"({"id":0,"title":"a","goal":1,"reward":"Gems","amount":1},)"
                             R"({"id":1,"title":"b","goal":1,"reward":"Gems","amount":1},)"
                             R"({"id":2,"title":"c","goal":1,"reward":"Gems","amount":1})";
  struct Case {
    std::string text;
    const char* reason;
  };
  const Case cases[] = {
      {"not json", "not valid JSON"},
      {R"({"daily": []})", "needs \"daily\" and \"achievements\""},
      {R"({"daily": [)" + daily3 + R"(], "achievements": []})", "needs 4 daily quests"},
      {R"({"daily": [)" + daily3 +
           R"(,{"id":5,"title":"d","goal":1,"reward":"Gems","amount":1}], "achievements": []})",
       "\"id\" must be 3"},
      {R"({"daily": [)" + daily3 +
           R"(,{"id":3,"title":"d","goal":0,"reward":"Gems","amount":1}], "achievements": []})",
       "\"goal\" must be a number above 0"},
      {R"({"daily": [)" + daily3 +
           R"(,{"id":3,"title":"d","goal":1,"reward":"Gold","amount":1}], "achievements": []})",
       "\"reward\" must be a reward kind"},
      {R"({"daily": [)" + daily3 +
           R"(,{"id":3,"title":"d","goal":1,"reward":"Gems","amount":-2}], "achievements": []})",
       "\"amount\" must be a number of 0 or more"},
      {R"({"daily": [)" + daily3 +
           R"(,{"id":3,"title":"d","goal":1,"reward":"Gems","amount":1,"comingSoon":1}],)"
           R"( "achievements": []})",
       "\"comingSoon\" must be true or false"},
  };
  for (const Case& c : cases) {
    QuestCards cards;
    std::string error;
    EXPECT_FALSE(QuestCards::Parse(c.text, cards, error)) << c.text;
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    EXPECT_TRUE(cards.daily.empty() && cards.achievements.empty());
  }
}

}  // namespace
}  // namespace mm
