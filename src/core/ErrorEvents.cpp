// Error events through the running engine's analytics client. See ErrorEvents.h.
#include "core/ErrorEvents.h"

#include "platform/engine/Engine.h"

namespace mm {

void SendErrorEvent(ErrorSeverity _severity, const std::string& _message) {
  Engine* engine = Engine::Current();
  if (engine && engine->services().analytics)
    engine->services().analytics->ErrorEvent(_severity, _message);
}

}  // namespace mm
