// GoldenBoxPopup: the pop-up in which golden boxes fly into the merge machine that received
// them. It only shows what has already been given (the boxes are on the board before it
// opens), so closing it early loses nothing.
// Owns: the box flights and the machine's squeeze. Relies on: the scene context (it provides itself
// there and finds its peers there), PanelOpener, EventQueue, AudioManager, UIParticleBurst, the
// engine's tweens.
#pragma once
#include <vector>

#include "platform/routines/Routine.h"
#include "platform/scene/Component.h"
#include "platform/tweens/Tweens.h"

namespace mm {

class GameObject;
class PanelOpener;
class UIParticleBurst;

class GoldenBoxPopup : public ComponentT<GoldenBoxPopup> {
 public:
  static constexpr float SHOW_SECONDS = 4.0f;
  static constexpr int SFX_ARRIVE = 11;

  std::vector<GameObject*> goldenBoxes;
  GameObject* machineContainer = nullptr;  // one picture per machine, then one always shown
  UIParticleBurst* goldPS = nullptr;
  PanelOpener* panelOpener = nullptr;
  Sequence machineSqueezeSeq;

  void ShowGoldenBoxGiven(int _machineIndex);
  void TriggerGoldenBoxPopup();

  void Awake() override;
  void OnDestroy() override;
  const char* TypeName() const override { return "GoldenBoxPopup"; }

 private:
  GameObject* ShownMachine() const;
  void Squeeze();
  Routine CloseAfter();
  int machineIndex_ = 0;
  bool showing_ = false;
};

}  // namespace mm
