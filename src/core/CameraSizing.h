// CameraSizing: the world camera's two sizes, reached from below the app layer. The game
// manager owns the sizes and subscribes here; the merge view asks for the close-up size when
// it opens and for the world size when it closes. The world position in force when the
// close-up starts is put back when it ends.
// Owns: the listener list. Relies on: Listener.
#pragma once
#include "core/Listener.h"

namespace mm {

class CameraSizing {
 public:
  using SizeRequest = Listener<bool>;
  static Event<bool> sizeRequestEvent;

  static void AddSizeListener(const SizeRequest& _l) { sizeRequestEvent.Add(_l); }
  static void RemoveSizeListener(const SizeRequest& _l) { sizeRequestEvent.Remove(_l); }
  // true: the close-up size of a merge machine; false: the world size.
  static void CameraSize(bool _inMachine) { sizeRequestEvent.Invoke(_inMachine); }

  static void ResetForTests() { sizeRequestEvent.Clear(); }
};

}  // namespace mm
