// ArtKitWorld: material tones, the front-above box and cylinder, stripes, scaffolds and the
// other shared shapes of the factory floor and the interface. See ArtKitWorld.h; plain cairo
// paths and gradients only, no per-pixel work.
#include "art/ArtKitWorld.h"

#include <algorithm>
#include <cmath>

namespace mm::art::wk {

using namespace kit;

Rgb MaterialColor(int m) {
  switch (m) {
    case 1: return COPPER;
    case 2: return GOLD;
    case 3: return DIAMOND;
    default: return IRON;
  }
}

Rgb MaterialTrim(int m) {
  switch (m) {
    case 1: return Hex(0x9a4a22);
    case 2: return Hex(0xc48a12);
    case 3: return Hex(0x2a9fc4);
    default: return Hex(0x4f5d74);
  }
}

Finish MaterialFinish(int m) { return Finish::Of(MaterialColor(m), m == 3 ? 0.55 : 0.5); }

void Fill(cairo_t* cr, Rgb c, double alpha) {
  SetColor(cr, c, alpha);
  cairo_fill(cr);
}

void Lit(cairo_t* cr, const Finish& f, Rect box, bool evenOdd) { FillLit(cr, f, box, evenOdd); }

// Every step works on the one path the caller built, so the outline traces exactly the shape that
// was filled. The last call drops that path; otherwise the caller's next shape would be added to
// it.
void Shine(cairo_t* cr, const Finish& f, Rect box, double outline, double gloss) {
  FillLit(cr, f, box);
  if (gloss > 0) Gloss(cr, box, gloss);
  if (outline > 0) Outline(cr, outline);
  cairo_new_path(cr);
}

void Shadow(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha) {
  DropShadow(cr, cx, cy, rx, ry, alpha);
}

void Halo(cairo_t* cr, double cx, double cy, double r, Rgb c, double alpha) {
  Glow(cr, cx, cy, r, c, alpha);
}

void Box(cairo_t* cr, double x, double y, double w, double h, double top, const Finish& f,
         double radius, double outline) {
  // `h` is the full height, top face included: with y = 10, h = 40 and top = 12 the top face
  // covers 10 to 22 and the front is shaded from 22 to 50.
  cairo_save(cr);
  cairo_new_path(cr);
  // Front face first, then the lit top face over its upper edge.
  RoundedRect(cr, x, y, w, h, radius);
  // The front uses the finish shifted one step darker, with base standing where light would be, so
  // it reads as turned away from the light. The fill covers the whole rectangle, so front colour,
  // not a gap, shows behind the rounded lower corners of the top face.
  Lit(cr, Finish{f.base, Mix(f.base, f.dark, 0.45), f.dark}, {x, y + top, w, h - top});
  cairo_new_path(cr);
  // With `top` at 0 the box is a flat panel: no top face, no lip.
  if (top > 0) {
    RoundedRect(cr, x, y, w, top, radius);
    FillVertical(cr, f.light, Mix(f.light, f.base, 0.55), y, y + top);
    cairo_new_path(cr);
    // A bright lip where the top meets the front catches the light.
    Line(cr, x + radius, y + top, x + w - radius, y + top, std::max(0.6, top * 0.12),
         Lighter(f.light, 0.4), 0.8);
    Line(cr, x + radius * 0.5, y + top + 0.4, x + w - radius * 0.5, y + top + 0.4, 0.5, INK, 0.35);
  }
  if (outline > 0) {
    // The path is built again because each fill above cleared its own. Outlining last keeps the
    // edge on top of both faces.
    RoundedRect(cr, x, y, w, h, radius);
    Outline(cr, outline);
    cairo_new_path(cr);
  }
  cairo_restore(cr);
}

void Cylinder(cairo_t* cr, double cx, double y, double rx, double ry, double h, const Finish& f,
              double outline) {
  cairo_save(cr);
  cairo_new_path(cr);
  // Body: left side down, the front half of the bottom ellipse, right side up, the front half
  // of the top ellipse back.
  cairo_move_to(cr, cx - rx, y);
  cairo_line_to(cr, cx - rx, y + h);
  cairo_save(cr);
  // The arc is a unit circle in a space scaled by rx and ry, which makes it an ellipse. Cairo
  // keeps path points already transformed, so restoring before the stroke leaves the shape alone
  // and gives the outline an even width.
  cairo_translate(cr, cx, y + h);
  cairo_scale(cr, rx, ry);
  // With y pointing down, going backwards from PI to 0 passes through the lowest point, which
  // gives the front half of the bottom rim from left to right.
  cairo_arc_negative(cr, 0, 0, 1, PI, 0);
  cairo_restore(cr);
  cairo_line_to(cr, cx + rx, y);
  cairo_save(cr);
  cairo_translate(cr, cx, y);
  cairo_scale(cr, rx, ry);
  cairo_arc(cr, 0, 0, 1, 0, PI);
  cairo_restore(cr);
  cairo_close_path(cr);
  // The gradient runs across the width only. With cx = 50 and rx = 20 it spans 30 to 70, and the
  // highlight at 0.28 falls at x = 41.2, left of the middle.
  cairo_pattern_t* p = cairo_pattern_create_linear(cx - rx, 0, cx + rx, 0);
  cairo_pattern_add_color_stop_rgb(p, 0.0, f.base.r, f.base.g, f.base.b);
  cairo_pattern_add_color_stop_rgb(p, 0.28, f.light.r, f.light.g, f.light.b);
  cairo_pattern_add_color_stop_rgb(p, 0.6, f.base.r, f.base.g, f.base.b);
  cairo_pattern_add_color_stop_rgb(p, 1.0, f.dark.r, f.dark.g, f.dark.b);
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  // This gives up only the reference held here; cairo keeps its own while the pattern is the
  // current source.
  cairo_pattern_destroy(p);
  if (outline > 0) Outline(cr, outline);
  cairo_new_path(cr);
  // The lid is a full ellipse painted over the body, whose path stopped at the front half of the
  // top rim. It supplies the back half and hides the body's upper outline.
  Ellipse(cr, cx, y, rx, ry);
  FillVertical(cr, Lighter(f.light, 0.2), f.base, y - ry, y + ry);
  if (outline > 0) Outline(cr, outline * 0.8);
  cairo_new_path(cr);
  cairo_restore(cr);
}

void Part(cairo_t* cr, const Finish& f, Rect box, double outline) {
  Lit(cr, f, box);
  if (outline > 0) Outline(cr, outline);
  cairo_new_path(cr);
}

void Slab(cairo_t* cr, Rgb top, Rgb bottom, double y0, double y1, double outline) {
  FillVertical(cr, top, bottom, y0, y1);
  if (outline > 0) Outline(cr, outline);
  cairo_new_path(cr);
}

void HazardStripes(cairo_t* cr, double x, double y, double w, double h, double band,
                   double outline) {
  cairo_save(cr);
  cairo_new_path(cr);
  cairo_save(cr);
  // The clip lives inside the inner save and restore, so it trims the stripes but not the outline
  // drawn afterwards, which needs both sides of the edge.
  ClipToDeviceBox(cr, x, y, w, h);
  cairo_rectangle(cr, x, y, w, h);
  FillVertical(cr, Lighter(HAZARD, 0.25), Darker(HAZARD, 0.1), y, y + h);
  cairo_new_path(cr);
  // Each stripe leans right by h on its way up, so the first starts h left of the rectangle for
  // its top to meet the left edge. With x = 0, w = 20, h = 10 and band = 5, stripes start at -10,
  // 0, 10 and 20, and the clip removes what sticks out. `band` must be above zero, as it sets the
  // loop's step.
  for (double s = x - h; s < x + w + h; s += band * 2)
    Polygon(cr, {{s, y + h}, {s + band, y + h}, {s + band + h, y}, {s + h, y}});
  Fill(cr, Hex(0x2b2733));
  cairo_restore(cr);
  if (outline > 0) {
    cairo_rectangle(cr, x, y, w, h);
    Outline(cr, outline);
  }
  cairo_new_path(cr);
  cairo_restore(cr);
}

void Cogwheel(cairo_t* cr, double cx, double cy, double tip, double root, int teeth, double hole,
              double rotation, const Finish& f, double outline, double gloss) {
  cairo_save(cr);
  cairo_new_path(cr);
  Gear(cr, cx, cy, tip, root, teeth, hole, rotation);
  // The tip radius bounds the teeth at any rotation, so the shading box does not change as the
  // wheel turns.
  Rect box{cx - tip, cy - tip, 2 * tip, 2 * tip};
  FillLit(cr, f, box);
  if (gloss > 0) Gloss(cr, box, gloss);
  if (outline > 0) Outline(cr, outline);
  cairo_new_path(cr);
  cairo_restore(cr);
}

void RivetRow(cairo_t* cr, double x0, double y, double dx, int n, double r, const Finish& f) {
  cairo_save(cr);
  cairo_new_path(cr);
  for (int i = 0; i < n; ++i) Circle(cr, x0 + i * dx, y, r);
  SetColor(cr, f.dark);
  cairo_fill(cr);
  // The light discs move up and left by a quarter radius and shrink to 0.55. For r = 2 the
  // farthest point lies about 1.8 from the rivet's centre, so a dark crescent stays visible at the
  // lower right.
  for (int i = 0; i < n; ++i) Circle(cr, x0 + i * dx - r * 0.25, y - r * 0.25, r * 0.55);
  SetColor(cr, f.light, 0.9);
  cairo_fill(cr);
  cairo_restore(cr);
}

void Padlock(cairo_t* cr, double cx, double cy, double s) {
  cairo_save(cr);
  cairo_new_path(cr);
  double bw = s * 0.78, bh = s * 0.58;
  // The body takes the lower 0.58 of the height and ends at cy + s / 2. For s = 50 it runs from cy
  // - 4 to cy + 25, leaving the rest above for the shackle.
  double bx = cx - bw / 2, by = cy - s / 2 + s * 0.42;
  // Shackle: a thick arc stroked twice (outline, then metal) so it reads at any size.
  double r = bw * 0.3;
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  for (int pass = 0; pass < 3; ++pass) {
    cairo_new_path(cr);
    // The legs reach one unit below the body's top edge, so the body, painted later, hides their
    // square ends.
    cairo_move_to(cr, cx - r, by + 1);
    cairo_line_to(cr, cx - r, cy - s / 2 + r + s * 0.06);
    cairo_arc(cr, cx, cy - s / 2 + r + s * 0.06, r, PI, 2 * PI);
    cairo_line_to(cr, cx + r, by + 1);
    // Each pass is narrower than the one before: ink at 0.2 s, metal at 0.12 s, which leaves an
    // ink edge of 0.04 s on both sides, then a thin white glint.
    double lw = s * (pass == 0 ? 0.2 : pass == 1 ? 0.12 : 0.04);
    cairo_set_line_width(cr, lw);
    Rgb c = pass == 0 ? INK : pass == 1 ? Hex(0xb9c2d0) : WHITE;
    SetColor(cr, c, pass == 2 ? 0.6 : 1);
    if (pass == 2) cairo_translate(cr, -s * 0.02, 0);
    cairo_stroke(cr);
  }
  cairo_new_path(cr);
  RoundedRect(cr, bx, by, bw, bh, s * 0.1);
  Finish gold = Finish::Of(GOLD, 0.6);
  Lit(cr, gold, {bx, by, bw, bh});
  Gloss(cr, {bx, by, bw, bh}, 0.8);
  Outline(cr, s / 40.0 > 0 ? std::max(0.35, s / 45.0) : 1);
  cairo_new_path(cr);
  // Keyhole.
  Circle(cr, cx, by + bh * 0.42, s * 0.075);
  Polygon(cr, {{cx - s * 0.04, by + bh * 0.45},
               {cx + s * 0.04, by + bh * 0.45},
               {cx + s * 0.06, by + bh * 0.78},
               {cx - s * 0.06, by + bh * 0.78}});
  Fill(cr, Darker(GOLD, 0.6));
  cairo_restore(cr);
}

void Scaffold(cairo_t* cr, double x, double groundY, double w, double h, int levels) {
  cairo_save(cr);
  cairo_new_path(cr);
  Finish pole = Finish::Of(Hex(0xb8c3d1), 0.5);
  Finish plank = Finish::Of(WOOD, 0.45);
  double topY = groundY - h;
  // Narrow scaffolds keep poles that can still be seen: w = 40 would give 1.4 and is raised to
  // 1.6, while w = 60 gives 2.1.
  double pw = std::max(1.6, w * 0.035);
  // Cross braces behind the poles, all in one path stroked twice (dark edge, then metal).
  int bays = 2;
  double bayW = w / bays, levelH = h / levels;
  for (int b = 0; b < bays; ++b) {
    for (int l = 0; l < levels; ++l) {
      double x0 = x + b * bayW, x1 = x0 + bayW;
      double y0 = groundY - l * levelH, y1 = y0 - levelH;
      // Neighbouring cells lean opposite ways, so the braces of one bay form a zigzag: the lowest
      // ends at its upper right corner, where the next one starts.
      bool flip = (b + l) % 2 == 1;
      cairo_move_to(cr, flip ? x1 : x0, y0);
      cairo_line_to(cr, flip ? x0 : x1, y1);
    }
  }
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cr, pw * 0.9);
  SetColor(cr, INK, 0.85);
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, pw * 0.45);
  SetColor(cr, Hex(0x8893a6));
  cairo_stroke(cr);
  // One pole stands on each bay edge, so two bays give three poles. They cover the brace ends, and
  // the decks then cover the poles.
  for (int i = 0; i <= bays; ++i) {
    double px = x + i * bayW - pw / 2;
    RoundedRect(cr, px, topY - pw, pw, h + pw, pw * 0.4);
    Part(cr, pole, {px, topY, pw, h}, 0.5);
  }
  // Counting from 1 leaves the ground without a deck and puts the last deck at the full height.
  for (int l = 1; l <= levels; ++l) {
    double py = groundY - l * levelH;
    double ph = std::max(2.4, w * 0.05);
    RoundedRect(cr, x - pw * 1.2, py - ph * 0.35, w + pw * 2.4, ph, ph * 0.25);
    Part(cr, plank, {x, py, w, ph}, 0.55);
    Line(cr, x, py - ph * 0.1, x + w, py - ph * 0.1, ph * 0.18, Lighter(WOOD, 0.5), 0.8);
  }
  cairo_restore(cr);
}

void Cone(cairo_t* cr, double cx, double groundY, double s) {
  cairo_save(cr);
  cairo_new_path(cr);
  Rgb orange = Hex(0xff7a2e);
  RoundedRect(cr, cx - s * 0.42, groundY - s * 0.14, s * 0.84, s * 0.14, s * 0.04);
  Part(cr, Finish::Of(Darker(orange, 0.15)),
       {cx - s * 0.42, groundY - s * 0.14, s * 0.84, s * 0.14}, 0.45);
  Polygon(cr, {{cx - s * 0.3, groundY - s * 0.12},
               {cx - s * 0.08, groundY - s},
               {cx + s * 0.08, groundY - s},
               {cx + s * 0.3, groundY - s * 0.12}});
  Part(cr, Finish::Of(orange), {cx - s * 0.3, groundY - s, s * 0.6, s}, 0.45);
  // The band follows the cone's slope just inside its edges. At heights 0.42 s and 0.62 s the
  // cone's half-widths are 0.225 s and 0.175 s, the band's 0.22 s and 0.16 s, so the orange
  // outline stays uncovered.
  Polygon(cr, {{cx - s * 0.22, groundY - s * 0.42},
               {cx - s * 0.16, groundY - s * 0.62},
               {cx + s * 0.16, groundY - s * 0.62},
               {cx + s * 0.22, groundY - s * 0.42}});
  Fill(cr, WHITE, 0.95);
  cairo_restore(cr);
}

void Bolt(cairo_t* cr, double cx, double cy, double s, Rgb c) {
  cairo_save(cr);
  cairo_new_path(cr);
  double u = s / 10.0;
  Polygon(cr, {{cx + 1.2 * u, cy - 5 * u},
               {cx - 3.2 * u, cy + 0.8 * u},
               {cx - 0.2 * u, cy + 0.8 * u},
               {cx - 1.4 * u, cy + 5 * u},
               {cx + 3.2 * u, cy - 1.2 * u},
               {cx + 0.2 * u, cy - 1.2 * u}});
  Finish f = Finish::Of(c, 0.6);
  Lit(cr, f, {cx - 3 * u, cy - 5 * u, 6 * u, 10 * u});
  // The outline thins with the bolt but stops at 0.3: s = 10 would give 0.25, s = 40 gives 1.
  Outline(cr, std::max(0.3, s / 40.0));
  cairo_new_path(cr);
  cairo_restore(cr);
}

void Units(cairo_t* cr, double w, double h, double unitsW, double unitsH) {
  UnitSpace(cr, w, h, unitsW, unitsH, 0.0);
}

void TileUnits(cairo_t* cr, double w, double h, double unitsW, double unitsH) {
  // The axes scale separately: 200 x 100 pixels over 100 x 100 units gives factors 2 and 1, so a
  // circle becomes an ellipse unless the aspects match.
  cairo_scale(cr, w / unitsW, h / unitsH);
}

}  // namespace mm::art::wk
