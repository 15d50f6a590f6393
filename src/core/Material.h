// Material: the four production lines and what they mine, Iron, Copper, Gold and Diamond. The
// number of a material is also its machine's index, its line's index and the digit in its save
// keys ("player_merge_2_level" is Gold's), so those stay plain integers where they index
// arrays and keys; the enumeration names a material wherever code means one.
// Owns: nothing but the enumeration. Relies on: nothing.
#pragma once
#include <string_view>

namespace mm {

enum class Material { Iron = 0, Copper = 1, Gold = 2, Diamond = 3 };

inline constexpr int MATERIAL_COUNT = 4;

constexpr int Index(Material _material) { return static_cast<int>(_material); }
constexpr bool IsMaterialIndex(int _index) { return _index >= 0 && _index < MATERIAL_COUNT; }
// The material of an index; an index outside 0..3 reads as `_fallback`.
constexpr Material MaterialAt(int _index, Material _fallback = Material::Iron) {
  return IsMaterialIndex(_index) ? static_cast<Material>(_index) : _fallback;
}

constexpr std::string_view MaterialName(Material _material) {
  switch (_material) {
    case Material::Iron: return "Iron";
    case Material::Copper: return "Copper";
    case Material::Gold: return "Gold";
    case Material::Diamond: return "Diamond";
  }
  return "ERROR";
}

}  // namespace mm
