// The main scene. The lifecycle services come first so that they exist before anything that
// asks for them; then the factory floor, laid out from the world layout (assets/world.json):
// the shop at the top, the four production lines stacked below it (drill, extractor belt,
// merge machine, shop belt climbing its lane to the loading arm by the shop), and the park
// around them. Lines that are not built yet show their construction looks.
#include "scenes/MainScene.h"

#include <string>

#include "app/GameManager.h"
#include "core/Balancing.h"
#include "core/Currency.h"
#include "core/EventQueue.h"
#include "core/ItemData.h"
#include "core/SaveData.h"
#include "factory/FloorGoods.h"
#include "factory/FloorInvariants.h"
#include "factory/WorldLayout.h"
#include "platform/draw/Particles.h"
#include "platform/draw/Sprite.h"
#include "platform/scene/Scene.h"
#include "progression/PlayerStats.h"
#include "scenes/FactoryFloor.h"
#include "scenes/FactoryShopScene.h"
#include "scenes/FloorCameraStart.h"
#include "scenes/SceneKit.h"
#include "ui/UIMain.h"

namespace mm {

namespace {
SpriteRenderer* Sprite(GameObject* parent, const std::string& name, const std::string& picture,
                       Vec2 pos, Vec2 size, int order) {
  GameObject* o = parent->scene()->CreateObject(name, parent);
  o->transform.localPosition = {pos.x, pos.y, 0};
  auto* s = o->AddComponent<SpriteRenderer>();
  s->picture = picture;
  s->size = size;
  s->sortingOrder = order;
  return s;
}

constexpr const char* kNames[] = {"Iron", "Copper", "Gold", "Diamond"};
}  // namespace

void BuildMainScene(Scene& scene) {
  GameObject* managers = scene.CreateObject("GameManager");
  // The catalogue and the balancing tables load the data folder when they wake, before
  // anything that reads them.
  managers->AddComponent<ItemData>();
  managers->AddComponent<Balancing>();
  managers->AddComponent<GameManager>();
  managers->AddComponent<SaveData>();
  managers->AddComponent<Currency>();
  managers->AddComponent<EventQueue>();
  // The daily gems and the income estimate run on its fixed step.
  managers->AddComponent<PlayerStats>();
  scene.CreateObject("UIMain")->AddComponent<UIMain>();

  // The factory floor, laid out from the world layout: ground, shop, drills, belts, arms.
  WorldLayout::LoadWorldData();
  const WorldLayoutValues& layout = WorldLayout::Current();
  // Goods of the floor's own until the merge machines' maker takes over.
  managers->AddComponent<FloorGoodMaker>();
  FactoryFloorParts floor = BuildFactoryFloor(scene, layout);
  // The selling end on it: the shop, the loading arms and the floor's panels.
  BuildFactoryShop(scene, floor, layout);
  managers->AddComponent<FloorCameraStart>()->startY = layout.cameraStartY;
#ifndef NDEBUG
  // Debug builds prove every frame that each good on the floor has exactly one holder.
  managers->AddComponent<FloorInvariantCheck>();
#endif

  for (int m = 0; m < 4; ++m) {
    const LayoutBox& at = layout.lines[m].machine;
    const std::string id = std::to_string(m);
    const bool built = PlayerStats::playerLevel >= Balancing::GetMachineLevelRequirement(m);
    Sprite(floor.world, std::string("Merge") + kNames[m],
           "world/machine/" + id + (built ? "" : "/construction"), at.at, at.size, 11);
  }
}

}  // namespace mm
