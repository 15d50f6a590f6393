// Object names kept for older scripts. See the header.
#include "scenes/RenamedObjects.h"

#include <utility>

namespace mm {

namespace {
// Old name, new name. A row stays as long as scripts may carry the old name.
constexpr std::pair<std::string_view, std::string_view> RENAMED[] = {
    // The profile's third tab became the rivals league's.
    {"Profile/Tabs/Competition", "Profile/Tabs/Rivals"},
};
}  // namespace

std::string CurrentObjectName(std::string_view _name) {
  for (const auto& [before, now] : RENAMED)
    if (_name.substr(0, before.size()) == before &&
        (_name.size() == before.size() || _name[before.size()] == '/'))
      return std::string(now) + std::string(_name.substr(before.size()));
  return std::string(_name);
}

}  // namespace mm
