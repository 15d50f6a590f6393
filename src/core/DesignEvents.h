// Design events: what players do that the game's designers count (levels reached, offers seen,
// adverts watched), sent to the analytics client of the running engine. Quiet when no engine
// runs (a unit test of plain code). docs/analytics.md lists every event.
// Owns: nothing. Relies on: Engine::Current() and its analytics service.
#pragma once
#include <string>

namespace mm {

void SendDesignEvent(const std::string& _name);
void SendDesignEvent(const std::string& _name, double _value);

}  // namespace mm
