// Game sections of the state dump: which screen is up and the persistent state behind it.
#include "cli/GameStateDump.h"

#include <algorithm>

#include "app/SceneIndex.h"
#include "app/SplashScreen.h"
#include "cli/AdvertStateDump.h"
#include "cli/BatteryStateDump.h"
#include "cli/CompetitionStateDump.h"
#include "cli/FloorStateDump.h"
#include "cli/GemShopStateDump.h"
#include "cli/ProgressionStateDump.h"
#include "cli/RewardStateDump.h"
#include "cli/SlotStateDump.h"
#include "cli/StateDump.h"
#include "cli/TutorialStateDump.h"
#include "cli/VisitorStateDump.h"
#include "core/Currency.h"
#include "core/EventQueue.h"
#include "core/GameConstants.h"
#include "core/SaveData.h"
#include "core/SceneContext.h"
#include "factory/Belt.h"
#include "factory/Extractor.h"
#include "factory/FactoryShop.h"
#include "factory/Inserter.h"
#include "factory/StoreUpgrade.h"
#include "merge/Item.h"
#include "merge/MachineAccessPoint.h"
#include "merge/MergeMachine.h"
#include "merge/MergeSlot.h"
#include "platform/camera/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/ui/UI.h"
#include "progression/EarningBoostManager.h"
#include "progression/PlayerStats.h"
#include "progression/PrestigeSystem.h"
#include "progression/PrestigeUI.h"
#include "progression/TimeWarp.h"
#include "rewards/NotificationSystem.h"
#include "ui/PanelOpener.h"
#include "ui/ScreenScroller.h"
#include "ui/UIMain.h"

namespace mm {

namespace {
// The selling end of the floor: each line's loading arm, the store level and what the shop
// has paid since the scene started.
nlohmann::json FactoryShopSection() {
  // With no active scene the lookups below yield null, so "inserters" is written as an empty
  // array.
  Scene* scene = Engine::Current()->activeScene();
  nlohmann::json arms = nlohmann::json::array();
  for (int m = 0; m < 4; ++m) {
    const std::string name = GameConstants::ReturnMaterialName(m);
    GameObject* o = scene ? scene->Find("Inserter" + name) : nullptr;
    const Inserter* arm = o ? o->GetComponent<Inserter>() : nullptr;
    // A line without an arm is skipped, so the array can be shorter than four and a position in it
    // does not give the line. Readers should go by "line".
    if (!arm) continue;
    const InserterState state = arm->State();
    // The last branch takes in whatever is neither Free nor Forward, so a state added to
    // InserterState would be written as "backward" until it gets a case here.
    arms.push_back({{"line", name},
                    {"level", arm->level},
                    {"state", state == InserterState::Free      ? "free"
                              : state == InserterState::Forward ? "forward"
                                                                : "backward"},
                    {"armSpeed", arm->ArmSpeed()},
                    {"swingSeconds", arm->currSpeed},
                    {"nextPrice", arm->currPrice}});
  }
  nlohmann::json out{{"inserters", arms}};
  // The index counts from zero and the level from one: index 2 is written as level 3. With no
  // active context the whole "store" key stays out.
  if (const StoreUpgrade* store =
          (SceneContext::Active() ? SceneContext::Active()->Find<StoreUpgrade>() : nullptr))
    out["store"] = {{"index", store->currStoreIndex},
                    {"level", store->currStoreIndex + 1},
                    {"sellBonus", store->sellBonus},
                    {"look", store->graphicIndex},
                    {"atTop", store->AtMaxLevel()}};
  // The price is added only below the top level, so a missing "nextPrice" goes with "atTop" being
  // true. This has to come after the block above, whose assignment replaces the whole "store"
  // object and would drop the price.
  if (const StoreUpgrade* store =
          (SceneContext::Active() ? SceneContext::Active()->Find<StoreUpgrade>() : nullptr);
      store && !store->AtMaxLevel())
    out["store"]["nextPrice"] = store->currPrice;
  // Both totals are left out when no shop is found, which keeps that case apart from a shop that
  // has sold nothing and reports zeros.
  if (const FactoryShop* shop =
          (SceneContext::Active() ? SceneContext::Active()->Find<FactoryShop>() : nullptr)) {
    out["cashEarned"] = shop->cashEarned;
    out["itemsSold"] = shop->itemsSold;
  }
  return out;
}

// One merge machine: its level, every board cell (tier or -1, wrapper, ghost tier or -1, the
// screen position in top-left pixels as scripts write them), the production slots (tier and
// seconds to the next copy at the current rate, -1 when empty) and the drop queues.
nlohmann::json MachineState(const MergeMachine& _m) {
  // Reduces a queue of records to their tiers and keeps the queue's order, so the first number
  // belongs to the first record.
  auto tiers = [](const std::vector<ItemRecord>& _queue) {
    nlohmann::json out = nlohmann::json::array();
    for (const ItemRecord& r : _queue) out.push_back(r.tier);
    return out;
  };
  nlohmann::json cells = nlohmann::json::array();
  const int count = _m.CellCount();
  // Needed to turn y around, since the camera's y is subtracted from it below: on a screen 1920
  // high, a y of 1500 is written as 420.
  const float height = static_cast<float>(Screen::height());
  for (int i = 0; i < count; ++i) {
    // Every index below CellCount() must have a slot in `slots`; the pointer is used without a
    // test. The position in "cells" is the same index that LabBot puts in its "Slot" names.
    const MergeSlot* cell = _m.slots[static_cast<size_t>(i)];
    const Vec2 screen = Camera::WorldToScreenPoint(cell->gameObject()->position().xy());
    // An empty cell gives tier -1 but wrapper 0, so the tier tells whether an item is there. A
    // ghost is reported separately, as it can be present without an item.
    cells.push_back({{"tier", cell->slotItem ? cell->slotItem->tier : -1},
                     {"wrapper", cell->slotItem ? cell->slotItem->WrapperCode() : 0},
                     {"ghostTier", cell->ghostItem ? cell->ghostItem->tier : -1},
                     {"locked", cell->state == SlotState::Locked},
                     {"screen", {screen.x, height - screen.y}}});
  }
  nlohmann::json production = nlohmann::json::array();
  // Read once before the loop, so all slots of this machine are worked out with the same rate.
  const float rate = PlayerStats::ReturnProductionRate();
  for (size_t k = 0; k < _m.productionSlotsIndex.size(); ++k) {
    const MergeSlot* slot = _m.ProductionSlot(static_cast<int>(k));
    const bool busy = slot->slotItem != nullptr;
    // The stored time is divided by the rate to get real seconds: 6 left at a rate of 2 gives 3. A
    // time already below zero is written as 0, which keeps -1 free as a marker. That marker also
    // appears for a busy slot when the rate is not above zero, where the division would make no
    // sense.
    production.push_back(
        {{"tier", busy ? slot->slotItem->tier : -1},
         {"secondsToNext", busy && rate > 0 ? std::max(0.0f, slot->productionTime / rate) : -1.0f},
         {"locked", slot->state == SlotState::Locked}});
  }
  // "deliveriesToMoneyBox" is what remains of the count: with 10 drops required and 7 counted it
  // is 3.
  return {{"id", _m.machineID},
          {"level", _m.machineLevel},
          {"unlocked", !_m.MergeDisabled()},
          {"open", _m.interfaceOpen},
          {"boardProgress", _m.GetBoardProgress()},
          {"cells", cells},
          {"production", production},
          {"drops",
           {{"goldenBoxes", tiers(_m.drops.goldenBoxes)},
            {"multiDrops", tiers(_m.drops.multiQueue)},
            {"moneyBoxes", tiers(_m.drops.moneyBoxes)},
            {"deliveriesToMoneyBox", _m.drops.dropsBeforeCoinBox - _m.drops.dropCounterGoldRV}}}};
}

// Names of the open panels of a folder: the body's name ("Settings", "Shop").
nlohmann::json OpenPanels(const std::vector<PanelOpener*>& _openers) {
  // Closed openers are skipped and the order of the given list is kept. An opener without a panel
  // transform is listed under its own object's name. The pointers are used untested, so the list
  // must not hold null.
  nlohmann::json out = nlohmann::json::array();
  for (PanelOpener* p : _openers)
    if (p->IsOpen())
      out.push_back(p->panelTransform ? p->panelTransform->name : p->gameObject()->name);
  return out;
}
}  // namespace

// Works in two passes, because the interface's own list does not cover pop-ups that sit elsewhere
// in the scene. LabBot also calls this to wait while something is still on show, so a change in
// what counts as open changes the bot's pace as well as the dump.
std::vector<PanelOpener*> PopupsOnShow(UIMain& _ui) {
  std::vector<PanelOpener*> out;
  for (PanelOpener* p : _ui.popupOpeners)
    if (p->IsOpen()) out.push_back(p);
  if (Scene* scene = _ui.scene())
    scene->ForEachComponent([&](Component& _c) {
      // The walk passes over every kind of component, so the cast gives null for those that are
      // not panel openers. It also meets the openers already taken from popupOpeners, and the
      // search through `out` keeps those from being listed twice.
      auto* p = dynamic_cast<PanelOpener*>(&_c);
      if (p && p->panelType == PanelType::Popup && p->IsOpen() &&
          std::find(out.begin(), out.end(), p) == out.end())
        out.push_back(p);
    });
  return out;
}

// The callbacks registered here capture nothing and look up their objects when they run. They
// therefore hold no pointer into a scene that may since have been replaced, and each must cope
// with its objects being absent.
void RegisterGameStateDump() {
  StateDump::Register("factoryShop", FactoryShopSection);
  StateDump::Register("interface", [] {
    UIMain* ui = SceneContext::FindActive<UIMain>();
    // The null is wrapped in a json value because a lambda without a declared return type needs
    // the same type from every return.
    if (!ui) return nlohmann::json(nullptr);
    return nlohmann::json{
        {"menus", OpenPanels(ui->menuOpeners)},
        {"popups", OpenPanels(PopupsOnShow(*ui))},
        {"anyOpen", ui->IsAnyInterfaceOpen()},
    };
  });
  // A missing notification system and one that has shown nothing both give an empty array.
  StateDump::Register("notifications", [] {
    NotificationSystem* n = SceneContext::FindActive<NotificationSystem>();
    return n ? nlohmann::json(n->shownMessages) : nlohmann::json::array();
  });
  // Every text a player can see now: active, not faded out, not shrunk to nothing.
  StateDump::Register("texts", [] {
    nlohmann::json out = nlohmann::json::array();
    Scene* scene = Engine::Current()->activeScene();
    if (!scene) return out;
    WalkInterface(*scene, [&out](const InterfaceNode& _node) {
      const Text* t = _node.text;
      // The node's alpha and the text's own alpha multiply: 0.5 and 0.01 make 0.005, under the
      // limit, so the text is left out although neither value is zero.
      if (!t || t->text.empty() || _node.alpha * t->color.a <= 0.01f) return;
      // Half a pixel or less in either direction is enough to leave the text out.
      if (_node.screenRect.width <= 0.5f || _node.screenRect.height <= 0.5f) return;
      out.push_back({{"name", _node.object->Path()}, {"text", t->text}});
    });
    return out;
  });
  StateDump::Register("screen", [] {
    Scene* scene = Engine::Current()->activeScene();
    // The tests go from general to specific: no scene is "none", the main scene is "main", and any
    // other scene falls through to the splash answers below.
    if (!scene) return nlohmann::json("none");
    if (scene->name() == kMainSceneName) return nlohmann::json("main");
    GameObject* host = scene->Find("SplashScreen");
    auto* splash = host ? host->GetComponent<SplashScreen>() : nullptr;
    // "error" needs a splash component that reports failure; a scene without one is still called
    // "splash".
    return nlohmann::json(splash && splash->failed() ? "error" : "splash");
  });
  // The version is read from the save data by key, while the other values are the static members
  // the running game works with.
  StateDump::Register("save", [] {
    return nlohmann::json{
        {"version", SaveData::SaveGetInt("save_data_version")},
        {"cash", Currency::currentCash},
        {"gems", Currency::currentGems},
        {"cogs", Currency::currentCogs},
        {"allTimeEarnings", Currency::allTimeEarnings},
        {"playerLevel", PlayerStats::playerLevel},
        {"playerXP", PlayerStats::playerXP},
    };
  });
  StateDump::Register("machines", [] {
    nlohmann::json out = nlohmann::json::array();
    // Before a context exists the result is an empty array. Null entries are skipped, so a machine
    // is identified by its "id" and not by its place in the array.
    if (const MachineAccessPoint* access =
            (SceneContext::Active() ? SceneContext::Active()->Find<MachineAccessPoint>() : nullptr))
      for (const MergeMachine* m : access->machines)
        if (m) out.push_back(MachineState(*m));
    return out;
  });
  // "earningsPerSec" is the list that LabBot indexes by machine, while "earningsPerSecond" is a
  // separate member; one cannot stand in for the other.
  StateDump::Register("playerStats", [] {
    return nlohmann::json{
        {"level", PlayerStats::playerLevel},
        {"experience", PlayerStats::playerXP},
        {"experienceNeeded", PlayerStats::ReturnXPLevel()},
        {"rates",
         {{"belt", PlayerStats::ReturnBeltRate()},
          {"animation", PlayerStats::ReturnAnimationRate()},
          {"production", PlayerStats::ReturnProductionRate()},
          {"extraction", PlayerStats::ReturnExtractionRate()},
          {"inserter", PlayerStats::ReturnInserterRate()},
          {"earningMult", PlayerStats::ReturnEarningMult()},
          {"itemDiscount", PlayerStats::ReturnItemDiscount()}}},
        {"earningsPerSec", PlayerStats::EarningsPerSec()},
        {"earningsPerSecond", PlayerStats::earningsPerSecond},
        {"purchasePrice", SaveData::SaveGetDouble("player_board_purchasePrice")},
        {"secondsSinceLogin", PlayerStats::secondsSinceLogin},
    };
  });
  // Where the world camera looks and what moves it; the pop-ups waiting their turn.
  StateDump::Register("camera", [] {
    const Vec3 p = Camera::position();
    nlohmann::json out{{"x", p.x}, {"y", p.y}, {"size", Camera::orthographicSize()}};
    // The camera's position and size are written regardless; the "scroller" key appears only when
    // a ScreenScroller is active.
    if (const ScreenScroller* s = SceneContext::FindActive<ScreenScroller>())
      out["scroller"] = {{"minY", s->minY},           {"maxY", s->maxY},
                         {"scrolling", s->scrolling}, {"autoMove", s->autoMove},
                         {"closeUp", s->closeUp()},   {"scrollMove", s->ScrollMove()}};
    return out;
  });
  StateDump::Register("eventQueue", [] {
    // Null means there is no queue, while 0 means a queue with nothing waiting.
    return SceneContext::FindActive<EventQueue>()
               ? nlohmann::json(SceneContext::FindActive<EventQueue>()->CurrentSize())
               : nlohmann::json(nullptr);
  });
  // Each machine's prestige count, the sale factor it earns, the next factor and its price.
  StateDump::Register("prestige", [] {
    const SceneContext* context = SceneContext::Active();
    const PrestigeSystem* system = context ? context->Find<PrestigeSystem>() : nullptr;
    if (!system) return nlohmann::json(nullptr);
    nlohmann::json lines = nlohmann::json::array();
    // Unlike the arms in "factoryShop", no line is skipped here, so the position in "lines" is the
    // machine's index.
    for (int m = 0; m < 4; ++m)
      lines.push_back({{"machine", GameConstants::ReturnMaterialName(m)},
                       {"count", system->GetPrestige(m)},
                       {"sellMultiplier", system->ReturnPrestigeSellMod(m)},
                       {"nextSellMultiplier", system->ReturnNextPrestigeSellMod(m)},
                       {"nextCost", system->ReturnPrestigeCost(m)}});
    // The context needs no second test: without one, `system` would be null and the callback would
    // have returned above. The prestige interface may still be missing, which gives false for both
    // tab flags and -1 for the machine.
    const PrestigeUI* ui = context->Find<PrestigeUI>();
    return nlohmann::json{{"lines", lines},
                          {"tabShown", ui && ui->tab && ui->tab->gameObject()->activeSelf()},
                          {"tabOpen", ui && ui->opened},
                          {"shownMachine", ui ? ui->machineIndex : -1}};
  });
  // The earning boost's time left and the time warp's cash bought and not yet claimed.
  StateDump::Register("boost", [] {
    // All of these are reached through the classes and not through a scene object, so the section
    // has the same keys whichever scene is up.
    return nlohmann::json{{"on", EarningBoostManager::boostOn},
                          {"secondsLeft", EarningBoostManager::boostCurrTimer},
                          {"timerText", EarningBoostManager::EarningTimerText()},
                          {"timeWarpOwed", TimeWarp::OwedCash()}};
  });
  // Per line: the drill and what rides on the two belts.
  RegisterFloorStateDump();
  // The sections kept in their own files join here, so one call to RegisterGameStateDump registers
  // them along with those above.
  RegisterAdvertStateDump();
  RegisterBatteryStateDump();
  RegisterGemShopStateDump();
  RegisterProgressionStateDump();
  RegisterRewardStateDump();
  RegisterCompetitionStateDump();
  RegisterSlotStateDump();
  RegisterVisitorStateDump();
  RegisterTutorialStateDump();
}

}  // namespace mm
