// The music loop: sixteen bars in C major at 108 beats a minute, a marimba tune with its echo,
// bass, off-beat keys, light drums and, in the second phrase, bells and a soft pad. Everything
// that crosses the loop point comes back in at the start, so it loops without a seam.
// Relies on the sound kit and the instruments.
#include "sound/Music.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/audio/SoundKit.h"
#include "sound/Instruments.h"

namespace mm::sound {

using audio::Clip;
using audio::Env;
using audio::Hz;
using audio::kSampleRate;
using audio::Mix;
using audio::MusicInfo;
using audio::Random;

namespace {

constexpr double kBpm = 108;  // 24 500 frames a beat: the grid falls on whole frames
constexpr int kBars = 16;
constexpr int kEighths = 8;

struct Chord {
  int root;                    // bass root, MIDI
  std::array<int, 3> voicing;  // keys, around middle C
};

// Two eight-bar phrases in C major; the last bar is the dominant that leads back to the top.
constexpr std::array<Chord, kBars> kChords = {{
    {36, {60, 64, 67}},  // C
    {43, {59, 62, 67}},  // G
    {45, {57, 60, 64}},  // Am
    {41, {57, 60, 65}},  // F
    {36, {60, 64, 67}},  // C
    {40, {59, 64, 67}},  // Em
    {41, {57, 60, 65}},  // F
    {43, {59, 62, 67}},  // G
    {41, {57, 60, 65}},  // F
    {43, {59, 62, 67}},  // G
    {40, {59, 64, 67}},  // Em
    {45, {57, 60, 64}},  // Am
    {38, {57, 62, 65}},  // Dm
    {43, {59, 62, 67}},  // G
    {36, {60, 64, 67}},  // C
    {43, {59, 62, 65}},  // G7
}};

struct MelodyNote {
  int bar;
  int eighth;
  int note;  // MIDI
};

// The marimba tune, on the eighth-note grid.
constexpr MelodyNote kMelody[] = {
    // Phrase A
    {0, 0, 76},
    {0, 1, 79},
    {0, 2, 84},
    {0, 4, 83},
    {0, 5, 79},
    {0, 6, 76},
    {1, 0, 74},
    {1, 1, 79},
    {1, 2, 83},
    {1, 4, 81},
    {1, 5, 79},
    {1, 6, 74},
    {2, 0, 72},
    {2, 1, 76},
    {2, 2, 81},
    {2, 4, 79},
    {2, 5, 76},
    {2, 6, 72},
    {2, 7, 76},
    {3, 0, 77},
    {3, 2, 81},
    {3, 3, 84},
    {3, 6, 81},
    {3, 7, 79},
    {4, 0, 76},
    {4, 1, 79},
    {4, 2, 84},
    {4, 4, 83},
    {4, 5, 79},
    {4, 6, 76},
    {5, 0, 76},
    {5, 1, 79},
    {5, 2, 83},
    {5, 4, 86},
    {5, 6, 83},
    {5, 7, 79},
    {6, 0, 81},
    {6, 2, 79},
    {6, 3, 77},
    {6, 4, 81},
    {6, 5, 84},
    {6, 6, 86},
    {7, 0, 86},
    {7, 1, 83},
    {7, 2, 79},
    {7, 4, 81},
    {7, 5, 83},
    {7, 6, 86},
    // Phrase B
    {8, 0, 84},
    {8, 2, 81},
    {8, 3, 77},
    {8, 4, 81},
    {8, 6, 84},
    {9, 0, 86},
    {9, 2, 83},
    {9, 3, 79},
    {9, 4, 83},
    {9, 6, 86},
    {10, 0, 88},
    {10, 3, 86},
    {10, 4, 83},
    {10, 6, 79},
    {10, 7, 83},
    {11, 0, 84},
    {11, 3, 83},
    {11, 4, 81},
    {11, 6, 76},
    {12, 0, 77},
    {12, 1, 81},
    {12, 2, 86},
    {12, 4, 84},
    {12, 5, 81},
    {12, 6, 77},
    {13, 0, 79},
    {13, 1, 83},
    {13, 2, 86},
    {13, 4, 83},
    {13, 5, 79},
    {13, 6, 81},
    {13, 7, 83},
    {14, 0, 84},
    {14, 2, 79},
    {14, 3, 76},
    {14, 4, 79},
    {14, 5, 76},
    {14, 6, 72},
    {15, 0, 74},
    {15, 1, 79},
    {15, 2, 83},
    {15, 3, 86},
    {15, 4, 83},
    {15, 5, 81},
    {15, 6, 79},
    {15, 7, 77},
};

}  // namespace

MusicInfo MusicLayout() {
  const std::size_t beat = std::size_t(std::lround(60.0 / kBpm * kSampleRate));
  return {kBpm, kBars, beat * 4 * kBars};
}

// Placed afresh on every window the loop is made in: the looseness below comes from a
// generator seeded here, so every window hears the same performance.
void PlaceMusic(Mix& mix) {
  const double beat = 60.0 / kBpm, eighth = beat / 2, bar = beat * 4;
  Random feel(2024);
  // A few milliseconds of looseness and a little velocity wander keep the loop from sounding
  // like a machine; the seed keeps it the same every time.
  auto loose = [&] { return 0.004 * feel.Signed(); };

  // The marimba tune, with a ping-pong echo a dotted eighth behind it. The repeats are the
  // same notes placed again, softer, on alternate sides and without their bright partials:
  // an echo unit's work for the price of a few more copies.
  const double echoDelay = 3 * beat / 4;
  constexpr std::array<float, 3> kRepeat = {0.3f, 0.12f, 0.05f};
  for (const MelodyNote& m : kMelody) {
    const double at = std::max(0.0, m.bar * bar + m.eighth * eighth + loose());
    const float accent = (m.eighth % 2 == 0) ? 1.0f : 0.8f;
    const float gain = 0.5f * accent * feel.Range(0.9f, 1.0f);
    Marimba(mix, at, Hz(m.note), gain, 0.1f);
    for (std::size_t r = 0; r < kRepeat.size(); ++r)
      MarimbaEcho(mix, at + echoDelay * double(r + 1), Hz(m.note), gain * kRepeat[r],
                  r % 2 ? 0.55f : -0.55f);
  }

  for (int b = 0; b < kBars; ++b) {
    const Chord& c = kChords[std::size_t(b)];
    const double t0 = b * bar;
    // Bass: root, a pickup, the fifth, an octave lift.
    Bass(mix, t0, Hz(c.root), 3 * eighth, 0.5f);
    Bass(mix, t0 + 3 * eighth, Hz(c.root), eighth, 0.32f);
    Bass(mix, t0 + 4 * eighth, Hz(c.root + 7), 2 * eighth, 0.42f);
    Bass(mix, t0 + 6 * eighth, Hz(c.root + 12), eighth, 0.3f);
    Bass(mix, t0 + 7 * eighth, Hz(c.root + 7), eighth, 0.3f);
    // Off-beat keys, alternating sides.
    for (int e = 1; e < kEighths; e += 2) {
      const float pan = (e % 4 == 1) ? -0.35f : 0.35f;
      for (int note : c.voicing)
        Keys(mix, t0 + e * eighth + loose(), Hz(note), 0.1f * feel.Range(0.85f, 1.0f), pan);
    }
    // Light drums: kick on one and three, a soft clap on two and four, shaker on the eighths
    // (sixteenths at the end of each phrase, as a small fill).
    Kick(mix, t0, 0.55f);
    Kick(mix, t0 + 2 * beat, 0.45f);
    Clap(mix, t0 + beat, 0.16f, 300 + uint32_t(b));
    Clap(mix, t0 + 3 * beat, 0.16f, 400 + uint32_t(b));
    const bool fill = (b % 8) == 7;
    const int steps = fill ? 16 : 8;
    for (int s = 0; s < steps; ++s) {
      const double at = t0 + s * bar / steps + loose();
      const bool offbeat = fill ? (s % 4 == 2) : (s % 2 == 1);
      Shaker(mix, std::max(0.0, at), (offbeat ? 0.09f : 0.05f) * feel.Range(0.8f, 1.0f), 0.3f,
             500 + uint32_t(b * 16 + s));
    }
    if (b >= 8) {
      // Second phrase: a bell answers on the chord's top note and a soft pad lifts it.
      Bell(mix, t0 + beat * 1.5, Hz(c.voicing[2] + 24), 0.09f, -0.4f, 0.5f);
      Bell(mix, t0 + beat * 3.5, Hz(c.voicing[1] + 24), 0.07f, 0.4f, 0.5f);
      // Odd harmonics falling away: a triangle's soft shape without its cost.
      for (int note : c.voicing)
        mix.Add(t0, Hz(note), {{1.0f, 1.0f, 0.0f}, {3.0f, 0.11f, 0.0f}, {5.0f, 0.03f, 0.0f}},
                Env{0.3f, 0.8f, 0.7f, 0.3f}, bar - 0.25, 0.035f, 0.0f);
    }
  }
}

Clip SynthesizeMusic(const std::atomic<bool>* stop) {
  return audio::RenderLoop(MusicLayout().frames, PlaceMusic, kMusicRoom, kMusicPeak, stop);
}

}  // namespace mm::sound
