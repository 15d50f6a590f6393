// What a tween does to its target: reading the property when the tween starts, writing the
// value of a moment, and the shapes of punches and shakes. Relies on the transform of
// GameObject and the drawing and interface components, which are plain data.
#include <cmath>
#include <numbers>

#include "platform/draw/Sprite.h"
#include "platform/runtime/Runtime.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Random.h"
#include "platform/tweens/TweenManager.h"
#include "platform/ui/UI.h"

namespace mm {
namespace {

// Carries values between a TweenNode and the object, component or callbacks it drives, with
// TweenValue as the common four-float form. TargetAlive has to pass before Read or Apply, since
// both follow the node's raw pointers unchecked. Capture fixes the start value, ValueAt then
// computes a moment's value without touching the target, and Apply writes it. From takes the place
// of Capture for a tween that runs back to the current value. The kind selects the property in
// both Read and Apply, so the two switches must agree.
constexpr float kDegToRad = std::numbers::pi_v<float> / 180;

TweenValue FromVec(Vec3 v) { return {{v.x, v.y, v.z, 0}}; }
TweenValue FromColor(Color c) { return {{c.r, c.g, c.b, c.a}}; }
Vec3 ToVec(const TweenValue& v) { return {v.v[0], v.v[1], v.v[2]}; }
Color ToColor(const TweenValue& v) { return {v.v[0], v.v[1], v.v[2], v.v[3]}; }

bool IsPunch(TweenKind k) {
  return k == TweenKind::PunchPosition || k == TweenKind::PunchScale ||
         k == TweenKind::PunchRotation;
}
bool IsShake(TweenKind k) { return k == TweenKind::ShakePosition || k == TweenKind::ShakeRotation; }

// A swing that starts and ends at 0: `vibrato` half-waves under a straight decay; the swings
// to the far side of the start are scaled by the elasticity.
float PunchCurve(float t, float vibrato, float elasticity) {
  // Both ends return an exact 0, so a finished punch leaves the target on its start value with no
  // residue from the sine.
  if (t <= 0 || t >= 1) return 0;
  // With vibrato 10, t = 0.05 is the first peak, 1 * 0.95 = 0.95, and t = 0.15 the first return
  // swing, -0.85, which elasticity 0.5 halves to -0.425.
  float s = std::sin(t * std::numbers::pi_v<float> * std::max(1.0f, vibrato));
  if (s < 0) s *= std::clamp(elasticity, 0.0f, 1.0f);
  return s * (1 - t);
}

// Stateless per-jolt randomness from the seed drawn when the shake starts.
double Unit(uint64_t seed, int64_t k) {
  // The jolt number is mixed into the seed instead of advancing a generator, so the same moment
  // gives the same jolt in whatever order moments are asked for.
  uint64_t z = seed + 0x9E3779B97F4A7C15ull * static_cast<uint64_t>(k + 1);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  // Keeps the top 53 bits, which a double holds exactly, giving a result from 0 up to but not
  // including 1.
  return static_cast<double>(z >> 11) * 0x1.0p-53;
}

// Jolt k of a shake of m jolts; the first and the last are the start value itself.
TweenValue ShakePoint(const TweenNode& n, int64_t k, int64_t m) {
  TweenValue out;
  if (k <= 0 || k >= m) return out;
  // With m = 10 the fade scales jolt 1 by 0.9 and jolt 9 by 0.1.
  const float amp = n.fadeOut ? static_cast<float>(m - k) / static_cast<float>(m) : 1.0f;
  const float turn = static_cast<float>(Unit(n.seed, k) * 2 - 1) * n.shape;
  if (n.kind == TweenKind::ShakeRotation) {
    // For rotations the randomness varies the size, not a direction: a turn of 90 degrees leaves
    // 0.75 of the swing, and odd and even jolts take opposite signs.
    const float size = 1 - 0.5f * std::abs(turn) / 180.0f;
    out.v[0] = n.end.v[0] * amp * size * ((k & 1) ? -1.0f : 1.0f);
  } else {
    // Index -1 is never a jolt's own number, so the base direction is independent of the jolts and
    // stays the same for the whole shake.
    const float base = static_cast<float>(Unit(n.seed, -1) * 360);
    // The 180 degrees per jolt throw each one to the far side of the last, with turn bending it
    // off that line. Only x and y are filled, so z keeps its start value.
    const float angle = (base + 180.0f * static_cast<float>(k) + turn) * kDegToRad;
    out.v[0] = std::cos(angle) * n.end.v[0] * amp;
    out.v[1] = std::sin(angle) * n.end.v[1] * amp;
  }
  return out;
}

}  // namespace

// Compares addresses before following the stored component pointer, which may be dangling. When
// the target is gone it also changes the node through Drop, so a caller must stop working on the
// tween on false.
bool TweenManager::TargetAlive(TweenNode& n) {
  if (n.inert) return false;
  if (!n.component) return true;  // objects are watched through OnObjectDestroyed
  // A component can be destroyed on its own; a freed one is no longer in the list, and a
  // new one at the same address has another id.
  for (const auto& c : n.object->components())
    if (c.get() == n.component) {
      if (!c->destroyed() && c->id() == n.componentId) return true;
      break;
    }
  Drop(n);
  return false;
}

TweenValue TweenManager::Read(const TweenNode& n) const {
  // Lets the reference bind for an ownerless value tween, whose case never reads it. The transform
  // kinds need a real object.
  static const Transform kNone{};
  const Transform& tr = n.object ? n.object->transform : kNone;
  switch (n.kind) {
    case TweenKind::Move: return FromVec(n.object->position());
    case TweenKind::LocalMove:
    case TweenKind::PunchPosition:
    case TweenKind::ShakePosition: return FromVec(tr.localPosition);
    case TweenKind::Scale:
    case TweenKind::PunchScale: return FromVec(tr.localScale);
    case TweenKind::Rotate: return {{n.object->rotation(), 0, 0, 0}};
    case TweenKind::LocalRotate:
    case TweenKind::PunchRotation:
    case TweenKind::ShakeRotation: return {{tr.localRotation, 0, 0, 0}};
    // The static casts rely on the kind matching the component's real type. Single-number kinds
    // use v[0], even for an alpha that a colour tween holds in v[3].
    case TweenKind::FadeSprite:
      return {{static_cast<SpriteRenderer*>(n.component)->color.a, 0, 0, 0}};
    case TweenKind::FadeWorldText:
      return {{static_cast<WorldText*>(n.component)->color.a, 0, 0, 0}};
    case TweenKind::FadeImage: return {{static_cast<Image*>(n.component)->color.a, 0, 0, 0}};
    case TweenKind::FadeText: return {{static_cast<Text*>(n.component)->color.a, 0, 0, 0}};
    case TweenKind::FadeGroup: return {{static_cast<CanvasGroup*>(n.component)->alpha, 0, 0, 0}};
    case TweenKind::ColorSprite: return FromColor(static_cast<SpriteRenderer*>(n.component)->color);
    case TweenKind::ColorWorldText: return FromColor(static_cast<WorldText*>(n.component)->color);
    case TweenKind::ColorImage: return FromColor(static_cast<Image*>(n.component)->color);
    case TweenKind::ColorText: return FromColor(static_cast<Text*>(n.component)->color);
    case TweenKind::AnchorPos:
      return FromVec(static_cast<RectTransform*>(n.component)->anchoredPosition);
    case TweenKind::FillAmount: return {{static_cast<Image*>(n.component)->fillAmount, 0, 0, 0}};
    case TweenKind::Value: return n.get ? n.get() : TweenValue{};
    case TweenKind::Sequence: break;
  }
  return {};
}

void TweenManager::Apply(TweenNode& n, const TweenValue& v) {
  Transform* tr = n.object ? &n.object->transform : nullptr;
  switch (n.kind) {
    case TweenKind::Move: n.object->SetPosition(ToVec(v)); break;
    case TweenKind::LocalMove:
    case TweenKind::PunchPosition:
    case TweenKind::ShakePosition: tr->localPosition = ToVec(v); break;
    case TweenKind::Scale:
    case TweenKind::PunchScale: tr->localScale = ToVec(v); break;
    case TweenKind::Rotate:
      // The tween holds a world angle, so the parent's current rotation is taken off at each
      // write: 90 under a parent at 30 stores 60.
      tr->localRotation = v.v[0] - (n.object->parent() ? n.object->parent()->rotation() : 0);
      break;
    case TweenKind::LocalRotate:
    case TweenKind::PunchRotation:
    case TweenKind::ShakeRotation: tr->localRotation = v.v[0]; break;
    case TweenKind::FadeSprite: static_cast<SpriteRenderer*>(n.component)->color.a = v.v[0]; break;
    case TweenKind::FadeWorldText: static_cast<WorldText*>(n.component)->color.a = v.v[0]; break;
    case TweenKind::FadeImage: static_cast<Image*>(n.component)->color.a = v.v[0]; break;
    case TweenKind::FadeText: static_cast<Text*>(n.component)->color.a = v.v[0]; break;
    case TweenKind::FadeGroup: static_cast<CanvasGroup*>(n.component)->alpha = v.v[0]; break;
    case TweenKind::ColorSprite:
      static_cast<SpriteRenderer*>(n.component)->color = ToColor(v);
      break;
    case TweenKind::ColorWorldText: static_cast<WorldText*>(n.component)->color = ToColor(v); break;
    case TweenKind::ColorImage: static_cast<Image*>(n.component)->color = ToColor(v); break;
    case TweenKind::ColorText: static_cast<Text*>(n.component)->color = ToColor(v); break;
    case TweenKind::AnchorPos:
      static_cast<RectTransform*>(n.component)->anchoredPosition = {v.v[0], v.v[1]};
      break;
    case TweenKind::FillAmount: static_cast<Image*>(n.component)->fillAmount = v.v[0]; break;
    case TweenKind::Value:
      if (n.set) n.set(v);
      break;
    case TweenKind::Sequence: break;
  }
}

// Turns a relative offset into an absolute end: start 2 and offset 3 give end 5. Running it again
// on the same relative tween would add the start a second time. Punches and shakes keep their end
// as a size, because ValueAt adds it to the start itself.
void TweenManager::Capture(TweenNode& n) {
  n.start = Read(n);
  if (n.relative && !IsPunch(n.kind) && !IsShake(n.kind))
    for (int i = 0; i < 4; ++i) n.end.v[i] += n.start.v[i];
  if (IsShake(n.kind)) n.seed = engine_.random().Next();
  n.started = true;
}

// Swaps the ends: with end 5 and a current value of 2 the tween runs from 5 to 2, or from 7 to 2
// when relative. It does nothing once the tween has started, so a second call cannot swap them
// back.
void TweenManager::From(uint64_t id, bool relative) {
  TweenNode* n = Find(id);
  if (!n || n->started || n->kind == TweenKind::Sequence || IsPunch(n->kind) || IsShake(n->kind))
    return;
  if (!TargetAlive(*n)) return;
  const TweenValue current = Read(*n);
  TweenValue from = n->end;
  if (relative || n->relative)
    for (int i = 0; i < 4; ++i) from.v[i] += current.v[i];
  n->start = from;
  n->end = current;
  // The end is now an absolute value and must not be offset again.
  n->relative = false;
  n->started = true;
  // Written at once, so the target shows the from value without waiting for the next update.
  Apply(*n, from);
}

// Blends as start·(1-e) + end·e so that e = 0 and e = 1 give the start and end values
// exactly, without float rounding.
TweenValue TweenManager::ValueAt(const TweenNode& n, float eased) const {
  TweenValue out = n.start;
  if (IsPunch(n.kind)) {
    const float k = PunchCurve(eased, n.vibrato, n.shape);
    for (int i = 0; i < 4; ++i) out.v[i] += n.end.v[i] * k;
    return out;
  }
  if (IsShake(n.kind)) {
    if (eased <= 0 || eased >= 1) return out;
    // Vibrato counts jolts per second here, whereas a punch spreads it over the whole duration.
    // The small subtraction keeps a product like 3.0000001 at 3 jolts, and the minimum of 2 leaves
    // at least one jolt between the two resting ends.
    const int64_t m =
        std::max<int64_t>(2, static_cast<int64_t>(std::ceil(n.vibrato * n.duration - 1e-4)));
    // At eased 0.25 with 10 jolts, s is 2.5: halfway between jolts 2 and 3.
    const double s = static_cast<double>(eased) * static_cast<double>(m);
    const int64_t k = static_cast<int64_t>(std::floor(s));
    const float f = static_cast<float>(s - static_cast<double>(k));
    const TweenValue a = ShakePoint(n, k, m);
    const TweenValue b = ShakePoint(n, k + 1, m);
    for (int i = 0; i < 4; ++i) out.v[i] += a.v[i] + (b.v[i] - a.v[i]) * f;
    return out;
  }
  // The eased value is not clamped, so an overshoot of 1.1 from 0 to 10 gives 11.
  for (int i = 0; i < 4; ++i) out.v[i] = n.start.v[i] * (1 - eased) + n.end.v[i] * eased;
  return out;
}

}  // namespace mm
