// NameInput: the factory-name entry of the intro's last step. The field (`NameInput/Field`)
// takes what the keyboard types while the panel shows (a script types with its `type` verb);
// the confirm button (`NameInput/Confirm`) stores a name that is not empty in "player_name"
// and ends the tutorial, or says "Please enter a name" and keeps the panel open.
// Owns: the name being typed. Relies on: FactoryName (its rules), Input (typed text),
// SaveData, GameEvents (the notice), TutorialGuide (the end of the tutorial).
#pragma once
#include <string>

#include "platform/scene/Component.h"

namespace mm {

class Text;

class NameInput : public ComponentT<NameInput> {
 public:
  static constexpr const char* NAME_KEY = "player_name";
  static constexpr const char* EMPTY_NAME = "Please enter a name";
  static constexpr const char* PLACEHOLDER = "Your factory's name";
  static constexpr float CARET_SECONDS = 0.5f;
  static constexpr float NOTICE_HEIGHT = 0.25f;  // of the screen, from the bottom

  Text* fieldText = nullptr;
  std::string factoryName;

  // The field's text changed: it becomes the name (cleaned).
  void NameUpdate(const std::string& _name);
  // The confirm button.
  void NameComplete();

  void OnEnable() override;
  void Update() override;
  const char* TypeName() const override { return "NameInput"; }

 private:
  void ShowField();
  float caret_ = 0;
};

}  // namespace mm
