// Vibration: feedback strengths mapped onto the haptics library. See Vibration.h.
#include "ui/Vibration.h"

#include "platform/engine/Engine.h"
#include "ui/SettingsPopup.h"

namespace mm {

namespace {
// Null when no engine is current or it has no haptics service, so callers must check. The pointer
// is borrowed; the engine's services keep ownership.
IHaptics* Haptics() {
  Engine* engine = Engine::Current();
  return engine ? engine->services().haptics.get() : nullptr;
}
}  // namespace

void Vibration::Vibrate(int _type) {
  IHaptics* haptics = Haptics();
  // Asks the switch on each call, so a toggle takes effect at once.
  if (!SettingsPopup::vibrationEnabled || !haptics || !haptics->IsSupported()) return;
  switch (static_cast<VibrationType>(_type)) {
    case VibrationType::Light: haptics->Play(HapticPattern::LightImpact); break;
    case VibrationType::Success: haptics->Play(HapticPattern::Success); break;
    case VibrationType::Heavy: haptics->Play(HapticPattern::HeavyImpact); break;
    default: break;
  }
}

void Vibration::SetEnabled(bool _on) {
  // Without a haptics service the request is dropped.
  if (IHaptics* haptics = Haptics()) haptics->SetEnabled(_on);
}

}  // namespace mm
