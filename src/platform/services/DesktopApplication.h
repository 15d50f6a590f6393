// Quitting the application: a flag the engine reads at the end of each frame, so quitting
// always leaves through the one normal quit path (pause hooks, save flush). Shared by the
// desktop, headless and test bundles; it counts requests so tests can see a double quit.
#pragma once
#include "platform/services/Services.h"

namespace mm {

class DesktopApplication final : public IApplication {
 public:
  void Quit() override { ++quitCalls_; }
  bool QuitRequested() const override { return quitCalls_ > 0; }
  int QuitCalls() const { return quitCalls_; }

 private:
  int quitCalls_ = 0;
};

}  // namespace mm
