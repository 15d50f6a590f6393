// StaticState: the one list of resettable static state. Static game state (balances, the
// catalogue, listener lists, singletons' instance pointers) joins it where that state is
// defined, so a test fixture resets everything with one call and no hand-kept list:
//   MM_STATIC_STATE(Currency::ResetForTests);   // at namespace scope in Currency.cpp
// Entries join during static initialisation, before main; ResetAll runs them in the order
// they joined (each reset must stand on its own, as that order follows the link order).
// Owns: the list of reset functions. Relies on: nothing.
#pragma once
#include <cstddef>

namespace mm {

class StaticState {
 public:
  using ResetFn = void (*)();

  // Adds `_reset` to the list; returns true so it can initialise a static (see the macro).
  static bool Join(const char* _name, ResetFn _reset);
  // Runs every reset function.
  static void ResetAll();
  static std::size_t Count();
  // The name an entry joined under, or nullptr past the end.
  static const char* NameAt(std::size_t _index);
};

}  // namespace mm

#define MM_STATIC_STATE_CAT2(a, b) a##b
#define MM_STATIC_STATE_CAT(a, b) MM_STATIC_STATE_CAT2(a, b)
// Joins a reset function to the list at static initialisation.
#define MM_STATIC_STATE(resetFn)                                                           \
  [[maybe_unused]] static const bool MM_STATIC_STATE_CAT(mmStaticStateJoined_, __LINE__) = \
      ::mm::StaticState::Join(#resetFn, &resetFn)
