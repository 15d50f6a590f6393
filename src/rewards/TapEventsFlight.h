// TapEventsFlight: where a visitor is at a moment of its flight — the parachute's fall and
// sway, the sun's pulse and rocking, the investor's walk between the way points with its
// speech bubble's punch. A flight is a pure function of the time since it began, so the
// manager only asks for the pose each frame, a test can read any moment, and nothing is left
// running once the visitor goes.
// Owns: the flights' timings. Relies on: nothing (plain math).
#pragma once
#include <vector>

#include "platform/math/Vec.h"
#include "rewards/TapEventsPrompt.h"

namespace mm {

struct VisitorFlight {
  // Parachute: the fall, and the sway of half a unit right and back, 2 s each way, 5 times.
  static constexpr float FALL_SECONDS = 60;
  static constexpr float SWAY_UNITS = 0.5f;
  static constexpr float SWAY_HALF_SECONDS = 2;
  static constexpr int SWAYS = 5;
  // Sun: scale to 1.2 and back, 1.5 s each way, 20 times; rocks by -15 x its x degrees and
  // back, 2 s each way, for as long as it stays.
  static constexpr float PULSE_SCALE = 1.2f;
  static constexpr float PULSE_HALF_SECONDS = 1.5f;
  static constexpr int PULSE_HALVES = 20;
  static constexpr float ROCK_DEGREES_PER_X = -15;
  static constexpr float ROCK_HALF_SECONDS = 2;
  // Investor: walks in to the last way point in 3 s, then to each way point in 6 s with a 1 s
  // stop, 5 rounds; the bubble punches half a unit left for 0.2 s every 2.2 s.
  static constexpr float WALK_IN_SECONDS = 3;
  static constexpr float LEG_SECONDS = 6;
  static constexpr float STOP_SECONDS = 1;
  static constexpr int ROUNDS = 5;
  static constexpr float PUNCH_EVERY = 2.2f;
  static constexpr float PUNCH_SECONDS = 0.2f;
  static constexpr float PUNCH_UNITS = -0.5f;

  PromptType kind = PromptType::Parachute;
  Vec2 start;                   // where it began (world)
  float landY = 0;              // parachute: the height the fall ends at
  std::vector<Vec2> wayPoints;  // investor

  struct Pose {
    Vec2 at;
    float scale = 1;
    float rotation = 0;  // degrees about the view axis
    float bubbleX = 0;   // the speech bubble's punch, units from its rest
    bool facingLeft = false;
    bool done = false;  // the flight has ended: the visitor leaves
  };

  // The whole flight's length in seconds (0 for a kind with no flight).
  float Length() const;
  Pose PoseAt(float _seconds) const;
};

}  // namespace mm
