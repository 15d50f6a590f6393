// The item pictures: 104 tiers over four materials, ids "item/<material>/<tier>". This file
// owns the material looks, the shared parts (body shading with each material's own surface,
// jewels, rivets, lumps), the aura that makes later tiers grander, and the catalogue entries.
// The objects themselves are drawn in ItemTiersLow.cpp and ItemTiersHigh.cpp. Relies on ArtKit.
#include <algorithm>
#include <cmath>
#include <string>

#include "art/ArtGroups.h"
#include "art/ItemArtParts.h"

namespace mm::art {

namespace items {

namespace {
constexpr double PI = 3.14159265358979323846;
constexpr int TIER_COUNT[4] = {26, 26, 26, 26};
constexpr double SMALL_PART_AREA = 130;  // square units of the 100 x 100 item box

Mat MakeMat(int index) {
  using namespace kit;
  Mat m;
  m.index = index;
  switch (index) {
    case IRON_M:
      m.metal = Finish::Of(IRON, 0.6);
      m.trim = Finish::Of(Hex(0x5f6b7d), 0.55);
      m.grip = Finish::Of(WOOD, 0.5);
      m.stone = Finish::Of(Hex(0x7d8594), 0.5);
      m.accent = Hex(0x4fb8ff);
      m.glow = Hex(0x8db4f0);
      m.flame = Hex(0xffb648);
      break;
    case COPPER_M:
      m.metal = Finish::Of(COPPER, 0.6);
      m.trim = Finish::Of(Hex(0xa2532b), 0.55);
      m.grip = Finish::Of(Hex(0x6b4330), 0.5);
      m.stone = Finish::Of(Hex(0x9a6b55), 0.5);
      m.accent = PATINA;
      m.glow = Hex(0xff9a55);
      m.flame = Hex(0xff9a3c);
      break;
    case GOLD_M:
      m.metal = Finish::Of(GOLD, 0.62);
      m.trim = Finish::Of(Hex(0xe09a1c), 0.55);
      m.grip = Finish::Of(Hex(0xb3263f), 0.5);
      m.stone = Finish::Of(Hex(0xa8916a), 0.5);
      m.accent = RUBY;
      m.glow = Hex(0xffcf3a);
      m.flame = Hex(0xffe27a);
      break;
    default:
      m.metal = {Hex(0xf2feff), DIAMOND, Hex(0x2f9fc4)};
      m.trim = Finish::Of(Hex(0xd6dfeb), 0.5);
      m.grip = Finish::Of(Hex(0x5c4f9e), 0.5);
      m.stone = Finish::Of(Hex(0x5d6585), 0.5);
      m.accent = Hex(0xd46bff);
      m.glow = Hex(0x5ee8ff);
      m.flame = Hex(0xc8fbff);
      break;
  }
  return m;
}

// Fills the current path (kept) with a pattern; the pattern is consumed.
void FillWith(cairo_t* cr, cairo_pattern_t* p) {
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
}

// A linear pattern across `b` at `angle` of repeating bands: `count` bands, each made of the
// given stops (offsets 0..1 within one band).
cairo_pattern_t* Bands(Rect b, double angle, double count) {
  double cx = b.x + b.w / 2, cy = b.y + b.h / 2, len = std::max(b.w, b.h) / count;
  double dx = std::cos(angle) * len, dy = std::sin(angle) * len;
  cairo_pattern_t* p = cairo_pattern_create_linear(cx, cy, cx + dx, cy + dy);
  cairo_pattern_set_extend(p, CAIRO_EXTEND_REPEAT);
  return p;
}

// The material's own surface, laid over a body as extra fills of its path: patterns only, no
// clips, so a body costs a handful of fills whatever its shape.
void SurfaceTouch(cairo_t* cr, const Mat& m, Rect b) {
  switch (m.index) {
    case IRON_M: {  // brushed steel: faint diagonal strokes
      cairo_pattern_t* p = Bands(b, 0.35, 3.2);
      cairo_pattern_add_color_stop_rgba(p, 0.0, 1, 1, 1, 0);
      cairo_pattern_add_color_stop_rgba(p, 0.08, 1, 1, 1, 0.13);
      cairo_pattern_add_color_stop_rgba(p, 0.16, 1, 1, 1, 0);
      cairo_pattern_add_color_stop_rgba(p, 1.0, 1, 1, 1, 0);
      FillWith(cr, p);
      break;
    }
    case COPPER_M: {  // verdigris gathering where the light does not reach
      double cx = b.x + b.w * 0.84, cy = b.y + b.h * 0.9, r = std::max(b.w, b.h) * 0.3;
      cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
      const Rgb& c = PATINA;
      cairo_pattern_add_color_stop_rgba(p, 0.0, c.r, c.g, c.b, 0.5);
      cairo_pattern_add_color_stop_rgba(p, 0.5, c.r, c.g, c.b, 0.3);
      cairo_pattern_add_color_stop_rgba(p, 1.0, c.r, c.g, c.b, 0);
      FillWith(cr, p);
      break;
    }
    case GOLD_M: {  // a polished streak
      double x0 = b.x + b.w * 0.3, x1 = b.x + b.w * 0.9;
      cairo_pattern_t* p = cairo_pattern_create_linear(x0, b.y, x1, b.y + b.h * 0.3);
      cairo_pattern_add_color_stop_rgba(p, 0.40, 1, 1, 1, 0);
      cairo_pattern_add_color_stop_rgba(p, 0.44, 1, 1, 1, 0.34);
      cairo_pattern_add_color_stop_rgba(p, 0.56, 1, 1, 1, 0.34);
      cairo_pattern_add_color_stop_rgba(p, 0.60, 1, 1, 1, 0);
      FillWith(cr, p);
      break;
    }
    default: {  // crystal facets: two sets of hard-edged bands crossing
      cairo_pattern_t* p = Bands(b, 1.05, 1.6);
      cairo_pattern_add_color_stop_rgba(p, 0.0, 1, 1, 1, 0.34);
      cairo_pattern_add_color_stop_rgba(p, 0.45, 1, 1, 1, 0.34);
      cairo_pattern_add_color_stop_rgba(p, 0.45, 1, 1, 1, 0.0);
      cairo_pattern_add_color_stop_rgba(p, 1.0, 1, 1, 1, 0.0);
      FillWith(cr, p);
      p = Bands(b, -0.6, 1.3);
      cairo_pattern_add_color_stop_rgba(p, 0.0, 0.05, 0.25, 0.45, 0.0);
      cairo_pattern_add_color_stop_rgba(p, 0.55, 0.05, 0.25, 0.45, 0.0);
      cairo_pattern_add_color_stop_rgba(p, 0.55, 0.05, 0.25, 0.45, 0.16);
      cairo_pattern_add_color_stop_rgba(p, 1.0, 0.05, 0.25, 0.45, 0.16);
      FillWith(cr, p);
      break;
    }
  }
}

}  // namespace

const Mat& MaterialLook(int material) {
  static const Mat mats[4] = {MakeMat(0), MakeMat(1), MakeMat(2), MakeMat(3)};
  return mats[(material >= 0 && material < 4) ? material : 0];
}

void Body(cairo_t* cr, const Mat& m, Rect box, double gloss, double outline) {
  kit::OutlineBehind(cr, outline);
  kit::FillLit(cr, m.metal, box, false);
  // Small parts skip the surface touch and the gloss: at item size they would be a few pixels
  // of noise, and every extra gradient fill costs start-up time.
  bool small = box.w * box.h < SMALL_PART_AREA;
  if (!small) {
    cairo_save(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    SurfaceTouch(cr, m, box);
    cairo_restore(cr);
  }
  kit::Gloss(cr, box, small ? 0 : (m.Gold() ? 1.15 : gloss), false);
  cairo_new_path(cr);
}

void Part(cairo_t* cr, const Finish& f, Rect box, double gloss, double outline) {
  kit::ShadeUnion(cr, f, box, box.w * box.h < SMALL_PART_AREA ? 0 : gloss, outline);
}

void Flat(cairo_t* cr, Rgb c, double alpha) {
  cairo_save(cr);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  kit::SetColor(cr, c, alpha);
  cairo_fill(cr);
  cairo_restore(cr);
}

void Ornament(cairo_t* cr, const Mat& m, double cx, double cy, double r) {
  cairo_new_path(cr);
  switch (m.index) {
    case IRON_M:
      kit::Circle(cr, cx, cy, r * 0.8);
      Part(cr, m.trim, {cx - r, cy - r, 2 * r, 2 * r}, 0.8, 0.6);
      kit::Rivet(cr, cx, cy, r * 0.45, m.metal);
      break;
    case COPPER_M: kit::Jewel(cr, cx, cy, r, PATINA, 0); break;
    case GOLD_M: kit::Jewel(cr, cx, cy, r, kit::RUBY, 0); break;
    default: kit::Jewel(cr, cx, cy, r, m.accent, 6); break;
  }
}

void Rivets(cairo_t* cr, const Mat& m, const Pt* at, int count, double r) {
  for (int i = 0; i < count; ++i) kit::Rivet(cr, at[i].x, at[i].y, r, m.trim);
}

void Blob(cairo_t* cr, double cx, double cy, double rx, double ry, int seed, int n) {
  static const double JITTER[11] = {0.1,  -0.12, 0.05, 0.16,  -0.06, 0.0,
                                    0.12, -0.15, 0.08, -0.03, 0.14};
  Pt p[12];
  n = std::max(4, std::min(n, 12));
  for (int i = 0; i < n; ++i) {
    double a = 2 * PI * i / n + seed * 0.37;
    double k = 1 + JITTER[(seed * 3 + i) % 11];
    p[i] = {cx + rx * k * std::cos(a), cy + ry * k * std::sin(a)};
  }
  // Catmull-Rom through the points, as Bezier segments: a smooth, pebble-like lump.
  cairo_new_sub_path(cr);
  cairo_move_to(cr, p[0].x, p[0].y);
  for (int i = 0; i < n; ++i) {
    const Pt& p0 = p[(i + n - 1) % n];
    const Pt& p1 = p[i];
    const Pt& p2 = p[(i + 1) % n];
    const Pt& p3 = p[(i + 2) % n];
    cairo_curve_to(cr, p1.x + (p2.x - p0.x) / 6, p1.y + (p2.y - p0.y) / 6, p2.x - (p3.x - p1.x) / 6,
                   p2.y - (p3.y - p1.y) / 6, p2.x, p2.y);
  }
  cairo_close_path(cr);
}

void Bar(cairo_t* cr, double x0, double y0, double x1, double y1, double width) {
  double len = std::hypot(x1 - x0, y1 - y0);
  cairo_save(cr);
  cairo_translate(cr, x0, y0);
  cairo_rotate(cr, std::atan2(y1 - y0, x1 - x0));
  kit::RoundedRect(cr, -width / 2, -width / 2, len + width, width, width / 2);
  cairo_restore(cr);
}

void Tube(cairo_t* cr, const Finish& f, double width, double outline) {
  cairo_path_t* path = cairo_copy_path(cr);
  cairo_save(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_width(cr, width + 2 * kit::OutlineWidth(cr) * outline);
  kit::SetColor(cr, kit::INK, 0.9);
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, width);
  kit::SetColor(cr, f.base);
  cairo_stroke_preserve(cr);
  // The lit core sits toward the light: nudge the copy up and left.
  cairo_new_path(cr);
  cairo_translate(cr, -width * 0.14, -width * 0.18);
  cairo_append_path(cr, path);
  cairo_set_line_width(cr, width * 0.38);
  kit::SetColor(cr, f.light, 0.85);
  cairo_stroke(cr);
  cairo_restore(cr);
  cairo_path_destroy(path);
  cairo_new_path(cr);
}

void Crystal(cairo_t* cr, const Mat& m, double x, double y, double width, double height,
             double angle) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, angle);
  double hw = width / 2, tip = width * 0.7;
  kit::Polygon(cr, {{-hw, 0}, {-hw, -height}, {0, -height - tip}, {hw, -height}, {hw, 0}});
  Body(cr, m, {-hw, -height - tip, width, height + tip}, 0.6, 0.8);
  // The lit left face and the ridge between the faces.
  kit::Polygon(cr, {{-hw, 0}, {-hw, -height}, {0, -height - tip}, {0, 0}});
  Face(cr, -0.3);
  Crease(cr, 0, 0, 0, -height - tip, 0.25);
  cairo_restore(cr);
}

void Crease(cairo_t* cr, double x0, double y0, double x1, double y1, double alpha) {
  kit::Line(cr, x0, y0, x1, y1, kit::OutlineWidth(cr) * 0.45, kit::INK, alpha);
}

void Face(cairo_t* cr, double shade) {
  if (shade < 0)
    Flat(cr, kit::WHITE, -shade);
  else
    Flat(cr, kit::INK, shade);
}

TierFn TierDrawing(int tier) {
  static const TierFn FNS[26] = {Tier00Ore,      Tier01Nuggets,    Tier02Ingot,    Tier03IngotStack,
                                 Tier04Plate,    Tier05BoltAndNut, Tier06Coil,     Tier07Gear,
                                 Tier08GearPair, Tier09Valve,      Tier10Wrench,   Tier11Hammer,
                                 Tier12Pickaxe,  Tier13Lantern,    Tier14Key,      Tier15Shield,
                                 Tier16Watch,    Tier17Engine,     Tier18RobotArm, Tier19Robot,
                                 Tier20Rocket,   Tier21Trophy,     Tier22Crown,    Tier23Sceptre,
                                 Tier24Chest,    Tier25Relic};
  return FNS[(tier >= 0 && tier < 26) ? tier : 0];
}

namespace {

// Later tiers stand on a growing aura: a soft glow from tier 6, light rays from tier 14,
// a second ring of rays from tier 20. This is what makes a tier-20 item feel rare at a glance.
void Aura(cairo_t* cr, const Mat& m, int tier) {
  if (tier >= 6) kit::Glow(cr, 50, 50, 34 + tier * 0.7, m.glow, 0.16 + 0.014 * tier);
  if (tier >= 14) {
    double a = 0.18 + 0.015 * (tier - 14);
    kit::Rays(cr, 50, 50, 14, 50, 12, m.glow, a, 0.13);
  }
  if (tier >= 20) kit::Rays(cr, 50, 50, 10, 44, 12, kit::WHITE, 0.16, 0.13 + PI / 12);
}

// Glints around the grand tiers; polished materials glint a little earlier.
void Glints(cairo_t* cr, const Mat& m, int tier) {
  int from = (m.Gold() || m.Diamond()) ? 3 : 9;
  if (tier < from) return;
  static const Pt SPOTS[4] = {{84, 18}, {15, 30}, {88, 66}, {20, 80}};
  int n = 1 + (tier - from) / 5;
  for (int i = 0; i < n && i < 4; ++i) {
    double r = 5.5 - i * 0.6 + (tier >= 20 ? 1.2 : 0);
    // A tinted halo under the white glint keeps it visible on the light board cells.
    kit::Sparkle(cr, SPOTS[i].x, SPOTS[i].y, r * 1.5, 0.9, kit::Darker(m.glow, 0.3));
    kit::Sparkle(cr, SPOTS[i].x, SPOTS[i].y, r, 0.95);
  }
}

void DrawItem(cairo_t* cr, double w, double h, int variant) {
  const int material = variant / 100, tier = variant % 100;
  const Mat& m = MaterialLook(material);
  kit::UnitSpace(cr, w, h, 100, 100, 0.04);
  Aura(cr, m, tier);
  // Early tiers are small things in the hand; the silhouette grows until tier 12.
  double s = 0.76 + 0.24 * std::min(tier, 12) / 12.0;
  kit::DropShadow(cr, 50, 89, 34 * s, 6.5 * s, 0.3);
  cairo_save(cr);
  cairo_translate(cr, 50, 52);
  cairo_scale(cr, s, s);
  cairo_translate(cr, -50, -52);
  // Every chain ends on the relic.
  bool last = tier == TIER_COUNT[std::clamp(material, 0, 3)] - 1;
  TierDrawing(last ? 25 : tier)(cr, m);
  cairo_restore(cr);
  Glints(cr, m, tier);
}

}  // namespace
}  // namespace items

void RegisterItemArt(std::vector<PictureDef>& out) {
  for (int material = 0; material < 4; ++material)
    for (int tier = 0; tier < items::TIER_COUNT[material]; ++tier)
      out.push_back({"item/" + std::to_string(material) + "/" + std::to_string(tier), 1.0f,
                     items::DrawItem, material * 100 + tier});
}

}  // namespace mm::art
