// The sound kit: what a sound bank builds its clips from. Table oscillators with anti-aliased
// saw and square, attack-decay-sustain-release envelopes, state-variable filtered noise, struck
// and held bodies of sine partials, a float stereo mix that can loop seamlessly, a ping-pong
// echo and a small room reverb. Voices render mono into a scratch buffer and are placed, panned,
// on the mix; a finished mix is scaled to its designed peak and turned into a 16-bit clip.
// A long loop is made a window at a time (RenderLoop), so only its 16-bit clip is ever held
// whole: in float a music loop would take twice the memory of the clip, and more for its notes.
// Deterministic to the bit for a given build: the only randomness is a seeded xorshift, and no
// library distribution.
// Owns: the mix buffers and their scratch. Relies on: Clip and the standard library only.
#pragma once
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <vector>

#include "platform/audio/Clip.h"

namespace mm::audio {

inline std::size_t ToFrames(double seconds) {
  return seconds <= 0 ? 0 : std::size_t(seconds * kSampleRate + 0.5);
}

// Equal temperament from MIDI note numbers (69 = A4 = 440 Hz).
inline double Hz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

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

// Attack (linear rise), decay (exponential towards the sustain level, `decay` is its time
// constant), held until the sound's length, then a release that eases to zero so a note never
// ends on a step.
struct Env {
  float attack = 0.002f;
  float decay = 0.2f;
  float sustain = 0.0f;
  float release = 0.03f;
};

enum class Filter { Lowpass, Bandpass, Highpass };

// An oscillator voice.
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

// A filtered noise voice.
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

// Float stereo mix. A looping mix (a music loop) wraps whatever runs past its end back to its
// start, which is what makes the loop point seamless. A window of a loop holds only some of its
// frames: sounds are placed on it as on the whole loop, and only what falls in the window is
// made and kept.
class Mix {
 public:
  Mix(std::size_t frames, bool loop)
      : l_(frames, 0.0f), r_(frames, 0.0f), loop_(loop), loopFrames_(frames) {}
  explicit Mix(double seconds) : Mix(ToFrames(seconds), false) {}
  // Frames [start, start + frames) of a loop `loopFrames` long.
  Mix(std::size_t loopFrames, std::size_t start, std::size_t frames);

  // The frames this mix holds (a window's own, not its loop's).
  std::size_t Frames() const { return l_.size(); }
  bool Loops() const { return loop_; }
  // The first frame held, counted on the whole loop (0 but for a window).
  std::size_t Start() const { return start_; }
  std::size_t LoopFrames() const { return loopFrames_; }
  // Moves a window to other frames of its loop and clears it, keeping its storage.
  void MoveWindow(std::size_t start, std::size_t frames);
  float* Left() { return l_.data(); }
  float* Right() { return r_.data(); }

  void Add(const Tone& t);
  void Add(const Noise& z);
  // A struck body: partials that ring out on their own decays over `seconds`.
  void Add(double at, double freq, std::initializer_list<Partial> partials, float attack,
           float gain, float pan, double seconds);
  // A held body: partials (a decay of 0 holds steady) shaped by an envelope.
  void Add(double at, double freq, std::initializer_list<Partial> partials, const Env& env,
           double length, float gain, float pan);

  // Runs a stereo processor over the whole mix (not over a window: the processor would not
  // hear the rest of its loop). A loop first feeds the processor its last `warm` frames, so
  // echoes and room tail from the end of the loop sound at its start.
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

  void AddFrom(const Mix& other, float gain);

  // Scales to the designed peak and quantizes. One-shot clips get a 1 ms fade in and an eased
  // fade out so the device never sees a step; a loop keeps its ends as they are (they meet
  // each other).
  Clip Finish(float peak) const;
  // The largest magnitude on either side (never below a tiny floor, so it can divide).
  float Loudest() const;
  // Frames() interleaved 16-bit frames of the mix times `scale`, into `out`.
  void QuantizeInto(float scale, int16_t* out) const;

 private:
  static float OnePole(float hz);
  static int16_t Quantize(float v);

  struct Resonator;
  void Partials(std::size_t n, double freq, std::initializer_list<Partial> partials);
  template <std::size_t K>
  void RunBankOf(Resonator* bank, std::size_t from, std::size_t to);
  void RunBank(Resonator* bank, std::size_t active, std::size_t from, std::size_t to);

  std::size_t Audible(double at, std::size_t n) const;
  bool Reaches(double at, std::size_t n) const;
  bool Windowed() const { return loop_ && (start_ != 0 || l_.size() != loopFrames_); }
  const std::vector<float>* Cached(double freq, std::initializer_list<Partial> partials,
                                   std::initializer_list<float> shape, std::size_t n);
  const std::vector<float>* Keep(std::size_t n);
  void Scratch(std::size_t n);
  void Place(double at, const float* mono, std::size_t n, float gain, float pan);

  std::vector<float> l_, r_;
  std::vector<float> scratch_;
  bool loop_;
  std::size_t loopFrames_;
  std::size_t start_ = 0;
  std::map<std::vector<double>, std::vector<float>> notes_;
  std::vector<double> key_;
};

// A small room (four damped combs, two allpasses a side) fed the whole mix; `size` is the
// combs' feedback, `damp` how fast the tail darkens, `wet` how much of it comes back. A loop
// is first fed its last three seconds, so the room already rings at its start.
void AddRoom(Mix& mix, float size, float damp, float wet);

struct RoomSettings {
  float size, damp, wet;
};

// Frames a loop is made in at a time: 6 s, 2 MiB of float stereo. A sound that crosses from
// one window into the next is made for each of them, so smaller windows cost more time: at
// half this a music loop takes an eighth longer to make, at a quarter a third longer.
inline constexpr std::size_t kLoopWindowFrames = std::size_t(1) << 18;

// A loop of `frames` made a window at a time: the same clip, to well within one step of 16
// bits, as placing the score on a whole looping mix, adding the room and finishing it at
// `peak`, but only one window is ever held in float. `score` places every sound of the loop
// on the mix it is given; it is called once for each window, twice over (once to find the
// loudest moment, once to write the clip), and must place the same sounds each time.
// `stop` (may be null) is looked at between windows: once set, the result is an empty clip.
Clip RenderLoop(std::size_t frames, const std::function<void(Mix&)>& score, RoomSettings room,
                float peak, const std::atomic<bool>* stop = nullptr,
                std::size_t window = kLoopWindowFrames);

// A ping-pong echo `delay` seconds behind, each repeat `feedback` times softer, duller and on
// the other side. A loop is first fed its last four seconds.
void AddEcho(Mix& mix, double delay, float feedback, float wet);

}  // namespace mm::audio
