// The game from the outside: a headless run opens the Iron machine with a tap on its name,
// merges the two goods the belt brought by a press, a move and a release on named cells, puts
// the result into production, and leaves. The save's board string and the state dump show the
// result.
#include <gtest/gtest.h>

#include <string>

#include "platform/prefs/PreferencesStore.h"
#include "support/GameRun.h"

namespace {

class MergeScriptTest : public mm::test::GameRunTest {
 protected:
  int Run(const std::string& _script, double _seconds) {
    return RunGame("save", _script, _seconds);
  }
};

}  // namespace

TEST_F(MergeScriptTest, ADragOnNamedCellsMergesAndTheSavedBoardShowsIt) {
  // The Iron drill mines a boxed tier-0 good every 20 s and the belt carries it in; two have
  // landed and opened themselves by 60 s.
  const std::string script =
      "5.0 tap MergeIron\n"
      "60.0 press MergeIron/Slot 0\n"
      "60.2 move MergeIron/Slot 1\n"
      "60.4 release MergeIron/Slot 1\n"
      "61.5 press MergeIron/Slot 1\n"
      "61.7 move MergeIron/Production 0\n"
      "61.9 release MergeIron/Production 0\n";
  ASSERT_EQ(Run(script, 63), 0);

  const auto& iron = dump["machines"][0];
  EXPECT_EQ(iron["open"], true);
  EXPECT_EQ(iron["cells"][0]["tier"], -1);
  EXPECT_EQ(iron["cells"][1]["ghostTier"], 1);
  EXPECT_EQ(iron["production"][0]["tier"], 1);
  EXPECT_GE(dump["save"]["playerXP"].get<int>(), 7) << "a merge into tier 1 gives 7";

  auto store = mm::PreferencesStore::Open((dir / "save").string());
  const std::string board = store->GetString("player_merge_0", "");
  ASSERT_EQ(board.size(), 87u);
  EXPECT_EQ(board.substr(0, 4), "0002") << "cell 0 emptied, cell 1 holds tier 1 (its ghost)";
  EXPECT_EQ(board.substr(36 * 2, 2), "02") << "the production slot is saved too";
  EXPECT_EQ(store->GetInt("player_merge_0_level", -1), 1) << "a new tier levels the machine";
}
