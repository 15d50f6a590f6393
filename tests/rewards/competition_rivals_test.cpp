// The league's rivals as shipped: all 33 there, each with its own name, motto and logo, short
// enough to sit in a card, the richest listed first; a new player starts last and passes a
// rival within the first day of the economy model's player, but no rival with nothing earned.
// A file that breaks a rule is refused whole, saying why, with no rivals left over.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "rewards/CompetitionManager.h"
#include "rewards/CompetitionRivals.h"

namespace mm {
namespace {

constexpr double DAY = 86400;
// What the economy model's regular player has earned by the end of its first day, and of its
// fourth (docs/economy.md, "What the model gives").
constexpr double EARNED_BY_DAY_1 = 9.12e6;
constexpr double EARNED_BY_DAY_4 = 2.5e9;

CompetitionRivals Shipped() {
  std::ifstream in(std::string(MM_ASSETS_DIR) + "/" + CompetitionRivals::FILE);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  CompetitionRivals rivals;
  std::string error;
  EXPECT_TRUE(CompetitionRivals::Parse(text, rivals, error)) << error;
  return rivals;
}

// How many rivals stand at or above `_earned`, `_seconds` after the founding.
int RivalsAhead(const CompetitionRivals& _league, double _earned, double _seconds) {
  int ahead = 0;
  for (const Competition& r : _league.rivals)
    ahead += CompetitionManager::RivalEarnings(r, _seconds) > _earned;
  return ahead;
}

TEST(LeagueRivals, AllAreThereWithTheirOwnNamesMottosAndLogosRichestFirst) {
  const CompetitionRivals league = Shipped();
  ASSERT_EQ(league.rivals.size(), size_t(CompetitionRivals::RIVAL_COUNT));
  std::set<std::string> names, mottos, logos;
  for (size_t k = 0; k < league.rivals.size(); ++k) {
    const Competition& r = league.rivals[k];
    EXPECT_TRUE(names.insert(r.name).second) << r.name;
    EXPECT_TRUE(mottos.insert(r.motto).second) << r.motto;
    EXPECT_TRUE(logos.insert(r.logo).second) << r.logo;
    EXPECT_EQ(r.logo, "logo/rival/" + std::to_string(k)) << r.name;
    EXPECT_FALSE(r.isPlayer);
    // Short enough to show at the card's own size on every screen.
    EXPECT_LE(r.name.size(), 20u) << r.name;
    EXPECT_LE(r.motto.size(), 26u) << r.motto;
    if (k > 0) {
      EXPECT_LT(r.startCash, league.rivals[k - 1].startCash) << r.name;
    }
  }
}

TEST(LeagueRivals, ANewPlayerStartsLastAndPassesARivalOnTheFirstDay) {
  const CompetitionRivals league = Shipped();
  EXPECT_EQ(RivalsAhead(league, 0, 0), CompetitionRivals::RIVAL_COUNT);
  EXPECT_EQ(RivalsAhead(league, 0, 30 * DAY), CompetitionRivals::RIVAL_COUNT);
  EXPECT_LT(RivalsAhead(league, EARNED_BY_DAY_1, DAY), CompetitionRivals::RIVAL_COUNT);
  // ... and the top of the league is still far off after the first days.
  EXPECT_GT(RivalsAhead(league, EARNED_BY_DAY_4, 4 * DAY), 5);
}

TEST(LeagueRivals, ABadFileIsRefusedWhole) {
  const std::string one =
      R"({"name":"A","motto":"B","logo":"logo/rival/0","startCash":1,"earningsPerSecond":1})";
  const auto rivals = [](const std::string& _rows) { return R"({"rivals": [)" + _rows + "]}"; };
  std::string thirtyTwo = one;
  for (int i = 1; i < 32; ++i) thirtyTwo += "," + one;
  struct Case {
    std::string text;
    const char* reason;
  } cases[] = {
      {"not json", "not valid JSON"},
      {R"({"companies": []})", "needs a \"rivals\" list"},
      {rivals(thirtyTwo), "needs 33 rivals, has 32"},
      {rivals(thirtyTwo + ",7"), "rivals[32] is not an object"},
      {rivals(thirtyTwo + R"(,{"motto":"B","logo":"l","startCash":1,"earningsPerSecond":1})"),
       "rivals[32]: \"name\" must be a text"},
      {rivals(thirtyTwo + R"(,{"name":"A","motto":"","logo":"l","startCash":1,)"
                          R"("earningsPerSecond":1})"),
       "rivals[32]: \"motto\" must be a text"},
      {rivals(thirtyTwo + R"(,{"name":"A","motto":"B","logo":"l","startCash":-1,)"
                          R"("earningsPerSecond":1})"),
       "rivals[32]: \"startCash\" must be a number of 0 or more"},
      {rivals(thirtyTwo + R"(,{"name":"A","motto":"B","logo":"l","startCash":1,)"
                          R"("earningsPerSecond":"fast"})"),
       "rivals[32]: \"earningsPerSecond\" must be a number of 0 or more"},
  };
  for (const Case& c : cases) {
    CompetitionRivals read;
    read.rivals.resize(3);
    std::string error;
    EXPECT_FALSE(CompetitionRivals::Parse(c.text, read, error)) << c.text.substr(0, 80);
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    EXPECT_TRUE(read.rivals.empty());
  }
}

}  // namespace
}  // namespace mm
