// AudioSource: one voice of the game's sound. An effect source plays one numbered clip of the
// sound bank through the engine's sound service; the music source starts and stops the music
// loop. The engine's mixer keeps as many effect channels as AudioManager keeps sources, so
// the source that is reused is the one whose sound the mixer cuts off.
// Owns: what it was last told to play. Relies on: the engine's sound service.
#pragma once
#include "platform/scene/Component.h"

namespace mm {

class AudioSource : public ComponentT<AudioSource> {
 public:
  int clip = -1;  // sound bank number; -1: none
  bool loop = false;
  bool isMusic = false;
  int plays = 0;  // how often it was started

  void Play();
  void Stop();
  void Pause();
  bool isPlaying() const;
  const char* TypeName() const override { return "AudioSource"; }

 private:
  bool playing_ = false;
};

}  // namespace mm
