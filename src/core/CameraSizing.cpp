// The camera-size listener list. See CameraSizing.h.
#include "core/CameraSizing.h"

namespace mm {

Event<bool> CameraSizing::sizeRequestEvent;

}  // namespace mm
