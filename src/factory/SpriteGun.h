// SpriteGun: a currency shower. A burst of coin or gem sprites pops out around a point, waits
// so that all of them leave together, flies to the currency counter and shrinks there; the
// reward is added to the balance only when the last sprite lands, so the counter never runs
// ahead of what the player sees arrive. The sprites are made once and reused.
// A shower still in the air is never lost: a new shot, a pause or a quit credits it at once.
// Owns: its sprites (children of its first child) and the amount of the shower in the air.
// Relies on: Currency, the engine's tweens, seeded randomness and sound service, VFXManager
// (found through the scene context, for the punch on landing).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/Currency.h"
#include "platform/math/Vec.h"
#include "platform/scene/Component.h"

namespace mm {

class GameObject;
class SpriteRenderer;
class ParticleSystem;

class SpriteGun : public ComponentT<SpriteGun> {
 public:
  static constexpr float POP_SHARE = 0.2f;
  static constexpr float FLY_SHARE = 0.69f;
  static constexpr float SHRINK_SHARE = 0.01f;
  static constexpr int SHOT_SOUND = 9;
  static constexpr int LAND_SOUND = 10;

  GameObject* targetTransform = nullptr;  // the counter the sprites fly to
  CurrencyType currencyType = CurrencyType::Money;
  std::string spriteToShoot = "icon/cash";
  Color imageColor = Color::White();
  float scale = 0.35f;
  int amountToShoot = 10;
  float speedPerUnit = 0.12f;  // seconds of travel per world unit
  float circleSize = 0.8f;
  bool onTop = true;
  float timeBetweenShots = 0.05f;

  std::vector<SpriteRenderer*> sprites;
  float travelTime = 0;
  ParticleSystem* ps = nullptr;

  // Fires a shower from `_startPos` that credits `_amountToGive` when its last sprite lands.
  void TriggerSpriteShot(Vec3 _startPos, double _amountToGive);
  // The amount of the shower in the air, 0 when none.
  double PendingAmount() const { return pendingAmount_; }
  // Credits the shower in the air now (a pause, a quit, or the next shot).
  void CreditPendingNow();

  void Awake() override;
  void OnApplicationPause(bool _paused) override;
  void OnApplicationQuit() override;
  void OnCloned(const CloneMap& _map) override;
  const char* TypeName() const override { return "SpriteGun"; }

 private:
  void Shoot(uint64_t _shot);
  void Land(uint64_t _shot);
  Vec3 TargetPosition() const;

  uint64_t shotSerial_ = 0;
  uint64_t pendingShot_ = 0;  // 0: nothing in the air
  double pendingAmount_ = 0;
};

}  // namespace mm
