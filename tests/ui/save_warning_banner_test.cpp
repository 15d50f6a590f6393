// The save warning: the main scene shows it, with the reason, while the save file will not take
// the game's changes, and takes it away once a commit lands again.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <set>
#include <string>

#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/UI.h"
#include "scenes/GameScenes.h"
#include "support/CoreFixture.h"
#include "ui/SaveWarningBanner.h"

namespace mm {
namespace {

namespace fs = std::filesystem;

// Checks the save warning first as bare text, then in a running main scene on a real save folder.
// The text test collects the reasons in a set, which drops duplicates, so four entries mean four
// different texts. The scene test stores a level, blocks the save, starts an engine of its own on
// it, then unblocks it and commits a change.
TEST(SaveWarningBannerText, EveryProblemHasItsOwnReason) {
  std::set<std::string> reasons;
  for (SaveWriteProblem p : {SaveWriteProblem::ReadOnly, SaveWriteProblem::DiskFull,
                             SaveWriteProblem::InUse, SaveWriteProblem::Unavailable}) {
    const std::string reason = SaveWarningBanner::ReasonText(p);
    EXPECT_FALSE(reason.empty());
    reasons.insert(reason);
  }
  EXPECT_EQ(reasons.size(), 4u);
  EXPECT_EQ(SaveWarningBanner::ReasonText(SaveWriteProblem::None), "");
}

// A main scene on a save whose write-ahead log is a folder: readable, not writable.
using SaveWarningBannerTest = CoreTest;

TEST_F(SaveWarningBannerTest, TheMainSceneSaysWhyWhileWritesFailAndNotOnceTheyWork) {
  std::string pattern = (fs::temp_directory_path() / "mm-banner-XXXXXX").string();
  const std::string dir = mkdtemp(pattern.data());
  // Stored before the log is blocked, so there is a level to find both during the failure and
  // after it.
  PreferencesStore::Open(dir)->SetInt("player_level", 4);
  fs::create_directory(dir + "/save.db-wal");
  {
    // The fixture has already made its own engine, so the statics are cleared again before a
    // second one starts.
    ResetStatics();
    EngineConfig config;
    config.prefs = PreferencesStore::Open(dir);
    config.services = MakeTestServices(nullptr);
    Engine engine(std::move(config));
    RegisterGameScenes(engine);
    engine.LoadScene(kMainSceneIndex);
    engine.Frame(1.0 / 30);
    engine.Frame(1.0 / 30);
    GameObject* banner = engine.activeScene()->Find("SaveWarningCanvas/SaveWarning");
    ASSERT_NE(banner, nullptr);
    EXPECT_TRUE(banner->activeInHierarchy());
    EXPECT_EQ(engine.activeScene()
                  ->Find("SaveWarningCanvas/SaveWarning/Heading")
                  ->GetComponent<Text>()
                  ->text,
              "Progress is not being saved");
    EXPECT_EQ(engine.activeScene()
                  ->Find("SaveWarningCanvas/SaveWarning/Reason")
                  ->GetComponent<Text>()
                  ->text,
              "The save file cannot be opened.");
    EXPECT_EQ(PlayerPrefs::GetInt("player_level", -1), 4) << "the game read is the player's";

    // The folder is empty, so a plain remove is enough to free the log's name.
    fs::remove(dir + "/save.db-wal");
    // A fresh change gives the store something to commit, and the frame after it lets the banner
    // follow the result.
    PlayerPrefs::SetInt("spins", 2);
    PlayerPrefs::Save();
    engine.Frame(1.0 / 30);
    EXPECT_FALSE(banner->activeInHierarchy());
  }
  // Opened anew once the inner engine is gone, so the level comes from the folder and not from
  // that engine's store.
  EXPECT_EQ(PreferencesStore::Open(dir)->GetInt("player_level", -1), 4);
  ResetStatics();
  fs::remove_all(dir);
}

}  // namespace
}  // namespace mm
