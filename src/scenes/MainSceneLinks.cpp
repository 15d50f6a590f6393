// The main scene's links, grouped by the subsystem that declares them. Each connection finds
// its target through the context (or an object handle) at the moment of the call, never
// through a pointer copied while the scene was being built. See MainSceneLinks.h.
#include "scenes/MainSceneLinks.h"

#include <array>

#include "core/SceneContext.h"
#include "factory/Belt.h"
#include "factory/Extractor.h"
#include "factory/Inserter.h"
#include "merge/MachineAccessPoint.h"
#include "merge/MergeMachine.h"
#include "platform/scene/Scene.h"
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

}  // namespace

void ConnectMainSceneLinks(Scene& _scene, const FactoryFloorParts& _floor) {
  SceneContext& context = SceneContext::Of(_scene);
  ConnectPrestige(context, _floor);
  // In the player's build a link nothing connected is a fault worth hearing of.
  context.ReportUnconnectedLinks();
}

}  // namespace mm
