// UIMain: menus, pop-ups, the navigation buttons and the back button. See UIMain.h.
#include "ui/UIMain.h"

#include <algorithm>

#include "core/EventQueue.h"
#include "core/SceneContext.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/UI.h"
#include "tutorial/TutorialGuide.h"
#include "tutorial/TutorialIds.h"
#include "ui/AudioManager.h"
#include "ui/InterfaceLinks.h"
#include "ui/MenuCloseGuard.h"
#include "ui/OpenInterfaceQuery.h"
#include "ui/PanelOpener.h"

namespace mm {

MM_LINK_TABLE(InterfaceLinks);

namespace {
// Navigation buttons, in the bar's order.
enum NavButton : int {
  NAV_QUESTS = 0,
  NAV_PROFILE = 1,
  NAV_HOME = 2,
  NAV_BOOST = 3,
  NAV_SHOP = 4,
  NAV_GEMS = 5,
  NAV_TIME_WARP = 6
};
// Tutorial component ids that may use the home and shop buttons during a step.
constexpr int HOME_COMPONENT = tutorial::BACK_TO_WORLD;
constexpr int SHOP_COMPONENT = tutorial::NEXT_STEP_BUTTON;
constexpr int ANY_COMPONENT = -1;
}  // namespace

void UIMain::Awake() { SceneContext::Of(*this).Provide(this); }

void UIMain::OnDestroy() { SceneContext::Of(*this).Withdraw(this); }

void UIMain::Start() {
  CollectPanels();
  if (backButton) {
    backButton->anchoredPosition.y = BACK_BUTTON_HIDDEN_Y;
    backButton->gameObject()->SetActive(false);
  }
}

void UIMain::CollectPanels() {
  if (collected_) return;
  collected_ = true;
  auto collect = [](GameObject* folder, std::vector<PanelOpener*>& out) {
    out.clear();
    if (!folder) return;
    for (const auto& child : folder->children())
      if (auto* opener = child->GetComponent<PanelOpener>()) out.push_back(opener);
  };
  collect(menuFolder, menuOpeners);
  collect(popupFolder, popupOpeners);
}

void UIMain::PlaySFX(int _index) {
  if (AudioManager* audio = SceneContext::Of(*this).Find<AudioManager>()) audio->PlaySFX(_index);
}

void UIMain::AddOpenInterface(OpenInterfaceQuery* _query) {
  if (_query &&
      std::find(openInterfaces_.begin(), openInterfaces_.end(), _query) == openInterfaces_.end())
    openInterfaces_.push_back(_query);
}

void UIMain::RemoveOpenInterface(OpenInterfaceQuery* _query) {
  std::erase(openInterfaces_, _query);
}

void UIMain::SetMenuCloseGuard(int _menu, const MenuCloseGuard* _guard) {
  if (_menu < 0) return;
  if (_menu >= static_cast<int>(closeGuards_.size())) closeGuards_.resize(size_t(_menu) + 1);
  closeGuards_[size_t(_menu)] = _guard;
}

bool UIMain::OpenMenusMayClose() const {
  for (size_t i = 0; i < closeGuards_.size() && i < menuOpeners.size(); ++i)
    if (closeGuards_[i] && menuOpeners[i]->IsOpen() && !closeGuards_[i]->MayCloseMenu())
      return false;
  return true;
}

void UIMain::OpenMenu(int _index) {
  CollectPanels();
  if (_index < 0 || _index >= static_cast<int>(menuOpeners.size())) return;
  // A menu that holds on (a pull under way) is neither closed nor covered by another.
  if (!IsMenuOpen(_index) && !OpenMenusMayClose()) return;
  if (_index == static_cast<int>(MenuIndex::Profile) && TutorialGuide::IsTutorialActive(*this, -1))
    return;
  SceneContext::Of(*this).Links<InterfaceLinks>().closeMergeInterface();
  for (int i = 0; i < static_cast<int>(menuOpeners.size()); ++i) {
    PanelOpener* menu = menuOpeners[size_t(i)];
    if (!menu->IsOpen()) continue;
    if (i == _index) return;
    // A menu still zooming in is closed all the same: two menus must never stay up together.
    menu->ForceClose();
  }
  menuOpeners[size_t(_index)]->OpenPanel();
  if (_index == static_cast<int>(MenuIndex::Profile)) PlaySFX(SFX_OPEN);
  ShowBackButton(true);
}

void UIMain::CloseAllMenus() {
  CollectPanels();
  for (size_t i = 0; i < menuOpeners.size(); ++i) {
    PanelOpener* menu = menuOpeners[i];
    if (!menu->IsOpen()) continue;
    if (i < closeGuards_.size() && closeGuards_[i] && !closeGuards_[i]->MayCloseMenu()) continue;
    menu->ForceClose();
  }
  questOpened = false;
  SceneContext::Of(*this).Links<InterfaceLinks>().closeMergeInterface();
  SceneContext::Of(*this).Links<InterfaceLinks>().cameraSize.Invoke(false);
}

void UIMain::CloseAllPopups() {
  CollectPanels();
  for (PanelOpener* popup : popupOpeners) popup->ClosePanel();
  // A screen's close may show the next queued pop-up, which joins or leaves the list: walk a
  // copy, and ask only those still on the list.
  const std::vector<OpenInterfaceQuery*> queries = openInterfaces_;
  for (OpenInterfaceQuery* q : queries)
    if (std::find(openInterfaces_.begin(), openInterfaces_.end(), q) != openInterfaces_.end() &&
        q->IsInterfaceOpen())
      q->CloseInterface();
}

bool UIMain::IsMenuOpen(int _index) const {
  return _index >= 0 && _index < static_cast<int>(menuOpeners.size()) &&
         menuOpeners[size_t(_index)]->IsOpen();
}

int UIMain::OpenMenuCount() const {
  return static_cast<int>(
      std::count_if(menuOpeners.begin(), menuOpeners.end(), [](auto* p) { return p->IsOpen(); }));
}

int UIMain::OpenPopupCount() const {
  return static_cast<int>(
      std::count_if(popupOpeners.begin(), popupOpeners.end(), [](auto* p) { return p->IsOpen(); }));
}

bool UIMain::IsPopupOpen() const {
  if (OpenPopupCount() > 0) return true;
  for (const OpenInterfaceQuery* q : openInterfaces_)
    if (q->IsInterfaceOpen()) return true;
  return false;
}

bool UIMain::IsAnyInterfaceOpen() const { return OpenMenuCount() > 0 || IsPopupOpen(); }

void UIMain::CloseTopPanel() {
  CollectPanels();
  // A menu that holds on keeps the back button too.
  if (!IsPopupOpen() && !OpenMenusMayClose()) return;
  HideBackButtonOnOverWorld();
  if (IsPopupOpen()) {
    CloseAllPopups();
  } else if (OpenMenuCount() > 0) {
    CloseAllMenus();
  }
}

void UIMain::PressNavBar(int _buttonIndex) {
  CollectPanels();
  // While an open menu holds on, the bar leads nowhere (home would close it, the others cover it).
  if (!OpenMenusMayClose()) return;
  switch (_buttonIndex) {
    case NAV_QUESTS:
      if (TutorialGuide::IsTutorialComponentDisabled(*this, ANY_COMPONENT)) return;
      if (IsMenuOpen(static_cast<int>(MenuIndex::Quests))) return;
      OpenMenu(static_cast<int>(MenuIndex::Quests));
      questOpened = true;
      PlaySFX(SFX_OPEN);
      break;
    case NAV_PROFILE:
      if (TutorialGuide::IsTutorialComponentDisabled(*this, ANY_COMPONENT)) return;
      OpenMenu(static_cast<int>(MenuIndex::Profile));
      break;
    case NAV_HOME:
      if (TutorialGuide::IsTutorialComponentDisabled(*this, HOME_COMPONENT)) return;
      CloseAllMenus();
      CloseAllPopups();
      ShowBackButton(false);
      PlaySFX(SFX_CLOSE);
      break;
    case NAV_BOOST:
      // Never refused: a tutorial step may send the player to the batteries.
      OpenMenu(static_cast<int>(MenuIndex::Boost));
      break;
    case NAV_SHOP:
    case NAV_GEMS:
    case NAV_TIME_WARP:
      if (TutorialGuide::IsTutorialComponentDisabled(*this, SHOP_COMPONENT)) return;
      OpenMenu(static_cast<int>(MenuIndex::Shop));
      if (_buttonIndex == NAV_GEMS) PlaySFX(SFX_OPEN);
      break;
    default: return;
  }
  // The quest book, the profile list and the shop's section follow the button; the battery
  // interface closes and, for the quest book, the world's machine container hides.
  SceneContext::Of(*this).Links<InterfaceLinks>().navBarPressed.Invoke(_buttonIndex);
  SceneContext::Of(*this).Links<InterfaceLinks>().closeMergeInterface();
}

void UIMain::ShowBackButton(bool _flag) {
  if (!backButton) return;
  backSeq_.Kill();
  GameObject* button = backButton->gameObject();
  if (_flag) {
    button->SetActive(true);
    backButton->anchoredPosition.y = BACK_BUTTON_HIDDEN_Y;
    const float x = backButton->anchoredPosition.x;
    backSeq_ = Tweens::NewSequence(button);
    backSeq_.Append(Tweens::AnchorPos(backButton, {x, BACK_BUTTON_OVERSHOOT_Y}, 0.2f))
        .Append(Tweens::AnchorPos(backButton, {x, BACK_BUTTON_SHOWN_Y}, 0.05f));
  } else if (button->activeSelf()) {
    const float x = backButton->anchoredPosition.x;
    backSeq_ = Tweens::NewSequence(button);
    backSeq_.Append(Tweens::AnchorPos(backButton, {x, BACK_BUTTON_AWAY_Y}, 0.2f))
        .AppendCallback([button] { button->SetActive(false); });
  }
}

void UIMain::HideBackButtonOnOverWorld() {
  if (OpenMenuCount() + OpenPopupCount() <= 1) ShowBackButton(false);
}

void UIMain::OpenMachineUI(bool _status) {
  if (!machinePanel) return;
  if (_status) {
    machinePanel->OpenPanel();
  } else {
    machinePanel->ClosePanel();
  }
}

void UIMain::GoToMachineUI() { ShowBackButton(true); }

void UIMain::TurnPerkOn(int _perkIndex, bool _flag) {
  GameObject* perk = _perkIndex == 0 ? speedBoostPerk : incomeMultiplierPerk;
  if (perk) perk->SetActive(_flag);
}

void UIMain::BringTopBarForward(bool _flag) {
  if (topBarCanvas) topBarCanvas->sortingOrder = _flag ? TOP_BAR_FORWARD_ORDER : TOP_BAR_BACK_ORDER;
}

void UIMain::SetupCloseAndGoto(GameObject* _target) {
  goToTransform = _target;
  if (EventQueue* queue = SceneContext::Of(*this).Find<EventQueue>())
    queue->AddEventToQueue(Action::Of(this, &UIMain::TriggerGoTo));
}

void UIMain::TriggerGoTo() {
  CloseAllMenus();
  GameObject* target = goToTransform.get();
  if (!target || !SceneContext::Of(*this).Links<InterfaceLinks>().autoMove(target)) {
    // Nothing will move the camera (or the target went): finish now, or the queue would wait
    // for a move that never ends and hold every later pop-up.
    if (EventQueue* queue = SceneContext::Of(*this).Find<EventQueue>())
      queue->SignalFinish(Action::Of(this, &UIMain::TriggerGoTo));
  }
}

}  // namespace mm
