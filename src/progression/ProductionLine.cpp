// The directory of production lines, one per scene. See ProductionLine.h.
#include "progression/ProductionLine.h"

#include <array>

#include "core/SceneContext.h"

namespace mm {

namespace {
// A scene's directory: a table of its context, holding no links.
struct ProductionLines : LinkTable {
  // The braces start each slot as nullptr, meaning no line is registered. The pointers are not
  // owned, so a line must unregister before it is destroyed.
  std::array<ProductionLine*, ProductionLine::LINE_COUNT> lines{};
};
bool ValidMaterial(int _material) {
  return _material >= 0 && _material < ProductionLine::LINE_COUNT;
}
}  // namespace

MM_LINK_TABLE(ProductionLines);

ProductionLine* ProductionLine::Get(SceneContext& _context, int _material) {
  // The range check comes first, so an index outside 0 to 3 gives nullptr instead of reading past
  // the array.
  return ValidMaterial(_material) ? _context.Links<ProductionLines>().lines[_material] : nullptr;
}

ProductionLine* ProductionLine::Get(int _material) {
  SceneContext* context = SceneContext::Active();
  return context ? Get(*context, _material) : nullptr;
}

void ProductionLine::Register(SceneContext& _context, int _material, ProductionLine* _line) {
  // A later line replaces the one already in the slot.
  if (ValidMaterial(_material)) _context.Links<ProductionLines>().lines[_material] = _line;
}

void ProductionLine::Unregister(SceneContext& _context, int _material, ProductionLine* _line) {
  if (!ValidMaterial(_material)) return;
  ProductionLine*& slot = _context.Links<ProductionLines>().lines[_material];
  // Clears only its own entry: if B has replaced A at index 2, A leaving afterwards keeps B
  // registered.
  if (slot == _line) slot = nullptr;
}

bool ProductionLine::AnyRegistered(SceneContext& _context) {
  for (ProductionLine* l : _context.Links<ProductionLines>().lines)
    if (l) return true;
  return false;
}

}  // namespace mm
