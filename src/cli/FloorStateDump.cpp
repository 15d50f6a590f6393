// The factory floor's section of the state dump. See FloorStateDump.h.
#include "cli/FloorStateDump.h"

#include <string>

#include "cli/StateDump.h"
#include "factory/Belt.h"
#include "factory/Extractor.h"
#include "platform/engine/Engine.h"
#include "scenes/GameScenes.h"

namespace mm {

namespace {
// Each name is appended to "Extractor", "ExtractorBelt" and "ShopBelt" to look up scene objects,
// so the spelling must match theirs. The order here is the order of the dumped lines.
constexpr const char* LINE_NAMES[] = {"Iron", "Copper", "Gold", "Diamond"};

// Gives null both when no object has the name and when the object lacks the component, so callers
// make a single test.
template <class T>
const T* Named(Scene& _scene, const std::string& _name) {
  GameObject* o = _scene.Find(_name);
  return o ? o->GetComponent<T>() : nullptr;
}

nlohmann::json BeltSection(const Belt* _belt) {
  nlohmann::json goods = nlohmann::json::array();
  // A missing belt keeps the same three keys with zero values, so a reader of the dump needs no
  // special case.
  if (!_belt) return {{"waypoints", 0}, {"goods", goods}, {"waitingAtHead", 0}};
  // Empty waypoints are skipped, so a good's place on the belt is its "waypoint" value and not its
  // position in the array.
  for (size_t i = 0; i < _belt->waypoints.size(); ++i)
    if (const BeltGood* g = _belt->waypoints[i]->beltItem)
      goods.push_back({{"waypoint", i}, {"tier", g->GoodTier()}});
  return {{"waypoints", _belt->waypoints.size()},
          {"goods", goods},
          {"waitingAtHead", _belt->WaitingAtHead()}};
}

nlohmann::json FactoryLines() {
  nlohmann::json lines = nlohmann::json::array();
  Scene* scene = Engine::Current()->activeScene();
  // On the splash scene the section is an empty array rather than four lines of zeros.
  if (!scene || scene->name() != kMainSceneName) return lines;
  for (const char* name : LINE_NAMES) {
    const std::string n = name;
    nlohmann::json line{{"line", n}};
    // Without a drill the "extractor" key is left out, while both belt keys are always written.
    if (const auto* drill = Named<Extractor>(*scene, "Extractor" + n))
      line["extractor"] = {{"level", drill->extractorLevel},
                           {"counter", drill->counter},
                           {"inFlight", drill->flights.size()},
                           {"locked", drill->ExtractorDisabled()}};
    line["extractorBelt"] = BeltSection(Named<Belt>(*scene, "ExtractorBelt" + n));
    line["shopBelt"] = BeltSection(Named<Belt>(*scene, "ShopBelt" + n));
    lines.push_back(std::move(line));
  }
  return lines;
}
}  // namespace

void RegisterFloorStateDump() { StateDump::Register("factoryLines", FactoryLines); }

}  // namespace mm
