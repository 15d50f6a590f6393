// VFXManager: effect placement, experience flights and their crediting. See the header.
#include "factory/VFXManager.h"

#include <algorithm>

#include "core/ErrorEvents.h"
#include "core/SaveData.h"
#include "core/SceneContext.h"
#include "factory/SpriteGun.h"
#include "platform/camera/Camera.h"
#include "platform/draw/Particles.h"
#include "platform/draw/Sprite.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/routines/Routine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/UI.h"
#include "progression/PlayerStats.h"
#include "progression/ProductionLine.h"

namespace mm {

namespace {
// Places and replays the factory's effects and credits experience once its orbs land. Awake fills
// the effect slots that the scene left empty, so the Trigger methods only move a ready effect and
// play it. GiveXP records a flight in flights_, writes the total to the save and starts the orb;
// the end of the tween calls ArriveXP, which removes the flight and then gives its points.
// CreditPendingNow takes the same path early on a pause or quit. The first Update gives what Awake
// found left over in the save.
void PlaySound(int _clip) {
  if (Engine* engine = Engine::Current())
    if (engine->services().sound) engine->services().sound->PlayEffect(_clip);
}

// A UI object on a canvas is laid out in screen coordinates, so the centre of its screen rectangle
// is converted into a world point at z 0. Another object gives its own position, and null gives a
// default Vec3.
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

// The look of one effect: what it shows, how it moves and how long it lives.
struct EffectLook {
  // The looks below are filled by position, not by name. A new field must go at the end, or each
  // value after it moves into the wrong field: in COIN_BUY, 12 is the burst, 0.42 and 0.3 the
  // sizes, 3.0 and 5.5 the speeds.
  const char* picture;
  Color color;
  int burst;
  float startSize, endSize;
  float speedMin, speedMax;
  float lifeMin, lifeMax;
  float spread = 360, direction = 90, gravity = 0, rate = 0, radius = 0, spin = 0;
  bool loop = false;
  int order = 260;
  float fadeFrom = 0;  // share of a particle's life it stays fully opaque
};

// Makes the effect as a child of this manager, so it moves along when the manager's object is
// moved. The values set here are a plain start; Dress overwrites all of them from a look.
ParticleSystem* VFXManager::MakeEffect(const char* _name, Color _color, int _burst) {
  GameObject* o = scene()->CreateObject(_name, gameObject());
  auto* p = o->AddComponent<ParticleSystem>();
  p->startColor = _color;
  p->burstCount = _burst;
  p->sortingOrder = 260;
  return p;
}

namespace {
ParticleSystem* Dress(ParticleSystem* _p, const EffectLook& _l) {
  _p->picture = _l.picture;
  _p->startColor = _l.color;
  _p->burstCount = _l.burst;
  _p->startSize = _l.startSize;
  _p->endSize = _l.endSize;
  _p->startSpeedMin = _l.speedMin;
  _p->startSpeedMax = _l.speedMax;
  _p->lifetimeMin = _l.lifeMin;
  _p->lifetimeMax = _l.lifeMax;
  _p->spreadDegrees = _l.spread;
  _p->directionDegrees = _l.direction;
  _p->gravity = _l.gravity;
  _p->ratePerSecond = _l.rate;
  _p->emitRadius = _l.radius;
  _p->spinMax = _l.spin;
  _p->loop = _l.loop;
  _p->sortingOrder = _l.order;
  // With fadeFrom 0.6 a particle keeps full alpha for the first 60 % of its life and then fades to
  // clear. At 0 the gradient is left as the particle system has it.
  if (_l.fadeFrom > 0)
    _p->colorOverLifetime = Gradient{
        {{0, Color::White()}, {_l.fadeFrom, Color::White()}, {1, Color::White().WithAlpha(0)}}};
  return _p;
}

// The effects' looks. Sparks and glows are the engine's own white shapes, tinted; coin and
// gem bursts throw the currency pictures themselves.
const EffectLook MERGE_BEAM{"#spark", Color::Hex(0xFFE98A),
                            26,       0.42f,
                            0.0f,     1.5f,
                            4.0f,     0.35f,
                            0.7f,     360,
                            90,       0,
                            0,        0.15f,
                            0,        false,
                            262};
// Order 261 is one less than the 262 of MERGE_BEAM, which keeps the flash behind the sparks.
const EffectLook MERGE_GLOW{"#dot", Color::Hex(0xFFF6C8),
                            6,      0.9f,
                            1.8f,   0.0f,
                            0.3f,   0.25f,
                            0.35f,  360,
                            90,     0,
                            0,      0,
                            0,      false,
                            261};
const EffectLook COIN_BUY{"icon/cash", Color::White(), 12,   0.42f, 0.3f, 3.0f,
                          5.5f,        0.7f,           1.0f, 110,   90,   9.0f,
                          0,           0.1f,           0,    false, 262};
const EffectLook GEM_BUY{"icon/gem", Color::White(), 12, 0.38f, 0.28f, 3.0f,  5.5f, 0.7f, 1.0f, 110,
                         90,         9.0f,           0,  0.1f,  0,     false, 262};
const EffectLook BAR_SPARKS{"#spark", Color::Hex(0xFFF1A8),
                            8,        0.3f,
                            0.0f,     1.0f,
                            2.5f,     0.25f,
                            0.45f,    360,
                            90,       0,
                            0,        0.05f,
                            0,        false,
                            310};
// This look loops, so the trail does not end by itself: ArriveXP stops it when the last flight has
// landed.
const EffectLook XP_ORBS{"#spark", Color::Hex(0x8FE3FF),
                         10,       0.34f,
                         0.04f,    0.1f,
                         0.5f,     0.3f,
                         0.5f,     360,
                         90,       0,
                         50,       0.08f,
                         0,        true,
                         305};
const EffectLook ELECTRIC{"#spark", Color::Hex(0xA8F0FF),
                          30,       0.5f,
                          0.05f,    3.0f,
                          7.0f,     0.3f,
                          0.6f,     40,
                          90,       0,
                          60,       0.35f,
                          0,        false,
                          262};
// One puff: a burst and a second of stream, then it drifts away.
const EffectLook CLOUD{"#dot", Color{1, 1, 1, 0.85f},
                       8,      1.4f,
                       2.2f,   0.1f,
                       0.4f,   1.6f,
                       2.4f,   360,
                       90,     0,
                       5,      1.2f,
                       0,      false,
                       240};
// A looping look, as is SPEED below: both run until their Trigger method is called with false.
const EffectLook EARNING{"#spark", Color::Hex(0xFFD34D),
                         4,        0.36f,
                         0.0f,     0.3f,
                         0.9f,     0.9f,
                         1.4f,     60,
                         90,       -0.2f,
                         10,       1.6f,
                         0,        true,
                         120};
const EffectLook SPEED{"#spark", Color::Hex(0x9BF06A),
                       3,        0.3f,
                       0.0f,     0.6f,
                       1.4f,     0.5f,
                       0.9f,     50,
                       90,       0,
                       9,        0.5f,
                       0,        true,
                       120};
// A spark lives 0.08 to 0.15 s, longer than the 0.05 s between two flashes in LightningRoutine.
const EffectLook BOLT{"#spark", Color::Hex(0xE6FBFF),
                      5,        0.6f,
                      0.2f,     0.0f,
                      0.6f,     0.08f,
                      0.15f,    360,
                      90,       0,
                      0,        0.4f,
                      0,        false,
                      263};
}  // namespace

SpriteGun* VFXManager::MakeGun(const char* _name, CurrencyType _currency, const char* _picture) {
  GameObject* o = scene()->CreateObject(_name, gameObject());
  scene()->CreateObject("Sprites", o);
  auto* gun = o->AddComponent<SpriteGun>();
  gun->currencyType = _currency;
  gun->spriteToShoot = _picture;
  // Changes only the sprites the gun holds at this moment, so the loop has to come after the
  // component is added.
  for (auto* s : gun->sprites) s->picture = _picture;
  return gun;
}

// Reads the leftover experience, offers this manager to the scene context and then fills the empty
// slots. A slot the scene has set keeps its own effect and look.
void VFXManager::Awake() {
  // What was in the air when the last session stopped; given on the first frame.
  if (PlayerPrefs::HasKey(XP_IN_FLIGHT_KEY))
    savedXPInFlight_ = SaveData::SaveGetInt(XP_IN_FLIGHT_KEY);
  // The first effects manager of a scene is the one the game uses.
  SceneContext& context = SceneContext::Of(*this);
  if (!context.Find<VFXManager>()) context.Provide(this);
  // A scene that brings no effects of its own still gets working ones.
  auto effect = [this](ParticleSystem*& _slot, const char* _name, const EffectLook& _look) {
    // The slot is taken by reference, so the new effect lands in the member itself. The check
    // makes the call do nothing for a slot that is already filled.
    if (!_slot) _slot = Dress(MakeEffect(_name, _look.color, _look.burst), _look);
  };
  effect(xpPSTraveller, "XPTraveller", XP_ORBS);
  // Set outside the helper, so that a traveller brought by the scene also gets the length of the
  // flight.
  xpPSTraveller->duration = XP_FLIGHT_SECONDS;
  // The outer check is needed although the helper has its own: without it a beam brought by the
  // scene would get a second glow.
  if (!mergeBeamPS) {
    effect(mergeBeamPS, "MergeBeam", MERGE_BEAM);
    // A soft flash under the sparks, carried with them.
    GameObject* glow = scene()->CreateObject("Glow", mergeBeamPS->gameObject());
    Dress(glow->AddComponent<ParticleSystem>(), MERGE_GLOW);
  }
  effect(coinBuyPS, "CoinBuy", COIN_BUY);
  effect(cashBuyPS, "GemBuy", GEM_BUY);
  effect(coinBarPS, "CoinBar", BAR_SPARKS);
  effect(cashBarPS, "GemBar", BAR_SPARKS);
  if (!discoverElectricPS) {
    // TriggerElectricityBeam moves the parent of the beam. Without this holder the parent would be
    // the manager's own object, and each beam would shift all the other effects made under it.
    GameObject* holder = scene()->CreateObject("ElectricBeam", gameObject());
    discoverElectricPS =
        Dress(scene()->CreateObject("Beam", holder)->AddComponent<ParticleSystem>(), ELECTRIC);
  }
  effect(cloudPS, "Cloud", CLOUD);
  effect(earningsMult1, "EarningBoost", EARNING);
  // Makes 4 x 3 = 12 effects in machine order: 0 to 2 belong to machine 0, 3 to 5 to machine 1.
  // TriggerSpeedPS counts on this order.
  if (speedBoostPS.empty())
    for (int i = 0; i < MACHINE_COUNT * SPEED_EFFECTS_PER_MACHINE; ++i)
      speedBoostPS.push_back(
          Dress(MakeEffect(("SpeedBoost " + std::to_string(i)).c_str(), SPEED.color, SPEED.burst),
                SPEED));
  effect(lightningLeft1, "LightningLeft1", BOLT);
  effect(lightningLeft2, "LightningLeft2", BOLT);
  effect(lightningRight1, "LightningRight1", BOLT);
  effect(lightningRight2, "LightningRight2", BOLT);
  if (!textParent) textParent = scene()->CreateObject("CashTexts", gameObject());
  if (storeCashTextQueue.empty())
    for (int i = 0; i < CASH_TEXT_COUNT; ++i) {
      GameObject* o = scene()->CreateObject("CashText " + std::to_string(i), textParent);
      auto* t = o->AddComponent<WorldText>();
      t->color = Color::Hex(0x7CF06A);
      t->fontSize = 0.42f;
      t->sortingOrder = 265;
      // A text stays inactive until DisplayCash takes it from the queue.
      o->SetActive(false);
      storeCashTextQueue.push_back(t);
    }
  if (!coinGun) coinGun = MakeGun("CoinGun", CurrencyType::Money, "icon/cash");
  if (!gemGun) gemGun = MakeGun("GemGun", CurrencyType::Gems, "icon/gem");
}

void VFXManager::OnDestroy() { SceneContext::Of(*this).Withdraw(this); }

void VFXManager::Update() {
  // Does its work on the first frame only; later calls find savedXPInFlight_ at 0 and return.
  GiveSavedXPInFlight();
  // Both press and release are noted, because the purchase bursts appear at lastTouchPos whichever
  // of the two set off the purchase.
  if (Input::GetMouseButtonDown() || Input::GetMouseButtonUp()) {
    Vec2 w = Camera::ScreenToWorldPoint(Input::mousePosition());
    lastTouchPos = {w.x, w.y, 0};
  }
#if defined(MM_DEVELOPER) && MM_DEVELOPER
  // Developer cheat: a cash shower from the world origin.
  if (Input::GetKeyDown('u')) TriggerCoinShower({0, 0, 0}, CHEAT_SHOWER);
#endif
}

void VFXManager::TriggerCoinBuyPS() {
  if (coinBuyPS) {
    coinBuyPS->gameObject()->SetPosition(lastTouchPos + Vec3{0, 0, -BURST_DEPTH});
    coinBuyPS->Play();
  }
  // Outside the check, so a purchase is heard even when there is no burst to show.
  PlaySound(COIN_BUY_SOUND);
}

void VFXManager::TriggerCashBuyPS() {
  if (!cashBuyPS) return;
  cashBuyPS->gameObject()->SetPosition(lastTouchPos + Vec3{0, 0, -BURST_DEPTH});
  cashBuyPS->Play();
}

// Gems and money each have an icon, a burst and a sequence of their own, so a punch of one does
// not cut off the other. Another currency returns before anything is touched.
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
    // Eight passes of 0.05 s make a punch of 0.4 s. The count must stay even: a yoyo with an odd
    // number of passes would end at 0.8 instead of full size.
    seq->Append(Tweens::Scale(icon, 0.8f, 0.05f)).SetLoops(8, LoopType::Yoyo);
  }
  if (burst) burst->Play();
}

void VFXManager::TriggerMergeBeamPS(Vec3 _pos) {
  if (!mergeBeamPS) return;
  mergeBeamPS->gameObject()->SetPosition(_pos + Vec3{0, 0, -BEAM_DEPTH});
  mergeBeamPS->Play();
}

// Moves the holder in height only. Its x and z stay, so the beam keeps its column and goes to the
// row of _pos.
void VFXManager::TriggerElectricityBeam(Vec3 _pos) {
  if (!discoverElectricPS) return;
  GameObject* holder = discoverElectricPS->gameObject()->parent();
  if (!holder) holder = discoverElectricPS->gameObject();
  Vec3 at = holder->position();
  at.y = _pos.y;
  holder->SetPosition(at);
  discoverElectricPS->Play();
}

void VFXManager::TriggerLightning() { StartCoroutine(LightningRoutine()); }

// The first flash comes after 0.7 s and the fifteenth 14 x 0.05 s later, at about 1.4 s. Each call
// of TriggerLightning starts a run of its own.
Routine VFXManager::LightningRoutine() {
  co_await WaitForSeconds{LIGHTNING_DELAY};
  for (int i = 0; i < LIGHTNING_FLASHES; ++i) {
    for (ParticleSystem* bolt : {lightningLeft1, lightningLeft2, lightningRight1, lightningRight2})
      if (bolt) bolt->Play();
    co_await WaitForSeconds{LIGHTNING_GAP};
  }
}

void VFXManager::DisplayCash(const std::string& _text, Vec3 _pos) {
  if (storeCashTextQueue.empty()) return;
  // The 20 texts go round: the oldest one restarts from the new place.
  WorldText* text = storeCashTextQueue.front();
  storeCashTextQueue.pop_front();
  storeCashTextQueue.push_back(text);
  if (!text) return;
  GameObject* o = text->gameObject();
  // Must come before the resets below: a text still in flight has a running sequence that would go
  // on moving and fading it, and would switch it off in the middle of its new run.
  Tweens::Kill(o);
  o->transform.localScale = Vec3{0, 0, 0};
  text->text = "+" + _text;
  o->SetPosition(_pos + Vec3{0, 0, -CASH_TEXT_DEPTH});
  // The last run faded the text to 0, so without this a reused text would stay invisible.
  text->color.a = 1;
  o->SetActive(true);
  Sequence seq = Tweens::NewSequence(o);
  // The text grows during the first 0.1 s while it rises one unit over 1 s, then fades for 0.2 s
  // and is switched off. A run takes about 1.2 s, so a text is cut short only when more than 20
  // amounts come within that time.
  seq.Append(Tweens::Scale(o, CASH_TEXT_SCALE, 0.1f))
      .Join(Tweens::LocalMove(o, {0, 1, 0}, 1.0f).SetRelative())
      .Append(Tweens::Fade(text, 0.0f, 0.2f))
      .AppendCallback([o] { o->SetActive(false); });
}

void VFXManager::Cloud(Vec3 _pos, bool _flag) {
  if (!cloudPS) return;
  cloudPS->gameObject()->SetPosition(_pos);
  if (_flag)
    cloudPS->Play();
  else
    cloudPS->Stop();
}

void VFXManager::TriggerEarningPS(bool _flag) {
  if (!earningsMult1) return;
  if (_flag)
    earningsMult1->Play();
  else
    earningsMult1->Stop();
}

// Stops at the first line that is missing or still locked, so a later one does not count. If the
// lines needed levels 1, 5, 12 and 20, a player at level 12 would get index 2.
int VFXManager::HighestMachineIndex() {
  // The machines open in order: the highest is the last one whose level the player reached.
  int highest = -1;
  for (int m = 0; m < MACHINE_COUNT; ++m) {
    const ProductionLine* line = ProductionLine::Get(m);
    if (!line || line->LineLevelRequirement() > PlayerStats::playerLevel) break;
    highest = m;
  }
  return highest;
}

// The highest index is turned into a count of effects: index 1 gives 3 x 1 + 3 = 6, so effects 0
// to 5 play and the rest stop. Before the first machine the index is -1 and the count 0, so
// nothing plays.
void VFXManager::TriggerSpeedPS(bool _flag) {
  const int playing =
      _flag ? SPEED_EFFECTS_PER_MACHINE * HighestMachineIndex() + SPEED_EFFECTS_PER_MACHINE : 0;
  for (size_t i = 0; i < speedBoostPS.size(); ++i) {
    ParticleSystem* p = speedBoostPS[i];
    if (!p) continue;
    if (static_cast<int>(i) < playing)
      p->Play();
    else
      p->Stop();
  }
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
  // The camera's y plus its orthographic size is the top edge of the view; the target lies half a
  // unit below it. A camera at y 2 with size 5 gives 6.5.
  return {camera.x, camera.y + Camera::orthographicSize() - 0.5f, 0};
}

// Shows the flight and books its points. The record and the save come first, so the points are
// kept whatever becomes of the orb; without a traveller they are given at once.
void VFXManager::GiveXP(Vec3 _from, int _points) {
  // Two flights may carry the same points, so each gets its own number for ArriveXP to find it by.
  const uint64_t id = ++flightSerial_;
  flights_.push_back({id, _points});
  // Experience in the air is already earned: it is kept in the save (in the commit of what
  // earned it) until it lands, and a stop before that gives it at the next start.
  KeepXPInFlight();
  if (!xpPSTraveller) {
    ArriveXP(id);
    return;
  }
  GameObject* orb = xpPSTraveller->gameObject();
  orb->SetPosition(_from);
  const Vec3 to = LevelBarPosition();
  const Vec3 d = to - _from;
  // Turns the orb towards its target, from radians to degrees: a way of (1, 1) gives 45. With no
  // distance in x and y there is no direction, and the old rotation stays.
  if (d.x != 0 || d.y != 0) orb->transform.localRotation = std::atan2(d.y, d.x) * 57.29578f;
  // The flight's own clock gives the points: a second merge re-aims the orb but never
  // cancels the experience of the first.
  travellerSeq = Tweens::Move(orb, to, XP_FLIGHT_SECONDS);
  travellerSeq.OnComplete([this, id] { ArriveXP(id); });
  xpPSTraveller->Play();
}

// Gives the points of one flight at most once. When CreditPendingNow has been faster, the tween's
// later call finds no such id and returns.
void VFXManager::ArriveXP(uint64_t _id) {
  auto it = std::find_if(flights_.begin(), flights_.end(),
                         [_id](const XpFlight& f) { return f.id == _id; });
  if (it == flights_.end()) return;  // already given
  const int points = it->points;
  // Removed before the points are given, so KeepXPInFlight saves a total without them and a nested
  // call cannot find the flight again. The points were copied above because erasing ends the
  // iterator.
  flights_.erase(it);
  PlayerPrefs::HoldCommits();  // out of the air and into the level in one commit
  KeepXPInFlight();
  PlayerStats::GiveXP(points);
  PlayerPrefs::ReleaseCommits();
  // The flights share one orb effect, so it runs on while another flight is still in the air.
  if (flights_.empty() && xpPSTraveller) xpPSTraveller->Stop();
}

// Both parts must be in the sum. With 40 left from the last session and a new flight of 15, the
// key holds 55; saving only the flight would lose the 40.
void VFXManager::KeepXPInFlight() {
  const int kept = PendingXP() + savedXPInFlight_;
  if (kept == 0)
    PlayerPrefs::DeleteKey(XP_IN_FLIGHT_KEY);
  else
    SaveData::SaveSet(XP_IN_FLIGHT_KEY, kept);
}

void VFXManager::GiveSavedXPInFlight() {
  // On the first frame, after every Start of the scene, so the level-up panel has read its
  // own held gems before this experience can prepare new ones.
  if (savedXPInFlight_ == 0) return;
  const int saved = savedXPInFlight_;
  // Cleared before KeepXPInFlight, which would otherwise write the same amount back and have it
  // given again at the next start.
  savedXPInFlight_ = 0;
  PlayerPrefs::HoldCommits();
  KeepXPInFlight();
  // Zero has returned above, so the other branch sees only a negative value. It is reported and
  // dropped, and the key no longer holds it.
  if (saved > 0) {
    PlayerStats::GiveXP(saved);
  } else {
    SendErrorEvent(ErrorSeverity::Error,
                   "Experience in flight was " + std::to_string(saved) + ", read as none");
  }
  PlayerPrefs::ReleaseCommits();
}

// Counts the flights of this session only; what Awake read from the save is not part of it.
int VFXManager::PendingXP() const {
  int sum = 0;
  for (const auto& f : flights_) sum += f.points;
  return sum;
}

// ArriveXP removes the front flight each time, which ends the loop. A loop over the list itself
// would break, since it shrinks on the way.
void VFXManager::CreditPendingNow() {
  while (!flights_.empty()) ArriveXP(flights_.front().id);
  if (coinGun) coinGun->CreditPendingNow();
  if (gemGun) gemGun->CreditPendingNow();
}

// Acts on going into the pause, not on coming back. An orb may still be flying afterwards, but its
// arrival then gives nothing.
void VFXManager::OnApplicationPause(bool _paused) {
  if (_paused) CreditPendingNow();
}

// On a quit that follows a pause, the flights credited by the pause are gone from the list and are
// not given twice.
void VFXManager::OnApplicationQuit() { CreditPendingNow(); }

}  // namespace mm
