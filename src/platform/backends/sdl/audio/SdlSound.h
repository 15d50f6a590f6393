// Sound on SDL_mixer: the numbered effect clips on a ring of mixer channels (a new effect
// takes the channel of the oldest one) and the music loop through the mixer's music hook.
// Clips come from the sound bank installed when the sound opens (none: it plays nothing) and
// are synthesized on a worker thread, effects first; until they are ready an effect is skipped
// and the music waits, so start-up never waits for them.
// Without an audio device (or with SDL_AUDIODRIVER naming none that works) it is silent and
// keeps the same state as the null sound; it says so once in the error log. Only one may hold
// the mixer at a time; a second one is silent.
// Owns the mixer, its chunks and the synthesized clips. Relies on SDL2, SDL2_mixer and the
// sound bank hook.
// Callers need no SDL headers.
#pragma once
#include <chrono>
#include <cstdint>
#include <memory>

#include "platform/services/Services.h"

namespace mm {

class SdlSound final : public ISound {
 public:
  static constexpr int kEffectChannels = 8;

  SdlSound();
  ~SdlSound() override;
  SdlSound(const SdlSound&) = delete;
  SdlSound& operator=(const SdlSound&) = delete;

  void PlayEffect(int clip, float volume = 1.0f, float pitch = 1.0f) override;
  void PlayMusic(float volume = 1.0f) override;
  void StopMusic() override;
  void SetEffectsMuted(bool muted) override;
  void SetMusicMuted(bool muted) override;
  // True from PlayMusic to StopMusic, muted or not, and whether or not there is a device.
  bool IsMusicPlaying() const override;

  // For tests and tools.
  bool IsOpen() const;  // a device is open and this sound holds the mixer
  // Waits until the clips (effects and music) are made; false if not ready within `limit`
  // or if the sound is silent.
  bool WaitUntilReady(std::chrono::milliseconds limit) const;
  int EffectsStarted() const;               // effects handed to the mixer so far
  int LastEffectChannel() const;            // mixer channel of the last effect started (-1: none)
  int EffectsPlaying() const;               // channels sounding now
  std::uint64_t MusicFramesPlayed() const;  // music frames the device has taken

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// The sound the SDL backend hands to the engine.
std::unique_ptr<ISound> MakeSdlSound();

}  // namespace mm
