// Seeded randomness (xoshiro256**). Integer ranges exclude their maximum and floats are
// uniform, as the game's rules expect. The mapping to ranges is our own arithmetic, not the
// standard library's distributions, so a seed gives the same draws with any toolchain.
#pragma once
#include <cstdint>

namespace mm {

class RandomSource {
 public:
  explicit RandomSource(uint64_t seed = 1) { Seed(seed); }
  void Seed(uint64_t seed);
  uint64_t Next();
  double NextDouble();                            // [0, 1)
  int Range(int minInclusive, int maxExclusive);  // min when max <= min
  float Range(float minInclusive, float maxInclusive);
  float Value() { return static_cast<float>(NextDouble()); }

 private:
  uint64_t s_[4];
};

// Static facade over the running engine's source.
class Random {
 public:
  static int Range(int minInclusive, int maxExclusive);
  static float Range(float minInclusive, float maxInclusive);
  static float value();
  static void InitState(uint64_t seed);
};

}  // namespace mm
