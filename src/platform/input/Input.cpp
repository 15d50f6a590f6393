// Input sampling and the static Input facade.
#include "platform/input/Input.h"

#include "platform/runtime/Runtime.h"

namespace mm {

// Turns queued raw events into one frame's input state, which the static getters below read
// through the current runtime. The one-frame fields are cleared first, then events apply oldest
// first until a press or release takes effect. The held flag and the position carry over between
// calls.
void InputQueue::Sample(InputState& s) {
  const Vec2 before = s.pointerPosition;
  s.pointerDown = false;
  s.pointerUp = false;
  s.backKeyUp = false;
  s.keyDown = 0;
  s.typed.clear();
  while (!events_.empty()) {
    InputEvent e = events_.front();
    bool transition = false;
    switch (e.type) {
      case InputEvent::Type::PointerMove: s.pointerPosition = e.position; break;
      case InputEvent::Type::PointerDown:
        if (s.pointerHeld) break;  // a second press without a release: ignore it
        s.pointerPosition = e.position;
        s.pointerDown = true;
        s.pointerHeld = true;
        transition = true;
        break;
      case InputEvent::Type::PointerUp:
        // A release with no press held is dropped: position and flags stay as they were.
        if (!s.pointerHeld) break;
        s.pointerPosition = e.position;
        s.pointerUp = true;
        s.pointerHeld = false;
        transition = true;
        break;
      case InputEvent::Type::BackKey: s.backKeyUp = true; break;
      // Of several keys in one sample the last wins, while text accumulates.
      case InputEvent::Type::Key: s.keyDown = e.key; break;
      case InputEvent::Type::Text: s.typed += e.text; break;
    }
    events_.pop_front();
    if (transition) break;  // the rest waits for the next frame
  }
  // Net movement over the events applied: from (10, 10) through (12, 10) to (15, 14) gives (5, 4).
  s.pointerDelta = s.pointerPosition - before;
}

namespace {
const InputState& S() {
  static InputState none;
  Runtime* e = Runtime::Current();
  return e ? e->input() : none;
}
}  // namespace

bool Input::GetMouseButtonDown(int button) { return button == 0 && S().pointerDown; }
bool Input::GetMouseButton(int button) { return button == 0 && S().pointerHeld; }
bool Input::GetMouseButtonUp(int button) { return button == 0 && S().pointerUp; }
Vec2 Input::mousePosition() { return S().pointerPosition; }
bool Input::GetBackKeyUp() { return S().backKeyUp; }
// keyDown is 0 when idle, so asking for 0 must not match.
bool Input::GetKeyDown(char _key) { return _key != 0 && S().keyDown == _key; }
const std::string& Input::typedText() { return S().typed; }

}  // namespace mm
