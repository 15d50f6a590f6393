// The factory floor's pictures: gathers the machine, floor and building drawings of the world
// files into the catalogue. The drawings themselves live in WorldMachines.cpp (machines and
// drills), WorldFloor.cpp (ground, roads, pond, cars, trees, belts) and WorldBuildings.cpp (shop,
// battery machine, drone, inserter, landmarks) and VisitorArt.cpp (visitors, the perk); docs/art.md
// lists every id.
#include "art/ArtGroups.h"
#include "art/ArtKitWorld.h"

namespace mm::art {

void RegisterWorldArt(std::vector<PictureDef>& out) {
  wk::AddMachineArt(out);
  wk::AddFloorArt(out);
  wk::AddBuildingArt(out);
  wk::AddVisitorArt(out);
}

}  // namespace mm::art
