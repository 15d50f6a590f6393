// The hook between the engine's mixer and a game's sound: a sound bank says how many effects
// it has, what they are called, and makes each clip and the music loop on request. The game
// installs its bank at start-up; the mixer asks the installed bank for its clips when it opens
// (on its worker thread). With no bank installed the mixer has nothing to play and runs silent.
// Owns: nothing (the installed bank is borrowed). Relies on: Clip.
#pragma once
#include <atomic>
#include <cstddef>

#include "platform/audio/Clip.h"

namespace mm::audio {

// How a music loop is laid out: its tempo, its length in bars and its exact length in frames.
struct MusicInfo {
  double bpm;
  int bars;
  std::size_t frames;  // exact length of the loop
};

// A bank of effect clips, numbered 0..EffectCount()-1, and one music loop. Its calls may run
// on any thread, one at a time, and give the same clips every time.
class ISoundBank {
 public:
  virtual ~ISoundBank() = default;
  virtual int EffectCount() const = 0;
  // "" for a number outside the bank.
  virtual const char* EffectName(int index) const = 0;
  // An empty clip for a number outside the bank.
  virtual Clip SynthesizeEffect(int index) const = 0;
  virtual MusicInfo MusicLayout() const = 0;
  // The loop's last frame runs seamlessly into its first.
  virtual Clip SynthesizeMusic() const = 0;
  // The same, but a bank that makes its loop in steps may give up (an empty clip) once `stop`
  // is set, so a sound closing while the loop is being made need not wait for all of it.
  virtual Clip SynthesizeMusicStoppable(const std::atomic<bool>& /*stop*/) const {
    return SynthesizeMusic();
  }
};

// The bank sounds opened from now on make their clips from (null: none, they stay silent).
// Not owned: it must outlive every sound opened while it is installed.
void InstallSoundBank(const ISoundBank* bank);
const ISoundBank* InstalledSoundBank();

}  // namespace mm::audio
