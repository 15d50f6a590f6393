// The ground the factory stands on and what lies about it: tiling grass, paving and roads, the
// pond and its ripple, cars, trees, and the conveyor belts with their moving treads (straight
// pieces both ways and corners in four turns, four frames each). Relies on ArtKit and
// ArtKitWorld; tiles are drawn edge to edge so they repeat without seams.
#include <algorithm>
#include <cmath>
#include <string>

#include "art/ArtKitWorld.h"

namespace mm::art::wk {

using namespace kit;

namespace {

constexpr double OL = 0.45;
constexpr double MOL = 0.62;

// A fixed scatter for tile decorations (the same every start, so tiles always match).
struct Speck {
  double x, y, s;
};
constexpr Speck kTufts[] = {{8, 12, 1.0},  {34, 6, 0.8},  {61, 18, 1.1}, {88, 9, 0.9},
                            {20, 38, 0.9}, {47, 31, 1.2}, {77, 42, 0.8}, {5, 63, 1.1},
                            {33, 57, 0.8}, {58, 70, 1.0}, {92, 61, 1.2}, {16, 88, 0.9},
                            {45, 84, 1.1}, {71, 92, 0.8}, {96, 83, 0.9}};
constexpr Speck kFlowers[] = {{27, 21, 1}, {70, 30, 1}, {12, 49, 1}, {84, 74, 1}, {40, 71, 1}};

// Calls draw(dx, dy) for the tile itself and for the neighbours a decoration near an edge
// spills into, so it reappears on the opposite edge.
template <class F>
void Wrapped(double x, double y, double reach, double tw, double th, F draw) {
  for (int i = -1; i <= 1; ++i)
    for (int j = -1; j <= 1; ++j) {
      double px = x + i * tw, py = y + j * th;
      if (px + reach < 0 || px - reach > tw || py + reach < 0 || py - reach > th) continue;
      draw(px, py);
    }
}

// ---------------------------------------------------------------- ground

void Grass(cairo_t* cr, double w, double h, int) {
  TileUnits(cr, w, h, 100, 100);
  cairo_rectangle(cr, 0, 0, 100, 100);
  Fill(cr, GRASS);
  // Broad soft patches of lighter and darker green break up the flat colour.
  constexpr Speck patches[] = {{20, 25, 18}, {75, 60, 22}, {40, 85, 14}, {90, 10, 12}};
  for (int i = 0; i < 4; ++i) {
    const Speck& p = patches[i];
    Wrapped(p.x, p.y, p.s, 100, 100, [&](double x, double y) {
      Ellipse(cr, x, y, p.s, p.s * 0.7);
      Fill(cr, i % 2 ? Darker(GRASS, 0.12) : Lighter(GRASS, 0.12), 0.45);
    });
  }
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (const Speck& t : kTufts) {
    Wrapped(t.x, t.y, 5, 100, 100, [&](double x, double y) {
      double s = t.s * 3.2;
      cairo_move_to(cr, x - s, y - s * 0.9);
      cairo_line_to(cr, x - s * 0.2, y + s * 0.2);
      cairo_move_to(cr, x, y - s * 1.3);
      cairo_line_to(cr, x + s * 0.1, y + s * 0.2);
      cairo_move_to(cr, x + s, y - s * 0.8);
      cairo_line_to(cr, x + s * 0.3, y + s * 0.2);
    });
  }
  cairo_set_line_width(cr, 1.3);
  SetColor(cr, Darker(GRASS, 0.28), 0.8);
  cairo_stroke(cr);
  for (const Speck& f : kFlowers) {
    Wrapped(f.x, f.y, 3, 100, 100, [&](double x, double y) {
      for (int p = 0; p < 4; ++p)
        Circle(cr, x + (p % 2 ? 1.2 : -1.2), y + (p / 2 ? 1.2 : -1.2), 1.2);
      Fill(cr, WHITE, 0.95);
      Circle(cr, x, y, 0.9);
      Fill(cr, Hex(0xffd23a));
    });
  }
}

void Paving(cairo_t* cr, double w, double h, int) {
  TileUnits(cr, w, h, 100, 100);
  Rgb joint = Hex(0xc9ad82), stone = Hex(0xefdcb5);
  cairo_rectangle(cr, 0, 0, 100, 100);
  Fill(cr, joint);
  // Four by four slabs with a gap of two units; the gap is split over the tile edges.
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      double x = i * 25 + 1, y = j * 25 + 1;
      Rgb c = ((i * 3 + j * 5) % 4 == 0) ? Darker(stone, 0.04) : stone;
      RoundedRect(cr, x, y, 23, 23, 2.5);
      Fill(cr, c);
      Line(cr, x + 2, y + 1.2, x + 21, y + 1.2, 1.0, WHITE, 0.45);
      Line(cr, x + 2, y + 22, x + 21, y + 22, 1.0, Darker(joint, 0.15), 0.5);
    }
}

// A horizontal road, 200 x 100 units, repeating left to right; `v` 1 turns it upright.
void Road(cairo_t* cr, double w, double h, int v) {
  if (v == 1) {
    TileUnits(cr, w, h, 100, 200);
    cairo_translate(cr, 100, 0);
    cairo_rotate(cr, PI / 2);
  } else {
    TileUnits(cr, w, h, 200, 100);
  }
  Rgb curb = Hex(0xd7d9e2);
  cairo_rectangle(cr, 0, 0, 200, 100);
  Fill(cr, ASPHALT);
  // Curbs with a dark lip toward the road and joints every 25 units.
  for (int side = 0; side < 2; ++side) {
    double y = side == 0 ? 0 : 88;
    cairo_rectangle(cr, 0, y, 200, 12);
    Fill(cr, curb);
    cairo_rectangle(cr, 0, side == 0 ? 12 : 86, 200, 2);
    Fill(cr, INK, 0.35);
    cairo_rectangle(cr, 0, side == 0 ? 0 : 88, 200, 2.2);
    Fill(cr, WHITE, 0.6);
    for (int i = 0; i < 8; ++i) {
      cairo_rectangle(cr, i * 25 + 24, y, 1, 12);
    }
    Fill(cr, Darker(curb, 0.2));
  }
  // Edge lines and the dashed middle line.
  cairo_rectangle(cr, 0, 18, 200, 2);
  cairo_rectangle(cr, 0, 80, 200, 2);
  Fill(cr, WHITE, 0.55);
  for (int i = 0; i < 4; ++i) RoundedRect(cr, i * 50 + 12, 47.5, 26, 5, 1.5);
  Fill(cr, Hex(0xfff2c4));
  // A few specks of gravel.
  constexpr Speck gravel[] = {{30, 30, 1}, {90, 66, 1}, {140, 28, 1}, {175, 70, 1}, {60, 74, 1}};
  for (const Speck& g : gravel) Circle(cr, g.x, g.y, 1.1);
  Fill(cr, Lighter(ASPHALT, 0.25), 0.8);
}

// ---------------------------------------------------------------- pond

void PondShape(cairo_t* cr, double scale) {
  // A lopsided oval through six control points, scaled about the centre (75, 50).
  cairo_save(cr);
  cairo_translate(cr, 75, 50);
  cairo_scale(cr, scale, scale);
  cairo_new_sub_path(cr);
  cairo_move_to(cr, -60, 2);
  cairo_curve_to(cr, -62, -24, -30, -40, 2, -38);
  cairo_curve_to(cr, 32, -37, 66, -30, 66, -4);
  cairo_curve_to(cr, 67, 22, 40, 40, 6, 38);
  cairo_curve_to(cr, -26, 37, -58, 28, -60, 2);
  cairo_close_path(cr);
  cairo_restore(cr);
}

void Pond(cairo_t* cr, double w, double h, int) {
  Units(cr, w, h, 150, 100);
  // The bank: a sandy ring, then stones, then the water.
  PondShape(cr, 1.08);
  Slab(cr, Hex(0xe9d39c), Hex(0xcfae74), 6, 94, OL);
  PondShape(cr, 0.93);
  Slab(cr, Hex(0x2f8fc4), WATER, 12, 86, OL);
  // Shade under the far bank and the bright shallows near.
  cairo_save(cr);
  PondShape(cr, 0.93);
  cairo_clip(cr);
  Ellipse(cr, 75, 22, 70, 16);
  Fill(cr, Hex(0x1d6d9c), 0.4);
  Ellipse(cr, 80, 84, 56, 12);
  Fill(cr, Hex(0x9ef0ff), 0.35);
  // Sparkles on the water.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cr, 1.6);
  SetColor(cr, WHITE, 0.7);
  cairo_move_to(cr, 40, 46);
  cairo_line_to(cr, 52, 46);
  cairo_move_to(cr, 96, 60);
  cairo_line_to(cr, 110, 60);
  cairo_move_to(cr, 70, 36);
  cairo_line_to(cr, 77, 36);
  cairo_stroke(cr);
  cairo_restore(cr);
  // Stones on the rim.
  constexpr Speck stones[] = {{16, 36, 5},  {10, 58, 4},  {34, 88, 4.5}, {128, 22, 4.2},
                              {141, 50, 5}, {118, 80, 4}, {60, 12, 3.5}};
  for (const Speck& s : stones) {
    Ellipse(cr, s.x, s.y, s.s * 1.25, s.s * 0.85);
    Part(cr, Finish::Of(Hex(0xb4b2c0), 0.5), {s.x - s.s, s.y - s.s, 2 * s.s, 2 * s.s}, OL);
  }
  // Lily pads (seen at a slant, so squashed) with one pink flower.
  for (int i = 0; i < 2; ++i) {
    double cx = i ? 100 : 48, cy = i ? 42 : 62, r = i ? 7 : 8.5;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, 1, 0.6);
    cairo_new_path(cr);
    cairo_move_to(cr, 0, 0);
    cairo_arc(cr, 0, 0, r, 0.5, 2 * PI - 0.1);
    cairo_close_path(cr);
    cairo_restore(cr);
    Part(cr, Finish::Of(LEAF, 0.5), {cx - r, cy - r, 2 * r, 2 * r}, OL);
  }
  for (int p = 0; p < 5; ++p) {
    double a = -PI / 2 + p * 2 * PI / 5;
    Ellipse(cr, 48 + 2.6 * std::cos(a), 60 + 2.6 * std::sin(a), 2.4, 2.4);
  }
  Fill(cr, Hex(0xff8fc0));
  Circle(cr, 48, 60, 1.6);
  Fill(cr, Hex(0xffe27a));
  // Reeds with cattails on the right bank.
  for (int i = 0; i < 4; ++i) {
    double x = 128 + i * 4.5, top = 52 + (i % 2) * 6;
    Line(cr, x, 76, x + (i - 1.5) * 1.5, top, 1.6, Darker(LEAF, 0.25));
    if (i % 2 == 0) {
      RoundedRect(cr, x + (i - 1.5) * 1.5 - 1.6, top - 2, 3.2, 8, 1.6);
      Part(cr, Finish::Of(Hex(0x8a5a3a)), {x - 2, top - 2, 4, 8}, OL * 0.7);
    }
  }
}

void PondRing(cairo_t* cr, double w, double h, int) {
  Units(cr, w, h, 100, 50);
  Ellipse(cr, 50, 25, 46, 21);
  cairo_set_line_width(cr, 3);
  SetColor(cr, WHITE, 0.9);
  cairo_stroke(cr);
  Ellipse(cr, 50, 25, 32, 14);
  cairo_set_line_width(cr, 1.6);
  SetColor(cr, WHITE, 0.6);
  cairo_stroke(cr);
}

// ---------------------------------------------------------------- cars

// Cars face left, the way the spawners expect them before they flip them for the other lane.
void Car(cairo_t* cr, double w, double h, int v) {
  Units(cr, w, h, 100, 56);
  static const Rgb paints[4] = {Hex(0xf0484e), Hex(0x3f8cf0), Hex(0xffc93a), Hex(0x4cc27a)};
  Rgb paint = paints[std::clamp(v, 0, 3)];
  Finish body = Finish::Of(paint, 0.55);
  Shadow(cr, 50, 50, 46, 6, 0.32);
  bool truck = v == 3;
  if (truck) {
    // The cargo box behind the cab, with a crate-coloured load.
    RoundedRect(cr, 40, 6, 56, 34, 3);
    Shine(cr, Finish::Of(Hex(0xf2efe6), 0.35), {40, 6, 56, 34}, MOL, 0.6);
    for (int i = 0; i < 3; ++i) Line(cr, 52 + i * 14, 10, 52 + i * 14, 36, 1.0, INK, 0.25);
    cairo_new_path(cr);
    cairo_move_to(cr, 6, 40);
    cairo_line_to(cr, 6, 26);
    cairo_curve_to(cr, 6, 20, 10, 14, 16, 14);
    cairo_line_to(cr, 38, 14);
    cairo_line_to(cr, 40, 40);
    cairo_close_path(cr);
    Shine(cr, body, {6, 14, 34, 26}, MOL, 0.8);
    Polygon(cr, {{13, 18}, {30, 18}, {31, 27}, {10, 27}});
    Fill(cr, GLASS);
    RoundedRect(cr, 4, 38, 94, 6, 2);
    Part(cr, Finish::Of(DARK_STEEL), {4, 38, 94, 6}, OL);
  } else {
    // Body: a low rounded shape with the cabin on top.
    cairo_new_path(cr);
    cairo_move_to(cr, 24, 22);
    cairo_curve_to(cr, 30, 8, 40, 6, 52, 6);
    cairo_curve_to(cr, 66, 6, 72, 10, 78, 22);
    cairo_close_path(cr);
    Shine(cr, body, {24, 6, 54, 16}, MOL, 0.6);
    Polygon(cr, {{31, 21}, {36, 11}, {49, 10}, {49, 21}});
    Polygon(cr, {{53, 21}, {53, 10}, {64, 10}, {72, 21}});
    FillVertical(cr, Lighter(GLASS, 0.4), Hex(0x6ab8e8), 10, 21);
    cairo_new_path(cr);
    Line(cr, 38, 12, 34, 19, 1.4, WHITE, 0.7);
    RoundedRect(cr, 6, 20, 90, 22, 9);
    Shine(cr, body, {6, 20, 90, 22}, MOL, 0.9);
    Line(cr, 51, 23, 51, 38, 0.9, INK, 0.35);
    RoundedRect(cr, 42, 27, 6, 1.8, 0.9);
    Fill(cr, INK, 0.5);
    if (v == 2) {
      // The yellow one is a taxi: a sign on the roof.
      RoundedRect(cr, 44, 1.5, 14, 5, 1.5);
      Part(cr, Finish::Of(WHITE, 0.3), {44, 1.5, 14, 5}, OL);
      Line(cr, 47, 4, 55, 4, 1.2, INK, 0.7);
    }
  }
  // Lights and bumpers.
  RoundedRect(cr, 4, 26, 6, 5, 2);
  Fill(cr, Hex(0xfff4b8));
  RoundedRect(cr, 93, 26, 5, 5, 2);
  Fill(cr, Hex(0xff4a4a));
  RoundedRect(cr, 2, 36, 12, 4.5, 2);
  RoundedRect(cr, 88, 36, 11, 4.5, 2);
  Fill(cr, Hex(0xcfd5df));
  // Wheels.
  for (double wx : {24.0, 76.0}) {
    Circle(cr, wx, 42, 9);
    Part(cr, Finish::Of(Hex(0x3a3848), 0.4), {wx - 9, 33, 18, 18}, MOL);
    Circle(cr, wx, 42, 4.2);
    Part(cr, Finish::Of(Hex(0xd9dee8), 0.5), {wx - 4.2, 37.8, 8.4, 8.4}, OL);
    Circle(cr, wx, 42, 1.3);
    Fill(cr, INK, 0.8);
  }
}

// ---------------------------------------------------------------- trees and bushes

void Tree(cairo_t* cr, double w, double h, int v) {
  Units(cr, w, h, 80, 110);
  Shadow(cr, 40, 102, 30, 7, 0.3);
  Finish bark = Finish::Of(WOOD, 0.5);
  if (v == 1) {
    // A pine: three stacked tiers.
    RoundedRect(cr, 35, 80, 10, 22, 2);
    Part(cr, bark, {35, 80, 10, 22}, OL);
    Finish pine = Finish::Of(Hex(0x3fa55a), 0.55);
    for (int i = 0; i < 3; ++i) {
      double top = 8 + i * 22, base = 52 + i * 18, half = 20 + i * 8;
      cairo_new_path(cr);
      cairo_move_to(cr, 40, top);
      cairo_curve_to(cr, 44, top + 8, 40 + half, base - 8, 40 + half, base);
      cairo_curve_to(cr, 40 + half * 0.3, base + 5, 40 - half * 0.3, base + 5, 40 - half, base);
      cairo_curve_to(cr, 40 - half, base - 8, 36, top + 8, 40, top);
      cairo_close_path(cr);
      Shine(cr, pine, {40 - half, top, 2 * half, base - top}, MOL, 0.5);
    }
    return;
  }
  RoundedRect(cr, 34, 66, 12, 36, 3);
  Part(cr, bark, {34, 66, 12, 36}, OL);
  Finish leaf = Finish::Of(LEAF, 0.55);
  // A round crown of three overlapping puffs, with a few fruit for cheer.
  cairo_new_path(cr);
  Circle(cr, 24, 52, 19);
  Circle(cr, 56, 52, 19);
  Circle(cr, 40, 34, 27);
  Circle(cr, 40, 60, 18);
  // The outline of the union: stroke every puff, then cover the inner strokes with the fill.
  cairo_path_t* crown = cairo_copy_path(cr);
  Outline(cr, MOL);
  cairo_new_path(cr);
  cairo_append_path(cr, crown);
  cairo_path_destroy(crown);
  Lit(cr, leaf, {6, 8, 68, 70}, false);
  cairo_new_path(cr);
  Ellipse(cr, 30, 22, 12, 7);
  Fill(cr, WHITE, 0.22);
  constexpr Speck fruit[] = {{26, 44, 1}, {52, 30, 1}, {48, 58, 1}, {34, 62, 1}};
  for (const Speck& f : fruit) {
    Circle(cr, f.x, f.y, 3);
    Part(cr, Finish::Of(RUBY, 0.5), {f.x - 3, f.y - 3, 6, 6}, OL * 0.7);
  }
}

void Bush(cairo_t* cr, double w, double h, int) {
  Units(cr, w, h, 80, 50);
  Shadow(cr, 40, 44, 36, 6, 0.3);
  Finish leaf = Finish::Of(Hex(0x6cc94e), 0.55);
  cairo_new_path(cr);
  Circle(cr, 22, 30, 15);
  Circle(cr, 58, 30, 15);
  Circle(cr, 40, 22, 18);
  RoundedRect(cr, 10, 28, 60, 16, 8);
  cairo_path_t* shape = cairo_copy_path(cr);
  Outline(cr, MOL);
  cairo_new_path(cr);
  cairo_append_path(cr, shape);
  cairo_path_destroy(shape);
  Lit(cr, leaf, {8, 4, 64, 40}, false);
  cairo_new_path(cr);
  Ellipse(cr, 34, 12, 9, 4.5);
  Fill(cr, WHITE, 0.25);
  for (const Speck& f : {Speck{24, 26, 1}, Speck{50, 20, 1}, Speck{60, 34, 1}}) {
    for (int p = 0; p < 4; ++p)
      Circle(cr, f.x + (p % 2 ? 1.4 : -1.4), f.y + (p / 2 ? 1.4 : -1.4), 1.5);
    Fill(cr, Hex(0xffe8f2));
    Circle(cr, f.x, f.y, 1.1);
    Fill(cr, Hex(0xffc23a));
  }
}

// ---------------------------------------------------------------- belts

// A straight belt is 100 x 50 units: steel rails along both long edges and the rubber band
// between them. Slats cross the band every 12.5 units; frame k moves them k quarter-periods
// along +x, so cycling the frames 0, 1, 2, 3 carries goods to the right (play them backwards
// for the other way).
constexpr double kBeltLen = 100, kBeltWide = 50, kRail = 7, kSlatGap = 12.5;

void Rail(cairo_t* cr, double y, double len) {
  cairo_rectangle(cr, 0, y, len, kRail);
  FillVertical(cr, Hex(0xd3dae4), Hex(0x8a96aa), y, y + kRail);
  cairo_new_path(cr);
  cairo_rectangle(cr, 0, y, len, 0.9);
  cairo_rectangle(cr, 0, y + kRail - 0.9, len, 0.9);
  Fill(cr, INK, 0.55);
  for (double x = 12.5; x < len; x += 25) {
    Circle(cr, x, y + kRail / 2, 1.3);
    Fill(cr, Hex(0x5a6478));
  }
}

void StraightBelt(cairo_t* cr, int frame) {
  // An opaque ground first: parts meeting on a fractional pixel row would otherwise leave a
  // faint see-through seam between belt pieces.
  cairo_rectangle(cr, 0, 0, kBeltLen, kBeltWide);
  Fill(cr, RUBBER);
  cairo_rectangle(cr, 0, kRail, kBeltLen, kBeltWide - 2 * kRail);
  FillVertical(cr, Hex(0x4a4858), RUBBER, kRail, kBeltWide - kRail);
  cairo_new_path(cr);
  double shift = (frame % 4) * kSlatGap / 4;
  for (double x = -kSlatGap + shift; x < kBeltLen + kSlatGap; x += kSlatGap) {
    cairo_rectangle(cr, x, kRail + 1.5, 5, kBeltWide - 2 * kRail - 3);
  }
  Fill(cr, Hex(0x6c6a7e));
  for (double x = -kSlatGap + shift; x < kBeltLen + kSlatGap; x += kSlatGap) {
    cairo_rectangle(cr, x, kRail + 1.5, 1.2, kBeltWide - 2 * kRail - 3);
  }
  Fill(cr, Hex(0x8e8ca2));
  // A soft shadow under each rail on the band.
  cairo_rectangle(cr, 0, kRail, kBeltLen, 2.5);
  Fill(cr, INK, 0.35);
  Rail(cr, 0, kBeltLen);
  Rail(cr, kBeltWide - kRail, kBeltLen);
}

void BeltH(cairo_t* cr, double w, double h, int v) {
  TileUnits(cr, w, h, kBeltLen, kBeltWide);
  StraightBelt(cr, v);
}

void BeltV(cairo_t* cr, double w, double h, int v) {
  // The horizontal belt turned a quarter clockwise: +x becomes +y, so goods move down.
  TileUnits(cr, w, h, kBeltWide, kBeltLen);
  cairo_translate(cr, kBeltWide, 0);
  cairo_rotate(cr, PI / 2);
  StraightBelt(cr, v);
}

// A corner is a 50 x 50 square turning about its bottom-left corner: turn 0 takes goods in
// across the left edge and out across the bottom edge; turns 1, 2, 3 are the same piece turned
// a quarter clockwise each (top to left, right to top, bottom to right).
void BeltCorner(cairo_t* cr, double w, double h, int v) {
  TileUnits(cr, w, h, kBeltWide, kBeltWide);
  int turn = (v / 4) % 4, frame = v % 4;
  cairo_translate(cr, kBeltWide / 2, kBeltWide / 2);
  cairo_rotate(cr, turn * PI / 2);
  cairo_translate(cr, -kBeltWide / 2, -kBeltWide / 2);
  const double cx = 0, cy = kBeltWide, rOut = kBeltWide, rIn = 9;
  auto ring = [&](double r0, double r1) {
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r1, -PI / 2, 0);
    cairo_arc_negative(cr, cx, cy, r0, 0, -PI / 2);
    cairo_close_path(cr);
  };
  ring(rIn, rOut - kRail);
  Fill(cr, Hex(0x444252));
  // Slats fan out from the turn's centre, four to the quarter, moving from left to bottom.
  double step = PI / 2 / 4, shift = frame * step / 4;
  for (double a = -PI / 2 - step + shift; a < step; a += step) {
    double a0 = std::max(a, -PI / 2), a1 = std::min(a + step * 0.4, 0.0);
    if (a1 <= a0) continue;
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, rOut - kRail - 1.5, a0, a1);
    cairo_arc_negative(cr, cx, cy, rIn + 2, a1, a0);
    cairo_close_path(cr);
  }
  Fill(cr, Hex(0x6c6a7e));
  // The outer rail follows the curve; the inner end is covered by a hub plate.
  ring(rOut - kRail, rOut);
  FillVertical(cr, Hex(0xd3dae4), Hex(0x8a96aa), 0, kBeltWide);
  Outline(cr, 0.28, INK, 0.55);
  cairo_new_path(cr);
  for (int i = 0; i < 3; ++i) {
    double a = -PI / 2 + (i + 0.5) * PI / 6;
    Circle(cr, cx + (rOut - kRail / 2) * std::cos(a), cy + (rOut - kRail / 2) * std::sin(a), 1.3);
  }
  Fill(cr, Hex(0x5a6478));
  cairo_new_path(cr);
  cairo_move_to(cr, cx, cy);
  cairo_arc(cr, cx, cy, rIn + 4, -PI / 2, 0);
  cairo_close_path(cr);
  Part(cr, Finish::Of(Hex(0xb9c3d2), 0.5), {0, cy - rIn - 4, rIn + 4, rIn + 4}, 0.4);
  Circle(cr, cx + 4.5, cy - 4.5, 1.4);
  Fill(cr, Hex(0x5a6478));
}

}  // namespace

void AddFloorArt(std::vector<PictureDef>& out) {
  Add<Grass>(out, "world/ground/grass", 1.0f);
  Add<Paving>(out, "world/ground/paving", 1.0f);
  Add<Road>(out, "world/road/h", 2.0f, 0);
  Add<Road>(out, "world/road/v", 0.5f, 1);
  Add<Pond>(out, "world/pond", 1.5f);
  Add<PondRing>(out, "world/pond/ring", 2.0f);
  for (int k = 0; k < 4; ++k) Add<Car>(out, "world/car/" + std::to_string(k), 100.0f / 56, k);
  Add<Tree>(out, "world/tree/0", 80.0f / 110, 0);
  Add<Tree>(out, "world/tree/1", 80.0f / 110, 1);
  Add<Bush>(out, "world/bush", 80.0f / 50);
  for (int k = 0; k < 4; ++k) {
    Add<BeltH>(out, "world/belt/h/" + std::to_string(k), float(kBeltLen / kBeltWide), k);
    Add<BeltV>(out, "world/belt/v/" + std::to_string(k), float(kBeltWide / kBeltLen), k);
  }
  for (int turn = 0; turn < 4; ++turn)
    for (int k = 0; k < 4; ++k)
      Add<BeltCorner>(out, "world/belt/corner/" + std::to_string(turn) + "/" + std::to_string(k),
                      1.0f, turn * 4 + k);
}

}  // namespace mm::art::wk
