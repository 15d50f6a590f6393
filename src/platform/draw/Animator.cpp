// Animator: named looping states of picture frames, advanced on game time x speed, shown
// on the object's SpriteRenderer or Image; procedural motions posed from the state's clock.
// See Animator.h.
#include "platform/draw/Animator.h"

#include <cmath>
#include <numbers>

#include "platform/draw/Sprite.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "platform/ui/UI.h"

namespace mm {

// Derives both the picture frame and the procedural pose from one clock per animator. Update falls
// back to the first state if none was played, advances the clock, then pushes the frame's picture
// to the object; Play rewinds the clock and pushes at once. States are looked up by name on each
// use, so the first of two equal names wins and a name no longer in the list changes no picture
// and gives no motion.
const Animator::State* Animator::Find(const std::string& name) const {
  for (const State& s : states)
    if (s.name == name) return &s;
  return nullptr;
}

void Animator::Play(const std::string& stateName) {
  if (stateName == current_ || !Find(stateName)) return;
  current_ = stateName;
  time_ = 0;
  // Shown now, so the old state's picture does not stay up until the next Update.
  ShowFrame();
}

int Animator::currentFrame() const {
  const State* s = Find(current_);
  if (!s || s->frames.empty()) return 0;
  const int n = static_cast<int>(s->frames.size());
  const double f = std::floor(time_ * s->framesPerSecond);
  if (s->loop) {
    double wrapped = std::fmod(f, static_cast<double>(n));
    // A negative speed can take the clock below zero: with 4 frames, f = -1 leaves -1 here and
    // wraps to frame 3.
    if (wrapped < 0) wrapped += n;
    return static_cast<int>(wrapped);
  }
  if (f <= 0) return 0;
  // Compared as a double before the cast, so a clock that runs on far past the last frame cannot
  // overflow the int.
  return f >= n - 1 ? n - 1 : static_cast<int>(f);
}

const char* AnimatorMotionName(AnimatorMotion _motion) {
  switch (_motion) {
    case AnimatorMotion::None: return "none";
    case AnimatorMotion::Bob: return "bob";
    case AnimatorMotion::Spin: return "spin";
    case AnimatorMotion::Pulse: return "pulse";
  }
  return "none";
}

AnimatorMotion Animator::currentMotion() const {
  if (!enabled()) return AnimatorMotion::None;
  const State* s = Find(current_);
  return s ? s->motion : AnimatorMotion::None;
}

AnimatorPose Animator::CurrentPose() const {
  AnimatorPose pose;
  const AnimatorMotion motion = currentMotion();
  if (motion == AnimatorMotion::None) return pose;
  constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;
  // Find cannot return null here, because a motion other than None came from that same state. At 8
  // frames per second t equals the clock in seconds; at 4 the motion runs at half pace.
  const float t = stateTime() * (Find(current_)->framesPerSecond / 8.0f);
  switch (motion) {
    case AnimatorMotion::Bob: pose.offset.y = 0.04f * std::sin(kTwoPi * t); break;
    case AnimatorMotion::Spin: pose.angle = -120.0f * t; break;
    case AnimatorMotion::Pulse: pose.scale = 1 + 0.06f * std::sin(kTwoPi * t); break;
    case AnimatorMotion::None: break;
  }
  return pose;
}

void Animator::Update() {
  if (current_.empty()) {
    if (states.empty()) return;
    current_ = states.front().name;
    time_ = 0;
  }
  time_ += static_cast<double>(Time::deltaTime()) * speed;
  // A looping picture state wraps its clock each cycle, so days of idling lose no precision.
  if (const State* s = Find(current_);
      s && s->loop && !s->frames.empty() && s->framesPerSecond > 0) {
    const double cycle = s->frames.size() / static_cast<double>(s->framesPerSecond);
    // With 4 frames at 8 per second the cycle is 0.5 s, so 0.55 becomes 0.05 and the frame
    // sequence carries on without a jump.
    time_ = std::fmod(time_, cycle);
    if (time_ < 0) time_ += cycle;
  }
  ShowFrame();
}

void Animator::ShowFrame() const {
  const State* s = Find(current_);
  if (!s || s->frames.empty() || !gameObject()) return;
  const std::string& picture = s->frames[currentFrame()];
  if (auto* sprite = gameObject()->GetComponent<SpriteRenderer>()) {
    if (sprite->picture != picture) sprite->picture = picture;
  } else if (auto* image = gameObject()->GetComponent<Image>()) {
    if (image->picture != picture) image->picture = picture;
  }
}

}  // namespace mm
