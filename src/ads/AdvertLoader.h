// AdvertLoader: the owner of the rewarded-advert SDK. It hands the SDK its key and unit id
// (settings of the build, never code), keeps one advert loaded, retries a failed load after
// 2, 4, 8, 16, 32 ... seconds (the count starts again after a load that fills) and turns the
// SDK's reports into Adverts' finished and aborted paths.
// Owns: the retry count and the pending reload. Relies on: the engine's advert SDK and
// settings, Adverts (on the same object).
#pragma once
#include <string>

#include "platform/scene/Component.h"

namespace mm {

class IAdvertSdk;

class AdvertLoader : public ComponentT<AdvertLoader> {
 public:
  int retryAttempt = 0;
  std::string rewardedAdUnitId;

  void InitializeRewardedAds();
  void LoadRewardedAd();
  void ShowRewardedAd();
  bool IsRvAvailable() const;

  void OnRewardedAdLoadedEvent(const std::string& _adUnitId);
  void OnRewardedAdFailedEvent(const std::string& _adUnitId, const std::string& _errorCode);
  void OnRewardedAdFailedToDisplayEvent(const std::string& _adUnitId,
                                        const std::string& _errorCode);
  void OnRewardedAdDismissedEvent(const std::string& _adUnitId);
  void OnRewardedAdReceivedRewardEvent(const std::string& _adUnitId, const std::string& _reward);

  // Seconds until the scheduled reload, or a negative number when none is waiting.
  double RetryIn() const { return retryIn_; }
  // The wait before reload number `_attempt` (1 → 2 s, 2 → 4 s, ...).
  static double RetryDelay(int _attempt);
  bool Initialised() const { return initialised_; }
  // The player closes the advert card before its end.
  void CloseAdvert();
  bool AdvertShowing() const;
  double AdvertProgress() const;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  const char* TypeName() const override { return "AdvertLoader"; }

 private:
  IAdvertSdk* Sdk() const;
  double retryIn_ = -1;
  bool initialised_ = false;
  bool closedByPlayer_ = false;  // the hidden event that follows is an abort
};

}  // namespace mm
