// Object names that scripts written before a rename still use. docs/names.md lists each old
// name beside the new one; the script player looks a name up here when no object carries it.
// Owns: the table of renamed objects. Relies on: nothing.
#pragma once
#include <string>
#include <string_view>

namespace mm {

// The name to look `_name` up by: an old name, or a path inside an old name, becomes the new
// one ("Profile/Tabs/Competition/Label" reads "Profile/Tabs/Rivals/Label"); any other name
// comes back as it is.
std::string CurrentObjectName(std::string_view _name);

}  // namespace mm
