// Pointer dispatch: the interface takes taps before world colliders, a click needs the
// release over the pressed button, a drag in a scroll view scrolls instead of clicking,
// and presses survive the destruction of what was pressed.
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/Engine.h"
#include "platform/physics/Physics2D.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UI.h"

namespace mm {
namespace {

// Counts the world pointer hooks of its object.
class TapProbe : public ComponentT<TapProbe> {
 public:
  int downs = 0, ups = 0, taps = 0;
  void OnMouseDown() override { ++downs; }
  void OnMouseUp() override { ++ups; }
  void OnMouseUpAsButton() override { ++taps; }
};

// Default screen 1080 x 1920: one pixel per canvas unit; the camera shows 10 world units
// of height, so world (0, 0) is the screen centre (540, 960) and 1 unit is 192 px.
struct PointerFixture : ::testing::Test {
  Engine engine;
  Scene& scene = engine.CreateScene();
  GameObject* canvas = nullptr;
  const Vec2 centre{540, 960};

  void SetUp() override {
    canvas = scene.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
  }
  GameObject* MakeButton(const std::string& name, GameObject* parent, Vec2 pos, Vec2 size,
                         int* clicks) {
    GameObject* o = scene.CreateObject(name, parent);
    auto* rt = o->AddComponent<RectTransform>();
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    o->AddComponent<Image>();
    o->AddComponent<Button>()->AddListener([clicks] { ++*clicks; });
    return o;
  }
  TapProbe* MakeWorldTarget(const std::string& name, Vec2 world, int layer = 0) {
    GameObject* o = scene.CreateObject(name);
    o->transform.localPosition = world;
    o->layer = layer;
    o->AddComponent<Collider2D>()->size = {2, 2};
    return o->AddComponent<TapProbe>();
  }
  void Push(InputEvent::Type type, Vec2 p) { engine.inputQueue().Push({type, p}); }
  void Step() { engine.Frame(1.0 / 30); }
  void Tap(Vec2 p) {
    Push(InputEvent::Type::PointerDown, p);
    Step();
    Push(InputEvent::Type::PointerUp, p);
    Step();
  }
  EventSystem& events() { return engine.eventSystem(); }
};

TEST_F(PointerFixture, InterfaceTakesTheTapBeforeTheWorld) {
  struct Case {
    const char* name;
    void (*setup)(GameObject* button);
    int clicks, worldTaps;
  };
  const Case cases[] = {
      {"a button over the collider", [](GameObject*) {}, 1, 0},
      {"the button hidden", [](GameObject* b) { b->SetActive(false); }, 0, 1},
      {"a group that lets taps through",
       [](GameObject* b) { b->AddComponent<CanvasGroup>()->blocksRaycasts = false; }, 0, 1},
      {"a group faded out", [](GameObject* b) { b->AddComponent<CanvasGroup>()->alpha = 0; }, 0, 1},
      {"a group that is not interactable",
       [](GameObject* b) { b->AddComponent<CanvasGroup>()->interactable = false; }, 0, 0},
      {"a button that is not interactable",
       [](GameObject* b) { b->GetComponent<Button>()->interactable = false; }, 0, 0},
      {"an image that is no raycast target",
       [](GameObject* b) { b->GetComponent<Image>()->raycastTarget = false; }, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine caseEngine;
    Scene& caseScene = caseEngine.CreateScene();
    GameObject* root = caseScene.CreateObject("Canvas");
    root->AddComponent<Canvas>();
    GameObject* button = caseScene.CreateObject("Button", root);
    button->AddComponent<RectTransform>()->sizeDelta = {200, 200};
    button->AddComponent<Image>();
    int clicks = 0;
    button->AddComponent<Button>()->AddListener([&clicks] { ++clicks; });
    GameObject* machine = caseScene.CreateObject("Machine");
    machine->AddComponent<Collider2D>()->size = {2, 2};
    auto* probe = machine->AddComponent<TapProbe>();
    c.setup(button);

    caseEngine.inputQueue().Push({InputEvent::Type::PointerDown, {540, 960}});
    caseEngine.Frame(1.0 / 30);
    caseEngine.inputQueue().Push({InputEvent::Type::PointerUp, {540, 960}});
    caseEngine.Frame(1.0 / 30);
    EXPECT_EQ(clicks, c.clicks);
    EXPECT_EQ(probe->taps, c.worldTaps);
    EXPECT_EQ(probe->downs, c.worldTaps);
    EXPECT_EQ(probe->ups, c.worldTaps);
  }
}

TEST_F(PointerFixture, TheTopmostButtonWinsAcrossCanvasesAndSiblings) {
  int under = 0, over = 0, popup = 0;
  MakeButton("Under", canvas, {0, 0}, {300, 300}, &under);
  MakeButton("Over", canvas, {0, 0}, {300, 300}, &over);  // later sibling: on top
  GameObject* popupCanvas = scene.CreateObject("Popups");
  popupCanvas->AddComponent<Canvas>()->sortingOrder = 10;
  // A higher canvas created before would still be on top.
  popupCanvas->SetSiblingIndex(0);
  GameObject* card = MakeButton("Card", popupCanvas, {0, 400}, {300, 100}, &popup);
  Tap(centre);
  Tap(centre + Vec2{0, 400});
  EXPECT_EQ(under, 0);
  EXPECT_EQ(over, 1);
  EXPECT_EQ(popup, 1);
  EXPECT_EQ(events().RaycastUI(centre + Vec2{0, 400}), card);
}

TEST_F(PointerFixture, AClickNeedsTheReleaseOverThePressedButton) {
  int clicks = 0;
  GameObject* button = MakeButton("Buy", canvas, {0, 0}, {200, 200}, &clicks);
  TapProbe* world = MakeWorldTarget("Shop", {0, -2});  // below the button on screen
  const Vec2 offButton = centre + Vec2{0, -2 * 192.0f};
  Button* b = button->GetComponent<Button>();

  Push(InputEvent::Type::PointerDown, centre);
  Step();
  EXPECT_TRUE(b->pressed());
  Push(InputEvent::Type::PointerMove, offButton);
  Step();
  EXPECT_FALSE(b->pressed());
  // The press began on the interface: the world is not pressed, and asks see the interface.
  EXPECT_TRUE(events().IsPointerOverGameObject());
  Push(InputEvent::Type::PointerUp, offButton);
  Step();
  EXPECT_TRUE(events().IsPointerOverGameObject())
      << "the release frame still belongs to the interface";
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(world->downs + world->ups + world->taps, 0);
  Step();
  EXPECT_FALSE(events().IsPointerOverGameObject());

  // Leaving and coming back before the release still clicks.
  Push(InputEvent::Type::PointerDown, centre);
  Step();
  Push(InputEvent::Type::PointerMove, offButton);
  Step();
  Push(InputEvent::Type::PointerMove, centre + Vec2{50, 0});
  Step();
  EXPECT_TRUE(b->pressed());
  Push(InputEvent::Type::PointerUp, centre + Vec2{50, 0});
  Step();
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(b->pressed());
}

TEST_F(PointerFixture, WorldTapsNeedTheReleaseOverTheSameCollider) {
  TapProbe* left = MakeWorldTarget("Left", {-1.5f, 0});
  TapProbe* right = MakeWorldTarget("Right", {1.5f, 0});
  const Vec2 leftPx = centre + Vec2{-1.5f * 192, 0}, rightPx = centre + Vec2{1.5f * 192, 0};
  Tap(leftPx);
  EXPECT_EQ(left->downs, 1);
  EXPECT_EQ(left->ups, 1);
  EXPECT_EQ(left->taps, 1);
  Push(InputEvent::Type::PointerDown, leftPx);
  Step();
  EXPECT_FALSE(events().IsPointerOverGameObject());
  Push(InputEvent::Type::PointerUp, rightPx);
  Step();
  EXPECT_EQ(left->downs, 2);
  EXPECT_EQ(left->ups, 2) << "the pressed collider hears the release wherever it is";
  EXPECT_EQ(left->taps, 1);
  EXPECT_EQ(right->downs + right->ups + right->taps, 0);

  // A panel that opens over the collider while the finger is down takes the tap away.
  int clicks = 0;
  GameObject* panel = MakeButton("Panel", canvas, {-1.5f * 192, 0}, {200, 200}, &clicks);
  panel->SetActive(false);
  Push(InputEvent::Type::PointerDown, leftPx);
  Step();
  panel->SetActive(true);
  Push(InputEvent::Type::PointerUp, leftPx);
  Step();
  EXPECT_EQ(left->ups, 3);
  EXPECT_EQ(left->taps, 1);
  EXPECT_EQ(clicks, 0);
}

TEST_F(PointerFixture, PressedThingsMayBeDestroyedBeforeTheRelease) {
  TapProbe* probe = MakeWorldTarget("Item", {0, 0});
  Push(InputEvent::Type::PointerDown, centre);
  Step();
  EXPECT_EQ(probe->downs, 1);
  scene.Destroy(probe->gameObject());
  Step();  // gone at the end of this frame
  Push(InputEvent::Type::PointerUp, centre);
  Step();
  EXPECT_EQ(events().pressedColliderObject(), nullptr);

  // A button whose first handler replaces the handlers and destroys the button: every
  // handler of this tap still runs once, the new one does not, and nothing is left.
  int clicks = 0, later = 0, replaced = 0;
  GameObject* button = MakeButton("Close", canvas, {0, 0}, {200, 200}, &clicks);
  Button* b = button->GetComponent<Button>();
  b->onClick.insert(b->onClick.begin(), [this, button, b, &replaced] {
    b->RemoveAllListeners();
    b->AddListener([&replaced] { ++replaced; });
    scene.Destroy(button);
  });
  b->AddListener([&later] { ++later; });
  Tap(centre);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(later, 1);
  EXPECT_EQ(replaced, 0);
  EXPECT_EQ(scene.Find("Close"), nullptr);

  // Destroyed while held: the release clicks nothing and nothing breaks.
  int held = 0;
  GameObject* other = MakeButton("Other", canvas, {0, 0}, {200, 200}, &held);
  Push(InputEvent::Type::PointerDown, centre);
  Step();
  scene.Destroy(other);
  Step();
  Push(InputEvent::Type::PointerUp, centre);
  Step();
  EXPECT_EQ(held, 0);
}

// A list of 2000 units in a viewport of 800, its top at the viewport's top, with a button
// at the top of the list.
struct ScrollFixture : PointerFixture {
  ScrollRect* scroll = nullptr;
  RectTransform* content = nullptr;
  int clicks = 0;
  void SetUp() override {
    PointerFixture::SetUp();
    GameObject* view = scene.CreateObject("List", canvas);
    view->AddComponent<RectTransform>()->sizeDelta = {600, 800};
    view->AddComponent<Image>();
    scroll = view->AddComponent<ScrollRect>();
    GameObject* c = scene.CreateObject("Content", view);
    content = c->AddComponent<RectTransform>();
    content->anchorMin = content->anchorMax = {0.5f, 1};
    content->pivot = {0.5f, 1};
    content->sizeDelta = {600, 2000};
    scroll->content = c;
    GameObject* row = MakeButton("Row 0", c, {0, 0}, {600, 150}, &clicks);
    auto* rt = row->GetComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = {0.5f, 1};
    rt->pivot = {0.5f, 1};
  }
  Vec2 RowPoint() const { return centre + Vec2{0, 330}; }  // inside the top row
  void Drag(Vec2 from, Vec2 by, int frames) {
    Push(InputEvent::Type::PointerDown, from);
    Step();
    for (int i = 1; i <= frames; ++i) {
      Push(InputEvent::Type::PointerMove, from + by * (static_cast<float>(i) / frames));
      Step();
    }
    Push(InputEvent::Type::PointerUp, from + by);
    Step();
  }
};

TEST_F(ScrollFixture, ADragScrollsAndCancelsTheClickThenCoasts) {
  Drag(RowPoint(), {0, 120}, 4);
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(scroll->dragging());
  // The content followed the finger exactly, then keeps going on its velocity.
  float released = content->anchoredPosition.y;
  const float flick = scroll->velocity.y;
  EXPECT_GE(released, 120.0f);
  EXPECT_GT(flick, 100);
  engine.RunFor(1);
  EXPECT_NEAR(scroll->velocity.y, flick * scroll->decelerationRate, flick * 0.01f)
      << "decays per second";
  engine.RunFor(4);
  EXPECT_GT(content->anchoredPosition.y, released + 10);
  EXPECT_LT(content->anchoredPosition.y, 1000) << "it coasts, it does not run to the end";
  EXPECT_EQ(scroll->velocity.y, 0) << "inertia dies down";
  const float rest = content->anchoredPosition.y;
  engine.RunFor(1);
  EXPECT_EQ(content->anchoredPosition.y, rest);

  // A small wobble is still a tap.
  scroll->SetVerticalNormalizedPosition(1);
  Drag(RowPoint(), {0, 6}, 2);
  EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollFixture, PastTheEndTheContentStretchesAndSpringsBack) {
  // Pulling the top of the list down by 300 px moves it less than the finger.
  Push(InputEvent::Type::PointerDown, RowPoint());
  Step();
  Push(InputEvent::Type::PointerMove, RowPoint() + Vec2{0, -300});
  Step();
  EXPECT_LT(content->anchoredPosition.y, -20);
  EXPECT_GT(content->anchoredPosition.y, -300);
  Push(InputEvent::Type::PointerUp, RowPoint() + Vec2{0, -300});
  Step();
  engine.RunFor(1.5);
  EXPECT_NEAR(content->anchoredPosition.y, 0, 0.5);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-3);

  // A clamped list does not stretch at all, and stops at its end when flicked.
  scroll->movementType = ScrollRect::MovementType::Clamped;
  Drag(RowPoint(), {0, -300}, 3);
  EXPECT_NEAR(content->anchoredPosition.y, 0, 1e-3);
  Drag(RowPoint(), {0, 600}, 2);
  engine.RunFor(1);
  EXPECT_NEAR(content->anchoredPosition.y, 1200, 1e-3);
  EXPECT_EQ(scroll->velocity.y, 0);
}

TEST_F(ScrollFixture, NormalizedPositionMapsTheScrollableRange) {
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-4);
  struct Case {
    float set, anchoredY, get;
  };
  const Case cases[] = {{0, 1200, 0}, {0.25f, 900, 0.25f}, {1, 0, 1}, {-3, 1200, 0}, {7, 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.set);
    scroll->SetVerticalNormalizedPosition(c.set);
    EXPECT_NEAR(content->anchoredPosition.y, c.anchoredY, 1e-2);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), c.get, 1e-4);
  }
  // A row scrolled out of the viewport takes no taps, even where nothing covers it: here
  // the row spans 1400..1550 px and the viewport ends at 1360.
  content->anchoredPosition.y = 190;
  EXPECT_EQ(events().RaycastUI(centre + Vec2{0, 490}), nullptr);
  content->anchoredPosition.y = 0;
  EXPECT_EQ(events().RaycastUI(RowPoint()), scene.Find("Canvas/List/Content/Row 0"));
}

}  // namespace
}  // namespace mm
