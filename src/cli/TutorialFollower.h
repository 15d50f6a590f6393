// TutorialFollower: plays a running tutorial the way a player reads it, through the input a
// player has: where the step's hand points it taps (or drags, when the hand moves), and where
// the step wants the bubble's next button it presses `Tutorial/Next`. The balance lab's bots
// hand over to it while a lesson runs; the tests walk every tutorial with it.
// Owns: its wait between two actions. Relies on: the scene's TutorialGuide (read only), the
// script player's hit checks (ScreenPositionOf, TapProblemAt) and the engine's input queue.
#pragma once
#include <deque>
#include <string>
#include <utility>

#include "platform/input/Input.h"

namespace mm {

class Engine;

class TutorialFollower {
 public:
  // Called before every frame. False when no tutorial runs (the caller plays on); true while
  // one does, feeding the coming frame the next action once the last one has settled.
  bool Step(Engine& _engine);
  // What the last action was ("tap NAME", "drag A -> B", "" before any), for reports.
  const std::string& lastAction() const { return lastAction_; }
  // Actions the screen refused (the target covered or missing).
  int refused = 0;

  // Game seconds between two actions: a new step's bubble and hand settle in first.
  static constexpr double PACE = 1.2;

 private:
  bool Tap(Engine& _engine, const std::string& _name);
  bool Drag(Engine& _engine, const std::string& _from, const std::string& _to);

  double waitUntil_ = -1;
  std::string lastAction_;
  // A drag under way, one event a frame: the move onto its target, then the release there.
  std::deque<std::pair<InputEvent::Type, std::string>> pending_;
};

}  // namespace mm
