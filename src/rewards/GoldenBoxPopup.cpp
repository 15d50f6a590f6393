// GoldenBoxPopup: placing, flying and squeezing. See GoldenBoxPopup.h.
#include "rewards/GoldenBoxPopup.h"

#include "core/EventQueue.h"
#include "platform/runtime/StaticState.h"
#include "platform/scene/GameObject.h"
#include "ui/PanelOpener.h"

namespace mm {

MM_STATIC_STATE(GoldenBoxPopup::ResetForTests);

GoldenBoxPopup* GoldenBoxPopup::instance = nullptr;

void GoldenBoxPopup::Awake() { instance = this; }

void GoldenBoxPopup::OnDestroy() {
  if (instance == this) instance = nullptr;
}

GameObject* GoldenBoxPopup::ShownMachine() const { return nullptr; }

void GoldenBoxPopup::ShowGoldenBoxGiven(int _machineIndex) {
  machineIndex_ = _machineIndex;
  if (EventQueue::instance)
    EventQueue::instance->AddEventToQueue(Action::Of(this, &GoldenBoxPopup::TriggerGoldenBoxPopup));
}

void GoldenBoxPopup::TriggerGoldenBoxPopup() {
  if (showing_) return;
  showing_ = true;
  if (panelOpener) panelOpener->OpenPanel();
  StartCoroutine(CloseAfter());
}

Routine GoldenBoxPopup::CloseAfter() {
  co_await WaitForSeconds{SHOW_SECONDS};
  showing_ = false;
  if (panelOpener) panelOpener->ForceClose();
  if (EventQueue::instance)
    EventQueue::instance->SignalFinish(Action::Of(this, &GoldenBoxPopup::TriggerGoldenBoxPopup));
}

}  // namespace mm
