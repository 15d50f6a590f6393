// NameInput: typing and confirming the factory name. See NameInput.h.
#include "tutorial/NameInput.h"

#include <cmath>

#include "core/GameEvents.h"
#include "core/Notification.h"
#include "core/SaveData.h"
#include "core/SceneContext.h"
#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "platform/ui/UI.h"
#include "tutorial/FactoryName.h"
#include "tutorial/TutorialGuide.h"

namespace mm {

namespace {
const Color TYPED{0.24f, 0.2f, 0.3f, 1};
const Color HINT{0.55f, 0.53f, 0.6f, 1};
}  // namespace

void NameInput::NameUpdate(const std::string& _name) {
  factoryName = factory_name::Clean(_name);
  ShowField();
}

void NameInput::NameComplete() {
  const std::string name = factory_name::Clean(factoryName);
  if (name.empty()) {
    // Under the card, where the player looks after pressing its button.
    Notification notice(EMPTY_NAME, 0);
    notice.nearHeight = NOTICE_HEIGHT;
    GameEvents::Of(*this).NotificationEventTrigger(notice);
    return;
  }
  SaveData::SaveSet(NAME_KEY, name);
  if (TutorialGuide* guide = SceneContext::Of(*this).Find<TutorialGuide>()) guide->CloseTutorial();
  gameObject()->SetActive(false);
}

void NameInput::OnEnable() {
  caret_ = 0;
  ShowField();
}

void NameInput::Update() {
  const std::string& typed = Input::typedText();
  if (!typed.empty()) NameUpdate(factory_name::Type(factoryName, typed));
  caret_ += Time::unscaledDeltaTime();
  ShowField();
}

void NameInput::ShowField() {
  if (!fieldText) return;
  // The caret blinks after the name; the hint shows while nothing is typed.
  const bool caretOn = std::fmod(caret_, 2 * CARET_SECONDS) < CARET_SECONDS;
  if (factoryName.empty()) {
    fieldText->text = PLACEHOLDER;
    fieldText->color = HINT;
  } else {
    fieldText->text = factoryName + (caretOn ? "|" : "");
    fieldText->color = TYPED;
  }
}

}  // namespace mm
