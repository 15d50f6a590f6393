// The world scroller and the park's landmarks, driven by a finger on the headless engine over
// the real interface: the drag, the rubber band and the spring back at both ends, coasting
// after a flick, a drag that is not a tap, the scripted move through the event queue, the
// tutorials' fixed cameras, the merge close-up, and the landmarks' locks and taps.
#include <gtest/gtest.h>

#include <cmath>

#include "core/CameraSizing.h"
#include "core/GameEvents.h"
#include "platform/camera/Camera.h"
#include "platform/draw/Sprite.h"
#include "platform/physics/Physics2D.h"
#include "scenes/MainSceneLinks.h"
#include "support/InterfaceFixture.h"
#include "tutorial/TutorialGuide.h"
#include "ui/InterfaceLinks.h"
#include "ui/OverworldNavigator.h"
#include "ui/ScreenScroller.h"

namespace mm {
namespace {

constexpr float MAX_Y = 3.0f;
constexpr float MIN_Y = -9.5f;  // far from the default -1, as in the game's world
constexpr float START_Y = 1.9f;
const Vec2 MIDDLE{540, 960};  // screen pixels, lower-left origin: over the world

int testLevel = 1;
int TestLevel() { return testLevel; }

class Scroller : public InterfaceTest {
 protected:
  ScreenScroller* scroller = nullptr;
  TutorialGuide* ftue = nullptr;
  OverworldNavigator* landmark = nullptr;
  SpriteRenderer* landmarkSprite = nullptr;
  int perks = 0;
  std::vector<std::string> notices;

  void OnPerk() { ++perks; }
  void OnNotice(Notification _n) { notices.push_back(_n.message); }

  void SetUp() override {
    Scene& s = engine().CreateScene(kMainSceneName, kMainSceneIndex);
    s.SetStaging(true);
    GameObject* managers = s.CreateObject("GameManager");
    managers->AddComponent<GameManager>();
    managers->AddComponent<EventQueue>();
    ftue = managers->AddComponent<TutorialGuide>();
    BuildMainInterface(s);
    ConnectInterfaceLinks(s);
    ConnectRewardLinks(s);
    scroller = s.CreateObject("ScreenScroller")->AddComponent<ScreenScroller>();
    scroller->maxY = MAX_Y;
    scroller->minY = MIN_Y;
    scroller->gachaTutorialY = -9.2f;
    scroller->timeWarpTutorialY = -8.0f;
    scroller->restrictedStepY = START_Y;
    SceneContext::Of(s).Links<InterfaceLinks>().triggerPerk.Connect([this] { OnPerk(); });
    // A landmark as wide as the screen and as tall as the world: every press lands on it.
    GameObject* o = s.CreateObject("Landmark Boost");
    o->AddComponent<Collider2D>()->size = {6, 40};
    landmarkSprite = s.CreateObject("Picture", o)->AddComponent<SpriteRenderer>();
    landmarkSprite->color = Color::Hex(0x808080);
    landmark = o->AddComponent<OverworldNavigator>();
    landmark->destination = Destination::Boost;
    landmark->unlockLevel = 3;
    landmark->lockedSprites = {landmarkSprite};
    testLevel = 5;
    SceneContext::Of(s).Links<InterfaceLinks>().playerLevel.Connect(&TestLevel);
    GameEvents::Of(s).AddNotificationEvent(Listener<Notification>::Of(this, &Scroller::OnNotice));
    s.ActivateStaged();
    Camera::SetPosition({0, START_Y, -10});
    engine().Frame(FRAME);
  }

  float CamY() const { return Camera::position().y; }
  void PlaceCamera(float _y) {
    Camera::SetPosition({0, _y, -10});
    scroller->lastFrameCamY = _y;
  }
  void Push(InputEvent::Type _type, Vec2 _at) {
    engine().inputQueue().Push({_type, _at});
    engine().Frame(FRAME);
  }
  // Finger down at `_from`, `_steps` moves to `_to` one frame apart, then up where it is.
  void Drag(Vec2 _from, Vec2 _to, int _steps, bool _release = true) {
    Push(InputEvent::Type::PointerDown, _from);
    for (int i = 1; i <= _steps; ++i)
      Push(InputEvent::Type::PointerMove, _from + (_to - _from) * (float(i) / float(_steps)));
    if (_release) Push(InputEvent::Type::PointerUp, _to);
  }
  void TapAt(Vec2 _at) {
    Push(InputEvent::Type::PointerDown, _at);
    Push(InputEvent::Type::PointerUp, _at);
  }
  void RunTutorial(int _id, int _component) {
    ftue->isTutorialActive = true;
    ftue->tutorialID = _id;
    ftue->currentTutorial = {TutorialSteps{_component}};
    ftue->currentStep = 0;
  }
};

TEST_F(Scroller, TheCameraFollowsTheFingerAHundredthOfAUnitPerPixel) {
  // The finger moves up the screen: the world goes with it and the camera looks further down.
  Drag(MIDDLE, MIDDLE + Vec2{0, 300}, 6, false);
  EXPECT_NEAR(CamY(), START_Y - 3.0f, 1e-4);
  EXPECT_TRUE(scroller->scrolling);
  EXPECT_TRUE(scroller->ScrollMove());
  // And back down: the camera returns, measured from where the press began.
  Push(InputEvent::Type::PointerMove, MIDDLE + Vec2{0, -100});
  EXPECT_NEAR(CamY(), START_Y + 1.0f, 1e-4);
  EXPECT_FLOAT_EQ(Camera::position().x, 0);
}

TEST_F(Scroller, ADragAcrossALandmarkIsNotATapButTheNextTapIs) {
  Drag(MIDDLE, MIDDLE + Vec2{0, 150}, 3);
  EXPECT_TRUE(scroller->ScrollMove());
  EXPECT_TRUE(OpenMenus().empty()) << "the drag opened the boost menu";
  // A quick tap right after (down one frame, up the next, no move between) is a tap.
  Frames(30);
  TapAt(MIDDLE);
  EXPECT_FALSE(scroller->ScrollMove());
  EXPECT_EQ(OpenMenus(), std::vector<std::string>{"Boost"});
}

TEST_F(Scroller, AShortWobbleOfTheFingerIsStillATap) {
  Drag(MIDDLE, MIDDLE + Vec2{0, 80}, 2);
  EXPECT_FALSE(scroller->ScrollMove());
  EXPECT_EQ(OpenMenus(), std::vector<std::string>{"Boost"});
}

TEST_F(Scroller, APressOnTheNavigationBarDoesNotMoveTheWorld) {
  const float before = CamY();
  Drag({540, 100}, {540, 600}, 5);
  EXPECT_FLOAT_EQ(CamY(), before);
  EXPECT_FALSE(scroller->ScrollMove());
}

// Pulled past an end, the drag holds at the end; released, the camera springs back into the
// resting range at 10 x frame time of the way per frame, and stays there.
struct EndCase {
  const char* name;
  float startY;
  float fingerTravel;  // pixels, + up the screen
  float limit;         // where the drag holds
  float rest;          // where it settles
};

class ScrollerEnds : public Scroller, public ::testing::WithParamInterface<EndCase> {};

TEST_P(ScrollerEnds, TheDragHoldsAtTheEndAndTheReleaseSpringsBack) {
  const EndCase& c = GetParam();
  PlaceCamera(c.startY);
  Drag(MIDDLE, MIDDLE + Vec2{0, c.fingerTravel}, 10, false);
  // Held far past the end for a while: the camera stays at the end, no jumps either way.
  for (int i = 0; i < 10; ++i) {
    Push(InputEvent::Type::PointerMove, MIDDLE + Vec2{0, c.fingerTravel * (1 + 0.05f * i)});
    EXPECT_NEAR(CamY(), c.limit, 1e-4) << "frame " << i;
  }
  Push(InputEvent::Type::PointerUp, MIDDLE + Vec2{0, c.fingerTravel * 1.5f});
  const float before = CamY();
  engine().Frame(FRAME);
  const float share = 10.0f * float(FRAME);
  EXPECT_NEAR(CamY(), before + (c.rest - before) * share, 1e-4);
  Seconds(2);
  EXPECT_LE(std::fabs(CamY() - c.rest), 0.1f + 1e-4);
  const float settled = CamY();
  Seconds(1);
  EXPECT_FLOAT_EQ(CamY(), settled);
}

INSTANTIATE_TEST_SUITE_P(BothEnds, ScrollerEnds,
                         ::testing::Values(EndCase{"Top", MAX_Y - 0.5f, -400, MAX_Y, MAX_Y - 0.3f},
                                           EndCase{"Bottom", MIN_Y + 0.5f, 400, MIN_Y,
                                                   MIN_Y + 0.3f}),
                         [](const auto& _info) { return std::string(_info.param.name); });

TEST_F(Scroller, AFlickCoastsOnSlowerEachFrameAndStops) {
  PlaceCamera(-3);
  // Quick frames at 60 px each, released while still moving.
  Drag(MIDDLE, MIDDLE + Vec2{0, 360}, 6);
  EXPECT_GT(scroller->inertiaT, 0);
  const float coastSeconds = scroller->totalInertiaT / ScreenScroller::INERTIA_DECAY;
  float last = CamY(), lastStep = 1e9f;
  int coasting = 0;
  for (int i = 0; i < 60; ++i) {
    engine().Frame(FRAME);
    const float step = last - CamY();  // still going down, as the finger sent it
    last = CamY();
    if (step <= 0) break;
    EXPECT_LT(step, lastStep) << "frame " << i;
    lastStep = step;
    ++coasting;
  }
  EXPECT_GT(coasting, 2);
  EXPECT_NEAR(coasting * FRAME, coastSeconds, 2 * FRAME);
  Seconds(1);
  EXPECT_FLOAT_EQ(CamY(), last);
}

TEST_F(Scroller, AFingerThatStopsBeforeLettingGoDoesNotCoast) {
  Drag(MIDDLE, MIDDLE + Vec2{0, 300}, 5, false);
  Push(InputEvent::Type::PointerMove, MIDDLE + Vec2{0, 300});
  Push(InputEvent::Type::PointerUp, MIDDLE + Vec2{0, 300});
  const float y = CamY();
  Seconds(1);
  EXPECT_FLOAT_EQ(CamY(), y);
}

TEST_F(Scroller, GrabbingTheWorldFarPastTheTopGivesThePerk) {
  PlaceCamera(MAX_Y + 1.0f);
  Drag(MIDDLE, MIDDLE + Vec2{0, -200}, 2, true);
  EXPECT_EQ(perks, 0) << "1 unit past the top is not enough";
  Seconds(2);
  PlaceCamera(MAX_Y + 1.5f);
  Drag(MIDDLE, MIDDLE + Vec2{0, -200}, 2, true);
  EXPECT_GE(perks, 1);
}

TEST_F(Scroller, TheGoToMoveTakesOneSecondAndThenLetsTheQueueGoOn) {
  GameObject* target = scene().CreateObject("Target");
  target->transform.localPosition = {1, -4, 0};
  int after = 0;
  struct Next {
    int* count;
    void Run() {
      ++*count;
      SceneContext::Active()->Find<EventQueue>()->SignalFinish(Action::Of(this, &Next::Run));
    }
  } next{&after};
  ui().SetupCloseAndGoto(target);
  context().Find<EventQueue>()->AddEventToQueue(Action::Of(&next, &Next::Run));
  EXPECT_TRUE(scroller->autoMove);
  EXPECT_EQ(after, 0);
  // The finger cannot take the camera during the move.
  Drag(MIDDLE, MIDDLE + Vec2{0, 300}, 3);
  Seconds(0.5);
  EXPECT_GT(CamY(), -4);
  EXPECT_LT(CamY(), START_Y);
  EXPECT_EQ(after, 0);
  Seconds(0.6);
  EXPECT_FALSE(scroller->autoMove);
  EXPECT_NEAR(CamY(), -4, 1e-4);
  EXPECT_FLOAT_EQ(Camera::position().x, 0);
  EXPECT_EQ(after, 1);
  EXPECT_EQ(context().Find<EventQueue>()->CurrentSize(), 0);
}

TEST_F(Scroller, AGoToPastTheEndOfTheWorldStopsAtTheRestingEnd) {
  GameObject* target = scene().CreateObject("Target");
  target->transform.localPosition = {0, -30, 0};
  scroller->AutoMoveTo(target, Action());
  Seconds(1.1);
  EXPECT_NEAR(CamY(), MIN_Y + 0.3f, 1e-4);
  Seconds(1);
  EXPECT_NEAR(CamY(), MIN_Y + 0.3f, 1e-4);
}

// Tutorials fix the camera (and the finger cannot move it); the bin tutorial leaves it be.
struct TutorialCase {
  const char* name;
  int id;
  int component;
  float expectedY;  // NAN: wherever it was
};

class ScrollerTutorials : public Scroller, public ::testing::WithParamInterface<TutorialCase> {};

TEST_P(ScrollerTutorials, TheTutorialDecidesTheCamera) {
  const TutorialCase& c = GetParam();
  PlaceCamera(-2);
  RunTutorial(c.id, c.component);
  Drag(MIDDLE, MIDDLE + Vec2{0, 300}, 3);
  if (std::isnan(c.expectedY))
    EXPECT_FLOAT_EQ(CamY(), -2);
  else
    EXPECT_FLOAT_EQ(CamY(), c.expectedY);
  EXPECT_FLOAT_EQ(Camera::position().z, -10);
}

INSTANTIATE_TEST_SUITE_P(Fixed, ScrollerTutorials,
                         ::testing::Values(TutorialCase{"SlotMachine", 2, -1, -9.2f},
                                           TutorialCase{"TimeWarp", 3, 2, -8.0f},
                                           TutorialCase{"RubbishBin", 6, 4, NAN},
                                           TutorialCase{"StepWithItsOwnControl", 0, 3, START_Y}),
                         [](const auto& _info) { return std::string(_info.param.name); });

TEST_F(Scroller, AStepThatAllowsOrdinaryControlsLetsTheFingerScroll) {
  RunTutorial(0, -1);
  Drag(MIDDLE, MIDDLE + Vec2{0, 200}, 4, false);
  EXPECT_NEAR(CamY(), START_Y - 2, 1e-4);
}

TEST_F(Scroller, TheCloseUpKeepsItsCameraAndTheWorldDoesNotCoastAfterIt) {
  Drag(MIDDLE, MIDDLE + Vec2{0, 360}, 6, false);
  CameraSizing::Of(*engine().activeScene()).CameraSize(true);
  Camera::SetPosition({-0.45f, 1.5f, -10});
  Push(InputEvent::Type::PointerUp, MIDDLE + Vec2{0, 400});
  Drag(MIDDLE, MIDDLE + Vec2{0, 300}, 3);
  Frames(10);
  EXPECT_FLOAT_EQ(CamY(), 1.5f);
  EXPECT_FLOAT_EQ(Camera::position().x, -0.45f);
  CameraSizing::Of(*engine().activeScene()).CameraSize(false);
  const float back = CamY();
  Frames(20);
  EXPECT_FLOAT_EQ(CamY(), back);
}

TEST_F(Scroller, AnOpenMenuStopsTheFinger) {
  ui().OpenMenu(int(MenuIndex::Shop));
  Seconds(0.5);
  const float y = CamY();
  // The press lands on the menu's backdrop anyway; the scroller would not move under a menu.
  Drag(MIDDLE, MIDDLE + Vec2{0, 300}, 3);
  EXPECT_FLOAT_EQ(CamY(), y);
}

// ---------------------------------------------------------------- landmarks

TEST_F(Scroller, ALockedLandmarkSaysItsLevelAndOpensNothing) {
  testLevel = 2;
  landmark->unlocked = false;
  landmark->unlockLevel = 12;
  landmarkSprite->color = Color::Hex(0x808080);
  Frames(2);
  EXPECT_FALSE(landmark->unlocked);
  TapAt(MIDDLE);
  EXPECT_EQ(notices, std::vector<std::string>{"Unlocked at level 12"});
  EXPECT_TRUE(OpenMenus().empty());
  // A drag over a locked landmark is a scroll, not a question.
  Drag(MIDDLE, MIDDLE + Vec2{0, 200}, 3);
  EXPECT_EQ(notices.size(), 1u);
}

TEST_F(Scroller, ALandmarkTakesItsUnlockedLookOnceTheLevelIsReached) {
  ASSERT_TRUE(landmark->unlocked) << "level 5 is past its unlock level 3";
  EXPECT_EQ(landmarkSprite->color.r, Color::White().r);
  testLevel = 1;
  landmark->unlocked = false;
  landmark->unlockLevel = 4;
  landmarkSprite->color = Color::Hex(0x808080);
  Frames(3);
  EXPECT_FALSE(landmark->unlocked);
  testLevel = 4;
  engine().Frame(FRAME);
  EXPECT_TRUE(landmark->unlocked);
  EXPECT_EQ(landmarkSprite->color.g, Color::White().g);
}

TEST_F(Scroller, LandmarksOpenTheirScreensAndOneWithoutAScreenDoesNothing) {
  struct Row {
    Destination destination;
    std::vector<std::string> menus;
  };
  const Row rows[] = {{Destination::Gacha, {"SlotMachine"}},
                      {Destination::Boost, {"Boost"}},
                      {Destination::Timewarp, {"Shop"}},
                      {Destination::Drone, {}}};
  for (const Row& r : rows) {
    ui().CloseAllMenus();
    Seconds(0.6);
    landmark->destination = r.destination;
    TapAt(MIDDLE);
    EXPECT_EQ(OpenMenus(), r.menus) << int(r.destination);
  }
  int droneOpened = 0;
  static int* counter = nullptr;
  counter = &droneOpened;
  context().Links<InterfaceLinks>().openDroneScreen.Connect([] { ++*counter; });
  TapAt(MIDDLE);
  EXPECT_EQ(droneOpened, 1);
}

TEST_F(Scroller, LandmarksWaitForTheIntroAndForOpenScreens) {
  RunTutorial(4, -1);
  TapAt(MIDDLE);
  EXPECT_TRUE(OpenMenus().empty());
  RunTutorial(5, -1);
  TapAt(MIDDLE);
  EXPECT_TRUE(OpenMenus().empty());
  ftue->isTutorialActive = false;
  ASSERT_TRUE(Tap("SettingsButton"));
  Seconds(0.5);
  // The settings cover the park; a tap that reached the landmark all the same opens nothing.
  landmark->OnMouseUpAsButton();
  EXPECT_TRUE(OpenMenus().empty());
}

}  // namespace
}  // namespace mm
