// The game's instruments, played on the engine's sound kit: mallets and bells for the tunes,
// coins, pops and brass for the rewards, a small drum kit, bass and keys for the music loop.
// Relies on the sound kit.
#include "sound/Instruments.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace mm::sound {

using audio::Filter;
using audio::Hz;
using audio::Mix;
using audio::Noise;
using audio::Random;
using audio::Tone;
using audio::Wave;

// Tuned bar struck with a soft mallet: strong fundamental, the fourth and tenth partials of
// a marimba bar dying fast. Lower bars ring longer.
void Marimba(Mix& mix, double at, double freq, float gain, float pan) {
  const float tau = float(0.32 * std::sqrt(523.25 / freq));
  // Cut after four time constants (-35 dB): later notes and the room cover the rest.
  mix.Add(at, freq, {{1.0f, 1.0f, tau}, {4.0f, 0.22f, tau * 0.18f}, {9.9f, 0.06f, 0.012f}}, 0.0015f,
          gain, pan, std::min(1.6, double(tau) * 4.0));
}

// What comes back of a marimba note from an echo: its fundamental, rounder.
void MarimbaEcho(Mix& mix, double at, double freq, float gain, float pan) {
  const float tau = float(0.32 * std::sqrt(523.25 / freq));
  mix.Add(at, freq, {{1.0f, 1.0f, tau}, {4.0f, 0.06f, tau * 0.18f}}, 0.004f, gain, pan,
          std::min(1.2, double(tau) * 3.0));
}

// Glockenspiel and celesta bell: bright, clear, longer ring.
void Bell(Mix& mix, double at, double freq, float gain, float pan, float ring) {
  mix.Add(at, freq,
          {{1.0f, 1.0f, ring},
           {2.76f, 0.35f, ring * 0.35f},
           {5.40f, 0.16f, ring * 0.16f},
           {8.93f, 0.06f, ring * 0.08f}},
          0.001f, gain, pan, std::min(3.0, double(ring) * 6.0));
}

// A coin: dense metallic partials and a tiny tick of contact.
void Coin(Mix& mix, double at, double freq, float gain, float pan, uint32_t seed) {
  mix.Add(at, freq,
          {{1.0f, 1.0f, 0.10f},
           {1.52f, 0.75f, 0.08f},
           {2.13f, 0.55f, 0.06f},
           {2.94f, 0.32f, 0.04f},
           {3.71f, 0.18f, 0.025f}},
          0.0006f, gain, pan, 0.7);
  Noise tick;
  tick.at = at;
  tick.length = 0.003;
  tick.env = {0.0003f, 0.002f, 0.0f, 0.003f};
  tick.filter = Filter::Highpass;
  tick.cutoff = 5000;
  tick.gain = gain * 0.5f;
  tick.pan = pan;
  tick.seed = seed;
  mix.Add(tick);
}

// A clink: a coin touching another, so two strikes close together a little apart in pitch.
void Clink(Mix& mix, double at, double freq, float gain, float pan, uint32_t seed) {
  Coin(mix, at, freq, gain, pan, seed);
  Coin(mix, at + 0.032, freq * 1.059, gain * 0.5f, pan, seed + 7);
}

// Small high bell pings scattered in time and across the stereo field.
void Sparkle(Mix& mix, double from, double to, int count, float gain, uint32_t seed) {
  static constexpr std::array<double, 7> kNotes = {96,  98,  100, 103,
                                                   105, 108, 110};  // C7 pentatonic up to D8
  Random rng(seed);
  for (int i = 0; i < count; ++i) {
    const double at = from + (to - from) * (double(i) + 0.6 * rng.Unit()) / count;
    const double note = kNotes[rng.Next() % kNotes.size()];
    const float fall = 1.0f - 0.6f * float(i) / float(std::max(1, count));
    Bell(mix, at, Hz(note), gain * fall * rng.Range(0.7f, 1.0f), rng.Range(-0.7f, 0.7f), 0.14f);
  }
}

// A round pop: a sine that leaps upwards, with a puff of air.
void Pop(Mix& mix, double at, double from, double to, float gain, uint32_t seed) {
  Tone pop;
  pop.at = at;
  pop.length = 0.07;
  pop.freq = from;
  pop.freqTo = to;
  pop.glide = 0.035;
  pop.env = {0.001f, 0.045f, 0.0f, 0.02f};
  pop.gain = gain;
  mix.Add(pop);
  Noise puff;
  puff.at = at;
  puff.length = 0.015;
  puff.env = {0.0005f, 0.01f, 0.0f, 0.01f};
  puff.filter = Filter::Lowpass;
  puff.cutoff = 1800;
  puff.gain = gain * 0.45f;
  puff.seed = seed;
  mix.Add(puff);
}

// Soft brass for fanfares: a saw through a gentle lowpass with a breath of vibrato, a sine
// under it for body.
void Brass(Mix& mix, double at, double freq, double length, float gain, float pan) {
  Tone t;
  t.at = at;
  t.length = length;
  t.freq = freq;
  t.wave = Wave::Saw;
  t.env = {0.012f, 0.18f, 0.55f, 0.09f};
  t.gain = gain;
  t.pan = pan;
  t.vibratoHz = 5.5f;
  t.vibratoSemis = length > 0.2 ? 0.10f : 0.0f;
  t.lowpass = float(std::min(3200.0, freq * 4.0));
  mix.Add(t);
  Tone body = t;
  body.wave = Wave::Sine;
  body.lowpass = 0;
  body.gain = gain * 0.6f;
  mix.Add(body);
}

// The music's drums: a kick that drops in pitch, a soft clap, a high shaker.
void Kick(Mix& mix, double at, float gain) {
  Tone k;
  k.at = at;
  k.length = 0.12;
  k.freq = 120;
  k.freqTo = 52;
  k.glide = 0.07;
  k.env = {0.001f, 0.11f, 0.0f, 0.06f};
  k.gain = gain;
  mix.Add(k);
}

void Clap(Mix& mix, double at, float gain, uint32_t seed) {
  Noise n;
  n.at = at;
  n.length = 0.03;
  n.env = {0.001f, 0.05f, 0.0f, 0.06f};
  n.cutoff = 1500;
  n.q = 0.8f;
  n.gain = gain;
  n.pan = 0.1f;
  n.seed = seed;
  mix.Add(n);
  Tone body;
  body.at = at;
  body.length = 0.03;
  body.freq = 210;
  body.freqTo = 170;
  body.env = {0.001f, 0.03f, 0.0f, 0.03f};
  body.gain = gain * 0.5f;
  mix.Add(body);
}

void Shaker(Mix& mix, double at, float gain, float pan, uint32_t seed) {
  Noise n;
  n.at = at;
  n.length = 0.012;
  n.env = {0.004f, 0.015f, 0.0f, 0.02f};
  n.filter = Filter::Highpass;
  n.cutoff = 7000;
  n.gain = gain;
  n.pan = pan;
  n.seed = seed;
  mix.Add(n);
}

// Round, soft bass: a sine with a little of its second and third harmonics, so it still
// carries on a phone's small speaker.
void Bass(Mix& mix, double at, double freq, double length, float gain) {
  const float tau = float(std::min(0.6, length * 1.2));
  mix.Add(at, freq, {{1.0f, 1.0f, tau}, {2.0f, 0.45f, tau * 0.6f}, {3.0f, 0.18f, tau * 0.35f}},
          0.006f, gain, 0.0f, std::min(length + 0.08, double(tau) * 5.0));
}

// Soft electric-piano stab for the off-beat chords.
void Keys(Mix& mix, double at, double freq, float gain, float pan) {
  mix.Add(at, freq, {{1.0f, 1.0f, 0.1f}, {2.0f, 0.3f, 0.05f}, {3.0f, 0.08f, 0.025f}}, 0.003f, gain,
          pan, 0.5);
}

}  // namespace mm::sound
