// The buildings and vehicles of the factory floor: the factory shop in its eight looks (from a
// market stall to a golden mall), the battery machine empty and charged, the inserter arm (base,
// arm and eight posed swing frames), the delivery drone in layers with its pad and shadow, and
// the four landmarks (slot machine, boost tower, time warp portal, drone hangar). Relies on
// ArtKit and ArtKitWorld.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "art/ArtKitWorld.h"

namespace mm::art::wk {

using namespace kit;

namespace {

// Outline widths in picture units. MOL goes round the big masses such as walls, roofs and
// cabinets, OL round smaller parts. Some details scale OL down further, so a change here reaches
// almost every drawing below.
constexpr double OL = 0.45;
constexpr double MOL = 0.62;

constexpr Rgb WALL = Hex(0xfff0d6);
constexpr Rgb ROOF = Hex(0xe0524d);
// Hides the kit's colour of the same name for unqualified uses in this namespace, so Kiosk,
// Department and the flags get this shade, not kit::TEAL.
constexpr Rgb TEAL = Hex(0x33b3a6);

// ---------------------------------------------------------------- building parts

void Wall(cairo_t* cr, double x, double y, double w, double h, Rgb c) {
  // The pattern used throughout: trace a path, then hand it to Part with a finish, the box the
  // shading is spread over and an outline width. The box must match the traced shape or the light
  // falls in the wrong place.
  RoundedRect(cr, x, y, w, h, 1.5);
  Part(cr, Finish::Of(c, 0.32), {x, y, w, h}, MOL);
}

// (x, y, w, h) is the glass alone. The white frame reaches 1.2 further on each side, so neighbours
// need that much room. `lit` swaps the blue glass for a warm yellow gradient.
void Window(cairo_t* cr, double x, double y, double w, double h, bool lit = false) {
  RoundedRect(cr, x - 1.2, y - 1.2, w + 2.4, h + 2.4, 1.8);
  Fill(cr, WHITE);
  RoundedRect(cr, x, y, w, h, 1.2);
  FillVertical(cr, lit ? Hex(0xfff2b0) : Lighter(GLASS, 0.3), lit ? Hex(0xffc85a) : Hex(0x62b6e6),
               y, y + h);
  // FillVertical leaves the path in place, so Outline can stroke the same glass. The path is then
  // cleared by hand, or the glare below would be filled together with it.
  Outline(cr, OL * 0.8);
  cairo_new_path(cr);
  // A slanted band of glare: for w = 30 it runs from 4.5 to 10.5 at the sill up to 16.5 to 22.5 at
  // the top, under the centre bar.
  Polygon(cr, {{x + w * 0.15, y + h}, {x + w * 0.55, y}, {x + w * 0.75, y}, {x + w * 0.35, y + h}});
  Fill(cr, WHITE, 0.35);
  // Panes of 9 units or less stay undivided. The windows drawn here are 12 to 44 wide, so they do
  // get the bar.
  if (w > 9) Line(cr, x + w / 2, y, x + w / 2, y + h, 0.9, WHITE, 0.9);
}

void Door(cairo_t* cr, double x, double y, double w, double h, Rgb c) {
  // The corner radius is capped at 3, which takes effect from a width of 10. An 18 wide door would
  // otherwise get 5.4.
  RoundedRect(cr, x, y, w, h, std::min(w * 0.3, 3.0));
  Part(cr, Finish::Of(c, 0.5), {x, y, w, h}, OL);
  RoundedRect(cr, x + w * 0.2, y + h * 0.12, w * 0.6, h * 0.4, 1);
  Fill(cr, Lighter(GLASS, 0.2), 0.9);
  // The knob sits near the right edge and grows with the door, 1.44 for a width of 24, but doesn't
  // shrink below 0.8, where it would vanish.
  Circle(cr, x + w * 0.78, y + h * 0.6, std::max(0.8, w * 0.06));
  Fill(cr, Hex(0xffd23a));
}

// A striped awning from x to x + w hanging from y, `h` deep, with a scalloped edge.
void Awning(cairo_t* cr, double x, double y, double w, double h, Rgb a, Rgb b, int stripes) {
  // `stripes` must be at least 1 because it divides the width. The scallops hang half a stripe
  // below y + h: the stall's awning has w = 92 and 7 stripes, so a stripe is 13.1 wide and the
  // cloth reaches 12 + 6.6 = 18.6 below y.
  double sw = w / stripes;
  for (int i = 0; i < stripes; ++i) {
    double x0 = x + i * sw;
    cairo_new_path(cr);
    cairo_move_to(cr, x0 + sw * 0.08, y);
    cairo_line_to(cr, x0 + sw * 0.92, y);
    cairo_line_to(cr, x0 + sw, y + h);
    // With y pointing down, an arc from 0 to PI bulges downwards and runs from right to left. It
    // starts exactly where the line above ended, so the stripe has no seam.
    cairo_arc(cr, x0 + sw / 2, y + h, sw / 2, 0, PI);
    cairo_close_path(cr);
    // Colour `a` comes first, so an odd count ends in `a` on both sides, while an even one ends in
    // `b` on the right.
    Rgb c = i % 2 ? b : a;
    FillVertical(cr, Lighter(c, 0.15), Darker(c, 0.08), y, y + h + sw / 2);
    cairo_new_path(cr);
  }
  // One outline around the whole awning.
  cairo_new_path(cr);
  cairo_move_to(cr, x + sw * 0.08, y);
  cairo_line_to(cr, x + w - sw * 0.08, y);
  cairo_line_to(cr, x + w, y + h);
  // The scallops are walked from right to left because each arc itself ends at its left edge,
  // where the next one begins. In the other order cairo would join them with straight lines across
  // the cloth.
  for (int i = stripes - 1; i >= 0; --i) cairo_arc(cr, x + i * sw + sw / 2, y + h, sw / 2, 0, PI);
  cairo_close_path(cr);
  Outline(cr, OL);
  cairo_new_path(cr);
}

// A shopping bag, the shop's emblem, centred at (cx, cy), `s` tall.
void Bag(cairo_t* cr, double cx, double cy, double s, Rgb c) {
  // The body runs from 0.2 s above the centre to 0.5 s below it, and the handle's arc adds another
  // 0.2 s on top. The handle is stroked first so that the body covers its ends.
  double w = s * 0.8, top = cy - s * 0.2;
  cairo_new_path(cr);
  cairo_arc(cr, cx, top, s * 0.2, PI, 2 * PI);
  cairo_set_line_width(cr, s * 0.09);
  SetColor(cr, INK, 0.85);
  cairo_stroke(cr);
  Polygon(cr, {{cx - w / 2, top},
               {cx + w / 2, top},
               {cx + w * 0.56, cy + s * 0.5},
               {cx - w * 0.56, cy + s * 0.5}});
  // Small bags get a thinner outline: on the stall's sign s = 15 * 0.62 = 9.3, so OL is multiplied
  // by 0.775. From s = 12 upwards it stays at OL.
  Part(cr, Finish::Of(c, 0.5), {cx - w / 2, top, w, s * 0.7}, OL * std::min(1.0, s / 12));
  Star(cr, cx, cy + s * 0.17, s * 0.2, s * 0.09, 5);
  Fill(cr, WHITE, 0.95);
}

// A sign board with the bag emblem; `gold` trims it for the grand looks.
void SignBoard(cairo_t* cr, double cx, double y, double w, double h, Rgb board, bool gold) {
  // cx is the middle of the board but y is its top edge. The emblem's size follows the height
  // alone, so widening a board doesn't enlarge the bag.
  RoundedRect(cr, cx - w / 2, y, w, h, h * 0.3);
  Shine(cr, Finish::Of(board, 0.5), {cx - w / 2, y, w, h}, MOL, 0.8);
  if (gold) {
    // The trim is a stroke 1.2 wide centred 1.5 inside the edge, so it stays clear of the board's
    // outline.
    RoundedRect(cr, cx - w / 2 + 1.5, y + 1.5, w - 3, h - 3, h * 0.25);
    cairo_set_line_width(cr, 1.2);
    SetColor(cr, Hex(0xffd84a));
    cairo_stroke(cr);
  }
  Bag(cr, cx, y + h * 0.5, h * 0.62, gold ? Hex(0xffc93a) : Hex(0xffd23a));
}

// groundY is where the pole's foot stands, which for the shops is a roof line and not the ground.
// The cloth flies 15 units to the right, so x + 15 has to stay within the picture; the rightmost
// flag, at x = 124, ends at 139 of 140.
void Flag(cairo_t* cr, double x, double groundY, double h, Rgb c) {
  // A wide dark line under a narrower light one makes a rim, here 0.4 on either side. The same
  // trick draws the drone's arms, the slot machine's lever and the hangar's antenna.
  Line(cr, x, groundY, x, groundY - h, 1.8, INK, 0.9);
  Line(cr, x, groundY, x, groundY - h, 1.0, Hex(0xdfe4ec));
  cairo_new_path(cr);
  double top = groundY - h;
  cairo_move_to(cr, x + 0.5, top + 1);
  cairo_curve_to(cr, x + 6, top - 1, x + 10, top + 3, x + 15, top + 1);
  cairo_line_to(cr, x + 15, top + 9);
  cairo_curve_to(cr, x + 10, top + 11, x + 6, top + 7, x + 0.5, top + 9);
  cairo_close_path(cr);
  Part(cr, Finish::Of(c, 0.5), {x, top, 15, 10}, OL);
  Circle(cr, x, top - 0.5, 1.4);
  Fill(cr, Hex(0xffd23a));
}

void Plant(cairo_t* cr, double cx, double groundY, double s) {
  Polygon(cr, {{cx - s * 0.4, groundY - s * 0.5},
               {cx + s * 0.4, groundY - s * 0.5},
               {cx + s * 0.3, groundY},
               {cx - s * 0.3, groundY}});
  Part(cr, Finish::Of(Hex(0xd9774a)), {cx - s * 0.4, groundY - s * 0.5, s * 0.8, s * 0.5}, OL);
  Circle(cr, cx - s * 0.2, groundY - s * 0.75, s * 0.3);
  Circle(cr, cx + s * 0.2, groundY - s * 0.75, s * 0.3);
  Circle(cr, cx, groundY - s * 1.0, s * 0.35);
  Lit(cr, Finish::Of(LEAF, 0.5), {cx - s * 0.5, groundY - s * 1.35, s, s * 0.9}, false);
  // Stroking the three overlapping circles also draws their edges inside the foliage. Filling the
  // same circles again paints over those inner lines and leaves just the outer contour, so the
  // second pass must come after the outline.
  Outline(cr, OL);
  cairo_new_path(cr);
  Circle(cr, cx - s * 0.2, groundY - s * 0.75, s * 0.3);
  Circle(cr, cx + s * 0.2, groundY - s * 0.75, s * 0.3);
  Circle(cr, cx, groundY - s * 1.0, s * 0.35);
  Lit(cr, Finish::Of(LEAF, 0.5), {cx - s * 0.5, groundY - s * 1.35, s, s * 0.9}, false);
  cairo_new_path(cr);
}

// A pitched roof from x to x + w whose eaves sit at y, `h` high, overhanging a little.
void Gable(cairo_t* cr, double x, double y, double w, double h, Rgb c) {
  // The ridge is flat, covering the middle 76 percent of the width, and the eaves stick out 3 on
  // either side. For the two-storey shop, x = 22 and w = 96 give eaves from 19 to 121 and a ridge
  // from 33.5 to 106.5.
  Polygon(cr, {{x - 3, y}, {x + w * 0.12, y - h}, {x + w * 0.88, y - h}, {x + w + 3, y}});
  Part(cr, Finish::Of(c, 0.5), {x, y - h, w, h}, MOL);
  // Two tile courses at a third and two thirds of the height. Their ends follow the sloping sides,
  // pulled in by 1 so that they don't cross the outline.
  for (int i = 1; i < 3; ++i) {
    double t = i / 3.0;
    Line(cr, x - 3 + (w * 0.12 + 3) * t + 1, y - h * t, x + w + 3 - (w * 0.12 + 3) * t - 1,
         y - h * t, 0.8, Darker(c, 0.3), 0.6);
  }
}

// A flat parapet along the top of a wall.
void Parapet(cairo_t* cr, double x, double y, double w, Rgb c) {
  // y is the top of the wall. The strip starts 5 above it and reaches 2 below, so it has to be
  // drawn after the wall to cover its upper edge.
  Box(cr, x - 2, y - 5, w + 4, 7, 2.5, Finish::Of(c, 0.4), 1.2, OL);
}

// A few goods of the four materials, for crates and window displays.
void Goods(cairo_t* cr, double x, double y, double w) {
  // y is the line the goods stand on. The centres lie 0.24 w apart: at w = 28 that is 6.72 against
  // a bar width of 6.8, so the bars just touch, and anything narrower makes them overlap. Callers
  // draw the window or crate first, or it would hide the goods.
  for (int i = 0; i < 4; ++i) {
    double cx = x + w * (0.14 + 0.24 * i);
    if (i == 3) {
      Jewel(cr, cx, y - 2.5, 2.6, DIAMOND, 4);
    } else {
      Polygon(cr, {{cx - 3.4, y}, {cx + 3.4, y}, {cx + 2.4, y - 3.6}, {cx - 2.4, y - 3.6}});
      Part(cr, Finish::Of(MaterialColor(i), 0.6), {cx - 3.4, y - 3.6, 6.8, 3.6}, OL * 0.7);
    }
  }
}

// The shadow under a shop look, with a fixed depth and strength; just its half width varies. It
// has to precede the walls, since later drawing covers earlier.
void Ground(cairo_t* cr, double cx, double cy, double rx) { Shadow(cr, cx, cy, rx, 7, 0.3); }

// ---------------------------------------------------------------- the shop's eight looks

// The shop picture is 140 x 120 units; every look stands on y = 112.
constexpr double SW = 140, SH = 120, GY = 112;

// Painted from back to front: the counter hides the lower part of the posts, and the awning, which
// reaches down to about 52.6, hides their tops at 42.
void Stall(cairo_t* cr) {
  Ground(cr, 70, GY, 50);
  Finish wood = Finish::Of(WOOD, 0.5);
  for (double px : {34.0, 104.0}) {
    RoundedRect(cr, px - 2, 42, 4, GY - 42, 1);
    Part(cr, wood, {px - 2, 42, 4, 70}, OL);
  }
  Box(cr, 28, 78, 84, 34, 7, Finish::Of(Hex(0xc98a52), 0.45), 2, MOL);
  for (int i = 0; i < 3; ++i)
    Line(cr, 30, 92 + i * 6.5, 110, 92 + i * 6.5, 0.9, Darker(WOOD, 0.3), 0.6);
  // Crates of goods on the counter.
  for (int i = 0; i < 2; ++i) {
    // Two crates, at 36 to 66 and 74 to 104. The goods stand at 71, one unit below the crate's top
    // edge, so they are drawn over its rim.
    double x = 36 + i * 38;
    Box(cr, x, 70, 30, 11, 3, Finish::Of(Hex(0xd9a066), 0.45), 1, OL);
    Goods(cr, x + 1, 71, 28);
  }
  Awning(cr, 24, 34, 92, 12, SHOP_RED, WHITE, 7);
  SignBoard(cr, 70, 16, 40, 15, Hex(0x8a5a3a), false);
}

void Kiosk(cairo_t* cr) {
  Ground(cr, 70, GY, 42);
  Wall(cr, 36, 50, 68, 62, BRICK);
  // Brick courses 7 apart, from 56 to 105, ruled across the whole wall. The window and door come
  // later and cover the lines that cross them.
  for (int row = 0; row < 8; ++row) {
    double y = 56 + row * 7;
    Line(cr, 37, y, 103, y, 0.7, Darker(BRICK, 0.3), 0.5);
  }
  Parapet(cr, 36, 50, 68, Hex(0xe9e2d6));
  Window(cr, 42, 66, 30, 22, true);
  Goods(cr, 43, 87, 28);
  Door(cr, 78, 74, 18, 38, TEAL);
  Awning(cr, 38, 56, 38, 7, SHOP_RED, WHITE, 4);
  SignBoard(cr, 70, 28, 44, 16, TEAL, false);
}

// The awning is drawn after the windows and overlaps their tops: it starts at 54, is 9 deep and
// has scallops of 5.75, so it ends at 68.75 while the panes begin at 66.
void Shopfront(cairo_t* cr) {
  Ground(cr, 70, GY, 54);
  Wall(cr, 22, 46, 96, 66, WALL);
  Parapet(cr, 22, 46, 96, Hex(0xf4b860));
  Window(cr, 28, 66, 44, 30, true);
  Goods(cr, 30, 95, 40);
  Window(cr, 98, 66, 14, 20);
  Door(cr, 78, 70, 16, 42, Hex(0x5a8fe0));
  Awning(cr, 24, 54, 92, 9, SHOP_RED, WHITE, 8);
  SignBoard(cr, 70, 22, 56, 18, SHOP_RED, false);
  Plant(cr, 18, GY, 10);
  Plant(cr, 122, GY, 10);
}

void TwoStorey(cairo_t* cr) {
  Ground(cr, 70, GY, 56);
  Wall(cr, 22, 40, 96, 72, WALL);
  Gable(cr, 22, 40, 96, 16, ROOF);
  // Upper floor: two windows and a balcony rail.
  Window(cr, 32, 46, 18, 16);
  Window(cr, 90, 46, 18, 16);
  Box(cr, 26, 64, 88, 5, 2, Finish::Of(Hex(0xf4b860), 0.4), 1, OL);
  // Twelve short bars below the rail, from x = 30 to 110.3, ending just above the awning at 74.
  for (int i = 0; i < 12; ++i) Line(cr, 30 + i * 7.3, 69, 30 + i * 7.3, 73, 1.1, INK, 0.5);
  Window(cr, 28, 82, 44, 22, true);
  Goods(cr, 30, 103, 40);
  Door(cr, 80, 80, 18, 32, Hex(0x5a8fe0));
  Awning(cr, 24, 74, 92, 7, SHOP_RED, WHITE, 8);
  SignBoard(cr, 70, 44, 34, 16, SHOP_RED, false);
  Plant(cr, 16, GY, 10);
  Plant(cr, 124, GY, 10);
}

// The side wings go first because the central block, 44 to 96, overlaps each by 4 units and must
// hide their inner edges.
void Wings(cairo_t* cr) {
  Ground(cr, 70, GY, 64);
  Wall(cr, 8, 58, 40, 54, Hex(0xf6e4c6));
  Wall(cr, 92, 58, 40, 54, Hex(0xf6e4c6));
  Parapet(cr, 8, 58, 40, ROOF);
  Parapet(cr, 92, 58, 40, ROOF);
  // The two x values are the left window edges of the two wings. A pair of 12 wide panes with a
  // gap of 4 adds up to the 28 of the shop window below, so both rows line up.
  for (double x : {14.0, 98.0}) {
    Window(cr, x, 66, 12, 14);
    Window(cr, x + 16, 66, 12, 14);
    Window(cr, x, 88, 28, 16, true);
  }
  Wall(cr, 44, 34, 52, 78, WALL);
  Parapet(cr, 44, 34, 52, ROOF);
  Flag(cr, 70, 30, 22, SHOP_RED);
  Window(cr, 50, 42, 40, 18);
  Door(cr, 58, 78, 24, 34, Hex(0x5a8fe0));
  Awning(cr, 46, 70, 48, 7, SHOP_RED, WHITE, 5);
  SignBoard(cr, 70, 58, 44, 12, SHOP_RED, false);
  Plant(cr, 40, GY, 9);
  Plant(cr, 100, GY, 9);
}

// The shaft is 5 wide, with a cap and a foot of 7. The foot starts 2 above `bottom` and is 3 high,
// so it stands slightly over the given line.
void Column(cairo_t* cr, double x, double top, double bottom, Rgb c) {
  Box(cr, x - 3.5, top - 2, 7, 3, 1, Finish::Of(c, 0.35), 0.5, OL);
  RoundedRect(cr, x - 2.5, top, 5, bottom - top, 0.8);
  // A horizontal gradient from the plain colour on the left to a darker one on the right makes the
  // shaft look round. The context keeps its own reference to the pattern, so ours is released
  // after the fill; the fill preserves the path for the outline.
  cairo_pattern_t* p = cairo_pattern_create_linear(x - 2.5, 0, x + 2.5, 0);
  cairo_pattern_add_color_stop_rgb(p, 0, c.r, c.g, c.b);
  Rgb d = Darker(c, 0.25);
  cairo_pattern_add_color_stop_rgb(p, 1, d.r, d.g, d.b);
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
  Outline(cr, OL);
  cairo_new_path(cr);
  Box(cr, x - 3.5, bottom - 2, 7, 3, 1, Finish::Of(c, 0.35), 0.5, OL);
}

void Department(cairo_t* cr) {
  Ground(cr, 70, GY, 64);
  Wall(cr, 10, 26, 120, 86, Hex(0xf7e7cf));
  Parapet(cr, 10, 26, 120, TEAL);
  // Three floors of windows.
  for (int row = 0; row < 2; ++row)
    for (int i = 0; i < 6; ++i) {
      // Leaves out the two middle windows of the second row, at 54 and 72.5, where the sign board
      // from 50 to 90 is placed later. This loop draws the two upper rows; the ground floor
      // windows follow after the portico.
      if (row == 1 && (i == 2 || i == 3)) continue;
      Window(cr, 17 + i * 18.5, 34 + row * 20, 13, 13, row == 1);
    }
  Box(cr, 10, 72, 120, 5, 2, Finish::Of(TEAL, 0.4), 1, OL);
  // A portico with columns before glass doors.
  RoundedRect(cr, 48, 80, 44, 32, 2);
  FillVertical(cr, Lighter(GLASS, 0.3), Hex(0x62b6e6), 80, 112);
  Outline(cr, OL);
  cairo_new_path(cr);
  Line(cr, 70, 80, 70, 112, 1.2, WHITE, 0.9);
  // The columns come after the glass they stand before. The inner pair, at 58 and 82, leaves the
  // door's centre line at 70 free.
  for (double x : {44.0, 58.0, 82.0, 96.0}) Column(cr, x, 80, 112, WHITE);
  Window(cr, 16, 84, 22, 20, true);
  Window(cr, 102, 84, 22, 20, true);
  SignBoard(cr, 70, 52, 40, 15, SHOP_RED, false);
  // Rooftop sign with a star.
  Box(cr, 52, 12, 36, 10, 3, Finish::Of(SHOP_RED, 0.5), 2, OL);
  // With its centre at 8 and a radius of 8 the star touches the top of the picture, so the roof
  // sign has no room to move up.
  Star(cr, 70, 8, 8, 3.6, 5);
  Shine(cr, Finish::Of(GOLD, 0.6), {62, 0, 16, 16}, OL, 0.8);
  Plant(cr, 6, GY, 9);
  Plant(cr, 134, GY, 9);
}

// Draws the upper half of a circle standing on baseY. The colour needn't be glass: the golden mall
// passes its gold.
void Dome(cairo_t* cr, double cx, double baseY, double r, Rgb glass) {
  cairo_new_path(cr);
  cairo_arc(cr, cx, baseY, r, PI, 2 * PI);
  cairo_close_path(cr);
  Shine(cr, Finish::Of(glass, 0.55), {cx - r, baseY - r, 2 * r, r}, MOL, 1.0);
  // Three ribs run from the crown down to the base line, at -0.71 r, 0 and 0.71 r from the centre.
  for (int i = 1; i < 4; ++i) {
    double a = PI + i * PI / 4;
    Line(cr, cx, baseY - r, cx + r * std::cos(a), baseY + r * std::sin(a) * 0, 0.9, WHITE, 0.7);
  }
  // An arc is joined by a line to any point left in the path, so the inner ring starts from an
  // empty one.
  cairo_new_path(cr);
  cairo_arc(cr, cx, baseY, r * 0.55, PI, 2 * PI);
  cairo_set_line_width(cr, 0.9);
  SetColor(cr, WHITE, 0.7);
  cairo_stroke(cr);
}

// The dome stands on y = 44 and the purple band drawn after it, from 40 to 48, hides the seam
// where it meets the roof.
void Mall(cairo_t* cr) {
  Ground(cr, 70, GY, 68);
  Wall(cr, 4, 48, 132, 64, Hex(0xf7e7cf));
  Parapet(cr, 4, 48, 132, Hex(0x7a6ae0));
  Dome(cr, 70, 44, 26, GLASS);
  Box(cr, 40, 40, 60, 8, 3, Finish::Of(Hex(0x7a6ae0), 0.45), 2, OL);
  // Long glass frontage with banners.
  for (int i = 0; i < 4; ++i) {
    // Two windows on either side, at 10, 26, 102 and 118. The gap in the middle is for the banners
    // and the entrance.
    double x = i < 2 ? 10 + i * 16 : 102 + (i - 2) * 16;
    Window(cr, x, 58, 12, 16);
    Window(cr, x, 82, 12, 20, true);
  }
  for (double bx : {44.0, 90.0}) {
    Polygon(cr, {{bx, 54}, {bx + 8, 54}, {bx + 8, 74}, {bx + 4, 70}, {bx, 74}});
    Part(cr, Finish::Of(bx < 70 ? SHOP_RED : TEAL, 0.5), {bx, 54, 8, 20}, OL);
  }
  RoundedRect(cr, 54, 76, 32, 36, 3);
  FillVertical(cr, Lighter(GLASS, 0.3), Hex(0x62b6e6), 76, 112);
  Outline(cr, OL);
  cairo_new_path(cr);
  Line(cr, 70, 76, 70, 112, 1.2, WHITE, 0.9);
  Awning(cr, 50, 70, 40, 7, Hex(0x7a6ae0), WHITE, 5);
  SignBoard(cr, 70, 54, 30, 13, SHOP_RED, false);
  Flag(cr, 8, 48, 18, SHOP_RED);
  Flag(cr, 124, 48, 18, TEAL);
  Plant(cr, 48, GY, 8);
  Plant(cr, 92, GY, 8);
}

void GrandMall(cairo_t* cr) {
  // The glow and the rays come before everything else, even the ground shadow, so that they shine
  // from behind the building.
  Halo(cr, 70, 40, 60, Hex(0xffe58a), 0.35);
  Rays(cr, 70, 14, 8, 40, 12, Hex(0xfff2b0), 0.3);
  Ground(cr, 70, GY, 70);
  Rgb marble = Hex(0xfbf3e4), gold = Hex(0xf4c430);
  // Wings.
  Wall(cr, 2, 52, 44, 60, marble);
  Wall(cr, 94, 52, 44, 60, marble);
  Parapet(cr, 2, 52, 44, gold);
  Parapet(cr, 94, 52, 44, gold);
  for (double x : {8.0, 100.0}) {
    Window(cr, x, 60, 14, 16, true);
    Window(cr, x + 18, 60, 14, 16, true);
    Window(cr, x, 84, 32, 18, true);
  }
  // The tower with its golden dome and star.
  Wall(cr, 40, 30, 60, 82, marble);
  Parapet(cr, 40, 30, 60, gold);
  Dome(cr, 70, 26, 16, gold);
  Star(cr, 70, 6, 7, 3.2, 5);
  Shine(cr, Finish::Of(gold, 0.7), {63, -1, 14, 14}, OL, 1);
  for (double x : {46.0, 58.0, 82.0, 94.0}) Column(cr, x, 66, 112, Hex(0xfff6e0));
  RoundedRect(cr, 62, 78, 16, 34, 3);
  FillVertical(cr, Hex(0xfff2b0), Hex(0xffc85a), 78, 112);
  Outline(cr, OL);
  cairo_new_path(cr);
  Window(cr, 50, 38, 40, 12, true);
  SignBoard(cr, 70, 52, 46, 14, Hex(0xc8283a), true);
  // A red carpet down the steps.
  Polygon(cr, {{63, 112}, {77, 112}, {82, 118}, {58, 118}});
  Part(cr, Finish::Of(Hex(0xd8283a), 0.5), {58, 112, 24, 6}, OL);
  Flag(cr, 6, 52, 20, SHOP_RED);
  Flag(cr, 120, 52, 20, TEAL);
  Sparkle(cr, 24, 40, 5);
  Sparkle(cr, 118, 34, 4);
  Sparkle(cr, 98, 10, 3);
}

// Look `v` in a box of 140 x 120 units. Values outside 0 to 7 are clamped, so -1 gives the stall
// and 12 the golden mall, which is why the last look can be the default case.
void ShopLook(cairo_t* cr, double w, double h, int v) {
  Units(cr, w, h, SW, SH);
  switch (std::clamp(v, 0, 7)) {
    case 0: Stall(cr); break;
    case 1: Kiosk(cr); break;
    case 2: Shopfront(cr); break;
    case 3: TwoStorey(cr); break;
    case 4: Wings(cr); break;
    case 5: Department(cr); break;
    case 6: Mall(cr); break;
    default: GrandMall(cr); break;
  }
}

// ---------------------------------------------------------------- the battery machine

void BatteryMachine(cairo_t* cr, double w, double h, int v) {
  // Only v = 1 draws the charged machine; any other value draws the empty one. The glow lies over
  // the plinth but behind the cabinet.
  Units(cr, w, h, 100, 110);
  bool charged = v == 1;
  Rgb energy = ENERGY;
  Shadow(cr, 50, 102, 48, 8, 0.32);
  Box(cr, 4, 84, 92, 18, 7, Finish::Of(DARK_STEEL, 0.45), 3, MOL);
  if (charged) Halo(cr, 50, 50, 48, energy, 0.35);
  // Cabinet with cable reels either side.
  Box(cr, 10, 34, 80, 54, 9, Finish::Of(Hex(0x5fb7c9), 0.45), 5, MOL);
  for (int side = 0; side < 2; ++side) {
    double cx = side ? 82 : 18;
    Circle(cr, cx, 64, 9);
    Part(cr, Finish::Of(DARK_STEEL), {cx - 9, 55, 18, 18}, OL);
    Circle(cr, cx, 64, 5.5);
    cairo_set_line_width(cr, 2.2);
    SetColor(cr, RUBBER);
    cairo_stroke(cr);
    Circle(cr, cx, 64, 2);
    Fill(cr, Hex(0xc9d2de));
  }
  // The big glass battery: its level and glow tell the charge.
  double bx = 32, by = 22, bw = 36, bh = 60;
  RoundedRect(cr, bx + 10, by - 6, 16, 8, 2);
  Part(cr, Finish::Of(Hex(0xd9dee8)), {bx + 10, by - 6, 16, 8}, OL);
  RoundedRect(cr, bx, by, bw, bh, 7);
  FillVertical(cr, Hex(0x2c3448), Hex(0x1e2434), by, by + bh);
  cairo_new_path(cr);
  double level = charged ? 1.0 : 0.18;
  Rgb cell = charged ? energy : Hex(0xff5a4a);
  // Four cells from the bottom up, each 12.5 high. A cell lights when its middle is within the
  // level: the middles are 0.125, 0.375, 0.625 and 0.875, so a level of 0.18 lights just the
  // lowest, in red, and 1.0 lights all four. The others get a faint pane.
  for (int i = 0; i < 4; ++i) {
    double seg = (bh - 10) / 4;
    double y = by + bh - 5 - (i + 1) * seg;
    if ((i + 0.5) / 4 > level) {
      RoundedRect(cr, bx + 5, y + 1.2, bw - 10, seg - 2.4, 2);
      Fill(cr, WHITE, 0.06);
      continue;
    }
    RoundedRect(cr, bx + 5, y + 1.2, bw - 10, seg - 2.4, 2);
    FillVertical(cr, Lighter(cell, 0.35), Darker(cell, 0.1), y, y + seg);
    cairo_new_path(cr);
  }
  if (!charged) {
    RoundedRect(cr, bx + 5, by + bh - 5 - (bh - 10) * 0.18, bw - 10, (bh - 10) * 0.18 - 1.2, 2);
    FillVertical(cr, Lighter(cell, 0.35), Darker(cell, 0.1), by + bh - 20, by + bh - 5);
    cairo_new_path(cr);
  }
  Bolt(cr, 50, by + bh / 2, 26, charged ? Hex(0xfff27a) : Hex(0x8a90a4));
  // The case is traced again and outlined after the cells and the bolt so that its edge stays
  // crisp. The glare follows, which puts the contents behind glass.
  RoundedRect(cr, bx, by, bw, bh, 7);
  Outline(cr, MOL);
  cairo_new_path(cr);
  // Glass glare.
  RoundedRect(cr, bx + 4, by + 4, 5, bh - 8, 2.5);
  Fill(cr, WHITE, 0.28);
  if (charged) {
    Sparkle(cr, 22, 30, 5, 0.95, Hex(0xf4ffb0));
    Sparkle(cr, 80, 24, 4, 0.95, Hex(0xf4ffb0));
    Sparkle(cr, 86, 44, 3, 0.9, Hex(0xf4ffb0));
  }
  // Indicator lights on the plinth.
  for (int i = 0; i < 3; ++i) {
    // Charged lights all three lamps; empty leaves the first one red and shows the others as red
    // mixed into the steel.
    bool lit = charged || i == 0;
    Rgb c = charged ? energy : Hex(0xff5a4a);
    Circle(cr, 40 + i * 10, 94, 2.2);
    // 38.0 rather than 38 makes the sum a double. An int that isn't a constant can't go into the
    // braces of a box of doubles without a narrowing error.
    Part(cr, Finish::Of(lit ? c : Mix(c, DARK_STEEL, 0.7)), {38.0 + i * 10, 92, 4.4, 4.4},
         OL * 0.7);
  }
}

// ---------------------------------------------------------------- inserter

constexpr Rgb ARM = Hex(0xff9a2e);

// The inserter's arm, from its pivot (px, py) at `angle` (radians, cairo's: 0 to the right,
// positive clockwise), `len` long to the middle of the gripper.
void Arm(cairo_t* cr, double px, double py, double angle, double len) {
  // Inside save and restore the pivot is the origin and the arm lies along +x, so one drawing
  // serves every angle.
  cairo_save(cr);
  cairo_translate(cr, px, py);
  cairo_rotate(cr, angle);
  Finish f = Finish::Of(ARM, 0.5);
  // The boom: a tapered bar with a hydraulic piston along it.
  Polygon(cr, {{0, -6}, {len - 8, -4}, {len - 8, 4}, {0, 6}});
  Part(cr, f, {0, -6, len, 12}, MOL);
  // The thin rod is drawn at full length and the thicker dark sleeve over its near end: with len =
  // 40 the rod runs from 6 to 26 and the sleeve to 18.
  Line(cr, 6, -1.5, len - 14, -1.5, 2.2, Hex(0xd9dee8));
  Line(cr, 6, -1.5, len * 0.45, -1.5, 2.8, DARK_STEEL);
  // The wrist and two claw fingers.
  Circle(cr, len - 8, 0, 4.5);
  Part(cr, Finish::Of(DARK_STEEL), {len - 12.5, -4.5, 9, 9}, OL);
  // s is -1 and then 1, which mirrors the same finger across the arm's axis.
  for (int s = -1; s <= 1; s += 2) {
    Polygon(cr, {{len - 6, s * 2.5}, {len + 2, s * 6.5}, {len + 6, s * 4.5}, {len + 1, s * 1.2}});
    Part(cr, Finish::Of(Hex(0xc9d2de)), {len - 6, -7, 12, 14}, OL);
  }
  cairo_restore(cr);
  // The shoulder joint over the pivot.
  Circle(cr, px, py, 6.5);
  Part(cr, Finish::Of(DARK_STEEL, 0.5), {px - 6.5, py - 6.5, 13, 13}, OL);
  Circle(cr, px, py, 2.4);
  Fill(cr, Hex(0xc9d2de));
}

// The base: a short round turret standing on a plate, the arm's pivot at (50, 58).
void InserterBase(cairo_t* cr) {
  // Shared by the picture of the base and the swing frames, so the turret sits in the same place
  // in both. Moving the pivot here means moving it in InserterSwing too.
  Shadow(cr, 50, 84, 30, 7, 0.3);
  Box(cr, 26, 72, 48, 14, 5, Finish::Of(DARK_STEEL, 0.45), 3, MOL);
  HazardStripes(cr, 28, 80, 44, 4, 3, 0.3);
  Cylinder(cr, 50, 58, 14, 5, 16, Finish::Of(Hex(0xf2b84a), 0.5), MOL);
  Ellipse(cr, 50, 58, 8, 2.8);
  Fill(cr, DARK_STEEL, 0.9);
}

void InserterBaseArt(cairo_t* cr, double w, double h, int) {
  Units(cr, w, h, 100, 100);
  InserterBase(cr);
}

// The arm alone, pointing right, for a renderer that turns it itself: the pivot is at
// (16, 16) of the 100 x 32 box, that is (0.16, 0.5) of the picture.
void InserterArmArt(cairo_t* cr, double w, double h, int) {
  Units(cr, w, h, 100, 32);
  // The grip's middle falls at 16 + 74 = 90 and the finger tips at 96, inside the 100 wide box.
  Arm(cr, 16, 16, 0, 74);
}

// Frame k of the swing, 0 picking up on the left through straight up (between 3 and 4) to 7
// setting down on the right; "Forward" plays 0..7, "Backward" 7..0.
void InserterSwing(cairo_t* cr, double w, double h, int k) {
  Units(cr, w, h, 100, 100);
  InserterBase(cr);
  // The swing covers 144 degrees in seven steps of about 20.6. Frame 0 points to 198 degrees, left
  // and slightly up, with the grip near (12, 45.6); frame 7 points to 342 degrees, with the grip
  // near (88, 45.6). Angles past PI point upwards because y grows downwards. A k outside 0 to 7
  // holds the end pose.
  double a = PI + PI * (0.1 + 0.8 * std::clamp(k, 0, 7) / 7.0);
  Arm(cr, 50, 58, a, 40);
}

// ---------------------------------------------------------------- drone

// The drone, seen from above in a 100 x 100 box: four rotors at the corners of a square.
constexpr double kRotor[4][2] = {{25, 25}, {75, 25}, {25, 75}, {75, 75}};

void DroneFrame(cairo_t* cr) {
  Finish arm = Finish::Of(Hex(0x4a5268), 0.5);
  // The arms are finished before the second loop draws rings and hubs, so that no arm lies over a
  // ring.
  for (const auto& r : kRotor) {
    Line(cr, 50, 50, r[0], r[1], 9, INK, 0.9);
    Line(cr, 50, 50, r[0], r[1], 6.5, arm.base);
    Line(cr, 50 - (r[0] - 50) * 0.1, 48, r[0], r[1] - 1.5, 1.6, arm.light, 0.8);
  }
  for (const auto& r : kRotor) {
    // A guard ring and the motor hub.
    Circle(cr, r[0], r[1], 18);
    cairo_set_line_width(cr, 5.6);
    SetColor(cr, INK, 0.85);
    // One circle is stroked three times, each time narrower and lighter, which gives a ring with a
    // dark rim and a bright middle. The preserving strokes keep the circle for the next pass and
    // the last one drops it. The rim reaches 20.8 from the hub, leaving 4.2 to the picture's edge.
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 3.4);
    SetColor(cr, Hex(0xd3dae4));
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 1.0);
    SetColor(cr, WHITE, 0.8);
    cairo_stroke(cr);
    Circle(cr, r[0], r[1], 5.5);
    Part(cr, Finish::Of(DARK_STEEL, 0.5), {r[0] - 5.5, r[1] - 5.5, 11, 11}, OL);
  }
}

// The coloured top shell; drawn in a light neutral so a tint gives the serving line's colour.
void DroneShell(cairo_t* cr, Rgb c) {
  // The caller picks the colour: DroneShellArt passes a near white for tinting, DroneWhole an
  // orange.
  RoundedRect(cr, 30, 30, 40, 40, 14);
  Shine(cr, Finish::Of(c, 0.45), {30, 30, 40, 40}, MOL, 1);
  RoundedRect(cr, 40, 40, 20, 20, 7);
  Fill(cr, Darker(c, 0.25), 0.5);
}

void DroneEye(cairo_t* cr) {
  Circle(cr, 50, 50, 4.5);
  Part(cr, Finish::Of(Hex(0x2a3448)), {45.5, 45.5, 9, 9}, OL);
  Circle(cr, 48.6, 48.6, 1.5);
  Fill(cr, Hex(0x7ff2ff));
}

// Rotor blades in frame k (of three), with a faint blur disc behind them.
void DroneBlades(cairo_t* cr, int k) {
  for (int i = 0; i < 4; ++i) {
    double cx = kRotor[i][0], cy = kRotor[i][1];
    Circle(cr, cx, cy, 15.5);
    Fill(cr, WHITE, 0.18);
    // A rotor with two blades looks the same after half a turn, so three frames 60 degrees apart
    // loop without a jump: k = 3 would equal k = 0. The two rotors on the right stand a quarter
    // turn ahead of those on the left.
    double a = k * PI / 3 + (i % 2 ? PI / 2 : 0);
    for (int b = 0; b < 2; ++b) {
      double t = a + b * PI;
      cairo_save(cr);
      cairo_translate(cr, cx, cy);
      cairo_rotate(cr, t);
      Ellipse(cr, 8.5, 0, 7.5, 2.4);
      // Restoring brings back the coordinates but not the path, so both blades are still there and
      // are filled by the one call after the loop.
      cairo_restore(cr);
    }
    Fill(cr, Hex(0x2a2f3e), 0.85);
    Circle(cr, cx, cy, 2.2);
    Fill(cr, Hex(0xd9dee8));
  }
}

// Body, shell and blades share one 100 x 100 box, so pictures laid over each other at the same
// size line up. The order, from the bottom, is the one in DroneWhole: frame, shell, eye, blades.
void DroneBody(cairo_t* cr, double w, double h, int) {
  Units(cr, w, h, 100, 100);
  DroneFrame(cr);
}
void DroneShellArt(cairo_t* cr, double w, double h, int) {
  Units(cr, w, h, 100, 100);
  DroneShell(cr, Hex(0xeef1f6));
  DroneEye(cr);
}
void DroneBladesArt(cairo_t* cr, double w, double h, int k) {
  Units(cr, w, h, 100, 100);
  DroneBlades(cr, k);
}
void DroneWhole(cairo_t* cr, double w, double h, int) {
  Units(cr, w, h, 100, 100);
  DroneFrame(cr);
  DroneShell(cr, Hex(0xff8a3a));
  DroneEye(cr);
  DroneBlades(cr, 0);
}

void DroneShadow(cairo_t* cr, double w, double h, int) {
  Units(cr, w, h, 100, 50);
  Shadow(cr, 50, 25, 46, 20, 0.35);
}

void DronePad(cairo_t* cr, double w, double h, int) {
  Units(cr, w, h, 100, 70);
  Shadow(cr, 50, 44, 50, 20, 0.3);
  // A low round deck seen at a slant, hazard rim, the H and four rim lights.
  Cylinder(cr, 50, 34, 46, 22, 8, Finish::Of(DARK_STEEL, 0.45), MOL);
  Ellipse(cr, 50, 34, 40, 18.5);
  FillVertical(cr, Hex(0x6a7890), Hex(0x4c586c), 15, 53);
  cairo_new_path(cr);
  Ellipse(cr, 50, 34, 40, 18.5);
  cairo_set_line_width(cr, 3);
  // cairo copies the dash lengths during the call, so a temporary array is enough. The dash stays
  // set on the context until it is reset, and would otherwise break up later strokes.
  cairo_set_dash(cr, std::array<double, 2>{6, 6}.data(), 2, 0);
  SetColor(cr, HAZARD);
  cairo_stroke(cr);
  cairo_set_dash(cr, nullptr, 0, 0);
  cairo_save(cr);
  cairo_translate(cr, 50, 34);
  // Flattens the H to match the slanted deck: 0.46 is close to the deck's own ratio of 18.5 to 40,
  // and the letter's 40 units become 18.4. The path outlives the restore, so it can be filled
  // afterwards.
  cairo_scale(cr, 1, 0.46);
  Polygon(cr, {{-14, -20},
               {-7, -20},
               {-7, -4},
               {7, -4},
               {7, -20},
               {14, -20},
               {14, 20},
               {7, 20},
               {7, 4},
               {-7, 4},
               {-7, 20},
               {-14, 20}});
  cairo_restore(cr);
  Fill(cr, WHITE, 0.95);
  for (int i = 0; i < 4; ++i) {
    // Starting at 45 degrees puts the lamps on the diagonals, about 30 units left or right and 14
    // above or below the deck's middle.
    double a = PI / 4 + i * PI / 2;
    double x = 50 + 43 * std::cos(a), y = 34 + 20 * std::sin(a);
    Halo(cr, x, y, 5, Hex(0x7ff27a), 0.5);
    Circle(cr, x, y, 1.8);
    Fill(cr, Hex(0xd8ffd0));
  }
}

// ---------------------------------------------------------------- landmarks

// Landmarks are drawn in a 120 x 120 box and stand on y = 112.

void SevenGlyph(cairo_t* cr, double cx, double cy, double s) {
  // Seven corners in a square of side `s` around the centre. The outline is thinner than OL
  // because the glyph is just 13 units high on the reel.
  Polygon(cr, {{cx - s * 0.4, cy - s * 0.5},
               {cx + s * 0.42, cy - s * 0.5},
               {cx + s * 0.42, cy - s * 0.32},
               {cx - s * 0.02, cy + s * 0.5},
               {cx - s * 0.26, cy + s * 0.5},
               {cx + s * 0.14, cy - s * 0.3},
               {cx - s * 0.4, cy - s * 0.3}});
  Part(cr, Finish::Of(RUBY, 0.5), {cx - s / 2, cy - s / 2, s, s}, OL * 0.6);
}

void Cherry(cairo_t* cr, double cx, double cy, double s) {
  cairo_new_path(cr);
  cairo_move_to(cr, cx - s * 0.22, cy + s * 0.1);
  cairo_curve_to(cr, cx - s * 0.1, cy - s * 0.3, cx + s * 0.1, cy - s * 0.4, cx + s * 0.2,
                 cy - s * 0.45);
  // A second stem that starts afresh but ends at the same top point as the first. Both are stroked
  // together, before the fruits, which cover the lower ends.
  cairo_move_to(cr, cx + s * 0.22, cy + s * 0.1);
  cairo_line_to(cr, cx + s * 0.2, cy - s * 0.45);
  cairo_set_line_width(cr, s * 0.07);
  SetColor(cr, Hex(0x3a8a3a));
  cairo_stroke(cr);
  for (int i = -1; i <= 1; i += 2) {
    Circle(cr, cx + i * s * 0.22, cy + s * 0.22, s * 0.2);
    Part(cr, Finish::Of(RUBY, 0.6), {cx - s / 2, cy, s, s * 0.45}, OL * 0.6);
  }
}

void SlotMachine(cairo_t* cr, double w, double h, int) {
  Units(cr, w, h, 120, 120);
  Shadow(cr, 60, 112, 46, 7, 0.32);
  Rgb red = Hex(0xe83a4a), gold = Hex(0xf4c430);
  // Cabinet, a rounded marquee on top, the lever on the right.
  Box(cr, 20, 40, 76, 72, 8, Finish::Of(red, 0.5), 6, MOL);
  cairo_new_path(cr);
  cairo_move_to(cr, 22, 42);
  cairo_curve_to(cr, 22, 12, 94, 12, 94, 42);
  cairo_close_path(cr);
  Shine(cr, Finish::Of(gold, 0.55), {22, 18, 72, 24}, MOL, 1);
  for (int i = 0; i < 7; ++i) {
    // Seven bulbs on half an ellipse. The half step keeps them off the ends and puts the fourth
    // exactly at the top, at (58, 23), under the marquee's crown at 19.5.
    double a = PI + (i + 0.5) * PI / 7;
    double x = 58 + 30 * std::cos(a), y = 42 + 19 * std::sin(a);
    Halo(cr, x, y, 3.5, Hex(0xfff2b0), 0.6);
    Circle(cr, x, y, 1.7);
    Fill(cr, WHITE);
  }
  Star(cr, 58, 32, 7, 3.2, 5);
  Shine(cr, Finish::Of(red, 0.5), {51, 25, 14, 14}, OL, 0.6);
  // The reel window.
  RoundedRect(cr, 27, 52, 62, 28, 4);
  Part(cr, Finish::Of(gold, 0.5), {27, 52, 62, 28}, OL);
  for (int i = 0; i < 3; ++i) {
    // The reels begin at 31, 50.3 and 69.6 and are 16 wide, so their middles are 39, 58.3 and
    // 77.6. The seven, the cherry and the star below are placed at just those values and must move
    // along with the spacing.
    double x = 31 + i * 19.3;
    RoundedRect(cr, x, 55, 16, 22, 2.5);
    FillVertical(cr, Hex(0xdfe3ea), WHITE, 55, 66);
    cairo_new_path(cr);
    RoundedRect(cr, x, 55, 16, 22, 2.5);
    Outline(cr, OL * 0.7);
    cairo_new_path(cr);
  }
  SevenGlyph(cr, 39, 66, 13);
  Cherry(cr, 58.3, 66, 13);
  Star(cr, 77.6, 66, 6.2, 2.8, 5);
  Part(cr, Finish::Of(gold, 0.6), {71, 60, 13, 13}, OL * 0.6);
  Line(cr, 29, 66, 87, 66, 0.8, RUBY, 0.35);
  // Coin tray and buttons.
  RoundedRect(cr, 38, 92, 40, 10, 3);
  Part(cr, Finish::Of(DARK_STEEL), {38, 92, 40, 10}, OL);
  for (int i = 0; i < 3; ++i) {
    // The extra 14 carries the second coin past the third, giving x = 44, 62.5 and 53.
    Circle(cr, 44 + i * 4.5 + (i == 1 ? 14 : 0), 96, 2.6);
    Part(cr, Finish::Of(gold, 0.6), {40, 93, 36, 6}, OL * 0.5);
  }
  for (int i = 0; i < 3; ++i) {
    RoundedRect(cr, 34 + i * 17, 84, 12, 5, 2);
    Part(cr, Finish::Of(i == 1 ? ENERGY : Hex(0xffd84a), 0.5), {34.0 + i * 17, 84, 12, 5},
         OL * 0.7);
  }
  Line(cr, 98, 74, 108, 74, 5, INK, 0.9);
  Line(cr, 98, 74, 108, 74, 3, Hex(0xc9d2de));
  Line(cr, 106, 76, 106, 44, 3.4, INK, 0.9);
  Line(cr, 106, 76, 106, 44, 2, Hex(0xe9edf2));
  Circle(cr, 106, 40, 6);
  Shine(cr, Finish::Of(red, 0.55), {100, 34, 12, 12}, OL, 1);
}

void BoostTower(cairo_t* cr, double w, double h, int) {
  Units(cr, w, h, 120, 120);
  Shadow(cr, 60, 112, 40, 7, 0.32);
  Halo(cr, 60, 22, 26, ENERGY, 0.45);
  Finish teal = Finish::Of(Hex(0x39a4c6), 0.45);
  // A stepped plinth, the coil column and the glowing sphere on top.
  Box(cr, 28, 94, 64, 18, 6, Finish::Of(DARK_STEEL, 0.45), 3, MOL);
  Box(cr, 38, 60, 44, 36, 6, teal, 4, MOL);
  // The coil: copper rings stacked on a steel core.
  RoundedRect(cr, 55, 26, 10, 36, 2);
  Part(cr, Finish::Of(STEEL, 0.5), {55, 26, 10, 36}, OL);
  // The coil's rings go from the lowest, at y = 55.5 with radius 10.3, to the highest, at 30 with
  // radius 11.5. The sphere drawn next reaches down to 31 and hides the top of the core.
  for (int i = 3; i >= 0; --i)
    Cylinder(cr, 60, 30 + i * 8.5, 11.5 - i * 0.4, 2.8, 2.2, Finish::Of(Hex(0xe0883a), 0.55), OL);
  Circle(cr, 60, 20, 11);
  Shine(cr, Finish::Of(Lighter(ENERGY, 0.25), 0.6), {49, 9, 22, 22}, MOL, 1.2);
  // Sparks arcing from the sphere.
  cairo_new_path(cr);
  // Two separate zigzags in one path, one from either side of the sphere, so a single stroke draws
  // both.
  cairo_move_to(cr, 71, 16);
  cairo_line_to(cr, 78, 12);
  cairo_line_to(cr, 76, 8);
  cairo_line_to(cr, 84, 4);
  cairo_move_to(cr, 49, 16);
  cairo_line_to(cr, 42, 13);
  cairo_line_to(cr, 44, 8);
  cairo_line_to(cr, 36, 6);
  cairo_set_line_width(cr, 1.6);
  SetColor(cr, Hex(0xeaffb0));
  cairo_stroke(cr);
  // The bolt badge on the front.
  Circle(cr, 60, 78, 11);
  Shine(cr, Finish::Of(Hex(0x2b3a5a), 0.4), {49, 67, 22, 22}, OL, 0.6);
  Bolt(cr, 60, 78, 16, Hex(0xffe34a));
}

void TimeWarp(cairo_t* cr, double w, double h, int) {
  Units(cr, w, h, 120, 120);
  Shadow(cr, 60, 112, 50, 7, 0.32);
  Rgb stone = Hex(0xd9cfc4);
  Rgb purple = Hex(0x8a5ae8);
  // The portal's swirl inside the arch.
  cairo_new_path(cr);
  cairo_move_to(cr, 30, 108);
  cairo_line_to(cr, 30, 58);
  cairo_arc(cr, 60, 58, 30, PI, 2 * PI);
  cairo_line_to(cr, 90, 108);
  cairo_close_path(cr);
  // A clip can only be narrowed, so the save and restore around it are what end it. The preserving
  // clip keeps the arch shape for the background fill.
  cairo_save(cr);
  cairo_clip_preserve(cr);
  FillVertical(cr, Hex(0x3a2a8a), Hex(0x7a4ae0), 28, 108);
  cairo_new_path(cr);
  for (int i = 0; i < 5; ++i) {
    // Five arcs of 234 degrees, each turned 1.1 radians further than the last. The radii run from
    // 6 to 34, and the outermost is wider than the opening's half width of 30, so it relies on the
    // clip.
    double r = 6 + i * 7;
    cairo_new_path(cr);
    cairo_arc(cr, 60, 72, r, i * 1.1, i * 1.1 + PI * 1.3);
    cairo_set_line_width(cr, 3.2);
    SetColor(cr, i % 2 ? Hex(0xb58aff) : Hex(0x6ae0ff), 0.75);
    cairo_stroke(cr);
  }
  Halo(cr, 60, 72, 16, WHITE, 0.7);
  cairo_restore(cr);
  // The stone arch, block by block.
  Finish block = Finish::Of(stone, 0.4);
  for (int i = 0; i < 9; ++i) {
    double a0 = PI + i * PI / 9, a1 = a0 + PI / 9;
    cairo_new_path(cr);
    cairo_arc(cr, 60, 58, 40, a0 + 0.01, a1 - 0.01);
    // Goes back along the inner radius against the first arc, which closes the block as a piece of
    // a ring. Each of the nine blocks spans 20 degrees, less 0.01 radians at either end for the
    // joint.
    cairo_arc_negative(cr, 60, 58, 30, a1 - 0.01, a0 + 0.01);
    cairo_close_path(cr);
    // Block 4 is the middle one, from 260 to 280 degrees, and is purple as the keystone. The
    // shading box is the whole arch for every block, so the light runs across them as one form.
    Part(cr, i == 4 ? Finish::Of(purple, 0.5) : block, {20, 18, 80, 40}, OL);
  }
  for (int side = 0; side < 2; ++side) {
    double x = side ? 90 : 20;
    for (int j = 0; j < 4; ++j) {
      // Four blocks a side, 12 high with joints of 0.5, from 58 to 107.5. The sill drawn next
      // starts at 106 and covers their feet.
      RoundedRect(cr, x, 58 + j * 12.5, 10, 12, 1.5);
      Part(cr, block, {x, 58, 10, 50}, OL);
    }
  }
  Box(cr, 14, 106, 92, 8, 3, Finish::Of(Darker(stone, 0.15), 0.4), 2, OL);
  // The clock on the keystone.
  Circle(cr, 60, 16, 12);
  Shine(cr, Finish::Of(Hex(0xf4c430), 0.55), {48, 4, 24, 24}, MOL, 1);
  Circle(cr, 60, 16, 8.8);
  Fill(cr, Hex(0xfffaf0));
  for (int i = 0; i < 12; ++i) {
    double a = i * PI / 6;
    // Twelve marks 30 degrees apart, from radius 6.8 to 8, just inside the white face of radius
    // 8.8.
    Line(cr, 60 + 6.8 * std::cos(a), 16 + 6.8 * std::sin(a), 60 + 8 * std::cos(a),
         16 + 8 * std::sin(a), 0.8, INK, 0.7);
  }
  Line(cr, 60, 16, 60, 10, 1.4, INK);
  Line(cr, 60, 16, 64.5, 17.5, 1.4, INK);
  Sparkle(cr, 34, 40, 4, 0.9, Hex(0xe0d0ff));
  Sparkle(cr, 90, 34, 3, 0.9, Hex(0xe0d0ff));
}

void DroneHangar(cairo_t* cr, double w, double h, int) {
  Units(cr, w, h, 120, 120);
  Shadow(cr, 60, 112, 54, 7, 0.32);
  Rgb shell = Hex(0xdfe6ef);
  // A round-roofed hangar with a striped door, an antenna and a dish.
  Line(cr, 88, 40, 88, 10, 1.8, INK, 0.9);
  Line(cr, 88, 40, 88, 10, 1.0, Hex(0xc9d2de));
  Circle(cr, 88, 9, 2.2);
  Fill(cr, RUBY);
  Halo(cr, 88, 9, 5, RUBY, 0.5);
  cairo_new_path(cr);
  cairo_move_to(cr, 10, 112);
  cairo_line_to(cr, 10, 74);
  cairo_curve_to(cr, 10, 30, 110, 30, 110, 74);
  cairo_line_to(cr, 110, 112);
  cairo_close_path(cr);
  Shine(cr, Finish::Of(shell, 0.4), {10, 41, 100, 71}, MOL, 0.8);
  for (int i = 1; i < 5; ++i) {
    double x = 10 + i * 20;
    // The seams at 30, 50, 70 and 90 start on an ellipse that stays close to the roof's curve: x =
    // 30 gives 74 - 32 * 0.8 = 48.4, where the roof is at about 47. The max keeps the root real
    // should an x ever lie outside 10 to 110.
    double top = 74 - 32 * std::sqrt(std::max(0.0, 1 - std::pow((x - 60) / 50.0, 2)));
    Line(cr, x, top + 1, x, 112, 0.9, INK, 0.25);
  }
  cairo_new_path(cr);
  cairo_move_to(cr, 30, 112);
  cairo_line_to(cr, 30, 80);
  cairo_curve_to(cr, 30, 60, 90, 60, 90, 80);
  cairo_line_to(cr, 90, 112);
  cairo_close_path(cr);
  // The shading box starts at 65 because that is where the door's curve peaks: a quarter of 80
  // plus three quarters of 60.
  Part(cr, Finish::Of(Hex(0x4a5268), 0.4), {30, 65, 60, 47}, OL);
  for (int i = 0; i < 5; ++i) Line(cr, 31, 78 + i * 7, 89, 78 + i * 7, 1.0, INK, 0.4);
  HazardStripes(cr, 30, 104, 60, 8, 4, OL);
  // The sign: a little rotor emblem.
  RoundedRect(cr, 42, 46, 36, 14, 4);
  Shine(cr, Finish::Of(SKY, 0.5), {42, 46, 36, 14}, OL, 0.8);
  for (int s = -1; s <= 1; s += 2) {
    Ellipse(cr, 60 + s * 7, 53, 6, 2);
    Fill(cr, WHITE, 0.95);
  }
  Circle(cr, 60, 53, 2.2);
  Fill(cr, INK);
  // The dish on the roof's shoulder.
  cairo_new_path(cr);
  cairo_save(cr);
  cairo_translate(cr, 30, 40);
  cairo_rotate(cr, -0.5);
  // The lower half of a circle, turned by about 29 degrees against the clock. The coordinates are
  // restored before painting, so the shading box is given in picture units while the shape stays
  // tilted.
  cairo_arc(cr, 0, 0, 9, 0, PI);
  cairo_close_path(cr);
  cairo_restore(cr);
  Part(cr, Finish::Of(WHITE, 0.35), {21, 36, 18, 12}, OL);
  Line(cr, 30, 40, 34, 30, 1.0, INK, 0.8);
  Line(cr, 30, 44, 33, 50, 2.4, DARK_STEEL);
}

}  // namespace

// Appends the pictures to `out`; RegisterWorldArt calls it after the machines and the floor. The
// number after each id is width over height and has to agree with the box the drawing passes to
// Units, for example 100 / 110 for the battery, or the two drift apart. The last argument reaches
// the drawing as its variant or frame; drawings that ignore it are added without one.
void AddBuildingArt(std::vector<PictureDef>& out) {
  for (int k = 0; k < 8; ++k)
    Add<ShopLook>(out, "world/shop/" + std::to_string(k), float(SW / SH), k);
  Add<BatteryMachine>(out, "world/battery/empty", 100.0f / 110, 0);
  Add<BatteryMachine>(out, "world/battery/charged", 100.0f / 110, 1);
  Add<InserterBaseArt>(out, "world/inserter/base", 1.0f);
  Add<InserterArmArt>(out, "world/inserter/arm", 100.0f / 32);
  // Eight frames, matching the range InserterSwing clamps to. A ninth would repeat the last pose
  // unless the division by 7 there changes as well.
  for (int k = 0; k < 8; ++k)
    Add<InserterSwing>(out, "world/inserter/swing/" + std::to_string(k), 1.0f, k);
  Add<DroneWhole>(out, "world/drone", 1.0f);
  Add<DroneBody>(out, "world/drone/body", 1.0f);
  Add<DroneShellArt>(out, "world/drone/shell", 1.0f);
  for (int k = 0; k < 3; ++k)
    Add<DroneBladesArt>(out, "world/drone/blades/" + std::to_string(k), 1.0f, k);
  Add<DroneShadow>(out, "world/drone/shadow", 2.0f);
  Add<DronePad>(out, "world/drone/pad", 100.0f / 70);
  Add<SlotMachine>(out, "world/landmark/slot_machine", 1.0f);
  Add<BoostTower>(out, "world/landmark/boost", 1.0f);
  Add<TimeWarp>(out, "world/landmark/timewarp", 1.0f);
  Add<DroneHangar>(out, "world/landmark/drone", 1.0f);
}

}  // namespace mm::art::wk
