// The SDL_mixer sound on SDL's dummy audio driver (a real mixer and audio thread, no speaker):
// it opens, makes its clips, plays every effect and the music, honours the mute switches and
// rings through its channels oldest first. Without a working driver it is silent, keeps the
// music state the game asks about and says so at most once; only one sound holds the mixer.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <thread>

#include "platform/backends/sdl/audio/SdlSound.h"
#include "platform/backends/sdl/audio/Synth.h"
#include "platform/services/ErrorLog.h"

namespace mm {
namespace {

using namespace std::chrono_literals;

// Sets SDL_AUDIODRIVER for one test and puts back what was there.
class AudioDriver {
 public:
  explicit AudioDriver(const char* name) {
    if (const char* old = std::getenv("SDL_AUDIODRIVER")) old_ = old;
    setenv("SDL_AUDIODRIVER", name, 1);
  }
  ~AudioDriver() {
    if (old_)
      setenv("SDL_AUDIODRIVER", old_->c_str(), 1);
    else
      unsetenv("SDL_AUDIODRIVER");
  }

 private:
  std::optional<std::string> old_;
};

// The audio thread runs at the pace of the (dummy) device: wait for it, with a generous limit.
template <class Condition>
bool Eventually(Condition condition) {
  for (int i = 0; i < 500; ++i) {
    if (condition()) return true;
    std::this_thread::sleep_for(10ms);
  }
  return condition();
}

TEST(SdlSound, PlaysEveryEffectAndTheMusicOnTheDummyDevice) {
  AudioDriver driver("dummy");
  SdlSound sound;
  ASSERT_TRUE(sound.IsOpen());
  ASSERT_TRUE(sound.WaitUntilReady(20s));

  for (int clip = 0; clip < audio::kEffectCount; ++clip)
    sound.PlayEffect(clip, 0.8f, clip % 2 ? 1.0f : 1.12f);
  EXPECT_EQ(sound.EffectsStarted(), audio::kEffectCount);
  EXPECT_GT(sound.EffectsPlaying(), 0);

  EXPECT_FALSE(sound.IsMusicPlaying());
  sound.PlayMusic(0.6f);
  EXPECT_TRUE(sound.IsMusicPlaying());
  const auto before = sound.MusicFramesPlayed();
  EXPECT_TRUE(Eventually([&] { return sound.MusicFramesPlayed() > before; }))
      << "the music hook never ran";

  // Muting silences the music without stopping it, as the game's switch expects.
  sound.SetMusicMuted(true);
  EXPECT_TRUE(sound.IsMusicPlaying());
  sound.SetMusicMuted(false);
  sound.StopMusic();
  EXPECT_FALSE(sound.IsMusicPlaying());
}

TEST(SdlSound, ANewEffectTakesTheChannelOfTheOldest) {
  AudioDriver driver("dummy");
  SdlSound sound;
  ASSERT_TRUE(sound.IsOpen());
  ASSERT_TRUE(sound.WaitUntilReady(20s));
  std::vector<int> channels;
  for (int i = 0; i <= SdlSound::kEffectChannels; ++i) {
    sound.PlayEffect(int(audio::Effect::Discovery));
    channels.push_back(sound.LastEffectChannel());
  }
  for (int i = 0; i < SdlSound::kEffectChannels; ++i) EXPECT_EQ(channels[std::size_t(i)], i);
  EXPECT_EQ(channels.back(), channels.front()) << "the ninth effect should cut off the first";
}

TEST(SdlSound, SkipsMutedAndUnknownEffects) {
  AudioDriver driver("dummy");
  SdlSound sound;
  ASSERT_TRUE(sound.WaitUntilReady(20s));
  sound.SetEffectsMuted(true);
  sound.PlayEffect(int(audio::Effect::Merge));
  EXPECT_EQ(sound.EffectsStarted(), 0);
  sound.SetEffectsMuted(false);

  for (int bad : {-1, audio::kEffectCount, 99}) sound.PlayEffect(bad);
  EXPECT_EQ(sound.EffectsStarted(), 0);

  // Odd volume and pitch values play the clip as it is rather than fail.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  sound.PlayEffect(int(audio::Effect::Merge), nan, nan);
  sound.PlayEffect(int(audio::Effect::Merge), 5.0f, 0.0f);
  sound.PlayEffect(int(audio::Effect::Merge), -1.0f, 100.0f);
  EXPECT_EQ(sound.EffectsStarted(), 3);
}

TEST(SdlSound, IsSilentWithoutAWorkingDriver) {
  AudioDriver driver("no-such-audio-driver");
  const int logged = ErrorLog::Count();
  {
    SdlSound first;
    SdlSound second;
    for (SdlSound* sound : {&first, &second}) {
      EXPECT_FALSE(sound->IsOpen());
      EXPECT_FALSE(sound->WaitUntilReady(0ms));
      sound->PlayEffect(int(audio::Effect::Claim));
      EXPECT_EQ(sound->EffectsStarted(), 0);
      EXPECT_EQ(sound->EffectsPlaying(), 0);
      // The game still sees its own music state.
      sound->PlayMusic();
      EXPECT_TRUE(sound->IsMusicPlaying());
      sound->SetMusicMuted(true);
      EXPECT_TRUE(sound->IsMusicPlaying());
      sound->StopMusic();
      EXPECT_FALSE(sound->IsMusicPlaying());
    }
  }
  EXPECT_LE(ErrorLog::Count() - logged, 1) << "silence is reported once, not per sound";
}

TEST(SdlSound, OnlyOneSoundHoldsTheMixer) {
  AudioDriver driver("dummy");
  {
    SdlSound first;
    ASSERT_TRUE(first.IsOpen());
    SdlSound second;
    EXPECT_FALSE(second.IsOpen());
    second.PlayEffect(int(audio::Effect::Button));
    EXPECT_EQ(second.EffectsStarted(), 0);
    // The first keeps its hook and channels.
    ASSERT_TRUE(first.WaitUntilReady(20s));
    first.PlayEffect(int(audio::Effect::Button));
    EXPECT_EQ(first.EffectsStarted(), 1);
  }
  SdlSound after;
  EXPECT_TRUE(after.IsOpen()) << "the mixer is free again once its holder is gone";
}

}  // namespace
}  // namespace mm
