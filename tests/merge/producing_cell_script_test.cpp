// Drops beside an item in production, played through the real game from the outside. The Iron
// board holds a tier-1 item in production (its ghost in cell 1) and two tier-3 items; a money
// box of tier 1 and a golden box wait to drop. They land in the free cells around the ghost,
// never on it. A merge into a tier not yet found levels the machine up, which rebuilds the board
// from the save: the money box stays a money box, the ghost stays with its production slot, and
// no second copy of the producing item appears. A restart restores the same board.
#include <gtest/gtest.h>

#include <string>

#include "support/GameRun.h"

namespace {

constexpr const char* FLAGS = "--seed 7 --now 2026-12-23T10:00:00";
constexpr int BOARD_CELLS = 36;  // the production slots follow the cells in the board string

constexpr const char* MERGE_TO_NEW_TIER =
    "3.5 tap MergeIron\n"
    "5.0 press MergeIron/Slot 3\n"
    "5.2 move MergeIron/Slot 4\n"
    "5.4 release MergeIron/Slot 4\n";

class ProducingCellScript : public mm::test::GameRunTest {
 protected:
  // Cells 1 (tier 1, the ghost as the save writes it), 3 and 4 (tier 3); production slot 0
  // makes tier 1; tiers 0 to 3 found; a money box of tier 1 and a golden box of tier 2 queued.
  void SeedSave() {
    ASSERT_EQ(RunGame("save", "", 1, FLAGS), 0);
    std::string board = "0002000404";
    board.resize(BOARD_CELLS * 2, '0');
    board += "02";
    EditSave(
        "save",
        "UPDATE prefs SET value = '" + board + "' || substr(value, " +
            std::to_string(board.size() + 1) +
            ") WHERE key = 'player_merge_0';"
            "UPDATE prefs SET value = 3 WHERE key = 'player_merge_0_level';"
            "UPDATE prefs SET value = '11110' || substr(value, 6)"
            " WHERE key = 'player_item_discovered_0';"
            "INSERT OR REPLACE INTO prefs VALUES ('player_merge_0_drops', 'string', '301202')");
  }
  void ExpectSoundBoard(const std::string& _when) const {
    SCOPED_TRACE(_when);
    const auto& iron = dump["machines"][0];
    const auto& cells = iron["cells"];
    EXPECT_EQ(cells[0]["tier"], 1) << "the money box landed in the first free cell";
    EXPECT_EQ(cells[0]["wrapper"], 3) << "and is still a money box";
    EXPECT_EQ(cells[0]["ghostTier"], -1);
    EXPECT_EQ(cells[1]["tier"], -1) << "no real copy of the producing item";
    EXPECT_EQ(cells[1]["ghostTier"], 1) << "the ghost stays with its production slot";
    EXPECT_EQ(cells[2]["tier"], 2) << "the golden box landed past the ghost";
    EXPECT_EQ(iron["production"][0]["tier"], 1);
    EXPECT_TRUE(iron["drops"]["moneyBoxes"].empty());
    EXPECT_TRUE(iron["drops"]["goldenBoxes"].empty());
    int tierOnes = 0;
    for (const auto& cell : cells) tierOnes += cell["tier"] == 1 || cell["ghostTier"] == 1;
    EXPECT_EQ(tierOnes, 2) << "the money box and the ghost, nothing else of tier 1";
  }
};

}  // namespace

TEST_F(ProducingCellScript, ALevelUpAndARestartKeepTheMoneyBoxAndTheGhostApart) {
  ASSERT_NO_FATAL_FAILURE(SeedSave());
  ASSERT_EQ(RunGame("save", MERGE_TO_NEW_TIER, 9, FLAGS), 0);
  EXPECT_EQ(dump["machines"][0]["cells"][4]["tier"], 4);
  EXPECT_EQ(dump["machines"][0]["level"], 4) << "the new tier levelled the machine up";
  ExpectSoundBoard("after the level-up's rebuild");

  ASSERT_EQ(RunGame("save", "", 2, FLAGS), 0);
  ExpectSoundBoard("after a restart");
}
