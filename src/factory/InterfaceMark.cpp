// The open-interface count of a floor panel. See InterfaceMark.h.
#include "factory/InterfaceMark.h"

#include "ui/UIMain.h"

namespace mm {

bool InterfaceMark::Take() {
  if (held_) return false;
  held_ = true;
  if (UIMain::instance) ++UIMain::instance->openPopups;
  return true;
}

void InterfaceMark::Release() {
  if (!held_) return;
  held_ = false;
  // The count may already be cleared by the back key; it never goes below nothing.
  if (UIMain::instance && UIMain::instance->openPopups > 0) --UIMain::instance->openPopups;
}

bool InterfaceMark::ClosedFromOutside() const {
  return held_ && UIMain::instance && UIMain::instance->openPopups <= 0;
}

}  // namespace mm
