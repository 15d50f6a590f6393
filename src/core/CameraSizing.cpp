// The camera-size listener list of a scene. See CameraSizing.h.
#include "core/CameraSizing.h"

namespace mm {

MM_LINK_TABLE(CameraSizing);

CameraSizing& CameraSizing::Of(Scene& _scene) {
  return SceneContext::Of(_scene).Links<CameraSizing>();
}

CameraSizing& CameraSizing::Of(const Component& _component) {
  return SceneContext::Of(_component).Links<CameraSizing>();
}

}  // namespace mm
