// Scenery of the main scene (see Scenery.h). Drawing orders: the pond's ripples just over the
// pond (-79), cars on the road (-85), machine parts over their bodies (10, 11), boost
// sparkles over the floor (120).
#include "scenes/Scenery.h"

#include <string>

#include "app/GameManager.h"
#include "core/SceneContext.h"
#include "factory/AnimationCopperMachine.h"
#include "factory/AnimationDiamondMachine.h"
#include "factory/AnimationGoldMachine.h"
#include "factory/AnimationIronMachine.h"
#include "factory/AnimatorBoostMachine.h"
#include "factory/CarSpawning.h"
#include "factory/DispenserManager.h"
#include "factory/EarningEffect.h"
#include "factory/MoveObject.h"
#include "factory/PondAnimator.h"
#include "factory/SpriteGun.h"
#include "factory/VFXManager.h"
#include "factory/WorldLayout.h"
#include "merge/Item.h"
#include "merge/MachineBuilder.h"
#include "platform/draw/Animator.h"
#include "platform/draw/Particles.h"
#include "platform/draw/Prewarm.h"
#include "platform/draw/Sprite.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/UI.h"
#include "scenes/BatteryScreen.h"
#include "scenes/FactoryFloor.h"
#include "scenes/SceneKit.h"

namespace mm {

namespace {
constexpr int MACHINE_ORDER = 10;
constexpr int CAR_ORDER = -85;
constexpr int RIPPLE_ORDER = -79;
constexpr int WORK_FRAMES = 4;
constexpr int CARS = 4;
constexpr Vec2 MACHINE_SIZE{1.5f, 1.5f};
constexpr Vec2 CAR_SIZE{0.62f, 0.62f * 56 / 100};
// The merge view's items on a 1080 x 1920 screen, at the camera's default size.
constexpr float ITEM_WORLD_SIZE = 0.62f;
constexpr int MATERIALS = 4, TIERS = 26;

SpriteRenderer* Sprite(GameObject* _parent, const std::string& _name, const std::string& _picture,
                       Vec2 _size, int _order) {
  GameObject* o = _parent->scene()->CreateObject(_name, _parent);
  auto* s = o->AddComponent<SpriteRenderer>();
  s->picture = _picture;
  s->size = _size;
  s->sortingOrder = _order;
  return s;
}

Animator* Cycle(SpriteRenderer* _sprite, const std::string& _base, float _fps) {
  auto* anim = _sprite->gameObject()->AddComponent<Animator>();
  Animator::State state{"Work", {}, _fps, true};
  for (int k = 0; k < WORK_FRAMES; ++k) state.frames.push_back(_base + "/" + std::to_string(k));
  anim->states.push_back(state);
  return anim;
}

// The machine's two looks as children, and the component of its kind that switches them and
// runs the moving layer. The machine's own still picture steps aside for them.
void DressMachine(GameObject* _world, int _m, float _fps) {
  GameObject* root = _world->Find(MachineObjectName(_m));
  if (!root) return;
  const Vec2 size = root->GetComponent<SpriteRenderer>()
                        ? root->GetComponent<SpriteRenderer>()->size
                        : MACHINE_SIZE;
  const std::string base = "world/machine/" + std::to_string(_m);
  GameObject* graphic = root->scene()->CreateObject("Graphic", root);
  Sprite(graphic, "Body", base + "/body", size, MACHINE_ORDER);
  Animator* work = Cycle(Sprite(graphic, "Work", base + "/work/0", size, MACHINE_ORDER + 1),
                         base + "/work", _fps);
  GameObject* construction = root->scene()->CreateObject("Construction", root);
  Sprite(construction, "Site", base + "/construction", size, MACHINE_ORDER);
  if (auto* still = root->GetComponent<SpriteRenderer>()) still->SetEnabled(false);

  MachineAnimation* animation = nullptr;
  switch (_m) {
    case 0: {
      auto* a = root->AddComponent<AnimationIronMachine>();
      a->horizontalGearAnimatior = work;
      animation = a;
      construction->SetActive(false);
      break;
    }
    case 1: animation = root->AddComponent<AnimationCopperMachine>(); break;
    case 2: animation = root->AddComponent<AnimationGoldMachine>(); break;
    default: {
      auto* a = root->AddComponent<AnimationDiamondMachine>();
      a->cube1Animator = work;
      auto sparkle = [&](const char* _name, Vec2 _at) {
        GameObject* o = root->scene()->CreateObject(_name, graphic);
        o->transform.localPosition = {_at.x, _at.y, 0};
        auto* p = o->AddComponent<ParticleSystem>();
        p->picture = "#spark";
        p->startColor = Color::Hex(0xC9F6FF);
        p->burstCount = 0;
        p->ratePerSecond = 3;
        p->loop = true;
        p->startSize = 0.16f;
        p->endSize = 0;
        p->startSpeedMin = 0.1f;
        p->startSpeedMax = 0.3f;
        p->emitRadius = 0.25f;
        p->sortingOrder = MACHINE_ORDER + 2;
        return p;
      };
      a->particles1 = sparkle("Sparkle1", {-0.35f, 0.3f});
      a->particles2 = sparkle("Sparkle2", {0.35f, 0.3f});
      animation = a;
      break;
    }
  }
  if (auto* copper = dynamic_cast<AnimationCopperMachine*>(animation))
    copper->pistonFrontAnimator = work;
  if (auto* gold = dynamic_cast<AnimationGoldMachine*>(animation)) gold->lavaAnimator = work;
  animation->graphicObject = graphic;
  animation->constructionObject = construction;
  // The construction look is set by the component as it wakes; show the right one now too.
  animation->Awake();
}

// Two lanes of traffic along the road across the top of the park.
void BuildTraffic(GameObject* _world, float _roadY, float _left, float _right) {
  Scene& scene = *_world->scene();
  GameObject* models = scene.CreateObject("CarModels", _world);
  models->SetActive(false);
  std::vector<GameObject*> cars;
  for (int k = 0; k < CARS; ++k) {
    auto* s = Sprite(models, "Car " + std::to_string(k), "world/car/" + std::to_string(k), CAR_SIZE,
                     CAR_ORDER);
    s->gameObject()->AddComponent<MoveObject>();
    cars.push_back(s->gameObject());
  }
  struct Lane {
    const char* name;
    float dir, x, dy;
    Vec2 chance;
    float speed;
  };
  const Lane lanes[] = {{"TrafficRight", 1, _left, -0.2f, {3.5f, 8}, 0.9f},
                        {"TrafficLeft", -1, _right, 0.2f, {4.5f, 10}, 0.75f}};
  for (const Lane& lane : lanes) {
    GameObject* o = scene.CreateObject(lane.name, _world);
    o->transform.localPosition = {lane.x, _roadY + lane.dy, 0};
    auto* spawner = o->AddComponent<CarSpawning>();
    spawner->dir = lane.dir;
    spawner->cars = cars;
    spawner->spawnChance = lane.chance;
    spawner->carSpeed = lane.speed;
  }
}

void BuildPond(GameObject* _world, Vec2 _at, Vec2 _size) {
  Scene& scene = *_world->scene();
  // The rings are laid out in a squashed space: the pond is seen from a little above.
  GameObject* water = scene.CreateObject("PondRipples", _world);
  water->transform.localPosition = {_at.x, _at.y + 0.05f * _size.y, 0};
  water->transform.localScale = {_size.x * 0.1f, _size.y * 0.1f, 1};
  auto* ring1 = Sprite(water, "Ring1", "world/pond/ring", {4.0f, 4.0f}, RIPPLE_ORDER);
  auto* ring2 = Sprite(ring1->gameObject(), "Ring2", "world/pond/ring", {2.5f, 2.5f}, RIPPLE_ORDER);
  ring1->color.a = 0;
  ring2->color.a = 0;
  auto* pond = water->AddComponent<PondAnimator>();
  pond->ring1 = ring1;
  pond->ring2 = ring2;
}

void BuildBatteryMachine(GameObject* _world, Vec2 _at, Vec2 _size) {
  GameObject* o = _world->scene()->CreateObject("BatteryMachine", _world);
  o->transform.localPosition = {_at.x, _at.y, 0};
  auto* main = o->AddComponent<SpriteRenderer>();
  main->picture = "world/battery/empty";
  main->size = _size;
  main->sortingOrder = MACHINE_ORDER;
  auto* boost = o->AddComponent<AnimatorBoostMachine>();
  boost->mainSprite = main;
  boost->sprites = {"world/battery/empty", "world/battery/charged"};
  // The loaded count on a plate at the machine's foot, kept by the dispenser.
  // (Found by its object: the dispenser provides itself to the context only when it wakes.)
  GameObject* holder = _world->scene()->Find(BATTERY_DISPENSER_OBJECT);
  DispenserManager* dispenser = holder ? holder->GetComponent<DispenserManager>() : nullptr;
  if (!dispenser) return;
  GameObject* plate = _world->scene()->CreateObject("Indicator", o);
  plate->transform.localPosition = {0, -_size.y * 0.5f + 0.05f, 0};
  auto* pill = plate->AddComponent<SpriteRenderer>();
  pill->picture = "ui/pill";
  pill->size = {0.6f, 0.3f};
  pill->sortingOrder = MACHINE_ORDER + 2;
  auto* label = plate->AddComponent<WorldText>();
  label->text = "x0";
  label->fontSize = 0.2f;
  label->color = Color::Hex(0xFFF4DC);
  label->outline = false;
  label->sortingOrder = MACHINE_ORDER + 3;
  dispenser->overworldMachineIndicator = label;
}

const Vec2* Reserved(const WorldLayoutValues& _l, const std::string& _name, Vec2* _size) {
  for (const auto& [name, box] : _l.reserved)
    if (name == _name) {
      *_size = box.size;
      return &box.at;
    }
  return nullptr;
}
}  // namespace

void BuildScenery(Scene& _scene, const FactoryFloorParts& _floor, const WorldLayoutValues& _l) {
  if (!_floor.world) return;
  for (int m = 0; m < FactoryFloorParts::LINE_COUNT; ++m)
    DressMachine(_floor.world, m, _l.beltFramesPerSecond);

  // The road is the scenery row of road pieces; the pond the pond picture.
  for (const LayoutScenery& s : _l.scenery) {
    if (s.picture == "world/road/h" && s.count > 0) {
      const float left = s.at.x - s.size.x * 0.5f;
      const float right = s.at.x + s.step.x * float(s.count - 1) + s.size.x * 0.5f;
      BuildTraffic(_floor.world, s.at.y, left - CAR_SIZE.x, right + CAR_SIZE.x);
    }
    if (s.picture == "world/pond") BuildPond(_floor.world, s.at, s.size);
  }
  Vec2 size;
  if (const Vec2* at = Reserved(_l, "BatteryMachine", &size))
    BuildBatteryMachine(_floor.world, *at, size);

  if (VFXManager* vfx = SceneContext::Of(_scene).Find<VFXManager>()) {
    // Three speed sparkles at each machine, in machine order.
    for (size_t i = 0; i < vfx->speedBoostPS.size(); ++i) {
      const int m = int(i) / VFXManager::SPEED_EFFECTS_PER_MACHINE;
      const int k = int(i) % VFXManager::SPEED_EFFECTS_PER_MACHINE;
      if (m >= FactoryFloorParts::LINE_COUNT) break;
      const Vec2 at = _l.lines[m].machine.at + Vec2{-0.5f + 0.5f * float(k), -0.55f};
      vfx->speedBoostPS[i]->gameObject()->SetPosition({at.x, at.y, 0});
    }
    // The earning boost sparkles over the shop.
    if (_floor.shop && vfx->earningsMult1) {
      vfx->earningsMult1->gameObject()->SetPosition(_floor.shop->position());
      auto* group = _floor.shop->scene()->CreateObject("EarningSparkles", _floor.shop);
      auto* child = _scene.CreateObject("Sparkles", group);
      auto* p = child->AddComponent<ParticleSystem>();
      p->picture = "#spark";
      p->startColor = Color::Hex(0xFFE07A);
      p->burstCount = 0;
      p->ratePerSecond = 6;
      p->loop = true;
      p->startSize = 0.26f;
      p->endSize = 0;
      p->startSpeedMin = 0.2f;
      p->startSpeedMax = 0.6f;
      p->emitRadius = 0.9f;
      p->sortingOrder = 120;
      group->AddComponent<EarningEffect>();
    }
    // Until the top bar hands over its counters, the showers and the orbs fly to where the
    // counters sit: the cash at the top left, the gems at the top right, the level between.
    GameObject* canvas = kit::Canvas(_scene, "EffectTargets", 0);
    GameObject* cash = kit::Rect(canvas, "CashTarget", {0, 1}, {150, -120}, {80, 80});
    GameObject* gems = kit::Rect(canvas, "GemTarget", {1, 1}, {-150, -120}, {80, 80});
    GameObject* level = kit::Rect(canvas, "LevelTarget", {0.5f, 1}, {0, -120}, {80, 80});
    if (vfx->coinGun && !vfx->coinGun->targetTransform) vfx->coinGun->targetTransform = cash;
    if (vfx->gemGun && !vfx->gemGun->targetTransform) vfx->gemGun->targetTransform = gems;
    if (!vfx->levelXPBar) vfx->levelXPBar = level;
  }

  // Everything the merge view can show, made ahead while the game loads.
  std::vector<PicturePrewarm::Request> pictures;
  for (int m = 0; m < MATERIALS; ++m)
    for (int t = 0; t < TIERS; ++t)
      pictures.push_back({"item/" + std::to_string(m) + "/" + std::to_string(t),
                          {ITEM_WORLD_SIZE, ITEM_WORLD_SIZE}});
  for (const char* id : {"icon/cash", "icon/gem", "ui/cell/light", "ui/cell/dark",
                         "ui/cell/highlight", "box/ordinary", "box/golden", "box/money"})
    pictures.push_back({id, {ITEM_WORLD_SIZE, ITEM_WORLD_SIZE}});
  // The close-up shows the board through a camera of its own size: every tier an item can
  // reach, as it sits on a cell, and the world's sprites as that camera sees them.
  const float onBoard = Item::PICTURE_UNITS * Item::BOARD_SIZE;
  const float closeUp = GameManager::MACHINE_ORTHO_SIZE;
  for (int m = 0; m < MATERIALS; ++m)
    for (int t = 0; t < TIERS; ++t)
      pictures.push_back({"item/" + std::to_string(m) + "/" + std::to_string(t),
                          {onBoard, onBoard},
                          PicturePrewarm::Units::World,
                          closeUp});
  for (const char* id : {"box/ordinary", "box/golden", "box/money"})
    pictures.push_back({id, {onBoard, onBoard}, PicturePrewarm::Units::World, closeUp});
  PicturePrewarm::Ask(pictures);
  PicturePrewarm::AskCamera(closeUp);
}

}  // namespace mm
