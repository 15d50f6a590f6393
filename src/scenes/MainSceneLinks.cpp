// The main scene's links, grouped by the subsystem that declares them. Each connection finds
// its target through the context (or an object handle) at the moment of the call, never
// through a pointer copied while the scene was being built. See MainSceneLinks.h.
#include "scenes/MainSceneLinks.h"

#include <algorithm>
#include <array>

#include "core/SceneContext.h"
#include "factory/Belt.h"
#include "factory/Extractor.h"
#include "factory/FactoryShop.h"
#include "factory/Inserter.h"
#include "factory/VFXManager.h"
#include "merge/MachineAccessPoint.h"
#include "merge/MergeController.h"
#include "merge/MergeMachine.h"
#include "platform/draw/Particles.h"
#include "platform/scene/Scene.h"
#include "progression/EarningBoostLinks.h"
#include "progression/LevelUpLinks.h"
#include "progression/PrestigeLinks.h"
#include "scenes/FactoryFloor.h"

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

// The level-up panel: the board's drag, the cloud over a new machine, the shop's new look. Its
// tutorial link stays open (the tutorial guide starts no tutorial yet), and so do the prestige
// tab's (see PrestigeUILinks.h) and the statistics sheet's battery and drone links (neither
// part is built yet; the upgrades link belongs to the splash scene).
void ConnectLevelUp(SceneContext& _context) {
  LevelUpLinks& levelUp = _context.Links<LevelUpLinks>();
  levelUp.cancelUpEvent.Connect([] { MergeController::CancelNextRelease(); });
  levelUp.cloud.Connect([&_context](int _machine) {
    auto* access = _context.Find<MachineAccessPoint>();
    if (!VFXManager::instance || !access || _machine < 0 ||
        _machine >= MachineAccessPoint::MACHINE_COUNT)
      return;
    if (MergeMachine* machine = access->machines[static_cast<size_t>(_machine)])
      VFXManager::instance->Cloud(machine->gameObject()->position(), true);
  });
  levelUp.isShopUpgradeLevel.Connect([](int _level) {
    if (!FactoryShop::instance) return false;
    const auto& ids = FactoryShop::instance->ShopUpgradeIds;
    return std::find(ids.begin(), ids.end(), _level) != ids.end();
  });
  levelUp.shopSpriteIndex.Connect([](int _level) { return FactoryShop::GetSpriteIndex(_level); });
  levelUp.changeShopAppearance.Connect([] {
    if (FactoryShop::instance) FactoryShop::instance->ChangeAppearance();
  });
}

// While the earning boost runs, golden sparks rise over the factory shop, where the sales land.
void ConnectEarningBoost(SceneContext& _context) {
  _context.Links<EarningBoostLinks>().triggerEarningPS.Connect([](bool _on) {
    VFXManager* vfx = VFXManager::instance;
    if (!vfx || !vfx->earningsMult1) return;
    if (FactoryShop::instance)
      vfx->earningsMult1->gameObject()->SetPosition(
          FactoryShop::instance->gameObject()->position());
    vfx->TriggerEarningPS(_on);
  });
}

}  // namespace

void ConnectMainSceneLinks(Scene& _scene, const FactoryFloorParts& _floor) {
  SceneContext& context = SceneContext::Of(_scene);
  ConnectPrestige(context, _floor);
  ConnectLevelUp(context);
  ConnectEarningBoost(context);
  // In the player's build a link nothing connected is a fault worth hearing of.
  context.ReportUnconnectedLinks();
}

}  // namespace mm
