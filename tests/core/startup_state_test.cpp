// The state the start-up sequence prepares: player statistics read from the save (with their
// repairs), the tutorial queries while no tutorial runs, and the save's own pause, resume and
// quit paths, including the fresh start for a player who leaves during the intro.
#include <string>
#include <vector>

#include "app/IntroRestart.h"
#include "core/SaveData.h"
#include "core/SceneContext.h"
#include "support/CoreFixture.h"

namespace mm {
namespace {

// Checks what SetupPlayerStats makes of the saved values, how the static tutorial queries answer,
// and when leaving the game wipes the save. Each test starts from a new save, changes saved keys
// or public fields, then runs the setup or drives the engine and reads the results back. The
// lifecycle tests add a scene with the save, restart and tutorial components, so that pausing,
// resuming and quitting the engine act on them.
class StartupStateTest : public CoreTest {
 protected:
  StartupStateTest() { SaveData::FirstTimeSetup(); }
};

TEST_F(StartupStateTest, StatisticsOfANewSave) {
  std::vector<std::string> heard;
  struct Ear {
    std::vector<std::string>* heard;
    void Stats() { heard->push_back("stats"); }
    void Xp() { heard->push_back("xp"); }
  } ear{&heard};
  // The XP listener is added first, yet "stats" is expected first: the order comes from the setup
  // raising the loaded event before the XP event.
  PlayerStats::onXpGivenEvent.Add(Listener<>::Of(&ear, &Ear::Xp));
  PlayerStats::onStatsLoadedEvent.Add(Listener<>::Of(&ear, &Ear::Stats));
  PlayerStats::SetupPlayerStats();
  EXPECT_EQ(PlayerStats::playerLevel, 1);
  EXPECT_EQ(PlayerStats::playerXP, 0);
  EXPECT_EQ(PlayerStats::secondsSinceLogin, 0);  // no last login yet
  EXPECT_EQ(heard, (std::vector<std::string>{"stats", "xp"}));
  EXPECT_TRUE(ErrorMessages().empty());
}

TEST_F(StartupStateTest, ALevelOfZeroOrLessIsLevelOne) {
  for (int level : {0, -1, -40}) {
    // The setup reads the save again on every call, so each bad level can simply overwrite the
    // last one.
    SaveData::SaveSet("player_level", level);
    PlayerStats::SetupPlayerStats();
    EXPECT_EQ(PlayerStats::playerLevel, 1) << level;
  }
}

TEST_F(StartupStateTest, ALostIntroFlagIsRestoredForAnExperiencedPlayer) {
  SaveData::SaveSet("player_level", 3);
  PlayerStats::SetupPlayerStats();
  EXPECT_EQ(SaveData::SaveGetInt("introTutorial"), 1);
  EXPECT_TRUE(analytics().HasError(ErrorSeverity::Info, "Players tutorial data was wrong fixing"));
  // The repaired flag must already be written out when the setup returns, not left waiting for a
  // later save.
  EXPECT_FALSE(store().HasPendingWrites());
}

TEST_F(StartupStateTest, TimeAwayComesFromTheLastLoginAndIsNeverNegative) {
  SaveData::SaveSetTimeStamp("player_last_login");
  clock().AdvanceGameTime(7200.5);
  PlayerStats::SetupPlayerStats();
  EXPECT_EQ(PlayerStats::secondsSinceLogin, 7200);

  // The device clock was set back a day since the last login.
  clock().Set(clock().Now().AddSeconds(-86400));
  // The clock went 7200.5 s forward and 86400 s back, so it stands 79199.5 s before the stamp; the
  // result is held at 0.
  PlayerStats::SetupPlayerStats();
  EXPECT_EQ(PlayerStats::secondsSinceLogin, 0);
}

TEST_F(StartupStateTest, TutorialQueriesWithoutAndWithARunningTutorial) {
  EXPECT_FALSE(TutorialGuide::IsTutorialActive(SceneContext::Active(), -1));
  EXPECT_FALSE(TutorialGuide::IsTutorialActive(SceneContext::Active(), 4));
  EXPECT_FALSE(TutorialGuide::IsTutorialComponentDisabled(SceneContext::Active(), -1));

  Scene& scene = engine().CreateScene("MainScene");
  auto* ftue = scene.CreateObject("Tutorial")->AddComponent<TutorialGuide>();
  ASSERT_EQ(SceneContext::FindActive<TutorialGuide>(), ftue);
  EXPECT_EQ(ftue->tutorialID, -1000);
  // A guide in the scene is not enough: isTutorialActive is still false, so even -1, which matches
  // whichever tutorial is running, gets a no.
  EXPECT_FALSE(TutorialGuide::IsTutorialActive(SceneContext::Active(), -1));
  EXPECT_FALSE(TutorialGuide::IsTutorialComponentDisabled(SceneContext::Active(), 3));

  ftue->isTutorialActive = true;
  ftue->tutorialID = 4;
  // Step 1 selects the second entry, {3}. Component 3 is the one this step leaves enabled, so
  // asking about 3 gives false and asking about -1 gives true; here -1 is no wildcard.
  ftue->currentTutorial = {{0}, {3}};
  ftue->currentStep = 1;
  EXPECT_TRUE(TutorialGuide::IsTutorialActive(SceneContext::Active(), -1));
  EXPECT_TRUE(TutorialGuide::IsTutorialActive(SceneContext::Active(), 4));
  EXPECT_FALSE(TutorialGuide::IsTutorialActive(SceneContext::Active(), 5));
  EXPECT_FALSE(TutorialGuide::IsTutorialComponentDisabled(SceneContext::Active(), 3));
  EXPECT_TRUE(TutorialGuide::IsTutorialComponentDisabled(SceneContext::Active(), -1));
}

class SaveLifecycleTest : public StartupStateTest {
 protected:
  SaveLifecycleTest() {
    // Scene 0 gets an empty builder, so the restart has a splash scene to load.
    engine().RegisterScene(0, "SplashScene", [](Scene&) {});
    Scene& scene = engine().CreateScene("MainScene", 1);
    GameObject* managers = scene.CreateObject("SaveData");
    managers->AddComponent<SaveData>();
    managers->AddComponent<IntroRestart>();
    ftue = scene.CreateObject("Tutorial")->AddComponent<TutorialGuide>();
    engine().Frame(0.02);
  }
  void RunIntro() {
    ftue->isTutorialActive = true;
    ftue->tutorialID = 4;
  }
  TutorialGuide* ftue = nullptr;
};

TEST_F(SaveLifecycleTest, LeavingDuringTheIntroAtLevelOneStartsOver) {
  RunIntro();
  engine().Pause();
  EXPECT_GT(store().Count(), 0u);  // a pause alone keeps the save
  engine().Resume(60);
  EXPECT_EQ(store().Count(), 0u);
  EXPECT_TRUE(analytics().HasDesign("Tutorial:Stage1 Paused"));
  // The splash scene is looked for only after another frame, which gives a scene load requested
  // during the resume time to happen.
  engine().Frame(0.02);
  ASSERT_NE(engine().activeScene(), nullptr);
  EXPECT_EQ(engine().activeScene()->name(), "SplashScene");
}

TEST_F(SaveLifecycleTest, QuittingDuringTheIntroAtLevelOneLeavesNoSave) {
  RunIntro();
  engine().Quit();
  EXPECT_EQ(store().Count(), 0u);
  // Nothing may be left waiting to be written either, or a late write could bring part of the save
  // back.
  EXPECT_FALSE(store().HasPendingWrites());
}

TEST_F(SaveLifecycleTest, TheSaveStaysOutsideTheIntroOrPastLevelOne) {
  struct Case {
    const char* what;
    bool intro;
    int level;
  };
  // Each case breaks just one of the two conditions for starting over, a running intro and level
  // one, so both are shown to be needed.
  for (Case c : {Case{"no tutorial", false, 1}, Case{"intro at level 2", true, 2}}) {
    SCOPED_TRACE(c.what);
    ftue->isTutorialActive = c.intro;
    ftue->tutorialID = c.intro ? 4 : -1000;
    PlayerStats::playerLevel = c.level;
    engine().Pause();
    engine().Resume(60);
    // The version key stands for the whole save: had the store been cleared, it would no longer
    // read 5.
    EXPECT_EQ(SaveData::SaveGetInt("save_data_version"), 5);
    EXPECT_FALSE(analytics().HasDesign("Tutorial:Stage1 Paused"));
  }
  // Quitting runs once, after the loop, and so in the state of the last case: the intro at level
  // 2.
  engine().Quit();
  EXPECT_EQ(SaveData::SaveGetInt("save_data_version"), 5);
}

}  // namespace
}  // namespace mm
