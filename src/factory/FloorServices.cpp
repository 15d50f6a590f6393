// Engine services for the floor's shop, arms and panels. See FloorServices.h.
#include "factory/FloorServices.h"

#include <algorithm>

#include "core/GameEvents.h"
#include "core/SaveData.h"
#include "core/SceneContext.h"
#include "platform/engine/Engine.h"
#include "platform/time/Time.h"
#include "progression/PrestigeSystem.h"
#include "ui/UIMain.h"

namespace mm::floor {

int PrestigeCount(int _line) {
  if (_line < 0 || _line > 3) return 0;
  // The running count, or the saved one read with the same clamp, so a damaged count can
  // never price the drill out of reach.
  return PrestigeSystem::PrestigeOrSaved(_line);
}

void PlaySFX(int _clip) {
  Engine* engine = Engine::Current();
  if (engine && engine->services().sound) engine->services().sound->PlayEffect(_clip);
}

void Notify(const std::string& _message) {
  if (GameEvents* events = GameEvents::Active())
    events->NotificationEventTrigger(Notification(_message, 0));
}

bool IsAnyInterfaceOpen() {
  SceneContext* context = SceneContext::Active();
  UIMain* ui = context ? context->Find<UIMain>() : nullptr;
  return ui && ui->IsAnyInterfaceOpen();
}

int64_t FrameNumber() { return Engine::Current() ? Time::frameCount() : -1; }

}  // namespace mm::floor
