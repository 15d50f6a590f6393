// Static facades of time and randomness over the running engine.
#include "platform/time/Time.h"

#include "platform/runtime/Runtime.h"
#include "platform/time/Random.h"

namespace mm {
namespace {
// Forwards static calls to whichever engine is current. Without one, time reads and writes land in
// a single default state that lasts for the whole process, while the random calls have no such
// fallback and need a running engine.
TimeState& T() {
  static TimeState none;
  Runtime* e = Runtime::Current();
  return e ? e->time() : none;
}
}  // namespace

float Time::deltaTime() { return T().deltaTime; }
float Time::unscaledDeltaTime() { return T().unscaledDeltaTime; }
double Time::time() { return T().time; }
double Time::timeSinceLevelLoad() { return T().timeSinceLevelLoad; }
int64_t Time::frameCount() { return T().frameCount; }
int Time::targetFrameRate() { return T().targetFrameRate; }
// Zero or a negative rate selects 30, so the stored rate stays positive.
void Time::SetTargetFrameRate(int fps) { T().targetFrameRate = fps > 0 ? fps : 30; }

int Random::Range(int a, int b) { return Runtime::Current()->random().Range(a, b); }
float Random::Range(float a, float b) { return Runtime::Current()->random().Range(a, b); }
float Random::value() { return Runtime::Current()->random().Value(); }
void Random::InitState(uint64_t seed) { Runtime::Current()->random().Seed(seed); }

}  // namespace mm
