// A prestige played through the real main scene, from the outside: an Iron machine at level 24
// with two tier-4 items and 6 x 10^10 cash, opened, its prestige tab pulled, the prestige chosen
// and confirmed. The price is paid, the count rises, and the machine starts again: level 0 and
// an empty board, in the running game and in the save it leaves.
#include <gtest/gtest.h>

#include <string>

#include "support/GameRun.h"

namespace {

class PrestigeScript : public mm::test::GameRunTest {};

// The prestige tab shows its lesson the first time it is there: read, then on.
constexpr const char* PRESTIGE =
    "3.5 tap MergeIron\n"
    "4.5 tap Tutorial/Next\n"
    "6.0 tap PrestigeTab/Handle\n"
    "7.5 tap PrestigeTab/Body/Prestige\n"
    "9.0 tap Prestige/Confirm\n";

}  // namespace

TEST_F(PrestigeScript, APrestigeStartsTheMachineAgainInTheGameAndInTheSave) {
  const std::string flags = "--seed 7 --now 2026-12-23T10:00:00";
  ASSERT_EQ(RunGame("save", "", 1, flags), 0);
  EditSave("save",
           "UPDATE prefs SET value = '0404' || substr(value, 5) WHERE key = 'player_merge_0';"
           "UPDATE prefs SET value = 24 WHERE key = 'player_merge_0_level';"
           "UPDATE prefs SET value = 60000000000.0 WHERE key = 'currency_money'");
  ASSERT_EQ(RunGame("save", PRESTIGE, 13, flags), 0);
  EXPECT_EQ(dump["prestige"]["lines"][0]["count"], 1);
  EXPECT_LT(dump["save"]["cash"].get<double>(), 6e10 - 5e10);
  const auto& iron = dump["machines"][0];
  EXPECT_EQ(iron["level"], 0);
  for (const auto& cell : iron["cells"]) EXPECT_EQ(cell["tier"], -1) << cell;

  // After a restart the machine is still the one the prestige left.
  ASSERT_EQ(RunGame("save", "", 1, flags), 0);
  EXPECT_EQ(dump["machines"][0]["level"], 0);
  for (const auto& cell : dump["machines"][0]["cells"]) EXPECT_EQ(cell["tier"], -1) << cell;
  EXPECT_EQ(dump["prestige"]["lines"][0]["count"], 1);
}
