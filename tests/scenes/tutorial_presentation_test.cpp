// The tutorial's presentation over the real interface: the mask darkens everything but a
// window on its target and takes the taps around it, the hand sits on the target and
// follows it, a target that goes (hidden, destroyed) hides both without holding up the
// step, and the back key waits while a step holds the ordinary controls.
#include <gtest/gtest.h>

#include "core/GameEvents.h"
#include "platform/prefs/PlayerPrefs.h"
#include "scenes/TutorialScene.h"
#include "support/InterfaceFixture.h"
#include "tutorial/TutorialGuide.h"

namespace mm {
namespace {

class TutorialPresentationTest : public InterfaceTest {
 protected:
  void AddToScene(Scene& _scene) override { guide_ = BuildTutorial(_scene); }

  // Starts tutorial 0 with the given steps in place of its own.
  void Run(std::vector<TutorialSteps> _steps) {
    guide_->tutorialData.lists[0] = std::move(_steps);
    PlayerPrefs::SetInt("tutorial1", 0);
    guide_->ActivateTutorial(0);
    Frames(2);
  }
  static TutorialSteps Pointing(const std::string& _object, int _component = 3) {
    TutorialSteps step{_component};
    step.speechBubble = true;
    step.speechBubbleText = "Look here";
    step.disableUIMask = true;
    step.handStartPosUI.object = _object;
    step.maskStartPosUI.object = _object;
    return step;
  }
  // What a tap at the point lands on, by path ("" for nothing).
  std::string HitAt(Vec2 _p) {
    std::string hit;
    WalkInterface(scene(), [&](const InterfaceNode& _n) {
      if (_n.TakesRaycastAt(_p)) hit = _n.object->Path();
    });
    return hit;
  }
  Rect ScreenRectOfObject(const std::string& _name) {
    return scene().Find(_name)->GetComponent<RectTransform>()->ScreenRect();
  }

  TutorialGuide* guide_ = nullptr;
};

TEST_F(TutorialPresentationTest, TheMaskFramesItsTargetAndTakesEveryTapAroundIt) {
  Run({Pointing("NavButton 0")});
  const Rect target = ScreenRectOfObject("NavButton 0");
  const TutorialMask* mask = guide_->tutorialMaskUI.get();
  ASSERT_TRUE(mask && mask->window());
  const Rect window = *mask->window();
  EXPECT_TRUE(window.Contains(target.Center()));
  EXPECT_GT(window.width, target.width);
  // The target answers a tap; each side of the window is shaded and answers none.
  EXPECT_NE(HitAt(target.Center()).find("NavButton 0"), std::string::npos);
  const float w = float(Screen::width()), h = float(Screen::height());
  const Vec2 around[] = {{w / 2, h - 5},
                         {window.x - 3, window.y + window.height / 2},
                         {window.x + window.width + 3, window.y + window.height / 2},
                         {w / 2, window.y + window.height + 10}};
  for (Vec2 p : around) {
    if (p.x < 0 || p.x >= w || p.y < 0 || p.y >= h) continue;
    EXPECT_NE(HitAt(p).find("InterfaceMask"), std::string::npos) << p.x << "," << p.y;
  }
  // The hand's fingertip is on the target.
  const TutorialHand* hand = guide_->tutorialHandUI.get();
  ASSERT_TRUE(hand && hand->shownAt());
  EXPECT_NEAR(hand->shownAt()->x, target.Center().x, 1);
  EXPECT_NEAR(h - hand->shownAt()->y, target.Center().y, 1);
}

TEST_F(TutorialPresentationTest, TheHandFollowsAMovingTarget) {
  Run({Pointing("NavButton 0")});
  GameObject* button = scene().Find("NavButton 0");
  button->GetComponent<RectTransform>()->anchoredPosition.x += 200;
  Frames(1);
  const Rect moved = ScreenRectOfObject("NavButton 0");
  ASSERT_TRUE(guide_->tutorialHandUI->shownAt());
  EXPECT_NEAR(guide_->tutorialHandUI->shownAt()->x, moved.Center().x, 1);
  EXPECT_TRUE(guide_->tutorialMaskUI->window()->Contains(moved.Center()));
}

TEST_F(TutorialPresentationTest, ATargetThatGoesHidesTheHandAndStillLetsItsStepComplete) {
  struct Case {
    const char* name;
    void (*remove)(GameObject*);
  };
  const Case cases[] = {
      {"hidden", [](GameObject* _o) { _o->SetActive(false); }},
      {"destroyed", [](GameObject* _o) { _o->scene()->Destroy(_o); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Build();
    Run({Pointing("NavButton 0", 3), TutorialSteps{0}});
    c.remove(scene().Find("NavButton 0"));
    Frames(2);
    EXPECT_FALSE(guide_->tutorialHandUI->shownAt());
    EXPECT_FALSE(guide_->tutorialMaskUI->window());
    // Nothing shaded is left to take taps, and the step still moves on.
    EXPECT_EQ(HitAt({5, 5}).find("InterfaceMask"), std::string::npos);
    guide_->NextStepTrigger(3);
    EXPECT_EQ(guide_->currentStep, 1);
  }
}

TEST_F(TutorialPresentationTest, TheBackKeyWaitsWhileAStepHoldsTheOrdinaryControls) {
  Run({Pointing("NavButton 0")});
  ui().OpenMenu(static_cast<int>(MenuIndex::Quests));
  Frames(2);
  Back();
  EXPECT_TRUE(ui().IsMenuOpen(static_cast<int>(MenuIndex::Quests)));
  guide_->CloseTutorial();
  Back();
  Frames(2);
  EXPECT_FALSE(ui().IsMenuOpen(static_cast<int>(MenuIndex::Quests)));
}

}  // namespace
}  // namespace mm
