// GoldenBoxPopup: placing, flying and squeezing. See GoldenBoxPopup.h.
#include "rewards/GoldenBoxPopup.h"

#include "core/EventQueue.h"
#include "core/SceneContext.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/UI.h"
#include "rewards/UIParticleBurst.h"
#include "ui/AudioManager.h"
#include "ui/PanelOpener.h"

namespace mm {

namespace {
constexpr float MACHINE_SCALE = 1.5f;
constexpr float BOX_START_Y = 400, BOX_STEP_Y = 40;

Vec2 AnchoredOf(GameObject* _object) {
  auto* rect = _object->GetComponent<RectTransform>();
  return rect ? rect->anchoredPosition : Vec2{};
}
}  // namespace

void GoldenBoxPopup::Awake() { SceneContext::Of(*this).Provide(this); }

void GoldenBoxPopup::OnDestroy() { SceneContext::Of(*this).Withdraw(this); }

// ShowGoldenBoxGiven stores the index unchecked, so this is where it is tested against the
// container; callers must cope with null.
GameObject* GoldenBoxPopup::ShownMachine() const {
  if (!machineContainer || machineIndex_ < 0 || machineIndex_ >= machineContainer->childCount())
    return nullptr;
  return machineContainer->GetChild(machineIndex_);
}

void GoldenBoxPopup::ShowGoldenBoxGiven(int _machineIndex) {
  machineIndex_ = _machineIndex;
  if (machineContainer) {
    // The last child is left out of the hiding: with five children, 0 to 3 are switched off. An
    // empty container gives -1 and the loop does not run.
    const int last = machineContainer->childCount() - 1;
    for (int i = 0; i < last; ++i) machineContainer->GetChild(i)->SetActive(false);
    if (GameObject* shown = ShownMachine()) {
      shown->SetActive(true);
      shown->transform.localScale = {MACHINE_SCALE, MACHINE_SCALE, 1};
    }
  }
  for (size_t i = 0; i < goldenBoxes.size(); ++i) {
    GameObject* box = goldenBoxes[i];
    // The boxes start in a column, at heights 400, 360, 320 and so on, and at scale zero, so they
    // stay unseen until TriggerGoldenBoxPopup grows them. This must be done before the trigger,
    // which reads these positions as the start of each flight.
    if (auto* rect = box->GetComponent<RectTransform>())
      rect->anchoredPosition = {0, BOX_START_Y - BOX_STEP_Y * static_cast<float>(i)};
    box->transform.localScale = {0, 0, 1};
  }
  if (EventQueue* queue = SceneContext::Of(*this).Find<EventQueue>())
    queue->AddEventToQueue(Action::Of(this, &GoldenBoxPopup::TriggerGoldenBoxPopup));
  else
    TriggerGoldenBoxPopup();
}

void GoldenBoxPopup::Squeeze() {
  GameObject* machine = ShownMachine();
  if (!machine) return;
  // Every arriving box calls this. Arrivals are 0.2 s apart but a squeeze lasts 0.05 + 0.1 + 0.2 =
  // 0.35 s, so the previous one is usually still running and would pull at the same scale.
  machineSqueezeSeq.Kill();
  machineSqueezeSeq = Tweens::NewSequence(gameObject());
  machineSqueezeSeq.Append(Tweens::Scale(machine, Vec3{1.8f, 1.2f, 1}, 0.05f))
      .AppendInterval(0.1f)
      .Append(Tweens::Scale(machine, MACHINE_SCALE, 0.2f));
}

void GoldenBoxPopup::TriggerGoldenBoxPopup() {
  if (showing_) return;
  showing_ = true;
  if (panelOpener) panelOpener->OpenPanel();
  GameObject* machine = ShownMachine();
  // The boxes aim at the anchored position of the machine picture's parent, or at {0, 0} when no
  // picture matches the index.
  const Vec2 target = machine ? AnchoredOf(machine->parent()) : Vec2{};
  for (size_t i = 0; i < goldenBoxes.size(); ++i) {
    GameObject* box = goldenBoxes[i];
    auto* rect = box->GetComponent<RectTransform>();
    const float f = static_cast<float>(i);
    // Growth ends before the box's own flight starts to scale it: box 2 is grown at 1.0 s and
    // leaves at 1.6 s.
    Tweens::Scale(box, 0.5f, 0.8f + 0.1f * f);
    if (!rect) continue;
    const Vec2 start = rect->anchoredPosition;
    Sequence flight = Tweens::NewSequence(gameObject());
    // Box i lands at 1.2 + 0.2i + 0.1 + 1.0 s and is gone 0.2 s later: box 0 at 2.5 s, box 7 at
    // 3.9 s. SHOW_SECONDS has to outlast the last one, so a change to these times, or more than
    // eight boxes, means changing it as well.
    flight.AppendInterval(1.2f + 0.2f * f)
        .Append(Tweens::AnchorPos(rect, {start.x, start.y + 20}, 0.1f))
        .Join(Tweens::Scale(box, 0.6f, 0.05f))
        .Append(Tweens::AnchorPos(rect, target, 1.0f).SetEase(Ease::InQuart))
        .Join(Tweens::Scale(box, 0.5f, 0.3f))
        .AppendCallback([this] {
          Squeeze();
          if (goldPS) goldPS->Play();
          if (AudioManager* audio = SceneContext::Of(*this).Find<AudioManager>())
            audio->PlaySFX(SFX_ARRIVE);
        })
        .Append(Tweens::Scale(box, 0.0f, 0.2f));
  }
  StartCoroutine(CloseAfter());
}

// Ends the queue's turn on a timer started at opening, naming the same action that
// ShowGoldenBoxGiven queued.
Routine GoldenBoxPopup::CloseAfter() {
  co_await WaitForSeconds{SHOW_SECONDS};
  showing_ = false;
  if (EventQueue* queue = SceneContext::Of(*this).Find<EventQueue>())
    queue->SignalFinish(Action::Of(this, &GoldenBoxPopup::TriggerGoldenBoxPopup));
  if (panelOpener) panelOpener->ForceClose();
}

}  // namespace mm
