// VFXManager: effect placement, experience flights and their crediting. See the header.
#include "factory/VFXManager.h"

#include <algorithm>

#include "factory/SpriteGun.h"
#include "platform/camera/Camera.h"
#include "platform/draw/Particles.h"
#include "platform/draw/Sprite.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/runtime/StaticState.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/UI.h"
#include "progression/PlayerStats.h"

namespace mm {

MM_STATIC_STATE(VFXManager::ResetForTests);

VFXManager* VFXManager::instance = nullptr;

namespace {
void PlaySound(int _clip) {
  if (Engine* engine = Engine::Current())
    if (engine->services().sound) engine->services().sound->PlayEffect(_clip);
}

Vec3 WorldOf(GameObject* _object) {
  if (!_object) return {};
  if (auto* rect = _object->GetComponent<RectTransform>(); rect && rect->canvas()) {
    Rect r = rect->ScreenRect();
    Vec2 w = Camera::ScreenToWorldPoint({r.x + r.width * 0.5f, r.y + r.height * 0.5f});
    return {w.x, w.y, 0};
  }
  return _object->position();
}
}  // namespace

ParticleSystem* VFXManager::MakeEffect(const char* _name, Color _color, int _burst) {
  GameObject* o = scene()->CreateObject(_name, gameObject());
  auto* p = o->AddComponent<ParticleSystem>();
  p->startColor = _color;
  p->burstCount = _burst;
  p->sortingOrder = 260;
  return p;
}

SpriteGun* VFXManager::MakeGun(const char* _name, CurrencyType _currency, const char* _picture) {
  GameObject* o = scene()->CreateObject(_name, gameObject());
  scene()->CreateObject("Sprites", o);
  auto* gun = o->AddComponent<SpriteGun>();
  gun->currencyType = _currency;
  gun->spriteToShoot = _picture;
  for (auto* s : gun->sprites) s->picture = _picture;
  return gun;
}

void VFXManager::Awake() {
  if (!instance) instance = this;
  // A scene that brings no effects of its own still gets working ones.
  if (!xpPSTraveller) {
    xpPSTraveller = MakeEffect("XPTraveller", Color::Hex(0x7FD3FF), 12);
    xpPSTraveller->ratePerSecond = 40;
    xpPSTraveller->loop = true;
    xpPSTraveller->duration = XP_FLIGHT_SECONDS;
  }
  if (!mergeBeamPS) mergeBeamPS = MakeEffect("MergeBeam", Color::Hex(0xFFF3B0), 24);
  if (!coinBuyPS) coinBuyPS = MakeEffect("CoinBuy", Color::Hex(0xFFD34D), 18);
  if (!cashBuyPS) cashBuyPS = MakeEffect("GemBuy", Color::Hex(0x6FE3FF), 18);
  if (!coinBarPS) coinBarPS = MakeEffect("CoinBar", Color::Hex(0xFFD34D), 8);
  if (!cashBarPS) cashBarPS = MakeEffect("GemBar", Color::Hex(0x6FE3FF), 8);
  if (!coinGun) coinGun = MakeGun("CoinGun", CurrencyType::Money, "icon/cash");
  if (!gemGun) gemGun = MakeGun("GemGun", CurrencyType::Gems, "icon/gem");
}

void VFXManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void VFXManager::Update() {
  if (Input::GetMouseButtonDown() || Input::GetMouseButtonUp()) {
    Vec2 w = Camera::ScreenToWorldPoint(Input::mousePosition());
    lastTouchPos = {w.x, w.y, 0};
  }
}

void VFXManager::TriggerCoinBuyPS() {
  if (coinBuyPS) {
    coinBuyPS->gameObject()->SetPosition(lastTouchPos + Vec3{0, 0, -BURST_DEPTH});
    coinBuyPS->Play();
  }
  PlaySound(COIN_BUY_SOUND);
}

void VFXManager::TriggerCashBuyPS() {
  if (!cashBuyPS) return;
  cashBuyPS->gameObject()->SetPosition(lastTouchPos + Vec3{0, 0, -BURST_DEPTH});
  cashBuyPS->Play();
}

void VFXManager::TriggerUIPunch(CurrencyType _currencyType) {
  GameObject* icon = nullptr;
  ParticleSystem* burst = nullptr;
  Sequence* seq = nullptr;
  switch (_currencyType) {
    case CurrencyType::Gems: icon = gemUIIcon, burst = cashBarPS, seq = &gemPunchSeq; break;
    case CurrencyType::Money: icon = coinUIIcon, burst = coinBarPS, seq = &coinPunchSeq; break;
    default: return;
  }
  if (icon) {
    // Replayed from full size each time, so overlapping punches never leave it shrunk.
    seq->Kill();
    icon->transform.localScale = Vec3::One();
    *seq = Tweens::NewSequence(icon);
    seq->Append(Tweens::Scale(icon, 0.8f, 0.05f)).SetLoops(8, LoopType::Yoyo);
  }
  if (burst) burst->Play();
}

void VFXManager::TriggerMergeBeamPS(Vec3 _pos) {
  if (!mergeBeamPS) return;
  mergeBeamPS->gameObject()->SetPosition(_pos + Vec3{0, 0, -BEAM_DEPTH});
  mergeBeamPS->Play();
}

void VFXManager::TriggerCoinShower(Vec3 _from, double _amount) {
  if (coinGun) coinGun->TriggerSpriteShot(_from, _amount);
}

void VFXManager::TriggerGemShower(Vec3 _from, double _amount) {
  if (gemGun) gemGun->TriggerSpriteShot(_from, _amount);
}

void VFXManager::AnimateCurrency(CurrencyType _currencyType, double _amount, Vec3 _from) {
  if (_currencyType == CurrencyType::Gems) TriggerGemShower(_from, _amount);
  if (_currencyType == CurrencyType::Money) TriggerCoinShower(_from, _amount);
}

Vec3 VFXManager::LevelBarPosition() const {
  if (levelXPBar) return WorldOf(levelXPBar);
  // No level bar yet: the orbs rise to the top of the view.
  const Vec3 camera = Camera::position();
  return {camera.x, camera.y + Camera::orthographicSize() - 0.5f, 0};
}

void VFXManager::GiveXP(Vec3 _from, int _points) {
  const uint64_t id = ++flightSerial_;
  flights_.push_back({id, _points});
  if (!xpPSTraveller) {
    ArriveXP(id);
    return;
  }
  GameObject* orb = xpPSTraveller->gameObject();
  orb->SetPosition(_from);
  const Vec3 to = LevelBarPosition();
  const Vec3 d = to - _from;
  if (d.x != 0 || d.y != 0) orb->transform.localRotation = std::atan2(d.y, d.x) * 57.29578f;
  // The flight's own clock gives the points: a second merge re-aims the orb but never
  // cancels the experience of the first.
  travellerSeq = Tweens::Move(orb, to, XP_FLIGHT_SECONDS);
  travellerSeq.OnComplete([this, id] { ArriveXP(id); });
  xpPSTraveller->Play();
}

void VFXManager::ArriveXP(uint64_t _id) {
  auto it = std::find_if(flights_.begin(), flights_.end(),
                         [_id](const XpFlight& f) { return f.id == _id; });
  if (it == flights_.end()) return;  // already given
  const int points = it->points;
  flights_.erase(it);
  PlayerStats::GiveXP(points);
  if (flights_.empty() && xpPSTraveller) xpPSTraveller->Stop();
}

int VFXManager::PendingXP() const {
  int sum = 0;
  for (const auto& f : flights_) sum += f.points;
  return sum;
}

void VFXManager::CreditPendingNow() {
  while (!flights_.empty()) ArriveXP(flights_.front().id);
  if (coinGun) coinGun->CreditPendingNow();
  if (gemGun) gemGun->CreditPendingNow();
}

void VFXManager::OnApplicationPause(bool _paused) {
  if (_paused) CreditPendingNow();
}

void VFXManager::OnApplicationQuit() { CreditPendingNow(); }

}  // namespace mm
