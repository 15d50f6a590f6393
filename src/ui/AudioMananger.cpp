// AudioMananger: the effect source pool and the music. See AudioMananger.h.
#include "ui/AudioMananger.h"

#include "platform/runtime/StaticState.h"
#include "platform/scene/GameObject.h"
#include "ui/AudioSource.h"
#include "ui/SettingsPopup.h"

namespace mm {

AudioMananger* AudioMananger::instance = nullptr;
MM_STATIC_STATE(AudioMananger::ResetForTests);

void AudioMananger::Awake() {
  instance = this;
  sourceQueue.clear();
  for (const auto& child : gameObject()->children())
    if (auto* source = child->GetComponent<AudioSource>())
      if (!source->isMusic) sourceQueue.push_back(source);
}

void AudioMananger::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void AudioMananger::PlaySFX(int _index, int /*_channel*/, bool _loop, float /*_delay*/) {
  if (!SettingsPopup::audioEnabled || sourceQueue.empty()) return;
  if (_index < 0 || _index >= static_cast<int>(SFXClips.size())) return;
  AudioSource* source = sourceQueue.front();
  sourceQueue.pop_front();
  source->clip = SFXClips[size_t(_index)];
  source->loop = _loop;
  source->Play();
  sourceQueue.push_back(source);
}

void AudioMananger::PlayMusic(int _index, bool _loop, float /*_delay*/) {
  if (!SettingsPopup::musicEnabled || !musicPlayer) return;
  if (_index < 0 || _index >= static_cast<int>(musicClips.size())) return;
  if (musicClips[size_t(_index)] < 0) return;
  musicPlayer->clip = musicClips[size_t(_index)];
  musicPlayer->loop = _loop;
  musicPlayer->Play();
}

void AudioMananger::StopMusic() {
  if (musicPlayer && musicPlayer->isPlaying()) musicPlayer->Stop();
}

void AudioMananger::PauseMusic() {
  if (musicPlayer && musicPlayer->isPlaying()) musicPlayer->Pause();
}

// Only with the music switch on: a resume after an advert must not bring back music the
// player turned off.
void AudioMananger::ResumeMusic() {
  if (musicPlayer && SettingsPopup::musicEnabled) musicPlayer->Play();
}

}  // namespace mm
