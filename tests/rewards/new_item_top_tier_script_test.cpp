// The new item panel of a chain's last tier, played through the real game from the outside: an
// Iron board with two items one tier below the top and two more below a tier still to find. The
// merge into the top tier shows the "all items discovered" message and then, however the message
// is closed, the panel of that tier, with no next item to find. However that panel ends (its
// close button or the back key), the next new tier on the board gets its own panel, and every
// panel counts toward the "Discover N items" achievements.
#include <gtest/gtest.h>

#include <string>

#include "support/GameRun.h"

namespace {

constexpr const char* FLAGS = "--seed 7 --now 2026-12-23T10:00:00";
constexpr int TOP = 25;          // the last tier of the Iron chain
constexpr int HOLE = 10;         // a lower tier not yet found
constexpr int ACHIEVEMENTS = 4;  // "Discover 5 / 15 / 30 / 60 items"
const std::string PANEL = "PopupCanvas/Popups/NewItemPopup/Backdrop/NewItem/";

// The merge into the top tier; the message shows first and the panel waits its turn.
constexpr const char* TOP_MERGE =
    "3.5 tap MergeIron\n"
    "5.0 press MergeIron/Slot 0\n"
    "5.2 move MergeIron/Slot 1\n"
    "5.4 release MergeIron/Slot 1\n";
constexpr const char* CLOSE_MESSAGE = "7.5 tap InfoMessage/Close\n";
// The second merge, into the tier not yet found, once the first panel has gone.
constexpr const char* HOLE_MERGE =
    "13.0 press MergeIron/Slot 2\n"
    "13.2 move MergeIron/Slot 3\n"
    "13.4 release MergeIron/Slot 3\n";

class NewItemTopTierScript : public mm::test::GameRunTest {
 protected:
  // A save past the intro whose Iron board holds two items of tier 24 (cells 0 and 1) and two of
  // tier 9 (cells 2 and 3), with every tier up to 24 found but tier 10 and the top one.
  void SeedSave() {
    ASSERT_EQ(RunGame("save", "", 1, FLAGS), 0);
    std::string found(TOP, '1');
    found[HOLE] = '0';
    EditSave("save",
             "UPDATE prefs SET value = '25251010' || substr(value, 9) WHERE key = 'player_merge_0';"
             "UPDATE prefs SET value = 24 WHERE key = 'player_merge_0_level';"
             "UPDATE prefs SET value = '" +
                 found + "' || substr(value, " + std::to_string(TOP + 1) +
                 ") WHERE key = 'player_item_discovered_0';"
                 // Past the first level, and the machine's prestige tab already seen: no
                 // lesson and no level-up comes between the merges and their panels.
                 "UPDATE prefs SET value = 2 WHERE key = 'player_level';"
                 "UPDATE prefs SET value = 1 WHERE key = 'tutorial7';" +
                 mm::test::LessonsShownUpTo(2));
    CopySave("save", "seeded");
  }
  std::string TextOf(const std::string& _name) const {
    for (const auto& t : dump["texts"])
      if (t["name"] == _name) return t["text"];
    return "<not shown>";
  }
  void ExpectPanelsCounted(int _panels) const {
    for (int a = 0; a < ACHIEVEMENTS; ++a)
      EXPECT_EQ(dump["quests"]["achievements"][a]["progress"], _panels) << "achievement " << a;
  }
};

}  // namespace

TEST_F(NewItemTopTierScript, TheTopTierGetsItsPanelAfterTheAllDiscoveredMessage) {
  ASSERT_NO_FATAL_FAILURE(SeedSave());
  ASSERT_EQ(RunGame("save", TOP_MERGE, 7, FLAGS), 0);
  EXPECT_EQ(dump["machines"][0]["cells"][1]["tier"], TOP);
  EXPECT_EQ(dump["interface"]["popups"], nlohmann::json::array({"InfoMessage"}));
  EXPECT_EQ(TextOf("PopupCanvas/Popups/InfoMessagePopup/Backdrop/InfoMessage/Info"),
            "You've discovered all the items of the Iron machine! Stay tuned for an update full "
            "of new items to discover!");

  struct Case {
    const char* how;
    const char* close;
  } cases[] = {
      {"the message closed with its button", CLOSE_MESSAGE},
      {"the message closed with the back key", "7.5 back\n"},
  };
  int run = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    const std::string save = "run" + std::to_string(run++);
    CopySave("seeded", save);
    ASSERT_EQ(RunGame(save, std::string(TOP_MERGE) + c.close, 11, FLAGS), 0);
    EXPECT_EQ(dump["interface"]["popups"], nlohmann::json::array({"NewItem"}));
    EXPECT_EQ(TextOf(PANEL + "NameBlock/Name"), "Ancient Iron Relic");
    EXPECT_EQ(TextOf(PANEL + "NextItem/Label"), "<not shown>") << "nothing after the top tier";
    ExpectPanelsCounted(1);
  }
}

TEST_F(NewItemTopTierScript, AfterTheTopTierPanelTheNextNewTierStillGetsOne) {
  ASSERT_NO_FATAL_FAILURE(SeedSave());
  struct Case {
    const char* how;
    const char* close;
  } cases[] = {
      {"closed with its button", "11.5 tap NewItem/Close\n"},
      {"closed with the back key", "11.5 back\n"},
  };
  int run = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    const std::string save = "run" + std::to_string(run++);
    CopySave("seeded", save);
    ASSERT_EQ(
        RunGame(save, std::string(TOP_MERGE) + CLOSE_MESSAGE + c.close + HOLE_MERGE, 15, FLAGS), 0);
    EXPECT_EQ(dump["machines"][0]["cells"][3]["tier"], HOLE);
    EXPECT_EQ(dump["interface"]["popups"], nlohmann::json::array({"NewItem"}));
    EXPECT_EQ(dump["eventQueue"], 1) << "only the second panel waits in the queue";
    ExpectPanelsCounted(2);
  }
}
