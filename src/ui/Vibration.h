// Vibration: the game's three feedback strengths on the haptics library, honouring the
// vibration switch. Callable from anywhere without an instance.
// Owns: nothing. Relies on: the engine's haptics service, the settings switches.
#pragma once

namespace mm {

enum class VibrationType : int { Light = 0, Success = 1, Heavy = 2 };

class Vibration {
 public:
  // 0 a light impact, 1 a success pattern, 2 a heavy impact; any other type does nothing.
  static void Vibrate(int _type);
  static void Vibrate(VibrationType _type) { Vibrate(static_cast<int>(_type)); }
  // Turns the haptics library on or off as a whole.
  static void SetEnabled(bool _on);
};

}  // namespace mm
