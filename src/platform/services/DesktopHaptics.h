// Haptics on a desktop: there is no vibration motor, so IsSupported is false and nothing
// vibrates; the on/off switch is remembered and the requested patterns are counted so that a
// headless run or a state dump can still show what the game asked for.
#pragma once
#include <array>

#include "platform/services/Services.h"

namespace mm {

class DesktopHaptics final : public IHaptics {
 public:
  void Play(HapticPattern pattern) override { ++counts_[static_cast<size_t>(pattern)]; }
  bool IsSupported() const override { return false; }
  void SetEnabled(bool on) override { enabled_ = on; }
  bool IsEnabled() const override { return enabled_; }

  int PlayCount(HapticPattern pattern) const { return counts_[static_cast<size_t>(pattern)]; }

 private:
  // Counts rather than a list: a long headless run must not grow without bound.
  std::array<int, 3> counts_{};
  bool enabled_ = true;
};

}  // namespace mm
