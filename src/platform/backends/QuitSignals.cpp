// Quit signals: a flag set from the handler, nothing else (only async-signal-safe work may be
// done there). See QuitSignals.h.
#include "platform/backends/QuitSignals.h"

#include <signal.h>

#include <csignal>

namespace mm {
namespace {

volatile std::sig_atomic_t gQuitSignalled = 0;
bool gInstalled = false;  // main thread only

extern "C" void OnQuitSignal(int) { gQuitSignalled = 1; }

}  // namespace

void InstallQuitSignals() {
  if (gInstalled) return;
  gInstalled = true;
  struct sigaction action {};
  action.sa_handler = OnQuitSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;  // a read or write in progress carries on
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
}

bool QuitSignalled() { return gQuitSignalled != 0; }

}  // namespace mm
