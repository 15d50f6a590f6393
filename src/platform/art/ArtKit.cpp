// ArtKit: the palette, light and shading helpers shared by every drawing file. See ArtKit.h
// for the rules; this file only implements them with plain cairo calls (no per-pixel work).
#include "platform/art/ArtKit.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <tuple>

namespace mm::art::kit {

namespace {
// Turns colours, boxes and shape parameters into cairo drawing with one common look. A caller
// builds a path, then a shading function layers FillLit, Gloss and Outline over it; these keep the
// path so the next layer can reuse it, and the shading function clears it at the end. Soft effects
// take another route: PaintStamp gets a small cached image from Stamp, which has DrawStamp make it
// on first need, and stretches it over the target. The stamp cache is shared between threads under
// a lock, while the ground shadow switch belongs to each thread.
constexpr double PI = 3.14159265358979323846;
}

Rgb Mix(Rgb a, Rgb b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
Rgb Lighter(Rgb c, double t) { return Mix(c, WHITE, t); }
Rgb Darker(Rgb c, double t) { return Mix(c, Rgb{0, 0, 0}, t); }

void SetColor(cairo_t* cr, Rgb c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

Finish Finish::Of(Rgb base) { return Of(base, 0.5); }

// A spread of 0 gives three equal tones. The default 0.5 moves light 30 % toward white, and dark
// 27.5 % toward black and then 9 % toward INK.
Finish Finish::Of(Rgb base, double spread) {
  // The shadow side leans a little toward the outline's plum so shading stays warm, not grey.
  Rgb shade = Mix(Darker(base, 0.55 * spread), INK, 0.18 * spread);
  return {Lighter(base, 0.6 * spread), base, shade};
}

// Changes the context's matrix for good, so a caller who needs the old space must save and restore
// around it. For 200 x 100 pixels and 100 x 100 units the margin is 4, the scale min(1.92, 0.92) =
// 0.92, and the origin lands at (54, 4).
void UnitSpace(cairo_t* cr, double w, double h, double unitsW, double unitsH, double marginFrac) {
  double margin = std::min(w, h) * marginFrac;
  double availW = std::max(1.0, w - 2 * margin);
  double availH = std::max(1.0, h - 2 * margin);
  double s = std::min(availW / unitsW, availH / unitsH);
  cairo_translate(cr, (w - unitsW * s) / 2, (h - unitsH * s) / 2);
  cairo_scale(cr, s, s);
}

// Measures the current scale by sending a one-unit x vector to device space, so it assumes both
// axes are scaled alike. At 0.2 pixels per unit the usual 3.5 units would be 0.7 pixel, so the
// result is 5 units, exactly one pixel.
double OutlineWidth(cairo_t* cr, double size) {
  double ux = 1, uy = 0;
  cairo_user_to_device_distance(cr, &ux, &uy);
  double pxPerUnit = std::max(1e-6, std::hypot(ux, uy));
  return std::max(size * 0.035, 1.0 / pxPerUnit);
}

// ---------------------------------------------------------------- paths

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  // Keeps opposite corners from overlapping: a 60 x 20 box asked for radius 15 gets 10, which
  // makes its short ends half circles.
  r = std::max(0.0, std::min(r, std::min(w, h) / 2));
  // Without a new sub-path cairo_arc would draw a line from the current point to the start of the
  // arc. The other builders start the same way.
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, PI / 2, PI);
  cairo_arc(cr, x + r, y + r, r, PI, 1.5 * PI);
  cairo_close_path(cr);
}

void Circle(cairo_t* cr, double cx, double cy, double r) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * PI);
  cairo_close_path(cr);
}

void CircleHole(cairo_t* cr, double cx, double cy, double r) {
  cairo_new_sub_path(cr);
  // Runs the angle downwards, against Circle, so under the non-zero rule the two windings cancel
  // and leave a hole.
  cairo_arc_negative(cr, cx, cy, r, 2 * PI, 0);
  cairo_close_path(cr);
}

void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
  // A zero scale would make the matrix singular and put the cairo context into an error state,
  // which stops all later drawing on it.
  if (rx <= 0 || ry <= 0) return;
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * PI);
  cairo_close_path(cr);
  // Restoring the matrix does not disturb the ellipse: cairo transforms points as they are added,
  // and the path is not part of the saved state.
  cairo_restore(cr);
}

void Polygon(cairo_t* cr, const Pt* pts, int count) {
  if (count < 2) return;
  cairo_new_sub_path(cr);
  cairo_move_to(cr, pts[0].x, pts[0].y);
  for (int i = 1; i < count; ++i) cairo_line_to(cr, pts[i].x, pts[i].y);
  cairo_close_path(cr);
}

void Polygon(cairo_t* cr, std::initializer_list<Pt> pts) {
  Polygon(cr, pts.begin(), static_cast<int>(pts.size()));
}

void Star(cairo_t* cr, double cx, double cy, double rOuter, double rInner, int points,
          double rotation) {
  cairo_new_sub_path(cr);
  for (int i = 0; i < points * 2; ++i) {
    // Corners alternate between the two radii, half a tip apart: 5 points give 10 corners 36
    // degrees apart. Since y grows downwards, -PI / 2 puts the first tip at the top.
    double a = rotation - PI / 2 + i * PI / points;
    double r = (i % 2 == 0) ? rOuter : rInner;
    double x = cx + r * std::cos(a), y = cy + r * std::sin(a);
    if (i == 0)
      cairo_move_to(cr, x, y);
    else
      cairo_line_to(cr, x, y);
  }
  cairo_close_path(cr);
}

void Gear(cairo_t* cr, double cx, double cy, double rTip, double rRoot, int teeth, double rHole,
          double rotation) {
  cairo_new_sub_path(cr);
  double step = 2 * PI / teeth;
  // Each tooth: flat tip a little narrower than its base, so the wheel reads as machined.
  for (int i = 0; i < teeth; ++i) {
    double a = rotation + i * step;
    // Fractions of one tooth's share of the circle. With 8 teeth the share is 45 degrees: the base
    // spans 22.5, the tip 14.4, and the gap takes the other 22.5.
    double a0 = a - step * 0.25, a1 = a - step * 0.16, a2 = a + step * 0.16, a3 = a + step * 0.25;
    auto at = [&](double ang, double r) {
      return Pt{cx + r * std::cos(ang), cy + r * std::sin(ang)};
    };
    Pt p0 = at(a0, rRoot), p1 = at(a1, rTip), p3 = at(a3, rRoot);
    if (i == 0)
      cairo_move_to(cr, p0.x, p0.y);
    else
      cairo_line_to(cr, p0.x, p0.y);
    cairo_line_to(cr, p1.x, p1.y);
    cairo_arc(cr, cx, cy, rTip, a1, a2);
    cairo_line_to(cr, p3.x, p3.y);
    // Follows the root circle to a + 0.75 step, which is where the next tooth's a0 lies, so the
    // outline runs on without a jump and the last gap ends at the first tooth.
    cairo_arc(cr, cx, cy, rRoot, a3, a + step - step * 0.25);
  }
  cairo_close_path(cr);
  if (rHole > 0) {
    cairo_new_sub_path(cr);
    cairo_arc_negative(cr, cx, cy, rHole, 0, -2 * PI);
    cairo_close_path(cr);
  }
}

void RegularPolygon(cairo_t* cr, double cx, double cy, double r, int sides, double rotation) {
  cairo_new_sub_path(cr);
  for (int i = 0; i < sides; ++i) {
    double a = rotation - PI / 2 + i * 2 * PI / sides;
    double x = cx + r * std::cos(a), y = cy + r * std::sin(a);
    if (i == 0)
      cairo_move_to(cr, x, y);
    else
      cairo_line_to(cr, x, y);
  }
  cairo_close_path(cr);
}

// ---------------------------------------------------------------- shading

namespace {
struct DeviceBox {
  double x0, y0, x1, y1;
};

// All four corners are needed because under a rotation any of them can be the extreme one. The
// result is the upright bounding box, larger than the rotated rectangle itself.
DeviceBox ToDevice(cairo_t* cr, double x, double y, double w, double h) {
  double xs[4] = {x, x + w, x, x + w}, ys[4] = {y, y, y + h, y + h};
  DeviceBox b{1e9, 1e9, -1e9, -1e9};
  for (int i = 0; i < 4; ++i) {
    cairo_user_to_device(cr, &xs[i], &ys[i]);
    b.x0 = std::min(b.x0, xs[i]);
    b.y0 = std::min(b.y0, ys[i]);
    b.x1 = std::max(b.x1, xs[i]);
    b.y1 = std::max(b.y1, ys[i]);
  }
  return b;
}

}  // namespace

void FillLit(cairo_t* cr, const Finish& f, Rect box, bool evenOdd) {
  // The gradient runs straight down the screen whatever the drawing's rotation: the light is a
  // property of the scene, and a screen-vertical gradient is also cairo's fastest kind.
  double x0 = box.x, y0 = box.y, x1 = box.x + box.w, y1 = box.y + box.h;
  double top = 1e9, bottom = -1e9;
  for (double x : {x0, x1})
    for (double y : {y0, y1}) {
      double dx = x, dy = y;
      cairo_user_to_device(cr, &dx, &dy);
      top = std::min(top, dy);
      bottom = std::max(bottom, dy);
    }
  // The gradient is kept at least one device pixel long, so a box with no height still has a
  // usable direction.
  cairo_pattern_t* p = cairo_pattern_create_linear(0, top, 0, std::max(bottom, top + 1));
  cairo_pattern_add_color_stop_rgb(p, 0.0, f.light.r, f.light.g, f.light.b);
  cairo_pattern_add_color_stop_rgb(p, 0.45, f.base.r, f.base.g, f.base.b);
  cairo_pattern_add_color_stop_rgb(p, 1.0, f.dark.r, f.dark.g, f.dark.b);
  cairo_matrix_t ctm;
  cairo_get_matrix(cr, &ctm);
  // cairo maps user space through this matrix to reach the pattern, so giving it the CTM makes the
  // stops count in device pixels. The source must be set while that same CTM is active.
  cairo_pattern_set_matrix(p, &ctm);  // pattern space = device space
  cairo_save(cr);
  cairo_set_fill_rule(cr, evenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  cairo_restore(cr);
  cairo_pattern_destroy(p);
}

// Takes y0 and y1 in user space, so unlike FillLit this gradient turns with the drawing.
void FillVertical(cairo_t* cr, Rgb top, Rgb bottom, double y0, double y1) {
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
  cairo_pattern_add_color_stop_rgb(p, 0.0, top.r, top.g, top.b);
  cairo_pattern_add_color_stop_rgb(p, 1.0, bottom.r, bottom.g, bottom.b);
  cairo_save(cr);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  cairo_restore(cr);
  cairo_pattern_destroy(p);
}

void Outline(cairo_t* cr, double widthScale, Rgb colour, double alpha) {
  cairo_save(cr);
  // The line width is in user units and cairo applies the matrix when stroking, so the width is
  // worked out under the same matrix.
  cairo_set_line_width(cr, OutlineWidth(cr) * widthScale);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  SetColor(cr, colour, alpha);
  cairo_stroke_preserve(cr);
  cairo_restore(cr);
}

// Clips to the device-space bounding rectangle of a user-space rectangle. Pixel-aligned box
// clips are nearly free in cairo; a path clip (or a rotated rectangle) costs a full mask.
void ClipToDeviceBox(cairo_t* cr, double x, double y, double w, double h) {
  double xs[4] = {x, x + w, x, x + w}, ys[4] = {y, y, y + h, y + h};
  double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
  for (int i = 0; i < 4; ++i) {
    cairo_user_to_device(cr, &xs[i], &ys[i]);
    x0 = std::min(x0, xs[i]);
    y0 = std::min(y0, ys[i]);
    x1 = std::max(x1, xs[i]);
    y1 = std::max(y1, ys[i]);
  }
  cairo_matrix_t saved;
  cairo_get_matrix(cr, &saved);
  // Rounding only lands on pixel edges in device space, so the rectangle is added under the
  // identity matrix.
  cairo_identity_matrix(cr);
  cairo_new_path(cr);
  cairo_rectangle(cr, std::floor(x0), std::floor(y0), std::ceil(x1) - std::floor(x0),
                  std::ceil(y1) - std::floor(y0));
  cairo_clip(cr);
  // Only the matrix is put back. A save and restore here would undo the clip too, so the clip
  // lasts until the caller restores, and any path the caller had begun is gone.
  cairo_set_matrix(cr, &saved);
}

void Gloss(cairo_t* cr, Rect box, double strength, bool evenOdd) {
  if (strength <= 0 || box.w <= 0 || box.h <= 0) return;
  // The highlight is a second fill of the same path, so it follows the shape's edge: a white
  // fade down from the top, kept to the upper part of the box by a cheap box clip. Like the
  // body gradient it runs straight down the screen (cairo's fast case).
  DeviceBox d = ToDevice(cr, box.x, box.y, box.w, box.h);
  double dh = d.y1 - d.y0;
  // Covers the top 55 % of the box. At strength 1 on a box 100 pixels high, the white has alpha
  // 0.6 at the top, 0.34 at 22 pixels and 0 at 55.
  cairo_pattern_t* p = cairo_pattern_create_linear(0, d.y0, 0, d.y0 + dh * 0.55);
  cairo_pattern_add_color_stop_rgba(p, 0.0, 1, 1, 1, 0.6 * strength);
  cairo_pattern_add_color_stop_rgba(p, 0.4, 1, 1, 1, 0.34 * strength);
  cairo_pattern_add_color_stop_rgba(p, 1.0, 1, 1, 1, 0.0);
  cairo_matrix_t ctm;
  cairo_get_matrix(cr, &ctm);
  cairo_pattern_set_matrix(p, &ctm);
  // Setting the clip uses up the current path, so the shape is copied first. The copy is in user
  // coordinates and must be appended under the same matrix it was taken with.
  cairo_path_t* path = cairo_copy_path(cr);
  cairo_save(cr);
  cairo_identity_matrix(cr);
  cairo_new_path(cr);
  // The extra pixels around the box keep the clip from cutting into the shape's antialiased edge.
  cairo_rectangle(cr, std::floor(d.x0) - 1, std::floor(d.y0) - 1, std::ceil(d.x1 - d.x0) + 3,
                  std::ceil(dh * 0.55) + 2);
  cairo_clip(cr);
  cairo_set_matrix(cr, &ctm);
  cairo_append_path(cr, path);
  cairo_set_fill_rule(cr, evenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  cairo_restore(cr);
  cairo_path_destroy(path);
  cairo_pattern_destroy(p);
}

void OutlineBehind(cairo_t* cr, double widthScale, Rgb colour, double alpha) {
  // Twice the width: the inner half is covered by the fill that follows.
  Outline(cr, widthScale * 2, colour, alpha);
}

// The stroke must come first: the fill then hides its inner half and the lines where parts
// overlap. At scale 1 in a 100-unit picture the stroke is 7 units wide and 3.5 stay visible
// outside.
void ShadeUnion(cairo_t* cr, const Finish& f, Rect box, double gloss, double outlineScale) {
  OutlineBehind(cr, outlineScale);
  FillLit(cr, f, box, false);
  Gloss(cr, box, gloss, false);
  cairo_new_path(cr);
}

// Strokes last, so the line lies half inside the shape and inner sub-path edges stay visible,
// unlike ShadeUnion.
void Shade(cairo_t* cr, const Finish& f, Rect box, double outlineScale) {
  FillLit(cr, f, box);
  Gloss(cr, box);
  Outline(cr, outlineScale);
  cairo_new_path(cr);
}

void ShadeFlat(cairo_t* cr, const Finish& f, Rect box, double outlineScale) {
  FillLit(cr, f, box);
  Outline(cr, outlineScale);
  cairo_new_path(cr);
}

// ---------------------------------------------------------------- effects

// Soft things (shadows, glows, ray fans) are drawn once per colour into a small cached
// picture, a "stamp", and painted scaled into place. Upscaling a small picture is several
// times cheaper in cairo than filling a large radial gradient, and soft shapes lose nothing.
namespace {

enum StampKind { STAMP_SHADOW, STAMP_GLOW, STAMP_RAYS };

// Holds everything DrawStamp's result depends on; a new drawing parameter must be added here and
// to the comparison, or different stamps would share one entry. The fields are whole numbers so
// that near-equal requests meet: r0 is a percentage of the outer radius and turn is in degrees.
struct StampKey {
  int kind, size, count, r0, turn;
  uint32_t rgb;
  bool operator<(const StampKey& o) const {
    return std::tie(kind, size, count, r0, turn, rgb) <
           std::tie(o.kind, o.size, o.count, o.r0, o.turn, o.rgb);
  }
};

// Rounds each channel to 8 bits, so colours closer than that share the stamp made for the first
// one.
uint32_t Pack(Rgb c) {
  auto q = [](double v) { return uint32_t(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
  return (q(c.r) << 16) | (q(c.g) << 8) | q(c.b);
}

// Doubling limits the sizes to six, from 16 to 512, so a shape that grows smoothly reuses a few
// stamps. 300 pixels at detail 0.35 need 105 and get 128.
int StampSize(double devicePx, double detail) {
  int size = 16;
  while (size < devicePx * detail && size < 512) size *= 2;
  return size;
}

void DrawStamp(cairo_t* cr, const StampKey& k, Rgb c) {
  double h = k.size / 2.0;
  if (k.kind == STAMP_RAYS) {
    double r0 = h * k.r0 / 100.0, r1 = h, rot = k.turn * 2 * PI / 360.0;
    // Each ray fills 45 % of its slot at the rim and half that angle at the inner radius. With 12
    // rays the slot is 30 degrees and the ray 13.5 wide outside.
    double half = PI / k.count * 0.45;
    for (int i = 0; i < k.count; ++i) {
      double a = rot + i * 2 * PI / k.count;
      cairo_move_to(cr, h + r0 * std::cos(a - half * 0.5), h + r0 * std::sin(a - half * 0.5));
      cairo_line_to(cr, h + r1 * std::cos(a - half), h + r1 * std::sin(a - half));
      cairo_line_to(cr, h + r1 * std::cos(a + half), h + r1 * std::sin(a + half));
      cairo_line_to(cr, h + r0 * std::cos(a + half * 0.5), h + r0 * std::sin(a + half * 0.5));
      cairo_close_path(cr);
    }
    cairo_pattern_t* p = cairo_pattern_create_radial(h, h, r0, h, h, r1);
    cairo_pattern_add_color_stop_rgba(p, 0.0, c.r, c.g, c.b, 1);
    cairo_pattern_add_color_stop_rgba(p, 1.0, c.r, c.g, c.b, 0);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    return;
  }
  cairo_pattern_t* p = cairo_pattern_create_radial(h, h, 0, h, h, h);
  // The middle stop sets the character: a shadow stays dense further out than an even fade would,
  // while a glow drops faster near its centre. Both reach zero at the rim, so no edge shows.
  if (k.kind == STAMP_SHADOW) {
    cairo_pattern_add_color_stop_rgba(p, 0.0, c.r, c.g, c.b, 1);
    cairo_pattern_add_color_stop_rgba(p, 0.6, c.r, c.g, c.b, 0.6);
  } else {
    cairo_pattern_add_color_stop_rgba(p, 0.0, c.r, c.g, c.b, 1);
    cairo_pattern_add_color_stop_rgba(p, 0.45, c.r, c.g, c.b, 0.45);
  }
  cairo_pattern_add_color_stop_rgba(p, 1.0, c.r, c.g, c.b, 0);
  cairo_set_source(cr, p);
  cairo_arc(cr, h, h, h, 0, 2 * PI);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

// The cache is shared by every picture and may be used from several threads; stamps are never
// changed once made, and live until the program ends.
cairo_surface_t* Stamp(const StampKey& k, Rgb c) {
  static std::mutex lock;
  static auto& stamps =
      *new std::map<StampKey, cairo_surface_t*>;  // never destroyed: lives as long as the stamps
  // Held while drawing as well as searching, so two threads wanting the same new stamp cannot both
  // make it.
  std::lock_guard<std::mutex> guard(lock);
  auto it = stamps.find(k);
  // The cache keeps ownership, so callers must not destroy the surface or draw on it.
  if (it != stamps.end()) return it->second;
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, k.size, k.size);
  cairo_t* cr = cairo_create(s);
  DrawStamp(cr, k, c);
  cairo_destroy(cr);
  cairo_surface_flush(s);
  stamps.emplace(k, s);
  return s;
}

// Paints a stamp over the device rectangle around the user-space box (cx +- rx, cy +- ry).
void PaintStamp(cairo_t* cr, int kind, Rgb c, double cx, double cy, double rx, double ry,
                double alpha, double detail, int count = 0, int r0 = 0, int turn = 0) {
  if (rx <= 0 || ry <= 0 || alpha <= 0) return;
  DeviceBox d = ToDevice(cr, cx - rx, cy - ry, 2 * rx, 2 * ry);
  double dw = d.x1 - d.x0, dh = d.y1 - d.y0;
  if (dw < 0.5 || dh < 0.5) return;
  StampKey key{kind, StampSize(std::max(dw, dh), detail), count, r0, turn, Pack(c)};
  cairo_surface_t* img = Stamp(key, c);
  cairo_save(cr);
  // The path survives the restore below, so a caller's unfinished path is lost here.
  cairo_new_path(cr);
  // Works in device space, so the stamp itself is never rotated; rays carry their angle in the key
  // instead.
  cairo_identity_matrix(cr);
  cairo_translate(cr, d.x0, d.y0);
  // The square stamp is stretched separately on each axis, which makes ovals. A 60 x 12 pixel
  // shadow uses a 32 pixel stamp, scaled by 1.875 across and 0.375 down.
  cairo_scale(cr, dw / key.size, dh / key.size);
  cairo_set_source_surface(cr, img, 0, 0);
  // The filter belongs to the source pattern, so it has to be set after the source is.
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
  cairo_paint_with_alpha(cr, std::min(1.0, alpha));
  cairo_restore(cr);
}

}  // namespace

namespace {
thread_local bool groundShadowsOff = false;
}  // namespace

// Remembers the earlier state instead of assuming false, so when guards are nested the end of the
// inner one leaves shadows off until the outer one ends.
NoGroundShadows::NoGroundShadows() : was_(groundShadowsOff) { groundShadowsOff = true; }
NoGroundShadows::~NoGroundShadows() { groundShadowsOff = was_; }

void DropShadow(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha) {
  if (groundShadowsOff) return;
  PaintStamp(cr, STAMP_SHADOW, SHADOW, cx, cy, rx, ry, alpha, 0.35);
}

void Glow(cairo_t* cr, double cx, double cy, double r, Rgb c, double alpha) {
  PaintStamp(cr, STAMP_GLOW, c, cx, cy, r, r, alpha, 0.35);
}

void Sparkle(cairo_t* cr, double cx, double cy, double r, double alpha, Rgb c) {
  if (r <= 0) return;
  cairo_save(cr);
  cairo_new_path(cr);
  // Four concave points: curves pulled toward the centre give the soft glint shape.
  double k = r * 0.12;
  cairo_move_to(cr, cx, cy - r);
  // Both control points sit at the same spot near the centre, 0.12 r out on each axis, which pulls
  // the side inwards between two tips.
  cairo_curve_to(cr, cx + k, cy - k, cx + k, cy - k, cx + r, cy);
  cairo_curve_to(cr, cx + k, cy + k, cx + k, cy + k, cx, cy + r);
  cairo_curve_to(cr, cx - k, cy + k, cx - k, cy + k, cx - r, cy);
  cairo_curve_to(cr, cx - k, cy - k, cx - k, cy - k, cx, cy - r);
  cairo_close_path(cr);
  SetColor(cr, c, alpha);
  cairo_fill(cr);
  cairo_restore(cr);
}

void Rays(cairo_t* cr, double cx, double cy, double r0, double r1, int count, Rgb c, double alpha,
          double rotation) {
  if (r1 <= 0 || count <= 0) return;
  int inner = int(std::lround(std::clamp(r0 / r1, 0.0, 1.0) * 100));
  // Brings the angle to 0..359 whole degrees so that equal directions share a stamp: -PI / 2
  // becomes -90 + 360 = 270.
  int turn = int(std::lround(std::fmod(rotation * 180 / PI, 360.0) + 360)) % 360;
  PaintStamp(cr, STAMP_RAYS, c, cx, cy, r1, r1, alpha, 0.8, count, inner, turn);
}

void Line(cairo_t* cr, double x0, double y0, double x1, double y1, double width, Rgb c,
          double alpha) {
  cairo_save(cr);
  cairo_new_path(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cr, width);
  SetColor(cr, c, alpha);
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
  cairo_stroke(cr);
  cairo_restore(cr);
}

// Three shrinking discs, each moved further up and left, so the bright spot faces the light and
// stays inside the dark rim.
void Rivet(cairo_t* cr, double cx, double cy, double r, const Finish& f) {
  cairo_save(cr);
  cairo_new_path(cr);
  Circle(cr, cx, cy, r);
  SetColor(cr, f.dark);
  cairo_fill(cr);
  Circle(cr, cx - r * 0.15, cy - r * 0.15, r * 0.7);
  SetColor(cr, f.base);
  cairo_fill(cr);
  Circle(cr, cx - r * 0.35, cy - r * 0.35, r * 0.3);
  SetColor(cr, f.light, 0.9);
  cairo_fill(cr);
  cairo_restore(cr);
}

void Jewel(cairo_t* cr, double cx, double cy, double r, Rgb c, int sides, double rotation) {
  if (r <= 0) return;
  Finish f = Finish::Of(c, 0.7);
  Rect box{cx - r, cy - r, 2 * r, 2 * r};
  cairo_save(cr);
  cairo_new_path(cr);
  if (sides >= 3)
    RegularPolygon(cr, cx, cy, r, sides, rotation);
  else
    Circle(cr, cx, cy, r);
  FillLit(cr, f, box);
  // Thins the line on small jewels so it does not swallow the colour: radius 3 gets half the
  // normal width, and 6 or more gets all of it.
  Outline(cr, std::min(1.0, r / 6.0));
  // FillLit and Outline both keep the path, so without this the table's fill would cover the whole
  // jewel again.
  cairo_new_path(cr);
  // The table: a smaller, lighter copy of the outline shape.
  if (sides >= 3)
    RegularPolygon(cr, cx - r * 0.08, cy - r * 0.08, r * 0.5, sides, rotation);
  else
    Circle(cr, cx - r * 0.12, cy - r * 0.12, r * 0.5);
  SetColor(cr, f.light, 0.75);
  cairo_fill(cr);
  Sparkle(cr, cx - r * 0.3, cy - r * 0.35, r * 0.45, 0.95);
  cairo_restore(cr);
}

}  // namespace mm::art::kit
