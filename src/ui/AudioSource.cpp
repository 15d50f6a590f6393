// AudioSource: effect and music voices on the engine's sound service. See AudioSource.h.
#include "ui/AudioSource.h"

#include "platform/engine/Engine.h"

namespace mm {

namespace {
ISound* Sound() {
  Engine* engine = Engine::Current();
  return engine ? engine->services().sound.get() : nullptr;
}
}  // namespace

void AudioSource::Play() {
  ISound* sound = Sound();
  if (!sound || clip < 0) return;
  ++plays;
  playing_ = true;
  if (isMusic) {
    // The mixer's music always loops; the one track plays from wherever it is told to start.
    sound->PlayMusic();
  } else {
    sound->PlayEffect(clip);
  }
}

void AudioSource::Stop() {
  playing_ = false;
  if (!isMusic) return;
  if (ISound* sound = Sound()) sound->StopMusic();
}

// The mixer cannot hold the music in place, so a pause is a stop and a resume starts it again.
void AudioSource::Pause() { Stop(); }

bool AudioSource::isPlaying() const {
  if (!isMusic) return playing_;
  ISound* sound = Sound();
  return sound && sound->IsMusicPlaying();
}

}  // namespace mm
