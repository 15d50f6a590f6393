// Rotator, RawBGScroller and PondAnimator: the small moving things of the park. See the
// headers.
#include <cmath>

#include "factory/PondAnimator.h"
#include "factory/RawBGScroller.h"
#include "factory/Rotator.h"
#include "platform/draw/Sprite.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Random.h"
#include "platform/time/Time.h"

namespace mm {

// Animates scenery from per-frame updates scaled by game time: a turning object, a sliding texture
// window and ripples at random intervals. The turning object also grows from nothing to scale 1 on
// each enable, whatever scale it had before. For the pond, Start sets the clock and each splash
// resets it and draws the next wait.
void Rotator::OnEnable() {
  gameObject()->transform.localScale = Vec3{0, 0, 0};
  Tweens::Scale(gameObject(), 1.0f, POP_SECONDS);
}

void Rotator::Update() { gameObject()->transform.localRotation += rotSpeed * Time::deltaTime(); }

void RawBGScroller::Awake() {
  if (!background && gameObject()) background = gameObject()->GetComponent<SpriteRenderer>();
  if (background) background->textureWindow = {0, 0, WINDOW_SIZE.x, WINDOW_SIZE.y};
}

void RawBGScroller::Update() {
  if (!background) return;
  // Adding 1 before fmod keeps a small backward step positive: 0 - 0.001 + 1 gives 0.999, not
  // -0.001.
  Rect& w = background->textureWindow;
  // Kept within one tile: the pattern repeats, and the numbers stay small for days.
  w.x = std::fmod(w.x + xScrollSpeed * Time::deltaTime() + 1.0f, 1.0f);
  w.y = std::fmod(w.y + yScrollSpeed * Time::deltaTime() + 1.0f, 1.0f);
  w.width = WINDOW_SIZE.x;
  w.height = WINDOW_SIZE.y;
}

void PondAnimator::Start() { lastSplash = Time::time(); }

void PondAnimator::Update() {
  if (Time::time() - lastSplash > timeBetweenSplash) Splash();
}

void PondAnimator::Splash() {
  // The old ripple is finished first, so its tweens cannot work against the values set below.
  ripple.Complete();
  lastSplash = Time::time();
  timeBetweenSplash = Random::Range(3.0f, 10.0f);
  if (!ring1) return;
  GameObject* o = ring1->gameObject();
  o->transform.localPosition = {Random::Range(-2.0f, 2.0f), Random::Range(-3.0f, 3.0f), 0};
  o->transform.localScale = Vec3{0, 0, 0};
  // The last ripple faded the rings out, so their colour is restored before the next fade.
  for (SpriteRenderer* r : {ring1, ring2})
    if (r) r->color = Color::White();
  ripple = Tweens::NewSequence(o);
  ripple.Append(Tweens::Scale(o, Random::Range(0.8f, 1.3f), RIPPLE_SECONDS));
  for (SpriteRenderer* r : {ring1, ring2})
    if (r) ripple.Join(Tweens::Fade(r, 0.0f, RIPPLE_SECONDS).SetEase(Ease::OutCubic));
}

}  // namespace mm
