// PerkGiver: a small hidden gift. Pulling the factory world far past its top (the world
// scroller reports it) drops a coin or a gem out of the sky, once per run of the main scene and
// only while no interface is open (a pull with a menu up keeps the chance for later). Tapped,
// it flies to its counter on the top bar and is credited — once, however often it is tapped.
// A coin is worth a tenth of the larger of the player's cash and half an hour of play.
// Owns: the gift's state and flight. Relies on: the scene context (it provides itself there;
// finds UIMain), Reward, Currency, RewardGrants (the cash value of play time), Random, Tweens,
// Camera.
#pragma once
#include <array>
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/tweens/Tweens.h"
#include "rewards/Reward.h"

namespace mm {

class SpriteRenderer;

class PerkGiver : public ComponentT<PerkGiver> {
 public:
  static constexpr double HALF_HOUR_SECONDS = 30 * 60;
  static constexpr double CASH_SHARE = 10;  // a coin gives a tenth
  static constexpr float DROP_SECONDS = 1;
  static constexpr float SPREAD_X = 1.5f;
  static constexpr float DRIFT_X = 0.75f;
  static constexpr float FALL_MIN = 2, FALL_MAX = 4;
  // The gift's size in flight and on the ground, as scales of its picture.
  static constexpr float GROW_SCALE = 1;
  static constexpr float REST_SCALE = 0.5f;
  static constexpr float FLY_SCALE = 1.0f;
  static constexpr float FLY_SECONDS = 1;
  static constexpr float OUT_OF_VIEW = -1000;

  // Scene settings: the pictures (0 coin, 1 gem), the gift (first child, carries the tap
  // target), the drop height (second child) and the top bar's counters, the flight targets.
  std::array<std::string, 2> perkSprites{};
  GameObject* perkSprite = nullptr;
  SpriteRenderer* perkPicture = nullptr;
  GameObject* spawnPoint = nullptr;
  ObjectRef coinIconTransform;
  ObjectRef gemIconTransform;

  // State.
  bool perkGiven = false;   // a gift was dropped in this run
  bool perkTapped = false;  // the gift on the ground was tapped
  Reward currPerk;

  void TriggerPerk();
  void SpawnPerk();
  void TapPerk();
  bool PerkOnGround() const { return spawned_ && !perkTapped; }
  bool Credited() const { return credited_; }

  // What a coin gives with `_cash` in hand and `_halfHour` the cash value of 30 minutes.
  static double CoinAmount(double _cash, double _halfHour);

  void Awake() override;
  void OnDestroy() override;
  const char* TypeName() const override { return "PerkGiver"; }

 private:
  Vec3 TargetInWorld(const ObjectRef& _counter) const;
  void Credit();
  bool spawned_ = false;
  bool credited_ = false;
  int kind_ = 0;
  Sequence drop_, fly_;
};

}  // namespace mm
