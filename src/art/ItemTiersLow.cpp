// The first half of every item chain, tiers 0 to 12: from raw ore through ingots, plates and
// machine parts to the first tools. Each drawing works in the 100 x 100 item box and uses the
// material's look for colour and surface; the Diamond chain swaps ore and ingots for crystals
// and cut stones. Relies on ItemArtParts (materials, body shading) and ArtKit.
#include <cmath>

#include "art/ItemArtParts.h"

namespace mm::art::items {

namespace {
constexpr double PI = 3.14159265358979323846;

// A small angular chip of metal, for ore.
void Chip(cairo_t* cr, const Mat& m, double cx, double cy, double s, double rot) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, rot);
  kit::Polygon(
      cr, {{-s, -s * 0.2}, {-s * 0.2, -s}, {s, -s * 0.3}, {s * 0.4, s * 0.8}, {-s * 0.6, s * 0.6}});
  Body(cr, m, {-s, -s, 2 * s, 2 * s}, 0.8, 0.55);
  cairo_restore(cr);
}

// A bar of metal seen from the front and above, centred on x = 50 with its foot at y = 74.
void IngotShape(cairo_t* cr, const Mat& m) {
  kit::Polygon(cr, {{16, 74}, {25, 50}, {32, 36}, {68, 36}, {75, 50}, {84, 74}});
  Body(cr, m, {16, 36, 68, 38});
  kit::Polygon(cr, {{25, 50}, {32, 36}, {68, 36}, {75, 50}});
  Face(cr, -0.32);
  Crease(cr, 25, 50, 75, 50, 0.4);
  kit::Polygon(cr, {{75, 50}, {84, 74}, {66, 74}});
  Face(cr, 0.1);
  // The maker's stamp on the top face.
  cairo_new_path(cr);
  switch (m.index) {
    case IRON_M: kit::RoundedRect(cr, 42, 39.5, 16, 7, 2); break;
    case COPPER_M: kit::Ellipse(cr, 50, 43, 8, 3.6); break;
    default: kit::Star(cr, 50, 43.5, 6, 2.6, 5); break;
  }
  cairo_path_t* stamp = cairo_copy_path(cr);
  Face(cr, 0.22);
  cairo_save(cr);
  cairo_translate(cr, 0.6, 0.8);
  cairo_append_path(cr, stamp);
  cairo_restore(cr);
  kit::Outline(cr, 0.3, kit::WHITE, 0.55);
  cairo_new_path(cr);
  cairo_path_destroy(stamp);
}

// A brilliant-cut stone, side view, filling (20..80, 30..86).
void CutStone(cairo_t* cr, const Mat& m) {
  kit::Polygon(cr, {{18, 46}, {33, 30}, {67, 30}, {82, 46}, {50, 86}});
  Body(cr, m, {18, 30, 64, 56}, 0.7);
  kit::Polygon(cr, {{18, 46}, {33, 30}, {67, 30}, {82, 46}});
  Face(cr, -0.3);
  const double lw = kit::OutlineWidth(cr) * 0.4;
  auto edge = [&](double x0, double y0, double x1, double y1) {
    kit::Line(cr, x0, y0, x1, y1, lw, kit::WHITE, 0.7);
  };
  edge(18, 46, 82, 46);
  edge(40, 30, 31, 46);
  edge(40, 30, 50, 46);
  edge(60, 30, 50, 46);
  edge(60, 30, 69, 46);
  edge(31, 46, 50, 86);
  edge(50, 46, 50, 86);
  edge(69, 46, 50, 86);
  kit::Sparkle(cr, 36, 36, 7);
}

void WoodFinishGrip(cairo_t* cr, const Mat& m, Rect box) { Part(cr, m.grip, box, 0.5); }

}  // namespace

void Tier00Ore(cairo_t* cr, const Mat& m) {
  kit::Polygon(
      cr,
      {{20, 72}, {23, 52}, {37, 35}, {58, 30}, {76, 40}, {83, 60}, {73, 78}, {47, 83}, {28, 81}});
  Part(cr, m.stone, {20, 30, 63, 53}, 0.4);
  kit::Polygon(cr, {{37, 35}, {58, 30}, {76, 40}, {61, 50}, {40, 49}});
  Face(cr, -0.28);
  Crease(cr, 40, 49, 30, 66);
  Crease(cr, 61, 50, 64, 77);
  Crease(cr, 40, 49, 61, 50, 0.25);
  switch (m.index) {
    case IRON_M:
      Chip(cr, m, 48, 62, 6, 0.3);
      Chip(cr, m, 66, 60, 4.5, -0.6);
      Chip(cr, m, 33, 62, 4, 1.1);
      Chip(cr, m, 52, 40, 4, 2.0);
      break;
    case COPPER_M:
      cairo_move_to(cr, 26, 64);
      cairo_curve_to(cr, 38, 54, 48, 68, 58, 58);
      cairo_curve_to(cr, 64, 52, 72, 56, 79, 52);
      Tube(cr, m.metal, 4.5, 0.6);
      Chip(cr, m, 46, 72, 4.5, 0.4);
      Chip(cr, m, 56, 41, 4, -0.3);
      break;
    case GOLD_M:
      Blob(cr, 47, 63, 8, 6, 2);
      Body(cr, m, {39, 57, 16, 12}, 1, 0.6);
      Blob(cr, 66, 58, 5, 4, 5);
      Body(cr, m, {61, 54, 10, 8}, 1, 0.6);
      Blob(cr, 33, 66, 4, 3.4, 1);
      Body(cr, m, {29, 62, 8, 7}, 1, 0.6);
      kit::Sparkle(cr, 44, 60, 4.5);
      break;
    default:
      Crystal(cr, m, 36, 47, 9, 10, -0.5);
      Crystal(cr, m, 66, 46, 10, 12, 0.45);
      Crystal(cr, m, 50, 44, 13, 16, 0.02);
      break;
  }
}

void Tier01Nuggets(cairo_t* cr, const Mat& m) {
  if (m.Diamond()) {
    Blob(cr, 50, 80, 30, 8, 3, 8);
    Part(cr, m.stone, {20, 72, 60, 16}, 0.3);
    Crystal(cr, m, 33, 80, 13, 18, -0.42);
    Crystal(cr, m, 68, 80, 13, 20, 0.38);
    Crystal(cr, m, 50, 80, 18, 32, 0.0);
    return;
  }
  Blob(cr, 60, 45, 17, 14, 1);
  Body(cr, m, {43, 31, 34, 28});
  Blob(cr, 37, 60, 18, 15, 4);
  Body(cr, m, {19, 45, 36, 30});
  Blob(cr, 65, 68, 16, 12, 7);
  Body(cr, m, {49, 56, 32, 24});
  if (m.Gold()) kit::Sparkle(cr, 31, 53, 5);
}

void Tier02Ingot(cairo_t* cr, const Mat& m) {
  if (m.Diamond()) {
    CutStone(cr, m);
    return;
  }
  IngotShape(cr, m);
}

void Tier03IngotStack(cairo_t* cr, const Mat& m) {
  struct Place {
    double cx, baseY;
  };
  const Place places[3] = {{31, 84}, {69, 84}, {50, 62}};
  for (const Place& p : places) {
    cairo_save(cr);
    cairo_translate(cr, p.cx, p.baseY);
    if (m.Diamond()) {
      cairo_scale(cr, 0.6, 0.6);
      cairo_translate(cr, -50, -86);
      CutStone(cr, m);
    } else {
      cairo_scale(cr, 0.56, 0.56);
      cairo_translate(cr, -50, -74);
      IngotShape(cr, m);
    }
    cairo_restore(cr);
  }
}

void Tier04Plate(cairo_t* cr, const Mat& m) {
  // A thick square plate lying flat, seen from above at an angle.
  kit::Polygon(cr, {{12, 50}, {50, 29}, {88, 50}, {88, 59}, {50, 80}, {12, 59}});
  Body(cr, m, {12, 29, 76, 51}, 0.9);
  kit::Polygon(cr, {{12, 50}, {50, 71}, {50, 80}, {12, 59}});
  Face(cr, 0.12);
  kit::Polygon(cr, {{50, 71}, {88, 50}, {88, 59}, {50, 80}});
  Face(cr, 0.28);
  Crease(cr, 12, 50, 50, 71, 0.3);
  Crease(cr, 50, 71, 88, 50, 0.3);
  if (m.Diamond()) {
    // A pane of crystal: bevel lines and platinum clips on the corners.
    kit::Polygon(cr, {{24, 50}, {50, 36}, {76, 50}, {50, 64}});
    kit::Outline(cr, 0.4, kit::WHITE, 0.8);
    cairo_new_path(cr);
    const Pt clips[4] = {{15, 51}, {50, 32}, {85, 51}, {50, 70}};
    for (const Pt& c : clips) {
      kit::Circle(cr, c.x, c.y, 3.6);
      Part(cr, m.trim, {c.x - 4, c.y - 4, 8, 8}, 0.8, 0.5);
    }
    Ornament(cr, m, 50, 50, 5);
    return;
  }
  kit::Polygon(cr, {{27, 50}, {50, 37.5}, {73, 50}, {50, 62.5}});
  Face(cr, 0.12);
  kit::Polygon(cr, {{28, 51}, {50, 39}, {72, 51}, {50, 63}});
  kit::Outline(cr, 0.3, kit::WHITE, 0.4);
  cairo_new_path(cr);
  const Pt corners[4] = {{21, 50}, {50, 34}, {79, 50}, {50, 66}};
  Rivets(cr, m, corners, 4, 2.8);
  if (m.Gold())
    Ornament(cr, m, 50, 50, 5.5);
  else if (m.Copper()) {
    kit::Line(cr, 36, 50, 50, 42.5, 2, m.trim.dark, 0.6);
    kit::Line(cr, 50, 57.5, 64, 50, 2, m.trim.dark, 0.6);
  }
}

void Tier05BoltAndNut(cairo_t* cr, const Mat& m) {
  // The bolt, leaning.
  cairo_save(cr);
  cairo_translate(cr, 38, 50);
  cairo_rotate(cr, -0.32);
  cairo_translate(cr, -38, -50);
  kit::RoundedRect(cr, 31, 30, 15, 54, 3);
  Body(cr, m, {31, 30, 15, 54}, 0.6);
  for (double y = 38; y < 82; y += 6) Crease(cr, 31.5, y + 2, 45.5, y - 1.5, 0.45);
  kit::RoundedRect(cr, 22, 16, 33, 16, 3);
  Body(cr, m, {22, 16, 33, 16});
  Crease(cr, 33, 17, 33, 31, 0.35);
  Crease(cr, 44, 17, 44, 31, 0.35);
  kit::RoundedRect(cr, 22, 16, 11, 16, 3);
  Face(cr, -0.25);
  cairo_restore(cr);
  // The nut, lying on its face in front.
  kit::RegularPolygon(cr, 67, 66, 19, 6, PI / 6);
  kit::CircleHole(cr, 67, 66, 7.5);
  Body(cr, m, {48, 47, 38, 38});
  kit::Circle(cr, 67, 66, 12.5);
  kit::Outline(cr, 0.35, kit::INK, 0.35);
  cairo_new_path(cr);
  kit::Circle(cr, 67, 66, 7.5);
  kit::Outline(cr, 0.5, kit::INK, 0.6);
  cairo_new_path(cr);
  // Threads inside the hole: a dark half-moon on the lit side.
  cairo_arc(cr, 67, 66, 6.5, PI, 1.5 * PI + 0.6);
  kit::Outline(cr, 0.8, kit::INK, 0.35);
  cairo_new_path(cr);
  if (m.Gold() || m.Diamond()) Ornament(cr, m, 67, 47.5, 3.5);
}

void Tier06Coil(cairo_t* cr, const Mat& m) {
  if (m.Copper()) {
    // Copper's coil is a spool of wire: wood flanges, many turns and a loose end.
    kit::RoundedRect(cr, 30, 26, 40, 52, 4);
    Body(cr, m, {30, 26, 40, 52}, 0.9);
    for (double y = 31; y < 76; y += 4.2) Crease(cr, 31, y, 69, y + 1.2, 0.3);
    kit::Ellipse(cr, 50, 24, 29, 7);
    WoodFinishGrip(cr, m, {21, 17, 58, 14});
    kit::Ellipse(cr, 50, 23, 8, 2.5);
    Face(cr, 0.45);
    kit::Ellipse(cr, 50, 79, 29, 7);
    WoodFinishGrip(cr, m, {21, 72, 58, 14});
    cairo_move_to(cr, 69, 52);
    cairo_curve_to(cr, 80, 50, 88, 58, 84, 66);
    cairo_curve_to(cr, 80, 74, 72, 70, 76, 64);
    Tube(cr, m.metal, 3.6, 0.6);
    return;
  }
  // A coil spring: a true helix, sampled along its length. The halves of each turn that lie
  // behind are drawn first and darker, then the halves in front, so the wire reads as a coil.
  const double turns = 4.5, top = 22, pitch = 12.5, rx = 20, ry = 6.5;
  const int steps = 14;  // samples per half turn
  Finish back{m.metal.base, m.metal.dark, kit::Darker(m.metal.dark, 0.3)};
  auto halfTurn = [&](int h) {
    for (int i = 0; i <= steps; ++i) {
      double t = (h + double(i) / steps) * PI;
      double x = 50 + rx * std::cos(t), y = top + pitch * t / (2 * PI) + ry * std::sin(t);
      if (i == 0)
        cairo_move_to(cr, x, y);
      else
        cairo_line_to(cr, x, y);
    }
  };
  const int halves = int(turns * 2);
  for (int h = 1; h < halves; h += 2) halfTurn(h);
  Tube(cr, back, 5, 0.7);
  for (int h = 0; h < halves; h += 2) halfTurn(h);
  Tube(cr, m.metal, 5.6, 0.7);
  if (m.Gold() || m.Diamond()) Ornament(cr, m, 50, top + pitch * turns + ry - 1, 3.6);
}

void Tier07Gear(cairo_t* cr, const Mat& m) {
  const double cx = 50, cy = 51;
  kit::Gear(cr, cx, cy, 38, 30, 10, 0, 0.1);
  for (int i = 0; i < 5; ++i) {
    double a = -PI / 2 + i * 2 * PI / 5;
    kit::CircleHole(cr, cx + 18 * std::cos(a), cy + 18 * std::sin(a), 5);
  }
  kit::CircleHole(cr, cx, cy, 6);
  Body(cr, m, {cx - 38, cy - 38, 76, 76});
  kit::Circle(cr, cx, cy, 25.5);
  kit::Outline(cr, 0.35, kit::INK, 0.35);
  cairo_new_path(cr);
  kit::Circle(cr, cx, cy, 11);
  kit::CircleHole(cr, cx, cy, 6);
  Part(cr, m.trim, {cx - 11, cy - 11, 22, 22}, 0.8, 0.6);
  if (m.Gold() || m.Diamond()) {
    for (int i = 0; i < 5; ++i) {
      double a = -PI / 2 + PI / 5 + i * 2 * PI / 5;
      Ornament(cr, m, cx + 18 * std::cos(a), cy + 18 * std::sin(a), 3.2);
    }
  }
}

void Tier08GearPair(cairo_t* cr, const Mat& m) {
  auto gear = [&](double cx, double cy, double r, int teeth, double rot, const Finish* f) {
    kit::Gear(cr, cx, cy, r, r * 0.8, teeth, 0, rot);
    kit::CircleHole(cr, cx, cy, r * 0.2);
    if (f)
      Part(cr, *f, {cx - r, cy - r, 2 * r, 2 * r}, 0.9);
    else
      Body(cr, m, {cx - r, cy - r, 2 * r, 2 * r});
    kit::Circle(cr, cx, cy, r * 0.62);
    kit::Outline(cr, 0.35, kit::INK, 0.35);
    cairo_new_path(cr);
    kit::Circle(cr, cx, cy, r * 0.34);
    kit::CircleHole(cr, cx, cy, r * 0.2);
    Part(cr, m.trim, {cx - r * 0.34, cy - r * 0.34, r * 0.68, r * 0.68}, 0.8, 0.6);
  };
  gear(68, 68, 21, 8, 0.2, &m.trim);
  gear(39, 41, 31, 12, 0.0, nullptr);
  if (m.Gold() || m.Diamond())
    Ornament(cr, m, 39, 41, 4.5);
  else {
    const Pt bolts[3] = {{39, 23}, {23, 50}, {55, 50}};
    Rivets(cr, m, bolts, 3, 2.4);
  }
}

void Tier09Valve(cairo_t* cr, const Mat& m) {
  // The pipe and valve body it sits on.
  kit::RoundedRect(cr, 18, 66, 64, 17, 3);
  Part(cr, m.trim, {18, 66, 64, 17}, 0.7);
  kit::RoundedRect(cr, 11, 61, 11, 27, 3);
  Part(cr, m.trim, {11, 61, 11, 27}, 0.7);
  kit::RoundedRect(cr, 78, 61, 11, 27, 3);
  Part(cr, m.trim, {78, 61, 11, 27}, 0.7);
  kit::RoundedRect(cr, 36, 56, 28, 16, 4);
  Part(cr, m.trim, {36, 56, 28, 16}, 0.7);
  kit::RoundedRect(cr, 46, 40, 8, 18, 2);
  Part(cr, m.trim, {46, 40, 8, 18}, 0.5);
  // The hand wheel: rim, four spokes, hub.
  const double cx = 50, cy = 37, r = 30;
  kit::Circle(cr, cx, cy, r);
  kit::CircleHole(cr, cx, cy, r - 7.5);
  for (int i = 0; i < 4; ++i) {
    double a = PI / 4 + i * PI / 2;
    Bar(cr, cx, cy, cx + (r - 4) * std::cos(a), cy + (r - 4) * std::sin(a), 6);
  }
  kit::Circle(cr, cx, cy, 9);
  Body(cr, m, {cx - r, cy - r, 2 * r, 2 * r});
  kit::Circle(cr, cx, cy, 4.5);
  Part(cr, m.trim, {cx - 5, cy - 5, 10, 10}, 0.8, 0.5);
  // Grip knobs on the rim.
  for (int i = 0; i < 4; ++i) {
    double a = i * PI / 2;
    double x = cx + (r - 3.7) * std::cos(a), y = cy + (r - 3.7) * std::sin(a);
    if (m.Gold() || m.Diamond())
      Ornament(cr, m, x, y, 3.6);
    else
      kit::Rivet(cr, x, y, 2.4, m.trim);
  }
}

void Tier10Wrench(cairo_t* cr, const Mat& m) {
  cairo_save(cr);
  cairo_translate(cr, 50, 50);
  cairo_rotate(cr, -PI / 4);
  // Shaft.
  kit::RoundedRect(cr, -28, -6.5, 56, 13, 6);
  // The open jaw, as one outline around the notch.
  const double hx = 31, hr = 16, half = 6.5;
  double dx = std::sqrt(hr * hr - half * half), a = std::atan2(half, dx);
  cairo_new_sub_path(cr);
  cairo_move_to(cr, hx + dx, -half);
  cairo_line_to(cr, hx + 1, -half);
  cairo_line_to(cr, hx + 1, half);
  cairo_line_to(cr, hx + dx, half);
  cairo_arc(cr, hx, 0, hr, a, 2 * PI - a);
  cairo_close_path(cr);
  // The ring end with its hexagonal socket (wound backwards: a hole).
  kit::Circle(cr, -32, 0, 13);
  cairo_new_sub_path(cr);
  for (int i = 5; i >= 0; --i) {
    double ang = i * PI / 3;
    double x = -32 + 6.5 * std::cos(ang), y = 6.5 * std::sin(ang);
    if (i == 5)
      cairo_move_to(cr, x, y);
    else
      cairo_line_to(cr, x, y);
  }
  cairo_close_path(cr);
  Body(cr, m, {-45, -16, 92, 32});
  // A groove along the shaft.
  kit::RoundedRect(cr, -16, -2.4, 32, 4.8, 2.4);
  Face(cr, 0.22);
  if (m.Gold() || m.Diamond())
    Ornament(cr, m, 0, 0, 4);
  else
    kit::Rivet(cr, 0, 0, 2.6, m.trim);
  cairo_restore(cr);
}

void Tier11Hammer(cairo_t* cr, const Mat& m) {
  cairo_save(cr);
  cairo_translate(cr, 50, 52);
  cairo_rotate(cr, -0.42);
  cairo_translate(cr, -50, -52);
  // Handle with a wrapped grip.
  kit::RoundedRect(cr, 44, 32, 12, 60, 5);
  Part(cr, m.grip, {44, 32, 12, 60}, 0.5);
  for (double y = 70; y < 88; y += 5) Crease(cr, 44.5, y, 55.5, y + 3, 0.45);
  // The head: a heavy block with two striking faces and a collar.
  kit::RoundedRect(cr, 24, 18, 52, 21, 4);
  kit::RoundedRect(cr, 13, 14, 14, 29, 3);
  kit::RoundedRect(cr, 73, 14, 14, 29, 3);
  Body(cr, m, {13, 14, 74, 29});
  kit::RoundedRect(cr, 13, 14, 14, 29, 3);
  Face(cr, -0.18);
  kit::RoundedRect(cr, 73, 14, 14, 29, 3);
  Face(cr, 0.15);
  Crease(cr, 27, 15, 27, 42, 0.35);
  Crease(cr, 73, 15, 73, 42, 0.35);
  kit::RoundedRect(cr, 41, 37, 18, 8, 2);
  Part(cr, m.trim, {41, 37, 18, 8}, 0.6, 0.6);
  if (m.Gold() || m.Diamond())
    Ornament(cr, m, 50, 28.5, 5);
  else {
    const Pt bolts[2] = {{36, 28.5}, {64, 28.5}};
    Rivets(cr, m, bolts, 2, 2.5);
  }
  cairo_restore(cr);
}

void Tier12Pickaxe(cairo_t* cr, const Mat& m) {
  cairo_save(cr);
  cairo_translate(cr, 50, 52);
  cairo_rotate(cr, 0.42);
  cairo_translate(cr, -50, -52);
  kit::RoundedRect(cr, 45, 26, 10, 68, 5);
  Part(cr, m.grip, {45, 26, 10, 68}, 0.5);
  for (double y = 74; y < 90; y += 5) Crease(cr, 45.5, y, 54.5, y + 3, 0.45);
  // The crescent head with its two points.
  cairo_new_sub_path(cr);
  cairo_move_to(cr, 5, 50);
  cairo_curve_to(cr, 22, 14, 78, 14, 95, 50);
  cairo_curve_to(cr, 76, 31, 24, 31, 5, 50);
  cairo_close_path(cr);
  Body(cr, m, {5, 20, 90, 30});
  // The lit upper edge of the blade.
  cairo_move_to(cr, 14, 38);
  cairo_curve_to(cr, 30, 22, 70, 22, 86, 38);
  kit::Outline(cr, 0.5, kit::WHITE, 0.5);
  cairo_new_path(cr);
  kit::RoundedRect(cr, 40, 17, 20, 21, 4);
  Part(cr, m.trim, {40, 17, 20, 21}, 0.8);
  if (m.Gold() || m.Diamond())
    Ornament(cr, m, 50, 27.5, 4.5);
  else
    kit::Rivet(cr, 50, 27.5, 3, m.metal);
  cairo_restore(cr);
}

}  // namespace mm::art::items
