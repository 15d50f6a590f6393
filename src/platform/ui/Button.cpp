// Button: running the click handlers. Relies on nothing but the handler list.
#include "platform/ui/UI.h"

namespace mm {

void Button::Click() {
  // A handler may clear the list, add to it, or destroy this button's object (the object
  // stays in memory until the end of the frame): run a copy and never touch `this` again.
  const std::vector<std::function<void()>> handlers = onClick;
  for (const auto& handler : handlers)
    if (handler) handler();
}

}  // namespace mm
