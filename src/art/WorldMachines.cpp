// The four merge machines and the four extractor drills of the factory floor, each with its
// resting look, four working frames the renderer cycles while the line produces, and the
// construction site shown while the line is still locked. Relies on ArtKit and ArtKitWorld.
#include <algorithm>
#include <cmath>
#include <string>

#include "art/ArtKitWorld.h"

namespace mm::art::wk {

using namespace kit;

namespace {

// Machine pictures are drawn in a 120 x 110 box; the plinth's front edge sits at y = 102.
constexpr double MW = 120, MH = 110;
// Extractor pictures: 100 x 110, the bore hole centred at (50, 92).
constexpr double EW = 100, EH = 110;

constexpr double OL = 0.45;   // outline scale of the parts inside a world picture
constexpr double MOL = 0.62;  // outline scale of a picture's main mass

// Variant of a machine or drill: line * 8 + look (0 the whole resting machine, 1 the body alone,
// 2..5 the working parts of frames 0..3).
int LineOf(int v) { return std::clamp(v / 8, 0, 3); }

void Plinth(cairo_t* cr, Rgb tone) {
  Shadow(cr, MW / 2, 101, 58, 9, 0.32);
  Box(cr, 6, 80, 108, 22, 8, Finish::Of(tone, 0.45), 4, MOL);
  // Bolts along the front edge of the plinth.
  Finish bolt = Finish::Of(Lighter(tone, 0.2));
  RivetRow(cr, 14, 95, 18.4, 6, 1.5, bolt);
}

// A cog lying flat on a top face, seen at a slant: squashed vertically, with a visible rim.
void FlatGear(cairo_t* cr, double cx, double cy, double r, int teeth, double rot, const Finish& f) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, 1, 0.42);
  Gear(cr, 0, 6, r, r * 0.8, teeth, 0, rot);
  Fill(cr, f.dark);
  Cogwheel(cr, 0, 0, r, r * 0.8, teeth, r * 0.22, rot, f, OL, 0);
  Circle(cr, 0, 0, r * 0.45);
  Fill(cr, f.dark, 0.35);
  cairo_restore(cr);
}

// A cog standing upright on a front face, with a hub.
void FrontGear(cairo_t* cr, double cx, double cy, double r, int teeth, double rot,
               const Finish& f) {
  cairo_new_path(cr);
  Gear(cr, cx + 1.2, cy + 1.6, r, r * 0.8, teeth, 0, rot);
  Fill(cr, INK, 0.3);
  Cogwheel(cr, cx, cy, r, r * 0.8, teeth, 0, rot, f, OL, 0);
  // Spokes as four dark windows between hub and rim.
  for (int i = 0; i < 4; ++i) {
    double a = rot + i * PI / 2 + PI / 4;
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r * 0.62, a - 0.45, a + 0.45);
    cairo_arc_negative(cr, cx, cy, r * 0.36, a + 0.5, a - 0.5);
    cairo_close_path(cr);
  }
  Fill(cr, f.dark, 0.8);
  Circle(cr, cx, cy, r * 0.26);
  Part(cr, Finish::Of(Lighter(f.base, 0.2)), {cx - r * 0.26, cy - r * 0.26, r * 0.5, r * 0.5},
       OL * 0.8);
  Circle(cr, cx, cy, r * 0.09);
  Fill(cr, INK, 0.8);
}

void Lamp(cairo_t* cr, double cx, double cy, double r, Rgb c, bool lit) {
  if (lit) Halo(cr, cx, cy - r * 0.3, r * 3.2, c, 0.55);
  Box(cr, cx - r * 1.2, cy, r * 2.4, r * 0.9, r * 0.35, Finish::Of(DARK_STEEL), r * 0.2, OL);
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, r, PI, 2 * PI);
  cairo_close_path(cr);
  Rgb glass = lit ? Lighter(c, 0.25) : Mix(c, DARK_STEEL, 0.55);
  Lit(cr, Finish::Of(glass, 0.6), {cx - r, cy - r, 2 * r, r});
  Outline(cr, OL);
  cairo_new_path(cr);
  Ellipse(cr, cx - r * 0.35, cy - r * 0.55, r * 0.28, r * 0.2);
  Fill(cr, WHITE, lit ? 0.9 : 0.5);
}

void Lever(cairo_t* cr, double px, double py, double len, double angle, Rgb knob) {
  double ex = px + len * std::sin(angle), ey = py - len * std::cos(angle);
  Line(cr, px, py, ex, ey, 3.6, INK, 0.9);
  Line(cr, px, py, ex, ey, 2.0, Hex(0xc9d2de));
  Circle(cr, ex, ey, 3.6);
  Part(cr, Finish::Of(knob, 0.6), {ex - 3.6, ey - 3.6, 7.2, 7.2}, OL);
  Circle(cr, ex - 1.2, ey - 1.3, 1.1);
  Fill(cr, WHITE, 0.8);
  Circle(cr, px, py, 3);
  Part(cr, Finish::Of(DARK_STEEL), {px - 3, py - 3, 6, 6}, OL);
}

// A door-like hatch with rivets, for the front of a cabinet.
void Hatch(cairo_t* cr, double x, double y, double w, double h, const Finish& body) {
  RoundedRect(cr, x, y, w, h, 3);
  FillVertical(cr, body.dark, Mix(body.base, body.dark, 0.3), y, y + h);
  Outline(cr, OL * 0.8, INK, 0.6);
  cairo_new_path(cr);
  RoundedRect(cr, x + 2, y + 2, w - 4, h - 4, 2);
  Lit(cr, body, {x, y, w, h});
  cairo_new_path(cr);
  Finish r = Finish::Of(Lighter(body.base, 0.1));
  RivetRow(cr, x + 4, y + 4, w - 8, 2, 1.2, r);
  RivetRow(cr, x + 4, y + h - 4, w - 8, 2, 1.2, r);
}

// ---------------------------------------------------------------- Iron: the gear press

void IronBody(cairo_t* cr) {
  Finish body = MaterialFinish(0);
  Finish steel = Finish::Of(STEEL, 0.55);
  Plinth(cr, DARK_STEEL);
  // Exhaust stack behind the cabinet.
  Cylinder(cr, 30, 16, 6, 2.4, 22, Finish::Of(DARK_STEEL, 0.5), OL);
  Ellipse(cr, 30, 16, 4, 1.4);
  Fill(cr, INK, 0.8);
  Box(cr, 16, 30, 88, 58, 12, body, 4, MOL);
  // A trim band across the front with rivets.
  RoundedRect(cr, 16, 46, 88, 5, 1);
  Fill(cr, MaterialTrim(0), 0.9);
  RivetRow(cr, 21, 48.5, 11, 8, 1.1, steel);
  // Hatch on the left of the front, with a vent grille.
  Hatch(cr, 24, 55, 32, 27, Finish::Of(Mix(IRON, WHITE, 0.15)));
  for (int i = 0; i < 4; ++i) Line(cr, 30, 61 + i * 4.5, 50, 61 + i * 4.5, 1.6, INK, 0.55);
  // The dark well the big gear turns in, and the sockets of gears, levers and lamp.
  Circle(cr, 80, 67, 17);
  Fill(cr, INK, 0.55);
  Ellipse(cr, 44, 37.5, 13, 4);
  Fill(cr, body.dark, 0.45);
  Box(cr, 84.5, 30, 11, 4.5, 1.8, Finish::Of(DARK_STEEL), 0.9, OL);
}

void IronParts(cairo_t* cr, int frame) {
  bool on = frame >= 0;
  int k = std::max(frame, 0);
  Finish steel = Finish::Of(STEEL, 0.55);
  double rot = k * (2 * PI / 10) / 4;
  FrontGear(cr, 80, 67, 15, 10, rot, steel);
  FlatGear(cr, 44, 36, 12, 9, -rot * 1.3, Finish::Of(Hex(0xc8d0dc)));
  FlatGear(cr, 62, 37, 7, 7, rot * 2.0, Finish::Of(COPPER, 0.45));
  // Levers on both sides, swinging out of step while working.
  static const double swing[4] = {-0.45, -0.15, 0.2, -0.15};
  double a = on ? swing[k] : -0.3;
  Lever(cr, 12, 70, 18, -0.35 + a * 0.6, RUBY);
  Lever(cr, 108, 70, 18, 0.35 - a * 0.6, RUBY);
  // Warning lamp, blinking while the press works.
  Lamp(cr, 90, 30, 5, Hex(0xff8a2a), on && k < 2);
}

// ---------------------------------------------------------------- Copper: the steam press

void CopperBody(cairo_t* cr) {
  Finish body = MaterialFinish(1);
  Finish brass = Finish::Of(Hex(0xe8b04a), 0.5);
  Plinth(cr, Hex(0x6b4a3a));
  // A curved steam pipe from the left side over the top.
  cairo_new_path(cr);
  cairo_move_to(cr, 18, 70);
  cairo_curve_to(cr, 4, 70, 6, 26, 26, 24);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cr, 7.5);
  SetColor(cr, INK, 0.9);
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, 5);
  SetColor(cr, Darker(COPPER, 0.15));
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, 1.6);
  SetColor(cr, Lighter(COPPER, 0.5), 0.9);
  cairo_translate(cr, -0.8, -0.8);
  cairo_stroke(cr);
  cairo_translate(cr, 0.8, 0.8);
  // The piston housings stand behind the boiler's top edge.
  Cylinder(cr, 46, 30, 9, 3.2, 10, body, OL);
  Cylinder(cr, 72, 30, 9, 3.2, 10, body, OL);
  Ellipse(cr, 46, 30, 4, 1.4);
  Ellipse(cr, 72, 30, 4, 1.4);
  Fill(cr, INK, 0.75);
  Box(cr, 14, 38, 92, 50, 10, body, 5, MOL);
  RoundedRect(cr, 14, 50, 92, 4.5, 1);
  Fill(cr, MaterialTrim(1), 0.9);
  RivetRow(cr, 18, 52.2, 10.5, 9, 1.05, brass);
  // Pressure clock: cream face and ticks; the needle is a moving part.
  double gx = 38, gy = 68;
  Circle(cr, gx, gy, 12.5);
  Part(cr, brass, {gx - 12.5, gy - 12.5, 25, 25}, OL);
  Circle(cr, gx, gy, 9.8);
  FillVertical(cr, Hex(0xfffaf0), Hex(0xf1e2c8), gy - 10, gy + 10);
  Outline(cr, OL * 0.6, INK, 0.6);
  cairo_new_path(cr);
  for (int i = 0; i <= 6; ++i) {
    double t = -PI * 1.25 + i * PI * 1.5 / 6;
    Line(cr, gx + 7.4 * std::cos(t), gy + 7.4 * std::sin(t), gx + 8.8 * std::cos(t),
         gy + 8.8 * std::sin(t), 0.9, INK, 0.7);
  }
  cairo_new_path(cr);
  cairo_arc(cr, gx, gy, 8.1, -PI * 0.25 - 0.5, -PI * 0.25);
  cairo_set_line_width(cr, 1.6);
  SetColor(cr, RUBY, 0.9);
  cairo_stroke(cr);
  // The flywheel's recess.
  Circle(cr, 82, 68, 14.5);
  Fill(cr, INK, 0.45);
}

void CopperParts(cairo_t* cr, int frame) {
  bool on = frame >= 0;
  int k = std::max(frame, 0);
  Finish brass = Finish::Of(Hex(0xe8b04a), 0.5);
  // Two pistons pumping in opposite phase out of their housings.
  static const double lift[4] = {0, 4, 8, 4};
  for (int i = 0; i < 2; ++i) {
    double cx = i == 0 ? 46 : 72;
    double up = on ? lift[(k + 2 * i) % 4] : 2;
    RoundedRect(cr, cx - 2.6, 14 - up, 5.2, 16 + up, 1.5);
    Part(cr, Finish::Of(STEEL, 0.6), {cx - 2.6, 14 - up, 5.2, 16 + up}, OL);
    RoundedRect(cr, cx - 7, 12 - up, 14, 5, 2);
    Part(cr, brass, {cx - 7, 12 - up, 14, 5}, OL);
  }
  // The needle of the pressure clock.
  static const double needle[4] = {-2.2, -1.4, -0.7, -1.3};
  double gx = 38, gy = 68;
  double na = on ? needle[k] : -3.4;
  Line(cr, gx, gy, gx + 7 * std::cos(na), gy + 7 * std::sin(na), 1.4, RUBY);
  Circle(cr, gx, gy, 1.6);
  Fill(cr, INK);
  // The flywheel.
  double wx = 82, wy = 68, wr = 13;
  double wrot = k * PI / 8 + (on ? 0 : 0.6);
  Circle(cr, wx, wy, wr);
  CircleHole(cr, wx, wy, wr * 0.72);
  Part(cr, Finish::Of(Hex(0x5a4a4a), 0.5), {wx - wr, wy - wr, 2 * wr, 2 * wr}, OL);
  for (int i = 0; i < 3; ++i) {
    double a = wrot + i * 2 * PI / 3;
    Line(cr, wx, wy, wx + wr * 0.78 * std::cos(a), wy + wr * 0.78 * std::sin(a), 2.6,
         Hex(0x5a4a4a));
  }
  Circle(cr, wx, wy, 3.2);
  Part(cr, brass, {wx - 3.2, wy - 3.2, 6.4, 6.4}, OL);
  Circle(cr, wx + wr * 0.86 * std::cos(wrot), wy + wr * 0.86 * std::sin(wrot), 1.8);
  Fill(cr, Lighter(COPPER, 0.5));
  // A puff of steam above the pipe while working.
  if (on) {
    double s = 1 + 0.25 * k;
    for (int i = 0; i < 3; ++i) {
      Circle(cr, 22 + i * 4 * s, 18 - i * 4 * s, 3 + i * 1.3 * s);
      Fill(cr, WHITE, 0.55 - 0.1 * i);
    }
  }
}

// ---------------------------------------------------------------- Gold: the foundry

// The arched fire door of the furnace; `inset` shrinks it for the lava inside the frame.
void FireDoor(cairo_t* cr, double inset) {
  double dx = 26 + inset, dy = 56 + inset, dw = 46 - 2 * inset, dh = 26 - inset;
  cairo_new_path(cr);
  cairo_move_to(cr, dx, dy + dh);
  cairo_line_to(cr, dx, dy + dw / 2);
  cairo_arc(cr, dx + dw / 2, dy + dw / 2, dw / 2, PI, 2 * PI);
  cairo_line_to(cr, dx + dw, dy + dh);
  cairo_close_path(cr);
}

void GoldBody(cairo_t* cr) {
  Finish body = MaterialFinish(2);
  Finish iron = Finish::Of(Hex(0x5e5a6e), 0.5);
  Plinth(cr, Hex(0x6a5a3a));
  Cylinder(cr, 26, 12, 6.5, 2.6, 28, iron, OL);
  Ellipse(cr, 26, 12, 4.5, 1.6);
  Fill(cr, INK, 0.9);
  Box(cr, 12, 36, 74, 52, 10, body, 5, MOL);
  RoundedRect(cr, 12, 48, 74, 4.5, 1);
  Fill(cr, MaterialTrim(2), 0.9);
  FireDoor(cr, 0);
  FillVertical(cr, Hex(0x3a1e22), Hex(0x5a2a1e), 56, 82);
  cairo_new_path(cr);
  FireDoor(cr, 0);
  cairo_set_line_width(cr, 4.5);
  SetColor(cr, iron.base);
  cairo_stroke_preserve(cr);
  Outline(cr, OL);
  cairo_new_path(cr);
  Cylinder(cr, 49, 32, 17, 5, 10, iron, OL);
  // The drum's stand and the drum itself; its bands are the moving part.
  Box(cr, 84, 76, 20, 12, 4, iron, 2, OL);
  RoundedRect(cr, 88, 50, 24, 30, 6);
  cairo_pattern_t* p = cairo_pattern_create_linear(88, 0, 112, 0);
  cairo_pattern_add_color_stop_rgb(p, 0, body.base.r, body.base.g, body.base.b);
  cairo_pattern_add_color_stop_rgb(p, 0.3, body.light.r, body.light.g, body.light.b);
  cairo_pattern_add_color_stop_rgb(p, 1, body.dark.r, body.dark.g, body.dark.b);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

void GoldParts(cairo_t* cr, int frame) {
  bool on = frame >= 0;
  int k = std::max(frame, 0);
  Finish body = MaterialFinish(2);
  Rgb lava = on ? Hex(0xff8a1e) : Hex(0xa2502a);
  Rgb lavaHot = on ? Hex(0xffe37a) : Hex(0xc9743a);
  if (on) {
    Ellipse(cr, 26, 12, 4.5, 1.6);
    Fill(cr, Hex(0xffb347), 0.9);
    Halo(cr, 26, 9, 10, Hex(0xffb347), 0.45);
  }
  // Lava behind the fire door, wavy on top, bubbles rising while it works.
  cairo_save(cr);
  FireDoor(cr, 2.2);
  cairo_clip(cr);
  double dx = 26, dy = 56, dh = 26;
  double ly = dy + 11 + (on ? 0 : 4);
  cairo_new_path(cr);
  cairo_move_to(cr, dx - 2, dy + dh + 2);
  cairo_line_to(cr, dx - 2, ly);
  for (int i = 0; i < 4; ++i) {
    double x0 = dx - 2 + i * 12.5;
    double bump = ((i + k) % 2 == 0) ? -2.2 : 1.4;
    cairo_curve_to(cr, x0 + 4, ly + bump, x0 + 8, ly - bump, x0 + 12.5, ly);
  }
  cairo_line_to(cr, dx + 48, dy + dh + 2);
  cairo_close_path(cr);
  FillVertical(cr, lavaHot, lava, ly - 2, dy + dh);
  cairo_new_path(cr);
  if (on) {
    static const double bx[3] = {34, 48, 62};
    for (int i = 0; i < 3; ++i) {
      double by = ly + 10 - ((k + i * 2) % 4) * 3.2;
      Circle(cr, bx[i], by, 1.6 + 0.5 * ((k + i) % 2));
      Fill(cr, Hex(0xfff1b0), 0.85);
    }
  }
  cairo_restore(cr);
  if (on) Halo(cr, 49, 73, 24, Hex(0xffa640), 0.3);
  // The melt in the crucible.
  Ellipse(cr, 49, 32, 13, 3.6);
  FillVertical(cr, lavaHot, lava, 28, 36);
  cairo_new_path(cr);
  if (on) Halo(cr, 49, 30, 16, Hex(0xffd15a), 0.45);
  // Bands on the drum slide down as it turns.
  double cx = 88, cy = 50, cw = 24, ch = 30;
  cairo_save(cr);
  RoundedRect(cr, cx, cy, cw, ch, 6);
  cairo_clip(cr);
  double off = k * 2.5;
  for (double y = cy - 10 + off; y < cy + ch + 10; y += 10) RoundedRect(cr, cx, y, cw, 3, 1);
  Fill(cr, MaterialTrim(2), 0.85);
  cairo_restore(cr);
  RoundedRect(cr, cx, cy, cw, ch, 6);
  Outline(cr, OL);
  cairo_new_path(cr);
  Ellipse(cr, cx + cw / 2, cy + 1.5, cw / 2 - 1.5, 3);
  Fill(cr, body.light, 0.7);
}

// ---------------------------------------------------------------- Diamond: the crystal lab

void Cube(cairo_t* cr, double cx, double y, double s, Rgb c) {
  double top = s * 0.35;
  Finish f = Finish::Of(c, 0.6);
  RoundedRect(cr, cx - s / 2, y + top, s, s - top, s * 0.08);
  Lit(cr, f, {cx - s / 2, y, s, s});
  cairo_new_path(cr);
  RoundedRect(cr, cx - s / 2, y, s, top + 0.5, s * 0.08);
  FillVertical(cr, Lighter(c, 0.7), Lighter(c, 0.35), y, y + top);
  cairo_new_path(cr);
  RoundedRect(cr, cx - s / 2, y, s, s, s * 0.08);
  Outline(cr, OL * 0.9);
  cairo_new_path(cr);
  Line(cr, cx - s / 2 + 1, y + top, cx + s / 2 - 1, y + top, 0.6, INK, 0.4);
  Sparkle(cr, cx - s * 0.22, y + top + s * 0.18, s * 0.22, 0.9);
}

constexpr double kDiamondPads[3] = {34, 60, 86};
constexpr double kScreenX = 22, kScreenY = 61, kScreenW = 46, kScreenH = 22;

void DiamondBody(cairo_t* cr) {
  Rgb shell = Mix(DIAMOND, WHITE, 0.6);
  Finish body = Finish::Of(shell, 0.45);
  Finish trim = Finish::Of(Hex(0x3d8fb5), 0.5);
  Plinth(cr, Hex(0x5f7a96));
  Box(cr, 14, 38, 92, 50, 12, body, 6, MOL);
  for (double cx : kDiamondPads) {
    Ellipse(cr, cx, 43.5, 8, 2.6);
    FillVertical(cr, trim.dark, trim.base, 41, 46);
    cairo_new_path(cr);
  }
  RoundedRect(cr, 14, 54, 92, 3.5, 1);
  Fill(cr, trim.base, 0.9);
  double sx = kScreenX, sy = kScreenY, sw = kScreenW, sh = kScreenH;
  RoundedRect(cr, sx - 2, sy - 2, sw + 4, sh + 4, 4);
  Part(cr, Finish::Of(Hex(0x48607a)), {sx - 2, sy - 2, sw + 4, sh + 4}, OL);
  RoundedRect(cr, sx, sy, sw, sh, 3);
  FillVertical(cr, Hex(0x233040), Hex(0x1a2230), sy, sy + sh);
  cairo_new_path(cr);
  for (int i = 0; i < 3; ++i) RoundedRect(cr, 78, 72 + i * 4, 22, 2.2, 1.1);
  Fill(cr, trim.dark, 0.7);
}

void DiamondParts(cairo_t* cr, int frame) {
  bool on = frame >= 0;
  int k = std::max(frame, 0);
  static const double bob[4] = {0, -3, -5, -3};
  for (int i = 0; i < 3; ++i) {
    double cx = kDiamondPads[i];
    Ellipse(cr, cx, 43.2, 5, 1.5);
    Fill(cr, on ? Hex(0xb9f6ff) : Hex(0x6aa8c0));
    double lift = on ? 10 + bob[(k + i) % 4] : 3;
    double s = i == 1 ? 14 : 12;
    double y = 43 - lift - s;
    if (on) {
      Polygon(cr, {{cx - 5, 43}, {cx + 5, 43}, {cx + s / 2, y + s}, {cx - s / 2, y + s}});
      Fill(cr, Hex(0xbff7ff), 0.45);
    }
    Cube(cr, cx, y, s, i == 1 ? DIAMOND : Mix(DIAMOND, SAPPHIRE, 0.25));
  }
  double sx = kScreenX, sy = kScreenY, sw = kScreenW, sh = kScreenH;
  if (on) {
    cairo_save(cr);
    RoundedRect(cr, sx, sy, sw, sh, 3);
    cairo_clip_preserve(cr);
    FillVertical(cr, Hex(0x0f3850), Hex(0x0a2438), sy, sy + sh);
    cairo_new_path(cr);
    // A scrolling wave and a bar graph.
    for (int i = 0; i <= 24; ++i) {
      double x = sx + i * sw / 24.0;
      double y = sy + sh * 0.38 + 4 * std::sin(i * 0.7 + k * PI / 2);
      if (i == 0)
        cairo_move_to(cr, x, y);
      else
        cairo_line_to(cr, x, y);
    }
    cairo_set_line_width(cr, 1.4);
    SetColor(cr, Hex(0x7ff2ff));
    cairo_stroke(cr);
    for (int i = 0; i < 6; ++i) {
      double hgt = 3 + ((i * 3 + k * 2) % 7);
      RoundedRect(cr, sx + 4 + i * 7, sy + sh - 2 - hgt, 4.5, hgt, 0.8);
    }
    Fill(cr, Hex(0x47d7a0), 0.9);
    cairo_restore(cr);
  }
  Polygon(cr, {{sx + 2, sy + 1}, {sx + 16, sy + 1}, {sx + 8, sy + sh - 1}, {sx + 2, sy + sh - 1}});
  Fill(cr, WHITE, 0.1);
  const Rgb leds[3] = {Hex(0x4df08a), Hex(0xffd84a), Hex(0x5ad8ff)};
  for (int i = 0; i < 3; ++i) {
    bool lit = on && ((k + i) % 3 != 0);
    double lx = 80 + i * 8.5, ly = 65;
    if (lit) Halo(cr, lx, ly, 5, leds[i], 0.5);
    Circle(cr, lx, ly, 2.4);
    Part(cr, Finish::Of(lit ? leds[i] : Mix(leds[i], DARK_STEEL, 0.6)),
         {lx - 2.4, ly - 2.4, 4.8, 4.8}, OL * 0.7);
  }
}

// A machine at rest is one picture; a working machine is its body with one of the four parts
// layers drawn over it in the same box. Look 0 is the resting machine, 1 the body, 2..5 work.
void DrawMachine(cairo_t* cr, double w, double h, int v) {
  Units(cr, w, h, MW, MH);
  int m = LineOf(v), look = v % 8;
  if (look <= 1) {
    switch (m) {
      case 0: IronBody(cr); break;
      case 1: CopperBody(cr); break;
      case 2: GoldBody(cr); break;
      default: DiamondBody(cr); break;
    }
    if (look == 1) return;
  }
  int frame = look - 2;  // -1 resting, 0..3 working
  switch (m) {
    case 0: IronParts(cr, frame); break;
    case 1: CopperParts(cr, frame); break;
    case 2: GoldParts(cr, frame); break;
    default: DiamondParts(cr, frame); break;
  }
}

// ---------------------------------------------------------------- construction sites

// The barrier in front of every locked site: a striped board on two posts with a padlock.
void Barrier(cairo_t* cr, double x, double y, double w, double groundY) {
  Finish post = Finish::Of(Hex(0xe9edf2), 0.5);
  for (double px : {x + 4, x + w - 8}) {
    RoundedRect(cr, px, y, 4, groundY - y, 1.2);
    Part(cr, post, {px, y, 4, groundY - y}, OL);
  }
  HazardStripes(cr, x, y + 2, w, 9, 5, OL);
  Padlock(cr, x + w / 2, y + 18, 14);
}

void MachineSite(cairo_t* cr, double w, double h, int v) {
  Units(cr, w, h, MW, MH);
  int m = std::clamp(v, 0, 3);
  Rgb tone = MaterialColor(m);
  Plinth(cr, Mix(DARK_STEEL, tone, 0.2));
  // A half-built frame inside the scaffold: the machine's outline in bare panels.
  RoundedRect(cr, 22, 44, 76, 40, 3);
  FillVertical(cr, Mix(tone, WHITE, 0.45), Mix(tone, DARK_STEEL, 0.35), 44, 84);
  Outline(cr, OL);
  cairo_new_path(cr);
  for (int i = 1; i < 4; ++i) Line(cr, 22 + i * 19, 45, 22 + i * 19, 83, 0.8, INK, 0.35);
  // A tarp in the line's colour draped over one corner, tied with a rope.
  cairo_new_path(cr);
  cairo_move_to(cr, 60, 40);
  cairo_curve_to(cr, 78, 36, 96, 40, 100, 44);
  cairo_line_to(cr, 102, 82);
  cairo_curve_to(cr, 94, 86, 86, 80, 78, 84);
  cairo_curve_to(cr, 70, 78, 64, 70, 60, 40);
  cairo_close_path(cr);
  Part(cr, Finish::Of(tone, 0.55), {60, 36, 42, 50}, OL);
  Line(cr, 66, 58, 101, 62, 1.2, INK, 0.45);
  Line(cr, 70, 46, 84, 78, 0.8, Darker(tone, 0.35), 0.6);
  Line(cr, 84, 42, 92, 80, 0.8, Darker(tone, 0.35), 0.6);
  Scaffold(cr, 16, 86, 88, 62, 2);
  // A hoist hook hanging from the top deck.
  Line(cr, 44, 24, 44, 36, 0.8, INK, 0.8);
  cairo_new_path(cr);
  cairo_arc(cr, 44, 38.5, 2.5, -PI / 2, PI * 0.9);
  cairo_set_line_width(cr, 1.3);
  SetColor(cr, INK);
  cairo_stroke(cr);
  // Bricks and a cone at the foot of the site.
  for (int i = 0; i < 3; ++i)
    Box(cr, 8 + i * 7, 78 - (i == 1 ? 5 : 0), 8, 7, 2.5, Finish::Of(BRICK), 1, OL * 0.8);
  Cone(cr, 104, 92, 14);
  Barrier(cr, 34, 70, 52, 92);
}

// ---------------------------------------------------------------- extractors

void Rock(cairo_t* cr, double cx, double cy, double r, Rgb c, double turn) {
  Polygon(cr, {{cx - r, cy + r * 0.3},
               {cx - r * 0.6, cy - r * 0.6 + turn},
               {cx + r * 0.3, cy - r * 0.8},
               {cx + r, cy - r * 0.1 - turn},
               {cx + r * 0.7, cy + r * 0.6},
               {cx - r * 0.4, cy + r * 0.7}});
  Part(cr, Finish::Of(c, 0.65), {cx - r, cy - r, 2 * r, 2 * r}, OL * 0.8);
  Polygon(cr, {{cx - r * 0.55, cy - r * 0.1},
               {cx - r * 0.3, cy - r * 0.5},
               {cx + r * 0.15, cy - r * 0.55}});
  Fill(cr, WHITE, 0.55);
}

void BoreHole(cairo_t* cr, int m) {
  Shadow(cr, 50, 94, 46, 12, 0.3);
  // A ring of packed earth around the hole.
  Ellipse(cr, 50, 92, 40, 12);
  FillVertical(cr, Hex(0xc79a64), Hex(0x9c7046), 80, 104);
  Outline(cr, OL);
  cairo_new_path(cr);
  Ellipse(cr, 50, 92, 22, 6.5);
  FillVertical(cr, Hex(0x2a1e24), Hex(0x4a3426), 86, 98);
  cairo_new_path(cr);
  // Ore around the rim.
  Rgb ore = MaterialColor(m);
  Rock(cr, 16, 92, 5, ore, 0.5);
  Rock(cr, 84, 94, 6, ore, -0.5);
  Rock(cr, 76, 100, 4, ore, 0.3);
  Rock(cr, 24, 100, 3.5, Hex(0x9c8a7a), 0.2);
}

constexpr Rgb TOWER = Hex(0x4a7be0);  // the drill towers' blue, clear against every material

void DrillBody(cairo_t* cr, int m) {
  Finish tower = Finish::Of(TOWER, 0.55);
  Finish motor = MaterialFinish(m);
  BoreHole(cr, m);
  // The upper drill string runs behind the tower's braces.
  RoundedRect(cr, 47.5, 36, 5, 28, 1.5);
  Part(cr, Finish::Of(STEEL, 0.6), {47.5, 36, 5, 28}, OL);
  for (int side = -1; side <= 1; side += 2) {
    double fx = 50 + side * 30;
    Line(cr, fx, 92, 50 + side * 6, 16, 5.6, INK, 0.9);
    Line(cr, fx, 92, 50 + side * 6, 16, 3.6, tower.base);
    Line(cr, fx - side * 0.8, 92, 50 + side * 6 - side * 0.8, 16, 1.1, tower.light);
  }
  for (double y : {36.0, 57.0}) {
    double half = 6 + 24 * (y - 16) / 76;
    Line(cr, 50 - half, y, 50 + half, y, 3.6, INK, 0.85);
    Line(cr, 50 - half, y, 50 + half, y, 2.0, tower.base);
  }
  for (int side = -1; side <= 1; side += 2)
    Box(cr, 50 + side * 30 - 6, 88, 12, 6, 2.5, Finish::Of(DARK_STEEL), 1.5, OL);
  // The motor housing and its exhaust pipe.
  Cylinder(cr, 63, 8, 3.2, 1.3, 10, Finish::Of(DARK_STEEL), OL);
  Box(cr, 33, 14, 34, 24, 7, motor, 3, MOL);
  RoundedRect(cr, 37, 25, 26, 8, 2);
  Fill(cr, motor.dark, 0.6);
  for (int i = 0; i < 4; ++i) Line(cr, 40 + i * 6, 26.5, 40 + i * 6, 31.5, 1.4, INK, 0.5);
  Box(cr, 45, 11, 10, 3.5, 1.5, Finish::Of(DARK_STEEL), 0.8, OL);
}

void DrillParts(cairo_t* cr, int m, int frame) {
  bool on = frame >= 0;
  int k = std::max(frame, 0);
  static const double bob[4] = {0, 1.5, 3, 1.5};
  double dy = on ? bob[k] : 0;
  // The lower drill string and the bit, bobbing as it bites.
  RoundedRect(cr, 47.5, 60, 5, 10 + dy, 1.5);
  Part(cr, Finish::Of(STEEL, 0.6), {47.5, 60, 5, 10}, OL);
  double by = 68 + dy;
  Polygon(cr, {{39, by}, {61, by}, {50, by + 22}});
  cairo_save(cr);
  cairo_clip_preserve(cr);
  Lit(cr, Finish::Of(Hex(0xcdd5e0), 0.6), {39, by, 22, 22});
  cairo_new_path(cr);
  // The spiral flute moves down the bit as it turns.
  double off = k * 2.2;
  for (double y = by - 9 + off; y < by + 24; y += 8.8)
    Polygon(cr, {{37, y}, {63, y - 5}, {63, y - 2}, {37, y + 3}});
  Fill(cr, Hex(0x56607a), 0.75);
  cairo_restore(cr);
  Outline(cr, OL);
  cairo_new_path(cr);
  if (on) {
    // Chips flying from the hole, and a puff from the exhaust.
    for (int i = 0; i < 3; ++i) {
      double a = -PI / 2 + (i - 1) * 0.9 + k * 0.15;
      double r = 14 + ((k + i) % 4) * 3;
      Rock(cr, 50 + r * std::cos(a) * 1.5, 88 + r * std::sin(a) * 0.6, 1.8, MaterialColor(m), 0.3);
    }
    Circle(cr, 64 + k, 4 - k, 2.2 + k * 0.4);
    Fill(cr, Hex(0xd9d9e6), 0.6);
  }
  Lamp(cr, 50, 13, 2.8, Hex(0x5cf06a), on && k % 2 == 0);
}

// A drill is drawn like a machine: look 0 at rest, 1 the body, 2..5 the working parts.
void Drill(cairo_t* cr, double w, double h, int v) {
  Units(cr, w, h, EW, EH);
  int m = LineOf(v), look = v % 8;
  if (look <= 1) DrillBody(cr, m);
  if (look != 1) DrillParts(cr, m, look - 2);
}

void DrillSite(cairo_t* cr, double w, double h, int v) {
  Units(cr, w, h, EW, EH);
  int m = std::clamp(v, 0, 3);
  BoreHole(cr, m);
  // Survey stakes and a half-raised tower in the scaffold.
  Scaffold(cr, 24, 90, 52, 56, 2);
  Box(cr, 33, 24, 34, 14, 5, Finish::Of(Mix(MaterialColor(m), WHITE, 0.35), 0.5), 3, MOL);
  Line(cr, 46, 38, 46, 52, 0.9, INK, 0.8);
  cairo_new_path(cr);
  cairo_arc(cr, 46, 54.5, 2.5, -PI / 2, PI * 0.9);
  cairo_set_line_width(cr, 1.3);
  SetColor(cr, INK);
  cairo_stroke(cr);
  Cone(cr, 12, 100, 13);
  Cone(cr, 90, 102, 11);
  Barrier(cr, 26, 74, 48, 98);
}

// Machines and drills come whole at rest, and as a body plus a parts layer drawn over it in the
// same box while working: the parts turn, pump and glow, so only that small layer changes from
// frame to frame.
template <DrawFn Look, DrawFn Site>
void AddFamily(std::vector<PictureDef>& out, const std::string& prefix, float aspect) {
  for (int m = 0; m < 4; ++m) {
    std::string base = prefix + std::to_string(m);
    Add<Look>(out, base, aspect, m * 8);
    Add<Look>(out, base + "/body", aspect, m * 8 + 1);
    for (int k = 0; k < 4; ++k)
      Add<Look>(out, base + "/work/" + std::to_string(k), aspect, m * 8 + 2 + k);
    Add<Site>(out, base + "/construction", aspect, m);
  }
}

}  // namespace

void AddMachineArt(std::vector<PictureDef>& out) {
  AddFamily<DrawMachine, MachineSite>(out, "world/machine/", float(MW / MH));
  AddFamily<Drill, DrillSite>(out, "world/extractor/", float(EW / EH));
}

}  // namespace mm::art::wk
