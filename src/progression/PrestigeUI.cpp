// PrestigeUI: the prestige tab and its confirmation panel. See the header.
#include "progression/PrestigeUI.h"
#include "core/Material.h"

#include <cmath>
#include <cstdio>

#include "core/Currency.h"
#include "core/GameConstants.h"
#include "core/GameEvents.h"
#include "core/SceneContext.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/UI.h"
#include "progression/PrestigeSystem.h"
#include "progression/PrestigeUILinks.h"
#include "progression/ProductionLine.h"
#include "ui/PanelOpener.h"

namespace mm {

// Drives the pull-out prestige tab and its confirmation panel for one machine at a time. SetupUI
// picks the machine and fills both from its level and its next price. PressOpen slides the tab,
// PressPrestige opens the panel and ChoosePrestige pays and prestiges, then closes the panel and
// runs SetupUI again. The methods share machineIndex, so SetupUI has to run for the right machine
// before a purchase, and the opened flag, which decides the direction of the next slide.
MM_LINK_TABLE(PrestigeUILinks);

// Formats to two decimals, then strips trailing zeros and a bare point: 4.10 becomes 4.1x, and
// 10.00 becomes "10." and then 10x. The point stops the stripping, so zeros of the whole part
// survive.
std::string PrestigeUI::MultiplierText(float _multiplier) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.2f", static_cast<double>(_multiplier));
  std::string text = buffer;
  while (!text.empty() && text.back() == '0') text.pop_back();
  if (!text.empty() && text.back() == '.') text.pop_back();
  return text + "x";
}

// The -1 for a missing line is below any non-negative requirement, so such a machine counts as not
// ready.
int PrestigeUI::MachineLevel(SceneContext& _context, int _machine) {
  const ProductionLine* line = ProductionLine::Get(_context, _machine);
  return line ? line->LineMachineLevel() : -1;
}

void PrestigeUI::Awake() {
  SceneContext::Of(*this).Provide(this);
  if (tab) tab->anchoredPosition.x = TAB_IN_X * TAB_UNIT;
}

void PrestigeUI::OnDestroy() { SceneContext::Of(*this).Withdraw(this); }

void PrestigeUI::Update() {
  // Polled each frame so the button follows the balance. Without a PrestigeSystem it cannot be
  // pressed.
  const PrestigeSystem* system = SceneContext::Of(*this).Find<PrestigeSystem>();
  if (prestigeButton)
    prestigeButton->interactable =
        system &&
        Currency::CanAfford(CurrencyType::Money, system->ReturnPrestigeCost(machineIndex));
}

void PrestigeUI::SetupUI(int _machineIndex) {
  machineIndex = _machineIndex;
  const bool ready =
      MachineLevel(SceneContext::Of(*this), machineIndex) >= GameConstants::PRESTIGE_ITEM_REQUIRED;
  if (tab) tab->gameObject()->SetActive(ready);
  // The tutorial keeps its own once-only flag.
  if (ready) SceneContext::Of(*this).Links<PrestigeUILinks>().activateTutorial(PRESTIGE_TUTORIAL);
  const std::string name =
      names[static_cast<size_t>(Index(MaterialAt(machineIndex, Material::Diamond)))];
  for (Text* t : titleTexts)
    if (t) t->text = name + " Machine Prestige";
  if (mainText)
    mainText->text =
        "Restart your " + name + " Machine.\nIncrease your Income Factor! It's worth it!";
  const PrestigeSystem* system = SceneContext::Of(*this).Find<PrestigeSystem>();
  // Without a PrestigeSystem the titles and main text are already set, but the multiplier and
  // price keep their previous text.
  if (!system) return;
  if (multiplierText)
    multiplierText->text = MultiplierText(system->ReturnNextPrestigeSellMod(machineIndex));
  const std::string cost = Currency::ReturnCurrencySuffix(system->ReturnPrestigeCost(machineIndex));
  for (Text* t : costTexts)
    if (t) t->text = cost;
}

// Each direction has its own sequence and only that one is killed here. PressOpen must finish the
// opposite one first. In canvas units the tab travels between 57 * 2 = 114 and -163 * 2 = -326.
void PrestigeUI::Slide(float _x, float _time, bool _bounce) {
  if (!tab) return;
  Sequence& seq = _bounce ? outSeq : inSeq;
  seq.Kill();
  seq = Tweens::NewSequence(tab->gameObject());
  TweenHandle move = Tweens::AnchorPos(tab, {_x * TAB_UNIT, tab->anchoredPosition.y}, _time);
  if (_bounce) move.SetEase(Ease::OutBounce);
  seq.Append(move);
}

void PrestigeUI::PressOpen() {
  if (opened) {
    opened = false;
    // Jumps a running outward slide to its end, so that the two sequences do not pull the tab in
    // opposite directions.
    if (outSeq.IsPlaying()) outSeq.Complete();
    Slide(TAB_IN_X, IN_TIME, false);
  } else {
    opened = true;
    if (inSeq.IsPlaying()) inSeq.Complete();
    Slide(TAB_OUT_X, OUT_TIME, true);
  }
}

void PrestigeUI::ResetTab() {
  outSeq.Kill();
  inSeq.Kill();
  if (tab) Tweens::AnchorPos(tab, {TAB_IN_X * TAB_UNIT, tab->anchoredPosition.y}, RESET_TIME);
  opened = false;
}

void PrestigeUI::PressPrestige() {
  if (panelOpener) panelOpener->OpenPanel();
}

void PrestigeUI::ClosePanel() {
  if (panelOpener) panelOpener->ClosePanel();
  // This toggles, so the tab slides in only if opened is still true.
  PressOpen();
}

void PrestigeUI::ChoosePrestige() {
  PrestigeSystem* system = SceneContext::Of(*this).Find<PrestigeSystem>();
  if (!system) return;
  // Only from the open panel: a tap that lands while it closes, or after the prestige has
  // already reset the machine below the prestige level, buys nothing.
  if (panelOpener && !panelOpener->IsOpen()) return;
  if (MachineLevel(SceneContext::Of(*this), machineIndex) < GameConstants::PRESTIGE_ITEM_REQUIRED)
    return;
  // Read once, so the amount checked is the amount taken.
  const double cost = system->ReturnPrestigeCost(machineIndex);
  if (!Currency::CanAfford(CurrencyType::Money, cost)) {
    GameEvents::Of(*this).NotificationEventTrigger(Notification(NOT_ENOUGH_TEXT, 0));
    return;
  }
  // The price, the new count and the reset line land in one commit or not at all.
  PlayerPrefs::HoldCommits();
  // The result still decides whether the machine is prestiged, even after the check above.
  const bool paid = Currency::TakeCurrency(CurrencyType::Money, cost);
  if (paid) system->PrestigeMachine(machineIndex);
  // Released before the failure return, so both outcomes end the hold.
  PlayerPrefs::ReleaseCommits();
  if (!paid) {
    GameEvents::Of(*this).NotificationEventTrigger(Notification(NOT_ENOUGH_TEXT, 0));
    return;
  }
  SceneContext::Of(*this).Links<PrestigeUILinks>().forcePrestigeUICheck();
  ClosePanel();
  // Reads the level and the price again after the prestige, which hides the tab if the machine is
  // now below the required level.
  SetupUI(machineIndex);
}

}  // namespace mm
