// Scenery: the moving life of the main scene, laid over the built floor — the merge machines'
// working looks and parts, the traffic on the road, ripples on the pond, the battery
// machine, the boost sparkles at the machines and the shop, the places the currency showers
// fly to until the top bar gives its own, and the pictures the merge view will show, made
// ahead on worker threads.
#pragma once

namespace mm {

class Scene;
struct FactoryFloorParts;
struct WorldLayoutValues;

// Called once the merge machines stand on the floor.
void BuildScenery(Scene& _scene, const FactoryFloorParts& _floor, const WorldLayoutValues& _layout);

}  // namespace mm
