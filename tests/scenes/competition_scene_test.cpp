// The rivals league in the whole main scene, reached by taps as a player reaches it: the
// profile's Rivals tab shows 34 cards and the spacer, scrolled so that the player's card is at
// the top, with the player's rank worked out from the shipped rivals and the time since the
// founding; the rank completes the league achievements it reaches in the real quest book,
// whose prize is then claimed once.
// Closing and reopening works the board out again, and a script's old name for the tab still
// opens it (an old name, or a path inside it, reads as the new one; nothing else changes).
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "core/Currency.h"
#include "core/SaveData.h"
#include "factory/MainSceneFixture.h"
#include "platform/ui/UI.h"
#include "rewards/CompetitionCard.h"
#include "rewards/CompetitionManager.h"
#include "rewards/CompetitionRivals.h"
#include "rewards/Quest.h"
#include "rewards/QuestCards.h"
#include "rewards/QuestManager.h"
#include "scenes/RenamedObjects.h"

namespace mm {
namespace {

constexpr double DAY = 86400;

std::string Shipped(const std::string& _file) {
  std::ifstream in(std::string(MM_ASSETS_DIR) + "/" + _file);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class LeagueInTheGame : public MainSceneTest {
 protected:
  LeagueInTheGame() {
    doubles().files->files[CompetitionRivals::FILE] = Shipped(CompetitionRivals::FILE);
    doubles().files->files[QuestCards::FILE] = Shipped(QuestCards::FILE);
    SaveData::SaveSet(CompetitionManager::FACTORY_TIME_KEY,
                      SaveData::TimeStampText(clock().Now().AddSeconds(-DAY)));
    NewMainScene();
    Run(0.5);
    QuestManager::AddQuestEvent(SceneContext::Of(main()), QuestManager::QuestProgressEvent::Of(
                                                              this, &LeagueInTheGame::Heard));
  }
  void Heard(int _type, int _quest, double _amount) {
    if (_type == CompetitionManager::ACHIEVEMENT_QUEST) reports[_quest] += _amount;
  }

  // The rank the shipped rivals give `_earned`, worked out from the file itself: one place
  // below every rival whose figure, a day after the founding, is higher.
  static int ExpectedRank(double _earned) {
    int rank = 1;
    const nlohmann::json doc = nlohmann::json::parse(Shipped(CompetitionRivals::FILE));
    for (const auto& r : doc.at("rivals"))
      rank +=
          r.at("startCash").get<double>() + r.at("earningsPerSecond").get<double>() * DAY > _earned;
    return rank;
  }
  float ListOffset() {
    return main().Find("Rivals")->GetComponent<RectTransform>()->anchoredPosition.y;
  }
  CompetitionCard* Card(int _index) {
    return Named<CompetitionCard>("Rivals/Card " + std::to_string(_index));
  }

  std::map<int, double> reports;
};

TEST_F(LeagueInTheGame, TheRivalsTabShowsTheBoardAtThePlayersCardAndCountsTheRank) {
  Currency::allTimeEarnings = 3e9;
  const int rank = ExpectedRank(3e9);
  ASSERT_GT(rank, 15);
  ASSERT_LE(rank, 20);
  Play("0 tap NavButton 1\n0.6 tap Profile/Tabs/Rivals\n", 2.0);

  for (int k = 0; k < CompetitionManager::ENTRY_COUNT; ++k) ASSERT_NE(Card(k), nullptr) << k;
  EXPECT_NE(main().Find("Rivals/Spacer"), nullptr);
  CompetitionCard* mine = Card(rank - 1);
  EXPECT_EQ(mine->nameText->text, CompetitionManager::UNNAMED_PLAYER);
  EXPECT_EQ(mine->rankText->text, std::to_string(rank) + ".");
  EXPECT_EQ(mine->earningsText->text, "$" + Currency::ReturnCurrencySuffix(3e9));
  EXPECT_EQ(mine->logo->picture, "logo/player");
  EXPECT_EQ(Card(0)->rankText->text, "1.");
  EXPECT_FLOAT_EQ(ListOffset(), CompetitionManager::CARD_HEIGHT * float(rank - 1));

  // Top 20, not yet top 15: the first league achievement is done and waits to be claimed.
  EXPECT_EQ(reports[4], 1);
  EXPECT_EQ(reports[5], 0);
  QuestManager* book = Find<QuestManager>();
  ASSERT_NE(book, nullptr);
  EXPECT_TRUE(book->Find(false, 4)->Completed());
  EXPECT_FALSE(book->Find(false, 5)->Completed());

  // Claimed from the quest book (tapped twice), it pays its 5 gems once.
  const double gems = Currency::currentGems;
  Play("0 tap Profile/Close\n0.6 tap NavButton 0\n", 1.5);
  Button* claim = Named<Button>("Quests/Achievement 4/Claim");
  ASSERT_NE(claim, nullptr);
  ASSERT_TRUE(claim->interactable);
  claim->Click();
  claim->Click();
  Play("1.5 tap ClaimPanel/Claim\n1.5 tap ClaimPanel/Claim\n", 4.0);
  EXPECT_DOUBLE_EQ(Currency::currentGems, gems + 5);
  EXPECT_TRUE(QuestManager::AchievementClaimed(4));
}

TEST_F(LeagueInTheGame, AReopenedBoardIsWorkedOutAgainAndTheTabsOldNameStillOpensIt) {
  Currency::allTimeEarnings = 3e9;
  const int rank = ExpectedRank(3e9);
  // Shown once, then left for the statistics before the menu closes.
  Play("0 tap NavButton 1\n0.6 tap Profile/Tabs/Rivals\n", 1.5);
  ASSERT_NE(Card(rank - 2), nullptr);
  const std::string above = Card(rank - 2)->nameText->text;
  Play("0 tap Profile/Tabs/Statistics\n0.6 tap Profile/Close\n", 1.5);
  EXPECT_EQ(reports[4], 1);

  // Enough more earned to pass the rival just above.
  Currency::allTimeEarnings = 3e11;
  const int higher = ExpectedRank(3e11);
  ASSERT_LT(higher, rank);
  Play("0 tap NavButton 1\n0.6 tap Profile/Tabs/Competition\n", 2.0);
  EXPECT_TRUE(main().Find("Profile/Competition")->activeSelf());
  EXPECT_EQ(reports[4], 2);
  EXPECT_EQ(reports[5], 1);
  EXPECT_EQ(Card(higher - 1)->nameText->text, CompetitionManager::UNNAMED_PLAYER);
  EXPECT_FLOAT_EQ(ListOffset(), CompetitionManager::CARD_HEIGHT * float(higher - 1));
  // The rival passed is now below the player.
  bool passed = false;
  for (int k = higher; k < CompetitionManager::ENTRY_COUNT; ++k)
    passed |= Card(k)->nameText->text == above;
  EXPECT_TRUE(passed) << above;
}

TEST(RenamedObjects, AnOldNameAndPathsInsideItReadAsTheNewOnes) {
  const std::pair<const char*, const char*> cases[] = {
      {"Profile/Tabs/Competition", "Profile/Tabs/Rivals"},
      {"Profile/Tabs/Competition/Label", "Profile/Tabs/Rivals/Label"},
      {"Profile/Tabs/Competitions", "Profile/Tabs/Competitions"},
      {"Profile/Competition", "Profile/Competition"},
      {"Profile/Tabs/Rivals", "Profile/Tabs/Rivals"},
      {"", ""},
  };
  for (const auto& [name, read] : cases) EXPECT_EQ(CurrentObjectName(name), read) << name;
}

}  // namespace
}  // namespace mm
