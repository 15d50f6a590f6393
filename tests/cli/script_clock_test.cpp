// A script's clock: its lines come at their game time, whatever the backend does to the run.
// A pause the window makes (its focus lost) stops game time and so holds the script; only the
// script's own pause runs the lines after it at once.
// Owns: nothing. Relies on: ScriptPlayer and the engine's pause.
#include <gtest/gtest.h>

#include "cli/Script.h"
#include "support/CoreFixture.h"

namespace mm {
namespace {

class ScriptClockTest : public CoreTest {
 protected:
  // Plays the script frame by frame as the command line does, with the window's pause over
  // [_awayFrom, _awayFrom + _awayFrames frames) of the run, and returns the game time of
  // each frame at which a line put input in the queue.
  std::vector<double> Play(const std::string& _text, double _until, double _awayFrom,
                           int _awayFrames) {
    std::string error;
    auto lines = ParseScript(_text, error);
    EXPECT_TRUE(lines) << error;
    ScriptPlayer player(std::move(*lines));
    std::vector<double> fired;
    int away = 0;
    for (int guard = 0; engine().time().time < _until && guard < 10000; ++guard) {
      // The window's focus: lost once at _awayFrom, found again _awayFrames frames later.
      if (_awayFrames > 0 && away == 0 && engine().time().time >= _awayFrom) {
        engine().Pause();
        away = 1;
      } else if (away > 0 && away <= _awayFrames && ++away > _awayFrames) {
        engine().Resume(1.0);
      }
      EXPECT_TRUE(player.Apply(engine(), error)) << error;
      if (!engine().inputQueue().Empty()) {
        fired.push_back(engine().time().time);
        engine().inputQueue().Clear();
      }
      if (!engine().paused()) engine().Frame(1.0 / 30);
    }
    return fired;
  }
};

struct ClockCase {
  const char* name;
  const char* script;
  double awayFrom;  // game time at which the window loses its focus
  int awayFrames;   // for how many frames (none: never)
  std::vector<double> expected;
};

class ScriptClockCases : public ScriptClockTest, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(ScriptClockCases, LinesComeAtTheirGameTime) {
  const ClockCase& c = GetParam();
  const std::vector<double> fired = Play(c.script, 10.0, c.awayFrom, c.awayFrames);
  ASSERT_EQ(fired.size(), c.expected.size());
  for (size_t i = 0; i < fired.size(); ++i) EXPECT_NEAR(fired[i], c.expected[i], 1.0 / 30) << i;
}

INSTANTIATE_TEST_SUITE_P(
    Runs, ScriptClockCases,
    ::testing::Values(ClockCase{"Steady", "3.0 back\n9.5 back\n", 0, 0, {3.0, 9.5}},
                      ClockCase{"WindowLosesFocus", "3.0 back\n9.5 back\n", 5.0, 40, {3.0, 9.5}},
                      ClockCase{
                          "ScriptsOwnPause", "5.0 pause\n5.0 resume 60\n9.5 back\n", 0, 0, {9.5}}),
    [](const auto& _info) { return std::string(_info.param.name); });

}  // namespace
}  // namespace mm
