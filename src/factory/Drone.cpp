// The delivery drone: assignment, the loop's phases, loading, the batch sale, the boost and
// the pause. See Drone.h.
#include "factory/Drone.h"

#include <string>

#include "core/ErrorEvents.h"
#include "core/ItemData.h"
#include "core/SaveData.h"
#include "core/SceneContext.h"
#include "factory/DroneLinks.h"
#include "factory/FactoryShop.h"
#include "factory/WorldLayout.h"
#include "platform/draw/Sprite.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "progression/PlayerStats.h"
#include "progression/StatsLinks.h"
#include "tutorial/TutorialGuide.h"

namespace mm {

MM_LINK_TABLE(DroneLinks);

namespace {
// Gentle starts and stops on every move; the crossing is long enough that it reads as flight.
float Smooth(float _t) { return _t * _t * (3 - 2 * _t); }

bool InLoop(DronePhase _phase) {
  return _phase >= DronePhase::RisingAtMachine && _phase <= DronePhase::LandingAtMachine;
}

// How far the drawn drone rises over its ground point per unit of height, and how its shadow
// shrinks as it climbs.
constexpr float DRAW_LIFT = 0.45f;
constexpr float SHADOW_GROUND_SCALE = 1.35f;
constexpr float SHADOW_AIR_SCALE = 1.0f;
}  // namespace

const char* DronePhaseName(DronePhase _phase) {
  switch (_phase) {
    case DronePhase::Parked: return "parked";
    case DronePhase::ToMachine: return "toMachine";
    case DronePhase::RisingAtMachine: return "risingAtMachine";
    case DronePhase::ToShop: return "toShop";
    case DronePhase::LandingAtShop: return "landingAtShop";
    case DronePhase::RisingAtShop: return "risingAtShop";
    case DronePhase::ToMachineBack: return "toMachineBack";
    case DronePhase::LandingAtMachine: return "landingAtMachine";
    case DronePhase::ToPad: return "toPad";
  }
  return "parked";
}

int Drone::LoadSetting() {
  const std::optional<PrefKind> kind = PlayerPrefs::KindOf(SAVE_KEY);
  if (kind == PrefKind::Int) {
    const int value = SaveData::SaveGetInt(SAVE_KEY);
    if (value >= -1 && value < MACHINE_COUNT) return value;
  }
  SendErrorEvent(ErrorSeverity::Error, std::string("Drone - the saved choice under ") + SAVE_KEY +
                                           " is missing or not a machine of -1 to 3; it reads "
                                           "as -1");
  return -1;
}

void Drone::Awake() {
  SceneContext::Of(*this).Provide(this);
  ground_ = PadPoint();
  height_ = PAD_HOVER;
  Place();
}

void Drone::OnDestroy() { SceneContext::Of(*this).Withdraw(this); }

void Drone::Start() {
  // The saved choice is followed without being written back: a fresh save keeps its -1 until
  // the player picks a machine.
  queuedIndex_ = LoadSetting();
  if (queuedIndex_ < 0) queuedIndex_ = 0;
  if (colorSprite && queuedIndex_ < static_cast<int>(colors.size()))
    colorSprite->color = colors[static_cast<size_t>(queuedIndex_)];
}

void Drone::Configure(int _newIndex) {
  if (_newIndex < -1 || _newIndex >= MACHINE_COUNT) return;
  SaveData::SaveSet(SAVE_KEY, _newIndex);
  queuedIndex_ = _newIndex < 0 ? 0 : _newIndex;
  if (colorSprite && queuedIndex_ < static_cast<int>(colors.size()))
    colorSprite->color = colors[static_cast<size_t>(queuedIndex_)];
  if (!delivering_) {
    // Before the drone's level the choice is kept for its first flight.
    if (PlayerStats::playerLevel >= UNLOCK_LEVEL) CheckForNewConfiguration();
    return;
  }
  if (queuedIndex_ == machineIndex_) {
    // The machine already served: a loop under way goes on; a drone on its way home turns
    // back to it.
    if (phase_ == DronePhase::ToPad || phase_ == DronePhase::Parked) {
      from_ = ground_;
      fromHeight_ = height_;
      to_ = MachinePoint(machineIndex_);
      toHeight_ = 0;
      EnterPhase(DronePhase::ToMachine);
    }
    return;
  }
  // The drone stops where it is and heads home first; goods on board stay there until the
  // next load replaces them.
  from_ = ground_;
  fromHeight_ = height_;
  to_ = PadPoint();
  toHeight_ = PAD_HOVER;
  EnterPhase(DronePhase::ToPad);
}

void Drone::CheckForNewConfiguration() {
  if (machineIndex_ == queuedIndex_) {
    EnterPhase(DronePhase::Parked);
    return;
  }
  machineIndex_ = queuedIndex_;
  delivering_ = true;
  from_ = ground_;
  fromHeight_ = height_;
  to_ = MachinePoint(machineIndex_);
  toHeight_ = 0;
  EnterPhase(DronePhase::ToMachine);
}

void Drone::SetupDelivery() {
  ground_ = MachinePoint(machineIndex_);
  height_ = 0;
  LoadItems();
  from_ = to_ = ground_;
  fromHeight_ = 0;
  toHeight_ = LIFT_HEIGHT;
  EnterPhase(DronePhase::RisingAtMachine);
}

void Drone::LoadItems() {
  int tier = SceneContext::Of(*this).Links<DroneLinks>().highestTierInProduction(machineIndex_);
  if (tier < 0) tier = 0;
  carrying_.assign(DRONE_CAPACITY, DroneGood{machineIndex_, tier});
  if (crate) crate->gameObject()->SetActive(true);
}

void Drone::UnloadItems() {
  if (!carrying_.empty()) {
    // Every good of a load is of one line and one tier, so the batch is one sale.
    if (FactoryShop* shop = SceneContext::Of(*this).Find<FactoryShop>())
      cashEarned_ += shop->PassBatch(carrying_.front().material, carrying_.front().tier,
                                     static_cast<int>(carrying_.size()));
  }
  carrying_.clear();
  if (crate) crate->gameObject()->SetActive(false);
}

void Drone::ChangeSpeed() {
  boostOn_ = SceneContext::Of(*this).Links<StatsLinks>().batteryBoostOn();
}

double Drone::GetDroneEarning() const {
  if (carrying_.empty()) return 0;
  double sum = 0;
  for (const DroneGood& good : carrying_)
    sum += ItemData::ReturnItemSaleValue(good.material, good.tier);
  return sum / (boostOn_ ? TOTAL_SEQ_TIME / BOOST_SPEED : TOTAL_SEQ_TIME);
}

void Drone::FixedUpdate() {
  paused_ = TutorialGuide::IsTutorialActive(*this, -1);
  ChangeSpeed();
  if (paused_) return;
  if (!delivering_) {
    if (PlayerStats::playerLevel < UNLOCK_LEVEL) return;
    CheckForNewConfiguration();
  }
  const float dt = Time::deltaTime();
  Advance(InLoop(phase_) && boostOn_ ? dt * BOOST_SPEED : dt);
  Place();
}

void Drone::EnterPhase(DronePhase _phase) {
  phase_ = _phase;
  phaseTime_ = 0;
}

void Drone::Advance(float _dt) {
  // A long step may finish a phase and start the next: carry the rest over, so the loop's
  // length does not depend on the step.
  while (phase_ != DronePhase::Parked) {
    const float length =
        phase_ == DronePhase::ToMachine || phase_ == DronePhase::ToPad
            ? TRANSFER_TIME
            : (phase_ == DronePhase::ToShop || phase_ == DronePhase::ToMachineBack ? CROSS_TIME
                                                                                   : LIFT_TIME);
    if (phaseTime_ + _dt < length) {
      phaseTime_ += _dt;
      const float t = Smooth(phaseTime_ / length);
      ground_ = from_ + (to_ - from_) * t;
      height_ = fromHeight_ + (toHeight_ - fromHeight_) * t;
      return;
    }
    _dt -= length - phaseTime_;
    ground_ = to_;
    height_ = toHeight_;
    const Vec2 machine = MachinePoint(machineIndex_), shop = ShopPoint();
    switch (phase_) {
      case DronePhase::ToMachine: SetupDelivery(); break;
      case DronePhase::RisingAtMachine:
        from_ = machine, to_ = shop, fromHeight_ = toHeight_ = LIFT_HEIGHT;
        EnterPhase(DronePhase::ToShop);
        break;
      case DronePhase::ToShop:
        from_ = to_ = shop, fromHeight_ = LIFT_HEIGHT, toHeight_ = 0;
        EnterPhase(DronePhase::LandingAtShop);
        break;
      case DronePhase::LandingAtShop:
        UnloadItems();
        from_ = to_ = shop, fromHeight_ = 0, toHeight_ = LIFT_HEIGHT;
        EnterPhase(DronePhase::RisingAtShop);
        break;
      case DronePhase::RisingAtShop:
        from_ = shop, to_ = machine, fromHeight_ = toHeight_ = LIFT_HEIGHT;
        EnterPhase(DronePhase::ToMachineBack);
        break;
      case DronePhase::ToMachineBack:
        from_ = to_ = machine, fromHeight_ = LIFT_HEIGHT, toHeight_ = 0;
        EnterPhase(DronePhase::LandingAtMachine);
        break;
      case DronePhase::LandingAtMachine:
        ++loopsFlown_;
        SetupDelivery();
        break;
      case DronePhase::ToPad: CheckForNewConfiguration(); break;
      case DronePhase::Parked: return;
    }
  }
}

void Drone::Place() {
  gameObject()->SetPosition({ground_.x, ground_.y, 0});
  if (body) body->transform.localPosition = {0, height_ * DRAW_LIFT, 0};
  if (shadow) {
    const float air = height_ / LIFT_HEIGHT;
    const float scale = SHADOW_GROUND_SCALE + (SHADOW_AIR_SCALE - SHADOW_GROUND_SCALE) * air;
    shadow->gameObject()->transform.localScale = {scale, scale, 1};
  }
}

Vec2 Drone::PadPoint() const {
  const LayoutBox* pad = WorldLayout::Current().Reserved("DronePad");
  return pad ? pad->at : Vec2{0, 0};
}

Vec2 Drone::MachinePoint(int _machine) const {
  if (_machine < 0 || _machine >= MACHINE_COUNT) return PadPoint();
  return WorldLayout::Current().lines[static_cast<size_t>(_machine)].machine.at;
}

Vec2 Drone::ShopPoint() const { return WorldLayout::Current().shop.at; }

}  // namespace mm
