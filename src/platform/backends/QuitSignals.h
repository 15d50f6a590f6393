// SIGTERM and SIGINT as a request to quit: the handler only sets a flag, which the backends
// read while pumping events, so the game leaves through its normal quit path (last-login
// stamp, store flushed, exit code 0) instead of being cut off wherever it was.
// Owns: the flag and the two handlers. Relies on: POSIX sigaction.
#pragma once

namespace mm {

// Installs the handlers (once; later calls do nothing).
void InstallQuitSignals();
// True once either signal has arrived.
bool QuitSignalled();

}  // namespace mm
