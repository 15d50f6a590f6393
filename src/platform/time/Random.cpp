// xoshiro256** seeded through splitmix64; ranges by multiply-shift, fixed across toolchains.
#include "platform/time/Random.h"

namespace mm {
namespace {
uint64_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

void RandomSource::Seed(uint64_t seed) {
  for (auto& s : s_) s = SplitMix(seed);
}

uint64_t RandomSource::Next() {
  const uint64_t result = Rotl(s_[1] * 5, 7) * 9;
  const uint64_t t = s_[1] << 17;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = Rotl(s_[3], 45);
  return result;
}

double RandomSource::NextDouble() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }

int RandomSource::Range(int lo, int hi) {
  if (hi <= lo) return lo;
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo);
  // 53 random bits scaled to the span: exact in doubles for any int span.
  return lo + static_cast<int>(NextDouble() * static_cast<double>(span));
}

float RandomSource::Range(float lo, float hi) {
  return lo + static_cast<float>(NextDouble()) * (hi - lo);
}

}  // namespace mm
