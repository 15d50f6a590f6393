// The sound kit's voices, mix and stereo processors (see SoundKit.h). The hot loops are
// written so the compiler keeps them in vector registers without any fast-math licence: the
// results stay the same to the bit. Relies on the standard library only.
#include "platform/audio/SoundKit.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>

namespace mm::audio {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr float kRate = float(kSampleRate);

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

// --- Envelopes ---------------------------------------------------------------------------

// Walks an envelope (see Env) frame by frame over a sound held for `length` seconds.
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
// longest job in a music loop.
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

// The most partials a body may have; any beyond are left out.
constexpr std::size_t kMaxPartials = 6;

}  // namespace

// --- The mix -----------------------------------------------------------------------------
Mix::Mix(std::size_t loopFrames, std::size_t start, std::size_t frames)
    : l_(frames, 0.0f), r_(frames, 0.0f), loop_(true), loopFrames_(loopFrames), start_(start) {}

void Mix::MoveWindow(std::size_t start, std::size_t frames) {
  l_.assign(frames, 0.0f);
  r_.assign(frames, 0.0f);
  start_ = start;
}

void Mix::Add(const Tone& t) {
  EnvGen env(t.env, t.length);
  const std::size_t n = env.Frames();
  if (!Reaches(t.at, n)) return;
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

void Mix::Add(const Noise& z) {
  EnvGen env(z.env, z.length);
  const std::size_t n = env.Frames();
  if (!Reaches(z.at, n)) return;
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

void Mix::Add(double at, double freq, std::initializer_list<Partial> partials, float attack,
              float gain, float pan, double seconds) {
  const std::size_t n = Audible(at, std::max<std::size_t>(2, ToFrames(seconds)));
  if (!Reaches(at, n)) return;
  const std::vector<float>* cached = Cached(freq, partials, {attack, float(seconds)}, n);
  if (!cached) {
    Partials(n, freq, partials);
    // A strike's contact is short but not instant; the end eases out over 8 ms.
    const std::size_t rise = std::max<std::size_t>(1, ToFrames(attack));
    for (std::size_t i = 0; i < std::min(rise, n); ++i) scratch_[i] *= float(i) / float(rise);
    const std::size_t tail = std::min(n, ToFrames(0.008));
    for (std::size_t i = 0; i < tail; ++i) scratch_[n - 1 - i] *= float(i) / float(tail);
    cached = Keep(n);
  }
  Place(at, cached ? cached->data() : scratch_.data(), n, gain, pan);
}

void Mix::Add(double at, double freq, std::initializer_list<Partial> partials, const Env& env,
              double length, float gain, float pan) {
  EnvGen shape(env, length);
  const std::size_t n = Audible(at, shape.Frames());
  if (!Reaches(at, n)) return;
  const std::vector<float>* cached =
      Cached(freq, partials, {env.attack, env.decay, env.sustain, env.release, float(length)}, n);
  if (!cached) {
    Partials(n, freq, partials);
    for (std::size_t i = 0; i < n; ++i) scratch_[i] *= shape.Next();
    cached = Keep(n);
  }
  Place(at, cached ? cached->data() : scratch_.data(), n, gain, pan);
}

void Mix::AddFrom(const Mix& other, float gain) {
  const std::size_t n = std::min(Frames(), other.Frames());
  for (std::size_t i = 0; i < n; ++i) {
    l_[i] += other.l_[i] * gain;
    r_[i] += other.r_[i] * gain;
  }
}

float Mix::Loudest() const {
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
  return top;
}

void Mix::QuantizeInto(float scale, int16_t* out) const {
  const std::size_t n = Frames();
  for (std::size_t i = 0; i < n; ++i) {
    out[2 * i] = Quantize(l_[i] * scale);
    out[2 * i + 1] = Quantize(r_[i] * scale);
  }
}

Clip Mix::Finish(float peak) const {
  const std::size_t n = Frames();
  const float scale = peak * 32767.0f / Loudest();
  Clip clip;
  clip.samples.resize(n * 2);
  int16_t* out = clip.samples.data();
  QuantizeInto(scale, out);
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

float Mix::OnePole(float hz) {
  return float(1.0 - std::exp(-2.0 * kPi * std::min(hz, 0.45f * kRate) / kSampleRate));
}

int16_t Mix::Quantize(float v) {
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
struct Mix::Resonator {
  float c, kk;
  float cur[4], prev[4];  // y[i + lane] and y[i + lane - 4]
  std::size_t end;        // frames until it has fallen 60 dB, in whole blocks of four
};

void Mix::Partials(std::size_t n, double freq, std::initializer_list<Partial> partials) {
  const std::size_t padded = (n + 3) & ~std::size_t(3);
  Scratch(padded);
  std::fill(scratch_.begin(), scratch_.begin() + std::ptrdiff_t(padded), 0.0f);
  std::array<Resonator, kMaxPartials> bank{};
  std::size_t count = 0;
  for (const Partial& p : partials) {
    const double f = freq * p.ratio;
    // Partials above 14 kHz add glare rather than brilliance, and soon pass what a device carries.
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
void Mix::RunBankOf(Resonator* bank, std::size_t from, std::size_t to) {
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

void Mix::RunBank(Resonator* bank, std::size_t active, std::size_t from, std::size_t to) {
  switch (active) {
    case 1: RunBankOf<1>(bank, from, to); break;
    case 2: RunBankOf<2>(bank, from, to); break;
    case 3: RunBankOf<3>(bank, from, to); break;
    case 4: RunBankOf<4>(bank, from, to); break;
    case 5: RunBankOf<5>(bank, from, to); break;
    default: RunBankOf<6>(bank, from, to); break;
  }
}

// How much of a sound of n frames starting at `at` can be heard: a one-shot sound ends where
// its mix ends (its last 8 ms still ease out), a loop hears all of it.
std::size_t Mix::Audible(double at, std::size_t n) const {
  if (loop_) return n;
  const std::size_t start = ToFrames(at);
  return start >= Frames() ? 2 : std::max<std::size_t>(2, std::min(n, Frames() - start));
}

// Whether a sound of n frames at `at` lands anywhere in a window; a sound that misses it is
// not made at all, which is what keeps a loop made window by window cheap.
bool Mix::Reaches(double at, std::size_t n) const {
  if (!Windowed()) return true;
  if (n >= loopFrames_) return true;
  const std::size_t start = ToFrames(at) % loopFrames_;
  const std::size_t end = start_ + Frames();
  if (start < end && start + n > start_) return true;
  // The part that wraps past the loop point to its start.
  return start + n > loopFrames_ && start_ < start + n - loopFrames_;
}

// Music plays the same few notes again and again: a loop keeps each rendered note by its
// recipe and places copies of it, so most of a tune costs only the placing. One-shot mixes
// render afresh, and so does a window: its loop's notes would take more memory than working
// a window at a time saves.
const std::vector<float>* Mix::Cached(double freq, std::initializer_list<Partial> partials,
                                      std::initializer_list<float> shape, std::size_t n) {
  if (!loop_ || Windowed()) return nullptr;
  key_.assign({freq, double(n)});
  for (const Partial& p : partials)
    key_.insert(key_.end(), {double(p.ratio), double(p.gain), double(p.decay)});
  for (float v : shape) key_.push_back(double(v));
  const auto it = notes_.find(key_);
  return it == notes_.end() ? nullptr : &it->second;
}

const std::vector<float>* Mix::Keep(std::size_t n) {
  if (!loop_ || Windowed()) return nullptr;
  auto& kept = notes_[key_];
  kept.assign(scratch_.begin(), scratch_.begin() + std::ptrdiff_t(n));
  return &kept;
}

void Mix::Scratch(std::size_t n) {
  if (scratch_.size() < n) scratch_.resize(n);
}

// Adds n mono samples at `at` seconds, with constant-power panning.
void Mix::Place(double at, const float* mono, std::size_t n, float gain, float pan) {
  const float angle = float((std::clamp(pan, -1.0f, 1.0f) + 1.0f) * kPi / 4.0);
  const float gl = gain * std::cos(angle), gr = gain * std::sin(angle);
  const std::size_t size = Frames();
  if (!size) return;
  std::size_t start = ToFrames(at);
  if (loop_) {
    // Each stretch up to the loop point, then on from the loop's start; of each, only what
    // falls in the frames held (all of them, but for a window).
    start %= loopFrames_;
    const std::size_t first = start_, end = start_ + size;
    std::size_t done = 0;
    while (done < n) {
      const std::size_t run = std::min(n - done, loopFrames_ - start);
      const std::size_t lo = std::max(start, first), hi = std::min(start + run, end);
      if (lo < hi) {
        MulAdd(l_.data() + (lo - first), mono + done + (lo - start), gl, hi - lo);
        MulAdd(r_.data() + (lo - first), mono + done + (lo - start), gr, hi - lo);
      }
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

// --- Stereo processors on a mix ------------------------------------------------------

namespace {

// The room run over a mix, or over the windows of a loop one after another, as one sound: it
// is fed pairs of frames (their average) and its answer is added back, drawn between its
// half-rate frames.
class RoomPass {
 public:
  RoomPass(float size, float damp, float wet)
      : room_(std::make_unique<Room>(size, damp)), wet_(wet) {}

  // Feeds pairs from `fromPair` on without adding the room to them: the warm-up.
  void Listen(Mix& mix, std::size_t fromPair) {
    const float* l = mix.Left();
    const float* r = mix.Right();
    for (std::size_t j = fromPair; j < mix.Frames() / 2; ++j)
      room_->Run(Send(l, r, j), lastL_, lastR_);
  }

  void Apply(Mix& mix) {
    float* l = mix.Left();
    float* r = mix.Right();
    for (std::size_t j = 0; j < mix.Frames() / 2; ++j) {
      float wl, wr;
      room_->Run(Send(l, r, j), wl, wr);
      // The frame between two room frames gets their mean.
      l[2 * j] += wet_ * 0.5f * (lastL_ + wl);
      r[2 * j] += wet_ * 0.5f * (lastR_ + wr);
      l[2 * j + 1] += wet_ * wl;
      r[2 * j + 1] += wet_ * wr;
      lastL_ = wl;
      lastR_ = wr;
    }
  }

 private:
  static float Send(const float* l, const float* r, std::size_t j) {
    return 0.25f * (l[2 * j] + l[2 * j + 1] + r[2 * j] + r[2 * j + 1]);
  }
  std::unique_ptr<Room> room_;
  float wet_;
  float lastL_ = 0, lastR_ = 0;
};

// The pairs a loop's room is warmed with: its last three seconds.
std::size_t WarmPairs(std::size_t pairs) { return std::min(pairs, ToFrames(3.0) / 2); }

}  // namespace

// A loop is first fed its last three seconds, so the room is already ringing with the end of
// the loop when the start plays.
void AddRoom(Mix& mix, float size, float damp, float wet) {
  const std::size_t pairs = mix.Frames() / 2;
  if (pairs == 0) return;
  RoomPass room(size, damp, wet);
  if (mix.Loops()) room.Listen(mix, pairs - WarmPairs(pairs));
  room.Apply(mix);
}

// Two passes over the windows, each warming the room first as AddRoom does: the first finds
// the loudest moment, the second writes the clip at the scale it gives. Windows start on even
// frames, so the room's pairs are the same ones as on the whole loop, and the sounds of every
// frame are added in the score's order: the clip comes out as the whole mix would give it.
Clip RenderLoop(std::size_t frames, const std::function<void(Mix&)>& score, RoomSettings room,
                float peak, const std::atomic<bool>* stop, std::size_t window) {
  if (frames == 0) return {};
  window = std::max<std::size_t>(2, window & ~std::size_t(1));
  const std::size_t pairs = frames / 2;
  const std::size_t warmFrom = 2 * (pairs - WarmPairs(pairs));
  Mix mix(frames, 0, std::min(window, frames));
  auto pass = [&](auto&& use) {
    RoomPass roomPass(room.size, room.damp, room.wet);
    for (std::size_t at = warmFrom; at < 2 * pairs; at += window) {
      if (stop && stop->load(std::memory_order_relaxed)) return false;
      mix.MoveWindow(at, std::min(window, 2 * pairs - at));
      score(mix);
      roomPass.Listen(mix, 0);
    }
    for (std::size_t at = 0; at < frames; at += window) {
      if (stop && stop->load(std::memory_order_relaxed)) return false;
      mix.MoveWindow(at, std::min(window, frames - at));
      score(mix);
      if (pairs) roomPass.Apply(mix);
      use(at);
    }
    return true;
  };
  float top = 1e-9f;
  if (!pass([&](std::size_t) { top = std::max(top, mix.Loudest()); })) return {};
  const float scale = peak * 32767.0f / top;
  Clip clip;
  clip.samples.resize(frames * 2);
  if (!pass([&](std::size_t at) { mix.QuantizeInto(scale, clip.samples.data() + 2 * at); }))
    return {};
  return clip;
}

void AddEcho(Mix& mix, double delay, float feedback, float wet) {
  Echo echo(delay, feedback, wet);
  mix.Process(echo, ToFrames(4.0));
}

}  // namespace mm::audio
