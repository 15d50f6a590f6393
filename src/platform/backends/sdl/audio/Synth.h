// Sound synthesis: every effect clip and the music loop of the game are made here at start-up,
// as 16-bit stereo PCM at 44.1 kHz, from oscillators, envelopes, filtered noise, pitch sweeps,
// echo and a small room reverb. Pure C++ (no SDL), deterministic to the bit for a given build,
// so tests can check levels and lengths and the mixer can hand the buffers straight to the
// device. Owns nothing beyond the clips it returns. Relies on the standard library only.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace mm::audio {

inline constexpr int kSampleRate = 44100;
inline constexpr int kChannels = 2;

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

// Interleaved stereo frames (left, right).
struct Clip {
  std::vector<int16_t> samples;
  std::size_t Frames() const { return samples.size() / kChannels; }
  double Seconds() const { return double(Frames()) / kSampleRate; }
};

// Effect `index` (0..kEffectCount-1); an empty clip for any other number.
Clip SynthesizeEffect(int index);
std::vector<Clip> SynthesizeEffects();
const char* EffectName(int index);

// The music loop: its last frame runs seamlessly into its first (notes, echoes and the room
// tail that cross the loop point come back in at the start).
struct MusicInfo {
  double bpm;
  int bars;
  std::size_t frames;  // exact length of the loop
};
MusicInfo MusicLayout();
Clip SynthesizeMusic();

// The clip played `pitch` times faster (and higher), by linear interpolation; pitch is held to
// 0.25..4. Cheap enough to run when an effect is played.
Clip Repitch(const Clip& clip, float pitch);
// The same into `out`, reusing its storage (no allocation once it has held a longer clip).
void RepitchInto(const Clip& clip, float pitch, Clip& out);

// A 16-bit stereo WAV file of the clip, for listening and for tools; false when unwritable.
bool WriteWav(const std::string& path, const Clip& clip);

}  // namespace mm::audio
