// Sound synthesis: the building blocks (table oscillators, envelopes, state-variable filtered
// noise, additive bells, echo, room reverb) and the recipes of every effect and of the music
// loop. Voices render mono into a scratch buffer and are placed, panned, on a float stereo
// mix; a finished mix is scaled to its designed peak and turned into 16-bit samples.
// Deterministic: the only randomness is a seeded xorshift, and no library distribution.
// Relies on the standard library only.
#include "platform/backends/sdl/audio/Synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <map>
#include <memory>

namespace mm::audio {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr float kRate = float(kSampleRate);

std::size_t ToFrames(double seconds) {
  return seconds <= 0 ? 0 : std::size_t(seconds * kSampleRate + 0.5);
}

// Equal temperament from MIDI note numbers (69 = A4 = 440 Hz).
double Hz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

// --- Oscillators -------------------------------------------------------------------------

// One cycle of a sine, read with linear interpolation: a few times cheaper than std::sin and
// clean enough (about -100 dB of error) for everything we make.
constexpr int kTableSize = 4096;
const std::array<float, kTableSize + 1>& SineTable() {
  static const auto table = [] {
    std::array<float, kTableSize + 1> t{};
    for (int i = 0; i <= kTableSize; ++i)
      t[std::size_t(i)] = float(std::sin(2.0 * kPi * i / kTableSize));
    return t;
  }();
  return table;
}

// phase in cycles, 0 <= phase < 1
inline float SineAt(const std::array<float, kTableSize + 1>& table, float phase) {
  const float x = phase * kTableSize;
  const int i = int(x);
  const float f = x - float(i);
  return table[std::size_t(i)] + (table[std::size_t(i) + 1] - table[std::size_t(i)]) * f;
}

inline float Wrap01(float p) { return p - std::floor(p); }

// The step correction that keeps saw and square waves from aliasing into a harsh fizz.
inline float PolyBlep(float t, float dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0f;
  }
  if (t > 1.0f - dt) {
    t = (t - 1.0f) / dt;
    return t * t + t + t + 1.0f;
  }
  return 0.0f;
}

enum class Wave { Sine, Triangle, Square, Saw };

// A small, fast, seedable generator: the same seed gives the same sound on every machine.
struct Random {
  uint32_t state;
  explicit Random(uint32_t seed) : state(seed ? seed : 0x9E3779B9u) {}
  uint32_t Next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
  }
  float Unit() { return float(Next() >> 8) * (1.0f / 16777216.0f); }  // 0..1
  float Range(float a, float b) { return a + (b - a) * Unit(); }
  float Signed() { return Unit() * 2.0f - 1.0f; }
};

// --- Envelopes ---------------------------------------------------------------------------

// Attack (linear rise), decay (exponential towards the sustain level, `decay` is its time
// constant), held until `length`, then a release that eases to zero so a note never ends on
// a step.
struct Env {
  float attack = 0.002f;
  float decay = 0.2f;
  float sustain = 0.0f;
  float release = 0.03f;
};

class EnvGen {
 public:
  EnvGen(const Env& e, double length)
      : attack_(std::max<std::size_t>(1, ToFrames(e.attack))),
        hold_(std::max<std::size_t>(1, ToFrames(length))),
        release_(std::max<std::size_t>(1, ToFrames(e.release))),
        sustain_(e.sustain),
        k_(float(std::exp(-1.0 / (std::max(1e-4f, e.decay) * kSampleRate)))) {}
  std::size_t Frames() const { return hold_ + release_; }
  float Next() {
    float held;
    if (i_ < attack_) {
      held = float(i_) / float(attack_);
    } else {
      held = sustain_ + (1.0f - sustain_) * fall_;
      // Stop the fall once it is inaudible: a value left to shrink becomes a denormal, and
      // arithmetic on denormals is twenty times slower.
      fall_ = fall_ > 1e-6f ? fall_ * k_ : 0.0f;
    }
    float out;
    if (i_ < hold_) {
      out = last_ = held;
    } else {
      const float x = 1.0f - float(i_ - hold_) / float(release_);
      out = last_ * x * x;
    }
    ++i_;
    return out;
  }

 private:
  std::size_t attack_, hold_, release_;
  float sustain_, k_;
  float fall_ = 1.0f, last_ = 0.0f;
  std::size_t i_ = 0;
};

// --- Filters -----------------------------------------------------------------------------

enum class Filter { Lowpass, Bandpass, Highpass };

// A state-variable filter (trapezoidal form): stable under fast cutoff sweeps.
class Svf {
 public:
  void Set(float cutoff, float q) {
    cutoff = std::clamp(cutoff, 20.0f, 0.45f * kRate);
    const float g = float(std::tan(kPi * cutoff / kSampleRate));
    k_ = 1.0f / std::max(0.3f, q);
    a1_ = 1.0f / (1.0f + g * (g + k_));
    a2_ = g * a1_;
    a3_ = g * a2_;
  }
  float Run(float x, Filter kind) {
    const float v3 = x - ic2_;
    const float v1 = a1_ * ic1_ + a2_ * v3;
    const float v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
    ic1_ = 2.0f * v1 - ic1_;
    ic2_ = 2.0f * v2 - ic2_;
    switch (kind) {
      case Filter::Lowpass: return v2;
      case Filter::Bandpass: return k_ * v1;  // unity gain at the centre
      case Filter::Highpass: return x - k_ * v1 - v2;
    }
    return v2;
  }

 private:
  float k_ = 1, a1_ = 0, a2_ = 0, a3_ = 0, ic1_ = 0, ic2_ = 0;
};

// dst[i] += src[i] * gain, four at a time so the compiler keeps it in vector registers.
void MulAdd(float* __restrict dst, const float* __restrict src, float gain, std::size_t n) {
  std::size_t i = 0;
  for (; i + 4 <= n; i += 4) {
    float block[4];
    for (int k = 0; k < 4; ++k) block[k] = dst[i + std::size_t(k)] + src[i + std::size_t(k)] * gain;
    for (int k = 0; k < 4; ++k) dst[i + std::size_t(k)] = block[k];
  }
  for (; i < n; ++i) dst[i] += src[i] * gain;
}

// --- Voices ------------------------------------------------------------------------------

struct Tone {
  double at = 0;        // seconds from the start of the mix
  double length = 0.1;  // held time before the release
  double freq = 440;
  double freqTo = 0;  // exponential glide to this frequency (0: none) ...
  double glide = 0;   // ... over this many seconds (0: over the held time)
  Wave wave = Wave::Sine;
  Env env;
  float gain = 0.5f;
  float pan = 0;
  float vibratoHz = 0, vibratoSemis = 0;
  float vibratoFade = 0;  // seconds over which the vibrato dies away (0: steady)
  float lowpass = 0;      // one-pole cutoff in Hz (0: off) ...
  float lowpassTo = 0;    // ... swept exponentially to this over the held time (0: fixed)
};

struct Noise {
  double at = 0;
  double length = 0.05;
  Env env;
  float gain = 0.3f;
  float pan = 0;
  Filter filter = Filter::Bandpass;
  float cutoff = 2000;
  float cutoffTo = 0;  // exponential sweep over the whole sound (0: fixed)
  float q = 1.0f;
  uint32_t seed = 1;
};

// A struck or plucked body: sine partials, each with its own exponential decay.
struct Partial {
  float ratio;
  float gain;
  float decay;  // time constant, seconds
};

// --- The mix -----------------------------------------------------------------------------

// Float stereo mix. A looping mix (the music) wraps whatever runs past its end back to its
// start, which is what makes the loop point seamless.
class Mix {
 public:
  Mix(std::size_t frames, bool loop) : l_(frames, 0.0f), r_(frames, 0.0f), loop_(loop) {}
  explicit Mix(double seconds) : Mix(ToFrames(seconds), false) {}

  std::size_t Frames() const { return l_.size(); }
  bool Loops() const { return loop_; }
  float* Left() { return l_.data(); }
  float* Right() { return r_.data(); }

  void Add(const Tone& t) {
    EnvGen env(t.env, t.length);
    const std::size_t n = env.Frames();
    Scratch(n);
    const auto& table = SineTable();
    double freq = t.freq;
    const std::size_t glideFrames =
        t.freqTo > 0 ? std::max<std::size_t>(1, ToFrames(t.glide > 0 ? t.glide : t.length)) : 0;
    const double glideStep =
        glideFrames ? std::pow(t.freqTo / t.freq, 1.0 / double(glideFrames)) : 1.0;
    float phase = 0, lfo = 0, lp = 0;
    const float lfoStep = t.vibratoHz / kRate;
    const float vibDepth = float(std::pow(2.0, t.vibratoSemis / 12.0) - 1.0);
    const float vibFall8 =
        t.vibratoFade > 0 ? float(std::exp(-8.0 / (t.vibratoFade * kSampleRate))) : 1.0f;
    float vib = 1.0f;
    float lpHz = t.lowpass;
    const std::size_t holdFrames = std::max<std::size_t>(1, ToFrames(t.length));
    // The cutoff moves every 16 frames: often enough to sound smooth, rarely enough to be cheap.
    const float lpStep = (t.lowpass > 0 && t.lowpassTo > 0)
                             ? float(std::pow(t.lowpassTo / t.lowpass, 16.0 / double(holdFrames)))
                             : 1.0f;
    float lpA = t.lowpass > 0 ? OnePole(lpHz) : 1.0f;
    float wobble = 1.0f;
    for (std::size_t i = 0; i < n; ++i) {
      // Vibrato moves slowly: its sine is read every eighth frame.
      if (lfoStep > 0 && (i & 7) == 0) {
        wobble = 1.0f + vibDepth * vib * SineAt(table, lfo);
        lfo = Wrap01(lfo + 8.0f * lfoStep);
        vib = vib > 1e-6f ? vib * vibFall8 : 0.0f;
      }
      const float f = float(freq) * wobble;
      const float dt = std::min(0.5f, f * (1.0f / kRate));
      float s = 0;
      switch (t.wave) {
        case Wave::Sine: s = SineAt(table, phase); break;
        case Wave::Triangle: s = 1.0f - 4.0f * std::fabs(phase - 0.5f); break;
        case Wave::Saw: s = 2.0f * phase - 1.0f - PolyBlep(phase, dt); break;
        case Wave::Square:
          s = (phase < 0.5f ? 1.0f : -1.0f) + PolyBlep(phase, dt) -
              PolyBlep(Wrap01(phase + 0.5f), dt);
          break;
      }
      phase += dt;
      if (phase >= 1.0f) phase -= 1.0f;
      if (t.lowpass > 0) {
        if (lpStep != 1.0f && i < holdFrames && (i & 15) == 0) {
          lpHz *= lpStep;
          lpA = OnePole(lpHz);
        }
        lp += lpA * (s - lp);
        s = lp;
      }
      if (i < glideFrames) freq *= glideStep;
      scratch_[i] = s * env.Next();
    }
    Place(t.at, scratch_.data(), n, t.gain, t.pan);
  }

  void Add(const Noise& z) {
    EnvGen env(z.env, z.length);
    const std::size_t n = env.Frames();
    Scratch(n);
    Random rng(z.seed);
    Svf svf;
    float cutoff = z.cutoff;
    svf.Set(cutoff, z.q);
    const float step =
        z.cutoffTo > 0 ? float(std::pow(z.cutoffTo / z.cutoff, 16.0 / double(n))) : 1.0f;
    for (std::size_t i = 0; i < n; ++i) {
      if (step != 1.0f && (i & 15) == 0 && i) {
        cutoff *= step;
        svf.Set(cutoff, z.q);
      }
      scratch_[i] = svf.Run(rng.Signed(), z.filter) * env.Next();
    }
    Place(z.at, scratch_.data(), n, z.gain, z.pan);
  }

  // A struck body: partials that ring out on their own decays over `seconds`.
  void Add(double at, double freq, std::initializer_list<Partial> partials, float attack,
           float gain, float pan, double seconds) {
    const std::size_t n = Audible(at, std::max<std::size_t>(2, ToFrames(seconds)));
    const std::vector<float>* cached = Cached(freq, partials, {attack, float(seconds)}, n);
    if (!cached) {
      Partials(n, freq, partials);
      // A mallet's contact is short but not instant; the end eases out over 8 ms.
      const std::size_t rise = std::max<std::size_t>(1, ToFrames(attack));
      for (std::size_t i = 0; i < std::min(rise, n); ++i) scratch_[i] *= float(i) / float(rise);
      const std::size_t tail = std::min(n, ToFrames(0.008));
      for (std::size_t i = 0; i < tail; ++i) scratch_[n - 1 - i] *= float(i) / float(tail);
      cached = Keep(n);
    }
    Place(at, cached ? cached->data() : scratch_.data(), n, gain, pan);
  }

  // A held body: partials (a decay of 0 holds steady) shaped by an envelope.
  void Add(double at, double freq, std::initializer_list<Partial> partials, const Env& env,
           double length, float gain, float pan) {
    EnvGen shape(env, length);
    const std::size_t n = Audible(at, shape.Frames());
    const std::vector<float>* cached =
        Cached(freq, partials, {env.attack, env.decay, env.sustain, env.release, float(length)}, n);
    if (!cached) {
      Partials(n, freq, partials);
      for (std::size_t i = 0; i < n; ++i) scratch_[i] *= shape.Next();
      cached = Keep(n);
    }
    Place(at, cached ? cached->data() : scratch_.data(), n, gain, pan);
  }

  // Runs a stereo processor over the whole mix. A loop first feeds the processor its last
  // `warm` frames, so echoes and room tail from the end of the loop sound at its start.
  template <class Processor>
  void Process(Processor& p, std::size_t warm) {
    const std::size_t n = Frames();
    if (loop_) {
      warm = std::min(warm, n);
      for (std::size_t i = n - warm; i < n; ++i) {
        float a = l_[i], b = r_[i];
        p.Run(a, b);
      }
    }
    for (std::size_t i = 0; i < n; ++i) p.Run(l_[i], r_[i]);
  }

  void AddFrom(const Mix& other, float gain) {
    const std::size_t n = std::min(Frames(), other.Frames());
    for (std::size_t i = 0; i < n; ++i) {
      l_[i] += other.l_[i] * gain;
      r_[i] += other.r_[i] * gain;
    }
  }

  // Scales to the designed peak and quantizes. Effects get a 1 ms fade in and an eased fade
  // out so the device never sees a step; a loop keeps its ends as they are (they meet each
  // other).
  Clip Finish(float peak) const {
    const std::size_t n = Frames();
    float top = 1e-9f;
    for (const std::vector<float>* side : {&l_, &r_}) {
      float block[4] = {0, 0, 0, 0};
      std::size_t i = 0;
      for (; i + 4 <= n; i += 4)
        for (int k = 0; k < 4; ++k)
          block[k] = std::max(block[k], std::fabs((*side)[i + std::size_t(k)]));
      for (; i < n; ++i) top = std::max(top, std::fabs((*side)[i]));
      top = std::max({top, block[0], block[1], block[2], block[3]});
    }
    const float scale = peak * 32767.0f / top;
    Clip clip;
    clip.samples.resize(n * 2);
    int16_t* out = clip.samples.data();
    for (std::size_t i = 0; i < n; ++i) {
      out[2 * i] = Quantize(l_[i] * scale);
      out[2 * i + 1] = Quantize(r_[i] * scale);
    }
    if (!loop_) {
      const std::size_t fadeIn = std::min(n / 4, ToFrames(0.001));
      // The end eases out over its last tenth (at least 12 ms) on a cosine, so whatever still
      // rings in the room fades rather than stops.
      const std::size_t fadeOut = std::min(n / 4, std::max(ToFrames(0.012), n / 10));
      for (std::size_t i = 0; i < fadeIn; ++i)
        for (int ch = 0; ch < 2; ++ch)
          out[2 * i + std::size_t(ch)] =
              Quantize(float(out[2 * i + std::size_t(ch)]) * float(i) / float(fadeIn));
      for (std::size_t j = 0; j < fadeOut; ++j) {
        const std::size_t i = n - 1 - j;
        const float g = float(0.5 - 0.5 * std::cos(kPi * double(j) / double(fadeOut)));
        for (int ch = 0; ch < 2; ++ch)
          out[2 * i + std::size_t(ch)] = Quantize(float(out[2 * i + std::size_t(ch)]) * g);
      }
    }
    return clip;
  }

 private:
  static float OnePole(float hz) {
    return float(1.0 - std::exp(-2.0 * kPi * std::min(hz, 0.45f * kRate) / kSampleRate));
  }
  static int16_t Quantize(float v) {
    // Rounds to nearest on a shifted, always positive value: truncation is then floor, and the
    // whole thing stays branch-free.
    v = std::clamp(v, -32767.0f, 32767.0f);
    return int16_t(int(v + 32768.5f) - 32768);
  }

  // Sums damped sines into the first n scratch frames. Each partial is a two-pole resonator
  // (y[n] = c y[n-1] - kk y[n-2]); to keep the processor busy it runs as four interleaved
  // resonators stepping four frames at a time, so the lanes are independent and the compiler
  // can put them in one vector register. The partials of a note run side by side, in
  // stretches where the same partials still ring.
  static constexpr std::size_t kMaxPartials = 6;
  struct Resonator {
    float c, kk;
    float cur[4], prev[4];  // y[i + lane] and y[i + lane - 4]
    std::size_t end;        // frames until it has fallen 60 dB, in whole blocks of four
  };
  void Partials(std::size_t n, double freq, std::initializer_list<Partial> partials) {
    const std::size_t padded = (n + 3) & ~std::size_t(3);
    Scratch(padded);
    std::fill(scratch_.begin(), scratch_.begin() + std::ptrdiff_t(padded), 0.0f);
    std::array<Resonator, kMaxPartials> bank{};
    std::size_t count = 0;
    for (const Partial& p : partials) {
      const double f = freq * p.ratio;
      // Partials above 14 kHz add glare rather than sparkle, and soon pass what a device carries.
      if (f >= 14000.0 || count == bank.size()) continue;
      const double w = 2.0 * kPi * f / kSampleRate;
      const double k = p.decay > 0 ? std::exp(-1.0 / (double(p.decay) * kSampleRate)) : 1.0;
      std::size_t end = p.decay > 0 ? std::min(n, ToFrames(p.decay * 7.0)) : n;
      end = std::max<std::size_t>(4, (end + 3) & ~std::size_t(3));
      Resonator& r = bank[count++];
      r.c = float(2.0 * std::pow(k, 4) * std::cos(4 * w));
      r.kk = float(std::pow(k, 8));
      // Seeded from the exact damped sine, which starts from zero: no click.
      for (int lane = 0; lane < 4; ++lane) {
        r.cur[lane] = float(p.gain * std::pow(k, lane) * std::sin(w * lane));
        r.prev[lane] = float(p.gain * std::pow(k, lane - 4) * std::sin(w * (lane - 4)));
      }
      r.end = end;
    }
    for (std::size_t i = 1; i < count; ++i)
      for (std::size_t j = i; j > 0 && bank[j - 1].end < bank[j].end; --j)
        std::swap(bank[j - 1], bank[j]);
    std::size_t from = 0;
    for (std::size_t active = count; active > 0; --active) {
      const std::size_t to = bank[active - 1].end;
      if (to > from) {
        RunBank(bank.data(), active, from, to);
        from = to;
      }
    }
  }
  template <std::size_t K>
  void RunBankOf(Resonator* bank, std::size_t from, std::size_t to) {
    float cur[K][4], prev[K][4];
    for (std::size_t j = 0; j < K; ++j)
      for (int lane = 0; lane < 4; ++lane)
        cur[j][lane] = bank[j].cur[lane], prev[j][lane] = bank[j].prev[lane];
    float* out = scratch_.data();
    for (std::size_t i = from; i < to; i += 4) {
      float sum[4] = {0, 0, 0, 0};
      for (std::size_t j = 0; j < K; ++j) {
        const float c = bank[j].c, kk = bank[j].kk;
        for (int lane = 0; lane < 4; ++lane) {
          sum[lane] += cur[j][lane];
          const float next = c * cur[j][lane] - kk * prev[j][lane];
          prev[j][lane] = cur[j][lane];
          cur[j][lane] = next;
        }
      }
      for (int lane = 0; lane < 4; ++lane) out[i + std::size_t(lane)] += sum[lane];
    }
    for (std::size_t j = 0; j < K; ++j)
      for (int lane = 0; lane < 4; ++lane)
        bank[j].cur[lane] = cur[j][lane], bank[j].prev[lane] = prev[j][lane];
  }
  void RunBank(Resonator* bank, std::size_t active, std::size_t from, std::size_t to) {
    switch (active) {
      case 1: RunBankOf<1>(bank, from, to); break;
      case 2: RunBankOf<2>(bank, from, to); break;
      case 3: RunBankOf<3>(bank, from, to); break;
      case 4: RunBankOf<4>(bank, from, to); break;
      case 5: RunBankOf<5>(bank, from, to); break;
      default: RunBankOf<6>(bank, from, to); break;
    }
  }

  // How much of a sound of n frames starting at `at` can be heard: an effect ends where its
  // mix ends (its last 8 ms still ease out), a loop hears all of it.
  std::size_t Audible(double at, std::size_t n) const {
    if (loop_) return n;
    const std::size_t start = ToFrames(at);
    return start >= Frames() ? 2 : std::max<std::size_t>(2, std::min(n, Frames() - start));
  }

  // The music plays the same few notes again and again: a loop keeps each rendered note by
  // its recipe and places copies of it, so most of the tune costs only the placing. Effects
  // render afresh.
  const std::vector<float>* Cached(double freq, std::initializer_list<Partial> partials,
                                   std::initializer_list<float> shape, std::size_t n) {
    if (!loop_) return nullptr;
    key_.assign({freq, double(n)});
    for (const Partial& p : partials)
      key_.insert(key_.end(), {double(p.ratio), double(p.gain), double(p.decay)});
    for (float v : shape) key_.push_back(double(v));
    const auto it = notes_.find(key_);
    return it == notes_.end() ? nullptr : &it->second;
  }
  const std::vector<float>* Keep(std::size_t n) {
    if (!loop_) return nullptr;
    auto& kept = notes_[key_];
    kept.assign(scratch_.begin(), scratch_.begin() + std::ptrdiff_t(n));
    return &kept;
  }

  void Scratch(std::size_t n) {
    if (scratch_.size() < n) scratch_.resize(n);
  }

  // Adds n mono samples at `at` seconds, with constant-power panning.
  void Place(double at, const float* mono, std::size_t n, float gain, float pan) {
    const float angle = float((std::clamp(pan, -1.0f, 1.0f) + 1.0f) * kPi / 4.0);
    const float gl = gain * std::cos(angle), gr = gain * std::sin(angle);
    const std::size_t size = Frames();
    if (!size) return;
    std::size_t start = ToFrames(at);
    if (loop_) {
      start %= size;
      std::size_t done = 0;
      while (done < n) {
        const std::size_t run = std::min(n - done, size - start);
        MulAdd(l_.data() + start, mono + done, gl, run);
        MulAdd(r_.data() + start, mono + done, gr, run);
        done += run;
        start = 0;
      }
    } else {
      if (start >= size) return;
      const std::size_t run = std::min(n, size - start);
      MulAdd(l_.data() + start, mono, gl, run);
      MulAdd(r_.data() + start, mono, gr, run);
    }
  }

  std::vector<float> l_, r_;
  std::vector<float> scratch_;
  bool loop_;
  std::map<std::vector<double>, std::vector<float>> notes_;
  std::vector<double> key_;
};

// --- Stereo processors -------------------------------------------------------------------

constexpr float kDenormalGuard = 1e-18f;

// Ping-pong echo with a darkening feedback path: each repeat softer, duller, on the other side.
class Echo {
 public:
  Echo(double delay, float feedback, float wet, float damp = 0.35f)
      : l_(std::max<std::size_t>(1, ToFrames(delay)), 0.0f),
        r_(l_.size(), 0.0f),
        fb_(feedback),
        wet_(wet),
        damp_(damp) {}
  void Run(float& a, float& b) {
    const float outL = l_[i_], outR = r_[i_];
    toneL_ += (1.0f - damp_) * (outR - toneL_);
    toneR_ += (1.0f - damp_) * (outL - toneR_);
    l_[i_] = 0.5f * (a + b) + fb_ * toneL_ + kDenormalGuard;
    r_[i_] = fb_ * toneR_;
    if (++i_ == l_.size()) i_ = 0;
    a += wet_ * outL;
    b += wet_ * outR;
  }

 private:
  std::vector<float> l_, r_;
  std::size_t i_ = 0;
  float fb_, wet_, damp_;
  float toneL_ = 0, toneR_ = 0;
};

// A small room after the classic parallel-comb design: four damped combs shared by both
// sides, then two allpasses a side whose slightly different lengths give the width. It runs
// at half the sample rate: a room's tail is dark anyway, and it halves the cost of the
// longest job in the music.
class Room {
 public:
  Room(float size, float damp) : fb_(size), damp_(damp) {
    static constexpr std::array<int, 4> kCombs = {558, 594, 638, 678};
    static constexpr std::array<int, 2> kPasses = {278, 220};
    for (std::size_t c = 0; c < kCombs.size(); ++c)
      comb_[c].buf.assign(std::size_t(kCombs[c]), 0.0f);
    for (int side = 0; side < 2; ++side)
      for (std::size_t p = 0; p < kPasses.size(); ++p)
        pass_[side][p].buf.assign(std::size_t(kPasses[p] + (side ? 12 : 0)), 0.0f);
  }
  // One half-rate frame: mono in, stereo out.
  void Run(float in, float& outL, float& outR) {
    // The tiny constant keeps the feedback lines out of denormal numbers as the room falls
    // silent (it is some 300 dB below anything audible).
    in = in * 0.06f + kDenormalGuard;
    float sum = 0;
    for (Line& c : comb_) {
      const float y = c.buf[c.i];
      c.store = y * (1.0f - damp_) + c.store * damp_;
      c.buf[c.i] = in + c.store * fb_;
      if (++c.i == c.buf.size()) c.i = 0;
      sum += y;
    }
    outL = Diffuse(pass_[0], sum);
    outR = Diffuse(pass_[1], sum);
  }

 private:
  struct Line {
    std::vector<float> buf;
    std::size_t i = 0;
    float store = 0;
  };
  static float Diffuse(std::array<Line, 2>& passes, float x) {
    for (Line& p : passes) {
      const float y = p.buf[p.i];
      p.buf[p.i] = x + y * 0.5f;
      if (++p.i == p.buf.size()) p.i = 0;
      x = y - x;
    }
    return x;
  }
  std::array<Line, 4> comb_;
  std::array<std::array<Line, 2>, 2> pass_;
  float fb_, damp_;
};

// Feeds the room pairs of frames (their average) and adds its answer back, drawn between
// its half-rate frames. A loop is first fed its last three seconds, so the room is already
// ringing with the end of the loop when the start plays.
void AddRoom(Mix& mix, float size, float damp, float wet) {
  auto room = std::make_unique<Room>(size, damp);
  float* l = mix.Left();
  float* r = mix.Right();
  const std::size_t pairs = mix.Frames() / 2;
  if (pairs == 0) return;
  auto send = [&](std::size_t j) {
    return 0.25f * (l[2 * j] + l[2 * j + 1] + r[2 * j] + r[2 * j + 1]);
  };
  float lastL = 0, lastR = 0;
  if (mix.Loops()) {
    const std::size_t warm = std::min(pairs, ToFrames(3.0) / 2);
    for (std::size_t j = pairs - warm; j < pairs; ++j) room->Run(send(j), lastL, lastR);
  }
  for (std::size_t j = 0; j < pairs; ++j) {
    float wl, wr;
    room->Run(send(j), wl, wr);
    // The frame between two room frames gets their mean.
    l[2 * j] += wet * 0.5f * (lastL + wl);
    r[2 * j] += wet * 0.5f * (lastR + wr);
    l[2 * j + 1] += wet * wl;
    r[2 * j + 1] += wet * wr;
    lastL = wl;
    lastR = wr;
  }
}

void AddEcho(Mix& mix, double delay, float feedback, float wet) {
  Echo echo(delay, feedback, wet);
  mix.Process(echo, ToFrames(4.0));
}

// --- Instruments -------------------------------------------------------------------------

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
void Bell(Mix& mix, double at, double freq, float gain, float pan, float ring = 0.6f) {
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

// --- Effects -----------------------------------------------------------------------------

Clip MakeButton() {
  Mix mix(0.09);
  Tone tick;
  tick.length = 0.03;
  tick.freq = 1500;
  tick.freqTo = 760;
  tick.glide = 0.012;
  tick.env = {0.0008f, 0.010f, 0.0f, 0.012f};
  tick.gain = 0.6f;
  mix.Add(tick);
  Tone body;
  body.length = 0.04;
  body.freq = 540;
  body.freqTo = 460;
  body.wave = Wave::Triangle;
  body.env = {0.001f, 0.018f, 0.0f, 0.015f};
  body.gain = 0.35f;
  mix.Add(body);
  Noise tap;
  tap.length = 0.008;
  tap.env = {0.0005f, 0.004f, 0.0f, 0.004f};
  tap.cutoff = 4200;
  tap.q = 1.2f;
  tap.gain = 0.3f;
  tap.seed = 11;
  mix.Add(tap);
  return mix.Finish(0.42f);
}

Clip MakeClaim() {
  Mix mix(1.3);
  const std::array<double, 4> notes = {84, 88, 91, 96};  // C6 E6 G6 C7
  for (std::size_t i = 0; i < notes.size(); ++i)
    Bell(mix, 0.055 * double(i), Hz(notes[i]), 0.5f - 0.05f * float(i), -0.3f + 0.2f * float(i),
         0.45f);
  // Two slightly apart sines on the top note shimmer as they beat against each other.
  for (float detune : {1.0f, 1.004f}) {
    Tone shine;
    shine.at = 0.165;
    shine.length = 0.35;
    shine.freq = Hz(96) * detune;
    shine.env = {0.01f, 0.35f, 0.0f, 0.25f};
    shine.gain = 0.12f;
    shine.pan = detune > 1.0f ? 0.4f : -0.4f;
    mix.Add(shine);
  }
  Sparkle(mix, 0.2, 0.6, 4, 0.18f, 21);
  AddRoom(mix, 0.78f, 0.35f, 0.22f);
  return mix.Finish(0.72f);
}

Clip MakeClose() {
  Mix mix(0.3);
  Noise whoosh;
  whoosh.length = 0.15;
  whoosh.env = {0.03f, 0.2f, 0.35f, 0.07f};
  whoosh.cutoff = 2600;
  whoosh.cutoffTo = 480;
  whoosh.q = 0.9f;
  whoosh.gain = 0.55f;
  whoosh.seed = 31;
  mix.Add(whoosh);
  Tone click;
  click.at = 0.11;
  click.length = 0.05;
  click.freq = 720;
  click.freqTo = 430;
  click.glide = 0.03;
  click.env = {0.001f, 0.028f, 0.0f, 0.02f};
  click.gain = 0.32f;
  mix.Add(click);
  return mix.Finish(0.45f);
}

Clip MakeLevelUp() {
  Mix mix(1.9);
  const std::array<double, 4> run = {67, 72, 76, 79};  // G4 C5 E5 G5
  for (std::size_t i = 0; i < run.size(); ++i) {
    const double at = 0.1 * double(i);
    Brass(mix, at, Hz(run[i]), 0.08, 0.3f, -0.2f + 0.13f * float(i));
    Bell(mix, at, Hz(run[i] + 12), 0.16f, 0.3f - 0.2f * float(i), 0.35f);
  }
  const std::array<double, 4> chord = {72, 76, 79, 84};  // C major, C5..C6
  for (std::size_t i = 0; i < chord.size(); ++i)
    Brass(mix, 0.4, Hz(chord[i]), 0.55, 0.2f, -0.3f + 0.2f * float(i));
  Bell(mix, 0.4, Hz(96), 0.22f, 0.0f, 0.7f);
  Tone drum;
  drum.at = 0.4;
  drum.length = 0.25;
  drum.freq = 130;
  drum.freqTo = 98;
  drum.glide = 0.08;
  drum.env = {0.002f, 0.15f, 0.0f, 0.1f};
  drum.gain = 0.4f;
  mix.Add(drum);
  Sparkle(mix, 0.45, 1.0, 5, 0.12f, 33);
  AddRoom(mix, 0.8f, 0.4f, 0.25f);
  return mix.Finish(0.8f);
}

Clip MakeMerge() {
  Mix mix(0.75);
  Pop(mix, 0.0, 260, 820, 0.8f, 41);
  Tone thump;
  thump.length = 0.05;
  thump.freq = 190;
  thump.freqTo = 110;
  thump.env = {0.001f, 0.04f, 0.0f, 0.03f};
  thump.gain = 0.3f;
  mix.Add(thump);
  Sparkle(mix, 0.06, 0.38, 6, 0.26f, 43);
  AddEcho(mix, 0.09, 0.3f, 0.22f);
  return mix.Finish(0.75f);
}

Clip MakeDiscovery() {
  Mix mix(2.1);
  // A celesta glissando up the pentatonic scale, sweeping left to right.
  const std::array<double, 12> gliss = {72, 74, 76, 79, 81, 84, 86, 88, 91, 93, 96, 100};
  for (std::size_t i = 0; i < gliss.size(); ++i)
    Bell(mix, 0.04 * double(i), Hz(gliss[i]), 0.3f,
         -0.6f + 1.2f * float(i) / float(gliss.size() - 1), 0.5f);
  // A warm, softly wavering chord swells underneath (Cmaj7), each note doubled a hair sharp.
  for (double note : {72.0, 76.0, 79.0, 83.0})
    for (int side = 0; side < 2; ++side)
      mix.Add(0.05, Hz(note) * (side ? 1.0025 : 1.0), {{1.0f, 1.0f, 0.0f}, {2.0f, 0.12f, 0.0f}},
              Env{0.25f, 0.5f, 0.7f, 0.6f}, 0.9, 0.09f, side ? 0.5f : -0.5f);
  Noise air;
  air.at = 0.1;
  air.length = 0.7;
  air.env = {0.3f, 0.4f, 0.5f, 0.4f};
  air.filter = Filter::Highpass;
  air.cutoff = 6000;
  air.gain = 0.04f;
  air.seed = 51;
  mix.Add(air);
  Sparkle(mix, 0.5, 1.3, 7, 0.14f, 53);
  AddRoom(mix, 0.84f, 0.3f, 0.35f);
  return mix.Finish(0.7f);
}

Clip MakeGoldenBox() {
  Mix mix(1.55);
  // "Ta-da-daaa" on a bright C major.
  const std::array<double, 3> hit = {76, 79, 84};
  for (int beat = 0; beat < 3; ++beat) {
    const double at = 0.15 * beat;
    const double length = beat == 2 ? 0.5 : 0.1;
    for (std::size_t i = 0; i < hit.size(); ++i)
      Brass(mix, at, Hz(hit[i]), length, 0.2f, -0.3f + 0.3f * float(i));
  }
  Brass(mix, 0.3, Hz(72), 0.5, 0.2f, 0.0f);
  Random rng(61);
  for (int i = 0; i < 10; ++i) {
    const double at = 0.05 + 0.075 * i + 0.03 * rng.Unit();
    Clink(mix, at, 2300.0 * rng.Range(0.88f, 1.15f), rng.Range(0.2f, 0.34f), rng.Range(-0.7f, 0.7f),
          62 + uint32_t(i));
  }
  Sparkle(mix, 0.3, 1.0, 6, 0.14f, 63);
  AddRoom(mix, 0.8f, 0.35f, 0.2f);
  return mix.Finish(0.8f);
}

Clip MakeOpen() {
  Mix mix(0.55);
  Noise whoosh;
  whoosh.length = 0.09;
  whoosh.env = {0.04f, 0.2f, 0.5f, 0.03f};
  whoosh.cutoff = 700;
  whoosh.cutoffTo = 2800;
  whoosh.q = 0.9f;
  whoosh.gain = 0.35f;
  whoosh.seed = 71;
  mix.Add(whoosh);
  Pop(mix, 0.085, 300, 900, 0.6f, 72);
  Bell(mix, 0.1, Hz(91), 0.16f, 0.2f, 0.18f);
  return mix.Finish(0.58f);
}

Clip MakeArrival() {
  Mix mix(0.3);
  // The thud sits high enough for a phone's small speaker to carry it.
  Tone thud;
  thud.length = 0.1;
  thud.freq = 210;
  thud.freqTo = 95;
  thud.glide = 0.06;
  thud.env = {0.001f, 0.06f, 0.0f, 0.04f};
  thud.gain = 0.6f;
  mix.Add(thud);
  Noise knock;
  knock.length = 0.015;
  knock.env = {0.001f, 0.012f, 0.0f, 0.01f};
  knock.filter = Filter::Lowpass;
  knock.cutoff = 900;
  knock.gain = 0.45f;
  knock.seed = 81;
  mix.Add(knock);
  // The boing: a springy wobble of pitch that settles.
  Tone boing;
  boing.at = 0.005;
  boing.length = 0.18;
  boing.freq = 330;
  boing.freqTo = 392;
  boing.glide = 0.05;
  boing.wave = Wave::Triangle;
  boing.env = {0.004f, 0.09f, 0.0f, 0.05f};
  boing.gain = 0.42f;
  boing.vibratoHz = 16;
  boing.vibratoSemis = 1.4f;
  boing.vibratoFade = 0.08f;
  mix.Add(boing);
  return mix.Finish(0.42f);
}

Clip MakeShowerCoin() {
  Mix mix(0.36);
  Clink(mix, 0.0, 2450, 0.8f, 0.0f, 91);
  return mix.Finish(0.42f);
}

Clip MakePurchase() {
  Mix mix(1.2);
  // "Ka": the drawer's latch, two mechanical clacks.
  for (int i = 0; i < 2; ++i) {
    Noise clack;
    clack.at = 0.045 * i;
    clack.length = 0.02;
    clack.env = {0.0005f, 0.012f, 0.0f, 0.01f};
    clack.cutoff = i ? 2600.0f : 1800.0f;
    clack.q = 2.0f;
    clack.gain = i ? 0.45f : 0.6f;
    clack.seed = 101 + uint32_t(i);
    mix.Add(clack);
    Tone knock;
    knock.at = 0.045 * i;
    knock.length = 0.025;
    knock.freq = i ? 260 : 210;
    knock.freqTo = 150;
    knock.env = {0.0008f, 0.02f, 0.0f, 0.015f};
    knock.gain = 0.35f;
    mix.Add(knock);
  }
  // "Ching": the register's bell, two bright strikes together.
  const double ching = 0.085;
  mix.Add(ching, Hz(96),
          {{1.0f, 1.0f, 0.45f},
           {1.5f, 0.5f, 0.35f},
           {2.0f, 0.45f, 0.3f},
           {2.52f, 0.3f, 0.22f},
           {3.17f, 0.18f, 0.15f}},
          0.0008f, 0.42f, -0.15f, 1.0);
  mix.Add(ching + 0.004, Hz(100), {{1.0f, 1.0f, 0.4f}, {2.0f, 0.4f, 0.25f}, {2.76f, 0.25f, 0.15f}},
          0.0008f, 0.3f, 0.15f, 0.9);
  for (int i = 0; i < 3; ++i)
    Clink(mix, 0.15 + 0.06 * i, 2200.0 + 180.0 * i, 0.22f, -0.4f + 0.4f * float(i),
          103 + uint32_t(i));
  AddRoom(mix, 0.75f, 0.4f, 0.15f);
  return mix.Finish(0.8f);
}

Clip MakeUnbox() {
  Mix mix(0.9);
  Random rng(111);
  Noise bed;
  bed.length = 0.22;
  bed.env = {0.05f, 0.3f, 0.6f, 0.06f};
  bed.cutoff = 3200;
  bed.q = 0.8f;
  bed.gain = 0.1f;
  bed.seed = 112;
  mix.Add(bed);
  // Paper crinkles: short bursts of bright noise, each with its own colour and place.
  for (int i = 0; i < 9; ++i) {
    Noise crinkle;
    crinkle.at = 0.28 * (double(i) + 0.7 * rng.Unit()) / 9.0;
    crinkle.length = rng.Range(0.006f, 0.02f);
    crinkle.env = {0.002f, rng.Range(0.008f, 0.025f), 0.0f, 0.012f};
    crinkle.cutoff = rng.Range(1600, 5200);
    crinkle.q = 1.5f;
    crinkle.gain = rng.Range(0.15f, 0.4f);
    crinkle.pan = rng.Range(-0.5f, 0.5f);
    crinkle.seed = 120 + uint32_t(i);
    mix.Add(crinkle);
  }
  Pop(mix, 0.3, 240, 760, 0.7f, 113);
  Sparkle(mix, 0.34, 0.6, 3, 0.2f, 114);
  return mix.Finish(0.68f);
}

Clip MakeBoost() {
  Mix mix(1.6);
  for (int voice = 0; voice < 2; ++voice) {
    Tone rise;
    rise.length = 0.55;
    rise.freq = voice ? 270 : 180;
    rise.freqTo = voice ? 1080 : 720;
    rise.wave = voice ? Wave::Square : Wave::Saw;
    rise.env = {0.05f, 1.0f, 0.8f, 0.1f};
    rise.gain = voice ? 0.18f : 0.32f;
    rise.pan = voice ? 0.35f : -0.35f;
    rise.vibratoHz = 7;
    rise.vibratoSemis = 0.15f;
    rise.lowpass = 400;
    rise.lowpassTo = 5000;
    mix.Add(rise);
  }
  Noise whoosh;
  whoosh.length = 0.5;
  whoosh.env = {0.3f, 0.5f, 0.8f, 0.12f};
  whoosh.cutoff = 500;
  whoosh.cutoffTo = 6000;
  whoosh.gain = 0.16f;
  whoosh.seed = 121;
  mix.Add(whoosh);
  for (double note : {84.0, 91.0, 96.0})
    Bell(mix, 0.58, Hz(note), 0.3f, float(note - 90.0) / 10.0f, 0.45f);
  Sparkle(mix, 0.62, 1.05, 5, 0.15f, 122);
  AddRoom(mix, 0.8f, 0.35f, 0.2f);
  return mix.Finish(0.75f);
}

// --- Music -------------------------------------------------------------------------------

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

}  // namespace

const char* EffectName(int index) {
  static constexpr std::array<const char*, kEffectCount> kNames = {
      "button", "claim",   "close",       "level_up", "merge", "discovery", "golden_box",
      "open",   "arrival", "shower_coin", "purchase", "unbox", "boost"};
  return index >= 0 && index < kEffectCount ? kNames[std::size_t(index)] : "";
}

Clip SynthesizeEffect(int index) {
  switch (Effect(index)) {
    case Effect::Button: return MakeButton();
    case Effect::Claim: return MakeClaim();
    case Effect::Close: return MakeClose();
    case Effect::LevelUp: return MakeLevelUp();
    case Effect::Merge: return MakeMerge();
    case Effect::Discovery: return MakeDiscovery();
    case Effect::GoldenBox: return MakeGoldenBox();
    case Effect::Open: return MakeOpen();
    case Effect::Arrival: return MakeArrival();
    case Effect::ShowerCoin: return MakeShowerCoin();
    case Effect::Purchase: return MakePurchase();
    case Effect::Unbox: return MakeUnbox();
    case Effect::Boost: return MakeBoost();
  }
  return {};
}

std::vector<Clip> SynthesizeEffects() {
  std::vector<Clip> clips;
  clips.reserve(kEffectCount);
  for (int i = 0; i < kEffectCount; ++i) clips.push_back(SynthesizeEffect(i));
  return clips;
}

MusicInfo MusicLayout() {
  const std::size_t beat = std::size_t(std::lround(60.0 / kBpm * kSampleRate));
  return {kBpm, kBars, beat * 4 * kBars};
}

Clip SynthesizeMusic() {
  const MusicInfo layout = MusicLayout();
  const double beat = 60.0 / kBpm, eighth = beat / 2, bar = beat * 4;
  Mix mix(layout.frames, true);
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
  AddRoom(mix, 0.8f, 0.4f, 0.18f);
  // Background: about 9 dB under full scale at its loudest, so effects sit clearly on top.
  return mix.Finish(0.35f);
}

Clip Repitch(const Clip& clip, float pitch) {
  Clip out;
  RepitchInto(clip, pitch, out);
  return out;
}

void RepitchInto(const Clip& clip, float pitch, Clip& out) {
  pitch = std::clamp(pitch, 0.25f, 4.0f);
  const std::size_t in = clip.Frames();
  out.samples.clear();
  if (in == 0) return;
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
      o[2 * i + ch] = int16_t(int(a + (b - a) * f + 32768.5f) - 32768);
    }
  }
}

bool WriteWav(const std::string& path, const Clip& clip) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const uint32_t dataBytes = uint32_t(clip.samples.size() * 2);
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
