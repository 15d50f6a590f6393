// Copies of templates made in the memory of destroyed copies: what the scene shows, the ids,
// the callbacks and the fields must be those of a new copy, and a freed tree that no longer
// matches its template must not come back as one.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"

using namespace mm;

namespace {
// Holds the kinds of state a reused copy could carry over from its former life: a string that may
// own heap memory, a plain number, a link into its own tree, and counters of its callbacks.
struct Reused : ComponentT<Reused> {
  static constexpr bool REUSED_IN_PLACE = true;
  std::string label = "fresh";
  int value = 1;
  GameObject* inner = nullptr;
  int awakes = 0;
  int starts = 0;
  void Awake() override { ++awakes; }
  void Start() override { ++starts; }
  // A copied link still names the template's child, so the map has to turn it into the matching
  // child of the copy.
  void OnCloned(const CloneMap& _map) override { inner = _map.Remap(inner); }
};

// Copyable but not declared reusable.
struct Plain : ComponentT<Plain> {
  // Templates keep this 0, so a 5 written to a copy shows up if it leaks into the next one.
  int value = 0;
};

class ReusedCopy : public ::testing::Test {
 protected:
  Engine engine;
  Scene& scene = engine.CreateScene();
  void Frame() { engine.Frame(1.0 / 30); }

  // Builds an inactive root with one child and a link to it. The child's position differs from the
  // default, so a copy that was merely reset would not pass for one taken from the template.
  GameObject* MakeTemplate() {
    GameObject* t = scene.CreateObject("Template");
    t->SetActive(false);
    GameObject* inner = scene.CreateObject("Inner", t);
    inner->transform.localPosition = {1, 2, 0};
    t->AddComponent<Reused>()->inner = inner;
    return t;
  }
};
}  // namespace

TEST_F(ReusedCopy, ACopyMadeInAFreedCopysMemoryCannotBeToldFromANewOne) {
  GameObject* tmpl = MakeTemplate();
  GameObject* first = scene.Instantiate(*tmpl);
  // Waking the copy and running a frame moves its counters off 0 before it is freed.
  first->SetActive(true);
  Frame();
  // Everything a player's copy goes through before it is sold.
  first->name = "Item - 3 - 17 (produced), renamed past the short-string room";
  first->transform.localScale = {2, 2, 1};
  first->Find("Inner")->SetActive(false);
  first->Find("Inner")->transform.localPosition = {9, 9, 0};
  auto* used = first->GetComponent<Reused>();
  used->label = "a label much longer than any short string keeps in place";
  used->value = 9;
  used->SetEnabled(false);
  // The new copy will sit at the same address, so raw pointers cannot tell the two lives apart;
  // handles and ids taken now can.
  const ObjectRef oldRoot(first), oldInner(first->Find("Inner"));
  const uint64_t firstId = first->id();
  // Counted while the template and one copy exist, which is again the case once the second copy is
  // made.
  const int objects = scene.objectCount(), components = scene.componentCount();
  const GameObject* firstMemory = first;
  scene.Destroy(first);
  // Destruction waits for the end of the frame; until then the memory is still occupied.
  Frame();

  GameObject* second = scene.Instantiate(*tmpl);
  EXPECT_EQ(second, firstMemory) << "the freed copy's memory is what the new copy is made in";
  EXPECT_FALSE(oldRoot);
  EXPECT_FALSE(oldInner);
  EXPECT_GT(second->id(), firstId);
  EXPECT_EQ(scene.FindById(second->id()), second);
  EXPECT_EQ(scene.objectCount(), objects);
  EXPECT_EQ(scene.componentCount(), components);
  EXPECT_EQ(second->name, "Template");
  EXPECT_FALSE(second->activeSelf());
  EXPECT_EQ(second->transform.localScale, Vec3::One());
  GameObject* inner = second->Find("Inner");
  ASSERT_NE(inner, nullptr);
  EXPECT_TRUE(inner->activeSelf());
  // The child's own flag is back on although the first copy's was switched off, but its root is
  // still inactive.
  EXPECT_FALSE(inner->activeInHierarchy());
  EXPECT_EQ(inner->transform.localPosition, (Vec3{1, 2, 0}));
  EXPECT_NE(inner->id(), oldInner.id());
  auto* fresh = second->GetComponent<Reused>();
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->label, "fresh");
  EXPECT_EQ(fresh->value, 1);
  EXPECT_TRUE(fresh->enabled());
  EXPECT_EQ(fresh->inner, inner);
  EXPECT_EQ(fresh->awakes, 0) << "an inactive copy has not woken";
  second->SetActive(true);
  Frame();
  // Exactly 1: a count left over from the first copy would make it 2.
  EXPECT_EQ(fresh->awakes, 1);
  EXPECT_EQ(fresh->starts, 1);
  EXPECT_TRUE(inner->activeInHierarchy());
}

TEST_F(ReusedCopy, AFreedTreeThatNoLongerMatchesItsTemplateIsNotTheNextCopy) {
  // The hooks run in order: on the template before the first copy, on that copy while it lives,
  // and on the template once the copy is freed.
  struct Case {
    const char* what;
    std::function<void(GameObject& _template)> beforeCopy;
    std::function<void(GameObject& _copy)> onCopy;
    std::function<void(GameObject& _template)> afterDestroy;
  };
  const auto nothing = [](GameObject&) {};
  const std::vector<Case> cases = {
      {"a component added to the copy", nothing,
       [](GameObject& _copy) { _copy.AddComponent<Plain>()->value = 5; }, nothing},
      {"a child added to the copy", nothing,
       [this](GameObject& _copy) { scene.CreateObject("Extra", &_copy); }, nothing},
      {"a kind not reused in place on the template",
       [](GameObject& _template) { _template.AddComponent<Plain>(); },
       [](GameObject& _copy) { _copy.GetComponent<Plain>()->value = 5; }, nothing},
      {"the template grew a child since", nothing, nothing,
       [this](GameObject& _template) { scene.CreateObject("Added", &_template); }},
  };
  for (const Case& c : cases) {
    GameObject* tmpl = MakeTemplate();
    c.beforeCopy(*tmpl);
    GameObject* first = scene.Instantiate(*tmpl);
    c.onCopy(*first);
    scene.Destroy(first);
    Frame();
    c.afterDestroy(*tmpl);

    GameObject* second = scene.Instantiate(*tmpl);
    // The template as it stands now is the measure: in the last case it has two children, while
    // the freed tree had one.
    EXPECT_EQ(second->childCount(), tmpl->childCount()) << c.what;
    EXPECT_EQ(second->components().size(), tmpl->components().size()) << c.what;
    EXPECT_EQ(second->Find("Extra"), nullptr) << c.what;
    // Compared as booleans because the two calls find different objects.
    EXPECT_EQ(second->Find("Added") != nullptr, tmpl->Find("Added") != nullptr) << c.what;
    // Only the third case puts this component on the template; there the new copy must show the
    // template's 0, not the 5 set on the freed one.
    if (const Plain* plain = second->GetComponent<Plain>()) {
      EXPECT_EQ(plain->value, 0) << c.what;
    }
    EXPECT_EQ(second->GetComponent<Reused>()->inner, second->Find("Inner")) << c.what;
    scene.Destroy(second);
    scene.Destroy(tmpl);
    Frame();
  }
}
