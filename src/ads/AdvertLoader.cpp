// AdvertLoader: start-up, loading with its growing retry delay, and the SDK's reports. The
// reload waits on game time in Update, on the main loop like every SDK event.
#include "ads/AdvertLoader.h"

#include <cmath>

#include "ads/Adverts.h"
#include "core/SceneContext.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/services/ErrorLog.h"
#include "platform/time/Time.h"

namespace mm {

IAdvertSdk* AdvertLoader::Sdk() const {
  Engine* engine = Engine::Current();
  return engine ? engine->services().adverts.get() : nullptr;
}

double AdvertLoader::RetryDelay(int _attempt) {
  // Doubling without a ceiling, as designed; in floating point, so a long run of failures
  // only ever waits longer and never wraps round to no wait at all.
  return std::ldexp(1.0, _attempt < 0 ? 0 : _attempt);
}

void AdvertLoader::Awake() {
  IAdvertSdk* sdk = Sdk();
  if (!sdk) return;
  AdvertEvents events;
  events.onInitialised = [this] { InitializeRewardedAds(); };
  sdk->SetEvents(std::move(events));
}

void AdvertLoader::Start() {
  Engine* engine = Engine::Current();
  IAdvertSdk* sdk = Sdk();
  if (!engine || !sdk) return;
  const Settings& settings = engine->services().settings;
  rewardedAdUnitId = settings.advertUnitId;
  sdk->Initialise(settings.advertSdkKey, rewardedAdUnitId);
}

void AdvertLoader::OnDestroy() {
  // The SDK outlives the scene: it must not call into a component that has gone.
  if (IAdvertSdk* sdk = Sdk()) sdk->SetEvents({});
}

void AdvertLoader::InitializeRewardedAds() {
  IAdvertSdk* sdk = Sdk();
  if (!sdk) return;
  initialised_ = true;
  AdvertEvents events;
  events.onInitialised = [this] { InitializeRewardedAds(); };
  events.onLoaded = [this] { OnRewardedAdLoadedEvent(rewardedAdUnitId); };
  events.onFailedToLoad = [this](const std::string& _error) {
    OnRewardedAdFailedEvent(rewardedAdUnitId, _error);
  };
  events.onFailedToDisplay = [this](const std::string& _error) {
    OnRewardedAdFailedToDisplayEvent(rewardedAdUnitId, _error);
  };
  events.onHidden = [this] { OnRewardedAdDismissedEvent(rewardedAdUnitId); };
  events.onRewardReceived = [this] { OnRewardedAdReceivedRewardEvent(rewardedAdUnitId, "reward"); };
  sdk->SetEvents(std::move(events));
  LoadRewardedAd();
}

void AdvertLoader::LoadRewardedAd() {
  retryIn_ = -1;
  if (IAdvertSdk* sdk = Sdk()) sdk->Load();
}

void AdvertLoader::ShowRewardedAd() {
  IAdvertSdk* sdk = Sdk();
  if (!sdk || !sdk->IsReady()) return;
  if (Adverts* adverts = SceneContext::Of(*this).Find<Adverts>()) adverts->CountShown();
  closedByPlayer_ = false;
  sdk->Show();
}

bool AdvertLoader::IsRvAvailable() const {
  IAdvertSdk* sdk = Sdk();
  return sdk && sdk->IsReady();
}

bool AdvertLoader::AdvertShowing() const {
  IAdvertSdk* sdk = Sdk();
  return sdk && sdk->IsShowing();
}

double AdvertLoader::AdvertProgress() const {
  IAdvertSdk* sdk = Sdk();
  return sdk ? sdk->ShowProgress() : 0.0;
}

void AdvertLoader::CloseAdvert() {
  IAdvertSdk* sdk = Sdk();
  if (!sdk) return;
  // Only an advert on screen reports a hidden event for this close.
  closedByPlayer_ = sdk->IsShowing();
  sdk->CloseEarly();
}

void AdvertLoader::OnRewardedAdLoadedEvent(const std::string& /*_adUnitId*/) {
  retryAttempt = 0;
  retryIn_ = -1;
}

void AdvertLoader::OnRewardedAdFailedEvent(const std::string& /*_adUnitId*/,
                                           const std::string& _errorCode) {
  ++retryAttempt;
  retryIn_ = RetryDelay(retryAttempt);
  ErrorLog::Write("adverts: load failed (" + _errorCode + "), retry " +
                  std::to_string(retryAttempt) + " in " +
                  std::to_string(static_cast<long long>(retryIn_)) + " s");
}

void AdvertLoader::OnRewardedAdFailedToDisplayEvent(const std::string& /*_adUnitId*/,
                                                    const std::string& /*_errorCode*/) {
  LoadRewardedAd();
  if (Adverts* adverts = SceneContext::Of(*this).Find<Adverts>()) adverts->AdvertAborted();
}

void AdvertLoader::OnRewardedAdDismissedEvent(const std::string& /*_adUnitId*/) {
  LoadRewardedAd();
  // Only the player's close is an abort. An advert the SDK hid on its own may still report its
  // reward after this event: the reward decides, in whichever order the two come.
  const bool closed = closedByPlayer_;
  closedByPlayer_ = false;
  Adverts* adverts = SceneContext::Of(*this).Find<Adverts>();
  if (!adverts) return;
  if (closed)
    adverts->AdvertAborted();
  else
    adverts->AdvertHidden();
}

void AdvertLoader::OnRewardedAdReceivedRewardEvent(const std::string& /*_adUnitId*/,
                                                   const std::string& /*_reward*/) {
  LoadRewardedAd();
  if (Adverts* adverts = SceneContext::Of(*this).Find<Adverts>()) adverts->AdvertFinished();
}

void AdvertLoader::Update() {
  if (retryIn_ < 0) return;
  retryIn_ -= Time::deltaTime();
  if (retryIn_ <= 0) LoadRewardedAd();
}

}  // namespace mm
