// The drone screen: opening on the drone's choice, the selector and its refusals, one close
// for every way out. See DroneUI.h.
#include "factory/DroneUI.h"

#include <string>

#include "core/Currency.h"
#include "core/SceneContext.h"
#include "factory/Drone.h"
#include "factory/FloorServices.h"
#include "factory/VFXManager.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/UI.h"
#include "tutorial/TutorialGuide.h"

namespace mm {

namespace {
// Shows and changes which machine the delivery drone serves. Open copies the drone's queued choice
// into `assignedMaterial`, Select passes a new one to Drone::Configure, which saves it, and Update
// rewrites the status line from the drone while the screen is shown. The interface mark is taken
// in Open and given back in Close, so every path out has to pass through Close.
constexpr const char* MACHINE_NAMES[DroneUI::MACHINE_COUNT] = {"Iron", "Copper", "Gold", "Diamond"};
const Color kLocked{0.45f, 0.45f, 0.5f, 1};
}  // namespace

void DroneUI::Awake() {
  SceneContext::Of(*this).Provide(this);
  Show(false);
}

void DroneUI::OnDestroy() {
  mark_.Release();
  SceneContext::Of(*this).Withdraw(this);
}

void DroneUI::Show(bool _shown) {
  // Only the first two children are switched; the screen's own object is left as it is.
  for (int i = 0; i < 2 && i < gameObject()->childCount(); ++i)
    gameObject()->GetChild(i)->SetActive(_shown);
}

void DroneUI::Open() {
  if (opened_ || floor::IsAnyInterfaceOpen()) return;
  mark_.Take();
  opened_ = true;
  // The queued machine is read, not the served one, so a choice the drone is still travelling
  // towards already shows as chosen.
  if (const Drone* drone = SceneContext::Of(*this).Find<Drone>())
    assignedMaterial = drone->QueuedIndex() < 0 ? 0 : drone->QueuedIndex();
  Show(true);
  TurnSelector();
  const int highest = VFXManager::HighestMachineIndex();
  for (int m = 0; m < MACHINE_COUNT; ++m)
    if (Image* image = slicesImages[static_cast<size_t>(m)])
      image->color = m <= highest ? Color::White() : kLocked;
  Refresh();
  floor::PlaySFX(floor::SOUND_OPEN);
}

void DroneUI::Select(int _index) {
  if (!opened_ || _index < 0 || _index >= MACHINE_COUNT) return;
  if (_index > VFXManager::HighestMachineIndex()) return;
  assignedMaterial = _index;
  TurnSelector();
  if (Drone* drone = SceneContext::Of(*this).Find<Drone>()) drone->Configure(_index);
  Refresh();
  floor::PlaySFX(floor::SOUND_SELECT);
}

void DroneUI::Close() {
  if (!opened_) return;
  opened_ = false;
  Show(false);
  mark_.Release();
  floor::PlaySFX(floor::SOUND_CLOSE);
}

void DroneUI::Update() {
  if (!opened_) return;
  // The back key and the home button close the pop-ups; this screen follows through its own
  // close.
  if (mark_.ClosedFromOutside()) {
    Close();
    return;
  }
  Refresh();
}

// `assignedMaterial` indexes ANGLES unchecked, so it must stay within 0 to 3; Open turns -1 into 0
// and Select refuses anything outside.
void DroneUI::TurnSelector() {
  if (selectorImageTransform)
    selectorImageTransform->transform.localRotation = ANGLES[static_cast<size_t>(assignedMaterial)];
}

void DroneUI::Refresh() {
  if (!statusText) return;
  const Drone* drone = SceneContext::Of(*this).Find<Drone>();
  const int queued = drone ? drone->QueuedIndex() : assignedMaterial;
  const int served = queued < 0 ? 0 : queued;
  const double earning = drone ? drone->GetDroneEarning() : 0;
  const bool there = drone && drone->MachineIndex() == served;
  std::string text =
      std::string(there ? "Serving the " : "Flying to the ") + MACHINE_NAMES[served] + " machine";
  // The income line drops out while the drone carries nothing, as on its way back from the shop.
  if (earning > 0) text += "\n+" + Currency::ReturnCurrencySuffix(earning) + " /s";
  // Refresh runs each frame while open, so the text is assigned only when it differs.
  if (statusText->text != text) statusText->text = text;
}

}  // namespace mm
