// Sound clips as the mixer takes them: 16-bit stereo PCM at 44.1 kHz, interleaved; a clip
// played at another pitch; a clip written as a WAV file for listening and for tools.
// Owns nothing beyond the clips it returns. Relies on the standard library only.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace mm::audio {

inline constexpr int kSampleRate = 44100;
inline constexpr int kChannels = 2;

// Interleaved stereo frames (left, right).
struct Clip {
  std::vector<int16_t> samples;
  std::size_t Frames() const { return samples.size() / kChannels; }
  double Seconds() const { return double(Frames()) / kSampleRate; }
};

// The clip played `pitch` times faster (and higher), by linear interpolation; pitch is held to
// 0.25..4. Cheap enough to run when an effect is played.
Clip Repitch(const Clip& clip, float pitch);
// The same into `out`, reusing its storage (no allocation once it has held a longer clip).
void RepitchInto(const Clip& clip, float pitch, Clip& out);

// A 16-bit stereo WAV file of the clip, for listening and for tools; false when unwritable.
bool WriteWav(const std::string& path, const Clip& clip);

}  // namespace mm::audio
