// Interface layout: nested RectTransforms in canvas units and on the screen (with scales
// about the pivot), and the drawing order that taps and the renderer share.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/ui/UI.h"

namespace mm {
namespace {

EngineConfig HalfSizeScreen() {
  EngineConfig config;
  config.screen.width = 540;  // half of the 1080 canvas units: 0.5 px per unit
  config.screen.height = 960;
  return config;
}

RectTransform* AddRect(GameObject* o, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 pos,
                       Vec2 size) {
  auto* rt = o->AddComponent<RectTransform>();
  rt->anchorMin = anchorMin;
  rt->anchorMax = anchorMax;
  rt->pivot = pivot;
  rt->anchoredPosition = pos;
  rt->sizeDelta = size;
  return rt;
}

void ExpectRect(const Rect& got, const Rect& want) {
  EXPECT_NEAR(got.x, want.x, 1e-3);
  EXPECT_NEAR(got.y, want.y, 1e-3);
  EXPECT_NEAR(got.width, want.width, 1e-3);
  EXPECT_NEAR(got.height, want.height, 1e-3);
}

TEST(RectTransformLayout, NestedRectanglesInCanvasUnitsAndPixels) {
  Engine engine(HalfSizeScreen());
  Scene& scene = engine.CreateScene();
  GameObject* root = scene.CreateObject("Canvas");
  auto* canvas = root->AddComponent<Canvas>();
  EXPECT_FLOAT_EQ(canvas->UnitsToPixels(), 0.5f);
  EXPECT_FLOAT_EQ(canvas->height(), 1920);

  // A panel stretched with margins, a badge in its top-right corner, a bar stretched over
  // the badge's left half, and a plain object that fills the badge.
  GameObject* panel = scene.CreateObject("Panel", root);
  GameObject* badge = scene.CreateObject("Badge", panel);
  GameObject* bar = scene.CreateObject("Bar", badge);
  GameObject* fill = scene.CreateObject("Fill", badge);
  AddRect(panel, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -50}, {-100, -200});
  AddRect(badge, {1, 1}, {1, 1}, {1, 1}, {-20, -20}, {200, 100});
  AddRect(bar, {0, 0.5f}, {0.5f, 0.5f}, {0, 0.5f}, {10, 0}, {0, 40});

  struct Case {
    GameObject* object;
    Rect canvasRect;
  };
  const Case cases[] = {
      {panel, {50, 50, 980, 1720}},
      {badge, {810, 1650, 200, 100}},
      {bar, {820, 1680, 100, 40}},
      {fill, {810, 1650, 200, 100}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.object->name);
    ExpectRect(CanvasRectOf(*c.object), c.canvasRect);
    const Rect& r = c.canvasRect;
    ExpectRect(ScreenRectOf(*c.object), {r.x * 0.5f, r.y * 0.5f, r.width * 0.5f, r.height * 0.5f});
  }

  // Scale acts about each object's pivot and carries down to the children, but the canvas
  // rectangles (what layout and scroll bounds use) do not change.
  badge->transform.localScale = {2, 2, 1};
  ExpectRect(badge->GetComponent<RectTransform>()->ScreenRect(), {305, 775, 200, 100});
  ExpectRect(bar->GetComponent<RectTransform>()->ScreenRect(), {315, 805, 100, 40});
  ExpectRect(bar->GetComponent<RectTransform>()->CanvasRect(), {820, 1680, 100, 40});
  EXPECT_EQ(bar->GetComponent<RectTransform>()->canvas(), canvas);

  // The object's own position moves it like anchoredPosition does.
  badge->transform.localScale = {1, 1, 1};
  bar->transform.localPosition = {5, -5, 0};
  ExpectRect(CanvasRectOf(*bar), {825, 1675, 100, 40});

  // The walk gives the same rectangles as the bottom-up queries.
  WalkInterface(scene, [&](const InterfaceNode& n) {
    SCOPED_TRACE(n.object->name);
    ExpectRect(n.screenRect, ScreenRectOf(*n.object));
  });
}

TEST(RectTransformLayout, DrawingOrderFollowsCanvasOrderThenHierarchy) {
  Engine engine;
  Scene& scene = engine.CreateScene();
  auto make = [&](const char* name, int order) {
    GameObject* o = scene.CreateObject(name);
    o->AddComponent<Canvas>()->sortingOrder = order;
    return o;
  };
  GameObject* top = make("Top", 5);
  GameObject* bottom = make("Bottom", 1);
  GameObject* middle = make("Middle", 1);  // same order as Bottom, created later: above it
  GameObject* a = scene.CreateObject("A", bottom);
  scene.CreateObject("A1", a);
  scene.CreateObject("B", bottom);
  scene.CreateObject("Hidden", bottom)->SetActive(false);
  scene.CreateObject("T", top);
  scene.CreateObject("M", middle);
  // A canvas inside a canvas is just part of the outer one.
  scene.CreateObject("Nested", a)->AddComponent<Canvas>()->sortingOrder = 100;

  std::vector<std::string> order;
  WalkInterface(scene, [&](const InterfaceNode& n) { order.push_back(n.object->name); });
  EXPECT_EQ(order, (std::vector<std::string>{"Bottom", "A", "A1", "Nested", "B", "Middle", "M",
                                             "Top", "T"}));

  Canvas* list[8];
  ASSERT_EQ(CanvasesInDrawOrder(scene, list, 8), 3);
  EXPECT_EQ(list[2]->gameObject(), top);
}

TEST(RectTransformLayout, TheHiddenWalkLaysOutHiddenObjectsAsTheyWillBeShown) {
  Engine engine(HalfSizeScreen());
  Scene& scene = engine.CreateScene();
  GameObject* shown = scene.CreateObject("Shown");
  shown->AddComponent<Canvas>();
  scene.CreateObject("Bar", shown);
  // A pop-up canvas kept inactive, with an inactive panel on an active one: the deepest text
  // is hidden twice over.
  GameObject* popups = scene.CreateObject("Popups");
  popups->AddComponent<Canvas>()->sortingOrder = 5;
  GameObject* panel = scene.CreateObject("Panel", popups);
  AddRect(panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, -50}, {800, 600});
  GameObject* page = scene.CreateObject("Page", panel);
  AddRect(page, {0, 1}, {1, 1}, {0.5f, 1}, {0, -20}, {-40, 120});
  GameObject* title = scene.CreateObject("Title", page);
  AddRect(title, {0, 0}, {1, 1}, {0.5f, 0.5f}, {10, 0}, {-20, -10});
  title->AddComponent<Text>()->text = "Quests";
  popups->SetActive(false);
  page->SetActive(false);

  struct Seen {
    std::string name;
    Rect canvasRect, screenRect;
  };
  auto walk = [&](bool _hidden) {
    std::vector<Seen> seen;
    auto visit = [&](const InterfaceNode& n) {
      seen.push_back({n.object->name, n.canvasRect, n.screenRect});
    };
    if (_hidden)
      WalkHiddenInterface(scene, visit);
    else
      WalkInterface(scene, visit);
    return seen;
  };
  const std::vector<Seen> ahead = walk(true);
  std::vector<std::string> shownNames;
  for (const Seen& s : walk(false)) shownNames.push_back(s.name);
  EXPECT_EQ(shownNames, (std::vector<std::string>{"Shown", "Bar"}));

  popups->SetActive(true);
  page->SetActive(true);
  const std::vector<Seen> opened = walk(false);
  ASSERT_EQ(ahead.size(), opened.size());
  for (size_t i = 0; i < ahead.size(); ++i) {
    SCOPED_TRACE(opened[i].name);
    EXPECT_EQ(ahead[i].name, opened[i].name);
    ExpectRect(ahead[i].canvasRect, opened[i].canvasRect);
    ExpectRect(ahead[i].screenRect, opened[i].screenRect);
  }
}

}  // namespace
}  // namespace mm
