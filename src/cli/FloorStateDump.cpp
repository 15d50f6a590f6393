// The factory floor's section of the state dump. See FloorStateDump.h.
#include "cli/FloorStateDump.h"

#include <string>

#include "cli/StateDump.h"
#include "factory/Belt.h"
#include "factory/Drone.h"
#include "factory/DroneUI.h"
#include "factory/Extractor.h"
#include "platform/engine/Engine.h"
#include "scenes/GameScenes.h"

namespace mm {

namespace {
// Turns the main scene's production lines and delivery drone into two JSON sections.
// RegisterFloorStateDump hands StateDump one builder for each, and both builders find their
// objects by name in the active scene and keep nothing between calls. Outside the main scene they
// give an empty array and an empty object. The names here are joined to prefixes to form object
// names, so "Iron" leads to "ExtractorIron", "ExtractorBeltIron" and "ShopBeltIron".
constexpr const char* LINE_NAMES[] = {"Iron", "Copper", "Gold", "Diamond"};

// Null covers both a missing object and an object without the component, so callers need one test.
template <class T>
const T* Named(Scene& _scene, const std::string& _name) {
  GameObject* o = _scene.Find(_name);
  return o ? o->GetComponent<T>() : nullptr;
}

nlohmann::json BeltSection(const Belt* _belt) {
  nlohmann::json goods = nlohmann::json::array();
  // A belt that was not found keeps the same three keys, so readers need no special case.
  if (!_belt) return {{"waypoints", 0}, {"goods", goods}, {"waitingAtHead", 0}};
  // Only occupied waypoints are listed, each with its index: of three waypoints with a good on the
  // last, "waypoints" is 3 and "goods" holds one entry with waypoint 2.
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
  if (!scene || scene->name() != kMainSceneName) return lines;
  for (const char* name : LINE_NAMES) {
    const std::string n = name;
    nlohmann::json line{{"line", n}};
    // Without a drill the "extractor" key is left out, while both belt keys are written
    // regardless.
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
nlohmann::json DroneSection() {
  Scene* scene = Engine::Current()->activeScene();
  if (!scene || scene->name() != kMainSceneName) return nlohmann::json::object();
  const Drone* drone = Named<Drone>(*scene, "DeliveryDrone");
  if (!drone) return nlohmann::json::object();
  nlohmann::json cargo = nlohmann::json::array();
  for (const DroneGood& good : drone->Carrying())
    cargo.push_back({{"material", good.material}, {"tier", good.tier}});
  const Vec2 at = drone->GroundPoint();
  const GameObject* host = scene->Find("DronePanel");
  // The panel is optional: without it the drone is still reported, with "screenOpen" false.
  const DroneUI* screen = host ? host->GetComponent<DroneUI>() : nullptr;
  return {{"machine", drone->MachineIndex()},
          {"queued", drone->QueuedIndex()},
          {"phase", DronePhaseName(drone->Phase())},
          {"phaseTime", drone->PhaseTime()},
          {"boostOn", drone->BoostOn()},
          {"paused", drone->Paused()},
          {"loops", drone->LoopsFlown()},
          {"cargo", cargo},
          {"earningPerSecond", drone->GetDroneEarning()},
          {"cashEarned", drone->CashEarned()},
          {"position", {at.x, at.y}},
          {"height", drone->Height()},
          {"screenOpen", screen && screen->IsOpen()}};
}
}  // namespace

void RegisterFloorStateDump() {
  StateDump::Register("factoryLines", FactoryLines);
  StateDump::Register("drone", DroneSection);
}

}  // namespace mm
