// PlayerInputTest: a CoreTest driven as a player drives the game: frames at 30 a second, taps
// where a finger would land on a named object, and the back key. The interface and pop-up
// fixtures build their scenes on it.
// Owns: nothing. Relies on: the headless engine's input queue and the script player's
// screen positions.
#pragma once
#include <string>

#include "cli/Script.h"
#include "platform/input/Input.h"
#include "support/CoreFixture.h"

namespace mm {

class PlayerInputTest : public CoreTest {
 protected:
  static constexpr double FRAME = 1.0 / 30;

  void Frames(int _count) {
    for (int i = 0; i < _count; ++i) engine().Frame(FRAME);
  }
  void Seconds(double _seconds) { engine().RunFor(_seconds); }

  // A finger down on the object this frame, up the next; false when it is not on screen.
  bool Tap(const std::string& _name) {
    Vec2 p;
    if (!ScreenPositionOf(engine(), _name, p)) return false;
    engine().inputQueue().Push({InputEvent::Type::PointerDown, p});
    engine().Frame(FRAME);
    engine().inputQueue().Push({InputEvent::Type::PointerUp, p});
    engine().Frame(FRAME);
    return true;
  }
  void Back() {
    engine().inputQueue().Push({InputEvent::Type::BackKey, {}});
    engine().Frame(FRAME);
  }
};

}  // namespace mm
