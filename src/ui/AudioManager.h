// AudioManager: plays the game's sound effects from a fixed pool of effect sources and its
// music on one music source. Effects are taken from the head of the pool and go back to its
// tail, so the newest effects play together and one more cuts off the oldest. Every other
// screen plays its sounds through here, by the sound bank's effect numbers.
// Owns: the source pool's order. Relies on: the scene context (it provides itself there and finds
// its peers there), AudioSource, the settings switches.
#pragma once
#include <deque>
#include <vector>

#include "platform/scene/Component.h"

namespace mm {

class AudioSource;

class AudioManager : public ComponentT<AudioManager> {
 public:
  AudioSource* musicPlayer = nullptr;
  std::vector<int> SFXClips;    // effect index -> sound bank number
  std::vector<int> musicClips;  // track index -> music clip (-1: none)
  std::deque<AudioSource*> sourceQueue;

  // `_channel` and `_delay` are accepted and not used, as callers have always passed them.
  void PlaySFX(int _index, int _channel = 0, bool _loop = false, float _delay = 0);
  void PlayMusic(int _index, bool _loop = true, float _delay = 0);
  void StopMusic();
  void PauseMusic();
  void ResumeMusic();

  // Fills the pool with the effect sources of the children, in child order.
  void Awake() override;
  void OnDestroy() override;
  const char* TypeName() const override { return "AudioManager"; }
};

}  // namespace mm
