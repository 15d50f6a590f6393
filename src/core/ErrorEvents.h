// Error events: faults worth knowing, sent to the analytics client of the running engine
// with a severity. Quiet when no engine runs (a unit test of plain code).
// Owns: nothing. Relies on: Engine::Current() and its analytics service.
#pragma once
#include <string>

#include "platform/services/Services.h"

namespace mm {

void SendErrorEvent(ErrorSeverity _severity, const std::string& _message);

}  // namespace mm
