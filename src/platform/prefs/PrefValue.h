// The value kinds of the preferences store and the one type that holds any of them.
// Owns: PrefKind, PrefValue and their names as written in the save file's `type` column.
// Relies on: the standard library only, so game-side headers can include it freely.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace mm {

// The order matches PrefValue's alternatives, so a value's index() is its kind.
enum class PrefKind { Int, Float, Double, String };

using PrefValue = std::variant<int, float, double, std::string>;

inline PrefKind KindOfValue(const PrefValue& _value) {
  return static_cast<PrefKind>(_value.index());
}

// "int", "float", "double", "string": the words the save file uses.
inline const char* PrefKindName(PrefKind _kind) {
  switch (_kind) {
    case PrefKind::Int: return "int";
    case PrefKind::Float: return "float";
    case PrefKind::Double: return "double";
    case PrefKind::String: return "string";
  }
  return "?";
}

inline std::optional<PrefKind> PrefKindFromName(std::string_view _name) {
  for (PrefKind kind : {PrefKind::Int, PrefKind::Float, PrefKind::Double, PrefKind::String}) {
    if (_name == PrefKindName(kind)) return kind;
  }
  return std::nullopt;
}

}  // namespace mm
