// Design events through the running engine's analytics client. See DesignEvents.h.
#include "core/DesignEvents.h"

#include "platform/engine/Engine.h"

namespace mm {

namespace {
IAnalytics* Client() {
  Engine* engine = Engine::Current();
  return engine ? engine->services().analytics.get() : nullptr;
}
}  // namespace

void SendDesignEvent(const std::string& _name) {
  if (IAnalytics* analytics = Client()) analytics->DesignEvent(_name);
}

void SendDesignEvent(const std::string& _name, double _value) {
  if (IAnalytics* analytics = Client()) analytics->DesignEvent(_name, _value);
}

}  // namespace mm
