// The main scene. The lifecycle services come first so that they exist before anything that
// asks for them; then the interface, the merge machines' index and view, and the factory floor,
// laid out from the world layout (assets/world.json): the shop at the top, the four production
// lines stacked below it (drill, extractor belt, merge machine, shop belt climbing its lane to
// the loading arm by the shop), and the park around them. Lines that are not built yet show
// their construction looks.
#include "scenes/MainScene.h"

#include <string>

#include "app/GameManager.h"
#include "app/IntroRestart.h"
#include "core/Balancing.h"
#include "core/Currency.h"
#include "core/EventQueue.h"
#include "core/ItemData.h"
#include "core/SaveData.h"
#include "factory/Belt.h"
#include "factory/FloorInvariants.h"
#include "factory/WorldLayout.h"
#include "merge/BoardLayout.h"
#include "merge/Item.h"
#include "merge/MachineAccessPoint.h"
#include "merge/MachineBuilder.h"
#include "merge/MergeMachine.h"
#include "platform/scene/Scene.h"
#include "progression/PlayerStats.h"
#include "scenes/AdvertScene.h"
#include "scenes/FactoryFloor.h"
#include "scenes/FactoryShopScene.h"
#include "scenes/FloorCameraStart.h"
#include "scenes/MainInterface.h"
#include "scenes/MainSceneLinks.h"
#include "scenes/MergeViewScene.h"
#include "scenes/PrestigeScene.h"
#include "scenes/ProgressionPopups.h"
#include "scenes/SceneKit.h"
#include "scenes/Scenery.h"
#include "scenes/TapBonusScreen.h"
#include "scenes/TimeWarpScene.h"
#include "scenes/TopBarScene.h"
#include "scenes/TutorialScene.h"
#include "scenes/WorldScroll.h"
#include "ui/SaveWarningBanner.h"
#include "ui/UIMain.h"

namespace mm {

namespace {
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
  BuildMainInterface(scene);
  BuildTopBar(scene);
  // The level-up, new-store and offline-earnings pop-ups, and the offline earnings.
  BuildProgressionPopups(scene);
  BuildSaveWarning(scene);
  // The adverts and their full-screen card, over every other interface.
  BuildAdverts(scene);

  // The merge machines' index first, then the merge view (its controller, effects and item
  // shop). The board layout is content, read before the boards are built.
  BoardLayout::LoadBoardData();
  auto* access = scene.CreateObject("MachineAccessPoint")->AddComponent<MachineAccessPoint>();
  access->itemTemplate = Item::MakeTemplate(scene);
  BuildMergeView(scene);

  // The factory floor, laid out from the world layout: ground, shop, drills, belts, arms.
  WorldLayout::LoadWorldData();
  const WorldLayoutValues& layout = WorldLayout::Current();
  FactoryFloorParts floor = BuildFactoryFloor(scene, layout);
  // The selling end on it: the shop, the loading arms and the floor's panels.
  BuildFactoryShop(scene, floor, layout);
  managers->AddComponent<FloorCameraStart>()->startY = layout.cameraStartY;
  BuildWorldScroll(scene, floor.world, layout);
  // The visitors over the factory, their pop-up and the hidden gift past the world's top.
  BuildTapBonusScreens(scene);
#ifndef NDEBUG
  // Debug builds prove every frame that each good on the floor has exactly one holder.
  managers->AddComponent<FloorInvariantCheck>();
#endif

  // The merge machines stand where the layout puts them; their copies fly to the head of
  // their line's shop belt.
  for (int m = 0; m < 4; ++m) {
    const bool built = PlayerStats::playerLevel >= Balancing::GetMachineLevelRequirement(m);
    MergeMachine* machine = BuildMergeMachine(scene, floor.world, m, layout.lines[m].machine.at,
                                              built, access->itemTemplate);
    if (machine && floor.shopBelts[m] && !floor.shopBelts[m]->waypoints.empty())
      machine->extractionPoint = floor.shopBelts[m]->waypoints[0]->gameObject();
  }
  // Prestige resets the lines just built; the boost and the time warp join the interface.
  BuildPrestige(scene);
  BuildTimeWarp(scene);
  // The floor's moving life: machine parts, traffic, the pond, boost sparkles.
  BuildScenery(scene, floor, layout);
  // The tutorial's guide and presentation, over the interface; the intro starts at its first
  // frame on a fresh save.
  BuildTutorial(scene);
  // Last of all the components: every pause and quit save (the game manager's, the save's,
  // the machines' boards) comes before the erase of an intro left half-played.
  managers->AddComponent<IntroRestart>();
  // Last: every link between the parts just built, in one place.
  ConnectMainSceneLinks(scene, floor);
}

}  // namespace mm
