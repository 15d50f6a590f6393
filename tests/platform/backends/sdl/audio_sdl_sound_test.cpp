// The SDL_mixer sound on SDL's dummy audio driver (a real mixer and audio thread, no speaker):
// it opens, makes its clips from the installed bank (a small one of its own here), plays every
// effect and the music, honours the mute switches and rings through its channels oldest first.
// With no bank it opens and plays nothing. Without a working driver it is silent, keeps the
// music state the game asks about and says so at most once, and the sound library's own
// complaints stay unprinted; only one sound holds the mixer.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <thread>

#include "platform/audio/SoundBankHook.h"
#include "platform/audio/SoundKit.h"
#include "platform/backends/sdl/audio/SdlSound.h"
#include "platform/services/ErrorLog.h"
#include "support/AudioDriver.h"

namespace mm {
namespace {

using namespace std::chrono_literals;

using mm::test::AudioDriver;

// A few plain tones, of half a second each, and a two-second loop of one held note.
class TestBank final : public audio::ISoundBank {
 public:
  static constexpr int kEffects = 3;
  int EffectCount() const override { return kEffects; }
  const char* EffectName(int index) const override {
    static constexpr const char* kNames[kEffects] = {"low", "middle", "high"};
    return index >= 0 && index < kEffects ? kNames[index] : "";
  }
  audio::Clip SynthesizeEffect(int index) const override {
    if (index < 0 || index >= kEffects) return {};
    audio::Mix mix(0.5);
    audio::Tone tone;
    tone.length = 0.4;
    tone.freq = 220.0 * (index + 1);
    mix.Add(tone);
    return mix.Finish(0.5f);
  }
  audio::MusicInfo MusicLayout() const override {
    return {120.0, 1, std::size_t(2 * audio::kSampleRate)};
  }
  audio::Clip SynthesizeMusic() const override {
    audio::Mix mix(MusicLayout().frames, true);
    audio::Tone tone;
    tone.length = 1.8;
    tone.freq = 330.0;
    tone.env = {0.05f, 0.5f, 0.6f, 0.1f};
    mix.Add(tone);
    return mix.Finish(0.3f);
  }
};

// Installs a bank for one test and puts back what was there.
class BankInstalled {
 public:
  explicit BankInstalled(const audio::ISoundBank* bank) : old_(audio::InstalledSoundBank()) {
    audio::InstallSoundBank(bank);
  }
  ~BankInstalled() { audio::InstallSoundBank(old_); }

 private:
  const audio::ISoundBank* old_;
};

const TestBank kTestBank;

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
  BankInstalled bank(&kTestBank);
  SdlSound sound;
  ASSERT_TRUE(sound.IsOpen());
  ASSERT_TRUE(sound.WaitUntilReady(20s));

  for (int clip = 0; clip < TestBank::kEffects; ++clip)
    sound.PlayEffect(clip, 0.8f, clip % 2 ? 1.0f : 1.12f);
  EXPECT_EQ(sound.EffectsStarted(), TestBank::kEffects);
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
  BankInstalled bank(&kTestBank);
  SdlSound sound;
  ASSERT_TRUE(sound.IsOpen());
  ASSERT_TRUE(sound.WaitUntilReady(20s));
  std::vector<int> channels;
  for (int i = 0; i <= SdlSound::kEffectChannels; ++i) {
    sound.PlayEffect(2);
    channels.push_back(sound.LastEffectChannel());
  }
  for (int i = 0; i < SdlSound::kEffectChannels; ++i) EXPECT_EQ(channels[std::size_t(i)], i);
  EXPECT_EQ(channels.back(), channels.front()) << "the ninth effect should cut off the first";
}

TEST(SdlSound, SkipsMutedAndUnknownEffects) {
  AudioDriver driver("dummy");
  BankInstalled bank(&kTestBank);
  SdlSound sound;
  ASSERT_TRUE(sound.WaitUntilReady(20s));
  sound.SetEffectsMuted(true);
  sound.PlayEffect(1);
  EXPECT_EQ(sound.EffectsStarted(), 0);
  sound.SetEffectsMuted(false);

  for (int bad : {-1, TestBank::kEffects, 99}) sound.PlayEffect(bad);
  EXPECT_EQ(sound.EffectsStarted(), 0);

  // Odd volume and pitch values play the clip as it is rather than fail.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  sound.PlayEffect(1, nan, nan);
  sound.PlayEffect(1, 5.0f, 0.0f);
  sound.PlayEffect(1, -1.0f, 100.0f);
  EXPECT_EQ(sound.EffectsStarted(), 3);
}

TEST(SdlSound, IsSilentWithoutAWorkingDriver) {
  AudioDriver driver("no-such-audio-driver");
  BankInstalled bank(&kTestBank);
  const int logged = ErrorLog::Count();
  {
    SdlSound first;
    SdlSound second;
    for (SdlSound* sound : {&first, &second}) {
      EXPECT_FALSE(sound->IsOpen());
      EXPECT_FALSE(sound->WaitUntilReady(0ms));
      sound->PlayEffect(0);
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

TEST(SdlSound, WithoutASoundCardOnlyTheGamesOwnLineIsPrinted) {
  // On a machine without a card, ALSA's probing complains; with one it says nothing either way.
  AudioDriver driver("alsa");
  BankInstalled bank(&kTestBank);
  ::testing::internal::CaptureStderr();
  { SdlSound sound; }
  const std::string printed = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(printed.find("ALSA lib"), std::string::npos) << printed;
}

TEST(SdlSound, OnlyOneSoundHoldsTheMixer) {
  AudioDriver driver("dummy");
  BankInstalled bank(&kTestBank);
  {
    SdlSound first;
    ASSERT_TRUE(first.IsOpen());
    SdlSound second;
    EXPECT_FALSE(second.IsOpen());
    second.PlayEffect(0);
    EXPECT_EQ(second.EffectsStarted(), 0);
    // The first keeps its hook and channels.
    ASSERT_TRUE(first.WaitUntilReady(20s));
    first.PlayEffect(0);
    EXPECT_EQ(first.EffectsStarted(), 1);
  }
  SdlSound after;
  EXPECT_TRUE(after.IsOpen()) << "the mixer is free again once its holder is gone";
}

TEST(SdlSound, PlaysNothingWithoutABank) {
  AudioDriver driver("dummy");
  BankInstalled none(nullptr);
  const int logged = ErrorLog::Count();
  SdlSound sound;
  ASSERT_TRUE(sound.IsOpen());
  ASSERT_TRUE(sound.WaitUntilReady(20s));
  for (int clip : {-1, 0, 1, 12}) sound.PlayEffect(clip);
  EXPECT_EQ(sound.EffectsStarted(), 0);
  EXPECT_EQ(sound.EffectsPlaying(), 0);
  sound.PlayMusic();
  EXPECT_TRUE(sound.IsMusicPlaying());
  sound.StopMusic();
  EXPECT_EQ(ErrorLog::Count(), logged);
}

}  // namespace
}  // namespace mm
