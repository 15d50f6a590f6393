// Services an engine was built without come from the in-memory test doubles: nothing on disk,
// nothing on screen, every call accepted. Real runs pass their full bundle (DesktopServices).
#include "platform/engine/NullServices.h"

#include "platform/services/TestDoubles.h"

namespace mm {

void FillMissingServices(Services& s) {
  Services d = MakeTestServices();
  if (!s.sound) s.sound = std::move(d.sound);
  if (!s.haptics) s.haptics = std::move(d.haptics);
  if (!s.adverts) s.adverts = std::move(d.adverts);
  if (!s.analytics) s.analytics = std::move(d.analytics);
  if (!s.attribution) s.attribution = std::move(d.attribution);
  if (!s.social) s.social = std::move(d.social);
  if (!s.files) s.files = std::move(d.files);
  if (!s.browser) s.browser = std::move(d.browser);
  if (!s.application) s.application = std::move(d.application);
}

}  // namespace mm
