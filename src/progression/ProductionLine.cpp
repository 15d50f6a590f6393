// The directory of production lines. See ProductionLine.h.
#include "progression/ProductionLine.h"
#include "platform/runtime/StaticState.h"

namespace mm {

// Keeps one non-owning pointer per material index; an index outside 0 to 3 is ignored on writes
// and answered with nullptr on reads.
MM_STATIC_STATE(ProductionLine::ResetForTests);

std::array<ProductionLine*, ProductionLine::LINE_COUNT> ProductionLine::lines{};

ProductionLine* ProductionLine::Get(int _material) {
  return _material >= 0 && _material < LINE_COUNT ? lines[_material] : nullptr;
}

void ProductionLine::Register(int _material, ProductionLine* _line) {
  if (_material >= 0 && _material < LINE_COUNT) lines[_material] = _line;
}

// A slot is emptied only by the line that holds it, so a late call from a replaced line leaves its
// successor registered.
void ProductionLine::Unregister(int _material, ProductionLine* _line) {
  if (_material >= 0 && _material < LINE_COUNT && lines[_material] == _line)
    lines[_material] = nullptr;
}

bool ProductionLine::AnyRegistered() {
  for (ProductionLine* l : lines)
    if (l) return true;
  return false;
}

void ProductionLine::ResetForTests() { lines.fill(nullptr); }

}  // namespace mm
