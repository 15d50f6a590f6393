// The main scene. The lifecycle services come first so that they exist before anything that
// asks for them; the factory floor is drawn from the world pictures.
#include "scenes/MainScene.h"

#include "app/GameManager.h"
#include "core/SaveData.h"
#include "platform/draw/Sprite.h"
#include "platform/scene/Scene.h"
#include "scenes/SceneKit.h"
#include "ui/UIMain.h"

namespace mm {

namespace {
SpriteRenderer* Sprite(Scene& scene, GameObject* parent, const std::string& name, const std::string& picture, Vec2 pos,
                       Vec2 size, int order) {
  GameObject* o = scene.CreateObject(name, parent);
  o->transform.localPosition = {pos.x, pos.y, 0};
  auto* s = o->AddComponent<SpriteRenderer>();
  s->picture = picture;
  s->size = size;
  s->sortingOrder = order;
  return s;
}
}  // namespace

void BuildMainScene(Scene& scene) {
  GameObject* managers = scene.CreateObject("GameManager");
  managers->AddComponent<GameManager>();
  managers->AddComponent<SaveData>();
  scene.CreateObject("UIMain")->AddComponent<UIMain>();

  // The factory floor, top to bottom: shop, Diamond, Gold, Copper and Iron lines.
  GameObject* world = scene.CreateObject("World");
  Sprite(scene, world, "Ground", "world/ground", {0, -4}, {6.4f, 24}, -100);
  static const char* kMaterials[] = {"iron", "copper", "gold", "diamond"};
  static const char* kNames[] = {"Iron", "Copper", "Gold", "Diamond"};
  for (int m = 0; m < 4; ++m) {
    float y = -2.6f * m;
    Sprite(scene, world, std::string("Merge") + kNames[m], std::string("world/machine/") + kMaterials[m], {0.6f, y},
           {2.2f, 2.2f}, 10);
    Sprite(scene, world, std::string("Extractor") + kNames[m], std::string("world/extractor/") + kMaterials[m],
           {-1.7f, y}, {1.4f, 1.4f}, 10);
  }
  Sprite(scene, world, "FactoryShop", "world/shop/0", {0.3f, 3.0f}, {3.2f, 2.6f}, 10);
}

}  // namespace mm
