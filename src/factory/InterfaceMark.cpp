// The open-interface mark of a floor panel. See InterfaceMark.h.
#include "factory/InterfaceMark.h"

#include "core/SceneContext.h"
#include "ui/UIMain.h"

namespace mm {

namespace {
// A mark belongs to no component, so it reaches the interface of the running scene.
UIMain* ActiveInterface() {
  SceneContext* context = SceneContext::Active();
  return context ? context->Find<UIMain>() : nullptr;
}
}  // namespace

bool InterfaceMark::Take() {
  if (held_) return false;
  held_ = true;
  closedOutside_ = false;
  registeredWith_ = ActiveInterface();
  if (registeredWith_) registeredWith_->AddOpenInterface(this);
  return true;
}

void InterfaceMark::Release() {
  if (!held_) return;
  held_ = false;
  // Only the interface it joined, and only while that one still runs.
  if (registeredWith_ && registeredWith_ == ActiveInterface())
    registeredWith_->RemoveOpenInterface(this);
  registeredWith_ = nullptr;
}

}  // namespace mm
