// The game from the outside: a headless run opens the Iron machine with a tap on its name,
// merges the two goods the belt brought by a press, a move and a release on named cells, closes
// the new tier's panel, puts the result into production, and leaves. The save's board string
// and the state dump show the result; left running with the merge view closed, the copies ride
// to the shop and are sold, and the top bar shows the cash they earned.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/prefs/PreferencesStore.h"
#include "support/GameRun.h"

namespace {

class MergeScriptTest : public mm::test::GameRunTest {
 protected:
  int Run(const std::string& _script, double _seconds, const std::string& _save = "save") {
    return RunGame(_save, _script, _seconds);
  }
};

}  // namespace

namespace {
// The Iron drill mines a boxed tier-0 good every 20 s and the belt carries it in; two have
// landed and opened themselves by 60 s.
constexpr const char* MERGE_AND_PRODUCE =
    "5.0 tap MergeIron\n"
    "60.0 press MergeIron/Slot 0\n"
    "60.2 move MergeIron/Slot 1\n"
    "60.4 release MergeIron/Slot 1\n"
    // The new tier's panel: its close is live once its animation has played.
    "64.5 tap NewItem/Close\n";
// On the save past the intro the first merge reaches level 2: its panel and the intro's second
// part, then back into the machine.
const std::string PRODUCE = mm::test::SecondLessonAt(69.0) +
                            "77.0 tap MergeIron\n"
                            "78.5 press MergeIron/Slot 1\n"
                            "78.7 move MergeIron/Production 0\n"
                            "78.9 release MergeIron/Production 0\n";

std::string TextOf(const nlohmann::json& _dump, const std::string& _name) {
  for (const auto& t : _dump["texts"])
    if (t["name"] == _name) return t["text"];
  return "<not shown>";
}
}  // namespace

TEST_F(MergeScriptTest, ADragOnNamedCellsMergesAndTheSavedBoardShowsIt) {
  ASSERT_EQ(Run(MERGE_AND_PRODUCE, 61.5), 0);  // the merge has played; the new tier's panel shows

  const auto& iron = dump["machines"][0];
  EXPECT_EQ(iron["open"], true);
  EXPECT_EQ(iron["cells"][0]["tier"], -1);
  EXPECT_EQ(iron["cells"][1]["tier"], 1);
  // The first merge after the intro gives the experience that reaches level 2.
  EXPECT_EQ(dump["save"]["playerLevel"], 2) << "the first merge reaches level 2";
  EXPECT_EQ(dump["interface"]["popups"], nlohmann::json::array({"NewItem"}));
  EXPECT_EQ(dump["quests"]["achievements"][0]["progress"], 1) << "one item discovered";

  auto store = mm::PreferencesStore::Open((dir / "save").string());
  const std::string board = store->GetString("player_merge_0", "");
  ASSERT_EQ(board.size(), 87u);
  EXPECT_EQ(board.substr(0, 4), "0002") << "cell 0 emptied, cell 1 holds tier 1";
  EXPECT_EQ(store->GetInt("player_merge_0_level", -1), 1) << "a new tier levels the machine";

  // Past the panel, the merged item goes into production: the board keeps its ghost, and the
  // production slot is saved too.
  ASSERT_EQ(Run(MERGE_AND_PRODUCE + PRODUCE, 80, "later"), 0);
  EXPECT_TRUE(dump["interface"]["popups"].empty());
  EXPECT_EQ(dump["machines"][0]["cells"][1]["ghostTier"], 1);
  EXPECT_EQ(dump["machines"][0]["production"][0]["tier"], 1);
  store = mm::PreferencesStore::Open((dir / "later").string());
  EXPECT_EQ(store->GetString("player_merge_0", "").substr(36 * 2, 2), "02");
}

TEST_F(MergeScriptTest, ProducedCopiesAreSoldAndTheTopBarShowsTheCash) {
  ASSERT_EQ(Run(MERGE_AND_PRODUCE + PRODUCE + "79.5 tap MergeView/Close\n", 133), 0);
  EXPECT_EQ(dump["machines"][0]["open"], false);
  const double earned = dump["save"]["allTimeEarnings"].get<double>();
  EXPECT_GT(earned, 0) << "copies of the tier-1 good reached the shop and were sold";
  EXPECT_DOUBLE_EQ(dump["save"]["cash"].get<double>(), 20000 + earned);
  const long shown = std::lround(dump["save"]["cash"].get<double>());
  std::string digits = std::to_string(shown);
  for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3) digits.insert(i, ",");
  EXPECT_EQ(TextOf(dump, "TopBarCanvas/TopBar/Cash/Amount"), digits);
}

// A drop on a busy production slot trades, as two cells do: the producing item goes back to
// its own cell and the carried one takes the slot.
TEST_F(MergeScriptTest, ADropOnABusyProductionSlotTradesItsItem) {
  const std::string flags = "--seed 7 --now 2026-12-23T10:00:00";
  ASSERT_EQ(RunGame("save", "", 1, flags), 0);
  // Two goods of different tiers, side by side.
  EditSave("save",
           "UPDATE prefs SET value = '0203' || substr(value, 5) WHERE key = 'player_merge_0';"
           "UPDATE prefs SET value = 1 WHERE key = 'player_merge_0_level'");
  const std::string script =
      "3.5 tap MergeIron\n"
      "5.0 press MergeIron/Slot 0\n"
      "5.2 move MergeIron/Production 0\n"
      "5.4 release MergeIron/Production 0\n"
      "6.0 press MergeIron/Slot 1\n"
      "6.2 move MergeIron/Production 0\n"
      "6.4 release MergeIron/Production 0\n";
  ASSERT_EQ(RunGame("save", script, 8, flags), 0);
  const auto& iron = dump["machines"][0];
  EXPECT_EQ(iron["production"][0]["tier"], 2) << "the second good produces";
  EXPECT_EQ(iron["cells"][0]["tier"], 1) << "the first is back in its cell";
  EXPECT_EQ(iron["cells"][1]["tier"], -1) << "the second's cell keeps its place in production";
}

// The production row answers every tap: a padlock with the level that opens it, an empty slot
// (the extra one too) with what it is for.
TEST_F(MergeScriptTest, LockedAndEmptyProductionSlotsAnswerATap) {
  const std::string script =
      "3.5 tap MergeIron\n"
      "5.0 tap MergeIron/Production 1\n"
      "6.0 tap MergeIron/Production 2\n";
  ASSERT_EQ(Run(script, 7), 0);
  EXPECT_EQ(dump["machines"][0]["production"][1]["locked"], true);
  EXPECT_EQ(dump["notifications"], nlohmann::json::array({"Opens at machine level 3",
                                                          "Drag an item here to make copies"}));
}
