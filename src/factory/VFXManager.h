// VFXManager: the one door through which game logic asks for effects — purchase bursts, the
// merge flash, experience orbs and the currency showers. Two of them carry game state: the
// orbs give their experience only when they reach the level bar, and the showers (SpriteGun)
// credit their reward only when the last sprite lands. Whatever is still in the air when the
// game is paused or quits is credited then, so a quit mid-flight neither loses nor repeats it.
// The particle effects are placed and replayed, never made per use; so are the 20 floating
// sale amounts, reused in rotation. In developer builds (MM_DEVELOPER) the key U fires a
// cash shower of 100,000; a player's build has no such key.
// Owns: its effects (children it makes when the scene gives none), the experience in flight,
// the floating amounts. Relies on: PlayerStats (experience), Currency, SpriteGun, the
// production line directory (how many machines work), the engine's tweens, routines, input,
// camera and sound service, the scene context (the first one of a scene provides itself).
#pragma once
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "core/Currency.h"
#include "platform/math/Vec.h"
#include "platform/routines/Routine.h"
#include "platform/scene/Component.h"
#include "platform/tweens/Tweens.h"

namespace mm {

class GameObject;
class ParticleSystem;
class SpriteGun;
class WorldText;

class VFXManager : public ComponentT<VFXManager> {
 public:
  static constexpr float XP_FLIGHT_SECONDS = 0.6f;
  static constexpr int COIN_BUY_SOUND = 10;
  // Bursts sit this far towards the viewer so that they draw over the board.
  static constexpr float BURST_DEPTH = 10.0f;
  static constexpr float BEAM_DEPTH = 0.1f;
  static constexpr int CASH_TEXT_COUNT = 20;
  static constexpr float CASH_TEXT_DEPTH = 0.5f;
  // Our texts are sized in world units, so full size is scale 1.
  static constexpr float CASH_TEXT_SCALE = 1.0f;
  static constexpr int SPEED_EFFECTS_PER_MACHINE = 3;
  static constexpr int MACHINE_COUNT = 4;
  static constexpr double CHEAT_SHOWER = 100000;
  static constexpr float LIGHTNING_DELAY = 0.7f;
  static constexpr int LIGHTNING_FLASHES = 15;
  static constexpr float LIGHTNING_GAP = 0.05f;

  ParticleSystem* xpPSTraveller = nullptr;
  ParticleSystem* mergeBeamPS = nullptr;
  ParticleSystem* coinBuyPS = nullptr;
  ParticleSystem* cashBuyPS = nullptr;
  ParticleSystem* coinBarPS = nullptr;
  ParticleSystem* cashBarPS = nullptr;
  ParticleSystem* discoverElectricPS = nullptr;
  ParticleSystem* cloudPS = nullptr;
  ParticleSystem* earningsMult1 = nullptr;
  std::vector<ParticleSystem*> speedBoostPS;  // three per machine, in machine order
  ParticleSystem* lightningLeft1 = nullptr;
  ParticleSystem* lightningLeft2 = nullptr;
  ParticleSystem* lightningRight1 = nullptr;
  ParticleSystem* lightningRight2 = nullptr;
  GameObject* textParent = nullptr;
  std::deque<WorldText*> storeCashTextQueue;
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
  void TriggerElectricityBeam(Vec3 _pos);
  void TriggerLightning();
  // A floating "+amount" at `_pos` that rises and fades; the oldest of the 20 is reused.
  void DisplayCash(const std::string& _text, Vec3 _pos);
  void Cloud(Vec3 _pos, bool _flag);
  void TriggerEarningPS(bool _flag);
  // On: the speed-boost effects of every machine the player has; off: all of them.
  void TriggerSpeedPS(bool _flag);

  // Experience sent and not yet given; the save keeps it under this key while it flies.
  static constexpr const char* XP_IN_FLIGHT_KEY = "player_xp_in_flight";
  int PendingXP() const;
  // Gives every experience flight and shower in the air now.
  void CreditPendingNow();

  void Awake() override;
  void OnDestroy() override;
  void Update() override;
  void OnApplicationPause(bool _paused) override;
  void OnApplicationQuit() override;
  const char* TypeName() const override { return "VFXManager"; }

  // The highest machine the player has opened (they open in order); -1 before the first.
  // The drone screen offers the machines up to it.
  static int HighestMachineIndex();

 private:
  struct XpFlight {
    uint64_t id = 0;
    int points = 0;
  };
  void ArriveXP(uint64_t _id);
  void KeepXPInFlight();
  void GiveSavedXPInFlight();
  ParticleSystem* MakeEffect(const char* _name, Color _color, int _burst);
  SpriteGun* MakeGun(const char* _name, CurrencyType _currency, const char* _picture);
  Vec3 LevelBarPosition() const;
  Routine LightningRoutine();

  std::vector<XpFlight> flights_;
  uint64_t flightSerial_ = 0;
  int savedXPInFlight_ = 0;  // read from the save at Awake, given on the first frame
};

}  // namespace mm
