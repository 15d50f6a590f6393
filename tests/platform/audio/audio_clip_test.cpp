// Finished clips: repitching changes length and pitch as asked; the WAV writer writes what
// players read and reports a file it cannot write.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/audio/Clip.h"

namespace mm::audio {
namespace {

// A 1 kHz sine, a quarter second long.
Clip Sine() {
  Clip c;
  // A quarter of a second at 1 kHz holds 250 full waves, enough for a steady count of crossings.
  const std::size_t n = std::size_t(kSampleRate / 4);
  for (std::size_t i = 0; i < n; ++i) {
    const auto v = int16_t(
        std::lround(10000.0 * std::sin(2.0 * 3.14159265358979 * 1000.0 * double(i) / kSampleRate)));
    // Samples are interleaved, left then right, so the same value goes in twice for each frame.
    c.samples.push_back(v);
    c.samples.push_back(v);
  }
  return c;
}

// Counts sign changes on the left channel, the even indexes, with zero taken as positive. A sine
// gives two for each wave; a clip of no frames or one gives 0.
int Crossings(const Clip& c) {
  int n = 0;
  for (std::size_t i = 1; i < c.Frames(); ++i)
    n += (c.samples[2 * i] >= 0) != (c.samples[2 * (i - 1)] >= 0);
  return n;
}

TEST(Repitch, ChangesLengthAndPitchTogether) {
  const Clip sine = Sine();
  // Crossings per frame measure pitch independently of length: at speed 2 the same crossings fall
  // in half the frames, which doubles the figure.
  const double perFrame = double(Crossings(sine)) / double(sine.Frames());
  struct Case {
    float pitch;
    double expected;  // the speed actually used
  };
  for (const Case c :
       {Case{2.0f, 2.0}, Case{0.5f, 0.5}, Case{1.25f, 1.25}, Case{10.0f, 4.0}, Case{0.01f, 0.25}}) {
    const Clip out = Repitch(sine, c.pitch);
    SCOPED_TRACE(c.pitch);
    // Allows one source frame of rounding plus one output frame; at speed 0.25 that is 4 + 1 = 5
    // frames.
    EXPECT_NEAR(double(out.Frames()), double(sine.Frames()) / c.expected, 1.0 / c.expected + 1.0);
    EXPECT_NEAR(double(Crossings(out)) / double(out.Frames()), perFrame * c.expected,
                perFrame * c.expected * 0.02);
  }
  EXPECT_TRUE(Repitch(sine, 1.0f).samples == sine.samples);
  EXPECT_TRUE(Repitch(Clip{}, 1.5f).samples.empty());
}

TEST(WriteWav, WritesAHeaderPlayersRead) {
  Clip clip;
  // Three stereo frames that include both ends of the 16-bit range, where a wrong sign or byte
  // order would show.
  clip.samples = {-12345, 321, 32767, -32768, 0, 7};
  const std::string path =
      (std::filesystem::temp_directory_path() / "mm_audio_test_clip.wav").string();
  ASSERT_TRUE(WriteWav(path, clip));
  std::ifstream in(path, std::ios::binary);
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                   std::istreambuf_iterator<char>());
  std::filesystem::remove(path);
  ASSERT_EQ(bytes.size(), 44 + clip.samples.size() * 2);
  // Joins four bytes with the lowest first, the byte order of WAV fields.
  auto u32 = [&](std::size_t at) {
    return uint32_t(bytes[at]) | uint32_t(bytes[at + 1]) << 8 | uint32_t(bytes[at + 2]) << 16 |
           uint32_t(bytes[at + 3]) << 24;
  };
  EXPECT_EQ(std::memcmp(bytes.data(), "RIFF", 4), 0);
  EXPECT_EQ(std::memcmp(bytes.data() + 8, "WAVEfmt ", 8), 0);
  EXPECT_EQ(u32(24), uint32_t(kSampleRate));
  EXPECT_EQ(bytes[22], kChannels);
  // The data size counts bytes: 6 samples of 2 bytes make 12, and the 44-byte header brings the
  // file to 56.
  EXPECT_EQ(u32(40), clip.samples.size() * 2);
  for (std::size_t i = 0; i < clip.samples.size(); ++i)
    EXPECT_EQ(int16_t(bytes[44 + 2 * i] | bytes[45 + 2 * i] << 8), clip.samples[i]) << i;

  EXPECT_FALSE(WriteWav("/nonexistent-dir/for/sure/x.wav", clip));
}

}  // namespace
}  // namespace mm::audio
