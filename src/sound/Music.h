// The game's music loop, made at start-up: a whole number of bars whose last frame runs
// seamlessly into its first (notes, echoes and the room tail that cross the loop point come
// back in at the start).
// Owns: nothing beyond the clip it returns. Relies on: the engine's sound kit.
#pragma once
#include "platform/audio/Clip.h"
#include "platform/audio/SoundBankHook.h"

namespace mm::sound {

audio::MusicInfo MusicLayout();
audio::Clip SynthesizeMusic();

}  // namespace mm::sound
