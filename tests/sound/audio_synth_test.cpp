// The game's sound: every effect clip is audible, as long as it should be, clean at both ends,
// with headroom left for mixing, and the same every time; the music loop has its promised
// length, meets itself without a step, never drops out, sits below the effects and, made a
// window at a time, is still the whole loop mixed in float; registering installs a bank that
// hands the mixer these same clips.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/audio/SoundBankHook.h"
#include "platform/audio/SoundKit.h"
#include "sound/Music.h"
#include "sound/SoundBank.h"

namespace mm::sound {
namespace {

using audio::Clip;
using audio::kSampleRate;
using audio::MusicInfo;

constexpr double kFull = 32767.0;

struct Level {
  double peak = 0;  // of full scale
  double rms = 0;
  double mean = 0;
};

Level Measure(const Clip& clip, std::size_t fromFrame = 0, std::size_t frames = SIZE_MAX) {
  Level level;
  const std::size_t end =
      std::min(clip.Frames(), frames == SIZE_MAX ? SIZE_MAX : fromFrame + frames);
  double sum = 0, squares = 0;
  std::size_t count = 0;
  for (std::size_t i = 2 * fromFrame; i < 2 * end; ++i) {
    const double v = clip.samples[i] / kFull;
    level.peak = std::max(level.peak, std::fabs(v));
    sum += v;
    squares += v * v;
    ++count;
  }
  if (count) {
    level.mean = sum / double(count);
    level.rms = std::sqrt(squares / double(count));
  }
  return level;
}

double Db(double v) { return 20.0 * std::log10(std::max(v, 1e-12)); }

struct EffectCase {
  int index;
  double minSeconds, maxSeconds;
};

// Short for taps and landings, a second or two for rewards.
const EffectCase kEffects[] = {
    {0, 0.05, 0.15},  // button
    {1, 0.6, 1.6},    // claim
    {2, 0.15, 0.5},   // close
    {3, 1.0, 2.5},    // level up
    {4, 0.3, 1.0},    // merge
    {5, 1.0, 2.5},    // discovery
    {6, 0.8, 2.0},    // golden box
    {7, 0.2, 0.8},    // open
    {8, 0.15, 0.5},   // arrival bounce
    {9, 0.1, 0.5},    // shower coin
    {10, 0.5, 1.5},   // purchase
    {11, 0.4, 1.2},   // unbox
    {12, 0.6, 2.0},   // boost
};

class EffectClip : public ::testing::TestWithParam<EffectCase> {};

TEST_P(EffectClip, IsAudibleCleanAndWithinItsLength) {
  const EffectCase c = GetParam();
  const Clip clip = SynthesizeEffect(c.index);
  SCOPED_TRACE(EffectName(c.index));
  ASSERT_EQ(clip.samples.size() % 2, 0u);
  EXPECT_GE(clip.Seconds(), c.minSeconds);
  EXPECT_LE(clip.Seconds(), c.maxSeconds);

  const Level level = Measure(clip);
  EXPECT_GE(level.peak, 0.3) << "too quiet to hear over the music";
  EXPECT_LE(level.peak, 0.85) << "no headroom left for a second sound";
  EXPECT_GT(Db(level.rms), -35.0);
  EXPECT_LT(std::fabs(level.mean), 0.005) << "offset from zero";

  // A clip that starts or ends away from zero clicks.
  for (std::size_t ch = 0; ch < 2; ++ch) {
    EXPECT_LE(std::abs(clip.samples[ch]), 64);
    EXPECT_LE(std::abs(clip.samples[clip.samples.size() - 2 + ch]), 64);
  }
  // Most of the sound is in its first part: it does not trail on after the moment.
  const std::size_t frames = clip.Frames();
  EXPECT_LT(Measure(clip, frames * 3 / 4).rms, Measure(clip, 0, frames / 4).rms);
}

TEST_P(EffectClip, IsTheSameEveryTime) {
  const int index = GetParam().index;
  EXPECT_TRUE(SynthesizeEffect(index).samples == SynthesizeEffect(index).samples)
      << EffectName(index);
}

INSTANTIATE_TEST_SUITE_P(AllEffects, EffectClip, ::testing::ValuesIn(kEffects),
                         [](const auto& _info) {
                           return std::string(EffectName(_info.param.index));
                         });

TEST(EffectClips, CoverEveryNumberAndNothingElse) {
  const std::vector<Clip> all = SynthesizeEffects();
  ASSERT_EQ(all.size(), std::size_t(kEffectCount));
  for (int i = 0; i < kEffectCount; ++i) {
    EXPECT_FALSE(all[std::size_t(i)].samples.empty()) << i;
    EXPECT_STRNE(EffectName(i), "") << i;
  }
  for (int bad : {-1, kEffectCount, 1000}) {
    EXPECT_TRUE(SynthesizeEffect(bad).samples.empty()) << bad;
    EXPECT_STREQ(EffectName(bad), "") << bad;
  }
}

class MusicLoop : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { music_ = new Clip(SynthesizeMusic()); }
  static void TearDownTestSuite() {
    delete music_;
    music_ = nullptr;
  }
  static const Clip& Music() { return *music_; }
  static Clip* music_;
};
Clip* MusicLoop::music_ = nullptr;

TEST_F(MusicLoop, IsAWholeNumberOfBarsOfTheRightLength) {
  const MusicInfo layout = MusicLayout();
  ASSERT_EQ(Music().Frames(), layout.frames);
  EXPECT_GE(Music().Seconds(), 20.0);
  EXPECT_LE(Music().Seconds(), 40.0);
  const double beats = double(layout.frames) / (60.0 / layout.bpm * kSampleRate);
  EXPECT_NEAR(beats, layout.bars * 4.0, 1e-6);
}

TEST_F(MusicLoop, MeetsItselfWithoutAStep) {
  const Clip& m = Music();
  const std::size_t n = m.Frames();
  for (std::size_t ch = 0; ch < 2; ++ch) {
    std::vector<int> steps;
    steps.reserve(n);
    for (std::size_t i = 1; i < n; ++i)
      steps.push_back(std::abs(m.samples[2 * i + ch] - m.samples[2 * (i - 1) + ch]));
    std::nth_element(steps.begin(), steps.begin() + std::ptrdiff_t(steps.size() * 999 / 1000),
                     steps.end());
    const int usual = steps[steps.size() * 999 / 1000];
    const int seam = std::abs(m.samples[ch] - m.samples[2 * (n - 1) + ch]);
    EXPECT_LE(seam, usual) << "the jump from the last frame to the first would click";
  }
  // The room's tail from the end of the loop carries on at its start: the first half second
  // is not noticeably drier (quieter) than the last.
  const std::size_t half = std::size_t(kSampleRate / 2);
  EXPECT_GT(Measure(m, 0, half).rms, 0.5 * Measure(m, n - half).rms);
}

TEST_F(MusicLoop, PlaysThroughoutAndStaysBelowTheEffects) {
  const Clip& m = Music();
  const std::size_t second = std::size_t(kSampleRate);
  for (std::size_t from = 0; from + second <= m.Frames(); from += second)
    EXPECT_GT(Db(Measure(m, from, second).rms), -40.0) << "a gap at " << from / second << " s";
  const Level music = Measure(m);
  EXPECT_LT(music.peak, 0.5);
  EXPECT_LT(std::fabs(music.mean), 0.005);
  // Louder than the quiet ticks would be wrong too, but the rewards must stand out clearly.
  for (int reward : {1, 3, 4, 6, 10, 12})
    EXPECT_LT(music.peak, 0.7 * Measure(SynthesizeEffect(reward)).peak) << EffectName(reward);
}

TEST_F(MusicLoop, IsTheSameEveryTime) { EXPECT_TRUE(SynthesizeMusic().samples == Music().samples); }

// Made a window at a time, the loop still sounds as the whole loop mixed in float: no sample
// is a whole step of 16 bits away from it.
TEST_F(MusicLoop, IsTheWholeLoopMixedInFloatWithinOneStep) {
  audio::Mix whole(MusicLayout().frames, true);
  PlaceMusic(whole);
  audio::AddRoom(whole, kMusicRoom.size, kMusicRoom.damp, kMusicRoom.wet);
  const float scale = kMusicPeak * 32767.0f / whole.Loudest();
  const Clip& m = Music();
  double worst = 0;
  for (std::size_t i = 0; i < whole.Frames(); ++i) {
    worst = std::max(worst, std::fabs(m.samples[2 * i] - double(whole.Left()[i] * scale)));
    worst = std::max(worst, std::fabs(m.samples[2 * i + 1] - double(whole.Right()[i] * scale)));
  }
  EXPECT_LT(worst, 1.0);
}

TEST(MusicMaking, StopsWhenAskedAndGivesNothing) {
  const std::atomic<bool> stop{true};
  EXPECT_TRUE(SynthesizeMusic(&stop).samples.empty());
}

TEST(GameSound, RegisteringInstallsTheBankOfTheseClips) {
  const audio::ISoundBank* before = audio::InstalledSoundBank();
  RegisterGameSound();
  const audio::ISoundBank* bank = audio::InstalledSoundBank();
  RegisterGameSound();
  ASSERT_NE(bank, nullptr);
  EXPECT_EQ(audio::InstalledSoundBank(), bank) << "registering twice keeps the one bank";
  ASSERT_EQ(bank->EffectCount(), kEffectCount);
  for (int i = -1; i <= kEffectCount; ++i) {
    EXPECT_STREQ(bank->EffectName(i), EffectName(i)) << i;
    EXPECT_TRUE(bank->SynthesizeEffect(i).samples == SynthesizeEffect(i).samples) << i;
  }
  EXPECT_EQ(bank->MusicLayout().frames, MusicLayout().frames);
  audio::InstallSoundBank(before);
}

}  // namespace
}  // namespace mm::sound
