// InfoMessageUI: a pop-up with one message (a machine whose items have all been found). It
// waits its turn in the event queue and tells the queue when the player closes it, with its
// button or from outside (the back key and the home button close every pop-up).
// Owns: nothing beyond its texts. Relies on: the scene context (it provides itself there and
// finds its peers there), PanelOpener, EventQueue.
#pragma once
#include <string>

#include "core/SceneContext.h"
#include "platform/scene/Component.h"

namespace mm {

class Text;
class PanelOpener;

class InfoMessageUI : public ComponentT<InfoMessageUI> {
 public:
  Text* infoText = nullptr;
  Text* infoTextUnder = nullptr;
  PanelOpener* panelOpener = nullptr;

  // "You've discovered all the items of the Iron machine! ..."
  static std::string AllItemsFoundMessage(int _machineIndex);

  void SetupInfoText(const std::string& _message);
  void TriggerInfoText();
  void ClosePanel();

  void Awake() override { SceneContext::Of(*this).Provide(this); }
  void Update() override;
  void OnDestroy() override;
  const char* TypeName() const override { return "InfoMessageUI"; }

 private:
  bool showing_ = false;  // opened by the queue and not yet closed
};

}  // namespace mm
