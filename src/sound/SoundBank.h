// The game's sound bank: every effect clip the game plays, by number, made at start-up as
// 16-bit stereo PCM from the engine's sound kit, deterministic to the bit for a given build so
// tests can check levels and lengths; and the call that installs the bank (effects and music)
// into the engine's mixer.
// Owns: nothing beyond the clips it returns. Relies on: the engine's sound kit and bank hook.
#pragma once
#include <vector>

#include "platform/audio/Clip.h"

namespace mm::sound {

// The effects the game plays by number.
enum class Effect : int {
  Button = 0,      // soft tick of a tapped button
  Claim = 1,       // bright rising chime
  Close = 2,       // soft downward whoosh
  LevelUp = 3,     // short fanfare arpeggio
  Merge = 4,       // pop and sparkle
  Discovery = 5,   // magical shimmer of a new item
  GoldenBox = 6,   // coins and sparkle fanfare
  Open = 7,        // a screen or box pops open
  Arrival = 8,     // soft bounce of an item landing
  ShowerCoin = 9,  // one coin of a shower
  Purchase = 10,   // cash register
  Unbox = 11,      // paper rustle and pop
  Boost = 12,      // power-up sweep
};
inline constexpr int kEffectCount = 13;

// Effect `index` (0..kEffectCount-1); an empty clip for any other number.
audio::Clip SynthesizeEffect(int index);
std::vector<audio::Clip> SynthesizeEffects();
const char* EffectName(int index);

// Installs the game's bank as the one the mixer makes its clips from. Call it before the
// backend opens its sound; calling it again changes nothing.
void RegisterGameSound();

}  // namespace mm::sound
