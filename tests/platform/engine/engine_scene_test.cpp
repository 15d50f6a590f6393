// The scene and the frame loop where they carry risk: lifecycle order, destruction while a
// walk runs, copies of templates, deactivation, and background scene loads.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"

using namespace mm;

namespace {
// Checks object lifecycles, deferred destruction, copying and scene swaps by recording each
// callback as a "tag:Callback" string and comparing the order. Probe is the recorder: it writes to
// gLog and gUpdates, which stay readable after the probe and its scene are gone. SceneTest gives
// each test a new engine with one scene and empties both records first, while the EngineScenes
// tests build their own engines and clear gLog at the point they measure from. Destroy only marks
// an object, so tests run a frame before they expect it gone.
std::vector<std::string> gLog;
std::map<std::string, int> gUpdates;  // outlives the probes, which a test may destroy

struct Probe : ComponentT<Probe> {
  std::string tag;
  GameObject* other = nullptr;  // destroyed from Update when set
  bool destroySelf = false;
  int updates = 0;
  explicit Probe(std::string t = "") : tag(std::move(t)) {}
  void Awake() override { gLog.push_back(tag + ":Awake"); }
  void OnEnable() override { gLog.push_back(tag + ":OnEnable"); }
  void Start() override { gLog.push_back(tag + ":Start"); }
  void Update() override {
    // The member can be read only while the probe lives; the count by tag serves for probes that a
    // test destroys.
    ++updates;
    ++gUpdates[tag];
    if (other) {
      scene()->Destroy(other);
      // Cleared so that the next Update does not ask again with a pointer to an object that is
      // gone by then.
      other = nullptr;
    }
    if (destroySelf) {
      scene()->Destroy(gameObject());
      destroySelf = false;
    }
  }
  void OnDisable() override { gLog.push_back(tag + ":OnDisable"); }
  void OnDestroy() override { gLog.push_back(tag + ":OnDestroy"); }
  // The copied pointer still names the template's object; the map turns it into the matching
  // object in the copy.
  void OnCloned(const CloneMap& map) override { other = map.Remap(other); }
};

class SceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gLog.clear();
    gUpdates.clear();
  }
  Engine engine;
  // Must stay below engine: members are initialised in order of declaration, and this one calls
  // into it.
  Scene& scene = engine.CreateScene();
  void Frame() { engine.Frame(1.0 / 30); }
};
}  // namespace

TEST_F(SceneTest, LifecycleRunsInOrderAndStartWaitsForTheFirstFrame) {
  auto* p = scene.CreateObject("A")->AddComponent<Probe>("a");
  EXPECT_EQ(gLog, (std::vector<std::string>{"a:Awake", "a:OnEnable"}));
  Frame();
  // Update ran in this frame too but logs nothing, so Start is still the last entry.
  EXPECT_EQ(gLog.back(), "a:Start");
  EXPECT_EQ(p->updates, 1);
  scene.Destroy(p->gameObject());
  EXPECT_EQ(p->updates, 1);  // still alive until the end of the frame
  // The component goes at the end of this frame, so p is not read after it; the log and the
  // scene's count take over.
  Frame();
  EXPECT_EQ(gLog[gLog.size() - 2], "a:OnDisable");
  EXPECT_EQ(gLog.back(), "a:OnDestroy");
  EXPECT_EQ(scene.componentCount(), 0);
}

TEST_F(SceneTest, ComponentOnAnInactiveObjectWakesWhenActivated) {
  GameObject* o = scene.CreateObject("Sleeper");
  // Deactivated before the component is added, or AddComponent would run Awake and OnEnable at
  // once.
  o->SetActive(false);
  auto* p = o->AddComponent<Probe>("s");
  Frame();
  EXPECT_TRUE(gLog.empty());
  EXPECT_EQ(p->updates, 0);
  o->SetActive(true);
  Frame();
  EXPECT_EQ(gLog, (std::vector<std::string>{"s:Awake", "s:OnEnable", "s:Start"}));
  EXPECT_EQ(p->updates, 1);
}

TEST_F(SceneTest, DestroyingOthersAndSelfDuringTheUpdateWalkIsSafe) {
  // a destroys b (later in the walk) and c destroys itself; b still runs this frame because
  // destruction waits for the end of the frame, and nothing runs after that.
  auto* a = scene.CreateObject("A")->AddComponent<Probe>("a");
  auto* b = scene.CreateObject("B")->AddComponent<Probe>("b");
  auto* c = scene.CreateObject("C")->AddComponent<Probe>("c");
  a->other = b->gameObject();
  c->destroySelf = true;
  Frame();
  EXPECT_EQ(gUpdates["b"], 1);
  EXPECT_EQ(gUpdates["c"], 1);
  EXPECT_EQ(scene.roots().size(), 1u);
  EXPECT_EQ(scene.Find("A"), a->gameObject());
  EXPECT_EQ(scene.Find("B"), nullptr);
  Frame();
  // The probe's second update finds other already null and destroys nothing.
  EXPECT_EQ(a->updates, 2);
}

TEST_F(SceneTest, DestroyingAParentTakesTheSubtreeAndRefsGoNull) {
  GameObject* parent = scene.CreateObject("Parent");
  GameObject* child = scene.CreateObject("Child", parent);
  child->AddComponent<Probe>("child");
  ObjectRef ref(child);
  scene.Destroy(parent);
  // The object is marked but still alive, so the reference holds until the frame ends. After that
  // only ref may be used, as the raw pointers dangle.
  EXPECT_TRUE(ref);
  Frame();
  EXPECT_FALSE(ref);
  EXPECT_EQ(gLog.back(), "child:OnDestroy");
  EXPECT_EQ(scene.objectCount(), 0);
}

TEST_F(SceneTest, DelayedDestroyWaitsForGameTime) {
  GameObject* o = scene.CreateObject("Later");
  scene.Destroy(o, 0.5f);
  engine.RunFor(0.4);
  EXPECT_NE(scene.Find("Later"), nullptr);
  // 0.4 s falls short of the 0.5 s delay; 0.6 s in total passes it.
  engine.RunFor(0.2);
  EXPECT_EQ(scene.Find("Later"), nullptr);
}

TEST_F(SceneTest, InstantiateCopiesTheTreeAndMovesInnerReferences) {
  GameObject* tmpl = scene.CreateObject("Template");
  // Keeps the template's probe asleep. The copy takes over the inactive state and has to be
  // activated by hand.
  tmpl->SetActive(false);
  GameObject* inner = scene.CreateObject("Inner", tmpl);
  inner->transform.localPosition = {1, 2, 0};
  auto* p = tmpl->AddComponent<Probe>("t");
  p->other = inner;
  GameObject* copy = scene.Instantiate(*tmpl);
  ASSERT_NE(copy, tmpl);
  EXPECT_FALSE(copy->activeSelf());
  // No frame may run after this: the copy's Update would destroy its inner object and null the
  // pointer checked below.
  copy->SetActive(true);
  GameObject* copiedInner = copy->Find("Inner");
  ASSERT_NE(copiedInner, nullptr);
  EXPECT_EQ(copiedInner->transform.localPosition, (Vec3{1, 2, 0}));
  EXPECT_EQ(copy->GetComponent<Probe>()->other, copiedInner);
  EXPECT_EQ(p->other, inner);
}

TEST_F(SceneTest, WorldTransformFollowsParentsAndSetParentCanKeepIt) {
  GameObject* parent = scene.CreateObject("P");
  parent->transform.localPosition = {10, 0, 0};
  parent->transform.localRotation = 90;
  parent->transform.localScale = {2, 2, 1};
  GameObject* child = scene.CreateObject("C", parent);
  child->transform.localPosition = {1, 0, 0};
  // The parent's scale comes first, then its rotation, then its position: (1, 0) becomes (2, 0),
  // then (0, 2), then (10, 2).
  Vec3 w = child->position();
  EXPECT_NEAR(w.x, 10, 1e-5);
  EXPECT_NEAR(w.y, 2, 1e-5);
  // With true, the local values are recomputed so that the world position stays at (10, 2) without
  // the parent.
  child->SetParent(nullptr, true);
  EXPECT_NEAR(child->position().x, 10, 1e-5);
  EXPECT_NEAR(child->position().y, 2, 1e-5);
  EXPECT_EQ(scene.roots().size(), 2u);
}

TEST_F(SceneTest, FindByPathAndByNestedName) {
  GameObject* world = scene.CreateObject("World");
  GameObject* machine = scene.CreateObject("MergeIron", world);
  GameObject* slot = scene.CreateObject("Slot 5", machine);
  EXPECT_EQ(scene.Find("World/MergeIron/Slot 5"), slot);
  // A path may start at a nested object, not just at a root, but every part of it must match.
  EXPECT_EQ(scene.Find("MergeIron/Slot 5"), slot);
  EXPECT_EQ(scene.Find("Slot 5"), slot);
  EXPECT_EQ(scene.Find("MergeIron/Slot 6"), nullptr);
}

TEST(EngineScenes, BackgroundLoadWakesTheNewSceneAfterTheMinimumTime) {
  EngineConfig config;
  config.minimumLoadSeconds = 0.5;
  Engine engine(std::move(config));
  gLog.clear();
  engine.RegisterScene(0, "Splash",
                       [](Scene& s) { s.CreateObject("SplashThing")->AddComponent<Probe>("old"); });
  engine.RegisterScene(1, "MainScene",
                       [](Scene& s) { s.CreateObject("MainThing")->AddComponent<Probe>("new"); });
  engine.LoadScene(0);
  engine.Frame(0);
  ASSERT_EQ(engine.activeScene()->name(), "Splash");
  AsyncOperation* op = engine.LoadSceneAsync(1);
  // One frame is far below the 0.5 s minimum, so the load cannot finish yet.
  engine.Frame(1.0 / 30);
  EXPECT_FALSE(op->isDone);
  EXPECT_GT(op->progress, 0.0f);
  // The new scene is built but asleep: nothing of it has woken yet.
  EXPECT_EQ(std::count(gLog.begin(), gLog.end(), "new:Awake"), 0);
  engine.RunFor(0.5);
  EXPECT_EQ(engine.activeScene()->name(), "MainScene");
  auto oldGone = std::find(gLog.begin(), gLog.end(), "old:OnDestroy");
  auto newAwake = std::find(gLog.begin(), gLog.end(), "new:Awake");
  ASSERT_NE(oldGone, gLog.end());
  ASSERT_NE(newAwake, gLog.end());
  // Iterators into gLog compare by position, so the smaller one was logged first. Nothing may be
  // logged between the two searches, since a growing vector can invalidate them.
  EXPECT_LT(oldGone, newAwake);  // the old scene goes before the new one wakes
}

// The backend draws between frames: the first picture of a scene swapped in behind the
// loading screen must show it started (a panel hidden in Start showed for one frame).
TEST(EngineScenes, ASceneSwappedInIsStartedBeforeTheFrameThatSwapsItEnds) {
  Engine engine;
  engine.RegisterScene(0, "Splash",
                       [](Scene& s) { s.CreateObject("Old")->AddComponent<Probe>("old"); });
  engine.RegisterScene(1, "MainScene", [](Scene& s) {
    s.CreateObject("A")->AddComponent<Probe>("a");
    s.CreateObject("B")->AddComponent<Probe>("b");
  });
  engine.LoadScene(0);
  engine.Frame(0);
  engine.Frame(1.0 / 30);
  engine.LoadSceneAsync(1);
  // Drops the old scene's start-up entries, so the log holds just the swap.
  gLog.clear();
  // Stops right after the frame that swaps, so that no further frame can hide a late Start. The
  // cap of 10 turns a swap that never comes into a failed assertion instead of an endless loop.
  for (int i = 0; i < 10 && engine.activeScene()->name() != "MainScene"; ++i)
    engine.Frame(1.0 / 30);
  ASSERT_EQ(engine.activeScene()->name(), "MainScene");
  EXPECT_EQ(gLog,
            (std::vector<std::string>{"old:OnDisable", "old:OnDestroy", "a:Awake", "a:OnEnable",
                                      "b:Awake", "b:OnEnable", "a:Start", "b:Start"}));
  EXPECT_EQ(gUpdates["a"], 0);  // its first Update is the next frame's, as always
  engine.Frame(1.0 / 30);
  EXPECT_EQ(std::count(gLog.begin(), gLog.end(), "a:Start"), 1);
  EXPECT_EQ(gUpdates["a"], 1);
}

TEST(EngineLifecycle, PauseResumeAndQuitReachComponentsAndMoveTheClock) {
  struct Life : ComponentT<Life> {
    std::vector<std::string>* log;
    explicit Life(std::vector<std::string>* l) : log(l) {}
    void OnApplicationPause(bool p) override {
      // The clock's time goes into the entry, which shows that Resume moves the clock before it
      // calls the components.
      log->push_back(std::string(p ? "pause " : "resume ") +
                     Engine::Current()->clock().Now().ToString());
    }
    void OnApplicationQuit() override { log->push_back("quit"); }
  };
  EngineConfig config;
  config.clock = std::make_unique<ScriptedClock>(DateTime::FromCivil(2026, 12, 23, 23, 0, 0), 60);
  Engine engine(std::move(config));
  std::vector<std::string> log;
  engine.CreateScene().CreateObject("L")->AddComponent<Life>(&log);
  engine.Pause();
  engine.Frame(1.0 / 30);  // paused: no game time passes
  // 3600 s from 23:00 crosses midnight, so the date must change as well as the hour.
  engine.Resume(3600);
  engine.Quit();
  EXPECT_EQ(log, (std::vector<std::string>{"pause 2026-12-23T23:00:00",
                                           "resume 2026-12-24T00:00:00", "quit"}));
  // The only Frame call came during the pause and was not counted.
  EXPECT_EQ(engine.time().frameCount, 0);
}
