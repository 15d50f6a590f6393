// The slot machine's pictures: the cabinet, the reel windows, the payline's pointers, the prize
// icons that have no reward picture of their own (a heap of gems, one big gem, a sack of cash)
// and the reels' filler symbols (cherries, a seven, a bell, a star). It owns their ids
// (docs/art.md lists them) and their drawings; it relies on ArtKit for the look. The other
// prizes show their reward icons.
#include <cmath>
#include <string>

#include "art/ArtGroups.h"
#include "platform/art/ArtKit.h"

namespace mm::art {

namespace slots {

using kit::Finish;
using kit::Rgb;

namespace {
constexpr double PI = 3.14159265358979323846;
constexpr Rgb CABINET_RED = kit::Hex(0xd8344a);
constexpr Rgb TRIM_GOLD = kit::Hex(0xf4c430);
constexpr Rgb BULB = kit::Hex(0xfff1a8);
constexpr Rgb GEM_PINK = kit::Hex(0xf05aa0);
constexpr Rgb SACK = kit::Hex(0xc9a066);

// A faceted gem seen from the front: crown, girdle and pavilion, with a glint.
void Gem(cairo_t* cr, double cx, double cy, double w, double h, Rgb c) {
  const double top = cy - h * 0.45, girdle = cy - h * 0.12, bottom = cy + h * 0.5;
  kit::Polygon(cr, {{cx - w * 0.3, top},
                    {cx + w * 0.3, top},
                    {cx + w * 0.5, girdle},
                    {cx, bottom},
                    {cx - w * 0.5, girdle}});
  kit::Shade(cr, Finish::Of(c, 0.6), {cx - w / 2, top, w, bottom - top});
  kit::Line(cr, cx - w * 0.5, girdle, cx + w * 0.5, girdle, w * 0.03, kit::Lighter(c, 0.5), 0.8);
  kit::Line(cr, cx - w * 0.14, top, cx - w * 0.2, girdle, w * 0.025, kit::Lighter(c, 0.6), 0.7);
  kit::Line(cr, cx + w * 0.14, top, cx + w * 0.2, girdle, w * 0.025, kit::Lighter(c, 0.6), 0.7);
  kit::Line(cr, cx - w * 0.2, girdle, cx, bottom, w * 0.025, kit::Darker(c, 0.2), 0.5);
  kit::Line(cr, cx + w * 0.2, girdle, cx, bottom, w * 0.025, kit::Darker(c, 0.2), 0.5);
  kit::Sparkle(cr, cx - w * 0.2, top + h * 0.12, w * 0.12);
}

void GoldCoin(cairo_t* cr, double cx, double cy, double r) {
  kit::Circle(cr, cx, cy, r);
  kit::Shade(cr, Finish::Of(TRIM_GOLD, 0.55), {cx - r, cy - r, 2 * r, 2 * r});
  kit::Circle(cr, cx, cy, r * 0.72);
  kit::Outline(cr, 0.5, kit::Darker(TRIM_GOLD, 0.35), 0.8);
  cairo_new_path(cr);
}

// ---------------------------------------------------------------- prizes

void GemHeap(cairo_t* cr, double w, double h, int) {
  kit::UnitSpace(cr, w, h);
  kit::DropShadow(cr, 50, 90, 40, 6);
  kit::Glow(cr, 50, 52, 48, kit::Lighter(GEM_PINK, 0.4), 0.45);
  Gem(cr, 24, 72, 30, 26, kit::Hex(0x4fa8f0));
  Gem(cr, 76, 72, 30, 26, kit::Hex(0x5fd17a));
  Gem(cr, 38, 56, 34, 30, kit::Hex(0xc45ae8));
  Gem(cr, 64, 56, 34, 30, kit::Hex(0xffc94a));
  Gem(cr, 50, 38, 46, 40, GEM_PINK);
  kit::Sparkle(cr, 84, 26, 6);
  kit::Sparkle(cr, 16, 40, 4.5);
}

void OneGem(cairo_t* cr, double w, double h, int) {
  kit::UnitSpace(cr, w, h);
  kit::DropShadow(cr, 50, 90, 30, 5.5);
  kit::Glow(cr, 50, 50, 44, kit::Lighter(GEM_PINK, 0.4), 0.35);
  Gem(cr, 50, 50, 64, 60, GEM_PINK);
}

void CashSack(cairo_t* cr, double w, double h, int) {
  kit::UnitSpace(cr, w, h);
  kit::DropShadow(cr, 50, 91, 38, 6);
  // The sack: a round belly, a gathered neck and a tie.
  cairo_move_to(cr, 40, 30);
  cairo_curve_to(cr, 14, 42, 10, 88, 50, 88);
  cairo_curve_to(cr, 90, 88, 86, 42, 60, 30);
  cairo_close_path(cr);
  kit::Shade(cr, Finish::Of(SACK, 0.5), {12, 30, 76, 58});
  kit::Polygon(cr, {{38, 12}, {62, 12}, {58, 30}, {42, 30}});
  kit::Shade(cr, Finish::Of(SACK, 0.5), {38, 12, 24, 18});
  kit::RoundedRect(cr, 36, 26, 28, 7, 3);
  kit::ShadeFlat(cr, Finish::Of(kit::RUBY, 0.5), {36, 26, 28, 7});
  // A gold coin sign on the belly.
  GoldCoin(cr, 50, 62, 15);
  kit::Line(cr, 50, 53, 50, 71, 3.2, kit::Darker(TRIM_GOLD, 0.45));
  kit::Line(cr, 45, 57, 55, 57, 3, kit::Darker(TRIM_GOLD, 0.45));
  kit::Line(cr, 45, 67, 55, 67, 3, kit::Darker(TRIM_GOLD, 0.45));
  GoldCoin(cr, 20, 82, 10);
  GoldCoin(cr, 82, 80, 9);
  kit::Sparkle(cr, 74, 36, 5);
}

// ---------------------------------------------------------------- filler symbols

void Cherries(cairo_t* cr) {
  kit::Line(cr, 36, 62, 56, 20, 4, kit::Hex(0x3c8a3a));
  kit::Line(cr, 66, 64, 56, 20, 4, kit::Hex(0x3c8a3a));
  cairo_move_to(cr, 56, 20);
  cairo_curve_to(cr, 66, 10, 80, 14, 84, 22);
  cairo_curve_to(cr, 74, 28, 62, 26, 56, 20);
  kit::Shade(cr, Finish::Of(kit::MEADOW, 0.5), {56, 10, 28, 18});
  kit::Circle(cr, 34, 70, 17);
  kit::Shade(cr, Finish::Of(kit::RUBY, 0.6), {17, 53, 34, 34});
  kit::Circle(cr, 67, 72, 17);
  kit::Shade(cr, Finish::Of(kit::RUBY, 0.6), {50, 55, 34, 34});
}

void Seven(cairo_t* cr) {
  kit::Polygon(cr, {{20, 16}, {82, 16}, {82, 30}, {52, 88}, {34, 88}, {62, 32}, {20, 32}});
  kit::Shade(cr, Finish::Of(kit::RUBY, 0.6), {20, 16, 62, 72}, 1.3);
  kit::Sparkle(cr, 78, 18, 6);
}

void Bell(cairo_t* cr) {
  kit::Circle(cr, 50, 84, 8);
  kit::ShadeFlat(cr, Finish::Of(kit::Hex(0xb07a18), 0.5), {42, 76, 16, 16});
  cairo_move_to(cr, 50, 14);
  cairo_curve_to(cr, 30, 14, 28, 40, 26, 58);
  cairo_curve_to(cr, 24, 70, 14, 72, 14, 80);
  cairo_line_to(cr, 86, 80);
  cairo_curve_to(cr, 86, 72, 76, 70, 74, 58);
  cairo_curve_to(cr, 72, 40, 70, 14, 50, 14);
  cairo_close_path(cr);
  kit::Shade(cr, Finish::Of(TRIM_GOLD, 0.6), {14, 14, 72, 66});
  kit::Circle(cr, 50, 12, 5);
  kit::ShadeFlat(cr, Finish::Of(TRIM_GOLD, 0.5), {45, 7, 10, 10});
}

void LuckyStar(cairo_t* cr) {
  kit::Glow(cr, 50, 52, 46, kit::Hex(0xffe680), 0.5);
  kit::Star(cr, 50, 53, 40, 18, 5);
  kit::Shade(cr, Finish::Of(kit::Hex(0xffc94a), 0.6), {10, 13, 80, 80}, 1.2);
}

using SymbolFn = void (*)(cairo_t*);
const SymbolFn SYMBOLS[] = {Cherries, Seven, Bell, LuckyStar};
constexpr int SYMBOL_COUNT = 4;

void Symbol(cairo_t* cr, double w, double h, int index) {
  kit::UnitSpace(cr, w, h);
  kit::DropShadow(cr, 50, 92, 34, 5);
  SYMBOLS[index < 0 || index >= SYMBOL_COUNT ? 0 : index](cr);
}

// ---------------------------------------------------------------- the machine

// The cabinet, 820 x 600 units: a red body in a gold frame with a row of bulbs round its face,
// and a dark recess where the three reel windows sit.
void Cabinet(cairo_t* cr, double w, double h, int) {
  kit::UnitSpace(cr, w, h, 820, 600);
  kit::RoundedRect(cr, 6, 6, 808, 588, 70);
  kit::Shade(cr, Finish::Of(TRIM_GOLD, 0.6), {6, 6, 808, 588}, 2.5);
  kit::RoundedRect(cr, 30, 30, 760, 540, 52);
  kit::Shade(cr, Finish::Of(CABINET_RED, 0.45), {30, 30, 760, 540}, 2);
  // The recess behind the windows.
  kit::RoundedRect(cr, 62, 82, 696, 436, 30);
  kit::ShadeFlat(cr, Finish::Of(kit::Hex(0x2a1430), 0.3), {62, 82, 696, 436}, 1.5);
  // Bulbs along the top and bottom edges and down the sides.
  for (int i = 0; i < 13; ++i) {
    const double x = 90 + i * 53.3;
    for (double y : {56.0, 544.0}) {
      kit::Glow(cr, x, y, 16, BULB, 0.55);
      kit::Circle(cr, x, y, 8);
      kit::ShadeFlat(cr, Finish::Of(i % 2 ? BULB : kit::Hex(0xffb347), 0.4), {x - 8, y - 8, 16, 16},
                     0.6);
    }
  }
  for (int i = 0; i < 7; ++i) {
    const double y = 120 + i * 60;
    for (double x : {46.0, 774.0}) {
      kit::Glow(cr, x, y, 14, BULB, 0.5);
      kit::Circle(cr, x, y, 7);
      kit::ShadeFlat(cr, Finish::Of(i % 2 ? kit::Hex(0xffb347) : BULB, 0.4), {x - 7, y - 7, 14, 14},
                     0.6);
    }
  }
}

// One reel window, 220 x 400 units: a white drum, shaded darker towards its top and bottom
// edges so it reads as a turning cylinder.
void ReelWindow(cairo_t* cr, double w, double h, int) {
  kit::UnitSpace(cr, w, h, 220, 400);
  kit::RoundedRect(cr, 4, 4, 212, 392, 22);
  cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, 400);
  cairo_pattern_add_color_stop_rgb(p, 0.0, 0.55, 0.5, 0.58);
  cairo_pattern_add_color_stop_rgb(p, 0.22, 0.96, 0.94, 0.92);
  cairo_pattern_add_color_stop_rgb(p, 0.5, 1.0, 1.0, 1.0);
  cairo_pattern_add_color_stop_rgb(p, 0.78, 0.96, 0.94, 0.92);
  cairo_pattern_add_color_stop_rgb(p, 1.0, 0.55, 0.5, 0.58);
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
  kit::Outline(cr, 1.5);
  cairo_new_path(cr);
}

// The shade laid over a reel window: dark at its top and bottom, clear in the middle, so icons
// fade as they turn away.
void ReelShade(cairo_t* cr, double w, double h, int) {
  kit::UnitSpace(cr, w, h, 220, 400);
  kit::RoundedRect(cr, 4, 4, 212, 392, 22);
  cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, 400);
  cairo_pattern_add_color_stop_rgba(p, 0.0, 0.16, 0.1, 0.2, 0.75);
  cairo_pattern_add_color_stop_rgba(p, 0.28, 0.16, 0.1, 0.2, 0.0);
  cairo_pattern_add_color_stop_rgba(p, 0.72, 0.16, 0.1, 0.2, 0.0);
  cairo_pattern_add_color_stop_rgba(p, 1.0, 0.16, 0.1, 0.2, 0.75);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

// A pointer at the end of the payline: a gold triangle pointing right (the left one is the
// same picture mirrored by its variant).
void PaylinePointer(cairo_t* cr, double w, double h, int mirrored) {
  kit::UnitSpace(cr, w, h);
  if (mirrored) {
    cairo_translate(cr, 100, 0);
    cairo_scale(cr, -1, 1);
  }
  kit::Polygon(cr, {{14, 14}, {90, 50}, {14, 86}});
  kit::Shade(cr, Finish::Of(TRIM_GOLD, 0.6), {14, 14, 76, 72}, 1.4);
}

// A small coin for the header message and the coin shower.
void HeaderCoin(cairo_t* cr, double w, double h, int) {
  kit::UnitSpace(cr, w, h);
  GoldCoin(cr, 50, 50, 40);
  kit::Line(cr, 50, 28, 50, 72, 7, kit::Darker(TRIM_GOLD, 0.45));
  kit::Sparkle(cr, 30, 30, 9);
}

// A twinkle for the star and sparkle effects.
void Twinkle(cairo_t* cr, double w, double h, int) {
  kit::UnitSpace(cr, w, h);
  kit::Glow(cr, 50, 50, 48, kit::Hex(0xfff1a8), 0.6);
  kit::Star(cr, 50, 50, 44, 12, 4);
  kit::ShadeFlat(cr, Finish::Of(kit::Hex(0xfff6c8), 0.3), {6, 6, 88, 88}, 0);
}

}  // namespace
}  // namespace slots

void RegisterSlotArt(std::vector<PictureDef>& out) {
  out.push_back({"slot/prize/gems", 1.0f, slots::GemHeap, 0});
  out.push_back({"slot/prize/gem", 1.0f, slots::OneGem, 0});
  out.push_back({"slot/prize/cash", 1.0f, slots::CashSack, 0});
  for (int s = 0; s < slots::SYMBOL_COUNT; ++s)
    out.push_back({"slot/symbol/" + std::to_string(s), 1.0f, slots::Symbol, s});
  out.push_back({"slot/cabinet", 820.0f / 600.0f, slots::Cabinet, 0});
  out.push_back({"slot/reel", 220.0f / 400.0f, slots::ReelWindow, 0});
  out.push_back({"slot/reel/shade", 220.0f / 400.0f, slots::ReelShade, 0});
  out.push_back({"slot/pointer", 1.0f, slots::PaylinePointer, 0});
  out.push_back({"slot/pointer/left", 1.0f, slots::PaylinePointer, 1});
  out.push_back({"slot/coin", 1.0f, slots::HeaderCoin, 0});
  out.push_back({"slot/twinkle", 1.0f, slots::Twinkle, 0});
}

}  // namespace mm::art
