// Adverts: the pending request and what a reward or an abort does with it. A reward pays only
// a request that is pending: the SDK may report a reward twice (or late, after the player
// moved on), and each request must pay exactly once. Its hidden event may come before the
// reward: only the player's own close aborts it, otherwise the reward decides.
#include "ads/Adverts.h"

#include "ads/AdvertLoader.h"
#include "core/GameEvents.h"
#include "core/SaveData.h"
#include "core/SceneContext.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/UI.h"

namespace mm {

MM_LINK_TABLE(AdvertLinks);

namespace {
constexpr int DAILY_QUEST = 0;
constexpr int WATCH_ADVERT_QUEST = 1;

void ResumeMusic(const Component& _adverts) {
  const AdvertLinks& links = SceneContext::Of(_adverts).Links<AdvertLinks>();
  if (links.resumeMusic.connected()) links.resumeMusic();
}
}  // namespace

int AdvertLinks::PlayerLevel() const {
  if (playerLevel.connected()) return playerLevel();
  const int saved = SaveData::SaveGetInt("player_level");
  return saved > 0 ? saved : 1;
}

void Adverts::Awake() {
  SceneContext::Of(*this).Provide(this);
  if (!SDKManager) SDKManager = gameObject()->GetComponent<AdvertLoader>();
}

void Adverts::OnDestroy() { SceneContext::Of(*this).Withdraw(this); }

Button* Adverts::StoredButton() const {
  GameObject* object = adButton.get();
  return object ? object->GetComponent<Button>() : nullptr;
}

void Adverts::StartAdvert(AdvertEvent _method, Button* _adButton) {
  // While an advert is on screen its card covers everything: a request now would take over
  // the reward of the advert already playing.
  if (onScreen_) return;
  // A hidden advert whose reward never came was not watched to the end after all.
  if (hiddenUnpaid_ && pending_) ++aborted_;
  hiddenUnpaid_ = false;
  method = std::move(_method);
  adButton = _adButton ? _adButton->gameObject() : nullptr;
  pending_ = true;
  if (IsRVAvailable()) {
    const AdvertLinks& links = SceneContext::Of(*this).Links<AdvertLinks>();
    if (links.stopMusic.connected()) links.stopMusic();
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
  hiddenUnpaid_ = false;
  ++finished_;
  if (run) run();
  if (Button* b = StoredButton()) b->interactable = false;
  const AdvertLinks& links = SceneContext::Of(*this).Links<AdvertLinks>();
  if (links.questProgress.connected()) links.questProgress(DAILY_QUEST, WATCH_ADVERT_QUEST, 1);
  adButton = ObjectRef();
  ResumeMusic(*this);
}

void Adverts::AdvertHidden() {
  // The reward came first (or nothing asked): tidy up as before.
  if (!pending_ || !onScreen_) {
    AdvertAborted();
    return;
  }
  // The request stays pending for its reward; the screen is the player's again.
  ResumeMusic(*this);
  if (Button* b = StoredButton()) b->interactable = false;
  onScreen_ = false;
  hiddenUnpaid_ = true;
}

void Adverts::AdvertAborted() {
  ResumeMusic(*this);
  if (Button* b = StoredButton()) b->interactable = false;
  if (onScreen_ || hiddenUnpaid_) ++aborted_;
  onScreen_ = false;
  hiddenUnpaid_ = false;
  if (pending_) {
    method = nullptr;
    adButton = ObjectRef();
    pending_ = false;
  }
}

}  // namespace mm
