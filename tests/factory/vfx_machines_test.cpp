// The machines' animation components and the scenery: a machine's parts run at the animation
// rate only while something is in production, its construction site gives way to the machine
// when the player reaches its level, the battery machine wakes with the boost, cogs step six
// times as far while it runs, roads send every kind of car and take each away after 25 s, and
// the pond rings now and then.
#include <gtest/gtest.h>

#include <set>

#include "core/SceneContext.h"
#include "factory/AnimationCopperMachine.h"
#include "factory/AnimationDiamondMachine.h"
#include "factory/AnimationIronMachine.h"
#include "factory/AnimatorBoostMachine.h"
#include "factory/CarSpawning.h"
#include "factory/CogRotate.h"
#include "factory/EarningEffect.h"
#include "factory/MoveObject.h"
#include "factory/PondAnimator.h"
#include "factory/Rotator.h"
#include "platform/draw/Animator.h"
#include "platform/draw/Particles.h"
#include "platform/draw/Sprite.h"
#include "platform/scene/GameObject.h"
#include "progression/EarningBoostManager.h"
#include "progression/PlayerStats.h"
#include "progression/ProductionLine.h"
#include "progression/StatsLinks.h"
#include "support/CoreFixture.h"

using namespace mm;

namespace {
// The merge machine as its animation sees it, on the same object.
struct MachineStub : ComponentT<MachineStub>, ProductionLine {
  // A test that wants a locked machine raises this before the animation's Awake, then moves
  // PlayerStats::playerLevel towards it.
  int level = 1;
  // One entry per item in production; an empty list means the machine is idle. Tests change it
  // between frames to start and stop the machine.
  std::vector<int> tiers;
  int LineLevelRequirement() const override { return level; }
  int LineMachineLevel() const override { return 1; }
  // Appends to what the caller already holds, so clearing the list beforehand is the caller's
  // part.
  void LineTiersInProduction(std::vector<int>& _out) const override {
    _out.insert(_out.end(), tiers.begin(), tiers.end());
  }
  int LineDirectBuyIndex() const override { return 0; }
  const char* TypeName() const override { return "MachineStub"; }
};

// Boost is connected as a plain function and can carry no state, so its answer lives at namespace
// scope. It therefore outlasts a test, and SetUp has to clear it.
bool boostOn = false;
bool Boost() { return boostOn; }
// Both boosts at once: the battery's (through the scene's link) and the earning boost.
void SetBoost(bool _on) { boostOn = EarningBoostManager::boostOn = _on; }

class VfxMachines : public CoreTest {
 protected:
  // The scene has to exist before its context can be asked for, and the link has to be connected
  // before a test adds components that read the boost.
  void SetUp() override {
    scene = &engine().CreateScene();
    SetBoost(false);
    SceneContext::Of(*scene).Links<StatsLinks>().batteryBoostOn.Connect(&Boost);
  }
  // A frame is a thirtieth of a second, so Step(30) is one second. The second counts in the tests
  // below follow from that.
  void Step(int _frames = 1) {
    for (int i = 0; i < _frames; ++i) engine().Frame(1.0 / 30);
  }
  // Each animator sits on an object of its own, so a test can tell a disabled animator from a
  // hidden object.
  Animator* Part(GameObject* _parent) {
    return scene->CreateObject("Part", _parent)->AddComponent<Animator>();
  }
  Scene* scene = nullptr;
};
}  // namespace

TEST_F(VfxMachines, CopperPartsRunAtTheAnimationRateOnlyWhileProducing) {
  GameObject* o = scene->CreateObject("MergeCopper");
  auto* machine = o->AddComponent<MachineStub>();
  GameObject* graphic = scene->CreateObject("Graphic", o);
  GameObject* site = scene->CreateObject("Construction", o);
  auto* a = o->AddComponent<AnimationCopperMachine>();
  a->graphicObject = graphic;
  a->constructionObject = site;
  a->pistonFrontAnimator = Part(graphic);
  a->pistonBackAnimator = Part(graphic);
  a->clockAnimator = Part(graphic);
  a->shaftAnimator = Part(graphic);
  const std::vector<Animator*> parts = {a->pistonFrontAnimator, a->pistonBackAnimator,
                                        a->clockAnimator, a->shaftAnimator};
  a->Awake();  // the looks were given after it woke, as the scene does
  // The link to the machine is found on the same object, which is why the stub is added to it and
  // never assigned by the test.
  EXPECT_EQ(a->machine, machine);
  machine->tiers = {3};
  Step(2);
  for (Animator* p : parts) {
    EXPECT_TRUE(p->enabled());
    EXPECT_FLOAT_EQ(p->speed, PlayerStats::ReturnAnimationRate());
  }
  // Emptying the list is the whole signal to stop; one frame has to be enough for the parts to
  // follow.
  machine->tiers.clear();
  Step();
  for (Animator* p : parts) EXPECT_FALSE(p->enabled());
  EXPECT_FALSE(a->animating);
  // Production resumes after a stop, and with a tier 0 in the list: what counts is that the list
  // has entries, not that their values are above zero.
  machine->tiers = {0, 1};
  Step();
  for (Animator* p : parts) EXPECT_TRUE(p->enabled());
}

TEST_F(VfxMachines, TheConstructionSiteGivesWayWhenTheLevelIsReached) {
  GameObject* o = scene->CreateObject("MergeDiamond");
  auto* machine = o->AddComponent<MachineStub>();
  // Set before Awake, so the machine starts out locked whatever the animation reads on waking.
  machine->level = 5;
  GameObject* graphic = scene->CreateObject("Graphic", o);
  GameObject* site = scene->CreateObject("Construction", o);
  auto* a = o->AddComponent<AnimationDiamondMachine>();
  a->graphicObject = graphic;
  a->constructionObject = site;
  a->particles1 = scene->CreateObject("Sparkles", graphic)->AddComponent<ParticleSystem>();
  a->Awake();
  // One level short of the 5 required. Several frames pass, so the site must stay up and not
  // merely start that way.
  PlayerStats::playerLevel = 4;
  Step(3);
  EXPECT_FALSE(graphic->activeSelf());
  EXPECT_TRUE(site->activeSelf());
  // Reaching the level exactly is enough: 5 against 5 opens the machine, and the swap happens
  // within one frame.
  PlayerStats::playerLevel = 5;
  Step();
  EXPECT_TRUE(a->unlocked);
  EXPECT_TRUE(graphic->activeSelf());
  EXPECT_FALSE(site->activeSelf());
  // Being unlocked does not start the particles by itself; they follow production, on and off.
  machine->tiers = {1};
  Step();
  EXPECT_TRUE(a->particles1->isPlaying());
  machine->tiers.clear();
  Step();
  EXPECT_FALSE(a->particles1->isPlaying());
}

TEST_F(VfxMachines, TheIronLampBlinksOnlyWhileTheMachineWorks) {
  GameObject* o = scene->CreateObject("MergeIron");
  auto* machine = o->AddComponent<MachineStub>();
  auto* lamp = scene->CreateObject("Lamp", o)->AddComponent<SpriteRenderer>();
  auto* a = o->AddComponent<AnimationIronMachine>();
  a->light = lamp;
  a->horizontalGearAnimatior = Part(o);
  a->Awake();
  // Gives the lamp a known starting colour, so both checks below measure from darkColor and not
  // from the renderer's default.
  lamp->color = a->darkColor;
  Step(30);
  EXPECT_EQ(lamp->color, a->darkColor);  // idle: the sequence waits, paused
  machine->tiers = {0};
  Step(2);  // 0.067 s into the first 0.1 s rise to white
  // The margin only asks that the rise is clearly under way; it does not pin the exact curve.
  EXPECT_GT(lamp->color.r, a->darkColor.r + 0.1f);
}

TEST_F(VfxMachines, TheBatteryMachineWakesWithTheBoostAndSettlesAfter) {
  GameObject* o = scene->CreateObject("BatteryMachine");
  auto* main = o->AddComponent<SpriteRenderer>();
  std::vector<Animator*> animators = {Part(o), Part(o), Part(o)};
  auto* b = o->AddComponent<AnimatorBoostMachine>();
  b->animators = animators;
  b->mainSprite = main;
  // The order matters: the first picture is shown while idle, the second during the boost.
  b->sprites = {"world/battery/empty", "world/battery/charged"};
  GameObject* ps = scene->CreateObject("Sparks", o);
  b->ps = ps;
  b->Awake();
  Step();
  EXPECT_EQ(main->picture, "world/battery/empty");
  // Idle treats the parts differently: the second animator's object is hidden, while for the first
  // only the animator is required to be off.
  EXPECT_FALSE(animators[1]->gameObject()->activeSelf());
  EXPECT_FALSE(animators[0]->enabled());
  SetBoost(true);
  // A third of a second, so the rotation is read in the middle of the shake and not at its start.
  Step(10);
  EXPECT_EQ(main->picture, "world/battery/charged");
  EXPECT_TRUE(animators[2]->gameObject()->activeSelf());
  for (Animator* a : animators) EXPECT_TRUE(a->enabled());
  EXPECT_NE(o->transform.localRotation, 0.0f);  // shaking
  SetBoost(false);
  Step();
  EXPECT_EQ(main->picture, "world/battery/empty");
  EXPECT_FLOAT_EQ(o->transform.localRotation, 0.0f);  // back at the start of the shake
  EXPECT_FALSE(ps->activeSelf());
}

TEST_F(VfxMachines, CogsStepPerCallAndSixTimesFurtherDuringTheBoost) {
  GameObject* group = scene->CreateObject("Cogs");
  GameObject* child = scene->CreateObject("Cog", group);
  auto* cog = group->AddComponent<CogRotate>();
  cog->speed = 2;
  // Called directly with no frame in between, so the turn depends on the number of calls and not
  // on elapsed time.
  cog->RotateGog();
  EXPECT_FLOAT_EQ(group->transform.localRotation, 2);
  EXPECT_FLOAT_EQ(child->transform.localRotation, 2);
  SetBoost(true);
  cog->RotateGog();
  // The first call left 2 degrees; the boosted one adds 2 * 6 = 12, which gives 14.
  EXPECT_FLOAT_EQ(group->transform.localRotation, 14);
}

TEST_F(VfxMachines, EarningSparklesStartOnceAndStopWithTheBoost) {
  GameObject* group = scene->CreateObject("EarningSparkles");
  auto* p = scene->CreateObject("A", group)->AddComponent<ParticleSystem>();
  auto* effect = group->AddComponent<EarningEffect>();
  // The list is already filled when AddComponent returns, so the child with the particle system
  // has to be created before the effect.
  ASSERT_EQ(effect->particleSystems.size(), size_t(1));
  Step();
  EXPECT_FALSE(p->isPlaying());
  SetBoost(true);
  Step();
  EXPECT_TRUE(p->isPlaying());
  SetBoost(false);
  Step();
  EXPECT_FALSE(p->isPlaying());
}

TEST_F(VfxMachines, EveryCarTemplateDrivesAndEachCarGoesAfterItsTime) {
  GameObject* models = scene->CreateObject("Models");
  // The templates hang under an inactive parent, so they stay out of the scene themselves and only
  // serve as models for the cars on the road.
  models->SetActive(false);
  std::vector<GameObject*> templates;
  for (int k = 0; k < 4; ++k) {
    GameObject* car = scene->CreateObject("Car", models);
    // The picture is the mark by which a car on the road is traced back to its template.
    car->AddComponent<SpriteRenderer>()->picture = "world/car/" + std::to_string(k);
    templates.push_back(car);
  }
  GameObject* road = scene->CreateObject("Road");
  auto* spawner = road->AddComponent<CarSpawning>();
  spawner->dir = -1;
  spawner->cars = templates;
  // Gaps of 0.5 to 1 s. At the shortest gap 25 s hold 25 / 0.5 = 50 cars, and one more at the edge
  // gives the limit of 51 used below.
  spawner->spawnChance = {0.5f, 1.0f};
  std::set<std::string> seen;
  GameObject* watched = nullptr;
  // 1800 frames are 60 s. With gaps of at most a second that makes about 60 cars or more, plenty
  // for four templates to all turn up.
  for (int i = 0; i < 30 * 60; ++i) {
    Step();
    GameObject* car = spawner->lastCar();
    // Keeps the first car only. It is long gone by the end of the loop, so the pointer is compared
    // with null and never followed.
    if (car && !watched) watched = car;
    if (car) seen.insert(car->GetComponent<SpriteRenderer>()->picture);
  }
  EXPECT_EQ(seen.size(), size_t(4));  // the last template too
  ASSERT_NE(watched, nullptr);
  // Far more than 25 s of cars were made; only the last 25 s of them are still driving.
  EXPECT_LE(road->childCount(), 25u / 0.5 + 1);
  GameObject* car = spawner->lastCar();
  EXPECT_FLOAT_EQ(car->transform.localScale.x, 1.0f);  // -dir: a left-going car faces left
  EXPECT_FLOAT_EQ(car->GetComponent<MoveObject>()->moveAxis.x, -1.0f);
}

TEST_F(VfxMachines, ThePondRingsAfterASecondAndThenEveryThreeToTenSeconds) {
  GameObject* water = scene->CreateObject("Pond");
  auto* ring1 = scene->CreateObject("Ring1", water)->AddComponent<SpriteRenderer>();
  // The second ring is a child of the first, so it moves and scales along with it.
  auto* ring2 = scene->CreateObject("Ring2", ring1->gameObject())->AddComponent<SpriteRenderer>();
  auto* pond = water->AddComponent<PondAnimator>();
  pond->ring1 = ring1;
  pond->ring2 = ring2;
  // 25 frames are 0.83 s, just short of the first second; the ten after them reach 1.17 s, just
  // past it.
  Step(25);
  EXPECT_FLOAT_EQ(ring1->gameObject()->transform.localScale.x, 1.0f);  // not yet
  Step(10);
  EXPECT_GE(pond->timeBetweenSplash, 3.0f);
  EXPECT_LE(pond->timeBetweenSplash, 10.0f);
  // The place is random, so only its bounds can be checked: 2 units to either side and 3 up or
  // down from the pond's centre.
  const Vec3 at = ring1->gameObject()->transform.localPosition;
  EXPECT_LE(std::fabs(at.x), 2.0f);
  EXPECT_LE(std::fabs(at.y), 3.0f);
  // The next splash is at least 3 s away, so these 45 frames cannot run into a second ripple that
  // would restart the values.
  Step(45);  // 1.5 s into the 3 s ripple
  EXPECT_GT(ring1->gameObject()->transform.localScale.x, 0.3f);
  EXPECT_LT(ring2->color.a, 0.5f);
  EXPECT_GT(ring2->color.a, 0.0f);
}

TEST_F(VfxMachines, ARotatorPopsInWhenShownAndTurnsBySecond) {
  GameObject* o = scene->CreateObject("Sign");
  auto* r = o->AddComponent<Rotator>();
  r->rotSpeed = 90;
  Step(30);
  // One second at 90 degrees a second. The tolerance is slightly more than one frame's turn, 90 /
  // 30 = 3 degrees, so a frame more or less at the start does not matter.
  EXPECT_NEAR(o->transform.localRotation, 90.0f, 3.1f);
  EXPECT_FLOAT_EQ(o->transform.localScale.x, 1.0f);
  o->SetActive(false);
  // Showing the object again restarts the pop-in at once: the scale is zero before any frame has
  // run.
  o->SetActive(true);
  EXPECT_FLOAT_EQ(o->transform.localScale.x, 0.0f);
}
