// The boot sequence and the application lifecycle: first start to the main scene, the bought
// upgrades applied while the statistics load on the splash scene, a failing start-up on the
// error screen, camera sizing, the back key, the last-login stamp, and the loading screen's dots.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "app/GameManager.h"
#include "app/SplashScreen.h"
#include "app/SplashUI.h"
#include "core/CameraSizing.h"
#include "core/SaveData.h"
#include "core/SceneContext.h"
#include "platform/camera/Camera.h"
#include "platform/ui/UI.h"
#include "scenes/GameScenes.h"
#include "support/CoreFixture.h"
#include "ui/PanelOpener.h"
#include "ui/UIMain.h"

using namespace mm;

namespace {
// Plays the game's start-up and lifecycle against an engine stepped by hand, so each check falls
// at a known moment. Boot() loads the splash scene and runs one zero-length frame, which leaves
// the start-up steps still to run; a test can swap a step for a throwing one before RunFor() lets
// them go. Other tests skip the splash, build a small main scene from the components they need,
// and run a frame before using them. The last test makes engines of its own on a save folder,
// because it has to outlive a killed process.
class BootTest : public CoreTest {
 protected:
  void Boot() {
    RegisterGameScenes(engine());
    engine().LoadScene(kSplashSceneIndex);
    engine().Frame(0);
  }
  SplashScreen* Splash() {
    GameObject* o = engine().activeScene()->Find("SplashScreen");
    return o ? o->GetComponent<SplashScreen>() : nullptr;
  }
};
}  // namespace

TEST_F(BootTest, FirstStartSetsUpTheSaveAndReachesTheMainScene) {
  Boot();
  EXPECT_EQ(SaveData::SaveGetInt("save_data_version"), -1);
  engine().RunFor(0.2);
  ASSERT_EQ(engine().activeScene()->name(), "MainScene");
  EXPECT_EQ(SaveData::SaveGetInt("save_data_version"), 5);
  EXPECT_EQ(Currency::currentCash, 20000);
  EXPECT_EQ(PlayerStats::playerLevel, 1);
  EXPECT_EQ(SaveData::SaveGetString("Quest33").size(), 80u);
  EXPECT_EQ(Time::targetFrameRate(), 30);
  ASSERT_NE(SceneContext::Of(*engine().activeScene()).Find<GameManager>(), nullptr);
  EXPECT_EQ(doubles().social->initialiseCalls, 1);
  EXPECT_EQ(doubles().attribution->startCalls, 1);
}

// The splash scene's own links reach the upgrades screen while the statistics load.
TEST_F(BootTest, BoughtUpgradesApplyWhileTheStatisticsLoadOnTheSplashScene) {
  SaveData::FirstTimeSetup();
  std::string flags(87, '0');
  flags[3] = '1';  // the fourth step of the item discount
  SaveData::SaveSet("shop_unlocks_4", flags);
  Boot();
  engine().RunFor(0.2);
  ASSERT_EQ(engine().activeScene()->name(), "MainScene");
  EXPECT_FLOAT_EQ(PlayerStats::upgradeItemDiscount, 0.65f);
}

TEST_F(BootTest, AFailureInTheGuardedBlockStaysOnTheErrorScreenUntilReported) {
  Boot();
  SplashScreen* splash = Splash();
  ASSERT_NE(splash, nullptr);
  // Only the callable half of the pair is replaced, and this must happen between Boot() and
  // RunFor(), before the steps execute. The report expected below joins the label
  // "Currency.LoadSaveData" with this exception's text.
  splash->guardedSteps[1].second = [] { throw std::runtime_error("balances unreadable"); };
  engine().RunFor(1.0);
  EXPECT_EQ(engine().activeScene()->name(), "SplashScene");
  EXPECT_TRUE(splash->failed());
  EXPECT_TRUE(splash->errorScreen->activeSelf());
  // No load of the main scene may be pending behind the error screen, or it would replace the
  // scene without the player reporting anything.
  EXPECT_EQ(splash->asyncLoad, nullptr);
  splash->ReportIssue();
  EXPECT_TRUE(analytics().HasError(
      ErrorSeverity::Debug,
      "USER REPORTED A SCENE LOAD ISSUE Currency.LoadSaveData: balances unreadable"));
  EXPECT_FALSE(splash->errorScreen->activeSelf());
  // Reporting closes the error screen but does not resume the start-up: after another half second,
  // longer than a good start needs, the splash scene is still active.
  engine().RunFor(0.5);
  EXPECT_EQ(engine().activeScene()->name(), "SplashScene");
}

TEST_F(BootTest, TheReportButtonIsWiredToReportIssue) {
  Boot();
  Splash()->guardedSteps[0].second = [] { throw std::runtime_error("bad save"); };
  engine().RunFor(0.1);
  GameObject* button = engine().activeScene()->Find("ErrorScreen/Panel/ReportButton");
  ASSERT_NE(button, nullptr);
  // Goes through the button's own click handling instead of calling ReportIssue(), so a missing
  // connection in the scene fails here.
  button->GetComponent<Button>()->Click();
  EXPECT_FALSE(Splash()->errorScreen->activeSelf());
  EXPECT_EQ(analytics().events.back().severity, ErrorSeverity::Debug);
}

TEST_F(BootTest, CameraSizeFollowsTheScreenShapeAndTheDeviceModel) {
  struct Case {
    int w, h;
    const char* model;
    float ortho;
    float halfWidth;
  };
  const Case cases[] = {
      {1080, 1920, "Desktop", 2.8f / 0.5625f, 2.8f},  // 9:16 phone
      {1080, 1920, "iPad8,1", 8.0f, 4.5f},
      {1536, 2048, "iPad8,1", 6.0f, 4.5f},  // 3:4 is above 1.33: the tall rule
      {1536, 2048, "Pixel", 2.8f / 0.75f, 2.8f},
      {1024, 1024, "iPad8,1", 4.6f, 0.0f},  // square or wide: 4.6 whatever the model
      {1920, 1080, "Pixel", 4.6f, 0.0f},
  };
  for (const Case& c : cases) {
    engine().screen().width = c.w;
    engine().screen().height = c.h;
    engine().screen().deviceModel = c.model;
    Scene& scene = engine().CreateScene("MainScene", kMainSceneIndex);
    auto* gm = scene.CreateObject("GameManager")->AddComponent<GameManager>();
    engine().Frame(1.0 / 30);
    EXPECT_NEAR(Camera::orthographicSize(), c.ortho, 1e-3) << c.w << "x" << c.h << " " << c.model;
    EXPECT_NEAR(gm->orthoSize, c.ortho, 1e-3);
    EXPECT_FLOAT_EQ(gm->CalculatedHalfWidth(), c.halfWidth);
    gm->CameraSize(true);
    // The close-up is drawn for 9 : 16 and framed anew on other shapes.
    const float closeUp = c.w * 16 == c.h * 9 ? 5.43f : CloseUpFit::For(float(c.w) / c.h).orthoSize;
    EXPECT_FLOAT_EQ(Camera::orthographicSize(), closeUp);
    gm->CameraSize(false);
    EXPECT_NEAR(Camera::orthographicSize(), c.ortho, 1e-3);
  }
}

// The board of the close-up fills the band between the machine's card and the tool bar at
// 9 : 16; a taller screen keeps its scale and its place over the tool bar, a shorter one pulls
// the camera back until the board fits the band, and the focus stays over the tool bar by the
// same share of the band.
TEST(CloseUpFitTest, TheBoardKeepsToTheBandOnEveryShape) {
  struct Case {
    float aspect;
    float scale;
  };
  const float designBand = 1920 - CloseUpFit::BAND_TOP - CloseUpFit::BAND_BOTTOM;
  const Case cases[] = {
      {9.0f / 16.0f, 1.0f},
      {9.0f / 21.0f, 1.0f},
      {3.0f / 4.0f, (1440 - CloseUpFit::BAND_TOP - CloseUpFit::BAND_BOTTOM) / designBand},
  };
  for (const Case& c : cases) {
    const CloseUpFit f = CloseUpFit::For(c.aspect);
    EXPECT_NEAR(f.scale, c.scale, 1e-4) << c.aspect;
    const float canvasHeight = 1080 / c.aspect;
    const float perUnit = canvasHeight / (2 * f.orthoSize);  // interface units per world unit
    // The design's board (the band at 9 : 16) fits this screen's band, from the tool bar up.
    const float boardTop = CloseUpFit::BAND_BOTTOM + designBand * perUnit / (1920 / 10.86f);
    EXPECT_LE(boardTop, canvasHeight - CloseUpFit::BAND_TOP + 0.5f) << c.aspect;
    // The focus sits where the design puts it over the tool bar, scaled with the board.
    const float focusAt = canvasHeight / 2 - f.focusOffsetY * perUnit;
    EXPECT_NEAR(focusAt, CloseUpFit::BAND_BOTTOM + CloseUpFit::FOCUS_ABOVE_BAND * f.scale, 0.5f);
  }
  EXPECT_FLOAT_EQ(CloseUpFit::For(9.0f / 16.0f).orthoSize, 5.43f);
  EXPECT_FLOAT_EQ(CloseUpFit::For(9.0f / 16.0f).focusOffsetY, 0.0f);
}

TEST_F(BootTest, BackKeyClosesPopupsFirstAndQuitsOtherwise) {
  Scene& scene = engine().CreateScene("MainScene", kMainSceneIndex);
  scene.CreateObject("GameManager")->AddComponent<GameManager>();
  auto* ui = scene.CreateObject("UIMain")->AddComponent<UIMain>();
  // The popup has to sit under this folder, and the folder has to be set before the first frame
  // starts the components.
  ui->popupFolder = scene.CreateObject("Popups");
  GameObject* popup = scene.CreateObject("Popup", ui->popupFolder);
  GameObject* backdrop = scene.CreateObject("Backdrop", popup);
  backdrop->AddComponent<Image>();
  scene.CreateObject("Body", backdrop);
  auto* opener = popup->AddComponent<PanelOpener>();
  opener->panelType = PanelType::Popup;
  engine().Frame(1.0 / 30);
  opener->OpenPanel();
  engine().RunFor(0.5);
  ASSERT_TRUE(ui->IsAnyInterfaceOpen());
  // A pushed key is only queued; the next Frame() handles it. One press does one thing: this one
  // closes the popup and must not quit as well.
  engine().inputQueue().Push({InputEvent::Type::BackKey, {}});
  engine().Frame(1.0 / 30);
  EXPECT_FALSE(ui->IsAnyInterfaceOpen());
  EXPECT_FALSE(engine().services().application->QuitRequested());
  engine().inputQueue().Push({InputEvent::Type::BackKey, {}});
  engine().Frame(1.0 / 30);
  EXPECT_TRUE(engine().services().application->QuitRequested());
}

TEST_F(BootTest, PauseStampsTheLastLoginExceptDuringTheIntroAndQuitAlwaysDoes) {
  Scene& scene = engine().CreateScene("MainScene", kMainSceneIndex);
  scene.CreateObject("GameManager")->AddComponent<GameManager>();
  auto* ftue = scene.CreateObject("FTUE")->AddComponent<TutorialGuide>();
  engine().Frame(1.0 / 30);
  ftue->tutorialID = 4;
  ftue->isTutorialActive = true;
  engine().Pause();
  EXPECT_EQ(SaveData::SaveGetString("player_last_login"), "");
  engine().Resume(60);
  ftue->isTutorialActive = false;
  engine().Pause();
  const std::string stamp = SaveData::SaveGetString("player_last_login");
  EXPECT_EQ(stamp, SaveData::TimeStampNow());
  engine().Resume(60);
  ftue->isTutorialActive = true;
  engine().Quit();
  EXPECT_NE(SaveData::SaveGetString("player_last_login"), stamp);
  EXPECT_EQ(SaveData::SaveGetString("player_last_login"), SaveData::TimeStampNow());
}

TEST_F(BootTest, LoadingDotsChangeAfterMoreThanAThirdOfASecond) {
  Scene& scene = engine().CreateScene();
  GameObject* host = scene.CreateObject("UI");
  auto* ui = host->AddComponent<SplashUI>();
  ui->loadingText = scene.CreateObject("Text", host)->AddComponent<Text>();
  ui->loadingBarImage = scene.CreateObject("Bar", host)->AddComponent<Image>();
  ui->bigWheel = scene.CreateObject("Big", host);
  ui->smallWheel = scene.CreateObject("Small", host);
  std::vector<std::string> seen;
  for (int frame = 0; frame < 60; ++frame) {
    engine().Frame(0.1);
    // Animate() is given only the progress, so it must follow Frame(), which sets the time step it
    // works with.
    ui->Animate(0.5f);
    // Records a text only when it differs from the last, so seen holds the order of changes and
    // not one entry per frame. Entry 0 is the text before the first change.
    if (seen.empty() || seen.back() != ui->loadingText->text) seen.push_back(ui->loadingText->text);
  }
  ASSERT_GE(seen.size(), 5u);
  // Nothing shows before the first change; then "..", "...", "." and round again.
  EXPECT_EQ(seen[1], "Starting Engines..");
  EXPECT_EQ(seen[2], "Starting Engines...");
  EXPECT_EQ(seen[3], "Starting Engines.");
  EXPECT_EQ(seen[4], "Starting Engines..");
  EXPECT_FLOAT_EQ(ui->loadingBarImage->fillAmount, 0.5f);
  // Sixty frames of 0.1 s make 6 s, so 600 means 100 degrees a second, with the angle left
  // unwrapped past 360. The small wheel turns equally fast the other way.
  EXPECT_NEAR(ui->bigWheel->transform.localRotation, 600, 1e-2);
  EXPECT_NEAR(ui->smallWheel->transform.localRotation, -600, 1e-2);
}

// Boots on a save file of its own (beside the fixture's in-memory engine, which stays idle).
using BootFileTest = CoreTest;

TEST_F(BootFileTest, AFirstStartCutShortLeavesNothingAndTheNextStartSetsUpTheWholeSave) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("mm_boot_cut_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  auto boot = [&dir](bool _dieBeforeTheQuests) {
    // Static game state outlives an engine, so it is cleared first; otherwise values from an
    // earlier start could pass for loaded ones.
    ResetStatics();
    EngineConfig config;
    config.prefs = PreferencesStore::Open(dir.string());
    config.services = MakeTestServices(nullptr);
    Engine engine(std::move(config));
    RegisterGameScenes(engine);
    engine.LoadScene(kSplashSceneIndex);
    engine.Frame(0);
    auto* splash = engine.activeScene()->Find("SplashScreen")->GetComponent<SplashScreen>();
    // The process dies between the schema and the quest records, as a kill would take it.
    if (_dieBeforeTheQuests) splash->firstTimeSteps[1].second = [] { _exit(9); };
    engine.RunFor(0.2);
  };
  // The cut-short start runs in a child process, so _exit can end it without destructors or a
  // final flush while the test program lives on.
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    boot(true);
    // Reached only if the replaced step never ran. It keeps the child from carrying on into the
    // rest of the tests, and its 0 fails the check for 9 below.
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 9);
  EXPECT_EQ(PreferencesStore::Open(dir.string())->Count(), 0u) << "half a first start was saved";

  boot(false);
  auto store = PreferencesStore::Open(dir.string());
  EXPECT_EQ(store->GetInt("save_data_version", -1), 5);
  EXPECT_EQ(store->GetString("Quest7", "").substr(0, 4), "0103");  // achievement 3's record
  // Lets go of the store before its folder is deleted.
  store.reset();
  ResetStatics();
  fs::remove_all(dir);
}
