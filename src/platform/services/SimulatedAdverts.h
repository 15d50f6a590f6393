// The desktop's rewarded-advert SDK: a simulated advert that loads in a moment, is filled at a
// set rate (so load failures and the game's retry can be tried), runs for a few seconds while
// the backend shows it, and may be closed early without a reward. It is driven only by Tick
// with frame time and draws from its own seeded generator, so a seed and a sequence of calls
// always give the same events. Events are delivered from Tick, or from Show when it refuses.
#pragma once
#include <cstdint>
#include <string>

#include "platform/services/Services.h"

namespace mm {

class SimulatedAdverts final : public IAdvertSdk {
 public:
  static constexpr double DEFAULT_LOAD_SECONDS = 0.5;

  // fillRate is clamped to 0..1 (the chance that a load fills); durationSeconds is how long a
  // shown advert runs before its reward.
  SimulatedAdverts(uint64_t seed, double fillRate, double durationSeconds,
                   double loadSeconds = DEFAULT_LOAD_SECONDS);

  // An empty key or unit id is refused with an error-log message, as a real SDK would refuse
  // it; loads then fail with "not initialised".
  void Initialise(const std::string& sdkKey, const std::string& adUnitId) override;
  void SetEvents(AdvertEvents events) override { events_ = std::move(events); }
  // Starts loading unless one is loading or ready already. Allowed while an advert shows (the
  // game loads the next one from the reward event).
  void Load() override;
  bool IsReady() const override { return load_ == LoadState::Ready; }
  // Not ready, or already showing: onFailedToDisplay at once, from inside Show.
  void Show() override;
  bool IsShowing() const override { return showing_; }
  // The player closed the advert before the end: no reward; onHidden at the next Tick.
  void CloseEarly() override;
  void Tick(double realSeconds) override;
  double ShowProgress() const override;

  void SetFillRate(double fillRate);
  void SetDurationSeconds(double seconds) { duration_ = seconds; }
  bool IsInitialised() const { return initialised_; }

 private:
  enum class LoadState { Idle, Loading, Ready };
  double NextUnit();  // [0, 1) from the seeded generator

  AdvertEvents events_;
  uint64_t state_;
  double fill_;
  double duration_;
  double loadSeconds_;
  bool initialised_ = false;
  bool pendingInitialised_ = false;
  bool pendingNotInitialised_ = false;
  bool pendingHidden_ = false;
  LoadState load_ = LoadState::Idle;
  double loadElapsed_ = 0;
  bool showing_ = false;
  double showElapsed_ = 0;
};

}  // namespace mm
