// Interface layout: canvas size, RectTransform rectangles in canvas units and on the screen,
// canvas drawing order and the top-down interface walk shared by the renderer and the
// event system. Relies on the scene tree and the running engine's screen size.
#include <algorithm>
#include <vector>

#include "platform/camera/Camera.h"
#include "platform/runtime/Runtime.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/UI.h"

namespace mm {
namespace {

constexpr float kDefaultReferenceWidth = 1080;

Vec2 ScreenSize() {
  Runtime* e = Runtime::Current();
  if (!e || e->screen().width <= 0 || e->screen().height <= 0) return {1080, 1920};
  return {static_cast<float>(e->screen().width), static_cast<float>(e->screen().height)};
}

// Canvas units -> screen pixels, per axis: screen = canvas * s + t (rotation ignored).
struct Mapping {
  float sx = 1, sy = 1, tx = 0, ty = 0;
};

// Where one object sits: its rectangle in canvas units and the mapping to the screen.
struct Placement {
  Rect canvasRect;
  Mapping toScreen;
  Canvas* canvas = nullptr;  // outermost canvas above or on the object
};

// The components of one object that layout and taps care about, found in one pass.
struct Parts {
  RectTransform* rect = nullptr;
  Canvas* canvas = nullptr;
  CanvasGroup* group = nullptr;
  Image* image = nullptr;
  Text* text = nullptr;
  Button* button = nullptr;
  ScrollRect* scroll = nullptr;
};

Parts Scan(const GameObject& o) {
  Parts p;
  for (const auto& owned : o.components()) {
    Component* c = owned.get();
    if (c->destroyed()) continue;
    // A RectTransform lays out even when disabled; the others count only when enabled.
    if (!p.rect)
      if (auto* r = dynamic_cast<RectTransform*>(c)) {
        p.rect = r;
        continue;
      }
    if (!c->enabled()) continue;
    if (!p.canvas)
      if (auto* x = dynamic_cast<Canvas*>(c)) {
        p.canvas = x;
        continue;
      }
    if (!p.group)
      if (auto* x = dynamic_cast<CanvasGroup*>(c)) {
        p.group = x;
        continue;
      }
    if (!p.image)
      if (auto* x = dynamic_cast<Image*>(c)) {
        p.image = x;
        continue;
      }
    if (!p.text)
      if (auto* x = dynamic_cast<Text*>(c)) {
        p.text = x;
        continue;
      }
    if (!p.button)
      if (auto* x = dynamic_cast<Button*>(c)) {
        p.button = x;
        continue;
      }
    if (!p.scroll)
      if (auto* x = dynamic_cast<ScrollRect*>(c)) {
        p.scroll = x;
        continue;
      }
  }
  return p;
}

Placement CanvasPlacement(Canvas* canvas) {
  Vec2 screen = ScreenSize();
  float width = canvas ? canvas->referenceWidth : kDefaultReferenceWidth;
  if (width <= 0) width = kDefaultReferenceWidth;
  float u2p = screen.x / width;
  Placement p;
  p.canvasRect = {0, 0, width, width * screen.y / screen.x};
  p.toScreen = {u2p, u2p, 0, 0};
  p.canvas = canvas;
  return p;
}

// Lays a child out inside its parent's placement. An object without a RectTransform fills
// its parent (anchors stretched, no size delta, pivot in the middle).
Placement PlaceChild(const Placement& parent, const GameObject& o, const RectTransform* rt) {
  const Rect& P = parent.canvasRect;
  Vec2 anchorMin = rt ? rt->anchorMin : Vec2{0, 0};
  Vec2 anchorMax = rt ? rt->anchorMax : Vec2{1, 1};
  Vec2 pivot = rt ? rt->pivot : Vec2{0.5f, 0.5f};
  Vec2 offset = (rt ? rt->anchoredPosition : Vec2{0, 0}) + o.transform.localPosition.xy();
  Vec2 sizeDelta = rt ? rt->sizeDelta : Vec2{0, 0};

  Vec2 lo{P.x + P.width * anchorMin.x, P.y + P.height * anchorMin.y};
  Vec2 hi{P.x + P.width * anchorMax.x, P.y + P.height * anchorMax.y};
  float w = hi.x - lo.x + sizeDelta.x;
  float h = hi.y - lo.y + sizeDelta.y;
  Vec2 pivotAt{lo.x + (hi.x - lo.x) * pivot.x + offset.x,
               lo.y + (hi.y - lo.y) * pivot.y + offset.y};

  Placement out;
  out.canvas = parent.canvas;
  out.canvasRect = {pivotAt.x - pivot.x * w, pivotAt.y - pivot.y * h, w, h};
  // The object's scale acts about its pivot: screen = M_parent(pivot + (p - pivot) * scale).
  const Mapping& m = parent.toScreen;
  float lx = o.transform.localScale.x, ly = o.transform.localScale.y;
  out.toScreen.sx = m.sx * lx;
  out.toScreen.sy = m.sy * ly;
  out.toScreen.tx = m.sx * pivotAt.x * (1 - lx) + m.tx;
  out.toScreen.ty = m.sy * pivotAt.y * (1 - ly) + m.ty;
  return out;
}

Rect Apply(const Mapping& m, const Rect& r) {
  float x0 = r.x * m.sx + m.tx, x1 = (r.x + r.width) * m.sx + m.tx;
  float y0 = r.y * m.sy + m.ty, y1 = (r.y + r.height) * m.sy + m.ty;
  return {std::min(x0, x1), std::min(y0, y1), std::abs(x1 - x0), std::abs(y1 - y0)};
}

Rect Intersect(const Rect& a, const Rect& b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

Canvas* EnabledCanvas(const GameObject& o) {
  for (const auto& owned : o.components())
    if (!owned->destroyed() && owned->enabled())
      if (auto* c = dynamic_cast<Canvas*>(owned.get())) return c;
  return nullptr;
}

// Bottom-up: resolves the parents first (recursion as deep as the tree), then this object.
// Objects outside any canvas are placed as if under a default canvas.
Placement Resolve(const GameObject& o) {
  const GameObject* parent = o.parent();
  if (parent) {
    Placement above = Resolve(*parent);
    if (above.canvas) return PlaceChild(above, o, o.GetComponent<RectTransform>());
    if (Canvas* c = EnabledCanvas(o)) return CanvasPlacement(c);
    return PlaceChild(above, o, o.GetComponent<RectTransform>());
  }
  if (Canvas* c = EnabledCanvas(o)) return CanvasPlacement(c);
  return PlaceChild(CanvasPlacement(nullptr), o, o.GetComponent<RectTransform>());
}

bool HasCanvasAbove(const GameObject& o) {
  for (const GameObject* a = o.parent(); a; a = a->parent())
    if (EnabledCanvas(*a)) return true;
  return false;
}

struct Walker {
  InterfaceVisitor visit;
  void* context;
  bool hidden = false;  // inactive objects too, laid out as they will be once shown

  void Visit(const GameObject& o, const Parts& parts, InterfaceNode& node) {
    node.object = const_cast<GameObject*>(&o);
    node.rect = parts.rect;
    node.image = parts.image;
    node.text = parts.text;
    node.button = parts.button;
    node.scroll = parts.scroll;
    if (parts.group) {
      node.alpha *= parts.group->alpha;
      node.interactable = node.interactable && parts.group->interactable;
      node.blocksRaycasts = node.blocksRaycasts && parts.group->blocksRaycasts;
    }
    visit(context, node);
  }

  void Children(const GameObject& o, const InterfaceNode& node, const Placement& placed) {
    // A scroll view clips what lies below it to its own rectangle.
    InterfaceNode below = node;
    if (node.scroll) below.clip = Intersect(node.clip, node.screenRect);
    const auto& children = o.children();
    for (size_t i = 0; i < children.size(); ++i) {
      const GameObject& child = *children[i];
      if (child.destroyed() || (!hidden && !child.activeSelf())) continue;
      Parts parts = Scan(child);
      Placement p = PlaceChild(placed, child, parts.rect);
      InterfaceNode n = below;
      n.canvasRect = p.canvasRect;
      n.screenRect = Apply(p.toScreen, p.canvasRect);
      n.scaleX = below.scaleX * child.transform.localScale.x;
      n.scaleY = below.scaleY * child.transform.localScale.y;
      n.depth = node.depth + 1;
      Visit(child, parts, n);
      Children(child, n, p);
    }
  }
};

}  // namespace

float Canvas::UnitsToPixels() const {
  return ScreenSize().x / (referenceWidth > 0 ? referenceWidth : kDefaultReferenceWidth);
}

float Canvas::height() const {
  Vec2 s = ScreenSize();
  return (referenceWidth > 0 ? referenceWidth : kDefaultReferenceWidth) * s.y / s.x;
}

Rect CanvasRectOf(const GameObject& object) { return Resolve(object).canvasRect; }

Rect ScreenRectOf(const GameObject& object) {
  Placement p = Resolve(object);
  return Apply(p.toScreen, p.canvasRect);
}

Rect RectTransform::CanvasRect() const {
  if (!gameObject()) return {0, 0, sizeDelta.x, sizeDelta.y};
  return CanvasRectOf(*gameObject());
}

Rect RectTransform::ScreenRect() const {
  if (!gameObject()) return {0, 0, sizeDelta.x, sizeDelta.y};
  return ScreenRectOf(*gameObject());
}

Canvas* RectTransform::canvas() const {
  Canvas* outer = nullptr;
  for (const GameObject* a = gameObject(); a; a = a->parent())
    if (Canvas* c = EnabledCanvas(*a)) outer = c;
  return outer;
}

bool InterfaceNode::TakesRaycastAt(Vec2 screen) const {
  bool target = button || (image && image->raycastTarget) || (text && text->raycastTarget);
  // A fully faded group takes no taps: what cannot be seen should not swallow them.
  return target && blocksRaycasts && alpha > 0 && clip.Contains(screen) &&
         screenRect.Contains(screen);
}

namespace {
int CanvasesInOrder(const Scene& scene, Canvas** out, int capacity, bool hidden) {
  int count = 0;
  for (Canvas* c : Canvas::All()) {
    if (!c->gameObject() || c->scene() != &scene) continue;
    if (hidden ? !c->enabled() : !c->isActiveAndEnabled()) continue;
    if (HasCanvasAbove(*c->gameObject())) continue;
    // Insertion sort into the caller's array: there are a handful of canvases.
    if (count < capacity) {
      int i = count;
      while (i > 0 &&
             (out[i - 1]->sortingOrder > c->sortingOrder ||
              (out[i - 1]->sortingOrder == c->sortingOrder && out[i - 1]->id() > c->id()))) {
        out[i] = out[i - 1];
        --i;
      }
      out[i] = c;
    }
    ++count;
  }
  return count;
}

void Walk(const Scene& scene, InterfaceVisitor visit, void* context, bool hidden) {
  constexpr int kInline = 64;
  Canvas* inlineList[kInline];
  Canvas** list = inlineList;
  std::vector<Canvas*> spill;
  int n = CanvasesInOrder(scene, inlineList, kInline, hidden);
  if (n > kInline) {
    spill.resize(n);
    CanvasesInOrder(scene, spill.data(), n, hidden);
    list = spill.data();
  }
  Walker walker{visit, context, hidden};
  const Vec2 screen = ScreenSize();
  for (int i = 0; i < n; ++i) {
    Canvas* canvas = list[i];
    const GameObject& root = *canvas->gameObject();
    Placement placed = CanvasPlacement(canvas);
    InterfaceNode node;
    node.canvas = canvas;
    node.canvasRect = placed.canvasRect;
    node.screenRect = {0, 0, screen.x, screen.y};
    node.clip = node.screenRect;
    walker.Visit(root, Scan(root), node);
    walker.Children(root, node, placed);
  }
}

}  // namespace

int CanvasesInDrawOrder(const Scene& scene, Canvas** out, int capacity) {
  return CanvasesInOrder(scene, out, capacity, false);
}

void WalkInterface(const Scene& scene, InterfaceVisitor visit, void* context) {
  Walk(scene, visit, context, false);
}

void WalkHiddenInterface(const Scene& scene, InterfaceVisitor visit, void* context) {
  Walk(scene, visit, context, true);
}

}  // namespace mm
