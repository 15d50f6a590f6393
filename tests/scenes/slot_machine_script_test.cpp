// The slot machine in the built game, played through its landmark as a player does: a whole
// cycle of pulls with its prize claimed (the session in tools/), the spins advert's three spins
// once claimed, and a prize left on the claim panel by a stop, offered and paid once after it.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "support/GameRun.h"

namespace {

class SlotMachineScript : public mm::test::GameRunTest {
 protected:
  const std::string flags = "--seed 7 --now 2026-12-23T10:00:00";
  // Scrolls the park into view and opens the slot machine by its landmark.
  const std::string toTheMachine =
      "1.0 press 270 900\n1.1 move 270 600\n1.2 move 270 300\n1.3 move 270 80\n"
      "1.4 release 270 60\n2.0 press 270 900\n2.1 move 270 600\n2.2 move 270 300\n"
      "2.3 move 270 80\n2.4 release 270 60\n4.0 tap Landmark SlotMachine\n";

  // A save at the slot machine's level with `_spins` spins, at the start of a cycle.
  void NewSave(const std::string& _save, int _spins) {
    ASSERT_EQ(RunGame(_save, "", 1, flags), 0);
    EditSave(_save,
             "UPDATE prefs SET value = 6 WHERE key = 'player_level';"
             "UPDATE prefs SET value = 20.0 WHERE key = 'currency_gems';"
             "UPDATE prefs SET value = " +
                 std::to_string(_spins) + " WHERE key = 'spins';" + mm::test::LessonsShownUpTo(6));
  }
  static std::string Session() {
    std::ifstream in(std::string(MM_ASSETS_DIR) + "/../tools/session-slot-machine.txt");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  const nlohmann::json& Slots() { return dump["slots"]; }
};

}  // namespace

TEST_F(SlotMachineScript, TheSessionPullsAWholeCycleAndClaimsItsPrize) {
  NewSave("save", 3);
  const std::string session = Session();
  ASSERT_FALSE(session.empty());
  ASSERT_EQ(RunGame("save", session, 21, flags), 0);
  EXPECT_EQ(Slots()["pulls"], 3);
  EXPECT_EQ(Slots()["spins"], 0);
  EXPECT_EQ(Slots()["cyclePosition"], 0) << "a whole cycle";
  EXPECT_EQ(Slots()["spinning"], false);
  EXPECT_EQ(Slots()["owedPull"], "");
  EXPECT_EQ(Slots()["countLine"], "0 spins left");
  EXPECT_EQ(dump["save"]["gems"], 25.0) << "the first pull's 5 gems, claimed";
  EXPECT_EQ(dump["quests"]["daily"][2]["progress"], 3.0) << "each pull counts for the quest";
  EXPECT_EQ(dump["popups"]["open"], nullptr);
  EXPECT_EQ(dump["interface"]["menus"], nlohmann::json::array({"SlotMachine"}));
}

TEST_F(SlotMachineScript, TheSpinsAdvertGivesThreeSpinsOnceClaimed) {
  NewSave("save", 0);
  // A double tap asks for one advert; the claim panel shows its spins when it has played.
  ASSERT_EQ(RunGame("save",
                    toTheMachine + "5.0 tap Slot/Advert\n5.0 tap Slot/Advert\n"
                                   "14.0 tap ClaimPanel/Claim\n",
                    16, flags),
            0);
  EXPECT_EQ(Slots()["spins"], 3);
  EXPECT_EQ(dump["adverts"]["finished"], 1);
  EXPECT_EQ(dump["adverts"]["buttons"][0]["usesToday"], 1);
  // The spins are in the save: the next start reads them back.
  ASSERT_EQ(RunGame("save", "", 1, flags), 0);
  EXPECT_EQ(Slots()["spins"], 3);
}

TEST_F(SlotMachineScript, APrizeLeftOnTheClaimPanelIsPaidOnceAfterTheNextStart) {
  NewSave("save", 1);
  ASSERT_EQ(RunGame("save", toTheMachine + "5.0 tap Slot/Spin\n", 9.5, flags), 0);
  ASSERT_EQ(dump["popups"]["open"], "ClaimPanel");
  EXPECT_EQ(Slots()["spins"], 0);
  // The game stops with the prize unclaimed; the next start offers it over the world.
  ASSERT_EQ(RunGame("save", "2.0 tap ClaimPanel/Claim\n", 4, flags), 0);
  EXPECT_EQ(dump["save"]["gems"], 25.0);
  EXPECT_EQ(Slots()["owedPull"], "");
  EXPECT_EQ(Slots()["spinning"], false);
  ASSERT_EQ(RunGame("save", "", 3, flags), 0);
  EXPECT_EQ(dump["popups"]["open"], nullptr) << "never offered again";
  EXPECT_EQ(dump["save"]["gems"], 25.0);
}
