// Interface components. Interface objects live under a Canvas and are laid out by their
// RectTransform in canvas units: the canvas is `referenceWidth` units wide (1080) and as tall
// as the screen's aspect makes it, y up, origin at the lower-left corner. They are data for
// the backends; the EventSystem (platform/ui/EventSystem.h) gives them the pointer.
// Drawing order, shared by the renderer and the event system (WalkInterface below):
// canvases by sortingOrder (equal orders: the one created first draws first), and inside a
// canvas depth-first in hierarchy order, so later siblings and children are on top.
// Relies on the scene tree and the engine's screen size.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/math/Vec.h"
#include "platform/scene/Component.h"
#include "platform/scene/LiveList.h"

namespace mm {

class Scene;
class GameObject;

// The root of an interface tree. A canvas nested inside another canvas is laid out and drawn
// as a plain interface object of the outer one (its sortingOrder is not used).
class Canvas : public ComponentT<Canvas>, public LiveList<Canvas> {
 public:
  int sortingOrder = 0;         // canvases draw above the world, higher orders on top
  float referenceWidth = 1080;  // canvas units across the screen
  float UnitsToPixels() const;  // screen pixels per canvas unit
  float height() const;         // canvas units from bottom to top
  const char* TypeName() const override { return "Canvas"; }
};

// Layout of any interface object, with or without a RectTransform (one without fills its
// parent's rectangle): canvas units before scales, and screen pixels with them.
Rect CanvasRectOf(const GameObject& object);
Rect ScreenRectOf(const GameObject& object);

// Outermost active canvases of a scene in drawing order (bottom first). Writes at most
// `capacity` and returns how many there are.
int CanvasesInDrawOrder(const Scene& scene, Canvas** out, int capacity);

// Position and size relative to the parent's rectangle, as in common UI toolkits:
// anchors (0..1 of the parent), pivot (0..1 of itself), anchored position and size delta.
class RectTransform : public ComponentT<RectTransform> {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{0, 0};
  Vec2 sizeDelta{100, 100};

  // Rectangle in canvas units (before the object's scale and rotation), computed from the
  // parent's rectangle (the canvas for a direct child of one). The object's
  // transform.localPosition adds to anchoredPosition, so plain moves work on interface
  // objects too. Computed on each call by walking up to the canvas: no allocation, no cache
  // that could go stale while a frame edits the layout.
  Rect CanvasRect() const;
  Vec2 size() const {
    Rect r = CanvasRect();
    return {r.width, r.height};
  }
  // Rectangle on the screen in pixels, with the localScale of the object and of its
  // interface parents applied, each about its own pivot (rotation is not applied).
  Rect ScreenRect() const;
  // The outermost canvas above (or on) the object, nullptr outside any canvas.
  Canvas* canvas() const;

  // Helpers for building scenes.
  void SetAnchors(Vec2 min, Vec2 max) {
    anchorMin = min;
    anchorMax = max;
  }
  void Stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {0, 0};
    anchoredPosition = {0, 0};
  }
  const char* TypeName() const override { return "RectTransform"; }
};

enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public ComponentT<Image> {
 public:
  std::string picture;  // empty: a plain rectangle of `color`
  Color color = Color::White();
  float fillAmount = 1;
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;  // horizontal: 0 left, 1 right; vertical: 0 bottom, 1 top; radial: 0 top
  bool preserveAspect = false;
  bool raycastTarget = true;
  bool sliced = false;     // nine-slice panels stretch their middle
  float cornerRadius = 0;  // canvas units, for plain rectangles
  const char* TypeName() const override { return "Image"; }
};

enum class TextAlign { Left, Center, Right };
enum class TextVAlign { Top, Middle, Bottom };

class Text : public ComponentT<Text> {
 public:
  std::string text;
  Color color = Color::White();
  float fontSize = 40;  // canvas units
  bool bold = false;
  TextAlign align = TextAlign::Center;
  TextVAlign valign = TextVAlign::Middle;
  bool wrap = true;
  bool outline = false;
  Color outlineColor{0, 0, 0, 0.6f};
  bool shadow = false;
  bool raycastTarget = false;
  const char* TypeName() const override { return "Text"; }
};

class Button : public ComponentT<Button> {
 public:
  bool interactable = true;
  std::vector<std::function<void()>> onClick;
  std::string normalPicture, pressedPicture, disabledPicture;  // empty: tint the Image
  void AddListener(std::function<void()> fn) { onClick.push_back(std::move(fn)); }
  void RemoveAllListeners() { onClick.clear(); }
  // What a tap does: every handler, in order. The list is copied first, so a handler may
  // clear it, add to it or destroy the button's object. Does not look at `interactable`:
  // the event system does, and code that presses a button on purpose (tutorials) may.
  void Click();
  bool pressed() const { return pressed_; }
  const char* TypeName() const override { return "Button"; }

 private:
  friend class EventSystem;
  bool pressed_ = false;
};

// Multiplies the alpha of everything below it; can turn off taps for its subtree.
class CanvasGroup : public ComponentT<CanvasGroup> {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  const char* TypeName() const override { return "CanvasGroup"; }
};

// A clipped viewport over a larger `content` child, dragged by the pointer, with inertia
// and an elastic pull back at the edges. Simulated in the engine for every backend.
// The ScrollRect's own object is the viewport: its rectangle clips what is below it, for
// drawing and for taps. Bounds compare the content's and the viewport's canvas rectangles
// (scales are not applied); content smaller than the viewport rests at its pivot's side.
class ScrollRect : public ComponentT<ScrollRect> {
 public:
  enum class MovementType { Unrestricted, Elastic, Clamped };
  GameObject* content = nullptr;  // a child whose RectTransform moves
  bool horizontal = false;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  bool inertia = true;
  float decelerationRate = 0.135f;  // velocity kept per second
  float elasticity = 0.1f;          // seconds the pull back takes, roughly
  Vec2 velocity;                    // canvas units per second
  // 0..1 of the scrollable range (1 = top for vertical). Setting clamps to 0..1 and stops
  // any coasting.
  float verticalNormalizedPosition() const;
  void SetVerticalNormalizedPosition(float v);
  // Called by the event system while dragging, with the pointer's movement in canvas units;
  // the first call begins the drag. Past the bounds the content follows with a rubber band.
  void LateDrag(Vec2 canvasDelta);
  void EndDrag();  // release: the velocity stays for inertia
  bool dragging() const { return dragging_; }
  // `content`, or nullptr once that object has been destroyed.
  GameObject* liveContent() const;
  void Update() override;
  void OnCloned(const CloneMap& map) override { content = map.Remap(content); }
  const char* TypeName() const override { return "ScrollRect"; }

 private:
  RectTransform* ContentRect() const;
  Vec2 OutOfBounds(Vec2 contentShift) const;  // how far the content must move to be in bounds
  bool dragging_ = false;
  Vec2 dragStart_;     // content anchoredPosition when the drag began
  Vec2 dragPointer_;   // pointer travel since the drag began, canvas units
  Vec2 prevPosition_;  // content anchoredPosition at the last Update, for the drag velocity
  mutable GameObject* contentSeen_ = nullptr;
  mutable uint64_t contentId_ = 0;
};

// One interface object as the walk meets it, in drawing order. The component pointers are
// the object's enabled components of those kinds (nullptr when absent).
struct InterfaceNode {
  GameObject* object = nullptr;
  Canvas* canvas = nullptr;       // the outermost canvas the object is drawn in
  RectTransform* rect = nullptr;  // nullptr: the object fills its parent's rectangle
  Image* image = nullptr;
  Text* text = nullptr;
  Button* button = nullptr;
  ScrollRect* scroll = nullptr;
  Rect canvasRect;               // canvas units, before scales
  Rect screenRect;               // pixels, with scales (see RectTransform::ScreenRect)
  Rect clip;                     // pixels: nothing of the object shows or takes taps outside
  float scaleX = 1, scaleY = 1;  // accumulated localScale of the object and its parents
  float alpha = 1;               // product of the CanvasGroup alphas down to the object
  bool interactable = true;      // no CanvasGroup above (or on) forbids interaction
  bool blocksRaycasts = true;    // no CanvasGroup above (or on) lets taps through
  int depth = 0;                 // 0 for the canvas object
  // A tap at this point would land on this object (it is a raycast target and visible there).
  bool TakesRaycastAt(Vec2 screen) const;
};

// Visits the active interface objects of a scene in drawing order, bottom first. Layout is
// computed top-down on the way, one pass over the tree; nothing is allocated unless the
// scene has more than 64 canvases. Visitors must not change the tree while it walks.
using InterfaceVisitor = void (*)(void* context, const InterfaceNode& node);
void WalkInterface(const Scene& scene, InterfaceVisitor visit, void* context);
template <class Fn>
void WalkInterface(const Scene& scene, Fn&& fn) {
  using F = std::remove_reference_t<Fn>;
  WalkInterface(
      scene, [](void* c, const InterfaceNode& n) { (*static_cast<F*>(c))(n); },
      const_cast<void*>(static_cast<const void*>(&fn)));
}
// The same walk over shown and hidden objects alike (inactive objects and canvases, laid out
// as they will be once shown), for a backend preparing what a screen will draw when it opens.
void WalkHiddenInterface(const Scene& scene, InterfaceVisitor visit, void* context);
template <class Fn>
void WalkHiddenInterface(const Scene& scene, Fn&& fn) {
  using F = std::remove_reference_t<Fn>;
  WalkHiddenInterface(
      scene, [](void* c, const InterfaceNode& n) { (*static_cast<F*>(c))(n); },
      const_cast<void*>(static_cast<const void*>(&fn)));
}

}  // namespace mm
