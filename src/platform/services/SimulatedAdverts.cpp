// Simulated adverts. State is updated before any event fires, and each handler is copied
// before it runs, because handlers call straight back in (the game loads the next advert from
// the reward and hidden events) and may even replace the handlers.
#include "platform/services/SimulatedAdverts.h"

#include <algorithm>
#include <cmath>

#include "platform/services/ErrorLog.h"

namespace mm {
namespace {
template <class F, class... A>
void Fire(const F& handler, A&&... args) {
  if (!handler) return;
  F copy = handler;
  copy(std::forward<A>(args)...);
}
}  // namespace

SimulatedAdverts::SimulatedAdverts(uint64_t seed, double fillRate, double durationSeconds,
                                   double loadSeconds)
    : state_(seed), duration_(durationSeconds), loadSeconds_(loadSeconds) {
  SetFillRate(fillRate);
}

void SimulatedAdverts::SetFillRate(double fillRate) {
  fill_ = std::isnan(fillRate) ? 0.0 : std::clamp(fillRate, 0.0, 1.0);
}

// splitmix64: tiny, good enough for a fill draw, and ours, so a seed means the same on every
// toolchain.
double SimulatedAdverts::NextUnit() {
  uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  z ^= z >> 31;
  return static_cast<double>(z >> 11) * 0x1.0p-53;
}

void SimulatedAdverts::Initialise(const std::string& sdkKey, const std::string& adUnitId) {
  if (sdkKey.empty() || adUnitId.empty()) {
    ErrorLog::Write(
        "adverts: initialised without an SDK key or advert unit id; check "
        "settings.json. No advert will load.");
    return;
  }
  if (initialised_) return;
  initialised_ = true;
  pendingInitialised_ = true;
}

void SimulatedAdverts::Load() {
  if (!initialised_) {
    pendingNotInitialised_ = true;
    return;
  }
  if (load_ != LoadState::Idle) return;
  load_ = LoadState::Loading;
  loadElapsed_ = 0;
}

void SimulatedAdverts::Show() {
  if (showing_) {
    Fire(events_.onFailedToDisplay, std::string("an advert is already showing"));
    return;
  }
  if (load_ != LoadState::Ready) {
    Fire(events_.onFailedToDisplay, std::string("no advert is ready"));
    return;
  }
  load_ = LoadState::Idle;  // the loaded advert is used up by showing it
  showing_ = true;
  showElapsed_ = 0;
}

void SimulatedAdverts::CloseEarly() {
  if (!showing_) return;
  showing_ = false;
  pendingHidden_ = true;
}

double SimulatedAdverts::ShowProgress() const {
  if (!showing_) return 0.0;
  if (duration_ <= 0) return 1.0;
  return std::clamp(showElapsed_ / duration_, 0.0, 1.0);
}

void SimulatedAdverts::Tick(double realSeconds) {
  // A clock that steps back or a bad frame time must not rewind or poison the timers.
  const double dt = (std::isfinite(realSeconds) && realSeconds > 0) ? realSeconds : 0.0;

  if (pendingInitialised_) {
    pendingInitialised_ = false;
    Fire(events_.onInitialised);
  }
  if (pendingNotInitialised_) {
    pendingNotInitialised_ = false;
    Fire(events_.onFailedToLoad, std::string("not initialised"));
  }
  if (pendingHidden_) {
    pendingHidden_ = false;
    Fire(events_.onHidden);
  }

  if (load_ == LoadState::Loading) {
    loadElapsed_ += dt;
    if (loadElapsed_ >= loadSeconds_) {
      // One draw per finished load, and only then: the sequence of fills depends on the seed
      // and on how many loads finished, never on frame times.
      if (NextUnit() < fill_) {
        load_ = LoadState::Ready;
        Fire(events_.onLoaded);
      } else {
        load_ = LoadState::Idle;
        Fire(events_.onFailedToLoad, std::string("no fill"));
      }
    }
  }

  if (showing_) {
    showElapsed_ += dt;
    if (showElapsed_ >= duration_) {
      showing_ = false;
      // Reward first, then hidden: the game counts on that order to pay before it tidies up.
      Fire(events_.onRewardReceived);
      Fire(events_.onHidden);
    }
  }
}

}  // namespace mm
