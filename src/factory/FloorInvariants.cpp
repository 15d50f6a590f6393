// The floor's one-owner check. See FloorInvariants.h.
#include "factory/FloorInvariants.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "core/SceneContext.h"
#include "factory/Belt.h"
#include "factory/BeltPorts.h"
#include "factory/FloorLinks.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/services/ErrorLog.h"
#include "progression/ProductionLine.h"

namespace mm {

// Works in passes and returns the first fault as text. The holders' ids are sorted first, so that
// a good held twice shows as two equal neighbours and later lookups can be binary searches. One
// scan of the scene then collects belt faults and live goods, and a last pass looks for goods
// without a holder. FloorInvariantCheck repeats this every frame in debug builds.
std::string FloorInvariants::Check(Scene& _scene) {
  std::vector<uint64_t> floorHeld;
  BeltPorts::Of(_scene).ListHeldGoods(floorHeld);
  std::sort(floorHeld.begin(), floorHeld.end());
  if (auto twice = std::adjacent_find(floorHeld.begin(), floorHeld.end()); twice != floorHeld.end())
    return "good " + std::to_string(*twice) + " has two holders on the floor";
  for (uint64_t id : floorHeld) {
    GameObject* o = _scene.FindById(id);
    if (!o) return "good " + std::to_string(id) + " is held but gone";
  }

  std::string fault;
  std::vector<BeltGood*> goods;
  _scene.ForEachComponent([&](Component& _c) {
    if (!fault.empty() || _c.destroyed()) return;
    if (auto* belt = dynamic_cast<Belt*>(&_c)) fault = belt->CheckInvariants();
    // Goods that are inactive or being destroyed are not collected, so they never count as strays.
    if (auto* good = dynamic_cast<BeltGood*>(&_c))
      if (_c.gameObject() && !_c.gameObject()->destroyed() && _c.gameObject()->activeInHierarchy())
        goods.push_back(good);
  });
  if (!fault.empty()) return fault;

  FloorLinks& links = SceneContext::Of(_scene).Links<FloorLinks>();
  std::vector<uint64_t> all = floorHeld;
  if (std::vector<uint64_t> boards; links.machineHeld(boards)) {
    std::sort(boards.begin(), boards.end());
    for (uint64_t id : boards)
      if (std::binary_search(floorHeld.begin(), floorHeld.end(), id))
        return "good " + std::to_string(id) + " is on a board and on the floor";
    all.insert(all.end(), boards.begin(), boards.end());
    // The search below needs sorted input again: 3, 9 with a board's 5 appended reads 3, 9, 5.
    std::sort(all.begin(), all.end());
  } else if (ProductionLine::AnyRegistered(SceneContext::Of(_scene))) {
    return {};
  }
  for (BeltGood* good : goods) {
    const GameObject* o = good->GoodObject();
    if (links.goodLeaving(*good)) continue;
    if (o && !std::binary_search(all.begin(), all.end(), o->id()))
      return "good " + o->name + " (" + std::to_string(o->id()) + ") has no holder";
  }
  return {};
}

void FloorInvariantCheck::Update() {
#ifndef NDEBUG
  if (!scene()) return;
  std::string fault = FloorInvariants::Check(*scene());
  // A lasting fault is written once; it is written again only after the text has changed in
  // between.
  if (!fault.empty() && fault != lastFault) ErrorLog::Write("Factory floor: " + fault);
  lastFault = std::move(fault);
#endif
}

}  // namespace mm
