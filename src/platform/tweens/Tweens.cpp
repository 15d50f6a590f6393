// The game-facing tween calls: factories that turn a target into a tween record of the
// running engine's TweenManager, and the id-based operations behind the handles. With no
// engine running every call is a no-op that returns an empty handle.
#include "platform/tweens/Tweens.h"

#include "platform/draw/Sprite.h"
#include "platform/runtime/Runtime.h"
#include "platform/scene/GameObject.h"
#include "platform/tweens/TweenManager.h"
#include "platform/ui/UI.h"

namespace mm {
namespace {

// Translates typed calls into the uniform terms of the manager: a kind, an owner object, an
// optional component and up to four floats. The factories go through OnObject, OnComponent or
// Shaped, or call Create directly where there are callbacks or steps to hold, and return a handle
// carrying just the id. The tween_ops functions take that id back and look the manager up afresh
// on each call, so no manager or node pointer is kept between calls. Optional settings are written
// into the node after Create, before the caller gets the handle.
TweenManager* Manager() {
  Runtime* e = Runtime::Current();
  return e ? &e->tweens() : nullptr;
}

// Single numbers go in v[0], where Read and Apply expect alphas, angles and fill amounts.
TweenValue V1(float x) { return {{x, 0, 0, 0}}; }
TweenValue V3(Vec3 v) { return {{v.x, v.y, v.z, 0}}; }
TweenValue VC(Color c) { return {{c.r, c.g, c.b, c.a}}; }

// Refuses a null target here because Read and Apply follow the object pointer unchecked for these
// kinds.
TweenHandle OnObject(TweenKind kind, GameObject* target, TweenValue end, float duration) {
  TweenManager* m = Manager();
  if (!m || !target) return {};
  return TweenHandle{m->Create(kind, target, nullptr, end, duration)};
}

// Stores the component's object as the owner, so the tween is tied to both: TargetAlive searches
// that object's component list and would fail on a null one.
TweenHandle OnComponent(TweenKind kind, Component* target, TweenValue end, float duration) {
  TweenManager* m = Manager();
  if (!m || !target || !target->gameObject()) return {};
  return TweenHandle{m->Create(kind, target->gameObject(), target, end, duration)};
}

// Passes the size as the end value, then fills in the fields that Create has no parameters for.
// The one shape field means elasticity for a punch and randomness in degrees for a shake.
TweenHandle Shaped(TweenKind kind, GameObject* target, TweenValue size, float duration, int vibrato,
                   float shape, bool fadeOut) {
  TweenHandle h = OnObject(kind, target, size, duration);
  // Finds nothing when creation gave id 0, and the empty handle is then returned as it is.
  if (TweenNode* n = Manager() ? Manager()->Find(h.id) : nullptr) {
    // At least one half-wave or jolt per second, so zero or negative input still moves the target.
    n->vibrato = static_cast<float>(std::max(1, vibrato));
    n->shape = shape;
    n->fadeOut = fadeOut;
  }
  return h;
}

}  // namespace

namespace tween_ops {
bool IsActive(uint64_t id) {
  TweenManager* m = Manager();
  return m && m->Find(id);
}
bool IsPlaying(uint64_t id) {
  TweenManager* m = Manager();
  return m && m->IsPlaying(id);
}
void SetEase(uint64_t id, Ease ease) {
  if (auto* m = Manager()) m->SetEase(id, ease);
}
void SetDelay(uint64_t id, float seconds) {
  if (auto* m = Manager()) m->SetDelay(id, seconds);
}
void SetLoops(uint64_t id, int loops, LoopType type) {
  if (auto* m = Manager()) m->SetLoops(id, loops, type);
}
void SetRelative(uint64_t id, bool relative) {
  if (auto* m = Manager()) m->SetRelative(id, relative);
}
void From(uint64_t id, bool relative) {
  if (auto* m = Manager()) m->From(id, relative);
}
// A node holds one completion callback, so a later call replaces the earlier one. With a dead id
// the function is simply discarded.
void OnComplete(uint64_t id, std::function<void()> fn) {
  if (TweenNode* n = Manager() ? Manager()->Find(id) : nullptr) n->onComplete = std::move(fn);
}
// Replaces any earlier update callback, as OnComplete does for its own.
void OnUpdate(uint64_t id, std::function<void()> fn) {
  if (TweenNode* n = Manager() ? Manager()->Find(id) : nullptr) n->onUpdate = std::move(fn);
}
void Pause(uint64_t id) {
  if (auto* m = Manager()) m->Pause(id);
}
void Play(uint64_t id) {
  if (auto* m = Manager()) m->Play(id);
}
void Restart(uint64_t id) {
  if (auto* m = Manager()) m->Restart(id);
}
void Rewind(uint64_t id) {
  if (auto* m = Manager()) m->Rewind(id);
}
void Complete(uint64_t id) {
  if (auto* m = Manager()) m->Complete(id);
}
void Kill(uint64_t id, bool complete) {
  if (auto* m = Manager()) m->Kill(id, complete);
}
// The third argument is the placement mode: 0 appends, 1 joins, 2 inserts. Only Insert has a time
// from the caller, so Append and Join pass 0.
void Append(uint64_t seq, uint64_t step) {
  if (auto* m = Manager()) m->AddStep(seq, step, 0, 0);
}
void Join(uint64_t seq, uint64_t step) {
  if (auto* m = Manager()) m->AddStep(seq, step, 1, 0);
}
void Insert(uint64_t seq, float at, uint64_t step) {
  if (auto* m = Manager()) m->AddStep(seq, step, 2, at);
}
void AppendInterval(uint64_t seq, float seconds) {
  if (auto* m = Manager()) m->AddInterval(seq, seconds, false);
}
// Shares AddInterval with AppendInterval, and the flag alone tells the two apart.
void PrependInterval(uint64_t seq, float seconds) {
  if (auto* m = Manager()) m->AddInterval(seq, seconds, true);
}
void InsertCallback(uint64_t seq, float at, std::function<void()> fn) {
  if (auto* m = Manager()) m->AddCallback(seq, at, false, std::move(fn));
}
// The flag marks an append, and the 0 fills the time that InsertCallback would supply.
void AppendCallback(uint64_t seq, std::function<void()> fn) {
  if (auto* m = Manager()) m->AddCallback(seq, 0, true, std::move(fn));
}
}  // namespace tween_ops

namespace Tweens {

// The end is a world position, while LocalMove writes the position relative to the parent.
TweenHandle Move(GameObject* target, Vec3 end, float duration) {
  return OnObject(TweenKind::Move, target, V3(end), duration);
}
TweenHandle LocalMove(GameObject* target, Vec3 end, float duration) {
  return OnObject(TweenKind::LocalMove, target, V3(end), duration);
}
TweenHandle Scale(GameObject* target, Vec3 end, float duration) {
  return OnObject(TweenKind::Scale, target, V3(end), duration);
}
// Uses the one factor on all three axes, z included.
TweenHandle Scale(GameObject* target, float end, float duration) {
  return OnObject(TweenKind::Scale, target, V3({end, end, end}), duration);
}
// Degrees in world space: the parent's rotation is taken off at each write, which LocalRotate does
// not do.
TweenHandle Rotate(GameObject* target, float endDegrees, float duration) {
  return OnObject(TweenKind::Rotate, target, V1(endDegrees), duration);
}
TweenHandle LocalRotate(GameObject* target, float endDegrees, float duration) {
  return OnObject(TweenKind::LocalRotate, target, V1(endDegrees), duration);
}

// The punch is an offset from the start, not a destination, and the target ends where it began.
// The false only fills fadeOut, which the punch curve never reads, as it has its own decay.
TweenHandle PunchPosition(GameObject* target, Vec3 punch, float duration, int vibrato,
                          float elasticity) {
  return Shaped(TweenKind::PunchPosition, target, V3(punch), duration, vibrato, elasticity, false);
}
TweenHandle PunchScale(GameObject* target, Vec3 punch, float duration, int vibrato,
                       float elasticity) {
  return Shaped(TweenKind::PunchScale, target, V3(punch), duration, vibrato, elasticity, false);
}
TweenHandle PunchRotation(GameObject* target, float punchDegrees, float duration, int vibrato,
                          float elasticity) {
  return Shaped(TweenKind::PunchRotation, target, V1(punchDegrees), duration, vibrato, elasticity,
                false);
}
// Strength is given per axis, but the jolts use x and y only, so its z has no effect.
TweenHandle ShakePosition(GameObject* target, float duration, Vec3 strength, int vibrato,
                          float randomness, bool fadeOut) {
  return Shaped(TweenKind::ShakePosition, target, V3(strength), duration, vibrato, randomness,
                fadeOut);
}
// Randomness varies how far each swing goes, never its side: at 90 degrees a swing keeps between
// 75 and 100 percent of its size before any fade.
TweenHandle ShakeRotation(GameObject* target, float duration, float strengthDegrees, int vibrato,
                          float randomness, bool fadeOut) {
  return Shaped(TweenKind::ShakeRotation, target, V1(strengthDegrees), duration, vibrato,
                randomness, fadeOut);
}

// The overload chosen by pointer type supplies the kind, and that kind later decides the cast in
// Read and Apply. A new overload must therefore pair its type with a kind of its own.
TweenHandle Fade(SpriteRenderer* target, float endAlpha, float duration) {
  return OnComponent(TweenKind::FadeSprite, target, V1(endAlpha), duration);
}
TweenHandle Fade(WorldText* target, float endAlpha, float duration) {
  return OnComponent(TweenKind::FadeWorldText, target, V1(endAlpha), duration);
}
TweenHandle Fade(Image* target, float endAlpha, float duration) {
  return OnComponent(TweenKind::FadeImage, target, V1(endAlpha), duration);
}
TweenHandle Fade(Text* target, float endAlpha, float duration) {
  return OnComponent(TweenKind::FadeText, target, V1(endAlpha), duration);
}
// Changes the group's own alpha and leaves the colours of single components alone.
TweenHandle Fade(CanvasGroup* target, float endAlpha, float duration) {
  return OnComponent(TweenKind::FadeGroup, target, V1(endAlpha), duration);
}
// Writes all four channels, alpha included, so running it beside a Fade on the same target makes
// the two overwrite each other's alpha.
TweenHandle ColorTo(SpriteRenderer* target, Color end, float duration) {
  return OnComponent(TweenKind::ColorSprite, target, VC(end), duration);
}
TweenHandle ColorTo(WorldText* target, Color end, float duration) {
  return OnComponent(TweenKind::ColorWorldText, target, VC(end), duration);
}
TweenHandle ColorTo(Image* target, Color end, float duration) {
  return OnComponent(TweenKind::ColorImage, target, VC(end), duration);
}
TweenHandle ColorTo(Text* target, Color end, float duration) {
  return OnComponent(TweenKind::ColorText, target, VC(end), duration);
}
// The Vec2 is widened to fit V3, and Apply writes back only x and y.
TweenHandle AnchorPos(RectTransform* target, Vec2 end, float duration) {
  return OnComponent(TweenKind::AnchorPos, target, V3(end), duration);
}
TweenHandle FillAmount(Image* target, float end, float duration) {
  return OnComponent(TweenKind::FillAmount, target, V1(end), duration);
}

// The owner may be null, but then no object's destruction ends the tween, and whatever the two
// functions refer to must outlive it or the caller must kill it first. The getter is read when the
// start value is taken, not here.
TweenHandle To(GameObject* owner, std::function<float()> getter, std::function<void(float)> setter,
               float end, float duration) {
  TweenManager* m = Manager();
  if (!m || !getter || !setter) return {};
  TweenHandle h{m->Create(TweenKind::Value, owner, nullptr, V1(end), duration)};
  if (TweenNode* n = m->Find(h.id)) {
    // Both wrappers are in place before the handle is returned, because a From called on it reads
    // and writes the value immediately.
    n->get = [g = std::move(getter)] { return V1(g()); };
    n->set = [s = std::move(setter)](const TweenValue& v) { s(v.v[0]); };
  }
  return h;
}

// Works like the float version, with the vector in the first three floats and the fourth left at
// 0.
TweenHandle To(GameObject* owner, std::function<Vec3()> getter, std::function<void(Vec3)> setter,
               Vec3 end, float duration) {
  TweenManager* m = Manager();
  if (!m || !getter || !setter) return {};
  TweenHandle h{m->Create(TweenKind::Value, owner, nullptr, V3(end), duration)};
  if (TweenNode* n = m->Find(h.id)) {
    n->get = [g = std::move(getter)] { return V3(g()); };
    n->set = [s = std::move(setter)](const TweenValue& v) { s({v.v[0], v.v[1], v.v[2]}); };
  }
  return h;
}

// Starts with zero duration, since a sequence's length is that of its time line, which the steps
// added later make up.
Sequence NewSequence(GameObject* owner) {
  TweenManager* m = Manager();
  if (!m) return {};
  return Sequence{m->Create(TweenKind::Sequence, owner, nullptr, {}, 0)};
}

// Returns the manager's count, or 0 when no engine is running.
int Kill(GameObject* target, bool complete) {
  TweenManager* m = Manager();
  return m ? m->KillAllOf(target, complete) : 0;
}

}  // namespace Tweens
}  // namespace mm
