// The time warp's advert from the outside, with the desktop's simulated advertising SDK: a
// headless run at level 12 that opens the shop's time warp and taps its advert button (twice)
// shows one advert; watched to the end it offers its cash once on the claim panel, which pays
// it once (tapped twice) and counts one use of the day; closed early with Advert/Close it pays
// nothing, offers nothing and counts no use.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

namespace fs = std::filesystem;

namespace {

constexpr const char* OPEN_AND_WATCH =
    "1.0 tap NavButton 6\n"
    "2.0 tap TimeWarpBox/Warp10m/Buy\n"
    "2.1 tap TimeWarpBox/Warp10m/Buy\n";

class TimeWarpAdvertScript : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("mm_warp_advert_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    ASSERT_EQ(Run("base", "", 1), 0);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dir / "base_save" / "save.db").c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, "UPDATE prefs SET value = 12 WHERE key = 'player_level'", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
  }
  void TearDown() override { fs::remove_all(dir); }

  // A run on a copy of the base save, at the base run's clock (no time away, no pop-ups).
  int Run(const std::string& _name, const std::string& _script, double _seconds) {
    const fs::path save = dir / (_name + "_save");
    if (_name != "base") fs::copy(dir / "base_save", save, fs::copy_options::recursive);
    std::ofstream(dir / "script.txt") << _script;
    const std::string cmd = std::string(MM_MERGEMILL_EXE) +
                            " --headless --seed 7 --now 2026-12-23T10:00:00 --seconds " +
                            std::to_string(_seconds) + " --save-dir " + save.string() +
                            " --script " + (dir / "script.txt").string() + " --dump-state " +
                            (dir / "dump.json").string() + " >/dev/null 2>&1";
    const int status = std::system(cmd.c_str());
    dump = nlohmann::json();
    std::ifstream(dir / "dump.json") >> dump;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  int UsesToday() const {
    for (const auto& b : dump["adverts"]["buttons"])
      if (b["saveId"] == "3_") return b["usesToday"].get<int>();
    return -1;
  }
  nlohmann::json dump;
  fs::path dir;
};

}  // namespace

TEST_F(TimeWarpAdvertScript, AWatchedAdvertIsShownOnceAndItsCashPaidOnce) {
  ASSERT_EQ(Run("before", "", 1), 0);
  const double cash = dump["save"]["cash"].get<double>();

  ASSERT_EQ(Run("watched", OPEN_AND_WATCH, 9), 0);
  EXPECT_EQ(dump["adverts"]["shown"], 1);
  EXPECT_EQ(dump["adverts"]["finished"], 1);
  EXPECT_EQ(dump["adverts"]["aborted"], 0);
  ASSERT_EQ(dump["popups"]["claims"].size(), 1u) << dump["popups"];
  EXPECT_EQ(dump["popups"]["claims"][0]["type"], "Coins");
  const double amount = dump["popups"]["claims"][0]["amount"].get<double>();
  EXPECT_GT(amount, 0);
  EXPECT_DOUBLE_EQ(dump["boost"]["timeWarpOwed"].get<double>(), amount);
  EXPECT_EQ(UsesToday(), 1);

  ASSERT_EQ(
      Run("claimed",
          std::string(OPEN_AND_WATCH) + "9.0 tap ClaimPanel/Claim\n9.1 tap ClaimPanel/Claim\n", 11),
      0);
  EXPECT_DOUBLE_EQ(dump["save"]["cash"].get<double>(), cash + amount);
  EXPECT_DOUBLE_EQ(dump["boost"]["timeWarpOwed"].get<double>(), 0);
  EXPECT_TRUE(dump["popups"]["claims"].empty());
}

TEST_F(TimeWarpAdvertScript, AnAdvertClosedEarlyPaysNothing) {
  ASSERT_EQ(Run("before", "", 1), 0);
  const double cash = dump["save"]["cash"].get<double>();
  ASSERT_EQ(Run("closed", std::string(OPEN_AND_WATCH) + "3.5 tap Advert/Close\n", 10), 0);
  EXPECT_EQ(dump["adverts"]["shown"], 1);
  EXPECT_EQ(dump["adverts"]["finished"], 0);
  EXPECT_EQ(dump["adverts"]["aborted"], 1);
  EXPECT_EQ(dump["adverts"]["onScreen"], false);
  EXPECT_TRUE(dump["popups"]["claims"].empty());
  EXPECT_DOUBLE_EQ(dump["boost"]["timeWarpOwed"].get<double>(), 0);
  EXPECT_DOUBLE_EQ(dump["save"]["cash"].get<double>(), cash);
  EXPECT_EQ(UsesToday(), 0);
}
