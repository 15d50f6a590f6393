// The world scroller and the landmarks. The camera's resting range is the layout's scroll range
// widened by what the bars cover (the top bar hides about 1.2 units of a portrait screen, the
// navigation bar about 1), so the road at the top and the pond at the bottom can be seen clear
// of them; the drag may pull 0.3 units past either end before it holds, and springs back. Tutorials
// that fix the camera look at their own landmark; a step that forbids the ordinary controls looks
// at the first screen of a session (the shop and the Iron line).
#include "scenes/WorldScroll.h"

#include <algorithm>
#include <string>

#include "core/SceneContext.h"
#include "factory/Drone.h"
#include "factory/VFXManager.h"
#include "factory/WorldLayout.h"
#include "platform/draw/Sprite.h"
#include "platform/physics/Physics2D.h"
#include "platform/scene/Scene.h"
#include "ui/OverworldNavigator.h"
#include "ui/ScreenScroller.h"

namespace mm {

namespace {
// The scroller's listener holds no component: the effects are found in the running scene.
void PuffCloudAt(Vec3 _at) {
  SceneContext* context = SceneContext::Active();
  if (VFXManager* vfx = context ? context->Find<VFXManager>() : nullptr) vfx->Cloud(_at, true);
}
constexpr int LANDMARK_ORDER = 10;
const Color LOCKED_TINT = Color::Hex(0x8C8C9E);
// World units the resting range reaches past the layout's scroll range, within the ground.
constexpr float TOP_BAR_MARGIN = 0.6f;
constexpr float NAV_BAR_MARGIN = 0.75f;

struct LandmarkPlace {
  const char* reserved;  // the layout's kept place
  const char* name;      // "Landmark <name>", for scripts
  const char* picture;
  Destination destination;
  int unlockLevel;
};

// Unlock levels follow the tutorials that introduce each screen: the boost at 3, the slot
// machine at 6, the time warp at 11; the drone, which needs a line worth serving, at 12
// (Drone::UNLOCK_LEVEL: the drone stays on its pad until then).
const LandmarkPlace LANDMARKS[] = {
    {"LandmarkSlotMachine", "SlotMachine", "world/landmark/slot_machine", Destination::Gacha, 6},
    {"LandmarkBoost", "Boost", "world/landmark/boost", Destination::Boost, 3},
    {"LandmarkTimeWarp", "TimeWarp", "world/landmark/timewarp", Destination::Timewarp, 11},
    {"LandmarkDrone", "Drone", "world/landmark/drone", Destination::Drone, Drone::UNLOCK_LEVEL},
};

void BuildLandmark(Scene& _scene, GameObject* _world, const LandmarkPlace& _landmark,
                   const LayoutBox& _box) {
  GameObject* o = _scene.CreateObject(std::string("Landmark ") + _landmark.name, _world);
  o->transform.localPosition = {_box.at.x, _box.at.y, 0};
  o->AddComponent<Collider2D>()->size = _box.size;
  GameObject* art = _scene.CreateObject("Picture", o);
  auto* sprite = art->AddComponent<SpriteRenderer>();
  sprite->picture = _landmark.picture;
  sprite->size = _box.size;
  sprite->sortingOrder = LANDMARK_ORDER;
  sprite->color = LOCKED_TINT;

  // The level plate under a locked landmark.
  GameObject* sign = _scene.CreateObject("Lock", o);
  sign->transform.localPosition = {0, -_box.size.y * 0.5f + 0.05f, 0};
  auto* plate = sign->AddComponent<SpriteRenderer>();
  plate->picture = "ui/pill";
  plate->size = {1.15f, 0.34f};
  plate->sortingOrder = LANDMARK_ORDER + 2;
  auto* label = sign->AddComponent<WorldText>();
  label->text = "Level " + std::to_string(_landmark.unlockLevel);
  label->fontSize = 0.2f;
  label->color = Color::Hex(0xFFF4DC);
  label->outline = false;

  auto* nav = o->AddComponent<OverworldNavigator>();
  nav->destination = _landmark.destination;
  nav->unlockLevel = _landmark.unlockLevel;
  nav->lockedSprites = {sprite};
  nav->unlockedColor = Color::White();
  nav->lockedSign = sign;
}

}  // namespace

void BuildWorldScroll(Scene& _scene, GameObject* _world, const WorldLayoutValues& _layout) {
  auto* scroller = _scene.CreateObject("ScreenScroller")->AddComponent<ScreenScroller>();
  scroller->maxY = _layout.scrollTop + TOP_BAR_MARGIN + ScreenScroller::SETTLE_INSET;
  scroller->minY = _layout.scrollBottom - NAV_BAR_MARGIN - ScreenScroller::SETTLE_INSET;
  auto rest = [&](float _y) {
    return std::clamp(_y, scroller->RestBottom(),
                      std::max(scroller->RestBottom(), scroller->RestTop()));
  };
  const LayoutBox* slot = _layout.Reserved("LandmarkSlotMachine");
  const LayoutBox* warp = _layout.Reserved("LandmarkTimeWarp");
  const LayoutBox* boost = _layout.Reserved("LandmarkBoost");
  if (slot) scroller->gachaTutorialY = rest(slot->at.y);
  if (warp) scroller->timeWarpTutorialY = rest(warp->at.y);
  scroller->boostTutorialY = boost ? rest(boost->at.y) : rest(_layout.cameraStartY);
  scroller->restrictedStepY = rest(_layout.cameraStartY);

  // A scripted flight to a place ends with a puff of cloud there. (Taps on the floor and on
  // the machines ask the scroller whether the finger was dragging through the scene's links.)
  scroller->cloudEffect = Listener<Vec3>::Of(&PuffCloudAt);

  if (!_world) return;
  for (const LandmarkPlace& landmark : LANDMARKS)
    if (const LayoutBox* box = _layout.Reserved(landmark.reserved))
      BuildLandmark(_scene, _world, landmark, *box);
}

}  // namespace mm
