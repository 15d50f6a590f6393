// Silent sound for headless runs and for desktops without an audio device: plays nothing but
// keeps the state the game can ask about (mute switches, whether music is running), so the
// same game code behaves the same with or without speakers. The SDL mixer backend replaces it
// when audio opens.
#pragma once
#include "platform/services/Services.h"

namespace mm {

class NullSound final : public ISound {
 public:
  void PlayEffect(int /*clip*/, float /*volume*/, float /*pitch*/) override {}
  void PlayMusic(float /*volume*/) override { musicPlaying_ = true; }
  void StopMusic() override { musicPlaying_ = false; }
  void SetEffectsMuted(bool muted) override { effectsMuted_ = muted; }
  void SetMusicMuted(bool muted) override { musicMuted_ = muted; }
  // Muting silences music without stopping it, as on the mixer.
  bool IsMusicPlaying() const override { return musicPlaying_; }

  bool EffectsMuted() const { return effectsMuted_; }
  bool MusicMuted() const { return musicMuted_; }

 private:
  bool musicPlaying_ = false;
  bool effectsMuted_ = false;
  bool musicMuted_ = false;
};

}  // namespace mm
