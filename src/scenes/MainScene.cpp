// The main scene. The lifecycle services come first so that they exist before anything that
// asks for them; then the factory floor, drawn from the world pictures: the shop at the top,
// the four production lines below it (extractor, belt, merge machine), the shop belt up the
// right-hand side, and the park around them. Lines that are not built yet show their
// construction looks.
#include "scenes/MainScene.h"

#include <string>

#include "app/GameManager.h"
#include "app/IntroRestart.h"
#include "core/Balancing.h"
#include "core/Currency.h"
#include "core/EventQueue.h"
#include "core/ItemData.h"
#include "core/SaveData.h"
#include "factory/BeltStandIn.h"
#include "merge/BoardLayout.h"
#include "merge/Item.h"
#include "merge/MachineAccessPoint.h"
#include "merge/MachineBuilder.h"
#include "platform/draw/Animator.h"
#include "platform/draw/Particles.h"
#include "platform/draw/Sprite.h"
#include "platform/scene/Scene.h"
#include "progression/PlayerStats.h"
#include "scenes/MainInterface.h"
#include "scenes/MergeViewScene.h"
#include "scenes/SceneKit.h"
#include "ui/SaveWarningBanner.h"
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

// A looping picture animation on a sprite: `base` + "/0".."/(frames-1)".
void Loop(SpriteRenderer* sprite, const std::string& base, int frames, float fps) {
  auto* anim = sprite->gameObject()->AddComponent<Animator>();
  Animator::State state{"Loop", {}, fps, true};
  for (int i = 0; i < frames; ++i) state.frames.push_back(base + "/" + std::to_string(i));
  anim->states.push_back(state);
}

// The save warning: a dark pill across the top with an alert badge, a heading and the reason,
// on its own canvas above every other interface.
void BuildSaveWarning(Scene& scene) {
  GameObject* canvas = kit::Canvas(scene, "SaveWarningCanvas", 1000);
  auto* warning = canvas->AddComponent<SaveWarningBanner>();
  const Vec2 top{0.5f, 1.0f}, left{0.0f, 0.5f}, mid{0.5f, 0.5f};
  auto* pill = kit::Panel(canvas, "SaveWarning", Color::White(), top, {0, -130}, {1000, 190});
  pill->picture = "ui/toast";
  pill->raycastTarget = false;
  GameObject* banner = pill->gameObject();
  kit::Picture(banner, "Alert", "ui/badge/alert", left, {100, 0}, {116, 116});
  auto* heading = kit::Label(banner, "Heading", SaveWarningBanner::TITLE, 48, mid, {70, 30},
                             {760, 64}, Color::Hex(0xFFF4DC));
  heading->bold = true;
  heading->align = TextAlign::Left;
  auto* reason =
      kit::Label(banner, "Reason", "", 38, mid, {70, -34}, {760, 56}, Color::Hex(0xFFC9B8));
  reason->align = TextAlign::Left;
  warning->banner = banner;
  warning->reasonText = reason;
  banner->SetActive(false);
}

constexpr const char* kNames[] = {"Iron", "Copper", "Gold", "Diamond"};
constexpr float kLineTop = 1.3f;
constexpr float kLineSpacing = 2.45f;
}  // namespace

void BuildMainScene(Scene& scene) {
  GameObject* managers = scene.CreateObject("GameManager");
  // The catalogue and the balancing tables load the data folder when they wake, before
  // anything that reads them.
  managers->AddComponent<ItemData>();
  managers->AddComponent<Balancing>();
  managers->AddComponent<GameManager>();
  managers->AddComponent<SaveData>();
  // After GameManager and SaveData: their pause and quit saves come first.
  managers->AddComponent<IntroRestart>();
  managers->AddComponent<Currency>();
  managers->AddComponent<EventQueue>();
  // The daily gems and the income estimate run on its fixed step.
  managers->AddComponent<PlayerStats>();
  BuildMainInterface(scene);
  BuildSaveWarning(scene);

  // The merge machines' index first, then the merge view (its controller, effects and item
  // shop). The board layout is content, read before the boards are built.
  BoardLayout::LoadBoardData();
  auto* access = scene.CreateObject("MachineAccessPoint")->AddComponent<MachineAccessPoint>();
  access->itemTemplate = Item::MakeTemplate(scene);
  BuildMergeView(scene);

  GameObject* world = scene.CreateObject("World");
  // Ground: grass everywhere, paving under the factory.
  for (int y = -10; y <= 6; ++y)
    for (int x = -3; x <= 2; ++x) {
      bool paved = x >= -2 && x <= 1 && y >= -7 && y <= 3;
      Sprite(world, "Ground", paved ? "world/ground/paving" : "world/ground/grass",
             {x + 0.5f, y + 0.5f}, {1.01f, 1.01f}, -100);
    }
  Sprite(world, "Road", "world/road/h", {0, 5.0f}, {6.0f, 1.0f}, -90);
  Sprite(world, "Car", "world/car/1", {-1.2f, 5.1f}, {0.9f, 0.5f}, -80);
  Sprite(world, "Pond", "world/pond", {-2.3f, -8.3f}, {1.8f, 1.2f}, -80);
  Sprite(world, "Tree", "world/tree/0", {-2.55f, 3.7f}, {0.6f, 0.82f}, -70);
  Sprite(world, "Tree", "world/tree/1", {2.55f, -8.6f}, {0.6f, 0.82f}, -70);
  Sprite(world, "Bush", "world/bush", {2.45f, 3.9f}, {0.7f, 0.44f}, -70);

  Sprite(world, "FactoryShop", "world/shop/0", {0.2f, 3.35f}, {2.3f, 1.97f}, 10);

  for (int m = 0; m < 4; ++m) {
    const float y = kLineTop - kLineSpacing * m;
    const std::string id = std::to_string(m);
    const bool built = PlayerStats::playerLevel >= Balancing::GetMachineLevelRequirement(m);
    Sprite(world, std::string("Extractor") + kNames[m],
           "world/extractor/" + id + (built ? "" : "/construction"), {-1.75f, y + 0.1f},
           {1.05f, 1.15f}, 10);
    auto* belt = Sprite(world, std::string("ExtractorBelt") + kNames[m], "world/belt/h/0",
                        {-0.75f, y - 0.25f}, {1.0f, 0.5f}, 5);
    BuildMergeMachine(scene, world, m, {0.65f, y}, built, access->itemTemplate);
    if (built) Loop(belt, "world/belt/h", 4, 8);
    // Until the belts are built, stand-ins feed the machine and take its production.
    belt->gameObject()->AddComponent<BeltStandIn>()->line = m;
    GameObject* shopBelt = scene.CreateObject(std::string("ShopBeltStandIn") + kNames[m], world);
    shopBelt->AddComponent<ShopBeltStandIn>()->line = m;
  }
  // The shop belt runs up the right-hand side, one 0.5 x 1 piece after another.
  for (float y = 2.6f; y > kLineTop - kLineSpacing * 3 - 0.5f; y -= 1.0f) {
    auto* piece = Sprite(world, "ShopBelt", "world/belt/v/0", {2.15f, y}, {0.5f, 1.0f}, 5);
    Loop(piece, "world/belt/v", 4, 8);
  }
}

}  // namespace mm
