// TutorialFollower: following the tutorial's hand. See TutorialFollower.h.
#include "cli/TutorialFollower.h"

#include "cli/Script.h"
#include "core/SceneContext.h"
#include "platform/engine/Engine.h"
#include "tutorial/TutorialGuide.h"
#include "tutorial/TutorialIds.h"

namespace mm {

// Turns the current tutorial step into pointer events, one decision for each call of Step. Step
// first finishes a drag under way, then looks up the guide's current step, waits out PACE and
// picks Tap or Drag. Tap queues press and release together, while Drag queues the press alone and
// leaves the move and the release to the next two Step calls. A refused action only raises the
// counter: Step still returns true and tries again after another PACE.
bool TutorialFollower::Tap(Engine& _engine, const std::string& _name) {
  Vec2 p;
  if (!ScreenPositionOf(_engine, _name, p) || !TapProblemAt(_engine, _name, p).empty()) {
    ++refused;
    return false;
  }
  _engine.inputQueue().Push({InputEvent::Type::PointerDown, p});
  _engine.inputQueue().Push({InputEvent::Type::PointerUp, p});
  lastAction_ = "tap " + _name;
  return true;
}

bool TutorialFollower::Drag(Engine& _engine, const std::string& _from, const std::string& _to) {
  Vec2 a, b;
  // The start must be open to a press, but the end needs only a screen position.
  if (!ScreenPositionOf(_engine, _from, a) || !TapProblemAt(_engine, _from, a).empty() ||
      !ScreenPositionOf(_engine, _to, b)) {
    ++refused;
    return false;
  }
  _engine.inputQueue().Push({InputEvent::Type::PointerDown, a});
  // The name is queued rather than the point, so the end position is looked up again in the frame
  // that uses it.
  pending_.push_back({InputEvent::Type::PointerMove, _to});
  pending_.push_back({InputEvent::Type::PointerUp, _to});
  lastAction_ = "drag " + _from + " -> " + _to;
  return true;
}

bool TutorialFollower::Step(Engine& _engine) {
  // This comes before the guide is consulted, so a drag still gets its release when the lesson
  // ends halfway.
  if (!pending_.empty()) {
    const auto [type, name] = pending_.front();
    pending_.pop_front();
    Vec2 b;
    if (ScreenPositionOf(_engine, name, b)) _engine.inputQueue().Push({type, b});
    return true;
  }
  SceneContext* context = SceneContext::Active();
  const TutorialGuide* guide = context ? context->Find<TutorialGuide>() : nullptr;
  const TutorialSteps* step = guide ? guide->CurrentStep() : nullptr;
  if (!step) {
    // A negative time means no lesson is being timed, so the next one starts with a full wait.
    waitUntil_ = -1;
    return false;
  }
  const double now = _engine.time().time;
  // A lesson first seen at 10.0 s gets its first action at about 11.2 s and its second no sooner
  // than 12.4 s.
  if (waitUntil_ < 0) waitUntil_ = now + PACE;  // a lesson just began: let it settle
  if (now < waitUntil_) return true;
  waitUntil_ = now + PACE;
  // The next button where the step asks for it; otherwise where the hand points.
  if (step->ComponentID == tutorial::NEXT_STEP_BUTTON) {
    Tap(_engine, "Tutorial/Next");
    return true;
  }
  // Start and end come from the same pair, chosen by whether the interface start is given; an
  // interface start is not mixed with a scene end.
  const TutorialTarget& from =
      step->handStartPosUI.given() ? step->handStartPosUI : step->handStartPos;
  const TutorialTarget& to = step->handStartPosUI.given() ? step->handEndPosUI : step->handEndPos;
  if (!from.object.empty() && !to.object.empty() && to.object != from.object)
    Drag(_engine, from.object, to.object);
  else if (!from.object.empty())
    Tap(_engine, from.object);
  else
    Tap(_engine, "Tutorial/Next");  // a step with nothing to point at ends on the next button
  return true;
}

}  // namespace mm
