// Small helpers for building scenes in code: canvases, rectangles, pictures, texts and
// buttons with their components set up the same way everywhere.
#pragma once
#include <functional>
#include <string>
#include <utility>

#include "platform/math/Vec.h"
#include "platform/ui/UI.h"

namespace mm {

class Scene;
class GameObject;

namespace kit {

constexpr float BAR_TOP = 220;      // the top bar's band to its rim, from the top of the canvas
constexpr float BAR_BOTTOM = 200;   // the navigation bar (and the merge view's tool bar)
constexpr float POPUP_MARGIN = 30;  // pop-ups cover the bars and keep off the screen's edges
constexpr float POPUP_TOP = 120;    // ... and leave room above for the ribbons over their tops

GameObject* Canvas(Scene& scene, const std::string& name, int sortingOrder);
// A child with a RectTransform anchored at `anchor` (0..1 of the parent), placed at `pos`
// (canvas units from the anchor) with `size`.
GameObject* Rect(GameObject* parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size);
GameObject* Stretch(GameObject* parent, const std::string& name);
mm::Image* Picture(GameObject* parent, const std::string& name, const std::string& picture,
                   Vec2 anchor, Vec2 pos, Vec2 size, Color color = Color::White());
mm::Image* Panel(GameObject* parent, const std::string& name, Color color, Vec2 anchor, Vec2 pos,
                 Vec2 size, float cornerRadius = 0);
mm::Text* Label(GameObject* parent, const std::string& name, const std::string& text,
                float fontSize, Vec2 anchor, Vec2 pos, Vec2 size, Color color = Color::White());
mm::Button* TextButton(GameObject* parent, const std::string& name, const std::string& picture,
                       const std::string& text, Vec2 anchor, Vec2 pos, Vec2 size,
                       std::function<void()> onClick);
// A button of the house's coloured kind ("ui/button/<colour>"), anchored at the bottom of
// `parent`: its pressed and disabled (grey) looks and the satisfying press.
mm::Button* ColouredButton(GameObject* parent, const std::string& name, const std::string& colour,
                           const std::string& text, Vec2 pos, Vec2 size,
                           std::function<void()> onClick);
// A text with its shadow copy under it: the "Under" twin, offset down and right, which the code
// sets alike. Returns {text, shadow}.
std::pair<mm::Text*, mm::Text*> ShadowedLabel(GameObject* parent, const std::string& name,
                                              const std::string& text, float fontSize, Vec2 anchor,
                                              Vec2 pos, Vec2 size, Color color = Color::White());
// Keeps a panel's body between the top bar and the bottom bar on a screen shorter than the
// 9 : 16 it is drawn for: moved into the band and, if still too tall, scaled down about its
// middle. Returns the scale (1 where it fits as drawn, which leaves it untouched).
float FitBetweenBars(GameObject* body, float top = BAR_TOP, float bottom = BAR_BOTTOM);
// A card telling the player a screen's contents arrive in a coming update: a glowing picture, a
// title and a line of text, centred at `pos` in `parent`.
GameObject* ComingSoon(GameObject* parent, Vec2 pos, const std::string& picture,
                       const std::string& title, const std::string& text);

}  // namespace kit
}  // namespace mm
