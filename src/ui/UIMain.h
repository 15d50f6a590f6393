// UIMain: the single owner of the game's full-screen menus and pop-ups. It finds the panels
// under its menu and pop-up folders at start-up, keeps at most one menu open, tells the
// world's tap handlers whether any interface is up, drives the back button, the back key's
// "close the top panel" and the bottom navigation bar's buttons, and holds two tables other
// screens read: the currency icons and one UIStyle per production line.
// Calls that must reach higher subsystems (closing the merge view, the camera size, refreshing
// the quest book, the scroller's camera move) go out through InterfaceLinks, which the scene
// connects.
// Owns: the menu and pop-up lists, the back button's slide, the go-to request. Relies on:
// PanelOpener, InterfaceLinks, and through the scene context EventQueue, the tutorial
// queries and AudioManager.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "core/Listener.h"
#include "core/Material.h"
#include "platform/scene/Component.h"
#include "platform/scene/Scene.h"
#include "platform/tweens/Tweens.h"
#include "ui/UIStyle.h"

namespace mm {

class PanelOpener;
class RectTransform;
class Canvas;
class Text;
class OpenInterfaceQuery;
class MenuCloseGuard;

// Children of the menu folder, in this order (the order is part of the scene).
enum class MenuIndex : int {
  Quests = 0,
  Profile = 1,
  Boost = 2,
  Shop = 3,
  SlotMachine = 4,
  ExtractorUpgrades = 5
};

class UIMain : public ComponentT<UIMain> {
 public:
  static constexpr int CURRENCY_ICON_COUNT = 11;
  static constexpr int MATERIAL_COUNT = mm::MATERIAL_COUNT;
  static constexpr float BACK_BUTTON_HIDDEN_Y = -230;
  static constexpr float BACK_BUTTON_OVERSHOOT_Y = 60;
  static constexpr float BACK_BUTTON_SHOWN_Y = 27;
  static constexpr float BACK_BUTTON_AWAY_Y = -280;
  static constexpr int TOP_BAR_FORWARD_ORDER = 260;
  static constexpr int TOP_BAR_BACK_ORDER = 211;
  static constexpr int SFX_CLOSE = 2;
  static constexpr int SFX_OPEN = 7;

  // Scene settings.
  GameObject* menuFolder = nullptr;
  GameObject* popupFolder = nullptr;
  PanelOpener* machinePanel = nullptr;  // the merge machine's panel, when the merge view sets it
  RectTransform* backButton = nullptr;
  GameObject* speedBoostPerk = nullptr;
  GameObject* incomeMultiplierPerk = nullptr;
  Text* earningTimerText = nullptr;
  Text* earningTimerTextUnder = nullptr;
  Text* speedBoostTimerText = nullptr;
  Text* speedBoostTimerTextShadow = nullptr;
  Canvas* topBarCanvas = nullptr;  // the top bar's drawing layer, set by the top bar
  std::array<std::string, CURRENCY_ICON_COUNT> currencyIcons;  // picture ids
  std::array<mm::UIStyle, MATERIAL_COUNT> UIStyle;

  // State.
  std::vector<PanelOpener*> menuOpeners;
  std::vector<PanelOpener*> popupOpeners;
  bool questOpened = false;
  ObjectRef goToTransform;

  void AddOpenInterface(OpenInterfaceQuery* _query);
  void RemoveOpenInterface(OpenInterfaceQuery* _query);
  // A menu that may refuse to close; null clears it. Every close of menu `_menu` asks it.
  void SetMenuCloseGuard(int _menu, const MenuCloseGuard* _guard);
  // False while an open menu refuses to close: then no menu closes and no other opens.
  bool OpenMenusMayClose() const;

  void OpenMenu(int _index);
  void CloseAllMenus();
  void CloseAllPopups();
  bool IsAnyInterfaceOpen() const;
  bool IsPopupOpen() const;
  bool IsMenuOpen(int _index) const;
  int OpenMenuCount() const;
  int OpenPopupCount() const;
  // The back key and the on-screen back button: pop-ups first, else the open menu.
  void CloseTopPanel();
  void PressNavBar(int _buttonIndex);
  void ShowBackButton(bool _flag);
  void HideBackButtonOnOverWorld();
  void OpenMachineUI(bool _status);
  void GoToMachineUI();
  void TurnPerkOn(int _perkIndex, bool _flag);
  void BringTopBarForward(bool _flag);
  void SetupCloseAndGoto(GameObject* _target);
  void TriggerGoTo();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  const char* TypeName() const override { return "UIMain"; }

 private:
  void CollectPanels();
  void PlaySFX(int _index);
  std::vector<OpenInterfaceQuery*> openInterfaces_;
  std::vector<const MenuCloseGuard*> closeGuards_;  // by menu index
  Sequence backSeq_;
  bool collected_ = false;
};

}  // namespace mm
