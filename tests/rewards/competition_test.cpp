// The rivals league on a drawer of its own: rivals grow in a straight line from the founding
// time and never below their start when the clock goes back; an unreadable or absurdly early
// founding time is reported and reads as now; equal figures keep the list's order; the rank
// advances exactly the league achievements it reaches; the board is worked out once per opening
// (and again on the next); the scroll climbs in steps to the player's card and settles on it; the
// cards show names, colours, figures and ranks; the player's name is kept inside its card.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "core/Currency.h"
#include "core/SaveData.h"
#include "core/SceneContext.h"
#include "platform/scene/Scene.h"
#include "platform/ui/UI.h"
#include "rewards/CompetitionCard.h"
#include "rewards/CompetitionManager.h"
#include "rewards/QuestManager.h"
#include "scenes/SceneKit.h"
#include "support/CoreFixture.h"

namespace mm {
namespace {

const Color RIVAL_BACK = Color::Hex(0xFFFFFF), RIVAL_ACCENT = Color::Hex(0xEEEEEE);
const Color RIVAL_TEXT = Color::Hex(0x222222);
const Color PLAYER_BACK = Color::Hex(0x7A5CC8), PLAYER_ACCENT = Color::Hex(0x5B3FA8);
const Color PLAYER_TEXT = Color::White();

// Rival j (j = 0 … 32) holds 1000 × (33 − j) and does not grow: the richest comes first, and
// the player ranks r with 1000 × (34 − r) + 500 earned.
std::vector<Competition> StillRivals() {
  std::vector<Competition> entries;
  for (int j = 0; j < 33; ++j) {
    Competition c;
    c.name = "Rival " + std::to_string(j);
    c.motto = "Motto " + std::to_string(j);
    c.logo = "logo/rival/" + std::to_string(j);
    c.startCash = 1000.0 * (33 - j);
    entries.push_back(c);
  }
  Competition player;
  player.isPlayer = true;
  player.logo = "logo/player";
  entries.push_back(player);
  return entries;
}

double EarnedForRank(int _rank) { return 1000.0 * (34 - _rank) + 500; }

class League : public CoreTest {
 protected:
  League() {
    Scene& s = engine().CreateScene("League");
    GameObject* canvas = kit::Canvas(s, "Canvas", 0);
    drawer = kit::Rect(canvas, "Drawer", {0.5f, 0.5f}, {0, 0}, {880, 920});
    manager = drawer->AddComponent<CompetitionManager>();
    list = kit::Rect(drawer, "List", {0.5f, 0.5f}, {0, 0}, {880, 920});
    scroll = list->AddComponent<ScrollRect>();
    content = kit::Rect(list, "Rivals", {0.5f, 1}, {0, 0}, {880, 0});
    content->GetComponent<RectTransform>()->pivot = {0.5f, 1};
    scroll->content = content;

    GameObject* card = kit::Rect(drawer, "CardTemplate", {0.5f, 1}, {0, 0}, {860, 205});
    auto* view = card->AddComponent<CompetitionCard>();
    view->background =
        kit::Panel(card, "Background", Color::White(), {0.5f, 0.5f}, {0, 0}, {860, 190});
    view->accent = kit::Panel(card, "Plate", Color::White(), {0, 0.5f}, {70, 0}, {110, 150});
    view->logo = kit::Picture(card, "Logo", "", {0, 0.5f}, {210, 0}, {140, 140});
    view->nameText = kit::Label(card, "Name", "", 40, {0, 0.5f}, {460, 30}, {340, 58});
    view->mottoText = kit::Label(card, "Motto", "", 30, {0, 0.5f}, {460, -30}, {340, 46});
    view->earningsText = kit::Label(card, "Earnings", "", 40, {1, 0.5f}, {-116, 0}, {204, 64});
    view->rankText = kit::Label(card, "Rank", "", 46, {0, 0.5f}, {70, 0}, {104, 70});
    card->SetActive(false);
    GameObject* spacer = kit::Rect(drawer, "SpacerTemplate", {0.5f, 1}, {0, 0}, {860, 715});
    spacer->SetActive(false);

    manager->competitions = StillRivals();
    manager->cardTemplate = card;
    manager->spacerTemplate = spacer;
    manager->competitionCardParent = content;
    manager->listPanel = list;
    manager->scrollRect = scroll;
    manager->otherColor1 = RIVAL_BACK;
    manager->otherColor2 = RIVAL_ACCENT;
    manager->otherTextColor = RIVAL_TEXT;
    manager->playerCardColor1 = PLAYER_BACK;
    manager->playerCardColor2 = PLAYER_ACCENT;
    manager->playerTextColor = PLAYER_TEXT;
    drawer->SetActive(false);
    SaveData::SaveSet(CompetitionManager::FACTORY_TIME_KEY, SaveData::TimeStampNow());
    QuestManager::AddQuestEvent(SceneContext::Of(s),
                                QuestManager::QuestProgressEvent::Of(this, &League::Heard));
    Frame();
  }

  void Heard(int _type, int _quest, double _amount) {
    if (_type == CompetitionManager::ACHIEVEMENT_QUEST) reports[_quest] += _amount;
  }
  void Frame() { engine().Frame(1.0 / 30); }
  void Frames(int _count) {
    for (int i = 0; i < _count; ++i) Frame();
  }
  // As the profile's tab does: the drawer shows, and the list scrolls to the player.
  void OpenByTab() {
    drawer->SetActive(true);
    manager->TweenScrollView();
  }
  void Close() { drawer->SetActive(false); }
  void FoundedSecondsAgo(double _seconds) {
    SaveData::SaveSet(CompetitionManager::FACTORY_TIME_KEY,
                      SaveData::TimeStampText(clock().Now().AddSeconds(-_seconds)));
  }
  float ListOffset() const { return content->GetComponent<RectTransform>()->anchoredPosition.y; }
  CompetitionCard& CardAtRank(int _rank) { return *manager->competitionCards[size_t(_rank - 1)]; }

  GameObject* drawer = nullptr;
  GameObject* list = nullptr;
  GameObject* content = nullptr;
  ScrollRect* scroll = nullptr;
  CompetitionManager* manager = nullptr;
  std::map<int, double> reports;
};

TEST_F(League, RivalsGrowInAStraightLineFromTheFoundingAndNeverFallBelowTheirStart) {
  manager->competitions[0].startCash = 1000;
  manager->competitions[0].earningsPerSecond = 2;
  Currency::allTimeEarnings = 12345;
  struct Case {
    double foundedSecondsAgo;
    double rival;
  } cases[] = {
      {0, 1000},            // founded just now
      {0.5, 1001},          // fractions of a second count
      {3600, 8200},         // an hour: 1000 + 2 × 3600
      {86400 * 3, 519400},  // three days
      {-3600, 1000},        // the clock went back before the founding: no time at all
      {-86400 * 400, 1000},
  };
  for (const Case& c : cases) {
    FoundedSecondsAgo(c.foundedSecondsAgo);
    manager->CalculateEarnings();
    EXPECT_NEAR(manager->competitions[0].earnings, c.rival, 1e-6) << c.foundedSecondsAgo;
    // The player's figure is what was earned, whatever the time.
    EXPECT_DOUBLE_EQ(manager->competitions.back().earnings, 12345) << c.foundedSecondsAgo;
  }
  EXPECT_DOUBLE_EQ(CompetitionManager::RivalEarnings(manager->competitions[0], -5), 1000);
}

TEST_F(League, AnUnreadableFoundingTimeIsReportedOnceAndReadsAsNow) {
  manager->competitions[0].earningsPerSecond = 50;
  const std::string longAgo = SaveData::TimeStampText(DateTime::FromCivil(1999, 12, 31, 23, 0));
  for (const std::string& stamp :
       {std::string(), std::string("yesterday"), std::string("638123456789012345x"),
        std::string("99999999999999999999999"), std::string("1"), longAgo}) {
    SaveData::SaveSet(CompetitionManager::FACTORY_TIME_KEY, stamp);
    const size_t before = ErrorMessages().size();
    manager->CalculateEarnings();
    manager->CalculateEarnings();
    ASSERT_EQ(ErrorMessages().size(), before + 1) << "'" << stamp << "'";
    EXPECT_NE(ErrorMessages().back().find(CompetitionManager::FACTORY_TIME_KEY), std::string::npos);
    EXPECT_DOUBLE_EQ(manager->competitions[0].earnings, manager->competitions[0].startCash)
        << "'" << stamp << "'";
  }
}

TEST(LeagueOrder, EqualFiguresKeepTheListsOrderSoTheLaterEntryRanksHigher) {
  struct Case {
    std::vector<double> earnings;
    std::vector<int> ascending;
  } cases[] = {
      {{5, 3, 5, 1, 3}, {3, 1, 4, 0, 2}},
      {{7, 7, 7}, {0, 1, 2}},
      {{9, 8, 7}, {2, 1, 0}},
      {{}, {}},
  };
  for (const Case& c : cases) {
    std::vector<Competition> entries(c.earnings.size());
    for (size_t i = 0; i < entries.size(); ++i) entries[i].earnings = c.earnings[i];
    EXPECT_EQ(CompetitionManager::AscendingOrder(entries), c.ascending);
  }
}

TEST_F(League, APlayerLevelWithARivalRanksAboveIt) {
  Currency::allTimeEarnings = 20000;  // exactly rival 13's figure
  manager->CalculateEarnings();
  EXPECT_EQ(manager->PlayerRank(), 14);
  EXPECT_EQ(CardAtRank(15).nameText->text, "Rival 13");
  EXPECT_EQ(manager->Standings()[13].entry, 33);
}

TEST_F(League, TheRankAdvancesExactlyTheLeagueAchievementsItReaches) {
  struct Case {
    int rank;
    std::vector<int> achievements;
  } cases[] = {
      {1, {4, 5, 6, 7, 8}}, {2, {4, 5, 6, 7}}, {5, {4, 5, 6, 7}}, {6, {4, 5, 6}}, {10, {4, 5, 6}},
      {15, {4, 5}},         {16, {4}},         {20, {4}},         {21, {}},       {34, {}},
  };
  for (const Case& c : cases) {
    reports.clear();
    Currency::allTimeEarnings = EarnedForRank(c.rank);
    manager->CalculateEarnings();
    ASSERT_EQ(manager->PlayerRank(), c.rank);
    std::map<int, double> expected;
    for (int a : c.achievements) expected[a] = 1;
    EXPECT_EQ(reports, expected) << "rank " << c.rank;
  }
}

TEST_F(League, ABoardWithoutItsRivalsRanksNobody) {
  manager->competitions.erase(manager->competitions.begin(), manager->competitions.end() - 1);
  Currency::allTimeEarnings = 10;
  manager->CalculateEarnings();
  EXPECT_EQ(manager->PlayerRank(), 1);
  EXPECT_TRUE(reports.empty());
  // Only the player's card shows.
  EXPECT_TRUE(CardAtRank(1).gameObject()->activeSelf());
  EXPECT_FALSE(CardAtRank(2).gameObject()->activeSelf());
}

TEST_F(League, TheBoardIsWorkedOutOncePerOpeningAndAgainOnTheNext) {
  Currency::allTimeEarnings = EarnedForRank(1);
  OpenByTab();
  Frames(5);
  EXPECT_EQ(reports[8], 1);
  // Tapping the tab again while it shows scrolls again but works nothing out.
  manager->TweenScrollView();
  Frames(5);
  EXPECT_EQ(reports[8], 1);
  for (int quest : {4, 5, 6, 7}) EXPECT_EQ(reports[quest], 1) << quest;

  Close();
  Frames(3);
  EXPECT_FALSE(manager->updated);
  // Reopened: worked out again (here by the drawer's own frame, as when the menu reopens on
  // this drawer without a tap on its tab), and every achievement reported again.
  Currency::allTimeEarnings = EarnedForRank(16);
  drawer->SetActive(true);
  Frames(3);
  EXPECT_EQ(manager->PlayerRank(), 16);
  EXPECT_EQ(reports[4], 2);
  EXPECT_EQ(reports[8], 1);

  // The list hidden inside a drawer that stays up counts as a closing too.
  list->SetActive(false);
  Frames(2);
  list->SetActive(true);
  Frames(2);
  EXPECT_EQ(reports[4], 3);
}

TEST_F(League, TheScrollClimbsInStepsToThePlayersCardAndSettlesOnIt) {
  Currency::allTimeEarnings = EarnedForRank(7);
  content->GetComponent<RectTransform>()->anchoredPosition = {0, 3000};  // left further down
  OpenByTab();
  EXPECT_FLOAT_EQ(manager->normalizePosition, 1230);
  std::vector<float> offsets{ListOffset()};
  for (int i = 0; i < 15; ++i) {
    Frame();
    if (offsets.back() != ListOffset()) offsets.push_back(ListOffset());
  }
  const std::vector<float> expected = {150, 300, 450, 600, 750, 900, 1050, 1200, 1350, 1230};
  EXPECT_EQ(offsets, expected);
}

TEST_F(League, EveryRanksCardCanBeScrolledToTheTopAndStaysThere) {
  for (int rank : {1, 2, 17, 33, 34}) {
    Currency::allTimeEarnings = EarnedForRank(rank);
    Close();
    Frame();
    OpenByTab();
    Frames(60);  // past the scroll, and long enough for the list to pull back if it would
    EXPECT_FLOAT_EQ(ListOffset(), CompetitionManager::CARD_HEIGHT * float(rank - 1)) << rank;
  }
}

TEST_F(League, CardsShowTheirEntryInTheirOwnColoursAndTheOrderFollowsTheFigures) {
  SaveData::SaveSet(CompetitionManager::PLAYER_NAME_KEY, "Ann");
  Currency::allTimeEarnings = EarnedForRank(3);
  OpenByTab();
  Frame();
  ASSERT_EQ(manager->competitionCards.size(), size_t(CompetitionManager::ENTRY_COUNT));
  ASSERT_NE(content->Find("Spacer"), nullptr);
  CompetitionCard& me = CardAtRank(3);
  EXPECT_EQ(me.nameText->text, "Ann");
  EXPECT_EQ(me.rankText->text, "3.");
  EXPECT_EQ(me.earningsText->text, "$" + Currency::ReturnCurrencySuffix(EarnedForRank(3)));
  EXPECT_EQ(me.logo->picture, "logo/player");
  EXPECT_EQ(me.background->color, PLAYER_BACK);
  EXPECT_EQ(me.accent->color, PLAYER_ACCENT);
  EXPECT_EQ(me.nameText->color, PLAYER_TEXT);
  EXPECT_EQ(me.rankText->color, PLAYER_TEXT);
  EXPECT_EQ(me.mottoText->text, CompetitionManager::PLAYER_MOTTO);

  CompetitionCard& below = CardAtRank(4);  // rival 2 (31,000), bumped down by the player
  EXPECT_EQ(below.nameText->text, "Rival 2");
  EXPECT_EQ(below.mottoText->text, "Motto 2");
  EXPECT_EQ(below.earningsText->text, "$31,000");
  EXPECT_EQ(below.rankText->text, "4.");
  EXPECT_EQ(below.logo->picture, "logo/rival/2");
  EXPECT_EQ(below.background->color, RIVAL_BACK);
  EXPECT_EQ(below.accent->color, RIVAL_ACCENT);
  EXPECT_EQ(below.nameText->color, RIVAL_TEXT);

  // The player climbs to the top: the card that was theirs is a rival's again, in its colours.
  Close();
  Frame();
  Currency::allTimeEarnings = EarnedForRank(1);
  OpenByTab();
  EXPECT_EQ(CardAtRank(1).nameText->text, "Ann");
  EXPECT_EQ(CardAtRank(3).nameText->text, "Rival 1");
  EXPECT_EQ(CardAtRank(3).background->color, RIVAL_BACK);
  EXPECT_EQ(CardAtRank(3).mottoText->text, "Motto 1");
  EXPECT_EQ(CardAtRank(34).rankText->text, "34.");
}

TEST(LeagueNames, ThePlayersNameIsKeptInsideItsCard) {
  const std::string e = "\xC3\xA9";  // é
  struct Case {
    std::string name, shown;
  } cases[] = {
      {"", "My Factory"},
      {"   \t\n", "My Factory"},
      {"Ann", "Ann"},
      {"  Ann   Bee  ", "Ann Bee"},
      {"Ann\nBee\tCo", "Ann Bee Co"},
      {"Zo\xC3\xAB's Forge", "Zo\xC3\xAB's Forge"},
      {"Bad\xFF\xFE Bytes\xC3", "Bad Bytes"},
      {"\xE0\x80\x80Over\xED\xA0\x80long", "Overlong"},  // over-long and surrogate forms
      {"12345678901234567890", "12345678901234567890"},
      {"123456789012345678901", "1234567890123456789\xE2\x80\xA6"},
      {"1234567890123456789 and more", "1234567890123456789\xE2\x80\xA6"},
      {"12345678901234567890     ", "12345678901234567890"},
      {std::string(30, 'W'), std::string(19, 'W') + "\xE2\x80\xA6"},
  };
  for (const Case& c : cases) EXPECT_EQ(CompetitionManager::CardName(c.name), c.shown) << c.name;
  std::string accents;
  for (int i = 0; i < 25; ++i) accents += e;
  std::string cut;
  for (int i = 0; i < 19; ++i) cut += e;
  EXPECT_EQ(CompetitionManager::CardName(accents), cut + "\xE2\x80\xA6");
}

TEST_F(League, ADamagedAllTimeTotalCountsAsNothingEarned) {
  for (double bad : {-5.0, std::nan(""), HUGE_VAL}) {
    Currency::allTimeEarnings = bad;
    EXPECT_DOUBLE_EQ(CompetitionManager::PlayerEarnings(), 0) << bad;
  }
  Currency::allTimeEarnings = 7;
  EXPECT_DOUBLE_EQ(CompetitionManager::PlayerEarnings(), 7);
}

}  // namespace
}  // namespace mm
