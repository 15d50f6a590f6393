// Recorder: writes a run down as a script that replays it to the bit. It listens at the
// engine's input seam (every event pushed into the input queue, every pause and resume with
// its absence as the clock is told), and the runner tells it the game time of each frame and
// the screen's size before it, so a window's uneven frames and a resize come back too. Times
// are the game time of the frame each line comes before, written exactly (`timing exact`):
// wall time never enters, and a replay headless with the same seed, start save and --now
// makes the same frames.
// Owns: the recorded lines, in memory, up to a bound. Relies on: the engine's input queue,
// time and screen; the script format (Script.h).
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/input/Input.h"

namespace mm {

class Engine;

class Recorder final : public InputObserver {
 public:
  // The in-game recorder keeps this many entries (about 24 bytes each, some 12 MB): several
  // hours of busy play in a window, far more on a phone or headless, where a frame of the
  // usual length takes none. Past it the recording stops where it is, and says so.
  static constexpr size_t DEFAULT_BOUND = size_t(1) << 19;

  // `_bound`: the most entries kept; 0 keeps all.
  Recorder(Engine& _engine, size_t _bound = DEFAULT_BOUND);
  ~Recorder() override;
  Recorder(const Recorder&) = delete;
  Recorder& operator=(const Recorder&) = delete;

  // Starts listening; the screen's size now is where the script starts.
  void Attach();
  void Detach();

  void OnInput(const InputEvent& _event) override;
  void OnPause() override;
  void OnResume(double _absenceSeconds) override;
  // Before each frame: its raw game time, and the screen it is made on.
  void OnFrame(double _rawSeconds);
  // The run ends the normal way here (the replay quits at the same moment).
  void OnQuit();

  // The script so far; `_header` goes first, as comments, one line each.
  std::string Script(const std::vector<std::string>& _header = {}) const;
  size_t entries() const { return entries_.size(); }
  bool full() const { return stoppedAt_ >= 0; }
  // How long the run waits behind its loading screen (a window's run): written into the
  // script, so that a headless replay waits alike.
  void SetMinimumLoadSeconds(double _seconds) { minimumLoadSeconds_ = _seconds; }
  // The screen the script starts on (what a replay passes as --size).
  int startWidth() const { return startWidth_; }
  int startHeight() const { return startHeight_; }

 private:
  enum class Kind : uint8_t { Down, Move, Up, Back, Key, Pause, Resume, Step, Size, Quit, Text };
  struct Entry {
    double time;   // game time of the coming frame
    double value;  // resume: the absence; step: the frame's seconds; text: its index in texts_
    float x, y;    // pointer: lower-left pixels; size: width and height
    Kind kind;
    char key;
  };
  void Add(Entry _entry);

  Engine& engine_;
  size_t bound_;
  std::vector<Entry> entries_;
  std::vector<std::string> texts_;  // what text entries typed, by index
  double stoppedAt_ = -1;           // the game time where the bound was reached
  int startWidth_ = 0, startHeight_ = 0;
  int width_ = 0, height_ = 0;
  double minimumLoadSeconds_ = 0;
  bool attached_ = false;
};

}  // namespace mm
