// The main scene's links, grouped by the subsystem that declares them. Each connection finds
// its target through the context (or an object handle) at the moment of the call, never
// through a pointer copied while the scene was being built. See MainSceneLinks.h.
#include "scenes/MainSceneLinks.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "ads/Adverts.h"
#include "app/GameManager.h"
#include "core/Currency.h"
#include "core/SaveData.h"
#include "core/SceneContext.h"
#include "factory/Belt.h"
#include "factory/DispenserLinks.h"
#include "factory/DispenserManager.h"
#include "factory/Drone.h"
#include "factory/DroneLinks.h"
#include "factory/DroneUI.h"
#include "factory/Extractor.h"
#include "factory/ExtractorUpgradeUI.h"
#include "factory/FactoryShop.h"
#include "factory/FloorLinks.h"
#include "factory/Inserter.h"
#include "factory/VFXManager.h"
#include "merge/ControllerLinks.h"
#include "merge/Item.h"
#include "merge/MachineAccessPoint.h"
#include "merge/MachineSideNav.h"
#include "merge/MergeCashText.h"
#include "merge/MergeController.h"
#include "merge/MergeLinks.h"
#include "merge/MergeMachine.h"
#include "merge/MergePrompts.h"
#include "merge/MergeUI.h"
#include "merge/ProdSlotSetup.h"
#include "platform/draw/Particles.h"
#include "platform/scene/Scene.h"
#include "progression/EarningBoostLinks.h"
#include "progression/EarningBoostManager.h"
#include "progression/GemShopLinks.h"
#include "progression/LevelUpLinks.h"
#include "progression/OfflineEarnings.h"
#include "progression/PlayerStats.h"
#include "progression/PrestigeLinks.h"
#include "progression/PrestigeSystem.h"
#include "progression/PrestigeUI.h"
#include "progression/PrestigeUILinks.h"
#include "progression/StatsLinks.h"
#include "rewards/CashRedirectUI.h"
#include "rewards/ClaimPanelUI.h"
#include "rewards/CoinBoxUI.h"
#include "rewards/InfoMessageUI.h"
#include "rewards/MultiDropUI.h"
#include "rewards/NewItemPanel.h"
#include "rewards/PerkGiver.h"
#include "rewards/QuestManager.h"
#include "rewards/Reward.h"
#include "rewards/RewardGrants.h"
#include "rewards/SpinManager.h"
#include "rewards/TapEventsLinks.h"
#include "scenes/FactoryFloor.h"
#include "tutorial/TutorialGuide.h"
#include "tutorial/TutorialLinks.h"
#include "ui/AudioManager.h"
#include "ui/InterfaceLinks.h"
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

// The merge machine of a line, found through the machines' index when a link is called.
MergeMachine* MachineOf(SceneContext& _context, int _machine) {
  auto* access = _context.Find<MachineAccessPoint>();
  if (!access || _machine < 0 || _machine >= MachineAccessPoint::MACHINE_COUNT) return nullptr;
  return access->machines[static_cast<size_t>(_machine)];
}

// ---------------------------------------------------------------- progression

void ConnectPrestige(SceneContext& _context, const FactoryFloorParts& _floor) {
  PrestigeLinks& prestige = _context.Links<PrestigeLinks>();
  prestige.resetMergeMachine.Connect([&_context](int _line) {
    if (MergeMachine* machine = MachineOf(_context, _line)) machine->PrestigeReset();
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

// The level-up panel: the board's drag, the cloud over a new machine, the shop's new look. Its
// tutorial link is the tutorial's (ConnectTutorial); the prestige tab's star stays open (see
// PrestigeUILinks.h), and so does the statistics sheet's battery link (the dispenser is not
// built yet; the upgrades link belongs to the splash scene).
void ConnectLevelUp(SceneContext& _context) {
  LevelUpLinks& levelUp = _context.Links<LevelUpLinks>();
  levelUp.cancelUpEvent.Connect([&_context] {
    if (MergeController* controller = _context.Find<MergeController>())
      controller->CancelNextRelease();
  });
  levelUp.cloud.Connect([&_context](int _machine) {
    VFXManager* vfx = _context.Find<VFXManager>();
    if (MergeMachine* machine = vfx ? MachineOf(_context, _machine) : nullptr)
      vfx->Cloud(machine->gameObject()->position(), true);
  });
  levelUp.isShopUpgradeLevel.Connect([&_context](int _level) {
    const FactoryShop* shop = _context.Find<FactoryShop>();
    if (!shop) return false;
    const auto& ids = shop->ShopUpgradeIds;
    return std::find(ids.begin(), ids.end(), _level) != ids.end();
  });
  levelUp.shopSpriteIndex.Connect([](int _level) { return FactoryShop::GetSpriteIndex(_level); });
  levelUp.changeShopAppearance.Connect([&_context] {
    if (FactoryShop* shop = _context.Find<FactoryShop>()) shop->ChangeAppearance();
  });
}

// The drone loads the highest tier its machine has in production; the statistics sheet adds
// what the drone carries to the income per second.
void ConnectDrone(SceneContext& _context) {
  _context.Links<DroneLinks>().highestTierInProduction.Connect([&_context](int _machine) {
    const MergeMachine* machine = MachineOf(_context, _machine);
    int tier = 0;
    if (machine)
      for (const Item* item : machine->GetItemsInProduction())
        if (item && item->tier > tier) tier = item->tier;
    return tier;
  });
  _context.Links<StatsLinks>().getDroneEarning.Connect([&_context] {
    const Drone* drone = _context.Find<Drone>();
    return drone ? drone->GetDroneEarning() : 0.0;
  });
}

// While the earning boost runs, golden sparks rise over the factory shop, where the sales land.
void ConnectEarningBoost(SceneContext& _context) {
  _context.Links<EarningBoostLinks>().triggerEarningPS.Connect([&_context](bool _on) {
    VFXManager* vfx = _context.Find<VFXManager>();
    if (!vfx || !vfx->earningsMult1) return;
    if (const FactoryShop* shop = _context.Find<FactoryShop>())
      vfx->earningsMult1->gameObject()->SetPosition(shop->gameObject()->position());
    vfx->TriggerEarningPS(_on);
  });
}

// ---------------------------------------------------------------- merge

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
    if (UIMain* ui = _context.Find<UIMain>()) ui->CloseAllMenus();
  });

  ControllerLinks& controller = _context.Links<ControllerLinks>();
  controller.setupOnOpening.Connect([&_context](int _machine, int _level) {
    MergeUI* ui = _context.Find<MergeUI>();
    if (!ui) return;
    MergeController* c = _context.Find<MergeController>();
    ui->SetupOnOpening(c ? c->shop.shopInterface : nullptr, c, _machine, _level);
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
    if (NewItemPanel* panel = _context.Find<NewItemPanel>()) panel->SetupNewItem(_machine, _tier);
  });
  controller.setupInfoText.Connect([&_context](const char* _text) {
    if (InfoMessageUI* message = _context.Find<InfoMessageUI>()) message->SetupInfoText(_text);
  });
  // A press on the board does nothing while a pop-up is up (the item shop, a level-up, an
  // offer): the board answers to its own check, not only to what covers it on screen.
  controller.isPopupOpen.Connect([&_context] {
    const UIMain* ui = _context.Find<UIMain>();
    return ui && ui->IsPopupOpen();
  });
  // The top bar's cash shows over the item shop, so a player sees what the cards cost against it.
  controller.bringTopBarForward.Connect([&_context](bool _forward) {
    if (UIMain* ui = _context.Find<UIMain>()) ui->BringTopBarForward(_forward);
  });
}

namespace {

// The board's calls to the parts built around the merge view: the prestige tab, the claim,
// coin-box and multi-drop panels and the world scroller.
void ConnectMerge(SceneContext& _context) {
  ConnectMergeViewLinks(_context);
  MergeLinks& merge = _context.Links<MergeLinks>();
  merge.setupPrestigeUI.Connect([&_context](int _machine) {
    if (PrestigeUI* tab = _context.Find<PrestigeUI>()) tab->SetupUI(_machine);
  });
  merge.getPrestige.Connect(
      [&_context](int _machine) { return PrestigeSystem::PrestigeOrSaved(_context, _machine); });
  // The new production slot only informs: the machine has already opened it.
  merge.claimProductionSlot.Connect([&_context](int, int _amount) {
    Reward reward;
    reward.SetupReward(RewardType::productionSlot, _amount, false);
    if (ClaimPanelUI* panel = _context.Find<ClaimPanelUI>()) panel->SetupClaimPanel(reward);
  });
  merge.stopWorldMovement.Connect(&ScreenScroller::StopWorldMovement);
  merge.worldScrolling.Connect(&ScreenScroller::IsWorldScrolling);
  // openMachineUI stays open: see MergeLinks.h; activateTutorial is ConnectTutorial's.

  ControllerLinks& controller = _context.Links<ControllerLinks>();
  controller.triggerCoinBoxPanel.Connect([&_context](int) {
    if (CoinBoxUI* panel = _context.Find<CoinBoxUI>()) panel->TriggerCoinBoxPanel();
  });
  controller.setupMultiDrop.Connect(
      [&_context](int _amount, int _machine, int _tier, bool, MergeMachine*) {
        if (MultiDropUI* panel = _context.Find<MultiDropUI>())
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

namespace {

// ---------------------------------------------------------------- interface

void ConnectInterface(SceneContext& _context) {
  InterfaceLinks& ui = _context.Links<InterfaceLinks>();
  ui.closeMergeInterface.Connect([&_context] {
    if (MergeUI* view = _context.Find<MergeUI>()) view->CloseFromInterface();
  });
  ui.autoMove.Connect([&_context](GameObject* _target) {
    ScreenScroller* scroller = _context.Find<ScreenScroller>();
    if (!scroller) return false;
    scroller->OnGoTo(_target);
    return true;
  });
  ui.playerLevel.Connect([] { return PlayerStats::playerLevel; });
  ui.openDroneScreen.Connect([&_context] {
    if (DroneUI* screen = _context.Find<DroneUI>()) screen->Open();
  });
}

// ---------------------------------------------------------------- rewards

void ConnectRewards(SceneContext& _context) {
  RewardGrants& grants = _context.Links<RewardGrants>();
  grants.coinShower.Connect([&_context](Vec3 _from, double _amount) {
    if (VFXManager* effects = _context.Find<VFXManager>())
      effects->TriggerCoinShower(_from, _amount);
    else
      Currency::AddCurrency(CurrencyType::Money, _amount);
  });
  grants.gemShower.Connect([&_context](Vec3 _from, double _amount) {
    if (VFXManager* effects = _context.Find<VFXManager>())
      effects->TriggerGemShower(_from, _amount);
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
  // grants.addSpins is connected with the slot machine, the battery with the dispenser (below).
  NewItemLinks& newItem = _context.Links<NewItemLinks>();
  newItem.cancelUp.Connect([&_context] {
    if (MergeController* controller = _context.Find<MergeController>())
      controller->CancelNextRelease();
  });
  newItem.resetNewItemSafety.Connect([&_context] {
    if (MergeController* controller = _context.Find<MergeController>())
      controller->ResetNewItemSafety();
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

// ---------------------------------------------------------------- batteries

// The battery dispenser: its boost read by the rates, the reward's battery, and what the
// dispenser asks of the adverts, the quests and the gem redirect.
void ConnectBatteries(SceneContext& _context) {
  // A gem-shop pack fills the store up to its maximum, and sells nothing when it is full.
  _context.Links<GemShopLinks>().addBatteries.Connect([&_context](int _count) {
    DispenserManager* dispenser = _context.Find<DispenserManager>();
    if (!dispenser || _count <= 0 || dispenser->storedBatteries() >= DispenserManager::MAX_STORED)
      return false;
    dispenser->AddBatteries(_count);
    return true;
  });
  _context.Links<StatsLinks>().batteryBoostOn.Connect([&_context] {
    const DispenserManager* dispenser = _context.Find<DispenserManager>();
    return dispenser && dispenser->boostOn();
  });
  _context.Links<RewardGrants>().loadBattery.Connect([&_context] {
    if (DispenserManager* dispenser = _context.Find<DispenserManager>()) dispenser->GrantBattery();
  });
  DispenserLinks& dispenser = _context.Links<DispenserLinks>();
  dispenser.startAdvert.Connect([&_context](std::function<void()> _reward, Button* _button) {
    if (Adverts* adverts = _context.Find<Adverts>())
      adverts->StartAdvert(std::move(_reward), _button);
  });
  dispenser.advertReady.Connect([&_context](Button* _button) {
    if (Adverts* adverts = _context.Find<Adverts>()) adverts->AdvertReady(_button);
  });
  dispenser.questProgress.Connect([&_context](int _type, int _questID, double _amount) {
    QuestManager::QuestProgressEventTrigger(&_context, _type, _questID, _amount);
  });
  dispenser.cashRedirect.Connect([&_context] {
    if (DispenserManager* d = _context.Find<DispenserManager>()) CashRedirectUI::Redirect(*d);
  });
}

// ---------------------------------------------------------------- slot machine

// A spin reward (an advert's, a quest's) lands in the slot machine's count; with no machine in
// the scene the count in the save takes it, so a reward is never lost.
void ConnectSlots(SceneContext& _context) {
  _context.Links<RewardGrants>().addSpins.Connect([&_context](int _spins) {
    if (SpinManager* spins = _context.Find<SpinManager>()) {
      spins->AddSpins(_spins);
      return;
    }
    const int held = SpinManager::ReadSavedSpins();
    SaveData::SaveSet(SpinManager::SPINS_KEY,
                      std::min(SpinManager::MAX_SPINS, held + std::max(0, _spins)));
  });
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

// ---------------------------------------------------------------- visitors and the perk

// The visitors come from the player's level on and show their notice on the merge view; a
// pull of the world far past its top drops the perk.
void ConnectVisitors(SceneContext& _context) {
  TapEventsLinks& visitors = _context.Links<TapEventsLinks>();
  visitors.playerLevel.Connect([] { return PlayerStats::playerLevel; });
  visitors.activateNotification.Connect([&_context](bool _show, PromptType _kind) {
    if (MergePrompts* notice = _context.Find<MergePrompts>())
      notice->ActivateNotification(_show, _kind);
  });
  visitors.updatePromptStatus.Connect([&_context](float _share) {
    if (MergePrompts* notice = _context.Find<MergePrompts>()) notice->UpdatePromptStatus(_share);
  });
  _context.Links<InterfaceLinks>().triggerPerk.Connect([&_context] {
    if (PerkGiver* perk = _context.Find<PerkGiver>()) perk->TriggerPerk();
  });
}

// ---------------------------------------------------------------- tutorial

// A claim that closes with nothing behind it asks for the tutorial its level selects; the
// guide is found when it asks, so nothing holds the guide.
void RequestTutorialFromClaim(int _id) {
  if (TutorialGuide* guide = SceneContext::FindActive<TutorialGuide>()) guide->RequestTutorial(_id);
}

// The game's own tutorial starters (the level rule of the level-up and claim panels, a full
// board, the prestige tab) ask the guide, which starts them only while its switch is on; a
// tutorial clears the screen through the interface's own closes.
void ConnectTutorial(SceneContext& _context, Scene& _scene) {
  auto request = [&_context](int _id) {
    if (TutorialGuide* guide = _context.Find<TutorialGuide>()) guide->RequestTutorial(_id);
  };
  _context.Links<LevelUpLinks>().activateTutorial.Connect(request);
  _context.Links<MergeLinks>().activateTutorial.Connect(request);
  _context.Links<PrestigeUILinks>().activateTutorial.Connect(request);
  _context.Links<TutorialLinks>().closeAllMenusAndPopups.Connect([&_context] {
    if (UIMain* ui = _context.Find<UIMain>()) {
      ui->CloseAllMenus();
      ui->CloseAllPopups();
    }
  });
  // The claim panel's event is a list of listeners, joined while the scene is built.
  _scene.ForEachComponent([](Component& _c) {
    if (auto* panel = dynamic_cast<ClaimPanelUI*>(&_c))
      panel->activateTutorialEvent.Add(Listener<int>::Of(&RequestTutorialFromClaim));
  });
}

}  // namespace

void ConnectInterfaceLinks(Scene& _scene) { ConnectInterface(SceneContext::Of(_scene)); }
void ConnectRewardLinks(Scene& _scene) { ConnectRewards(SceneContext::Of(_scene)); }
void ConnectProgressionGrantLinks(Scene& _scene) {
  ConnectProgressionGrants(SceneContext::Of(_scene));
}
void ConnectAdvertLinks(Scene& _scene) { ConnectAdverts(SceneContext::Of(_scene)); }
void ConnectSlotLinks(Scene& _scene) { ConnectSlots(SceneContext::Of(_scene)); }

void ConnectMainSceneLinks(Scene& _scene, const FactoryFloorParts& _floor) {
  SceneContext& context = SceneContext::Of(_scene);
  ConnectPrestige(context, _floor);
  ConnectLevelUp(context);
  ConnectEarningBoost(context);
  ConnectDrone(context);
  ConnectMerge(context);
  ConnectFloorLinks(context);
  ConnectInterface(context);
  ConnectRewards(context);
  ConnectProgressionGrants(context);
  ConnectAdverts(context);
  ConnectBatteries(context);
  ConnectSlots(context);
  ConnectVisitors(context);
  ConnectTutorial(context, _scene);
  // In the player's build a link nothing connected is a fault worth hearing of.
  context.ReportUnconnectedLinks();
}

}  // namespace mm
