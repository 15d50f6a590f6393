// TutorialHand: the pointing hand of a tutorial step, one over the world and one over the
// interface. Every frame it finds its step's start (and end) again, so it stays on a moving
// element and on the right button at any screen shape; its loop is a pure function of the
// time since the step began: a pause, a press (shrink), a move to the end (or a press in
// place), a release and a rest, 2.05 s in all. With no place to point at it hides.
// Owns: the hand's loop time and targets. Relies on: TutorialTargets, the hand's own
// RectTransform (lower-left anchored in its canvas) and Image.
#pragma once
#include <optional>
#include <string>

#include "platform/math/Vec.h"
#include "platform/scene/Component.h"
#include "tutorial/TutorialSteps.h"

namespace mm {

class Image;

struct HandPose {
  Vec2 position;
  float scale = 1;
};

class TutorialHand : public ComponentT<TutorialHand> {
 public:
  static constexpr float WAIT = 0.25f, PRESS = 0.15f, MOVE = 1.0f, RELEASE = 0.15f, REST = 0.5f;
  static constexpr float LOOP_SECONDS = WAIT + PRESS + MOVE + RELEASE + REST;
  static constexpr float PRESSED_SCALE = 0.8f;

  // Where the loop has the hand `_seconds` after the step began (start and end in pixels).
  static HandPose PoseAt(float _seconds, Vec2 _start, Vec2 _end);

  Image* picture = nullptr;  // the glove, whose fingertip sits on the object's pivot

  // Shown exactly when the step gives a start.
  void SetGameobject(const TutorialTarget& _start);
  // The step's path; the loop begins again.
  void SetTween(const TutorialTarget& _start, const TutorialTarget& _end);
  void Hide();

  // What the hand points at now, for the state dump: the start's name ("" for a world spot)
  // and its screen position in top-left pixels; nothing while it shows no hand.
  const TutorialTarget& start() const { return start_; }
  std::optional<Vec2> shownAt() const { return shownAt_; }
  // Where the loop starts and ends this frame (top-left pixels): the same spot for a press.
  std::optional<Vec2> startAt() const { return startAt_; }
  std::optional<Vec2> endAt() const { return endAt_; }
  // The stretch of screen the loop covers (lower-left pixels), start to end.
  std::optional<Rect> path() const { return path_; }

  void Update() override;
  const char* TypeName() const override { return "TutorialHand"; }

 private:
  TutorialTarget start_, end_;
  float seconds_ = 0;
  std::optional<Vec2> shownAt_;
  std::optional<Rect> path_;
  std::optional<Vec2> startAt_, endAt_;
};

}  // namespace mm
