// The main scene's links, grouped by the subsystem that declares them. Each connection finds
// its target through the context (or an object handle) at the moment of the call, never
// through a pointer copied while the scene was being built. See MainSceneLinks.h.
#include "scenes/MainSceneLinks.h"

#include <array>
#include <optional>
#include <vector>

#include "core/SceneContext.h"
#include "factory/Belt.h"
#include "factory/Extractor.h"
#include "factory/ExtractorUpgradeUI.h"
#include "factory/FloorLinks.h"
#include "factory/Inserter.h"
#include "merge/ControllerLinks.h"
#include "merge/Item.h"
#include "merge/MachineAccessPoint.h"
#include "merge/MachineSideNav.h"
#include "merge/MergeCashText.h"
#include "merge/MergeController.h"
#include "merge/MergeLinks.h"
#include "merge/MergeMachine.h"
#include "merge/MergeUI.h"
#include "merge/ProdSlotSetup.h"
#include "platform/scene/Scene.h"
#include "progression/PrestigeLinks.h"
#include "progression/PrestigeSystem.h"
#include "progression/PrestigeUI.h"
#include "rewards/ClaimPanelUI.h"
#include "rewards/CoinBoxUI.h"
#include "rewards/InfoMessageUI.h"
#include "rewards/MultiDropUI.h"
#include "rewards/NewItemPanel.h"
#include "rewards/Reward.h"
#include "scenes/FactoryFloor.h"
#include "ui/ScreenScroller.h"
#include "ui/UIMain.h"

namespace mm {

namespace {

// A component of a floor part, found again at each call through a handle to its object.
template <class T>
struct FloorPart {
  std::array<ObjectRef, FactoryFloorParts::LINE_COUNT> objects;
  T* Get(int _line) const {
    if (_line < 0 || _line >= FactoryFloorParts::LINE_COUNT) return nullptr;
    GameObject* o = objects[static_cast<size_t>(_line)].get();
    return o ? o->GetComponent<T>() : nullptr;
  }
};

// ---------------------------------------------------------------- progression

void ConnectPrestige(SceneContext& _context, const FactoryFloorParts& _floor) {
  PrestigeLinks& prestige = _context.Links<PrestigeLinks>();
  prestige.resetMergeMachine.Connect([&_context](int _line) {
    auto* access = _context.Find<MachineAccessPoint>();
    if (!access || _line < 0 || _line >= MachineAccessPoint::MACHINE_COUNT) return;
    if (MergeMachine* machine = access->machines[static_cast<size_t>(_line)])
      machine->PrestigeReset();
  });
  FloorPart<Extractor> drills;
  FloorPart<Inserter> arms;
  FloorPart<Belt> belts;
  for (size_t m = 0; m < FactoryFloorParts::LINE_COUNT; ++m) {
    drills.objects[m] = _floor.extractors[m] ? _floor.extractors[m]->gameObject() : nullptr;
    arms.objects[m] = _floor.inserters[m];
    belts.objects[m] = _floor.extractorBelts[m] ? _floor.extractorBelts[m]->gameObject() : nullptr;
  }
  prestige.resetExtractor.Connect([drills](int _line) {
    if (Extractor* drill = drills.Get(_line)) drill->PrestigeReset();
  });
  prestige.resetInserter.Connect([arms](int _line) {
    if (Inserter* arm = arms.Get(_line)) arm->PrestigeReset();
  });
  prestige.resetExtractorBelt.Connect([belts](int _line) {
    if (Belt* belt = belts.Get(_line)) belt->PrestigeReset();
  });
}

// ---------------------------------------------------------------- merge

// A part of the interface, the rewards or progression that the merge links reach, found when
// the link is called. These parts still keep their own `instance`; once they provide
// themselves to the context this reads `return _context.Find<T>();`.
template <class T>
T* Part(SceneContext& /*_context*/) {
  return T::instance;
}
}  // namespace

void ConnectMergeViewLinks(SceneContext& _context) {
  MergeLinks& merge = _context.Links<MergeLinks>();
  merge.updateProgressBar.Connect([&_context](bool _instant, float _progress, int _level) {
    if (MergeUI* ui = _context.Find<MergeUI>()) ui->UpdateProgressBar(_instant, _progress, _level);
  });
  merge.updateSlotUI.Connect([&_context] {
    if (ProdSlotSetup* slots = _context.Find<ProdSlotSetup>()) slots->UpdateSlotUI();
  });
  merge.triggerBinUI.Connect([&_context](double _value) {
    if (MergeUI* ui = _context.Find<MergeUI>()) ui->TriggerBinUI(_value);
  });
  merge.showEmptyProdIndicators.Connect([&_context](bool _show, int _index) {
    if (MergeUI* ui = _context.Find<MergeUI>()) ui->ShowEmptyProdIndicators(_show, _index);
  });
  merge.playProductionParticles.Connect([&_context](int _k) {
    if (MergeUI* ui = _context.Find<MergeUI>()) ui->PlayProductionParticles(_k);
  });
  merge.getEmptyGradient.Connect([&_context]() -> std::optional<Color> {
    if (const MergeUI* ui = _context.Find<MergeUI>()) return ui->GetEmptyGradient();
    return std::nullopt;
  });
  merge.notifyMergeAvailable.Connect([&_context](int _machine) {
    if (MachineSideNav* nav = _context.Find<MachineSideNav>()) nav->NotifyMergeAvailable(_machine);
  });
  merge.openMachine.Connect([&_context](int _machine) {
    if (MachineSideNav* nav = _context.Find<MachineSideNav>()) nav->OpenMachine(_machine);
  });
  // A prestige closes every menu.
  merge.closeAllMenus.Connect([&_context] {
    if (UIMain* ui = Part<UIMain>(_context)) ui->CloseAllMenus();
  });

  ControllerLinks& controller = _context.Links<ControllerLinks>();
  controller.setupOnOpening.Connect([&_context](int _machine, int _level) {
    MergeUI* ui = _context.Find<MergeUI>();
    if (!ui) return;
    MergeController* c = _context.Find<MergeController>();
    ui->SetupOnOpening(c ? c->shopInterface : nullptr, c, _machine, _level);
  });
  controller.updateValueText.Connect([&_context](const std::vector<double>& _values) {
    if (MergeUI* ui = _context.Find<MergeUI>()) ui->UpdateValueText(_values);
  });
  controller.toggleShopAlert.Connect([&_context](int _machine, bool _on) {
    if (MergeUI* ui = _context.Find<MergeUI>()) ui->ToggleShopAlert(_machine, _on);
  });
  controller.triggerCashText.Connect([&_context](Vec3 _position, double _amount) {
    if (MergeCashText* cash = _context.Find<MergeCashText>())
      cash->TriggerCashText(_amount, _position);
  });
  // A merge that makes a new tier opens the new item panel; the last tier of a chain shows
  // the information message.
  controller.setupNewItem.Connect([&_context](int _machine, int _tier) {
    if (NewItemPanel* panel = Part<NewItemPanel>(_context)) panel->SetupNewItem(_machine, _tier);
  });
  controller.setupInfoText.Connect([&_context](const char* _text) {
    if (InfoMessageUI* message = Part<InfoMessageUI>(_context)) message->SetupInfoText(_text);
  });
  // A press on the board does nothing while a pop-up is up (the item shop, a level-up, an
  // offer): the board answers to its own check, not only to what covers it on screen.
  controller.isPopupOpen.Connect([&_context] {
    const UIMain* ui = Part<UIMain>(_context);
    return ui && ui->IsPopupOpen();
  });
  // The top bar's cash shows over the item shop, so a player sees what the cards cost against it.
  controller.bringTopBarForward.Connect([&_context](bool _forward) {
    if (UIMain* ui = Part<UIMain>(_context)) ui->BringTopBarForward(_forward);
  });
}

namespace {

// The board's calls to the parts built around the merge view: the prestige tab, the claim,
// coin-box and multi-drop panels and the world scroller.
void ConnectMerge(SceneContext& _context) {
  ConnectMergeViewLinks(_context);
  MergeLinks& merge = _context.Links<MergeLinks>();
  merge.setupPrestigeUI.Connect([&_context](int _machine) {
    if (PrestigeUI* tab = Part<PrestigeUI>(_context)) tab->SetupUI(_machine);
  });
  merge.getPrestige.Connect(&PrestigeSystem::PrestigeOrSaved);
  // The new production slot only informs: the machine has already opened it.
  merge.claimProductionSlot.Connect([&_context](int, int _amount) {
    Reward reward;
    reward.SetupReward(RewardType::productionSlot, _amount, false);
    if (ClaimPanelUI* panel = Part<ClaimPanelUI>(_context)) panel->SetupClaimPanel(reward);
  });
  merge.stopWorldMovement.Connect(&ScreenScroller::StopWorldMovement);
  merge.worldScrolling.Connect(&ScreenScroller::IsWorldScrolling);
  // openMachineUI and activateTutorial stay open: see MergeLinks.h.

  ControllerLinks& controller = _context.Links<ControllerLinks>();
  controller.triggerCoinBoxPanel.Connect([&_context](int) {
    if (CoinBoxUI* panel = Part<CoinBoxUI>(_context)) panel->TriggerCoinBoxPanel();
  });
  controller.setupMultiDrop.Connect(
      [&_context](int _amount, int _machine, int _tier, bool, MergeMachine*) {
        if (MultiDropUI* panel = Part<MultiDropUI>(_context))
          panel->SetupMultiDrop(_amount, _machine, _tier, false, _machine);
      });
  // goToMachineUI stays open: see ControllerLinks.h.
}

}  // namespace

// ---------------------------------------------------------------- factory

void ConnectFloorLinks(SceneContext& _context) {
  FloorLinks& floor = _context.Links<FloorLinks>();
  // A tap on a drill opens its own panel, or the scene's, while the scene has one.
  floor.openUpgradePanel.Connect([&_context](ExtractorUpgradeUI* _panel, Extractor* _drill) {
    ExtractorUpgradeUI* shared = _context.Find<ExtractorUpgradeUI>();
    if (!shared) return;
    (_panel ? _panel : shared)->OpenInterface(_drill);
  });
  // Taps on the floor ask the scroller whether the finger was dragging.
  floor.worldScrolling.Connect(&ScreenScroller::IsWorldScrolling);
  // The one-owner check learns the boards' goods from the machines' index, while there is one.
  floor.machineHeld.Connect([&_context](std::vector<uint64_t>& _ids) {
    const MachineAccessPoint* access = _context.Find<MachineAccessPoint>();
    if (!access) return false;
    access->MachinesHeld(_ids);
    return true;
  });
  floor.goodLeaving.Connect([&_context](const BeltGood& _good) {
    return _context.Find<MachineAccessPoint>() && MachineAccessPoint::GoodLeaving(_good);
  });
}

void ConnectMainSceneLinks(Scene& _scene, const FactoryFloorParts& _floor) {
  SceneContext& context = SceneContext::Of(_scene);
  ConnectPrestige(context, _floor);
  ConnectMerge(context);
  ConnectFloorLinks(context);
  // In the player's build a link nothing connected is a fault worth hearing of.
  context.ReportUnconnectedLinks();
}

}  // namespace mm
