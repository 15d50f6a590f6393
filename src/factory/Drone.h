// Drone: the automatic sales route of one merge machine. Assigned to a machine, it flies an
// endless loop: it loads five goods of the highest tier the machine has in production, flies
// to the factory shop, sells them there as one batch and flies back. A loop takes 20 s of game
// time, 10 s while the battery boost runs; the whole drone holds still while a tutorial runs.
// It takes off once the player reaches its landmark's level (before that it stays parked and
// earns nothing, so the first hours' pacing is the lines' alone). A new assignment sends it home to
// its pad first, then on to the new machine (5 s each). Only the machine index is saved
// ("droneSetting"); a trip under way is not. The loop is a phase machine on the fixed step rather
// than a tween sequence, so pausing, the double speed and the state dump all read one clock. Owns:
// its cargo (material and tiers, not scene objects), the loop's clock. Relies on: WorldLayout (pad,
// machines, shop), FactoryShop (the batch sale), DroneLinks (the machines' production), StatsLinks
// (the battery boost), TutorialGuide, VFXManager (the machines open), PlayerStats (the level),
// SaveData, the scene context (it provides itself).
#pragma once
#include <vector>

#include "platform/math/Vec.h"
#include "platform/scene/Component.h"

namespace mm {

class SpriteRenderer;

// Where the drone is in its life. The loop's phases follow one another in this order.
enum class DronePhase : int {
  Parked = 0,        // on the pad, before the first assignment (or after a reassignment home)
  ToMachine,         // the 5 s flight from wherever it was to its machine
  RisingAtMachine,   // loaded, lifting off the machine
  ToShop,            // crossing the floor to the shop
  LandingAtShop,     // coming down on the shop; the batch is sold on touching down
  RisingAtShop,      // empty, lifting off the shop
  ToMachineBack,     // crossing back
  LandingAtMachine,  // coming down on the machine; the next load on touching down
  ToPad,             // the 5 s flight home before a new machine
};

const char* DronePhaseName(DronePhase _phase);

struct DroneGood {
  int material = 0;
  int tier = 0;
};

class Drone : public ComponentT<Drone> {
 public:
  static constexpr const char* SAVE_KEY = "droneSetting";
  static constexpr int MACHINE_COUNT = 4;
  static constexpr int DRONE_CAPACITY = 5;
  static constexpr float TOTAL_SEQ_TIME = 10;                          // half a loop
  static constexpr float LIFT_TIME = TOTAL_SEQ_TIME * 0.1f;            // rise or descend: 1 s
  static constexpr float CROSS_TIME = TOTAL_SEQ_TIME - 2 * LIFT_TIME;  // 8 s
  static constexpr float TRANSFER_TIME = TOTAL_SEQ_TIME * 0.5f;        // to the pad or a machine
  static constexpr float LIFT_HEIGHT = 1.0f;                           // world units above a stop
  static constexpr float PAD_HOVER = 0.15f;                            // resting above the pad
  static constexpr float BOOST_SPEED = 2;
  static constexpr int UNLOCK_LEVEL = 12;  // the drone landmark's level

  // Scene settings.
  SpriteRenderer* colorSprite = nullptr;  // the part tinted with the served machine's colour
  std::vector<Color> colors;              // one per machine
  SpriteRenderer* shadow = nullptr;       // on the ground under the drone
  SpriteRenderer* crate = nullptr;        // shown while goods are on board
  GameObject* body = nullptr;             // the drawn drone: lifted over its ground point

  // Assigns the drone to machine `_newIndex` (-1: none chosen, served as machine 0) and saves
  // the choice. Choosing the machine already served leaves the running loop alone.
  void Configure(int _newIndex);
  // The saved choice, read safely: anything but an int in -1..3 reads as -1, with an error
  // event.
  static int LoadSetting();

  // Income per second of the goods on board: their catalogue sale prices over 10, over 5
  // during the battery boost; 0 with nothing on board.
  double GetDroneEarning() const;

  const std::vector<DroneGood>& Carrying() const { return carrying_; }
  DronePhase Phase() const { return phase_; }
  // Time into the current phase (unscaled by the boost: seconds of loop time).
  float PhaseTime() const { return phaseTime_; }
  int MachineIndex() const { return machineIndex_; }
  int QueuedIndex() const { return queuedIndex_; }
  bool BoostOn() const { return boostOn_; }
  bool Paused() const { return paused_; }
  int LoopsFlown() const { return loopsFlown_; }
  double CashEarned() const { return cashEarned_; }
  // Where the drone is over the ground (x, y) and its height above it.
  Vec2 GroundPoint() const { return ground_; }
  float Height() const { return height_; }

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void OnDestroy() override;
  const char* TypeName() const override { return "Drone"; }

 private:
  void CheckForNewConfiguration();
  void SetupDelivery();
  void LoadItems();
  void UnloadItems();
  void ChangeSpeed();
  void Advance(float _dt);
  void EnterPhase(DronePhase _phase);
  void Place();
  Vec2 PadPoint() const;
  Vec2 MachinePoint(int _machine) const;
  Vec2 ShopPoint() const;

  std::vector<DroneGood> carrying_;
  DronePhase phase_ = DronePhase::Parked;
  float phaseTime_ = 0;
  int machineIndex_ = -1;
  int queuedIndex_ = -1;
  bool delivering_ = false;
  bool boostOn_ = false;
  bool paused_ = false;
  int loopsFlown_ = 0;
  double cashEarned_ = 0;
  Vec2 from_{}, to_{};  // the current flight's ends over the ground
  float fromHeight_ = 0, toHeight_ = 0;
  Vec2 ground_{};
  float height_ = PAD_HOVER;
};

}  // namespace mm
