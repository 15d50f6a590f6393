// Placeholder until the pointer dispatch lands.
#include "platform/ui/EventSystem.h"
namespace mm {
void EventSystem::Process() {}
bool EventSystem::IsPointerOverGameObject() const { return overUI_; }
GameObject* EventSystem::RaycastUI(Vec2) const { return nullptr; }
void EventSystem::Reset() {}
}  // namespace mm
