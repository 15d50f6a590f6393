// Scene-building helpers.
#include "scenes/SceneKit.h"

#include <algorithm>

#include "platform/scene/Scene.h"
#include "ui/SatisfyingButton.h"

namespace mm::kit {

// Creates UI objects with their components already set, so scene code can state a widget in one
// call. Nearly everything goes through Rect, which makes the child and its RectTransform; Picture,
// Panel and Label add one component to it, and the button and card helpers combine those. The
// helpers return pointers to objects the scene has created and keep none themselves.
// FitBetweenBars stands apart: it adjusts a body that is already placed under a canvas.
GameObject* Canvas(Scene& scene, const std::string& name, int sortingOrder) {
  GameObject* o = scene.CreateObject(name);
  o->AddComponent<mm::Canvas>()->sortingOrder = sortingOrder;
  o->AddComponent<RectTransform>()->Stretch();
  return o;
}

// Both anchors are the same point, so sizeDelta is the plain size and does not follow the
// parent's. The parent must not be null: its scene creates the object.
GameObject* Rect(GameObject* parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size) {
  GameObject* o = parent->scene()->CreateObject(name, parent);
  auto* rt = o->AddComponent<RectTransform>();
  rt->SetAnchors(anchor, anchor);
  rt->anchoredPosition = pos;
  rt->sizeDelta = size;
  return o;
}

GameObject* Stretch(GameObject* parent, const std::string& name) {
  GameObject* o = parent->scene()->CreateObject(name, parent);
  o->AddComponent<RectTransform>()->Stretch();
  return o;
}

// Takes no touches, so an icon laid over a button does not swallow its presses. Add a Button to
// such a picture only after turning raycastTarget back on.
mm::Image* Picture(GameObject* parent, const std::string& name, const std::string& picture,
                   Vec2 anchor, Vec2 pos, Vec2 size, Color color) {
  auto* img = Rect(parent, name, anchor, pos, size)->AddComponent<mm::Image>();
  img->picture = picture;
  img->color = color;
  img->preserveAspect = true;
  img->raycastTarget = false;
  return img;
}

// Leaves raycastTarget as Image sets it, unlike Picture, so decorative panels have to switch it
// off themselves. A radius of half the size gives a circle.
mm::Image* Panel(GameObject* parent, const std::string& name, Color color, Vec2 anchor, Vec2 pos,
                 Vec2 size, float cornerRadius) {
  auto* img = Rect(parent, name, anchor, pos, size)->AddComponent<mm::Image>();
  img->color = color;
  img->cornerRadius = cornerRadius;
  return img;
}

mm::Text* Label(GameObject* parent, const std::string& name, const std::string& text,
                float fontSize, Vec2 anchor, Vec2 pos, Vec2 size, Color color) {
  auto* t = Rect(parent, name, anchor, pos, size)->AddComponent<mm::Text>();
  t->text = text;
  t->fontSize = fontSize;
  t->color = color;
  return t;
}

// With an empty picture name the button becomes a plain green plate. Corner and font follow the
// height: at 150 the radius is 45 and the text 63. onClick is added even when empty.
mm::Button* TextButton(GameObject* parent, const std::string& name, const std::string& picture,
                       const std::string& text, Vec2 anchor, Vec2 pos, Vec2 size,
                       std::function<void()> onClick) {
  GameObject* o = Rect(parent, name, anchor, pos, size);
  auto* img = o->AddComponent<mm::Image>();
  img->picture = picture;
  if (picture.empty()) {
    img->color = Color::Hex(0x3FB950);
    img->cornerRadius = size.y * 0.3f;
  }
  auto* b = o->AddComponent<mm::Button>();
  b->AddListener(std::move(onClick));
  auto* label = Label(o, "Label", text, size.y * 0.42f, {0.5f, 0.5f}, {0, 0}, size);
  label->bold = true;
  label->outline = true;
  return b;
}

// The colour is pasted into the picture paths, so it needs both a normal and a pressed picture
// under that name.
mm::Button* ColouredButton(GameObject* parent, const std::string& name, const std::string& colour,
                           const std::string& text, Vec2 pos, Vec2 size,
                           std::function<void()> onClick) {
  mm::Button* b = TextButton(parent, name, "ui/button/" + colour, text, {0.5f, 0}, pos, size,
                             std::move(onClick));
  b->pressedPicture = "ui/button/" + colour + "/pressed";
  b->disabledPicture = "ui/button/grey";
  b->gameObject()->AddComponent<mm::SatisfyingButton>();
  return b;
}

// The shadow is created first to lie underneath, yet comes second in the returned pair. Changing
// the text later means setting both.
std::pair<mm::Text*, mm::Text*> ShadowedLabel(GameObject* parent, const std::string& name,
                                              const std::string& text, float fontSize, Vec2 anchor,
                                              Vec2 pos, Vec2 size, Color color) {
  const Color ink = Color::Hex(0x2A2238);
  mm::Text* under = Label(parent, name + "Under", text, fontSize, anchor, {pos.x + 4, pos.y - 5},
                          size, ink.WithAlpha(0.55f));
  under->bold = true;
  mm::Text* top = Label(parent, name, text, fontSize, anchor, pos, size, color);
  top->bold = true;
  top->outline = true;
  top->outlineColor = ink.WithAlpha(0.85f);
  return {top, under};
}

GameObject* ComingSoon(GameObject* parent, Vec2 pos, const std::string& picture,
                       const std::string& title, const std::string& text) {
  const Vec2 mid{0.5f, 0.5f};
  GameObject* card =
      Panel(parent, "ComingSoon", Color::Hex(0xFFFFFF, 0.92f), mid, pos, {800, 620}, 30)
          ->gameObject();
  Panel(card, "Glow", Color::Hex(0xFFE08A, 0.6f), mid, {0, 110}, {300, 300}, 150)->raycastTarget =
      false;
  Picture(card, "Picture", picture, mid, {0, 110}, {240, 240})->preserveAspect = true;
  mm::Text* heading =
      Label(card, "Title", title, 54, mid, {0, -95}, {760, 80}, Color::Hex(0x2A2238));
  heading->bold = true;
  Label(card, "Text", text, 36, mid, {0, -200}, {700, 120}, Color::Hex(0x5A5070));
  return card;
}

// Returns 1 and changes nothing without a body, a RectTransform or a canvas. For a canvas 1000
// high, top 120, bottom 30 and a body 1000 tall at y 40, the band is 30 to 880, the scale 0.85,
// and the body moves down by 85 to fill the band.
float FitBetweenBars(GameObject* body, float top, float bottom) {
  auto* rect = body ? body->GetComponent<RectTransform>() : nullptr;
  mm::Canvas* canvas = rect ? rect->canvas() : nullptr;
  if (!rect || !canvas) return 1;
  const float height = canvas->height();
  const mm::Rect at = rect->CanvasRect();
  const float low = bottom, high = height - top;
  // One unit of slack on each side keeps rounding from shifting a body that just fits.
  if (at.y >= low - 1 && at.y + at.height <= high + 1) return 1;
  // Capped at 1: a body that is merely too high or too low is moved without being enlarged.
  const float scale = std::min(1.0f, (high - low) / at.height);
  // Scaling acts about the pivot: put the pivot where the scaled body sits centred in the band.
  const float pivotY = at.y + at.height * rect->pivot.y;
  // For a centred pivot the second term is zero and the pivot goes to the band's middle. A pivot
  // on the top edge is raised by half the scaled height.
  const float wantPivot = (low + high) * 0.5f + (rect->pivot.y - 0.5f) * at.height * scale;
  rect->anchoredPosition.y += wantPivot - pivotY;
  body->transform.localScale = {scale, scale, 1};
  return scale;
}

}  // namespace mm::kit
