// VFXManager: the one door through which game logic asks for effects — purchase bursts, the
// merge flash, experience orbs and the currency showers. Two of them carry game state: the
// orbs give their experience only when they reach the level bar, and the showers (SpriteGun)
// credit their reward only when the last sprite lands. Whatever is still in the air when the
// game is paused or quits is credited then, so a quit mid-flight neither loses nor repeats it.
// The particle effects are placed and replayed, never made per use.
// Owns: its effects (children it makes when the scene gives none), the experience in flight.
// Relies on: PlayerStats (experience), Currency, SpriteGun, the engine's tweens, input, camera
// and sound service.
#pragma once
#include <cstdint>
#include <vector>

#include "core/Currency.h"
#include "platform/math/Vec.h"
#include "platform/scene/Component.h"
#include "platform/tweens/Tweens.h"

namespace mm {

class GameObject;
class ParticleSystem;
class SpriteGun;

class VFXManager : public ComponentT<VFXManager> {
 public:
  static VFXManager* instance;

  static constexpr float XP_FLIGHT_SECONDS = 0.6f;
  static constexpr int COIN_BUY_SOUND = 10;
  // Bursts sit this far towards the viewer so that they draw over the board.
  static constexpr float BURST_DEPTH = 10.0f;
  static constexpr float BEAM_DEPTH = 0.1f;

  ParticleSystem* xpPSTraveller = nullptr;
  ParticleSystem* mergeBeamPS = nullptr;
  ParticleSystem* coinBuyPS = nullptr;
  ParticleSystem* cashBuyPS = nullptr;
  ParticleSystem* coinBarPS = nullptr;
  ParticleSystem* cashBarPS = nullptr;
  GameObject* levelXPBar = nullptr;
  GameObject* coinUIIcon = nullptr;
  GameObject* gemUIIcon = nullptr;
  Vec3 lastTouchPos;
  SpriteGun* coinGun = nullptr;
  SpriteGun* gemGun = nullptr;
  Sequence gemPunchSeq, coinPunchSeq;
  TweenHandle travellerSeq;

  void TriggerCoinBuyPS();
  void TriggerCashBuyPS();
  void TriggerUIPunch(CurrencyType _currencyType);
  void TriggerCoinShower(Vec3 _from, double _amount);
  void TriggerGemShower(Vec3 _from, double _amount);
  void AnimateCurrency(CurrencyType _currencyType, double _amount, Vec3 _from);
  // Sends experience orbs from `_from` to the level bar; the points are given on arrival.
  void GiveXP(Vec3 _from, int _points);
  void TriggerMergeBeamPS(Vec3 _pos);

  // Experience sent and not yet given.
  int PendingXP() const;
  // Gives every experience flight and shower in the air now.
  void CreditPendingNow();

  void Awake() override;
  void OnDestroy() override;
  void Update() override;
  void OnApplicationPause(bool _paused) override;
  void OnApplicationQuit() override;
  const char* TypeName() const override { return "VFXManager"; }

  static void ResetForTests() { instance = nullptr; }

 private:
  struct XpFlight {
    uint64_t id = 0;
    int points = 0;
  };
  void ArriveXP(uint64_t _id);
  ParticleSystem* MakeEffect(const char* _name, Color _color, int _burst);
  SpriteGun* MakeGun(const char* _name, CurrencyType _currency, const char* _picture);
  Vec3 LevelBarPosition() const;

  std::vector<XpFlight> flights_;
  uint64_t flightSerial_ = 0;
};

}  // namespace mm
