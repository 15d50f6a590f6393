// Interface components. Interface objects live under a Canvas and are laid out by their
// RectTransform in canvas units: the canvas is `referenceWidth` units wide (1080) and as tall
// as the screen's aspect makes it, y up, origin at the lower-left corner. They are data for
// the backends; the EventSystem (platform/ui/EventSystem.h) gives them the pointer.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/math/Vec.h"
#include "platform/scene/Component.h"

namespace mm {

class Canvas : public ComponentT<Canvas> {
 public:
  int sortingOrder = 0;          // canvases draw above the world, higher orders on top
  float referenceWidth = 1080;   // canvas units across the screen
  float UnitsToPixels() const;   // screen pixels per canvas unit
  float height() const;          // canvas units from bottom to top
  const char* TypeName() const override { return "Canvas"; }
};

// Position and size relative to the parent's rectangle, as in common UI toolkits:
// anchors (0..1 of the parent), pivot (0..1 of itself), anchored position and size delta.
class RectTransform : public ComponentT<RectTransform> {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{0, 0};
  Vec2 sizeDelta{100, 100};

  // Rectangle in canvas units (before the object's scale and rotation).
  Rect CanvasRect() const;
  Vec2 size() const { return {CanvasRect().width, CanvasRect().height}; }
  // Rectangle on the screen in pixels, with the objects' scales applied (for hit tests).
  Rect ScreenRect() const;
  Canvas* canvas() const;

  // Helpers for building scenes.
  void SetAnchors(Vec2 min, Vec2 max) { anchorMin = min; anchorMax = max; }
  void Stretch() { anchorMin = {0, 0}; anchorMax = {1, 1}; sizeDelta = {0, 0}; anchoredPosition = {0, 0}; }
  const char* TypeName() const override { return "RectTransform"; }
};

enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public ComponentT<Image> {
 public:
  std::string picture;           // empty: a plain rectangle of `color`
  Color color = Color::White();
  float fillAmount = 1;
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;            // horizontal: 0 left, 1 right; vertical: 0 bottom, 1 top; radial: 0 top
  bool preserveAspect = false;
  bool raycastTarget = true;
  bool sliced = false;           // nine-slice panels stretch their middle
  float cornerRadius = 0;        // canvas units, for plain rectangles
  const char* TypeName() const override { return "Image"; }
};

enum class TextAlign { Left, Center, Right };
enum class TextVAlign { Top, Middle, Bottom };

class Text : public ComponentT<Text> {
 public:
  std::string text;
  Color color = Color::White();
  float fontSize = 40;           // canvas units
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
  void Click();                  // what a tap does: every handler, in order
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
class ScrollRect : public ComponentT<ScrollRect> {
 public:
  GameObject* content = nullptr;   // a child whose RectTransform moves
  bool horizontal = false;
  bool vertical = true;
  bool inertia = true;
  float decelerationRate = 0.135f; // velocity kept per second
  float elasticity = 0.1f;
  Vec2 velocity;
  // 0..1 of the scrollable range (1 = top for vertical).
  float verticalNormalizedPosition() const;
  void SetVerticalNormalizedPosition(float v);
  void LateDrag(Vec2 canvasDelta);  // called by the event system while dragging
  void EndDrag();
  bool dragging() const { return dragging_; }
  void Update() override;
  void OnCloned(const CloneMap& map) override { content = map.Remap(content); }
  const char* TypeName() const override { return "ScrollRect"; }

 private:
  bool dragging_ = false;
};

}  // namespace mm
