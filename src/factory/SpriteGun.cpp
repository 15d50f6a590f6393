// SpriteGun: the currency shower and its crediting. See the header.
#include "factory/SpriteGun.h"

#include <cmath>

#include "core/SceneContext.h"
#include "factory/VFXManager.h"
#include "platform/camera/Camera.h"
#include "platform/draw/Particles.h"
#include "platform/draw/Sprite.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/time/Random.h"
#include "platform/tweens/Tweens.h"
#include "platform/ui/UI.h"

namespace mm {

namespace {
void PlaySound(int _clip) {
  if (Engine* engine = Engine::Current())
    if (engine->services().sound) engine->services().sound->PlayEffect(_clip);
}
}  // namespace

void SpriteGun::Awake() {
  if (!gameObject()) return;
  if (gameObject()->childCount() == 0) scene()->CreateObject("Sprites", gameObject());
  GameObject* holder = gameObject()->GetChild(0);
  if (sprites.empty()) {
    for (int i = 0; i < amountToShoot; ++i) {
      GameObject* o = scene()->CreateObject("Shot " + std::to_string(i), holder);
      o->transform.localScale = Vec3{0, 0, 0};
      auto* s = o->AddComponent<SpriteRenderer>();
      s->picture = spriteToShoot;
      s->color = imageColor;
      s->size = {1, 1};
      s->sortingOrder = onTop ? 300 : 150;
      sprites.push_back(s);
    }
  }
  if (!ps && gameObject()->childCount() > 1)
    ps = gameObject()->GetChild(1)->GetComponent<ParticleSystem>();
}

void SpriteGun::OnCloned(const CloneMap& _map) {
  targetTransform = _map.Remap(targetTransform);
  ps = _map.Remap(ps);
  for (auto*& s : sprites) s = _map.Remap(s);
}

Vec3 SpriteGun::TargetPosition() const {
  if (!targetTransform) return gameObject()->position();
  // A counter on the interface: aim at the world point under its centre.
  if (auto* rect = targetTransform->GetComponent<RectTransform>(); rect && rect->canvas()) {
    Rect r = rect->ScreenRect();
    Vec2 w = Camera::ScreenToWorldPoint({r.x + r.width * 0.5f, r.y + r.height * 0.5f});
    return {w.x, w.y, 0};
  }
  return targetTransform->position();
}

void SpriteGun::TriggerSpriteShot(Vec3 _startPos, double _amountToGive) {
  // One set of sprites: a shower still flying is paid out before they are taken over.
  CreditPendingNow();
  for (auto* s : sprites)
    if (s) {
      Tweens::Kill(s->gameObject());
      s->gameObject()->transform.localScale = Vec3{0, 0, 0};
    }
  gameObject()->SetPosition(_startPos);
  travelTime = Vec3::Distance(gameObject()->position(), TargetPosition()) * speedPerUnit;
  pendingShot_ = ++shotSerial_;
  pendingAmount_ = _amountToGive;
  if (sprites.empty()) {
    Land(pendingShot_);
    return;
  }
  Shoot(pendingShot_);
  if (ps) ps->Play();
}

void SpriteGun::Shoot(uint64_t _shot) {
  const int n = static_cast<int>(sprites.size());
  const float pop = travelTime * POP_SHARE;
  const float fly = travelTime * FLY_SHARE;
  const float shrink = travelTime * SHRINK_SHARE;
  const Vec3 origin = gameObject()->GetChild(0)->position();
  const Vec3 target = TargetPosition() + Vec3{0, 0, -0.1f};
  // Every sprite is laid out on the time line at once: sprite i leaves i shots after the
  // first and waits (n - i) shots after its pop, so all fly together and the last one lands
  // exactly pop + n shots + fly + shrink after the trigger, whatever the frame rate.
  for (int i = 0; i < n; ++i) {
    SpriteRenderer* sprite = sprites[static_cast<size_t>(i)];
    const bool last = i == n - 1;
    if (!sprite) {
      if (last) Land(_shot);
      continue;
    }
    GameObject* o = sprite->gameObject();
    o->SetPosition(origin);
    const float angle = Random::Range(0.0f, 6.2831853f);
    const float radius = circleSize * std::sqrt(Random::value());
    const Vec3 burst = origin + Vec3{std::cos(angle) * radius, std::sin(angle) * radius, 0};
    const float leave = timeBetweenShots * static_cast<float>(i);
    const float wait = timeBetweenShots * static_cast<float>(n - i);
    Sequence seq = Tweens::NewSequence(o);
    if (leave > 0) seq.AppendInterval(leave);
    seq.AppendCallback([] { PlaySound(SHOT_SOUND); })
        .Append(Tweens::Scale(o, scale, pop).SetEase(Ease::OutQuad))
        .Join(Tweens::Move(o, burst, pop).SetEase(Ease::OutQuad))
        .AppendInterval(wait)
        .Append(Tweens::Move(o, target, fly).SetEase(Ease::InCubic))
        .Append(Tweens::Scale(o, 0.0f, shrink))
        .AppendCallback([this, _shot, last] {
          if (last) Land(_shot);
          if (VFXManager* vfx = SceneContext::Of(*this).Find<VFXManager>())
            vfx->TriggerUIPunch(currencyType);
          PlaySound(LAND_SOUND);
        });
  }
}

void SpriteGun::Land(uint64_t _shot) {
  if (_shot == 0 || _shot != pendingShot_) return;  // already paid
  const double amount = pendingAmount_;
  pendingShot_ = 0;
  pendingAmount_ = 0;
  Currency::AddCurrency(currencyType, amount);
}

void SpriteGun::CreditPendingNow() { Land(pendingShot_); }

void SpriteGun::OnApplicationPause(bool _paused) {
  if (_paused) CreditPendingNow();
}

void SpriteGun::OnApplicationQuit() { CreditPendingNow(); }

}  // namespace mm
