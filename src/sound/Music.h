// The game's music loop, made at start-up: a whole number of bars whose last frame runs
// seamlessly into its first (notes, echoes and the room tail that cross the loop point come
// back in at the start).
// It is made a window at a time, so making it never holds more than its 16-bit clip and one
// window of float.
// Owns: nothing beyond the clip it returns. Relies on: the engine's sound kit.
#pragma once
#include <atomic>

#include "platform/audio/Clip.h"
#include "platform/audio/SoundBankHook.h"
#include "platform/audio/SoundKit.h"

namespace mm::sound {

audio::MusicInfo MusicLayout();
// `stop` (may be null) set while it is made cuts it short: the result is then empty.
audio::Clip SynthesizeMusic(const std::atomic<bool>* stop = nullptr);

// What the loop is made of, for tools and tests that make it another way: every note placed
// on a looping mix of MusicLayout().frames (or a window of one), the room added after them and
// the peak it is finished at.
void PlaceMusic(audio::Mix& mix);
inline constexpr audio::RoomSettings kMusicRoom = {0.8f, 0.4f, 0.18f};
// Background: about 9 dB under full scale at its loudest, so effects sit clearly on top.
inline constexpr float kMusicPeak = 0.35f;

}  // namespace mm::sound
