// Colour gradients and animation curves: designer-authored functions of t in [0, 1].
// Plain values, copied freely; relies on nothing but the math types.
#pragma once
#include <vector>

#include "platform/math/Vec.h"

namespace mm {

class Gradient {
 public:
  struct Key {
    float time;
    Color color;
  };
  Gradient() = default;
  explicit Gradient(std::vector<Key> keys);
  Color Evaluate(float t) const;  // linear between keys, clamped at the ends
  const std::vector<Key>& keys() const { return keys_; }

 private:
  std::vector<Key> keys_;
};

class AnimationCurve {
 public:
  struct Key {
    float time;
    float value;
    float inTangent = 0;
    float outTangent = 0;
  };
  AnimationCurve() = default;
  explicit AnimationCurve(std::vector<Key> keys);
  static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
  float Evaluate(float t) const;  // cubic Hermite between keys, clamped at the ends
  const std::vector<Key>& keys() const { return keys_; }

 private:
  std::vector<Key> keys_;
};

}  // namespace mm
