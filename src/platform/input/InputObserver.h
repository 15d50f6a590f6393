// The input seam: what reaches the engine from outside a frame, in the order it arrives, for
// whoever must see it all (a recorder writing a run down so that it replays to the bit, a
// test watching a bot). The input queue tells its observer of every event pushed and of
// every pause and resume of the application; the observer only listens.
// Owns: nothing. Relies on: InputEvent.
#pragma once

namespace mm {

struct InputEvent;

class InputObserver {
 public:
  virtual ~InputObserver() = default;
  // An event pushed into the queue (pointer, back key, letter key), before it is sampled.
  virtual void OnInput(const InputEvent& _event) = 0;
  // The application went to the background.
  virtual void OnPause() = 0;
  // ... and came back after `_absenceSeconds` away, as the game's clock is told.
  virtual void OnResume(double _absenceSeconds) = 0;
};

}  // namespace mm
