// HelpHand: the hand that shows a player who has stopped what to do next on the merge view's
// board. After two idle seconds (ten from player level 6) it slides from the highest item to
// an empty production slot, or else between the first pair that merges (MergeRules'
// CanMerge), and loops until the player presses. A press holds it off until the release.
// Owns: the idle counter and the hand's looping sequence (the hand's picture is the scene's).
// Relies on: MergeMachine (its board), MergeSlot, Item, ItemData, MergeRules, PlayerStats
// (player level), TutorialGuide, Camera, the tweens.
#pragma once
#include "platform/math/Vec.h"
#include "platform/tweens/Tweens.h"

namespace mm {

class Component;
class GameObject;
class MergeMachine;

class HelpHand {
 public:
  static constexpr float HAND_TIMER_HIGH_LEVEL = 10.0f;
  static constexpr int HAND_FAST_BELOW_LEVEL = 6;
  static constexpr float NO_HAND = -100000.0f;

  float handCounter = 0;
  float handTimer = 2;
  Sequence handSeq;
  GameObject* uiHand = nullptr;  // first child: its picture

  // Counts the idle time and shows the hand when it has run out (not while a tutorial runs
  // or the hand already shows). `_asker` is the component asking the tutorial.
  void Tick(const Component& _asker, const MergeMachine& _machine, float _deltaTime);
  // The player acted: the idle time starts again.
  void Restart() { handCounter = 0; }
  // A press: no hand until the next release.
  void Hold() { handCounter = NO_HAND; }
  // Points at the next move on the board, when there is one.
  void Show(const MergeMachine& _machine);
  void Tween(Vec3 _from, Vec3 _to);
  // Stops the hand and puts it out of sight.
  void Kill();
};

}  // namespace mm
