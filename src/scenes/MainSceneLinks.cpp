// The main scene's links, grouped by the subsystem that declares them. Each connection finds
// its target through the context (or an object handle) at the moment of the call, never
// through a pointer copied while the scene was being built. See MainSceneLinks.h.
#include "scenes/MainSceneLinks.h"

#include <array>

#include "ads/Adverts.h"
#include "app/GameManager.h"
#include "core/Currency.h"
#include "core/SceneContext.h"
#include "factory/Belt.h"
#include "factory/Extractor.h"
#include "factory/Inserter.h"
#include "factory/VFXManager.h"
#include "merge/MachineAccessPoint.h"
#include "merge/MergeController.h"
#include "merge/MergeMachine.h"
#include "merge/MergeUI.h"
#include "platform/scene/Scene.h"
#include "progression/EarningBoostManager.h"
#include "progression/OfflineEarnings.h"
#include "progression/PlayerStats.h"
#include "progression/PrestigeLinks.h"
#include "rewards/NewItemPanel.h"
#include "rewards/QuestManager.h"
#include "rewards/RewardGrants.h"
#include "scenes/FactoryFloor.h"
#include "ui/AudioManager.h"
#include "ui/InterfaceLinks.h"
#include "ui/ScreenScroller.h"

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

// ---------------------------------------------------------------- interface

void ConnectInterface(SceneContext& _context) {
  InterfaceLinks& ui = _context.Links<InterfaceLinks>();
  ui.closeMergeInterface.Connect([] {
    if (MergeUI::instance) MergeUI::instance->CloseFromInterface();
  });
  ui.autoMove.Connect([&_context](GameObject* _target) {
    ScreenScroller* scroller = _context.Find<ScreenScroller>();
    if (!scroller) return false;
    scroller->OnGoTo(_target);
    return true;
  });
  ui.playerLevel.Connect([] { return PlayerStats::playerLevel; });
  // ui.openDroneScreen stays open: the drone is not built yet.
}

// ---------------------------------------------------------------- rewards

MergeMachine* MachineOf(SceneContext& _context, int _machine) {
  auto* access = _context.Find<MachineAccessPoint>();
  if (!access || _machine < 0 || _machine >= MachineAccessPoint::MACHINE_COUNT) return nullptr;
  return access->machines[static_cast<size_t>(_machine)];
}

void ConnectRewards(SceneContext& _context) {
  RewardGrants& grants = _context.Links<RewardGrants>();
  grants.coinShower.Connect([](Vec3 _from, double _amount) {
    if (VFXManager::instance)
      VFXManager::instance->TriggerCoinShower(_from, _amount);
    else
      Currency::AddCurrency(CurrencyType::Money, _amount);
  });
  grants.gemShower.Connect([](Vec3 _from, double _amount) {
    if (VFXManager::instance)
      VFXManager::instance->TriggerGemShower(_from, _amount);
    else
      Currency::AddCurrency(CurrencyType::Gems, _amount);
  });
  grants.highestMachineIndex.Connect([&_context] {
    auto* access = _context.Find<MachineAccessPoint>();
    return access ? access->HighestMachineIndex() : -1;
  });
  grants.machineLevel.Connect([&_context](int _machine) {
    MergeMachine* machine = MachineOf(_context, _machine);
    return machine ? machine->machineLevel : 0;
  });
  grants.giveMultiDrop.Connect([&_context](int _machine, int _tier, int _count) {
    if (MergeMachine* machine = MachineOf(_context, _machine))
      machine->GiveMultiDrop(_tier, _count);
  });
  grants.giveGoldenBoxes.Connect([&_context](int _machine, int _tier, int _count) {
    if (MergeMachine* machine = MachineOf(_context, _machine))
      machine->GiveGoldenBoxes(_tier, _count);
  });
  // grants.loadBattery and grants.addSpins stay open: the batteries and the spins are not
  // built yet.
  NewItemLinks& newItem = _context.Links<NewItemLinks>();
  newItem.cancelUp.Connect([] { MergeController::CancelNextRelease(); });
  newItem.resetNewItemSafety.Connect([] {
    if (MergeController::instance) MergeController::instance->ResetNewItemSafety();
  });
  // newItem.electricityBeam stays open: no effect answers it yet.
}

// The reward links whose parts the progression builds (the offline earnings' price, the
// earning boost); connected only where the scene has them.
void ConnectProgressionGrants(SceneContext& _context) {
  RewardGrants& grants = _context.Links<RewardGrants>();
  grants.grabOfflineEarningsAmount.Connect(
      [](double _seconds) { return OfflineEarnings::GrabOfflineEarningsSeconds(_seconds); });
  grants.addBoost.Connect([] { EarningBoostManager::AddBoost(); });
}

// ---------------------------------------------------------------- adverts

void ConnectAdverts(SceneContext& _context) {
  AdvertLinks& adverts = _context.Links<AdvertLinks>();
  adverts.stopMusic.Connect([&_context] {
    if (AudioManager* audio = _context.Find<AudioManager>()) audio->StopMusic();
  });
  adverts.resumeMusic.Connect([&_context] {
    if (AudioManager* audio = _context.Find<AudioManager>()) audio->PlayMusic(0, true, 0);
  });
  adverts.questProgress.Connect([&_context](int _type, int _questID, double _amount) {
    QuestManager::QuestProgressEventTrigger(&_context, _type, _questID, _amount);
  });
  adverts.playerLevel.Connect([] { return PlayerStats::playerLevel; });
}

}  // namespace

void ConnectInterfaceLinks(Scene& _scene) { ConnectInterface(SceneContext::Of(_scene)); }
void ConnectRewardLinks(Scene& _scene) { ConnectRewards(SceneContext::Of(_scene)); }
void ConnectProgressionGrantLinks(Scene& _scene) {
  ConnectProgressionGrants(SceneContext::Of(_scene));
}
void ConnectAdvertLinks(Scene& _scene) { ConnectAdverts(SceneContext::Of(_scene)); }

void ConnectMainSceneLinks(Scene& _scene, const FactoryFloorParts& _floor) {
  SceneContext& context = SceneContext::Of(_scene);
  ConnectPrestige(context, _floor);
  ConnectInterface(context);
  ConnectRewards(context);
  ConnectProgressionGrants(context);
  ConnectAdverts(context);
  // In the player's build a link nothing connected is a fault worth hearing of.
  context.ReportUnconnectedLinks();
}

}  // namespace mm
