// Animator: looping animations by named state. A state either flips through picture frames
// at a frame rate, or plays a procedural motion (bob, spin, pulse) whose pose the engine
// computes from the state's own clock, so the window and a headless run see the same motion.
// Owns: its states and clock. Relies on: game time, the object's SpriteRenderer or Image.
#pragma once
#include <string>
#include <vector>

#include "platform/math/Vec.h"
#include "platform/scene/Component.h"

namespace mm {

// What a state does besides (or instead of) showing frames.
enum class AnimatorMotion {
  None,   // frames only
  Bob,    // up and down by 4 % of the drawable's height
  Spin,   // turning clockwise, 120 degrees a second at the default pace
  Pulse,  // breathing scale, +-6 %
};
const char* AnimatorMotionName(AnimatorMotion _motion);

// The pose a motion gives a drawable at one moment.
struct AnimatorPose {
  Vec2 offset;      // fraction of the drawable's height (y up)
  float angle = 0;  // degrees counter-clockwise
  float scale = 1;
};

class Animator : public ComponentT<Animator> {
 public:
  struct State {
    std::string name;
    std::vector<std::string> frames;  // pictures; empty for a procedural state
    float framesPerSecond = 8;        // for a motion: 8 is one cycle a second
    bool loop = true;
    AnimatorMotion motion = AnimatorMotion::None;
  };
  std::vector<State> states;
  float speed = 1;

  // Switches to a state (unknown names are ignored); playing the current state again
  // leaves it running. With no state played, the first one plays.
  void Play(const std::string& stateName);
  const std::string& currentState() const { return current_; }
  // floor(stateTime x framesPerSecond), wrapped when the state loops, else held on the last.
  int currentFrame() const;
  // Seconds into the state on the animation's own clock: frame time x speed accumulated,
  // so a change of speed never makes the frame jump; a looping picture state wraps it at the
  // end of each cycle. Procedural states read it as their phase (speed already applied).
  float stateTime() const { return static_cast<float>(time_); }
  // The motion of the playing state (None when nothing plays, the animator is disabled, or
  // the state shows frames) and the pose it gives now.
  AnimatorMotion currentMotion() const;
  AnimatorPose CurrentPose() const;
  // Advances state time and puts the current frame's picture on the object's
  // SpriteRenderer (or else its Image) when the state has frames.
  void Update() override;
  const char* TypeName() const override { return "Animator"; }

 private:
  const State* Find(const std::string& name) const;
  void ShowFrame() const;
  std::string current_;
  double time_ = 0;  // double: an idle game animates for days
};

}  // namespace mm
