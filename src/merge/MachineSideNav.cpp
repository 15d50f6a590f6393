// MachineSideNav: stepping between machines in the merge view. See MachineSideNav.h.
#include "merge/MachineSideNav.h"

#include <cmath>

#include "core/GameEvents.h"
#include "core/SceneContext.h"
#include "merge/MachineAccessPoint.h"
#include "merge/MergeController.h"
#include "merge/MergeMachine.h"
#include "merge/MergeSlot.h"
#include "platform/camera/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/EventSystem.h"
#include "rewards/NotificationSlot.h"
#include "tutorial/TutorialGuide.h"
#include "ui/UIMain.h"

namespace mm {

void MachineSideNav::Awake() { SceneContext::Of(*this).Provide(this); }

void MachineSideNav::OnDestroy() { SceneContext::Of(*this).Withdraw(this); }

// The result is in list order, and a place in it is what currMachineIndex holds. Entries may be
// null, and the list is empty when there is neither an own list nor an access point, so callers
// check both.
std::vector<MergeMachine*> MachineSideNav::Machines() const {
  if (!machines.empty()) return machines;
  std::vector<MergeMachine*> all;
  if (MachineAccessPoint* access = SceneContext::Of(*this).Find<MachineAccessPoint>())
    for (int m = 0; m < 4; ++m) all.push_back(access->Machine(m));
  return all;
}

// Places beyond the end of the list and null entries stay false, so they count as unavailable.
std::array<bool, 4> MachineSideNav::Available() const {
  std::array<bool, 4> available{};
  const std::vector<MergeMachine*> list = Machines();
  for (size_t i = 0; i < list.size() && i < available.size(); ++i)
    available[i] = list[i] && !list[i]->MergeDisabled();
  return available;
}

// Turns a machine ID into its place in the list. An ID that is not found leaves the index as it
// was.
void MachineSideNav::OpenMachine(int _machineID) {
  const std::vector<MergeMachine*> list = Machines();
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i] && list[i]->machineID == _machineID) currMachineIndex = static_cast<int>(i);
}

void MachineSideNav::SwipeToMachine(int _dir) {
  if (TutorialGuide::IsTutorialComponentDisabled(*this, -1)) return;
  const std::vector<MergeMachine*> list = Machines();
  const int count = static_cast<int>(list.size());
  if (count == 0) return;
  // Any direction that is not negative, zero included, steps right. The ends wrap: with four
  // machines, a step right from 3 gives 4 and becomes 0, and a step left from 0 gives -1 and
  // becomes 3.
  int target = currMachineIndex + (_dir < 0 ? -1 : 1);
  if (target >= count) target = 0;
  if (target < 0) target = count - 1;
  MergeMachine* machine = list[size_t(target)];
  if (!machine) return;
  if (!machine->MergeDisabled()) {
    // Closing works on the controller's current machine, so it has to happen before the next one
    // opens. It also abandons a drag still in progress.
    if (MergeController* c = SceneContext::Of(*this).Find<MergeController>())
      c->CloseMergeInterface();
    currMachineIndex = target;
    machine->OpenFromWorld();
    return;
  }
  // A locked machine is only announced: currMachineIndex keeps its value and the open view stays.
  GameEvents::Of(*this).NotificationEventTrigger(
      Notification("Unlocked at level " + std::to_string(machine->levelRequirement), 0));
  // The rest position is read from where the object is now. Starting again in the middle of a
  // shake would take the shifted place as rest and leave the view displaced.
  if (toShake && !shake_.IsActive()) {
    const Vec3 rest = toShake->transform.localPosition;
    shake_ = Tweens::NewSequence(toShake);
    Sequence& s = shake_;
    s.Append(Tweens::LocalMove(toShake, rest + Vec3{shakeDistance, 0, 0}, SHAKE_SECONDS))
        .Append(Tweens::LocalMove(toShake, rest, SHAKE_SECONDS));
  }
}

// On a screen 1000 pixels wide a travel needs 150 sideways. With 150 sideways and 80 up it is
// still refused, because twice 80 is more than 150.
int MachineSideNav::SwipeDirection(Vec2 _travel, float _screenWidth) {
  const float sideways = std::fabs(_travel.x);
  if (sideways < SWIPE_SCREEN_SHARE * _screenWidth) return 0;
  if (sideways < SWIPE_SLOPE * std::fabs(_travel.y)) return 0;
  return _travel.x < 0 ? +1 : -1;
}

// The board of the open view takes swipes only while nothing covers it.
bool MachineSideNav::SwipeAllowed() const {
  const MergeController* c = SceneContext::Of(*this).Find<MergeController>();
  if (!c || !c->machineOpen || c->shop.itemShopOpen || !c->machine) return false;
  return !(SceneContext::Of(*this).Find<UIMain>() &&
           SceneContext::Of(*this).Find<UIMain>()->IsAnyInterfaceOpen());
}

void MachineSideNav::Update() { ReadSwipe(); }

void MachineSideNav::ReadSwipe() {
  MergeController* c = SceneContext::Of(*this).Find<MergeController>();
  // Passing this test also proves that the controller exists, which the use of `c` further down
  // relies on. A pop-up or the shop opening in the middle of a press drops the swipe for good,
  // until a new press.
  if (!SwipeAllowed()) {
    swipeTracking_ = false;
    return;
  }
  if (Input::GetMouseButtonDown()) {
    // Cleared before the early returns, so a press on a button or an item cannot continue an older
    // swipe.
    swipeTracking_ = false;
    Engine* engine = Engine::Current();
    // A press on a button belongs to the button (the arrows, the shop, the direct buy).
    if (engine && engine->eventSystem().pressedButtonObject()) return;
    // A press on an item picks it up, opens its box or calls it back from production.
    const MergeSlot* slot = MergeController::HitTest(Input::mousePosition());
    if (slot && slot->slotItem) return;
    swipeTracking_ = true;
    swipeCarried_ = false;
    swipeFrom_ = Input::mousePosition();
  }
  if (!swipeTracking_) return;
  // Looked at on every frame of the press, the release's included: whichever of the
  // controller and this runs first in a frame, a carried item is seen.
  if (c->CarriedItem()) swipeCarried_ = true;
  if (!Input::GetMouseButtonUp()) return;
  swipeTracking_ = false;
  if (swipeCarried_) return;
  // Only the straight line from press to release counts, so a finger that goes out and comes back
  // asks for nothing.
  const int dir = SwipeDirection(Input::mousePosition() - swipeFrom_, Screen::width());
  if (dir != 0) SwipeToMachine(dir);
}

int MachineSideNav::Distance(int _from, int _target, int _dir,
                             const std::array<bool, 4>& _available) {
  int at = _from;
  for (int step = 1; step <= MAX_STEPS; ++step) {
    // Adding 4 keeps the remainder from going negative: from 0 to the left, (0 - 1 + 4) % 4 is 3.
    // `_dir` must be +1 or -1.
    at = (at + _dir + 4) % 4;
    if (!_available[size_t(at)]) return at;
    if (at == _target) return step;
  }
  return MAX_STEPS;
}

// The shorter way wins and a tie goes to the right arrow. With all four available, from 0 to 3 is
// three steps right and one left, so badge 0; from 0 to 2 is two either way, so badge 1.
int MachineSideNav::BadgeFor(int _shown, int _target, const std::array<bool, 4>& _available) {
  const int right = Distance(_shown, _target, +1, _available);
  const int left = Distance(_shown, _target, -1, _available);
  return right > left ? 0 : 1;
}

// The machine on screen gets no badge, since its board is already in view.
void MachineSideNav::NotifyMergeAvailable(int _whichMachine) {
  const std::vector<MergeMachine*> list = Machines();
  const int shown = currMachineIndex;
  if (shown >= 0 && shown < static_cast<int>(list.size()) && list[size_t(shown)] &&
      list[size_t(shown)]->machineID == _whichMachine)
    return;
  if (_whichMachine < 0 || _whichMachine > 3) return;
  const int badge = BadgeFor(shown, _whichMachine, Available());
  if (NotificationSlot* slot = mergeNotifications[size_t(badge)])
    slot->ActivateNotification(_whichMachine);
}

// Both badges are told which place in the list is on screen; an arrow without a badge is skipped.
void MachineSideNav::RefreshNotifications() {
  for (NotificationSlot* slot : mergeNotifications)
    if (slot) slot->RefreshNotifications(currMachineIndex);
}

}  // namespace mm
