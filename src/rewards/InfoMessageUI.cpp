// InfoMessageUI: the one-message pop-up. See InfoMessageUI.h.
#include "rewards/InfoMessageUI.h"

#include "core/EventQueue.h"
#include "core/GameConstants.h"
#include "core/SceneContext.h"
#include "platform/ui/UI.h"
#include "ui/PanelOpener.h"

namespace mm {

void InfoMessageUI::OnDestroy() { SceneContext::Of(*this).Withdraw(this); }

std::string InfoMessageUI::AllItemsFoundMessage(int _machineIndex) {
  return "You've discovered all the items of the " +
         GameConstants::ReturnMaterialName(_machineIndex) +
         " machine! Stay tuned for an update full of new items to discover!";
}

void InfoMessageUI::SetupInfoText(const std::string& _message) {
  if (infoText) infoText->text = _message;
  if (infoTextUnder) infoTextUnder->text = _message;
  if (EventQueue* queue = SceneContext::Of(*this).Find<EventQueue>())
    queue->AddEventToQueue(Action::Of(this, &InfoMessageUI::TriggerInfoText));
}

void InfoMessageUI::TriggerInfoText() {
  showing_ = true;
  if (panelOpener) panelOpener->OpenPanel();
}

void InfoMessageUI::Update() {
  // Closed from outside (the back key, the home button): the queue moves on as after the close
  // button, or every pop-up queued behind the message would wait for ever.
  if (!showing_ || !panelOpener || panelOpener->IsOpen() || panelOpener->opening) return;
  showing_ = false;
  if (EventQueue* queue = SceneContext::Of(*this).Find<EventQueue>())
    queue->SignalFinish(Action::Of(this, &InfoMessageUI::TriggerInfoText));
}

void InfoMessageUI::ClosePanel() {
  // Once per showing: a second tap must not finish the next pop-up in the queue as well.
  if (!panelOpener || !panelOpener->IsOpen() || panelOpener->opening) return;
  showing_ = false;
  panelOpener->ClosePanel();
  if (EventQueue* queue = SceneContext::Of(*this).Find<EventQueue>())
    queue->SignalFinish(Action::Of(this, &InfoMessageUI::TriggerInfoText));
}

}  // namespace mm
