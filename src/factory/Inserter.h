// Inserter: the loading arm at the end of a line's shop belt. When the belt offers a good and
// the arm is free, it takes the good, swings it over to the factory shop, lets the shop sell
// it and swings back before it takes the next. A swing lasts 4.166667 / arm speed seconds,
// the arm speed being (1.5 + 0.025 x level) x the inserter rate, so levels bought in the
// inserter panel shorten it. The arm's Animator plays at the arm speed: the income estimate
// reads that speed, and the belt holds its goods while the arm is away.
// Owns: the good it carries (until the shop takes it), its swing timers.
// Relies on: BeltGood, FactoryShop, InserterUI, PlayerStats (rates, level), SaveData,
// Balancing (prices), TutorialGuide, the floor links (the world scroller), the floor services,
// the scene context (the shop and the panel when none is set).
#pragma once
#include <string>

#include "factory/BeltPorts.h"
#include "platform/math/Vec.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentRef.h"
#include "platform/scene/Scene.h"

namespace mm {

class Animator;
class FactoryShop;
class GameObject;
class InserterUI;

enum class LaneType { Iron = 0, Copper = 1, Gold = 2, Diamond = 3 };

// Where the arm is in its cycle, for the state dump and the invariant checks.
enum class InserterState { Free, Forward, Backward };

class Inserter : public ComponentT<Inserter>, public GoodHolder {
 public:
  static constexpr float SWING_LENGTH = 4.166667f;  // seconds of one swing at arm speed 1
  static constexpr float BASE_ARM_SPEED = 1.5f;
  static constexpr float ARM_SPEED_PER_LEVEL = 0.025f;
  static constexpr float FIRST_SWING_SECONDS = 1.5f;
  static constexpr int CARRY_ORDER = 6;  // draw order of a carried good
  static constexpr float CARRY_DEPTH_STEP = 0.1f;
  // Levels past this buy nothing more: the arm is then faster than any slot can feed it.
  static constexpr int MAX_LEVEL = 100;
  static constexpr int TUTORIAL_INSERTER = 1;  // the inserter the arm lesson points at
  static constexpr int ARM_LESSON_TUTORIAL = 0;
  // Names of the arm's animation states.
  static constexpr const char* FORWARD = "Forward";
  static constexpr const char* BACKWARD = "Backward";

  // Scene values.
  int id = 0;  // the line's material index; the save key is "inserter_" + id
  LaneType laneType = LaneType::Iron;
  double basePrice = 400;
  float priceSlope = 1.12f;
  FactoryShop* factoryShop = nullptr;  // empty: the shop's instance
  InserterUI* inserterUI = nullptr;    // empty: the panel's instance
  GameObject* itemAttachPoint = nullptr;
  // Where the arm picks a good up and sets it down, relative to the inserter, for the
  // attach point's path; the picture of the arm swings between them over the top.
  Vec2 pickUpPoint{-0.45f, -0.02f};
  Vec2 setDownPoint{0.45f, -0.02f};

  // State.
  // The carried good: set while the arm holds one, null once someone else destroyed it.
  ComponentRef<BeltGood> inserterItem;
  double currPrice = 0;
  float currSpeed = FIRST_SWING_SECONDS;
  bool isFree = true;
  int level = 1;
  bool itemMoving = false;
  float counter = 0;
  Animator* armAnimation = nullptr;  // on the first child

  // Offered the good at the end of the shop belt: false while the arm is busy; otherwise it
  // takes the good (and owns it from now on).
  bool CarryItem(BeltGood* _item);
  void Upgrade();
  // The price of the next level (also kept in currPrice): 0 during the arm lesson.
  double GetCurrentPrice();
  int GetCurrentLevel() const { return level - 1; }
  void PrestigeReset();
  // The level can rise no further.
  bool AtMaxLevel() const { return level >= MAX_LEVEL; }
  // The player level opens this arm's line.
  bool LineUnlocked() const;
  int LevelRequirement() const;

  // (1.5 + 0.025 x level) x inserter rate.
  float ArmSpeed() const;
  // The saved level, clamped to 0 .. MAX_LEVEL (a missing key reads as -1 and so as 0).
  static int LoadLevel(int _id);
  static std::string SaveKey(int _id);
  InserterState State() const;

  // GoodHolder: the good on the arm, if any.
  void HeldGoods(std::vector<uint64_t>& _ids) const override;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void OnMouseUpAsButton() override;
  void OnCloned(const CloneMap& _map) override;
  const char* TypeName() const override { return "Inserter"; }

 private:
  void Unload();
  void SetArmSpeed();
  void PlaceAttachPoint(float _t);
  FactoryShop* Shop() const;
  bool swingingBack_ = false;
  float backCounter_ = 0;  // seconds spent on the back swing
};

}  // namespace mm
