// MachineSideNav: the two arrows of the merge view that step to the neighbouring machine, the
// horizontal swipe across the view that does the same, and the arrows' two badges that say
// on which side a merge is waiting. A step to a machine still locked names its unlock level
// and shakes the view instead. A swipe is a press that neither starts on a button nor on a
// board cell holding an item, carries no item at any moment, and travels far enough and
// mostly sideways: dragging an item across the board never changes the machine.
// Owns: the shown machine's place in the list, the swipe being read. Relies on: MergeMachine,
// MergeController, NotificationSlot, TutorialGuide, UIMain (open pop-ups), the engine's input and
// event system, the event bus (notifications), the scene context (it provides itself; the
// scene connects the merge links to it).
#pragma once
#include <array>
#include <vector>

#include "platform/math/Vec.h"
#include "platform/scene/Component.h"
#include "platform/scene/Scene.h"
#include "platform/tweens/Tweens.h"

namespace mm {

class MergeMachine;
class NotificationSlot;

class MachineSideNav : public ComponentT<MachineSideNav> {
 public:
  static constexpr int MAX_STEPS = 3;
  static constexpr float SHAKE_DISTANCE = 0.1f;
  static constexpr float SHAKE_SECONDS = 0.05f;
  // A swipe travels at least this share of the screen's width, and this many times further
  // sideways than up or down.
  static constexpr float SWIPE_SCREEN_SHARE = 0.15f;
  static constexpr float SWIPE_SLOPE = 2.0f;

  std::vector<MergeMachine*> machines;  // empty: the machine index's four machines
  // Badge 0 sits on the left arrow, badge 1 on the right one.
  std::array<NotificationSlot*, 2> mergeNotifications{};
  GameObject* toShake = nullptr;
  float shakeDistance = SHAKE_DISTANCE;  // in the units of toShake's parent
  int currMachineIndex = 0;

  void OpenMachine(int _machineID);
  void SwipeToMachine(int _dir);
  void NotifyMergeAvailable(int _whichMachine);
  void RefreshNotifications();

  // Steps from `_from` toward `_target` in direction `_dir` (at most three): the steps taken
  // when it is reached, the index of an unavailable machine met on the way, else 3.
  static int Distance(int _from, int _target, int _dir, const std::array<bool, 4>& _available);
  // Which badge shows a merge waiting on `_target` while `_shown` is on screen.
  static int BadgeFor(int _shown, int _target, const std::array<bool, 4>& _available);
  // The step a finger's travel asks for: +1 (moved left: the next machine), -1 (moved right:
  // the previous one) or 0 (not a swipe) on a screen `_screenWidth` pixels wide.
  static int SwipeDirection(Vec2 _travel, float _screenWidth);
  bool ReadingSwipe() const { return swipeTracking_; }

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  const char* TypeName() const override { return "MachineSideNav"; }

 private:
  std::vector<MergeMachine*> Machines() const;
  std::array<bool, 4> Available() const;
  bool SwipeAllowed() const;
  void ReadSwipe();
  Sequence shake_;
  bool swipeTracking_ = false;
  bool swipeCarried_ = false;  // an item was carried during this press: a drag, not a swipe
  Vec2 swipeFrom_;
};

}  // namespace mm
