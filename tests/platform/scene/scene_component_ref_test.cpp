// Component handles: a ComponentRef resolves to the very component it was made from while it
// lives, and to null once the component is destroyed or its object is gone (at the end of
// the frame the destruction was asked for, as ObjectRef does); never to a sibling of the same
// kind, a copy, or a component of a later scene that happens to have the same id. A handle
// to an interface resolves to the interface of the same component.
#include "platform/scene/ComponentRef.h"

#include <gtest/gtest.h>

#include "platform/engine/Engine.h"

namespace mm {
namespace {

class Marked {
 public:
  virtual ~Marked() = default;
  virtual int Mark() const = 0;
};

// The interface second, so that its address differs from the component's.
struct Part : ComponentT<Part>, Marked {
  int mark = 0;
  explicit Part(int _mark = 0) : mark(_mark) {}
  int Mark() const override { return mark; }
};

// Reads, as it goes, whether its link to another component still resolves.
struct Watcher : ComponentT<Watcher> {
  ComponentRef<Part> watched;
  bool* resolvedAtDestroy = nullptr;  // outlives the watcher
  void OnDestroy() override { *resolvedAtDestroy = watched.get() != nullptr; }
};

class ComponentRefTest : public ::testing::Test {
 protected:
  Engine engine;
  Scene& scene = engine.CreateScene();
  void Frame() { engine.Frame(1.0 / 30); }
};

TEST_F(ComponentRefTest, ResolvesToItsOwnComponentUntilThatOrItsObjectGoes) {
  GameObject* parent = scene.CreateObject("Parent");
  GameObject* o = scene.CreateObject("Holder", parent);
  Part* first = o->AddComponent<Part>(1);
  Part* second = o->AddComponent<Part>(2);
  const ComponentRef<Part> toFirst(first), toSecond(second);
  EXPECT_EQ(toFirst.get(), first);
  EXPECT_EQ(toSecond.get(), second) << "not the first of its kind on the object";
  EXPECT_EQ(toSecond->mark, 2);
  EXPECT_EQ(toSecond.objectId(), o->id());

  // A component going in the same frame, after it, no longer sees it in its OnDestroy.
  bool resolvedAtDestroy = true;
  Watcher* watcher = o->AddComponent<Watcher>();
  watcher->watched = first;
  watcher->resolvedAtDestroy = &resolvedAtDestroy;
  scene.Destroy(first);
  scene.Destroy(watcher);
  EXPECT_EQ(toFirst.get(), first) << "destruction waits for the end of the frame";
  Frame();
  EXPECT_FALSE(resolvedAtDestroy);
  EXPECT_EQ(toFirst.get(), nullptr);
  EXPECT_FALSE(toFirst);
  EXPECT_FALSE(toFirst.empty()) << "gone, not unset";
  EXPECT_EQ(toSecond.get(), second);
  EXPECT_TRUE(ObjectRef(o)) << "the object stays";

  scene.Destroy(parent);
  Frame();
  EXPECT_EQ(toSecond.get(), nullptr) << "gone with its object's parent";
}

TEST_F(ComponentRefTest, ACopyOrALaterSceneWithTheSameIdsIsNotTheTarget) {
  GameObject* o = scene.CreateObject("Template");
  Part* part = o->AddComponent<Part>(7);
  const ComponentRef<Part> ref(part);
  GameObject* copy = scene.Instantiate(*o);
  ASSERT_NE(copy->GetComponent<Part>(), nullptr);
  EXPECT_EQ(ref.get(), part);
  EXPECT_NE(ComponentRef<Part>(copy->GetComponent<Part>()), ref);

  // A new scene numbers its components from the start again.
  const uint64_t componentId = ref.componentId();
  Scene& next = engine.CreateScene();
  Frame();
  Part* fresh = nullptr;
  for (int i = 0; i < 4 && (!fresh || fresh->id() < componentId); ++i)
    fresh = next.CreateObject("Fresh")->AddComponent<Part>(8);
  ASSERT_EQ(fresh->id(), componentId) << "the fixture needs a component with the old id";
  EXPECT_EQ(ref.get(), nullptr);
}

TEST_F(ComponentRefTest, AnInterfaceResolvesToTheSameComponentsInterface) {
  GameObject* o = scene.CreateObject("Holder");
  o->AddComponent<Part>(1);
  Part* part = o->AddComponent<Part>(2);
  const ComponentRef<Marked> ref(static_cast<Marked*>(part));
  ComponentRef<Part> reset(part);
  EXPECT_EQ(ref.get(), static_cast<Marked*>(part));
  EXPECT_EQ(ref->Mark(), 2);
  EXPECT_EQ(ref.objectId(), o->id());
  scene.Destroy(o);
  Frame();
  EXPECT_EQ(ref.get(), nullptr);

  // Unset handles: made empty, from null, from a component on no object, or reset.
  Part detached;
  reset.reset();
  for (const ComponentRef<Part>& none :
       {ComponentRef<Part>(), ComponentRef<Part>(nullptr), ComponentRef<Part>(&detached), reset}) {
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(none.get(), nullptr);
  }
}

}  // namespace
}  // namespace mm
