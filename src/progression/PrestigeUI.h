// PrestigeUI: the pull-out prestige tab of the merge view and its confirmation panel. The tab
// shows once the open machine has reached the prestige level; its button opens the panel,
// whose confirm button pays the price and prestiges the machine. Every guard of the prestige
// sits in ChoosePrestige itself (the button's look only mirrors them), and the payment, the
// count and the line's reset are written in one commit, so a quit at any point leaves the
// line either reset and paid for or untouched.
// Owns: the tab's slides and the panel's texts. Relies on: PrestigeSystem, Currency,
// PanelOpener, the production-line directory (the machine's level), PlayerPrefs' commit
// hold, the notification event, the scene context (it provides itself there), and
// PrestigeUILinks to parts above it (the merge view's prestige star and the tutorial starter).
#pragma once
#include <array>
#include <string>

#include "platform/scene/Component.h"
#include "platform/tweens/Tweens.h"
#include "tutorial/TutorialIds.h"

namespace mm {

class Button;
class PanelOpener;
class RectTransform;
class SceneContext;
class Text;

class PrestigeUI : public ComponentT<PrestigeUI> {
 public:
  // Tab positions in the tab's layout units (TAB_UNIT canvas units each): out shows it whole,
  // in leaves only its handle.
  static constexpr float TAB_OUT_X = 57;
  static constexpr float TAB_IN_X = -163;
  static constexpr float TAB_UNIT = 2;
  static constexpr float OUT_TIME = 0.2f;
  static constexpr float IN_TIME = 0.1f;
  static constexpr float RESET_TIME = 0.01f;
  static constexpr int PRESTIGE_TUTORIAL = tutorial::PRESTIGE_UNLOCK;
  static inline const char* NOT_ENOUGH_TEXT = "Not enough Money";

  // Scene settings.
  RectTransform* tab = nullptr;
  std::array<Text*, 2> titleTexts{};
  Text* mainText = nullptr;
  std::array<std::string, 4> names{};  // machine names, index = machine
  PanelOpener* panelOpener = nullptr;  // the confirmation panel
  Text* multiplierText = nullptr;
  std::array<Text*, 2> costTexts{};
  Button* prestigeButton = nullptr;  // the panel's confirm button

  bool opened = false;
  int machineIndex = 0;

  void SetupUI(int _machineIndex);
  void PressOpen();
  void PressPrestige();
  void ChoosePrestige();
  void ClosePanel();
  void ResetTab();

  // "0.##" followed by "x": 4.1x, 7.2x, 1x.
  static std::string MultiplierText(float _multiplier);
  // The machine's level as its line in `_context` reports it; -1 when no line is registered.
  static int MachineLevel(SceneContext& _context, int _machine);

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  const char* TypeName() const override { return "PrestigeUI"; }

 private:
  void Slide(float _x, float _time, bool _bounce);
  Sequence outSeq;
  Sequence inSeq;
};

}  // namespace mm
