// DroneUI: the drone screen. Four selector buttons, one per machine, send the drone to that
// machine; a pointer turns to the chosen one, and a machine not yet open shows grey and is
// refused. The screen opens on the drone's current choice. Its close button, the backdrop, the
// back key and the home button all end in Close (the last two through the interface mark).
// One screen per scene; its first child is the backdrop, its second the card.
// Owns: the screen's state. Relies on: Drone (found through the scene context), VFXManager
// (which machines are open), the floor services, InterfaceMark.
#pragma once
#include <array>

#include "factory/InterfaceMark.h"
#include "platform/scene/Component.h"

namespace mm {

class GameObject;
class Image;
class Text;

class DroneUI : public ComponentT<DroneUI> {
 public:
  static constexpr int MACHINE_COUNT = 4;
  // The pointer's angle per machine, degrees: Iron, Copper, Gold, Diamond.
  static constexpr std::array<float, MACHINE_COUNT> ANGLES{0, -90, 90, 180};

  GameObject* selectorImageTransform = nullptr;      // the pointer
  std::array<Image*, MACHINE_COUNT> slicesImages{};  // one picture per machine
  Text* statusText = nullptr;                        // what the drone serves and earns
  int assignedMaterial = 0;

  void Open();
  // The selector buttons; refused for a machine not yet open or while the screen is shut.
  void Select(int _index);
  void Close();
  bool IsOpen() const { return opened_; }
  int Assigned() const { return assignedMaterial; }

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  const char* TypeName() const override { return "DroneUI"; }

 private:
  void Show(bool _shown);
  void TurnSelector();
  void Refresh();
  InterfaceMark mark_;
  bool opened_ = false;
};

}  // namespace mm
