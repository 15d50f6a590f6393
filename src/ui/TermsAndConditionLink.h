// TermsAndConditionLink: the settings' privacy link. The page's address is a build setting
// (privacyPolicyUrl in assets/settings.json), never written in code, and it goes to the
// engine's browser service, which opens only http(s) addresses and never through a shell.
// Owns: nothing. Relies on: the engine's settings and browser service.
#pragma once
#include "platform/scene/Component.h"

namespace mm {

class TermsAndConditionLink : public ComponentT<TermsAndConditionLink> {
 public:
  // False when there is no address or the browser refused it.
  bool OpenLink();
  const char* TypeName() const override { return "TermsAndConditionLink"; }
};

}  // namespace mm
