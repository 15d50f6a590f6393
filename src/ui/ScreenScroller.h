// ScreenScroller: the finger that moves the world. The factory is one tall scene; the player
// drags it up and down, the camera coasts on after a flick, springs back inside its range when
// pulled past an end, and tutorials or the interface's "go to" requests move it by script.
// World tap handlers ask ScrollMove() so that a drag across a machine is not taken for a tap.
// Owns: the drag, coasting and settling state and its scripted camera move. Relies on: the
// engine's camera, input and event system, UIMain (open interfaces), the go-to requests
// (InterfaceLinks) and camera size (its event in the scene context), the tutorial queries,
// CameraSizing (the merge close-up), EventQueue.
#pragma once
#include "core/Listener.h"
#include "platform/math/Vec.h"
#include "platform/scene/Component.h"
#include "platform/tweens/Tweens.h"
#include "tutorial/TutorialIds.h"

namespace mm {

class GameObject;

class ScreenScroller : public ComponentT<ScreenScroller> {
 public:
  static constexpr float DEFAULT_MAX_Y = 8;
  static constexpr float DEFAULT_MIN_Y = -1;
  static constexpr float CAMERA_Z = -10;
  static constexpr float UNITS_PER_PIXEL = 0.01f;  // drag: camera travel per pointer pixel
  static constexpr float TAP_TRAVEL_PIXELS = 100;  // more than this and it was a drag
  static constexpr float INERTIA_PER_DELTA = 5;    // coasting seconds per unit of last step
  static constexpr float INERTIA_SHARE = 0.25f;    // share of the last step kept per step
  static constexpr float INERTIA_DECAY = 4;        // coasting seconds lost per second
  static constexpr float SETTLE_ZONE = 0.2f;       // this close to an end, settle
  static constexpr float SETTLE_INSET = 0.3f;      // ... to this far inside it
  static constexpr float SETTLE_RATE = 10;         // share of the way per second
  static constexpr float BAND_SHARE = 0.25f;       // rubber band: overshoot share ...
  static constexpr float BAND_LIMIT = 1;           // ... capped ...
  static constexpr float BAND_GAIN = 4;            // ... and scaled
  static constexpr float PERK_OVERPULL = 1.2f;     // pulled this far past the top: a perk
  static constexpr float AUTO_MOVE_SECONDS = 1;
  // The drag and coasting numbers were tuned per 0.02 s physics step; the scroller runs every
  // frame and scales them to the frame's length, so it moves smoothly at any frame rate and
  // covers the same distances.
  static constexpr float TUNED_STEP = 0.02f;

  // Tutorials that fix the camera, and the one that leaves it to itself.
  static constexpr int GACHA_TUTORIAL = tutorial::GACHA;
  static constexpr int TIME_WARP_TUTORIAL = tutorial::TIME_WARP;
  static constexpr int BIN_TUTORIAL = tutorial::RUBBISH_BIN;
  static constexpr int BOOST_TUTORIAL = tutorial::BOOST;
  static constexpr int COG_BOOST_TUTORIAL = tutorial::COG_BOOST;
  static constexpr int ANY_COMPONENT = -1;

  // Scene settings: the camera's range and the tutorials' fixed places.
  float maxY = DEFAULT_MAX_Y;
  float minY = DEFAULT_MIN_Y;
  float gachaTutorialY = 0.59f;  // the slot machine's tutorial
  float timeWarpTutorialY = 3;   // the time warp's tutorial
  // The boost's and the cogs' tutorials: their steps point at the boost machine.
  float boostTutorialY = -3;
  float restrictedStepY = -3;  // any tutorial step that forbids ordinary controls

  // State.
  float scrollDelta = 0;  // camera y of the previous frame minus camera y now (per step)
  float scrollDir = 0;    // -1 the camera went down this frame, +1 up, 0 still
  float originPressY = 0;
  Vec3 camOriginPos{0, 0, CAMERA_Z};
  float lastFrameCamY = 0;
  bool scrolling = false;
  float inertiaT = 0;
  float totalInertiaT = 0;
  float pullY = 0;  // pointer travel of the current (or last) drag, pixels
  bool autoMove = false;

  // Hook to the part above: the effects' cloud at the end of a scripted move. (A pull far
  // past the top goes to the perk giver through InterfaceLinks::triggerPerk.)
  Listener<Vec3> cloudEffect;

  // The current or last drag moved the pointer more than 100 pixels.
  bool ScrollMove() const;
  // For the world's tap hooks: ScrollMove of the scroller in the scene, false without one.
  static bool IsWorldScrolling();
  static void StopWorldMovement();
  // Moves the camera to the target's height in 1 s, then signals `_signalFinish` to the event
  // queue. The height is kept inside the resting range, so the move never ends off the world.
  void AutoMoveTo(GameObject* _target, Action _signalFinish);
  // A press on a machine does not stop the world; kept for the tap handlers that call it.
  void StopMovement() {}
  // The resting range the camera settles into: [minY + 0.3, maxY - 0.3].
  float RestTop() const { return maxY - SETTLE_INSET; }
  float RestBottom() const { return minY + SETTLE_INSET; }
  bool closeUp() const { return closeUp_; }

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  const char* TypeName() const override { return "ScreenScroller"; }

  // The interface's go-to flight (InterfaceLinks::autoMove).
  void OnGoTo(GameObject* _target);

 private:
  void PoolInput(float _dt);
  void Drag();
  void Coast(float _dt);
  void SetCameraY(float _y, float _x = 0);
  void OnCameraSize(bool _closeUp);
  bool PressOnInterface() const;
  bool closeUp_ = false;
  bool subscribedCameraSize_ = false;
  TweenHandle autoMoveTween_;
};

}  // namespace mm
