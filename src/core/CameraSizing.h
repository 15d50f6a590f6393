// CameraSizing: the world camera's two sizes, reached from below the app layer. The game
// manager owns the sizes and subscribes here; the merge view asks for the close-up size when
// it opens and for the world size when it closes. The world position in force when the
// close-up starts is put back when it ends. The listener list is per scene (a table in the
// scene's context): who asks and who answers are parts of the same scene.
// Owns: the listener list of one scene. Relies on: Listener, SceneContext.
#pragma once
#include "core/Listener.h"
#include "core/SceneContext.h"

namespace mm {

class Component;
class Scene;

class CameraSizing final : public LinkTable {
 public:
  using SizeRequest = Listener<bool>;

  // The camera sizing of a scene, and of a component's scene.
  static CameraSizing& Of(Scene& _scene);
  static CameraSizing& Of(const Component& _component);

  Event<bool> sizeRequestEvent;

  void AddSizeListener(const SizeRequest& _l) { sizeRequestEvent.Add(_l); }
  void RemoveSizeListener(const SizeRequest& _l) { sizeRequestEvent.Remove(_l); }
  // true: the close-up size of a merge machine; false: the world size.
  void CameraSize(bool _inMachine) { sizeRequestEvent.Invoke(_inMachine); }
};

}  // namespace mm
