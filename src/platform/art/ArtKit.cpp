// ArtKit: the palette, light and shading helpers shared by every drawing file. See ArtKit.h
// for the rules; this file only implements them with plain cairo calls (no per-pixel work).
#include "platform/art/ArtKit.h"

#include <algorithm>
#include <cmath>

namespace mm::art::kit {

namespace {
constexpr double PI = 3.14159265358979323846;
}

Rgb Mix(Rgb a, Rgb b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
Rgb Lighter(Rgb c, double t) { return Mix(c, WHITE, t); }
Rgb Darker(Rgb c, double t) { return Mix(c, Rgb{0, 0, 0}, t); }

void SetColor(cairo_t* cr, Rgb c, double alpha) {
  cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

Finish Finish::Of(Rgb base) { return Of(base, 0.5); }

Finish Finish::Of(Rgb base, double spread) {
  // The shadow side leans a little toward the outline's plum so shading stays warm, not grey.
  Rgb shade = Mix(Darker(base, 0.55 * spread), INK, 0.18 * spread);
  return {Lighter(base, 0.6 * spread), base, shade};
}

void UnitSpace(cairo_t* cr, double w, double h, double unitsW, double unitsH, double marginFrac) {
  double margin = std::min(w, h) * marginFrac;
  double availW = std::max(1.0, w - 2 * margin);
  double availH = std::max(1.0, h - 2 * margin);
  double s = std::min(availW / unitsW, availH / unitsH);
  cairo_translate(cr, (w - unitsW * s) / 2, (h - unitsH * s) / 2);
  cairo_scale(cr, s, s);
}

double OutlineWidth(cairo_t* cr, double size) {
  double ux = 1, uy = 0;
  cairo_user_to_device_distance(cr, &ux, &uy);
  double pxPerUnit = std::max(1e-6, std::hypot(ux, uy));
  return std::max(size * 0.035, 1.0 / pxPerUnit);
}

// ---------------------------------------------------------------- paths

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  r = std::max(0.0, std::min(r, std::min(w, h) / 2));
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
  cairo_arc_negative(cr, cx, cy, r, 2 * PI, 0);
  cairo_close_path(cr);
}

void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
  if (rx <= 0 || ry <= 0) return;
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * PI);
  cairo_close_path(cr);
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
    double a = rotation - PI / 2 + i * PI / points;
    double r = (i % 2 == 0) ? rOuter : rInner;
    double x = cx + r * std::cos(a), y = cy + r * std::sin(a);
    if (i == 0) cairo_move_to(cr, x, y);
    else cairo_line_to(cr, x, y);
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
    double a0 = a - step * 0.25, a1 = a - step * 0.16, a2 = a + step * 0.16, a3 = a + step * 0.25;
    auto at = [&](double ang, double r) {
      return Pt{cx + r * std::cos(ang), cy + r * std::sin(ang)};
    };
    Pt p0 = at(a0, rRoot), p1 = at(a1, rTip), p3 = at(a3, rRoot);
    if (i == 0) cairo_move_to(cr, p0.x, p0.y);
    else cairo_line_to(cr, p0.x, p0.y);
    cairo_line_to(cr, p1.x, p1.y);
    cairo_arc(cr, cx, cy, rTip, a1, a2);
    cairo_line_to(cr, p3.x, p3.y);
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
    if (i == 0) cairo_move_to(cr, x, y);
    else cairo_line_to(cr, x, y);
  }
  cairo_close_path(cr);
}

// ---------------------------------------------------------------- shading

void FillLit(cairo_t* cr, const Finish& f, Rect box, bool evenOdd) {
  // Gradient axis: from the corner nearest the light to the far one.
  double x0 = box.x + box.w * 0.2, y0 = box.y;
  double x1 = box.x + box.w * 0.8, y1 = box.y + box.h;
  cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
  cairo_pattern_add_color_stop_rgb(p, 0.0, f.light.r, f.light.g, f.light.b);
  cairo_pattern_add_color_stop_rgb(p, 0.45, f.base.r, f.base.g, f.base.b);
  cairo_pattern_add_color_stop_rgb(p, 1.0, f.dark.r, f.dark.g, f.dark.b);
  cairo_save(cr);
  cairo_set_fill_rule(cr, evenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  cairo_restore(cr);
  cairo_pattern_destroy(p);
}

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
  cairo_set_line_width(cr, OutlineWidth(cr) * widthScale);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  SetColor(cr, colour, alpha);
  cairo_stroke_preserve(cr);
  cairo_restore(cr);
}

void Gloss(cairo_t* cr, Rect box, double strength, bool evenOdd) {
  if (strength <= 0) return;
  cairo_path_t* path = cairo_copy_path(cr);
  cairo_save(cr);
  cairo_set_fill_rule(cr, evenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
  cairo_clip(cr);
  double cx = box.x + box.w * 0.40, cy = box.y + box.h * 0.20;
  double rx = box.w * 0.46, ry = box.h * 0.26;
  cairo_pattern_t* p = cairo_pattern_create_linear(0, cy - ry, 0, cy + ry);
  cairo_pattern_add_color_stop_rgba(p, 0.0, 1, 1, 1, 0.55 * strength);
  cairo_pattern_add_color_stop_rgba(p, 1.0, 1, 1, 1, 0.0);
  cairo_set_source(cr, p);
  Ellipse(cr, cx, cy, rx, ry);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  cairo_restore(cr);
  cairo_new_path(cr);
  cairo_append_path(cr, path);
  cairo_path_destroy(path);
}

void OutlineBehind(cairo_t* cr, double widthScale, Rgb colour, double alpha) {
  // Twice the width: the inner half is covered by the fill that follows.
  Outline(cr, widthScale * 2, colour, alpha);
}

void ShadeUnion(cairo_t* cr, const Finish& f, Rect box, double gloss, double outlineScale) {
  OutlineBehind(cr, outlineScale);
  FillLit(cr, f, box, false);
  Gloss(cr, box, gloss, false);
  cairo_new_path(cr);
}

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

void DropShadow(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha) {
  if (rx <= 0 || ry <= 0) return;
  cairo_save(cr);
  cairo_new_path(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
  cairo_pattern_add_color_stop_rgba(p, 0.0, SHADOW.r, SHADOW.g, SHADOW.b, alpha);
  cairo_pattern_add_color_stop_rgba(p, 0.6, SHADOW.r, SHADOW.g, SHADOW.b, alpha * 0.6);
  cairo_pattern_add_color_stop_rgba(p, 1.0, SHADOW.r, SHADOW.g, SHADOW.b, 0);
  cairo_set_source(cr, p);
  cairo_arc(cr, 0, 0, 1, 0, 2 * PI);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  cairo_restore(cr);
}

void Glow(cairo_t* cr, double cx, double cy, double r, Rgb c, double alpha) {
  if (r <= 0) return;
  cairo_save(cr);
  cairo_new_path(cr);
  cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
  cairo_pattern_add_color_stop_rgba(p, 0.0, c.r, c.g, c.b, alpha);
  cairo_pattern_add_color_stop_rgba(p, 0.45, c.r, c.g, c.b, alpha * 0.45);
  cairo_pattern_add_color_stop_rgba(p, 1.0, c.r, c.g, c.b, 0);
  cairo_set_source(cr, p);
  cairo_arc(cr, cx, cy, r, 0, 2 * PI);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  cairo_restore(cr);
}

void Sparkle(cairo_t* cr, double cx, double cy, double r, double alpha, Rgb c) {
  if (r <= 0) return;
  cairo_save(cr);
  cairo_new_path(cr);
  // Four concave points: curves pulled toward the centre give the soft glint shape.
  double k = r * 0.12;
  cairo_move_to(cr, cx, cy - r);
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
  cairo_save(cr);
  cairo_new_path(cr);
  double half = PI / count * 0.45;
  for (int i = 0; i < count; ++i) {
    double a = rotation + i * 2 * PI / count;
    cairo_move_to(cr, cx + r0 * std::cos(a - half * 0.5), cy + r0 * std::sin(a - half * 0.5));
    cairo_line_to(cr, cx + r1 * std::cos(a - half), cy + r1 * std::sin(a - half));
    cairo_line_to(cr, cx + r1 * std::cos(a + half), cy + r1 * std::sin(a + half));
    cairo_line_to(cr, cx + r0 * std::cos(a + half * 0.5), cy + r0 * std::sin(a + half * 0.5));
    cairo_close_path(cr);
  }
  cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, r0, cx, cy, r1);
  cairo_pattern_add_color_stop_rgba(p, 0.0, c.r, c.g, c.b, alpha);
  cairo_pattern_add_color_stop_rgba(p, 1.0, c.r, c.g, c.b, 0);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  cairo_restore(cr);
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

void Gem(cairo_t* cr, double cx, double cy, double r, Rgb c, int sides, double rotation) {
  if (r <= 0) return;
  Finish f = Finish::Of(c, 0.7);
  Rect box{cx - r, cy - r, 2 * r, 2 * r};
  cairo_save(cr);
  cairo_new_path(cr);
  if (sides >= 3) RegularPolygon(cr, cx, cy, r, sides, rotation);
  else Circle(cr, cx, cy, r);
  FillLit(cr, f, box);
  Outline(cr, std::min(1.0, r / 6.0));
  cairo_new_path(cr);
  // The table: a smaller, lighter copy of the outline shape.
  if (sides >= 3) RegularPolygon(cr, cx - r * 0.08, cy - r * 0.08, r * 0.5, sides, rotation);
  else Circle(cr, cx - r * 0.12, cy - r * 0.12, r * 0.5);
  SetColor(cr, f.light, 0.75);
  cairo_fill(cr);
  Sparkle(cr, cx - r * 0.3, cy - r * 0.35, r * 0.45, 0.95);
  cairo_restore(cr);
}

}  // namespace mm::art::kit
