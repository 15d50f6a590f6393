// The interface pictures: panels with and without header bands, buttons in six colours with
// their pressed looks, close and back buttons, the navigation bar with its highlight and icons,
// the selling bin, progress bars, board cells and the merge highlight, the production slot
// looks, the splash screen's cogs, loading bar and background, the speech bubble, the tutorial
// hand, the notification toast and a few small badges. Frames (panels, buttons, bars, cells,
// bubbles) are drawn in pixels so they keep their corners and rims at any size; icons use a
// 100 x 100 unit box. Relies on ArtKit and ArtKitWorld.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "art/ArtGroups.h"
#include "art/ArtKitWorld.h"

namespace mm::art {

using namespace kit;
using wk::Fill;
using wk::Halo;
using wk::Lit;
using wk::Part;
using wk::PI;
using wk::Shine;

namespace {

// ---------------------------------------------------------------- pixel helpers

// Strokes the current path with the outline colour at `px` device pixels. Preserves the path.
void Ink(cairo_t* cr, double px, double alpha = 0.9) {
  cairo_save(cr);
  cairo_set_line_width(cr, px);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  SetColor(cr, INK, alpha);
  cairo_stroke_preserve(cr);
  cairo_restore(cr);
}

double Clamp(double v, double lo, double hi) { return std::max(lo, std::min(v, hi)); }

// The outline width of an interface frame whose smaller side is `s` pixels.
double FrameLine(double s) { return Clamp(s * 0.035, 1.2, 6); }

struct Tone {
  Rgb light, base, dark;
};
Tone ToneOf(Rgb c) { return {Lighter(c, 0.35), c, Mix(Darker(c, 0.35), INK, 0.15)}; }

void Vertical3(cairo_t* cr, const Tone& t, double y0, double y1) {
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
  cairo_pattern_add_color_stop_rgb(p, 0, t.light.r, t.light.g, t.light.b);
  cairo_pattern_add_color_stop_rgb(p, 0.5, t.base.r, t.base.g, t.base.b);
  cairo_pattern_add_color_stop_rgb(p, 1, t.dark.r, t.dark.g, t.dark.b);
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
}

// ---------------------------------------------------------------- panels

constexpr Rgb HEADER_BLUE = Hex(0x3f8ff0);
constexpr Rgb PANEL_TOP = Hex(0xfff8e8);
constexpr Rgb PANEL_BOTTOM = Hex(0xf6e2bf);

// A panel: rounded cream body, an optional coloured header band, a rim, an outline and a drop
// shadow, all inside (0,0)-(w,h). Variant: 0 plain, 1 blue header, 2..5 header in the colour of
// line 0..3.
void Panel(cairo_t* cr, double w, double h, int v) {
  double s = std::min(w, h);
  double lw = FrameLine(s) * 0.8, drop = Clamp(s * 0.025, 2, 12), r = Clamp(s * 0.07, 6, 44);
  double x = lw / 2, y = lw / 2, bw = w - lw, bh = h - lw - drop;
  // The shadow shows only below the body, so only a band along the bottom is filled.
  RoundedRect(cr, x, y + bh + drop - 2.5 * r, bw, 2.5 * r, r);
  Fill(cr, SHADOW, 0.3);
  RoundedRect(cr, x, y, bw, bh, r);
  FillVertical(cr, PANEL_TOP, PANEL_BOTTOM, y, y + bh);
  cairo_new_path(cr);
  if (v >= 1) {
    Rgb c = v == 1 ? HEADER_BLUE : wk::MaterialColor(v - 2);
    double hh = std::min(bh * 0.3, std::max(s * 0.16, 24.0));
    // The band follows the body's rounded top corners and ends square.
    cairo_new_path(cr);
    cairo_move_to(cr, x, y + hh);
    cairo_arc(cr, x + r, y + r, r, PI, 1.5 * PI);
    cairo_arc(cr, x + bw - r, y + r, r, 1.5 * PI, 2 * PI);
    cairo_line_to(cr, x + bw, y + hh);
    cairo_close_path(cr);
    Vertical3(cr, ToneOf(c), y, y + hh);
    cairo_new_path(cr);
    RoundedRect(cr, x + hh * 0.15, y + hh * 0.1, bw - hh * 0.3, hh * 0.36, hh * 0.18);
    Fill(cr, WHITE, 0.2);
    cairo_rectangle(cr, x, y + hh - lw * 0.5, bw, lw);
    Fill(cr, Darker(c, 0.45), 0.8);
    cairo_rectangle(cr, x, y + hh + lw * 0.5, bw, std::max(1.0, lw * 0.6));
    Fill(cr, SHADOW, 0.15);
  }
  // A bright rim just inside the outline.
  RoundedRect(cr, x + lw * 1.2, y + lw * 1.2, bw - lw * 2.4, bh - lw * 2.4, std::max(1.0, r - lw));
  cairo_set_line_width(cr, std::max(1.0, lw * 0.6));
  SetColor(cr, WHITE, 0.55);
  cairo_stroke(cr);
  RoundedRect(cr, x, y, bw, bh, r);
  Ink(cr, lw);
  cairo_new_path(cr);
}

// A sunken well inside a panel, for lists and item grids.
void PanelInset(cairo_t* cr, double w, double h, int) {
  double s = std::min(w, h), r = Clamp(s * 0.08, 4, 30), e = Clamp(s * 0.03, 1.5, 8);
  RoundedRect(cr, 0.5, 0.5, w - 1, h - 1, r);
  FillVertical(cr, Hex(0xe3cba2), Hex(0xecd8b4), 0, h);
  cairo_new_path(cr);
  // The inner shadow along the top edge: a band with the well's own top corners, fading out
  // downwards (no clip needed, it lies inside the well).
  RoundedRect(cr, 0.5, 0.5, w - 1, std::min(h - 1, 2 * r + 3 * e), r);
  cairo_pattern_t* p = cairo_pattern_create_linear(0, 0.5, 0, 0.5 + 3 * e);
  cairo_pattern_add_color_stop_rgba(p, 0, 0.54, 0.42, 0.27, 0.45);
  cairo_pattern_add_color_stop_rgba(p, 1, 0.54, 0.42, 0.27, 0);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  RoundedRect(cr, 0.5, 0.5, w - 1, h - 1, r);
  cairo_set_line_width(cr, 1);
  SetColor(cr, Hex(0x9a7a54), 0.6);
  cairo_stroke(cr);
}

// A card for one row of a list: white, rounded, with a soft lip.
void PanelRow(cairo_t* cr, double w, double h, int) {
  double s = std::min(w, h), r = Clamp(s * 0.16, 4, 28), lip = Clamp(s * 0.05, 1.5, 6);
  double lw = FrameLine(s) * 0.5;
  RoundedRect(cr, lw / 2, lip + lw / 2, w - lw, h - lip - lw, r);
  Fill(cr, Hex(0xd9c3a0));
  RoundedRect(cr, lw / 2, lw / 2, w - lw, h - lip - lw, r);
  FillVertical(cr, WHITE, Hex(0xfbf3e6), 0, h);
  cairo_new_path(cr);
  RoundedRect(cr, lw / 2, lw / 2, w - lw, h - lw, r);
  Ink(cr, lw, 0.35);
  cairo_new_path(cr);
}

// A title ribbon: a band with folded tails, to sit across the top of a pop-up.
void Ribbon(cairo_t* cr, double w, double h, int) {
  double lw = FrameLine(h) * 0.7, tail = h * 0.55, fold = h * 0.18;
  Tone t = ToneOf(Hex(0xef4f5f));
  // The tails behind the band, and their folds.
  for (int side = 0; side < 2; ++side) {
    double x0 = side ? w - lw / 2 : lw / 2;
    double dir = side ? -1 : 1;
    cairo_new_path(cr);
    cairo_move_to(cr, x0, h * 0.3);
    cairo_line_to(cr, x0 + dir * tail, h * 0.3);
    cairo_line_to(cr, x0 + dir * tail, h - lw / 2);
    cairo_line_to(cr, x0, h - lw / 2);
    cairo_line_to(cr, x0 + dir * tail * 0.45, h * 0.65);
    cairo_close_path(cr);
    SetColor(cr, t.dark);
    cairo_fill_preserve(cr);
    Ink(cr, lw);
    cairo_new_path(cr);
    Polygon(cr, {{x0 + dir * tail, h - lw / 2 - fold},
                 {x0 + dir * (tail + fold * 0.9), h - lw / 2 - fold},
                 {x0 + dir * tail, h - lw / 2}});
    SetColor(cr, Darker(t.dark, 0.4));
    cairo_fill_preserve(cr);
    Ink(cr, lw * 0.7);
    cairo_new_path(cr);
  }
  double bx = tail * 0.55, bw = w - 2 * bx, by = lw / 2, bh = h - fold - lw;
  cairo_new_path(cr);
  cairo_move_to(cr, bx, by);
  cairo_curve_to(cr, bx + bw * 0.3, by + bh * 0.08, bx + bw * 0.7, by + bh * 0.08, bx + bw, by);
  cairo_line_to(cr, bx + bw, by + bh);
  cairo_curve_to(cr, bx + bw * 0.7, by + bh * 1.08, bx + bw * 0.3, by + bh * 1.08, bx, by + bh);
  cairo_close_path(cr);
  Vertical3(cr, t, by, by + bh);
  Ink(cr, lw);
  cairo_new_path(cr);
  RoundedRect(cr, bx + bh * 0.2, by + bh * 0.14, bw - bh * 0.4, bh * 0.26, bh * 0.13);
  Fill(cr, WHITE, 0.25);
}

// ---------------------------------------------------------------- buttons

constexpr Rgb kButtonColours[] = {Hex(0x52c84a), Hex(0x3f8ff0), Hex(0xff9a2e),
                                  Hex(0xef4f5f), Hex(0xa35ee8), Hex(0xa9aebb)};
constexpr const char* kButtonNames[] = {"green", "blue", "orange", "red", "purple", "grey"};

// A chunky button: a face sitting on a darker base. Pressed, the face sinks onto the base.
// Variant: colour index * 2 + pressed.
void Button(cairo_t* cr, double w, double h, int v) {
  Rgb c = kButtonColours[std::clamp(v / 2, 0, 5)];
  bool pressed = v % 2 == 1;
  double lw = FrameLine(h), base = h * 0.12, r = std::min(h * 0.3, w / 2);
  double x = lw / 2, bw = w - lw, fh = h - lw - base;
  double y = lw / 2 + (pressed ? base : 0);
  Tone t = ToneOf(pressed ? Darker(c, 0.08) : c);
  if (!pressed) {
    RoundedRect(cr, x, lw / 2 + base, bw, fh, r);
    SetColor(cr, t.dark);
    cairo_fill_preserve(cr);
    Ink(cr, lw);
    cairo_new_path(cr);
  }
  RoundedRect(cr, x, y, bw, fh, r);
  Vertical3(cr, t, y, y + fh);
  Ink(cr, lw);
  cairo_new_path(cr);
  // Gloss on the upper half and a thin bright rim at the top.
  RoundedRect(cr, x + fh * 0.18, y + fh * 0.1, bw - fh * 0.36, fh * 0.36, fh * 0.18);
  Fill(cr, WHITE, pressed ? 0.16 : 0.3);
  cairo_new_path(cr);
  cairo_move_to(cr, x + r, y + lw * 0.9);
  cairo_line_to(cr, x + bw - r, y + lw * 0.9);
  cairo_set_line_width(cr, std::max(1.0, lw * 0.5));
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  SetColor(cr, WHITE, 0.5);
  cairo_stroke(cr);
}

// A round button with a glyph: variant 0 close (red, a cross), 1 close pressed, 2 back (blue,
// an arrow), 3 back pressed.
void RoundButton(cairo_t* cr, double w, double h, int v) {
  double s = std::min(w, h), lw = FrameLine(s), base = s * 0.08;
  bool pressed = v % 2 == 1, back = v >= 2;
  Rgb c = back ? Hex(0x3f8ff0) : Hex(0xef4f5f);
  double cx = w / 2, r = (s - lw - base) / 2;
  double cy = h / 2 - base / 2 + (pressed ? base : 0);
  Tone t = ToneOf(pressed ? Darker(c, 0.08) : c);
  if (!pressed) {
    Circle(cr, cx, cy + base, r);
    SetColor(cr, t.dark);
    cairo_fill_preserve(cr);
    Ink(cr, lw);
    cairo_new_path(cr);
  }
  Circle(cr, cx, cy, r);
  Vertical3(cr, t, cy - r, cy + r);
  Ink(cr, lw);
  cairo_new_path(cr);
  Ellipse(cr, cx - r * 0.1, cy - r * 0.5, r * 0.6, r * 0.28);
  Fill(cr, WHITE, 0.3);
  // The glyph, white with a dark edge.
  cairo_new_path(cr);
  if (back) {
    double a = r * 0.5;
    cairo_move_to(cr, cx + a * 0.8, cy);
    cairo_line_to(cr, cx - a * 0.8, cy);
    cairo_move_to(cr, cx - a * 0.1, cy - a * 0.75);
    cairo_line_to(cr, cx - a * 0.85, cy);
    cairo_line_to(cr, cx - a * 0.1, cy + a * 0.75);
  } else {
    double a = r * 0.38;
    cairo_move_to(cr, cx - a, cy - a);
    cairo_line_to(cr, cx + a, cy + a);
    cairo_move_to(cr, cx + a, cy - a);
    cairo_line_to(cr, cx - a, cy + a);
  }
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_width(cr, r * 0.34 + lw);
  SetColor(cr, INK, 0.85);
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, r * 0.34);
  SetColor(cr, WHITE);
  cairo_stroke(cr);
}

// ---------------------------------------------------------------- navigation bar

void NavBar(cairo_t* cr, double w, double h, int) {
  double r = h * 0.28, lw = FrameLine(h) * 0.7, top = h * 0.06;
  cairo_new_path(cr);
  cairo_move_to(cr, 0, h);
  cairo_line_to(cr, 0, top + r);
  cairo_arc(cr, r, top + r, r, PI, 1.5 * PI);
  cairo_line_to(cr, w - r, top);
  cairo_arc(cr, w - r, top + r, r, 1.5 * PI, 2 * PI);
  cairo_line_to(cr, w, h);
  cairo_close_path(cr);
  FillVertical(cr, Hex(0x5a4a94), Hex(0x2e2552), top, h);
  Ink(cr, lw);
  cairo_new_path(cr);
  // A bright lip along the top edge and a darker floor strip at the bottom.
  cairo_move_to(cr, r, top + lw * 1.4);
  cairo_line_to(cr, w - r, top + lw * 1.4);
  cairo_set_line_width(cr, std::max(1.0, h * 0.03));
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  SetColor(cr, Hex(0x9a8ae0), 0.8);
  cairo_stroke(cr);
  cairo_rectangle(cr, 0, h * 0.86, w, h * 0.14);
  Fill(cr, SHADOW, 0.25);
}

// The selected button's bubble: a warm rounded square with a soft glow.
void NavHighlight(cairo_t* cr, double w, double h, int) {
  double s = std::min(w, h), cx = w / 2, cy = h / 2;
  for (int i = 0; i < 4; ++i) {
    double e = s * (0.5 - i * 0.04);
    RoundedRect(cr, cx - e, cy - e, 2 * e, 2 * e, e * 0.45);
    Fill(cr, Hex(0xffd45a), 0.12);
  }
  double e = s * 0.36, lw = FrameLine(s) * 0.7;
  RoundedRect(cr, cx - e, cy - e, 2 * e, 2 * e, e * 0.4);
  Vertical3(cr, ToneOf(Hex(0xffb83a)), cy - e, cy + e);
  Ink(cr, lw);
  cairo_new_path(cr);
  RoundedRect(cr, cx - e * 0.8, cy - e * 0.86, e * 1.6, e * 0.6, e * 0.3);
  Fill(cr, WHITE, 0.3);
}

// Navigation icons, in a 100 x 100 unit box.
constexpr double IOL = 0.8;

void IconHome(cairo_t* cr) {
  // A little factory: saw-tooth roof, chimney with a puff, door and a cog sign.
  Circle(cr, 78, 14, 7);
  Circle(cr, 86, 8, 5);
  Fill(cr, WHITE, 0.85);
  RoundedRect(cr, 68, 18, 12, 34, 2);
  Shine(cr, Finish::Of(wk::BRICK, 0.5), {68, 18, 12, 34}, IOL, 0.5);
  Polygon(cr, {{12, 46}, {12, 36}, {34, 24}, {34, 36}, {56, 24}, {56, 36}, {78, 24}, {88, 46}});
  Shine(cr, Finish::Of(Hex(0xe0524d), 0.5), {12, 24, 76, 22}, IOL, 0.6);
  RoundedRect(cr, 12, 44, 76, 44, 3);
  Shine(cr, Finish::Of(Hex(0xfff0d6), 0.35), {12, 44, 76, 44}, IOL, 0.6);
  RoundedRect(cr, 42, 62, 16, 26, 2);
  Part(cr, Finish::Of(Hex(0x5a8fe0)), {42, 62, 16, 26}, IOL * 0.8);
  wk::Cogwheel(cr, 26, 62, 8, 6, 8, 2.4, 0, Finish::Of(wk::STEEL, 0.5), IOL * 0.7, 0);
  wk::Cogwheel(cr, 74, 62, 8, 6, 8, 2.4, 0.3, Finish::Of(wk::STEEL, 0.5), IOL * 0.7, 0);
}

void IconShop(cairo_t* cr) {
  // A shopping cart carrying goods.
  Finish cart = Finish::Of(Hex(0x3f8ff0), 0.5);
  Jewel(cr, 40, 30, 9, GEM_PINK, 6);
  Circle(cr, 60, 32, 10);
  Shine(cr, Finish::Of(GOLD, 0.6), {50, 22, 20, 20}, IOL, 1);
  Polygon(cr, {{18, 36}, {86, 36}, {78, 66}, {28, 66}});
  Shine(cr, cart, {18, 36, 68, 30}, IOL, 0.8);
  for (int i = 0; i < 3; ++i)
    Line(cr, 36 + i * 14, 40, 38 + i * 12, 62, 2.4, Darker(cart.base, 0.35), 0.7);
  Line(cr, 8, 24, 18, 24, 6, INK, 0.9);
  Line(cr, 8, 24, 18, 24, 3.2, Hex(0xd9dee8));
  Line(cr, 18, 24, 30, 74, 6, INK, 0.9);
  Line(cr, 18, 24, 30, 74, 3.2, Hex(0xd9dee8));
  Line(cr, 30, 74, 80, 74, 6, INK, 0.9);
  Line(cr, 30, 74, 80, 74, 3.2, Hex(0xd9dee8));
  for (double x : {36.0, 74.0}) {
    Circle(cr, x, 84, 7);
    Part(cr, Finish::Of(Hex(0x3a3848)), {x - 7, 77, 14, 14}, IOL);
    Circle(cr, x, 84, 2.5);
    Fill(cr, Hex(0xd9dee8));
  }
}

void IconQuests(cairo_t* cr) {
  // A clipboard with ticked lines.
  RoundedRect(cr, 18, 12, 64, 80, 8);
  Shine(cr, Finish::Of(WOOD, 0.45), {18, 12, 64, 80}, IOL, 0.5);
  RoundedRect(cr, 26, 22, 48, 62, 4);
  Part(cr, Finish::Of(WHITE, 0.15), {26, 22, 48, 62}, IOL * 0.6);
  RoundedRect(cr, 36, 6, 28, 14, 4);
  Shine(cr, Finish::Of(wk::STEEL, 0.5), {36, 6, 28, 14}, IOL, 0.6);
  for (int i = 0; i < 3; ++i) {
    double y = 36 + i * 15;
    Line(cr, 46, y, 68, y, 4, Hex(0xc9c2b8));
    cairo_new_path(cr);
    cairo_move_to(cr, 31, y);
    cairo_line_to(cr, 35, y + 4);
    cairo_line_to(cr, 42, y - 5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 4.5);
    SetColor(cr, i < 2 ? CASH_GREEN : Hex(0xd9d4cc));
    cairo_stroke(cr);
  }
}

void IconProfile(cairo_t* cr) {
  Circle(cr, 50, 50, 40);
  Shine(cr, Finish::Of(SKY, 0.5), {10, 10, 80, 80}, IOL, 0.8);
  cairo_save(cr);
  Circle(cr, 50, 50, 36);
  cairo_clip(cr);
  Circle(cr, 50, 40, 14);
  Ellipse(cr, 50, 84, 28, 22);
  Lit(cr, Finish::Of(Hex(0xfff4dc), 0.3), {22, 26, 56, 70}, false);
  cairo_new_path(cr);
  cairo_restore(cr);
  Circle(cr, 50, 40, 14);
  Outline(cr, IOL * 0.7);
  cairo_new_path(cr);
}

void IconBoost(cairo_t* cr) {
  RoundedRect(cr, 40, 8, 20, 10, 3);
  Part(cr, Finish::Of(Hex(0xd9dee8)), {40, 8, 20, 10}, IOL);
  RoundedRect(cr, 24, 16, 52, 78, 10);
  Shine(cr, Finish::Of(ENERGY, 0.55), {24, 16, 52, 78}, IOL, 0.9);
  wk::Bolt(cr, 50, 56, 44, Hex(0xfff27a));
}

void IconGems(cairo_t* cr) {
  // A faceted gem: crown on top, pavilion below.
  Finish f = Finish::Of(GEM_PINK, 0.6);
  Polygon(cr, {{26, 34}, {38, 18}, {62, 18}, {74, 34}, {50, 86}});
  Shine(cr, f, {26, 18, 48, 68}, IOL, 0.8);
  Polygon(cr, {{26, 34}, {74, 34}, {50, 86}});
  Fill(cr, Darker(GEM_PINK, 0.15), 0.55);
  Polygon(cr, {{38, 34}, {62, 34}, {50, 86}});
  Fill(cr, Lighter(GEM_PINK, 0.25), 0.6);
  Line(cr, 26, 34, 74, 34, 1.6, INK, 0.5);
  Sparkle(cr, 40, 26, 8);
}

void IconTimeWarp(cairo_t* cr) {
  // An hourglass with sand running.
  Finish frame = Finish::Of(WOOD, 0.45);
  cairo_new_path(cr);
  cairo_move_to(cr, 28, 18);
  cairo_line_to(cr, 72, 18);
  cairo_curve_to(cr, 72, 40, 56, 44, 54, 50);
  cairo_curve_to(cr, 56, 56, 72, 60, 72, 82);
  cairo_line_to(cr, 28, 82);
  cairo_curve_to(cr, 28, 60, 44, 56, 46, 50);
  cairo_curve_to(cr, 44, 44, 28, 40, 28, 18);
  cairo_close_path(cr);
  Shine(cr, Finish::Of(Lighter(wk::GLASS, 0.4), 0.4), {28, 18, 44, 64}, IOL, 1);
  Polygon(cr, {{36, 30}, {64, 30}, {52, 46}, {48, 46}});
  Fill(cr, Hex(0xffc93a));
  Polygon(cr, {{34, 80}, {50, 62}, {66, 80}});
  Fill(cr, Hex(0xffc93a));
  Line(cr, 50, 48, 50, 72, 2, Hex(0xffc93a));
  for (double y : {10.0, 82.0}) {
    RoundedRect(cr, 20, y, 60, 9, 3);
    Shine(cr, frame, {20, y, 60, 9}, IOL, 0.5);
  }
}

void IconUpgrades(cairo_t* cr) {
  Circle(cr, 50, 50, 40);
  Shine(cr, Finish::Of(CASH_GREEN, 0.55), {10, 10, 80, 80}, IOL, 0.8);
  Polygon(cr, {{50, 18}, {76, 48}, {60, 48}, {60, 78}, {40, 78}, {40, 48}, {24, 48}});
  Shine(cr, Finish::Of(WHITE, 0.25), {24, 18, 52, 60}, IOL * 0.8, 0);
  Sparkle(cr, 76, 22, 9, 1, Hex(0xfff6b0));
}

void IconSettings(cairo_t* cr) {
  wk::Cogwheel(cr, 50, 50, 40, 31, 10, 12, 0.1, Finish::Of(wk::STEEL, 0.55), IOL, 0.8);
  Circle(cr, 50, 50, 20);
  cairo_set_line_width(cr, 3);
  SetColor(cr, Darker(wk::STEEL, 0.35), 0.8);
  cairo_stroke(cr);
}

void NavIcon(cairo_t* cr, double w, double h, int v) {
  UnitSpace(cr, w, h, 100, 100, 0.04);
  switch (v) {
    case 0: IconHome(cr); break;
    case 1: IconShop(cr); break;
    case 2: IconQuests(cr); break;
    case 3: IconProfile(cr); break;
    case 4: IconBoost(cr); break;
    case 5: IconGems(cr); break;
    case 6: IconTimeWarp(cr); break;
    case 7: IconUpgrades(cr); break;
    default: IconSettings(cr); break;
  }
}

constexpr const char* kNavNames[] = {"home", "shop",     "quests",   "profile", "boost",
                                     "gems", "timewarp", "upgrades", "settings"};

// ---------------------------------------------------------------- bin

// The selling bin: a ribbed can with a coin badge; variant 1 has its lid raised, for when an
// item hovers over it.
void Bin(cairo_t* cr, double w, double h, int v) {
  UnitSpace(cr, w, h, 90, 100, 0.02);
  bool open = v == 1;
  Finish can = Finish::Of(Hex(0x4fa0d8), 0.5);
  wk::Shadow(cr, 45, 94, 34, 5, 0.3);
  Polygon(cr, {{14, 30}, {76, 30}, {70, 94}, {20, 94}});
  Shine(cr, can, {14, 30, 62, 64}, IOL, 0.6);
  for (int i = 1; i < 5; ++i) {
    double t = i / 5.0;
    Line(cr, 14 + 62 * t, 36, 20 + 50 * t, 88, 2.6, Darker(can.base, 0.25), 0.6);
  }
  // Coin badge.
  Circle(cr, 45, 62, 14);
  Shine(cr, Finish::Of(GOLD, 0.6), {31, 48, 28, 28}, IOL, 1);
  Circle(cr, 45, 62, 10);
  cairo_set_line_width(cr, 1.6);
  SetColor(cr, Darker(GOLD, 0.35), 0.8);
  cairo_stroke(cr);
  // An embossed S with its bar: upper bowl drawn against the clock from its upper right end
  // over the top to the middle, lower bowl with the clock from the middle round to its end.
  cairo_new_path(cr);
  cairo_arc_negative(cr, 45, 58.6, 3.4, -PI / 6, -1.5 * PI);
  cairo_arc(cr, 45, 65.4, 3.4, -PI / 2, PI * 5 / 6);
  cairo_set_line_width(cr, 2.4);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  SetColor(cr, Darker(GOLD, 0.45));
  cairo_stroke(cr);
  Line(cr, 45, 52.5, 45, 71.5, 1.6, Darker(GOLD, 0.45));
  // Lid.
  cairo_save(cr);
  if (open) {
    // Lifted and tipped back, as if pushed up from inside.
    cairo_translate(cr, 45, 14);
    cairo_rotate(cr, -0.22);
    cairo_translate(cr, -45, -26);
  }
  RoundedRect(cr, 36, 12, 18, 10, 4);
  Part(cr, Finish::Of(Hex(0x2f6fb0)), {36, 12, 18, 10}, IOL);
  RoundedRect(cr, 8, 20, 74, 12, 5);
  Shine(cr, Finish::Of(Hex(0x3f8fd0), 0.5), {8, 20, 74, 12}, IOL, 0.7);
  cairo_restore(cr);
  if (open) {
    Ellipse(cr, 45, 31, 28, 4);
    Fill(cr, INK, 0.7);
  }
}

// ---------------------------------------------------------------- bars

constexpr Rgb kBarColours[] = {Hex(0x52c84a), Hex(0x3f8ff0), Hex(0xffc93a),
                               Hex(0xff9a2e), Hex(0xa35ee8), Hex(0xef4f5f)};
constexpr const char* kBarNames[] = {"green", "blue", "yellow", "orange", "purple", "red"};

// The back of a progress bar: a dark sunken pill.
void BarBack(cairo_t* cr, double w, double h, int) {
  double lw = FrameLine(h) * 0.8, r = (h - lw) / 2;
  RoundedRect(cr, lw / 2, lw / 2, w - lw, h - lw, r);
  FillVertical(cr, Hex(0x241c34), Hex(0x3e3458), 0, h);
  Ink(cr, lw);
  cairo_new_path(cr);
  cairo_move_to(cr, r, h - lw * 1.4);
  cairo_line_to(cr, w - r, h - lw * 1.4);
  cairo_set_line_width(cr, std::max(1.0, lw * 0.5));
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  SetColor(cr, WHITE, 0.18);
  cairo_stroke(cr);
}

// The fill of a progress bar, drawn inset so that laid over the back in the same rectangle
// the back's rim shows around it. The renderer crops it from the right for the fill amount.
void BarFill(cairo_t* cr, double w, double h, int v) {
  Rgb c = kBarColours[std::clamp(v, 0, 5)];
  double in = std::max(1.5, h * 0.14), r = (h - 2 * in) / 2;
  double x = in, y = in, bw = w - 2 * in, bh = h - 2 * in;
  if (bw <= 0 || bh <= 0) return;
  RoundedRect(cr, x, y, bw, bh, r);
  Vertical3(cr, ToneOf(c), y, y + bh);
  cairo_new_path(cr);
  RoundedRect(cr, x + r * 0.5, y + bh * 0.12, bw - r, bh * 0.34, bh * 0.17);
  Fill(cr, WHITE, 0.38);
}

// The splash screen's loading bar: thicker, with a light frame, and a striped fill.
void SplashBarBack(cairo_t* cr, double w, double h, int) {
  double lw = FrameLine(h), r = (h - lw) / 2;
  RoundedRect(cr, lw / 2, lw / 2, w - lw, h - lw, r);
  FillVertical(cr, Hex(0x2a2040), Hex(0x4a3c6a), 0, h);
  cairo_set_line_width(cr, lw * 1.6);
  SetColor(cr, WHITE, 0.95);
  cairo_stroke_preserve(cr);
  Ink(cr, lw * 0.5);
  cairo_new_path(cr);
}

void SplashBarFill(cairo_t* cr, double w, double h, int) {
  double in = h * 0.2, r = (h - 2 * in) / 2;
  double x = in, y = in, bw = w - 2 * in, bh = h - 2 * in;
  if (bw <= 0 || bh <= 0) return;
  cairo_save(cr);
  RoundedRect(cr, x, y, bw, bh, r);
  cairo_clip_preserve(cr);
  Vertical3(cr, ToneOf(Hex(0xffa83a)), y, y + bh);
  cairo_new_path(cr);
  // Candy stripes leaning right.
  for (double sx = x - bh; sx < x + bw + bh; sx += bh * 1.4)
    Polygon(cr, {{sx, y + bh}, {sx + bh * 0.6, y + bh}, {sx + bh * 1.2, y}, {sx + bh * 0.6, y}});
  Fill(cr, Hex(0xffe07a), 0.45);
  RoundedRect(cr, x + r * 0.5, y + bh * 0.12, bw - r, bh * 0.3, bh * 0.15);
  Fill(cr, WHITE, 0.4);
  cairo_restore(cr);
}

// ---------------------------------------------------------------- board cells

// A board tile in near-white, so the machine's tile colour tints it; variant 0 light, 1 dark,
// 2 locked (with a padlock).
void Cell(cairo_t* cr, double w, double h, int v) {
  double s = std::min(w, h), m = s * 0.04, r = s * 0.18, lip = s * 0.07;
  double x = (w - s) / 2 + m, y = (h - s) / 2 + m, e = s - 2 * m;
  bool dark = v == 1, locked = v == 2;
  Rgb top = dark ? Hex(0xdadce8) : WHITE, bottom = dark ? Hex(0xc5c8d8) : Hex(0xeceef5);
  if (locked) top = Hex(0xb9bccb), bottom = Hex(0xa4a8ba);
  RoundedRect(cr, x, y + lip, e, e - lip, r);
  Fill(cr, Mix(bottom, INK, 0.28));
  RoundedRect(cr, x, y, e, e - lip, r);
  FillVertical(cr, top, bottom, y, y + e - lip);
  cairo_new_path(cr);
  RoundedRect(cr, x + e * 0.08, y + e * 0.06, e * 0.84, e * 0.2, e * 0.1);
  Fill(cr, WHITE, 0.45);
  RoundedRect(cr, x, y, e, e, r);
  Ink(cr, std::max(1.0, s * 0.018), 0.35);
  cairo_new_path(cr);
  if (locked) wk::Padlock(cr, x + e / 2, y + e / 2 - lip / 2, e * 0.46);
}

// The merge highlight: a glowing ring the size of a cell.
void CellHighlight(cairo_t* cr, double w, double h, int) {
  double s = std::min(w, h), cx = w / 2, cy = h / 2;
  for (int i = 0; i < 4; ++i) {
    double e = s * (0.5 - i * 0.025);
    RoundedRect(cr, cx - e, cy - e, 2 * e, 2 * e, e * 0.36);
    Fill(cr, Hex(0xfff07a), 0.1);
  }
  double e = s * 0.42;
  RoundedRect(cr, cx - e, cy - e, 2 * e, 2 * e, e * 0.4);
  cairo_set_line_width(cr, s * 0.07);
  SetColor(cr, Hex(0xffd23a));
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, s * 0.03);
  SetColor(cr, Hex(0xfffbe0));
  cairo_stroke(cr);
  Sparkle(cr, cx - e * 0.86, cy - e * 0.86, s * 0.1);
}

// ---------------------------------------------------------------- production slots

// Variant: 0 available, 1 busy (with a small gauge), 2 locked, 3 the extra slot (with a plus),
// 4 flash overlay (white), 5 glow.
void Slot(cairo_t* cr, double w, double h, int v) {
  double s = std::min(w, h), cx = w / 2, cy = h / 2;
  if (v == 5) {
    for (int i = 0; i < 5; ++i) {
      double e = s * (0.5 - i * 0.05);
      RoundedRect(cr, cx - e, cy - e, 2 * e, 2 * e, e * 0.4);
      Fill(cr, WHITE, 0.14);
    }
    return;
  }
  double m = s * 0.05, e = s - 2 * m, r = s * 0.2, lw = std::max(1.2, s * 0.03);
  double x = (w - s) / 2 + m, y = (h - s) / 2 + m;
  if (v == 4) {
    RoundedRect(cr, x, y, e, e, r);
    Fill(cr, WHITE);
    return;
  }
  Rgb frame = v == 3   ? Hex(0xf4c430)
              : v == 2 ? Hex(0x8e92a4)
              : v == 1 ? Hex(0x52c84a)
                       : Hex(0x5fb7e8);
  Rgb well = v == 3 ? Hex(0x6a3fb0) : v == 2 ? Hex(0x5a5e70) : Hex(0x2f3a5a);
  // Frame, then the sunken well inside it.
  RoundedRect(cr, x, y, e, e, r);
  Vertical3(cr, ToneOf(frame), y, y + e);
  Ink(cr, lw);
  cairo_new_path(cr);
  double in = s * 0.09;
  RoundedRect(cr, x + in, y + in, e - 2 * in, e - 2 * in, r * 0.7);
  FillVertical(cr, Darker(well, 0.25), Lighter(well, 0.1), y + in, y + e - in);
  cairo_new_path(cr);
  RoundedRect(cr, x + in, y + in, e - 2 * in, e - 2 * in, r * 0.7);
  cairo_set_line_width(cr, std::max(1.0, lw * 0.6));
  SetColor(cr, INK, 0.5);
  cairo_stroke(cr);
  RoundedRect(cr, x + e * 0.12, y + e * 0.03, e * 0.76, in * 0.5, in * 0.25);
  Fill(cr, WHITE, 0.4);
  double inner = e - 2 * in;
  switch (v) {
    case 0: {
      // An empty, usable slot: a faint cog and a dashed ring inviting an item.
      Gear(cr, cx, cy, inner * 0.3, inner * 0.24, 10, inner * 0.1);
      cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
      Fill(cr, WHITE, 0.16);
      cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
      RoundedRect(cr, x + in * 1.6, y + in * 1.6, e - 3.2 * in, e - 3.2 * in, r * 0.5);
      std::array<double, 2> dash{s * 0.06, s * 0.05};
      cairo_set_dash(cr, dash.data(), 2, 0);
      cairo_set_line_width(cr, std::max(1.0, s * 0.02));
      SetColor(cr, WHITE, 0.4);
      cairo_stroke(cr);
      cairo_set_dash(cr, nullptr, 0, 0);
      break;
    }
    case 1: {
      // Busy: a small dial in the lower right with its needle past the middle.
      double gr = inner * 0.17, gx = x + e - in - gr * 1.25, gy = y + e - in - gr * 0.5;
      cairo_new_path(cr);
      cairo_arc(cr, gx, gy, gr, PI, 2 * PI);
      cairo_close_path(cr);
      SetColor(cr, Hex(0xfffaf0));
      cairo_fill_preserve(cr);
      Ink(cr, std::max(1.0, lw * 0.6));
      cairo_new_path(cr);
      cairo_arc(cr, gx, gy, gr * 0.72, PI * 1.55, PI * 1.95);
      cairo_set_line_width(cr, gr * 0.22);
      SetColor(cr, Hex(0x52c84a));
      cairo_stroke(cr);
      Line(cr, gx, gy, gx + gr * 0.8 * std::cos(PI * 1.7), gy + gr * 0.8 * std::sin(PI * 1.7),
           std::max(1.0, gr * 0.14), RUBY);
      break;
    }
    case 2: wk::Padlock(cr, cx, cy, inner * 0.62); break;
    case 3: {
      // The extra slot: a bold plus and a little crown of stars.
      double a = inner * 0.24, t = inner * 0.1;
      Polygon(cr, {{cx - t, cy - a},
                   {cx + t, cy - a},
                   {cx + t, cy - t},
                   {cx + a, cy - t},
                   {cx + a, cy + t},
                   {cx + t, cy + t},
                   {cx + t, cy + a},
                   {cx - t, cy + a},
                   {cx - t, cy + t},
                   {cx - a, cy + t},
                   {cx - a, cy - t},
                   {cx - t, cy - t}});
      SetColor(cr, WHITE);
      cairo_fill_preserve(cr);
      Ink(cr, std::max(1.0, lw * 0.7), 0.6);
      cairo_new_path(cr);
      Sparkle(cr, x + in * 2.2, y + in * 2.2, inner * 0.1, 0.9, Hex(0xfff2b0));
      Sparkle(cr, x + e - in * 2.2, y + e - in * 2.2, inner * 0.08, 0.9, Hex(0xfff2b0));
      break;
    }
    default: break;
  }
}

// A dashed empty place (a storage slot with nothing in it).
void EmptySlot(cairo_t* cr, double w, double h, int) {
  double s = std::min(w, h), m = s * 0.08, e = s - 2 * m;
  double x = (w - s) / 2 + m, y = (h - s) / 2 + m;
  RoundedRect(cr, x, y, e, e, s * 0.18);
  SetColor(cr, INK, 0.18);
  cairo_fill_preserve(cr);
  std::array<double, 2> dash{s * 0.08, s * 0.06};
  cairo_set_dash(cr, dash.data(), 2, 0);
  cairo_set_line_width(cr, std::max(1.0, s * 0.03));
  SetColor(cr, WHITE, 0.7);
  cairo_stroke(cr);
}

// ---------------------------------------------------------------- splash

void Cog(cairo_t* cr, double w, double h, int v) {
  UnitSpace(cr, w, h, 100, 100, 0.02);
  bool big = v == 0;
  Rgb c = big ? Hex(0x9aa6b6) : Hex(0xf4b43a);
  int teeth = big ? 12 : 8;
  double tip = 48, root = big ? 40 : 37;
  wk::Cogwheel(cr, 50, 50, tip, root, teeth, big ? 12 : 10, 0, Finish::Of(c, 0.55), 0.55, 0.9);
  // Spoke windows and a hub with bolts.
  int spokes = big ? 6 : 4;
  for (int i = 0; i < spokes; ++i) {
    double a = i * 2 * PI / spokes + PI / spokes;
    cairo_new_sub_path(cr);
    cairo_arc(cr, 50, 50, root - 8, a - PI / spokes * 0.6, a + PI / spokes * 0.6);
    cairo_arc_negative(cr, 50, 50, 22, a + PI / spokes * 0.45, a - PI / spokes * 0.45);
    cairo_close_path(cr);
  }
  SetColor(cr, Mix(Darker(c, 0.45), INK, 0.3), 0.85);
  cairo_fill_preserve(cr);
  Outline(cr, 0.4);
  cairo_new_path(cr);
  Circle(cr, 50, 50, 18);
  CircleHole(cr, 50, 50, big ? 12 : 10);
  Shine(cr, Finish::Of(Lighter(c, 0.15), 0.5), {32, 32, 36, 36}, 0.5, 0.6);
  wk::RivetRow(cr, 50, 36.5, 0, 1, 2, Finish::Of(c));
  wk::RivetRow(cr, 50, 63.5, 0, 1, 2, Finish::Of(c));
  wk::RivetRow(cr, 36.5, 50, 27, 2, 2, Finish::Of(c));
}

// The splash backdrop: a warm sky with soft rays and big faint cogs in the corners.
void SplashBackground(cairo_t* cr, double w, double h, int) {
  cairo_rectangle(cr, 0, 0, w, h);
  cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
  cairo_pattern_add_color_stop_rgb(p, 0, 0.42, 0.78, 1.0);
  cairo_pattern_add_color_stop_rgb(p, 0.55, 0.56, 0.86, 1.0);
  cairo_pattern_add_color_stop_rgb(p, 1, 1.0, 0.86, 0.58);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  double cx = w / 2, cy = h * 0.38, R = std::hypot(w, h);
  for (int i = 0; i < 16; i += 2) {
    double a0 = i * PI / 8, a1 = a0 + PI / 8;
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx + R * std::cos(a0), cy + R * std::sin(a0));
    cairo_line_to(cr, cx + R * std::cos(a1), cy + R * std::sin(a1));
    cairo_close_path(cr);
  }
  Fill(cr, WHITE, 0.12);
  double s = std::min(w, h);
  Gear(cr, 0, h, s * 0.42, s * 0.35, 12, s * 0.12, 0.2);
  Gear(cr, w, 0, s * 0.34, s * 0.28, 10, s * 0.1, 0.1);
  Gear(cr, w * 1.02, h * 0.86, s * 0.22, s * 0.18, 8, s * 0.07);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  Fill(cr, WHITE, 0.16);
}

// ---------------------------------------------------------------- tutorial and messages

// A speech bubble with its tail at the lower left (flip it for the other side).
void Bubble(cairo_t* cr, double w, double h, int) {
  double s = std::min(w, h), lw = FrameLine(s) * 0.8, tail = h * 0.2, r = Clamp(s * 0.22, 6, 40);
  double x = lw / 2, y = lw / 2, bw = w - lw, bh = h - lw - tail;
  auto shape = [&](double dy) {
    cairo_new_path(cr);
    double tx = x + std::min(bw * 0.18, r + tail);
    cairo_move_to(cr, x + r, y + dy);
    cairo_arc(cr, x + bw - r, y + r + dy, r, -PI / 2, 0);
    cairo_arc(cr, x + bw - r, y + bh - r + dy, r, 0, PI / 2);
    cairo_line_to(cr, tx + tail * 0.9, y + bh + dy);
    cairo_line_to(cr, tx - tail * 0.3, y + bh + tail * 0.95 + dy - lw / 2);
    cairo_line_to(cr, tx, y + bh + dy);
    cairo_arc(cr, x + r, y + bh - r + dy, r, PI / 2, PI);
    cairo_arc(cr, x + r, y + r + dy, r, PI, 1.5 * PI);
    cairo_close_path(cr);
  };
  shape(lw * 1.5);
  Fill(cr, SHADOW, 0.2);
  shape(0);
  FillVertical(cr, WHITE, Hex(0xf1f3fa), y, y + bh);
  Ink(cr, lw);
  cairo_new_path(cr);
}

// The tutorial hand: a white glove pointing up and a little left with its index finger; the
// fingertip is near (0.30, 0.05) of the picture.
void Hand(cairo_t* cr, double w, double h, int) {
  UnitSpace(cr, w, h, 80, 100, 0.02);
  cairo_translate(cr, 40, 60);
  cairo_rotate(cr, -0.3);
  cairo_translate(cr, -40, -60);
  Finish glove = Finish::Of(Hex(0xfdfcff), 0.3);
  // Cuff first: the glove's union is shaded over it.
  RoundedRect(cr, 24, 80, 36, 17, 5);
  Shine(cr, Finish::Of(SKY, 0.5), {24, 80, 36, 17}, IOL, 0.6);
  // The glove as one union: fist, curled knuckles, pointing finger, thumb.
  cairo_new_path(cr);
  RoundedRect(cr, 22, 42, 38, 42, 15);
  Circle(cr, 57, 49, 8.5);
  Circle(cr, 60, 61, 8.5);
  Circle(cr, 58, 73, 8);
  RoundedRect(cr, 27, 4, 17, 50, 8.5);
  cairo_new_sub_path(cr);
  cairo_move_to(cr, 24, 66);
  cairo_curve_to(cr, 10, 62, 8, 50, 14, 45);
  cairo_curve_to(cr, 20, 41, 26, 48, 30, 54);
  cairo_close_path(cr);
  ShadeUnion(cr, glove, {8, 4, 62, 80}, 0.6, IOL);
  // Creases between the curled fingers and the nail of the pointing one.
  for (double y : {55.0, 67.0}) Line(cr, 49, y, 60, y + 0.5, 1.6, INK, 0.35);
  Line(cr, 44, 26, 44, 48, 1.4, INK, 0.18);
  RoundedRect(cr, 31, 7, 9, 8, 3.5);
  Fill(cr, Hex(0xe8ecf6));
}

// A notification toast: a dark translucent pill with a light rim.
void Toast(cairo_t* cr, double w, double h, int) {
  double lw = FrameLine(h) * 0.6, r = (h - lw) / 2;
  RoundedRect(cr, lw / 2, lw / 2 + h * 0.04, w - lw, h - lw - h * 0.04, r);
  Fill(cr, SHADOW, 0.25);
  RoundedRect(cr, lw / 2, lw / 2, w - lw, h - lw - h * 0.04, r);
  FillVertical(cr, Hex(0x3a3054), Hex(0x241c36), 0, h);
  cairo_set_line_width(cr, lw);
  SetColor(cr, Hex(0xb9a8ff), 0.7);
  cairo_stroke(cr);
}

// The back of a counter in the top bar: a darker translucent pill.
void CounterPill(cairo_t* cr, double w, double h, int) {
  double lw = FrameLine(h) * 0.5, r = (h - lw) / 2;
  RoundedRect(cr, lw / 2, lw / 2, w - lw, h - lw, r);
  SetColor(cr, SHADOW, 0.45);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, lw);
  SetColor(cr, WHITE, 0.35);
  cairo_stroke(cr);
}

// The alert badge of a button: a red disc with an exclamation mark.
void AlertBadge(cairo_t* cr, double w, double h, int) {
  UnitSpace(cr, w, h, 100, 100, 0.02);
  Circle(cr, 50, 50, 46);
  Shine(cr, Finish::Of(Hex(0xef3f4f), 0.55), {4, 4, 92, 92}, 1, 1);
  RoundedRect(cr, 42, 18, 16, 44, 8);
  Circle(cr, 50, 76, 8.5);
  SetColor(cr, WHITE);
  cairo_fill(cr);
}

}  // namespace

void RegisterInterfaceArt(std::vector<PictureDef>& out) {
  wk::Add<Panel>(out, "ui/panel", 0.75f, 1);
  wk::Add<Panel>(out, "ui/panel/plain", 0.75f, 0);
  for (int m = 0; m < 4; ++m) wk::Add<Panel>(out, "ui/panel/" + std::to_string(m), 0.75f, 2 + m);
  wk::Add<PanelInset>(out, "ui/panel/inset", 1.5f);
  wk::Add<PanelRow>(out, "ui/panel/row", 4.0f);
  wk::Add<Ribbon>(out, "ui/ribbon", 4.0f);
  for (int c = 0; c < 6; ++c) {
    std::string id = std::string("ui/button/") + kButtonNames[c];
    wk::Add<Button>(out, id, 2.6f, c * 2);
    wk::Add<Button>(out, id + "/pressed", 2.6f, c * 2 + 1);
  }
  wk::Add<RoundButton>(out, "ui/button/close", 1.0f, 0);
  wk::Add<RoundButton>(out, "ui/button/close/pressed", 1.0f, 1);
  wk::Add<RoundButton>(out, "ui/button/back", 1.0f, 2);
  wk::Add<RoundButton>(out, "ui/button/back/pressed", 1.0f, 3);
  wk::Add<NavBar>(out, "ui/navbar", 5.4f);
  wk::Add<NavHighlight>(out, "ui/navbar/highlight", 1.0f);
  for (int i = 0; i < 9; ++i) wk::Add<NavIcon>(out, std::string("ui/nav/") + kNavNames[i], 1.0f, i);
  wk::Add<Bin>(out, "ui/bin", 0.9f, 0);
  wk::Add<Bin>(out, "ui/bin/open", 0.9f, 1);
  wk::Add<BarBack>(out, "ui/bar/back", 6.0f);
  for (int c = 0; c < 6; ++c)
    wk::Add<BarFill>(out, std::string("ui/bar/fill/") + kBarNames[c], 6.0f, c);
  wk::Add<Cell>(out, "ui/cell/light", 1.0f, 0);
  wk::Add<Cell>(out, "ui/cell/dark", 1.0f, 1);
  wk::Add<Cell>(out, "ui/cell/locked", 1.0f, 2);
  wk::Add<CellHighlight>(out, "ui/cell/highlight", 1.0f);
  wk::Add<Slot>(out, "ui/slot/production", 1.0f, 0);
  wk::Add<Slot>(out, "ui/slot/production/busy", 1.0f, 1);
  wk::Add<Slot>(out, "ui/slot/production/locked", 1.0f, 2);
  wk::Add<Slot>(out, "ui/slot/vip", 1.0f, 3);
  wk::Add<Slot>(out, "ui/slot/flash", 1.0f, 4);
  wk::Add<Slot>(out, "ui/slot/glow", 1.0f, 5);
  wk::Add<EmptySlot>(out, "ui/slot/empty", 1.0f);
  wk::Add<Cog>(out, "ui/cog/big", 1.0f, 0);
  wk::Add<Cog>(out, "ui/cog/small", 1.0f, 1);
  wk::Add<SplashBarBack>(out, "ui/splash/bar/back", 8.0f);
  wk::Add<SplashBarFill>(out, "ui/splash/bar/fill", 8.0f);
  wk::Add<SplashBackground>(out, "ui/splash/background", 9.0f / 16);
  wk::Add<Bubble>(out, "ui/bubble", 2.2f);
  wk::Add<Hand>(out, "ui/hand", 0.8f);
  wk::Add<Toast>(out, "ui/toast", 5.0f);
  wk::Add<CounterPill>(out, "ui/pill", 3.5f);
  wk::Add<AlertBadge>(out, "ui/badge/alert", 1.0f);
}

}  // namespace mm::art
