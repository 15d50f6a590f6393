// The list of resettable static state. See StaticState.h.
#include "platform/runtime/StaticState.h"

#include <vector>

namespace mm {
namespace {
struct Entry {
  const char* name;
  StaticState::ResetFn reset;
};
// Built on first use, so joining from any translation unit's static initialisation is safe.
std::vector<Entry>& Entries() {
  static std::vector<Entry> entries;
  return entries;
}
}  // namespace

bool StaticState::Join(const char* _name, ResetFn _reset) {
  if (_reset) Entries().push_back({_name, _reset});
  return true;
}

void StaticState::ResetAll() {
  for (const Entry& e : Entries()) e.reset();
}

std::size_t StaticState::Count() { return Entries().size(); }

const char* StaticState::NameAt(std::size_t _index) {
  return _index < Entries().size() ? Entries()[_index].name : nullptr;
}

}  // namespace mm
