// Adverts: the pending request and what a reward or an abort does with it.
#include "ads/Adverts.h"

#include "platform/runtime/StaticState.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/UI.h"

namespace mm {

Adverts* Adverts::instance = nullptr;
void (*AdvertHooks::stopMusic)() = nullptr;
void (*AdvertHooks::resumeMusic)() = nullptr;
void (*AdvertHooks::questProgress)(int, int, double) = nullptr;

MM_STATIC_STATE(AdvertHooks::ResetForTests);

void AdvertHooks::ResetForTests() {
  stopMusic = nullptr;
  resumeMusic = nullptr;
  questProgress = nullptr;
}

void Adverts::Awake() { instance = this; }

void Adverts::OnDestroy() {
  if (instance == this) instance = nullptr;
}

Button* Adverts::StoredButton() const {
  GameObject* object = adButton.get();
  return object ? object->GetComponent<Button>() : nullptr;
}

void Adverts::StartAdvert(AdvertEvent _method, Button* _adButton) {
  method = std::move(_method);
  adButton = _adButton ? _adButton->gameObject() : nullptr;
}

void Adverts::AdvertReady(Button* _adButton) {
  if (_adButton && !_adButton->interactable && IsRVAvailable()) _adButton->interactable = true;
}

bool Adverts::IsRVAvailable() const { return false; }

void Adverts::AdvertFinished() {
  AdvertEvent run = std::move(method);
  method = nullptr;
  if (run) run();
}

void Adverts::AdvertAborted() { method = nullptr; }

}  // namespace mm
