// ActiveSystem: a game system of the running scene, found through its context, for tests and
// benchmarks that drive the engine and hold no component of their own.
// Owns: nothing. Relies on: SceneContext.
#pragma once
#include "core/SceneContext.h"

namespace mm {

template <class T>
T* ActiveSystem() {
  return SceneContext::FindActive<T>();
}

}  // namespace mm
