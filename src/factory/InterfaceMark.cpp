// The open-interface mark of a floor panel. See InterfaceMark.h.
#include "factory/InterfaceMark.h"

#include "ui/UIMain.h"

namespace mm {

bool InterfaceMark::Take() {
  if (held_) return false;
  held_ = true;
  closedOutside_ = false;
  registeredWith_ = UIMain::instance;
  if (registeredWith_) registeredWith_->AddOpenInterface(this);
  return true;
}

void InterfaceMark::Release() {
  if (!held_) return;
  held_ = false;
  // Only the interface it joined, and only while that one still runs.
  if (registeredWith_ && registeredWith_ == UIMain::instance)
    registeredWith_->RemoveOpenInterface(this);
  registeredWith_ = nullptr;
}

}  // namespace mm
