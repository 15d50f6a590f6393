// A played session of the built game at level 3: the first visitor of the run (the sun) comes
// once the advert has loaded and its pause is over, a tap on it opens the pop-up with the free
// offer of the first opening ever, its award is claimed and starts the income boost; then a
// pull of the world past its top drops the perk, and a tap on it credits it.
#include <gtest/gtest.h>

#include <string>

#include "support/GameRun.h"

namespace {

class VisitorsScript : public mm::test::GameRunTest {
 protected:
  const std::string flags = "--seed 7 --now 2026-12-23T10:00:00";
};

}  // namespace

TEST_F(VisitorsScript, TheSunsFreeBonusIsClaimedAndThePerkIsCredited) {
  ASSERT_EQ(RunGame("save", "", 1, flags), 0);
  EditSave("save",
           "UPDATE prefs SET value = 3 WHERE key = 'player_level';"
           "UPDATE prefs SET value = 1 WHERE key = 'introTutorial';" +
               mm::test::LessonsShownUpTo(3));
  const std::string script =
      "31.0 tap Visitor\n"
      "33.5 tap TapBonus/Free\n"
      "35.0 tap ClaimPanel/Claim\n"
      // A nudge up, then a long pull down in the next frame: the world is thrown past its top.
      "38.00 press 270 480\n"
      "38.04 move 270 460\n"
      "38.07 move 270 760\n"
      "38.50 release 270 760\n"
      "40.0 tap Perk\n";
  ASSERT_EQ(RunGame("save", script, 43, flags), 0);
  const auto& visitors = dump["visitors"];
  EXPECT_EQ(visitors["taps"], 1);
  EXPECT_EQ(visitors["visitorsSoFar"], 1);
  EXPECT_FALSE(visitors["onScreen"].get<bool>()) << "the visitor left with its award";
  EXPECT_EQ(visitors["openingCount"], 0);
  EXPECT_FALSE(visitors["popupOpen"].get<bool>());
  EXPECT_TRUE(dump["boost"]["on"].get<bool>());
  EXPECT_TRUE(dump["popups"]["queue"].empty());
  const auto& perk = dump["perk"];
  EXPECT_TRUE(perk["dropped"].get<bool>());
  EXPECT_TRUE(perk["credited"].get<bool>());
  EXPECT_EQ(perk["reward"], "Gem");
  EXPECT_DOUBLE_EQ(dump["save"]["gems"].get<double>(), perk["amount"].get<double>());
}
