// AudioManager: the effect source pool and the music. See AudioManager.h.
#include "ui/AudioManager.h"

#include "core/SceneContext.h"
#include "platform/scene/GameObject.h"
#include "ui/AudioSource.h"
#include "ui/SettingsPopup.h"

namespace mm {

void AudioManager::Awake() {
  SceneContext::Of(*this).Provide(this);
  sourceQueue.clear();
  for (const auto& child : gameObject()->children())
    if (auto* source = child->GetComponent<AudioSource>())
      if (!source->isMusic) sourceQueue.push_back(source);
}

void AudioManager::OnDestroy() { SceneContext::Of(*this).Withdraw(this); }

void AudioManager::PlaySFX(int _index, int /*_channel*/, bool _loop, float /*_delay*/) {
  if (!SettingsPopup::audioEnabled || sourceQueue.empty()) return;
  if (_index < 0 || _index >= static_cast<int>(SFXClips.size())) return;
  AudioSource* source = sourceQueue.front();
  sourceQueue.pop_front();
  source->clip = SFXClips[size_t(_index)];
  source->loop = _loop;
  source->Play();
  sourceQueue.push_back(source);
}

void AudioManager::PlayMusic(int _index, bool _loop, float /*_delay*/) {
  if (!SettingsPopup::musicEnabled || !musicPlayer) return;
  if (_index < 0 || _index >= static_cast<int>(musicClips.size())) return;
  if (musicClips[size_t(_index)] < 0) return;
  musicPlayer->clip = musicClips[size_t(_index)];
  musicPlayer->loop = _loop;
  musicPlayer->Play();
}

void AudioManager::StopMusic() {
  if (musicPlayer && musicPlayer->isPlaying()) musicPlayer->Stop();
}

void AudioManager::PauseMusic() {
  if (musicPlayer && musicPlayer->isPlaying()) musicPlayer->Pause();
}

// Only with the music switch on: a resume after an advert must not bring back music the
// player turned off.
void AudioManager::ResumeMusic() {
  if (musicPlayer && SettingsPopup::musicEnabled) musicPlayer->Play();
}

}  // namespace mm
