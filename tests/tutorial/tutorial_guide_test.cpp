// The tutorial guide on its own: the queries, starting (once per save, one at a time, only
// ids 0 to 8, damaged keys repaired), stepping (passed-over steps, the next button's rule),
// the end, the analytics stages, the game's own starts behind their switch, and the name
// entry's two answers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameEvents.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/scene/Scene.h"
#include "support/CoreFixture.h"
#include "tutorial/NameInput.h"
#include "tutorial/TutorialGuide.h"
#include "tutorial/TutorialLinks.h"

namespace mm {
namespace {

// Gives each test a guide in a scene of its own, with unshown keys and short made-up lists, so
// that the results do not hang on the wording or length of the shipped tutorials.
class TutorialGuideTest : public CoreTest {
 protected:
  TutorialGuideTest() {
    Scene& scene = engine().CreateScene("MainScene");
    guide_ = scene.CreateObject("Tutorial")->AddComponent<TutorialGuide>();
    // The zero has to be written out: a missing key counts as damaged, and the guide would then
    // refuse to start that tutorial.
    for (int id = 0; id < TutorialData::TUTORIAL_COUNT; ++id) {
      PlayerPrefs::SetInt(TutorialData::Info(id)->saveKey, 0);
      // Three plain steps each: the first the next button's, then the board's and the shop's.
      guide_->tutorialData.lists[static_cast<size_t>(id)] = {TutorialSteps{0}, TutorialSteps{3},
                                                             TutorialSteps{2}};
    }
  }
  // An id of -1 asks whether any tutorial runs at all.
  bool Active(int _id) const { return TutorialGuide::IsTutorialActive(*guide_, _id); }
  // Here -1 stands for an ordinary control, one that no step names as its own.
  bool Disabled(int _id) const { return TutorialGuide::IsTutorialComponentDisabled(*guide_, _id); }
  // Moves the guide on through the game's event instead of calling it directly. With the
  // three-step lists above, the third call after a start ends the tutorial.
  void Raise() { GameEvents::Of(*guide_).TutorialEventTrigger(); }
  // Keeps the order of sending and leaves out other kinds of event, so tests can compare whole
  // lists. The cast is there because the method is const and analytics() is reached through a
  // non-const fixture; the events are only read.
  std::vector<std::string> DesignEvents() const {
    std::vector<std::string> out;
    for (const auto& e : const_cast<TutorialGuideTest*>(this)->analytics().events)
      if (e.kind == AnalyticsEvent::Kind::Design) out.push_back(e.name);
    return out;
  }

  TutorialGuide* guide_ = nullptr;
};

TEST_F(TutorialGuideTest, TheQueriesFollowTheRunningTutorialAndItsStep) {
  EXPECT_FALSE(Active(-1));
  EXPECT_FALSE(Disabled(-1));
  EXPECT_FALSE(Disabled(2));
  guide_->ActivateTutorial(2);
  EXPECT_TRUE(Active(-1));
  EXPECT_TRUE(Active(2));
  EXPECT_FALSE(Active(3));
  // Step 0 names the next button; step 2 the shop's buy, which an ordinary control is not.
  EXPECT_FALSE(Disabled(0));
  EXPECT_TRUE(Disabled(3));
  // Two events lead from step 0 to step 2, whose component is 2: that control is now free, while
  // the ordinary ones are held back.
  Raise();
  Raise();
  EXPECT_FALSE(Disabled(2));
  EXPECT_TRUE(Disabled(-1));
  Raise();  // past the last step: the end
  EXPECT_FALSE(Active(-1));
  EXPECT_FALSE(Disabled(-1));
  EXPECT_EQ(guide_->tutorialID, TutorialGuide::TUTORIAL_ENDED);
  Raise();  // an event after the end changes nothing
  EXPECT_FALSE(Active(-1));
}

TEST_F(TutorialGuideTest, EachTutorialStartsOncePerSaveAndOneAtATime) {
  guide_->ActivateTutorial(1);
  // The key is written at the start and not at the end, which is why closing early below still
  // uses up the tutorial's one showing.
  EXPECT_EQ(PlayerPrefs::GetInt("tutorial2"), 1);
  guide_->ActivateTutorial(0);  // dropped while 1 runs, not queued
  EXPECT_EQ(PlayerPrefs::GetInt("tutorial1"), 0);
  guide_->CloseTutorial();
  // Started once, even though its steps were never finished: never again.
  guide_->ActivateTutorial(1);
  EXPECT_FALSE(Active(-1));
  // One pair of events for three calls after the first start: the dropped start of 0 and the
  // refused second start of 1 send nothing, while an early close still counts as complete.
  EXPECT_EQ(DesignEvents(),
            (std::vector<std::string>{"Tutorial:Stage4 Start", "Tutorial:Stage4 Complete"}));
}

TEST_F(TutorialGuideTest, EveryTutorialSendsItsStageAndKeepsToItsKey) {
  struct Case {
    int id;
    const char* key;
    int stage;
  };
  // The stage does not follow the id: the two intros, 4 and 5, come first as stages 1 and 2, and
  // ids 0 to 3 follow as 3 to 6. From id 6 on, the stage is the id plus one.
  const Case cases[] = {{4, "introTutorial", 1}, {5, "introTutorial2", 2}, {0, "tutorial1", 3},
                        {1, "tutorial2", 4},     {2, "tutorial3", 5},      {3, "tutorial4", 6},
                        {6, "tutorial5", 7},     {7, "tutorial6", 8},      {8, "tutorial7", 9}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // Without this the list would still hold the earlier cases' events, and the exact comparison
    // below would fail.
    analytics().events.clear();
    guide_->ActivateTutorial(c.id);
    EXPECT_EQ(PlayerPrefs::GetInt(c.key), 1);
    EXPECT_EQ(guide_->tutorialEventID, c.stage);
    // Closing frees the guide for the next case, since a start is dropped while another tutorial
    // runs.
    guide_->CloseTutorial();
    const std::string stage = "Tutorial:Stage" + std::to_string(c.stage);
    EXPECT_EQ(DesignEvents(), (std::vector<std::string>{stage + " Start", stage + " Complete"}));
  }
}

// With steps 2 and 3 of five passed over, the first event goes from 0 to 1 and the second from 1
// straight to 4. With only four steps, that same second event finds nothing left to show and ends
// the tutorial.
TEST_F(TutorialGuideTest, PassedOverStepsAreSkippedInOneAdvanceAndMayEndTheTutorial) {
  std::vector<TutorialSteps> steps(5, TutorialSteps{0});
  steps[2].doNotDisplay = steps[3].doNotDisplay = true;
  guide_->tutorialData.lists[0] = steps;
  guide_->ActivateTutorial(0);
  Raise();
  ASSERT_EQ(guide_->currentStep, 1);
  Raise();
  EXPECT_EQ(guide_->currentStep, 4);
  EXPECT_TRUE(Active(0));
  // The same list without its last step: the advance past the skipped ones is the end.
  steps.pop_back();
  guide_->tutorialData.lists[1] = steps;
  // Tutorial 0 is still on its last step here, and unless it is closed the start of 1 would be
  // dropped.
  guide_->CloseTutorial();
  guide_->ActivateTutorial(1);
  Raise();
  Raise();
  EXPECT_FALSE(Active(-1));
}

TEST_F(TutorialGuideTest, TheNextButtonMovesAnyStepOfTheSecondIntroButOnlyButtonStepsElsewhere) {
  struct Case {
    int tutorial;
    int stepComponent;
    bool advances;
  };
  // Tutorial 5 moves on from component 3 as well as from 0. Tutorial 0 moves only from component
  // 0, so the button leaves it at step 0 when the step names 3.
  const Case cases[] = {{5, 3, true}, {5, 0, true}, {0, 0, true}, {0, 3, false}, {4, 2, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.tutorial) + "/" + std::to_string(c.stepComponent));
    // Tutorials 5 and 0 each come up twice, and the first start has already marked the key as
    // shown.
    PlayerPrefs::SetInt(TutorialData::Info(c.tutorial)->saveKey, 0);
    // The second step gives an advance somewhere to land: currentStep becomes 1 instead of the
    // tutorial ending.
    guide_->tutorialData.lists[static_cast<size_t>(c.tutorial)] = {TutorialSteps{c.stepComponent},
                                                                   TutorialSteps{0}};
    guide_->ActivateTutorial(c.tutorial);
    guide_->NextStepButton();
    EXPECT_EQ(guide_->currentStep, c.advances ? 1 : 0);
    // NextStepTrigger moves on exactly its own component.
    guide_->CloseTutorial();
  }
  PlayerPrefs::SetInt("tutorial1", 0);
  guide_->tutorialData.lists[0] = {TutorialSteps{3}, TutorialSteps{0}};
  guide_->ActivateTutorial(0);
  // Component 2 is not the 3 that the step names, so nothing moves. The matching call below takes
  // the guide to step 1.
  guide_->NextStepTrigger(2);
  EXPECT_EQ(guide_->currentStep, 0);
  guide_->NextStepTrigger(3);
  EXPECT_EQ(guide_->currentStep, 1);
}

TEST_F(TutorialGuideTest, AnIdOutsideTheNineStartsNothingAndIsReported) {
  for (int id : {-1, 9, 1000}) {
    SCOPED_TRACE(id);
    // Taken before each call, so that a refused id is shown to leave the state as it was, beyond
    // merely not running.
    const auto before = Snapshot();
    guide_->ActivateTutorial(id);
    EXPECT_FALSE(Active(-1));
    EXPECT_EQ(Snapshot(), before);
  }
  EXPECT_EQ(ErrorMessages(),
            (std::vector<std::string>{"No tutorial -1 to start", "No tutorial 9 to start",
                                      "No tutorial 1000 to start"}));
}

TEST_F(TutorialGuideTest, ADamagedKeyIsRepairedToShownWithAnErrorAndStartsNothing) {
  struct Case {
    const char* name;
    void (*damage)();
  };
  // Only an integer 0 or 1 is a sound key. A float 0 is damaged in spite of its value, because the
  // kind counts too.
  const Case cases[] = {
      {"text", [] { PlayerPrefs::SetString("tutorial2", "yes"); }},
      {"stray number", [] { PlayerPrefs::SetInt("tutorial2", 7); }},
      {"negative", [] { PlayerPrefs::SetInt("tutorial2", -1); }},
      {"a float", [] { PlayerPrefs::SetFloat("tutorial2", 0.0f); }},
      {"missing", [] { PlayerPrefs::DeleteKey("tutorial2"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    analytics().events.clear();
    c.damage();
    guide_->ActivateTutorial(1);
    EXPECT_FALSE(Active(-1));
    // The kind is checked apart from the value, since the repair must replace a text or a float by
    // a real integer. It is set to 1, not 0, so a damaged save misses a tutorial and does not
    // replay one.
    EXPECT_EQ(PlayerPrefs::KindOf("tutorial2"), PrefKind::Int);
    EXPECT_EQ(PlayerPrefs::GetInt("tutorial2"), 1);
    EXPECT_EQ(ErrorMessages(),
              std::vector<std::string>{"Tutorial key tutorial2 was damaged: set to shown"});
  }
}

// RequestTutorial obeys the switch, while ActivateTutorial in the other tests starts without it. A
// request made while the switch is off leaves the key at 0, so the same request can still succeed
// later.
TEST_F(TutorialGuideTest, TheGamesOwnStartsWaitForTheSwitch) {
  guide_->RequestTutorial(1);
  EXPECT_FALSE(Active(-1));
  EXPECT_EQ(PlayerPrefs::GetInt("tutorial2"), 0);
  guide_->startTutorialsFromGame = true;
  guide_->RequestTutorial(1);
  EXPECT_TRUE(Active(1));
}

// The guide's first frame with the switch on and the intro's key at `_introKey`.
class TutorialFirstFrameTest : public TutorialGuideTest,
                               public ::testing::WithParamInterface<int> {};

TEST_P(TutorialFirstFrameTest, WithTheSwitchOnTheIntroStartsAtTheFirstFrameOfAFreshSaveOnly) {
  // Switch and key must both be set before the frame runs, because that frame is where the guide
  // decides.
  guide_->startTutorialsFromGame = true;
  PlayerPrefs::SetInt("introTutorial", GetParam());
  engine().Frame(0.02);
  EXPECT_EQ(Active(4), GetParam() == 0);
}
// 0 is a fresh save, where the intro must start; 1 is a save that has already shown it, where it
// must not.
INSTANTIATE_TEST_SUITE_P(IntroKey, TutorialFirstFrameTest, ::testing::Values(0, 1));

TEST_F(TutorialGuideTest, AnEmptyNameIsRefusedAndANameEndsTheTutorial) {
  auto* entry = guide_->gameObject()->scene()->CreateObject("NameInput")->AddComponent<NameInput>();
  // The entry and the guide are tied together by hand here, as no scene builder runs in this test.
  guide_->nameInput = entry;
  guide_->ActivateTutorial(4);
  std::vector<Notification> notices;
  // Copies each notification as it arrives, so that its message and delay can be read after the
  // event is over.
  struct Sink {
    std::vector<Notification>* out;
    void Take(Notification _n) { out->push_back(_n); }
  } sink{&notices};
  GameEvents::Of(*guide_).AddNotificationEvent(
      GameEvents::NotificationEvent::Of(&sink, &Sink::Take));
  // Nothing at all, only spaces, and only control characters: each comes down to an empty name, so
  // three confirms give three notices.
  for (const char* blank : {"", "   ", "\x01\x7f"}) {
    entry->NameUpdate(blank);
    entry->NameComplete();
  }
  // Must stop the test on a mismatch, because back() on an empty list is undefined.
  ASSERT_EQ(notices.size(), 3u);
  EXPECT_EQ(notices.back().message, "Please enter a name");
  EXPECT_EQ(notices.back().delay, 0);
  EXPECT_TRUE(Active(4));
  EXPECT_EQ(PlayerPrefs::GetString("player_name"), "");
  // The outer spaces go and the inner ones stay. The accepted name is stored, the tutorial ends
  // and the entry hides itself.
  entry->NameUpdate("  Cog & Co  ");
  entry->NameComplete();
  EXPECT_EQ(PlayerPrefs::GetString("player_name"), "Cog & Co");
  EXPECT_FALSE(Active(-1));
  EXPECT_FALSE(entry->gameObject()->activeSelf());
}

TEST_F(TutorialGuideTest, APopUpClosedByAStartCannotStartATutorialOfItsOwn) {
  // The screen's clearing closes a panel whose close asks for tutorial 5.
  TutorialGuide* guide = guide_;
  SceneContext::Of(*guide).Links<TutorialLinks>().closeAllMenusAndPopups.Connect(
      [guide] { guide->ActivateTutorial(5); });
  guide->ActivateTutorial(1);
  EXPECT_TRUE(Active(1));
  // The key shows that 5 was refused outright. Had it started and then been replaced by 1, the
  // check above would still pass, but this key would be 1 and its one showing lost.
  EXPECT_EQ(PlayerPrefs::GetInt("introTutorial2"), 0);
}

}  // namespace
}  // namespace mm
