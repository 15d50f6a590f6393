// TutorialMask: the darkened screen with a window on the step's target. See TutorialMask.h.
#include "tutorial/TutorialMask.h"

#include <algorithm>

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/UI.h"
#include "tutorial/TutorialTargets.h"

namespace mm {

namespace {
// Anchors and pivot at zero make anchoredPosition the panel's lower-left corner and sizeDelta its
// full size, both in canvas units. A window that reaches past the screen's edge leaves a negative
// strip beside it, which is clamped to zero here.
void Place(Image* _image, float _x, float _y, float _w, float _h) {
  if (!_image) return;
  auto* rt = _image->gameObject()->GetComponent<RectTransform>();
  if (!rt) return;
  rt->anchorMin = rt->anchorMax = {0, 0};
  rt->pivot = {0, 0};
  rt->anchoredPosition = {_x, _y};
  rt->sizeDelta = {std::max(0.0f, _w), std::max(0.0f, _h)};
}
}  // namespace

// Works purely on pixel rectangles. A lone 100 x 50 target at (200, 100) has its centre at (250,
// 125), so its window is 120 x 60 at (190, 95).
Rect TutorialMask::WindowFor(const Rect& _start, const std::optional<Rect>& _end) {
  if (!_end || *_end == _start) {
    const float w = _start.width * SINGLE_SIZE, h = _start.height * SINGLE_SIZE;
    const Vec2 c = _start.Center();
    return {c.x - w / 2, c.y - h / 2, w, h};
  }
  // A drag: both ends in one window, with a margin of the smaller target's size.
  const float x0 = std::min(_start.x, _end->x), y0 = std::min(_start.y, _end->y);
  const float x1 = std::max(_start.x + _start.width, _end->x + _end->width);
  const float y1 = std::max(_start.y + _start.height, _end->y + _end->height);
  // PATH_MARGIN is a fraction of the shortest of the four sides. Targets {0, 0, 100, 100} and
  // {300, 0, 50, 50} give a margin of 5 and the window {-5, -5, 360, 110}.
  const float m = std::min({_start.width, _start.height, _end->width, _end->height}) * PATH_MARGIN;
  return {x0 - m, y0 - m, x1 - x0 + 2 * m, y1 - y0 + 2 * m};
}

// Switches the object only and stores no target; SetTween stores the targets but does not activate
// the object, so a step needs both calls.
void TutorialMask::SetGameobject(const TutorialTarget& _start) {
  gameObject()->SetActive(_start.given());
}

void TutorialMask::SetTween(const TutorialTarget& _start, const TutorialTarget& _end) {
  if (!_start.given()) {
    Hide();
    return;
  }
  start_ = _start;
  end_ = _end;
  // Run at once so that window() and the panels match the new step before the next frame.
  Update();
}

void TutorialMask::Hide() {
  start_ = end_ = TutorialTarget{};
  window_.reset();
  gameObject()->SetActive(false);
}

void TutorialMask::Update() {
  Scene* scene = gameObject()->scene();
  const auto from = scene ? ResolveTutorialTarget(*scene, start_) : std::nullopt;
  const auto to = scene ? ResolveTutorialTarget(*scene, end_) : std::nullopt;
  window_.reset();
  // An end that is not given, or cannot be found this frame, leaves the start framed alone.
  if (from) window_ = WindowFor(*from, to);
  // Nothing to frame: no shade, and so nothing blocked.
  for (Image* shade : shades)
    if (shade) shade->SetEnabled(window_.has_value());
  // Only the images are switched off; the object stays active, so later updates can bring the
  // window back.
  for (Image* rim : rims)
    if (rim) rim->SetEnabled(window_.has_value());
  if (!window_) return;
  auto* rt = gameObject()->GetComponent<RectTransform>();
  Canvas* canvas = rt ? rt->canvas() : nullptr;
  if (!canvas) return;
  const float ppu = canvas->UnitsToPixels();
  const float W = canvas->referenceWidth, H = canvas->height();
  // The window is in pixels but the panels are in canvas units: at 2 pixels per unit, {200, 100,
  // 400, 200} becomes {100, 50, 200, 100}.
  const Rect w{window_->x / ppu, window_->y / ppu, window_->width / ppu, window_->height / ppu};
  // The upper and lower shades span the whole width and the side shades only the window's height,
  // so no spot is darkened twice.
  Place(shades[0], 0, w.y + w.height, W, H - (w.y + w.height));
  Place(shades[1], 0, 0, W, w.y);
  Place(shades[2], 0, w.y, w.x, w.height);
  Place(shades[3], w.x + w.width, w.y, W - (w.x + w.width), w.height);
  const float t = RIM;
  // The top and bottom strips are longer by the rim's width at each end, which fills the corners
  // the side strips leave open.
  Place(rims[0], w.x - t, w.y + w.height, w.width + 2 * t, t);
  Place(rims[1], w.x - t, w.y - t, w.width + 2 * t, t);
  Place(rims[2], w.x - t, w.y, t, w.height);
  Place(rims[3], w.x + w.width, w.y, t, w.height);
}

}  // namespace mm
