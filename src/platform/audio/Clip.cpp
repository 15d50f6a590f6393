// Repitching and WAV writing of finished clips (see Clip.h). Relies on the standard library only.
#include "platform/audio/Clip.h"

#include <algorithm>
#include <cstdio>

namespace mm::audio {

// Resamples 16-bit stereo clips to a new pitch and saves clips as WAV files. Repitch returns a new
// clip by way of RepitchInto, which fills one the caller supplies; WriteWav works separately.
Clip Repitch(const Clip& clip, float pitch) {
  Clip out;
  RepitchInto(clip, pitch, out);
  return out;
}

// The output must be a different clip from the input, because it is cleared before the samples are
// read. An empty input leaves it empty.
void RepitchInto(const Clip& clip, float pitch, Clip& out) {
  pitch = std::clamp(pitch, 0.25f, 4.0f);
  const std::size_t in = clip.Frames();
  out.samples.clear();
  if (in == 0) return;
  // Counts the steps that fit up to the last frame, plus the first: 101 frames at pitch 2 give 51.
  const std::size_t frames = std::size_t(double(in - 1) / pitch) + 1;
  out.samples.resize(frames * 2);
  const int16_t* s = clip.samples.data();
  int16_t* o = out.samples.data();
  // The read position in 32.32 fixed point: exact stepping without a double per frame.
  const uint64_t step = uint64_t(double(pitch) * 4294967296.0 + 0.5);
  uint64_t pos = 0;
  for (std::size_t i = 0; i < frames; ++i, pos += step) {
    const std::size_t j = std::min(in - 1, std::size_t(pos >> 32));
    const std::size_t k = std::min(in - 1, j + 1);
    const float f = float(uint32_t(pos)) * (1.0f / 4294967296.0f);
    for (std::size_t ch = 0; ch < 2; ++ch) {
      const float a = s[2 * j + ch], b = s[2 * k + ch];
      // The offset makes the value positive, so truncation rounds to nearest for negative samples
      // too: -2.6 becomes 32765, then -3.
      o[2 * i + ch] = int16_t(int(a + (b - a) * f + 32768.5f) - 32768);
    }
  }
}

bool WriteWav(const std::string& path, const Clip& clip) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const uint32_t dataBytes = uint32_t(clip.samples.size() * 2);
  // Writes byte by byte, lowest first, so the file is little-endian on every machine.
  auto u32 = [&](uint32_t v) {
    const unsigned char b[4] = {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
    std::fwrite(b, 1, 4, f);
  };
  auto u16 = [&](uint16_t v) {
    const unsigned char b[2] = {uint8_t(v), uint8_t(v >> 8)};
    std::fwrite(b, 1, 2, f);
  };
  std::fwrite("RIFF", 1, 4, f);
  u32(36 + dataBytes);
  std::fwrite("WAVEfmt ", 1, 8, f);
  u32(16);
  u16(1);  // PCM
  u16(kChannels);
  u32(kSampleRate);
  u32(kSampleRate * kChannels * 2);
  u16(kChannels * 2);
  u16(16);
  std::fwrite("data", 1, 4, f);
  u32(dataBytes);
  for (int16_t s : clip.samples) u16(uint16_t(s));
  const bool ok = std::ferror(f) == 0;
  return std::fclose(f) == 0 && ok;
}

}  // namespace mm::audio
