// The tween interface the game calls. Every tween and sequence is run by the engine's
// TweenManager (TweenManager.h) and reached through a handle that is only an id: a handle
// whose tween has ended, was killed or lost its target does nothing when used, and never
// crashes. Handles are cheap to copy and may be kept anywhere.
//
//   Tweens::Move(token, {2, 3, 0}, 0.5f).SetEase(Ease::OutQuad).SetDelay(0.2f).OnComplete(fn);
//   Tweens::Fade(image, 0, 0.3f);
//   Tweens::To(label, [&] { return shown; }, [&](float v) { shown = v; }, total, 1.0f);
//   Sequence seq = Tweens::NewSequence(panel);
//   seq.Append(Tweens::Scale(panel, 1.1f, 0.1f)).Join(Tweens::Fade(group, 1, 0.1f))
//      .AppendInterval(0.5f).AppendCallback(fn).SetLoops(-1, LoopType::Yoyo);
//
// Rules the game can rely on:
// - A tween starts on its first update after its delay and only then reads its start value
//   (so a tween appended after another one on the same object starts where that one ended).
//   From() is the exception: it reads the current value at once as the end value and jumps
//   to the given value; call it last in the chain.
// - SetRelative(): the end value given is an offset from the start value.
// - Default easing is OutQuad for value tweens, Linear for punches, shakes and sequences.
// - Loops: a count with Restart or Yoyo; -1 loops forever. A tween inside a sequence loops
//   a finite number of times (-1 counts as 1); the sequence itself may loop forever.
// - Complete() jumps to the end value, fires the callbacks on the way (the steps of a
//   sequence that were not reached yet, then OnComplete) and ends the tween; an endless
//   loop completes at the end of its current loop, in the direction it was going. Kill()
//   ends it silently, Kill(true) completes it first. Rewind() goes back to the start values
//   and pauses, Restart() goes back and plays again (delay included); neither fires callbacks.
// - Sequences: Append places a step at the end of the time line, Join at the start of the
//   last tween step, Insert at an absolute time. Callbacks fire each time the play head
//   crosses them, however far a frame jumps, in time order with the tweens; on the way back
//   of a yoyo loop they fire again in reverse. A sequence takes steps until it first plays;
//   a tween put in a sequence is driven by it: its own Pause/Play/Restart/Rewind/Complete/
//   Kill, SetDelay and SetLoops do nothing from then on (control the sequence instead).
// - Every tween belongs to an object: its target's object, or the owner given to To and
//   NewSequence. Destroying that object kills its tweens without callbacks. A tween whose
//   target goes while it sits in a sequence drops out of it quietly; the sequence keeps its
//   timing and its other steps and callbacks (a popup's closing callback still fires).
//   Generic tweens and sequences may have no owner; they then run until they end.
// - Callbacks may start, complete or kill any tween, their own included: additions and
//   removals made while the manager is running are applied after it, so a tween started
//   from a callback of the tween phase plays from the next frame. A callback must not
//   replace itself (OnComplete/OnUpdate on its own tween from inside it).
// - Tweens run in creation order: of two tweens on one property, the later one wins.
#pragma once
#include <cstdint>
#include <functional>

#include "platform/math/Vec.h"
#include "platform/tweens/Tween.h"

namespace mm {

class GameObject;
class SpriteRenderer;
class WorldText;
class Image;
class Text;
class CanvasGroup;
class RectTransform;

// Operations by id on the running engine's tweens; a dead or unknown id is ignored.
namespace tween_ops {
bool IsActive(uint64_t id);
bool IsPlaying(uint64_t id);
void SetEase(uint64_t id, Ease ease);
void SetDelay(uint64_t id, float seconds);
void SetLoops(uint64_t id, int loops, LoopType type);
void SetRelative(uint64_t id, bool relative);
void From(uint64_t id, bool relative);
void OnComplete(uint64_t id, std::function<void()> fn);
void OnUpdate(uint64_t id, std::function<void()> fn);
void Pause(uint64_t id);
void Play(uint64_t id);
void Restart(uint64_t id);
void Rewind(uint64_t id);
void Complete(uint64_t id);
void Kill(uint64_t id, bool complete);
void Append(uint64_t seq, uint64_t step);
void Join(uint64_t seq, uint64_t step);
void Insert(uint64_t seq, float at, uint64_t step);
void AppendInterval(uint64_t seq, float seconds);
void PrependInterval(uint64_t seq, float seconds);
void InsertCallback(uint64_t seq, float at, std::function<void()> fn);
void AppendCallback(uint64_t seq, std::function<void()> fn);
}  // namespace tween_ops

// Controls shared by tweens and sequences; the setters chain.
template <class Self>
class TweenControls {
 public:
  uint64_t id = 0;

  bool IsActive() const { return tween_ops::IsActive(id); }
  bool IsPlaying() const { return tween_ops::IsPlaying(id); }

  Self& SetEase(Ease ease) {
    tween_ops::SetEase(id, ease);
    return self();
  }
  Self& SetDelay(float seconds) {
    tween_ops::SetDelay(id, seconds);
    return self();
  }
  Self& SetLoops(int loops, LoopType type = LoopType::Restart) {
    tween_ops::SetLoops(id, loops, type);
    return self();
  }
  Self& OnComplete(std::function<void()> fn) {
    tween_ops::OnComplete(id, std::move(fn));
    return self();
  }
  Self& OnUpdate(std::function<void()> fn) {
    tween_ops::OnUpdate(id, std::move(fn));
    return self();
  }

  void Pause() const { tween_ops::Pause(id); }
  void Play() const { tween_ops::Play(id); }
  void Restart() const { tween_ops::Restart(id); }
  void Rewind() const { tween_ops::Rewind(id); }
  void Complete() const { tween_ops::Complete(id); }
  void Kill(bool complete = false) const { tween_ops::Kill(id, complete); }

  bool operator==(const TweenControls&) const = default;

 private:
  Self& self() { return static_cast<Self&>(*this); }
};

class TweenHandle : public TweenControls<TweenHandle> {
 public:
  TweenHandle() = default;
  explicit TweenHandle(uint64_t _id) { id = _id; }
  TweenHandle& SetRelative(bool relative = true) {
    tween_ops::SetRelative(id, relative);
    return *this;
  }
  TweenHandle& From(bool relative = false) {
    tween_ops::From(id, relative);
    return *this;
  }
};

class Sequence : public TweenControls<Sequence> {
 public:
  Sequence() = default;
  explicit Sequence(uint64_t _id) { id = _id; }
  Sequence& Append(TweenHandle step) {
    tween_ops::Append(id, step.id);
    return *this;
  }
  Sequence& Append(Sequence step) {
    tween_ops::Append(id, step.id);
    return *this;
  }
  Sequence& Join(TweenHandle step) {
    tween_ops::Join(id, step.id);
    return *this;
  }
  Sequence& Join(Sequence step) {
    tween_ops::Join(id, step.id);
    return *this;
  }
  Sequence& Insert(float at, TweenHandle step) {
    tween_ops::Insert(id, at, step.id);
    return *this;
  }
  Sequence& Insert(float at, Sequence step) {
    tween_ops::Insert(id, at, step.id);
    return *this;
  }
  Sequence& AppendInterval(float seconds) {
    tween_ops::AppendInterval(id, seconds);
    return *this;
  }
  Sequence& PrependInterval(float seconds) {
    tween_ops::PrependInterval(id, seconds);
    return *this;
  }
  Sequence& AppendCallback(std::function<void()> fn) {
    tween_ops::AppendCallback(id, std::move(fn));
    return *this;
  }
  Sequence& InsertCallback(float at, std::function<void()> fn) {
    tween_ops::InsertCallback(id, at, std::move(fn));
    return *this;
  }
};

// Tween factories. A null or destroyed target gives an empty handle. Positions and scales
// are 3D like the transform; rotations are degrees about the axis into the screen.
namespace Tweens {
TweenHandle Move(GameObject* target, Vec3 end, float duration);  // world position
TweenHandle LocalMove(GameObject* target, Vec3 end, float duration);
TweenHandle Scale(GameObject* target, Vec3 end, float duration);           // local scale
TweenHandle Scale(GameObject* target, float end, float duration);          // all three axes
TweenHandle Rotate(GameObject* target, float endDegrees, float duration);  // world
TweenHandle LocalRotate(GameObject* target, float endDegrees, float duration);

// Elastic shakes around the start value that end exactly on it: `vibrato` swings (half
// waves) over the duration under a straight decay, `elasticity` (0..1) how far the swings
// to the far side of the start go compared with those towards the punch.
TweenHandle PunchPosition(GameObject* target, Vec3 punch, float duration, int vibrato = 10,
                          float elasticity = 1);
TweenHandle PunchScale(GameObject* target, Vec3 punch, float duration, int vibrato = 10,
                       float elasticity = 1);
TweenHandle PunchRotation(GameObject* target, float punchDegrees, float duration, int vibrato = 10,
                          float elasticity = 1);

// Random jolts from the engine's seeded generator, `vibrato` per second, each turning away
// from the last by 180° ± `randomness`°, shrinking to nothing with fadeOut; they end on the
// start value. Position shakes move x and y (strength per axis).
TweenHandle ShakePosition(GameObject* target, float duration, Vec3 strength, int vibrato = 10,
                          float randomness = 90, bool fadeOut = true);
TweenHandle ShakeRotation(GameObject* target, float duration, float strengthDegrees,
                          int vibrato = 10, float randomness = 90, bool fadeOut = true);

TweenHandle Fade(SpriteRenderer* target, float endAlpha, float duration);
TweenHandle Fade(WorldText* target, float endAlpha, float duration);
TweenHandle Fade(Image* target, float endAlpha, float duration);
TweenHandle Fade(Text* target, float endAlpha, float duration);
TweenHandle Fade(CanvasGroup* target, float endAlpha, float duration);
TweenHandle ColorTo(SpriteRenderer* target, Color end, float duration);
TweenHandle ColorTo(WorldText* target, Color end, float duration);
TweenHandle ColorTo(Image* target, Color end, float duration);
TweenHandle ColorTo(Text* target, Color end, float duration);
TweenHandle AnchorPos(RectTransform* target, Vec2 end, float duration);
TweenHandle FillAmount(Image* target, float end, float duration);

// Any value through a getter and a setter (counting numbers up, a camera's size, ...).
TweenHandle To(GameObject* owner, std::function<float()> getter, std::function<void(float)> setter,
               float end, float duration);
TweenHandle To(GameObject* owner, std::function<Vec3()> getter, std::function<void(Vec3)> setter,
               Vec3 end, float duration);

Sequence NewSequence(GameObject* owner = nullptr);

// Ends every tween and sequence that belongs to `target` (Kill(true): completes them).
// Returns how many there were.
int Kill(GameObject* target, bool complete = false);
}  // namespace Tweens

}  // namespace mm
