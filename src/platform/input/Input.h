// Pointer and keys. Backends push raw events (from the mouse, a touch screen or a script)
// into the queue; once per frame the engine samples them into the state the game reads.
// One pointer transition per frame: a press and a release that arrive in the same frame are
// seen as pressed this frame and released the next, so no tap is ever lost or half-seen.
#pragma once
#include <deque>
#include <string>

#include "platform/input/InputObserver.h"
#include "platform/math/Vec.h"

namespace mm {

struct InputEvent {
  enum class Type { PointerDown, PointerMove, PointerUp, BackKey, Key, Text } type;
  Vec2 position;  // screen pixels, origin at the lower-left corner, y up
  char key = 0;   // Key: the letter or digit pressed, lower case
  // Text: what the keyboard typed, UTF-8; a '\b' in it stands for one press of backspace.
  std::string text;
};

struct InputState {
  bool pointerDown = false;  // pressed this frame
  bool pointerHeld = false;  // down now (true on the frame of the press too)
  bool pointerUp = false;    // released this frame
  bool backKeyUp = false;    // the back key was released this frame
  char keyDown = 0;          // a letter or digit key pressed this frame (0: none)
  std::string typed;         // text typed this frame, UTF-8 ('\b': a backspace)
  Vec2 pointerPosition;      // screen pixels, lower-left origin
  Vec2 pointerDelta;         // movement since the last frame
};

class InputQueue {
 public:
  void Push(InputEvent e) {
    if (observer_) observer_->OnInput(e);
    events_.push_back(e);
  }
  // Applies queued events to the state; stops after one pointer transition.
  void Sample(InputState& state);
  bool Empty() const { return events_.empty(); }
  void Clear() { events_.clear(); }
  // The one listener to everything that arrives (null: none). The engine reports its pauses
  // and resumes here, so the listener hears them in order with the events.
  void SetObserver(InputObserver* _observer) { observer_ = _observer; }
  InputObserver* observer() const { return observer_; }
  void NotePause() {
    if (observer_) observer_->OnPause();
  }
  void NoteResume(double _absenceSeconds) {
    if (observer_) observer_->OnResume(_absenceSeconds);
  }

 private:
  std::deque<InputEvent> events_;
  InputObserver* observer_ = nullptr;
};

// Static facade over the running engine's input state (mouse button 0 is the finger).
class Input {
 public:
  static bool GetMouseButtonDown(int button = 0);
  static bool GetMouseButton(int button = 0);
  static bool GetMouseButtonUp(int button = 0);
  static Vec2 mousePosition();
  static bool GetBackKeyUp();
  // A letter or digit key (lower case) pressed this frame; desktop keyboards only.
  static bool GetKeyDown(char _key);
  // Text typed this frame (UTF-8, '\b' for a backspace), for the one text field on show.
  static const std::string& typedText();
};

}  // namespace mm
