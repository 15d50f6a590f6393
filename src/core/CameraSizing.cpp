// The camera-size listener list. See CameraSizing.h.
#include "core/CameraSizing.h"
#include "platform/runtime/StaticState.h"

namespace mm {

MM_STATIC_STATE(CameraSizing::ResetForTests);

Event<bool> CameraSizing::sizeRequestEvent;

}  // namespace mm
