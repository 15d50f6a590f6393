// The visitors over the factory and the perk's gifts: a supply crate under a striped
// parachute, a smiling sun in its rays, an investor in a top hat with a briefcase, the
// investor's speech bubble with a coin in it, and the gold coin and pink gem that drop past
// the world's top. Drawn in the items' 100 x 100 box with the kit's light, outline and
// shadow (they fly, so only the ground gifts carry a shadow). docs/art.md lists the ids.
#include <cmath>

#include "art/ArtKitWorld.h"

namespace mm::art::wk {

namespace {
using kit::Pt;

constexpr Rgb CANOPY_RED = kit::Hex(0xee4d5a);
constexpr Rgb CRATE_WOOD = kit::Hex(0xc58a4e);
constexpr Rgb SUN_YELLOW = kit::Hex(0xffc933);
constexpr Rgb SUN_ORANGE = kit::Hex(0xff9a2e);
constexpr Rgb SUIT = kit::Hex(0x34406b);
constexpr Rgb SKIN = kit::Hex(0xf2c29b);
constexpr Rgb TIE_RED = kit::Hex(0xe8394d);

void Face(cairo_t* cr, double cx, double cy, double s) {
  // Two eyes, a smile and rosy cheeks; s is the face's radius.
  for (int side : {-1, 1}) {
    kit::Ellipse(cr, cx + side * s * 0.36, cy - s * 0.12, s * 0.09, s * 0.13);
    Fill(cr, kit::INK);
    kit::Circle(cr, cx + side * s * 0.33, cy - s * 0.17, s * 0.035);
    Fill(cr, kit::WHITE);
    kit::Ellipse(cr, cx + side * s * 0.58, cy + s * 0.16, s * 0.14, s * 0.09);
    Fill(cr, kit::Hex(0xff7a7a), 0.55);
  }
  cairo_save(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cr, s * 0.08);
  cairo_arc(cr, cx, cy + s * 0.06, s * 0.3, 0.2 * PI, 0.8 * PI);
  kit::SetColor(cr, kit::INK);
  cairo_stroke(cr);
  cairo_restore(cr);
}

void Parachute(cairo_t* cr, double w, double h, int) {
  kit::UnitSpace(cr, w, h);
  // The canopy: a dome in red and cream panels, scalloped at its rim.
  const double cx = 50, top = 6, rim = 40, rx = 44;
  for (int i = 0; i < 4; ++i) {
    const double x0 = cx - rx + i * (2 * rx / 4), x1 = x0 + 2 * rx / 4;
    cairo_move_to(cr, cx, top);
    cairo_curve_to(cr, x0 + (i < 2 ? -4 : 4), top + 2, x0, rim - 16, x0, rim);
    cairo_curve_to(cr, x0 + 4, rim - 6, x1 - 4, rim - 6, x1, rim);
    cairo_curve_to(cr, x1, rim - 16, x1 + (i < 2 ? -4 : 4), top + 2, cx, top);
    cairo_close_path(cr);
    Lit(cr, Finish::Of(i % 2 == 0 ? CANOPY_RED : kit::CREAM, 0.5), {cx - rx, top, 2 * rx, rim});
    kit::Outline(cr, 0.8);
    cairo_new_path(cr);
  }
  kit::Sparkle(cr, 30, 16, 4, 0.8);
  // The lines from the rim to the crate's corners.
  for (double x : {cx - rx, cx - rx / 2, cx + rx / 2, cx + rx})
    kit::Line(cr, x, rim, x < cx ? 36 : 64, 64, 1.3, kit::INK, 0.75);
  // The crate: planks, a green cash band and a coin badge.
  kit::RoundedRect(cr, 30, 62, 40, 32, 3);
  kit::ShadeUnion(cr, Finish::Of(CRATE_WOOD, 0.5), {30, 62, 40, 32}, 0.6);
  for (double y : {72.0, 83.0}) kit::Line(cr, 32, y, 68, y, 0.9, kit::Darker(CRATE_WOOD, 0.4), 0.8);
  kit::RoundedRect(cr, 46, 62, 8, 32, 1);
  Part(cr, Finish::Of(CASH_GREEN, 0.4), {46, 62, 8, 32});
  kit::Circle(cr, 50, 78, 7.5);
  kit::ShadeUnion(cr, Finish::Of(GOLD, 0.5), {42.5, 70.5, 15, 15}, 0.8, 0.8);
  kit::Line(cr, 50, 74, 50, 82, 1.6, kit::Darker(GOLD, 0.45));
}

void Sun(cairo_t* cr, double w, double h, int) {
  kit::UnitSpace(cr, w, h);
  kit::Glow(cr, 50, 50, 50, SUN_YELLOW, 0.5);
  // Pointed rays, alternating long and short.
  for (int i = 0; i < 12; ++i) {
    const double a = i * PI / 6, r1 = i % 2 == 0 ? 47 : 40, half = 0.16;
    kit::Polygon(cr, {{50 + 27 * std::cos(a - half), 50 + 27 * std::sin(a - half)},
                      {50 + r1 * std::cos(a), 50 + r1 * std::sin(a)},
                      {50 + 27 * std::cos(a + half), 50 + 27 * std::sin(a + half)}});
  }
  kit::ShadeUnion(cr, Finish::Of(SUN_ORANGE, 0.4), {3, 3, 94, 94}, 0, 0.7);
  kit::Circle(cr, 50, 50, 30);
  kit::ShadeUnion(cr, Finish{kit::Hex(0xfff1a8), SUN_YELLOW, SUN_ORANGE}, {20, 20, 60, 60}, 1);
  Face(cr, 50, 52, 26);
  kit::Sparkle(cr, 36, 32, 5, 0.9);
}

void Investor(cairo_t* cr, double w, double h, int) {
  kit::UnitSpace(cr, w, h);
  // Legs and shoes.
  for (double x : {40.0, 54.0}) {
    kit::RoundedRect(cr, x, 70, 9, 20, 2);
    Part(cr, Finish::Of(kit::Darker(SUIT, 0.25), 0.4), {x, 70, 9, 20});
    kit::RoundedRect(cr, x - 2, 88, 14, 6, 3);
    Part(cr, Finish::Of(kit::Hex(0x2a2238), 0.3), {x - 2, 88, 14, 6});
  }
  // The suit: a rounded body with lapels, a white shirt and a red tie.
  kit::RoundedRect(cr, 32, 42, 36, 34, 11);
  kit::ShadeUnion(cr, Finish::Of(SUIT, 0.45), {32, 42, 36, 34}, 0.6);
  kit::Polygon(cr, {{44, 43}, {56, 43}, {50, 60}});
  Fill(cr, kit::WHITE);
  kit::Polygon(cr, {{48.5, 45}, {51.5, 45}, {53, 57}, {50, 61}, {47, 57}});
  Part(cr, Finish::Of(TIE_RED, 0.4), {47, 45, 6, 16}, 0.5);
  // The briefcase in the right hand, a cash band across it.
  kit::RoundedRect(cr, 64, 62, 22, 16, 3);
  kit::ShadeUnion(cr, Finish::Of(kit::LEATHER, 0.5), {64, 62, 22, 16}, 0.5);
  kit::Line(cr, 71, 62, 71, 58, 1.6, kit::INK, 0.8);
  kit::Line(cr, 79, 62, 79, 58, 1.6, kit::INK, 0.8);
  kit::Line(cr, 71, 58, 79, 58, 1.6, kit::INK, 0.8);
  kit::RoundedRect(cr, 73, 62, 4, 16, 1);
  Fill(cr, GOLD);
  // The head, a moustache and the top hat.
  kit::Circle(cr, 50, 30, 14);
  kit::ShadeUnion(cr, Finish::Of(SKIN, 0.35), {36, 16, 28, 28}, 0.5);
  Face(cr, 50, 31, 12);
  kit::Ellipse(cr, 50, 15, 19, 3.5);
  Part(cr, Finish::Of(kit::Hex(0x2a2a3a), 0.3), {31, 11, 38, 8});
  kit::RoundedRect(cr, 39, -1, 22, 16, 2);
  kit::ShadeUnion(cr, Finish::Of(kit::Hex(0x2f2f44), 0.35), {39, -1, 22, 16}, 0.6);
  kit::RoundedRect(cr, 39, 10, 22, 3.5, 0.5);
  Fill(cr, TIE_RED);
}

void Bubble(cairo_t* cr, double w, double h, int) {
  kit::UnitSpace(cr, w, h, 120, 100);
  kit::RoundedRect(cr, 8, 6, 104, 70, 30);
  kit::Polygon(cr, {{22, 66}, {14, 94}, {44, 72}});
  kit::ShadeUnion(cr, Finish{kit::WHITE, kit::Hex(0xf4f1fa), kit::Hex(0xd9d3e8)}, {8, 6, 104, 88},
                  0.3);
  // A coin and a golden glint: the investor is here to hand out.
  kit::Circle(cr, 60, 41, 21);
  kit::ShadeUnion(cr, Finish::Of(GOLD, 0.5), {39, 20, 42, 42}, 0.8, 0.8);
  kit::Circle(cr, 60, 41, 15);
  kit::Outline(cr, 0.5, kit::Darker(GOLD, 0.4), 0.8);
  cairo_new_path(cr);
  kit::Star(cr, 60, 41, 9, 4, 5);
  Fill(cr, kit::Darker(GOLD, 0.3));
  kit::Sparkle(cr, 84, 22, 6);
}

void PerkCoin(cairo_t* cr, double w, double h, int) {
  kit::UnitSpace(cr, w, h);
  kit::DropShadow(cr, 50, 90, 30, 6);
  kit::Glow(cr, 50, 46, 46, kit::Lighter(GOLD, 0.3), 0.45);
  kit::Circle(cr, 50, 51, 36);
  Part(cr, Finish::Of(kit::Darker(GOLD, 0.35), 0.4), {14, 15, 72, 72}, 0.9);
  kit::Circle(cr, 50, 46, 36);
  kit::ShadeUnion(cr, Finish::Of(GOLD, 0.55), {14, 10, 72, 72}, 1);
  kit::Circle(cr, 50, 46, 27);
  kit::Outline(cr, 0.6, kit::Darker(GOLD, 0.45), 0.8);
  cairo_new_path(cr);
  kit::Star(cr, 50, 47, 17, 7.5, 5);
  kit::ShadeUnion(cr, Finish::Of(kit::Lighter(GOLD, 0.3), 0.5), {33, 30, 34, 34}, 0.4, 0.6);
  kit::Sparkle(cr, 28, 26, 7);
  kit::Sparkle(cr, 76, 64, 4, 0.8);
}

void PerkGem(cairo_t* cr, double w, double h, int) {
  kit::UnitSpace(cr, w, h);
  kit::DropShadow(cr, 50, 90, 28, 5.5);
  kit::Glow(cr, 50, 48, 46, kit::Lighter(GEM_PINK, 0.4), 0.5);
  // A brilliant cut seen from the side: the crown's table and facets over the pointed pavilion.
  kit::Polygon(cr, {{22, 36}, {34, 18}, {66, 18}, {78, 36}, {50, 84}});
  kit::ShadeUnion(cr, Finish::Of(GEM_PINK, 0.55), {22, 18, 56, 66}, 1);
  const Rgb edge = kit::Darker(GEM_PINK, 0.35);
  kit::Line(cr, 22, 36, 78, 36, 1.2, edge, 0.8);
  kit::Line(cr, 34, 18, 42, 36, 1.0, edge, 0.7);
  kit::Line(cr, 66, 18, 58, 36, 1.0, edge, 0.7);
  kit::Line(cr, 42, 36, 50, 84, 1.0, edge, 0.6);
  kit::Line(cr, 58, 36, 50, 84, 1.0, edge, 0.6);
  kit::Polygon(cr, {{36, 20}, {48, 20}, {42, 34}});
  Fill(cr, kit::WHITE, 0.45);
  kit::Sparkle(cr, 70, 22, 7);
  kit::Sparkle(cr, 30, 52, 4, 0.8);
}

}  // namespace

void AddVisitorArt(std::vector<PictureDef>& out) {
  Add<Parachute>(out, "world/visitor/parachute", 1.0f);
  Add<Sun>(out, "world/visitor/sun", 1.0f);
  Add<Investor>(out, "world/visitor/investor", 1.0f);
  Add<Bubble>(out, "world/visitor/bubble", 1.2f);
  Add<PerkCoin>(out, "world/perk/coin", 1.0f);
  Add<PerkGem>(out, "world/perk/gem", 1.0f);
}

}  // namespace mm::art::wk
