// Adverts: the pending request and what a reward or an abort does with it. A reward pays only
// a request that is pending: the SDK may report a reward twice (or late, after the player
// moved on), and each request must pay exactly once.
#include "ads/Adverts.h"

#include "ads/AdvertLoader.h"
#include "core/GameEvents.h"
#include "core/SaveData.h"
#include "platform/runtime/StaticState.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/UI.h"

namespace mm {

Adverts* Adverts::instance = nullptr;
void (*AdvertHooks::stopMusic)() = nullptr;
void (*AdvertHooks::resumeMusic)() = nullptr;
void (*AdvertHooks::questProgress)(int, int, double) = nullptr;
int (*AdvertHooks::playerLevel)() = nullptr;

MM_STATIC_STATE(AdvertHooks::ResetForTests);

namespace {
constexpr int DAILY_QUEST = 0;
constexpr int WATCH_ADVERT_QUEST = 1;

void ResumeMusic() {
  if (AdvertHooks::resumeMusic) AdvertHooks::resumeMusic();
}
}  // namespace

void AdvertHooks::ResetForTests() {
  stopMusic = nullptr;
  resumeMusic = nullptr;
  questProgress = nullptr;
  playerLevel = nullptr;
}

int AdvertHooks::PlayerLevel() {
  if (playerLevel) return playerLevel();
  const int saved = SaveData::SaveGetInt("player_level");
  return saved > 0 ? saved : 1;
}

void Adverts::Awake() {
  instance = this;
  if (!SDKManager) SDKManager = gameObject()->GetComponent<AdvertLoader>();
}

void Adverts::OnDestroy() {
  if (instance == this) instance = nullptr;
}

Button* Adverts::StoredButton() const {
  GameObject* object = adButton.get();
  return object ? object->GetComponent<Button>() : nullptr;
}

void Adverts::StartAdvert(AdvertEvent _method, Button* _adButton) {
  // While an advert is on screen its card covers everything: a request now would take over
  // the reward of the advert already playing.
  if (onScreen_) return;
  method = std::move(_method);
  adButton = _adButton ? _adButton->gameObject() : nullptr;
  pending_ = true;
  if (IsRVAvailable()) {
    if (AdvertHooks::stopMusic) AdvertHooks::stopMusic();
    SDKManager->ShowRewardedAd();
  } else {
    GameEvents::Of(*this).NotificationEventTrigger(Notification(LOADING_TEXT, 0));
  }
}

void Adverts::CountShown() {
  ++shown_;
  onScreen_ = true;
}

void Adverts::AdvertReady(Button* _adButton) {
  if (_adButton && !_adButton->interactable && IsRVAvailable()) _adButton->interactable = true;
}

bool Adverts::IsRVAvailable() const { return SDKManager && SDKManager->IsRvAvailable(); }

void Adverts::AdvertFinished() {
  if (!pending_) return;  // nothing asked for this reward: it pays nothing
  AdvertEvent run = std::move(method);
  method = nullptr;
  pending_ = false;
  onScreen_ = false;
  ++finished_;
  if (run) run();
  if (Button* b = StoredButton()) b->interactable = false;
  if (AdvertHooks::questProgress) AdvertHooks::questProgress(DAILY_QUEST, WATCH_ADVERT_QUEST, 1);
  adButton = ObjectRef();
  ResumeMusic();
}

void Adverts::AdvertAborted() {
  ResumeMusic();
  if (Button* b = StoredButton()) b->interactable = false;
  if (onScreen_) ++aborted_;
  onScreen_ = false;
  if (pending_) {
    method = nullptr;
    adButton = ObjectRef();
    pending_ = false;
  }
}

}  // namespace mm
