// TermsAndConditionLink: opens the privacy page. See TermsAndConditionLink.h.
#include "ui/TermsAndConditionLink.h"

#include "platform/engine/Engine.h"

namespace mm {

bool TermsAndConditionLink::OpenLink() {
  Engine* engine = Engine::Current();
  if (!engine || !engine->services().browser) return false;
  const std::string& url = engine->services().settings.privacyPolicyUrl;
  if (url.empty()) return false;
  return engine->services().browser->OpenURL(url);
}

}  // namespace mm
