// A loop made a window at a time sounds as the whole loop made in float would, to within one
// step of 16 bits: sounds that cross windows and the loop point, a room warmed from the loop's
// end, odd lengths and windows larger than the loop. Setting the stop flag gives up at once and
// leaves an empty clip, and closing the mixer while its music is still being made does not wait
// for the rest of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/SoundBankHook.h"
#include "platform/audio/SoundKit.h"
#include "platform/backends/sdl/audio/SdlSound.h"
#include "support/AudioDriver.h"

namespace mm::audio {
namespace {

constexpr RoomSettings kRoom = {0.8f, 0.4f, 0.2f};
constexpr float kPeak = 0.5f;

// A few sounds at fixed fractions of the loop, so every length gets sounds that cross window
// edges and the loop point; the body placed last rings longer than a short loop, wrapping more
// than once.
void Score(Mix& mix) {
  const double loop = double(mix.LoopFrames()) / kSampleRate;
  Tone tone;
  tone.at = 0.9 * loop;
  tone.length = 0.3 * loop;
  tone.freq = 330;
  tone.wave = Wave::Saw;
  tone.lowpass = 2000;
  mix.Add(tone);
  Noise noise;
  noise.at = 0.45 * loop;
  noise.length = 0.2 * loop;
  noise.cutoff = 1500;
  mix.Add(noise);
  mix.Add(0.2 * loop, 440, {{1.0f, 1.0f, 0.3f}, {2.76f, 0.4f, 0.1f}}, 0.002f, 0.6f, -0.4f,
          0.5 * loop);
  mix.Add(0.7 * loop, 220, {{1.0f, 1.0f, 0.0f}, {3.0f, 0.1f, 0.0f}}, Env{0.01f, 0.2f, 0.6f, 0.05f},
          0.25 * loop, 0.3f, 0.3f);
  mix.Add(0.95 * loop, 660, {{1.0f, 1.0f, 1.0f}}, 0.001f, 0.4f, 0.5f, std::max(0.1, 2.5 * loop));
}

// The whole loop in float, scaled as its clip would be but not yet rounded.
std::vector<float> WholeLoopScaled(std::size_t frames) {
  Mix whole(frames, true);
  Score(whole);
  AddRoom(whole, kRoom.size, kRoom.damp, kRoom.wet);
  const float scale = kPeak * 32767.0f / whole.Loudest();
  std::vector<float> out(2 * frames);
  for (std::size_t i = 0; i < frames; ++i) {
    out[2 * i] = whole.Left()[i] * scale;
    out[2 * i + 1] = whole.Right()[i] * scale;
  }
  return out;
}

double PeakError(const Clip& clip, const std::vector<float>& reference) {
  double worst = 0;
  for (std::size_t i = 0; i < reference.size(); ++i)
    worst = std::max(worst, std::fabs(double(clip.samples[i]) - double(reference[i])));
  return worst;
}

struct LoopCase {
  const char* name;
  std::size_t frames;
  std::size_t window;
};

const LoopCase kLoops[] = {
    {"SoundsCrossingManyWindows", 20000, 4096},
    {"OddLengthEndingInAOneFrameWindow", 8193, 4096},
    {"OddWindowIsEvened", 9000, 1001},
    {"WindowLongerThanTheLoop", 6000, kLoopWindowFrames},
    {"LongerThanTheRoomWarmUp", ToFrames(3.5), 1 << 15},
};

class LoopInWindows : public ::testing::TestWithParam<LoopCase> {};

TEST_P(LoopInWindows, IsTheWholeFloatLoopWithinOneStep) {
  const LoopCase c = GetParam();
  const Clip clip = RenderLoop(c.frames, Score, kRoom, kPeak, nullptr, c.window);
  ASSERT_EQ(clip.Frames(), c.frames);
  const std::vector<float> reference = WholeLoopScaled(c.frames);
  EXPECT_LT(PeakError(clip, reference), 1.0);
  const int16_t loudest =
      *std::max_element(clip.samples.begin(), clip.samples.end(),
                        [](int16_t a, int16_t b) { return std::abs(a) < std::abs(b); });
  EXPECT_NEAR(std::abs(loudest), kPeak * 32767.0, 1.0) << "finished at its designed peak";
}

INSTANTIATE_TEST_SUITE_P(Loops, LoopInWindows, ::testing::ValuesIn(kLoops),
                         [](const auto& _info) { return std::string(_info.param.name); });

TEST(LoopInWindows, GivesUpOnceStopIsSet) {
  std::atomic<bool> stop{true};
  int windows = 0;
  auto counting = [&](Mix& mix) {
    ++windows;
    Score(mix);
  };
  EXPECT_TRUE(RenderLoop(20000, counting, kRoom, kPeak, &stop, 4096).samples.empty());
  EXPECT_EQ(windows, 0);

  // Set while the first pass is under way, as a sound closing mid-way sets it.
  stop = false;
  auto stopping = [&](Mix& mix) {
    if (++windows == 3) stop = true;
    Score(mix);
  };
  EXPECT_TRUE(RenderLoop(20000, stopping, kRoom, kPeak, &stop, 4096).samples.empty());
  EXPECT_EQ(windows, 3) << "no window is made after the stop";
  EXPECT_TRUE(RenderLoop(0, Score, kRoom, kPeak).samples.empty());
}

using mm::test::AudioDriver;

// A bank whose music is never done until it is told to stop; it notes whether it was.
class EndlessMusicBank final : public ISoundBank {
 public:
  int EffectCount() const override { return 0; }
  const char* EffectName(int) const override { return ""; }
  Clip SynthesizeEffect(int) const override { return {}; }
  MusicInfo MusicLayout() const override { return {120.0, 1, 0}; }
  Clip SynthesizeMusic() const override { return {}; }
  Clip SynthesizeMusicStoppable(const std::atomic<bool>& stop) const override {
    started = true;
    // Bounded only so that a sound that never says stop fails the test instead of hanging it.
    for (int i = 0; i < 2000 && !stop.load(); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    stopped = stop.load();
    return {};
  }
  mutable std::atomic<bool> started{false}, stopped{false};
};

// Installs a bank for one test and puts back what was there.
class BankInstalled {
 public:
  explicit BankInstalled(const ISoundBank* bank) : old_(InstalledSoundBank()) {
    InstallSoundBank(bank);
  }
  ~BankInstalled() { InstallSoundBank(old_); }

 private:
  const ISoundBank* old_;
};

TEST(SoundClosing, StopsTheMusicStillBeingMade) {
  AudioDriver driver("dummy");
  EndlessMusicBank bank;
  BankInstalled installed(&bank);
  {
    SdlSound sound;
    ASSERT_TRUE(sound.IsOpen());
    for (int i = 0; i < 2000 && !bank.started; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_TRUE(bank.started);
    EXPECT_FALSE(sound.WaitUntilReady(std::chrono::milliseconds(0)));
  }
  EXPECT_TRUE(bank.stopped) << "closing waited for the music instead of stopping it";
}

}  // namespace
}  // namespace mm::audio
