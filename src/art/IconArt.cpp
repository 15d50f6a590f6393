// The icon pictures: the wrappings of boxed items (ordinary, per-material, golden, money box),
// the three currencies, the four player badges and the reward icon table. It owns their ids
// (docs/art.md lists them) and their drawings; it relies on ArtKit for the look and on the
// item materials (ItemArtParts) so gold coins and crates match the gold items.
#include <algorithm>
#include <cmath>
#include <string>

#include "art/ArtGroups.h"
#include "art/ItemArtParts.h"

namespace mm::art {

namespace icons {

using items::Body;
using items::Face;
using items::Flat;
using items::MaterialLook;
using items::Part;
using kit::Finish;
using kit::Pt;
using kit::Rect;
using kit::Rgb;

namespace {
constexpr double PI = 3.14159265358979323846;

constexpr Rgb CARDBOARD = kit::Hex(0xcf9b5e);
constexpr Rgb RIBBON_BLUE = kit::Hex(0x4f8df5);
constexpr Rgb COG_BLUE = kit::Hex(0x4aa3df);
constexpr Rgb BRONZE = kit::Hex(0xcd8440);
constexpr Rgb SILVER = kit::Hex(0xc3ccd8);
constexpr Rgb LAUREL = kit::Hex(0x5cbf4a);
constexpr Rgb PLUS_GREEN = kit::Hex(0x43c463);
constexpr Rgb WARP_VIOLET = kit::Hex(0x8f6cf0);

// Every gold coin, band and lid in this namespace reads its finish through this one accessor, so a
// change to that material entry recolours them together.
const items::Mat& GoldMat() { return MaterialLook(items::GOLD_M); }

// ---------------------------------------------------------------- shared pieces

// A coin seen face-on, with its rim showing below: gold face, inner ring and a cash sign.
void Coin(cairo_t* cr, double cx, double cy, double r) {
  // The rim is the same disc drawn first and 0.13 r lower, so the painted coin reaches from cy - r
  // to cy + 1.13 r. For the coin on the money box (cy 64, r 15) that is 49 to 80.95, inside the
  // crate's 42 to 86.
  const items::Mat& g = GoldMat();
  kit::Circle(cr, cx, cy + r * 0.13, r);
  Part(cr, g.trim, {cx - r, cy - r, 2 * r, 2 * r}, 0, 0.9);
  kit::Circle(cr, cx, cy, r);
  Body(cr, g, {cx - r, cy - r, 2 * r, 2 * r}, 1, 0.9);
  kit::Circle(cr, cx, cy, r * 0.76);
  kit::Outline(cr, 0.45, g.trim.dark, 0.8);
  // Clears the path so the ring cannot be stroked a second time together with the cash sign.
  cairo_new_path(cr);
  // The cash sign: an S with a bar through it, embossed (a light copy nudged up-left).
  auto sign = [&](double dx, double dy) {
    // This only adds to the path. The caller sets the colour and strokes, and cairo_stroke empties
    // the path, so the second copy starts fresh.
    double x = cx + dx, y = cy + dy;
    cairo_move_to(cr, x + 0.27 * r, y - 0.3 * r);
    cairo_curve_to(cr, x + 0.12 * r, y - 0.44 * r, x - 0.34 * r, y - 0.42 * r, x - 0.3 * r,
                   y - 0.15 * r);
    cairo_curve_to(cr, x - 0.27 * r, y + 0.04 * r, x + 0.3 * r, y - 0.02 * r, x + 0.3 * r,
                   y + 0.19 * r);
    cairo_curve_to(cr, x + 0.3 * r, y + 0.44 * r, x - 0.16 * r, y + 0.45 * r, x - 0.3 * r,
                   y + 0.3 * r);
    cairo_move_to(cr, x, y - 0.56 * r);
    cairo_line_to(cr, x, y + 0.56 * r);
  };
  cairo_save(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cr, r * 0.13);
  // The light copy has to come first: the dark one then covers most of it and leaves a thin bright
  // edge at the upper left.
  sign(-r * 0.03, -r * 0.04);
  kit::SetColor(cr, kit::Lighter(g.metal.light, 0.4), 0.9);
  cairo_stroke(cr);
  sign(0, 0);
  kit::SetColor(cr, kit::Darker(g.trim.dark, 0.1));
  cairo_stroke(cr);
  cairo_restore(cr);
}

// A coin lying flat, for stacks.
void CoinDisc(cairo_t* cr, double cx, double cy, double rx) {
  // (cx, cy) is the centre of the top face, not of the whole coin. The wall hangs t below it, so
  // the coin covers cy - 0.38 rx to cy + 0.6 rx.
  const items::Mat& g = GoldMat();
  double ry = rx * 0.38, t = rx * 0.22;
  // Wall, bottom ellipse and top ellipse go into one path, so the side of the coin is shaded as a
  // single silhouette before the top face is laid over it.
  kit::RoundedRect(cr, cx - rx, cy, 2 * rx, t, 0);
  kit::Ellipse(cr, cx, cy + t, rx, ry);
  kit::Ellipse(cr, cx, cy, rx, ry);
  Part(cr, g.trim, {cx - rx, cy - ry, 2 * rx, 2 * ry + t}, 0, 0.8);
  kit::Ellipse(cr, cx, cy, rx, ry);
  Part(cr, g.metal, {cx - rx, cy - ry, 2 * rx, 2 * ry}, 0.8, 0.5);
  kit::Ellipse(cr, cx, cy, rx * 0.68, ry * 0.64);
  kit::Outline(cr, 0.35, g.trim.dark, 0.7);
  cairo_new_path(cr);
}

// Coins are drawn from the bottom up so each covers the one below. The step of 0.3 rx is larger
// than the 0.22 rx wall, which leaves a sliver of each lower face showing. baseY is the centre of
// the lowest coin's top face: with baseY 74, rx 16 and four coins, the top one sits at 74 - 3 *
// 4.8 = 59.6. A count of zero draws nothing.
void CoinStack(cairo_t* cr, double cx, double baseY, double rx, int count) {
  double step = rx * 0.3;
  for (int i = 0; i < count; ++i) CoinDisc(cr, cx, baseY - i * step, rx);
}

// A faceted gem, side view, filling the box (cx +- w/2, cy +- h/2).
void CutGem(cairo_t* cr, double cx, double cy, double w, double h, Rgb c) {
  Finish f{kit::Lighter(c, 0.45), c, kit::Mix(kit::Darker(c, 0.35), kit::INK, 0.1)};
  // The widest line, the girdle, lies 32% of the way down and the flat top spans 56% of the width.
  // For the 78 x 68 gem at (50, 52) the box is 11 to 89 by 18 to 86, with the girdle at 39.76.
  double x0 = cx - w / 2, x1 = cx + w / 2, y0 = cy - h / 2, y1 = cy + h / 2;
  double girdle = y0 + h * 0.32, tx0 = cx - w * 0.28, tx1 = cx + w * 0.28;
  kit::Polygon(cr, {{x0, girdle}, {tx0, y0}, {tx1, y0}, {x1, girdle}, {cx, y1}});
  Part(cr, f, {x0, y0, w, h}, 0.6);
  // The whole outline is already shaded; these two passes change the tone of the crown and of the
  // right half below the girdle. The left half keeps the plain shading, which gives three distinct
  // planes.
  kit::Polygon(cr, {{x0, girdle}, {tx0, y0}, {tx1, y0}, {x1, girdle}});
  Face(cr, -0.3);
  kit::Polygon(cr, {{cx, girdle}, {x1, girdle}, {cx, y1}});
  Face(cr, 0.14);
  // Facet lines are a fraction of the outline width, so they stay finer than the outline when that
  // width changes.
  const double lw = kit::OutlineWidth(cr) * 0.35;
  auto edge = [&](double ax, double ay, double bx, double by) {
    kit::Line(cr, ax, ay, bx, by, lw, kit::WHITE, 0.65);
  };
  edge(x0, girdle, x1, girdle);
  edge(tx0, y0, cx - w * 0.18, girdle);
  edge(tx1, y0, cx + w * 0.18, girdle);
  edge(cx - w * 0.18, girdle, cx, y1);
  edge(cx + w * 0.18, girdle, cx, y1);
  kit::Sparkle(cr, cx - w * 0.22, y0 + h * 0.16, w * 0.14);
}

void Cog(cairo_t* cr, double cx, double cy, double r, Rgb c, double rot = 0) {
  Finish f = Finish::Of(c, 0.6);
  // The 0.26 r given here is the same radius that CircleHole cuts in the hub below. Change both
  // together, or the hub's opening no longer lines up with the wheel's.
  kit::Gear(cr, cx, cy, r, r * 0.78, 9, r * 0.26, rot);
  Part(cr, f, {cx - r, cy - r, 2 * r, 2 * r}, 0.9);
  kit::Circle(cr, cx, cy, r * 0.56);
  kit::Outline(cr, 0.4, kit::INK, 0.35);
  cairo_new_path(cr);
  kit::Circle(cr, cx, cy, r * 0.42);
  kit::CircleHole(cr, cx, cy, r * 0.26);
  Part(cr, Finish::Of(kit::Lighter(c, 0.55), 0.4),
       {cx - r * 0.42, cy - r * 0.42, r * 0.84, r * 0.84}, 0.6, 0.6);
}

// The badge that says "more": a green disc with a white plus.
void PlusBadge(cairo_t* cr, double cx, double cy, double r) {
  kit::Circle(cr, cx, cy, r);
  Part(cr, Finish::Of(PLUS_GREEN, 0.5), {cx - r, cy - r, 2 * r, 2 * r}, 0.8);
  // Both bars go into one path and one fill. For r = 16 each is 17.6 long and 5.44 thick, so the
  // plus stays inside the disc.
  kit::RoundedRect(cr, cx - r * 0.55, cy - r * 0.17, r * 1.1, r * 0.34, r * 0.12);
  kit::RoundedRect(cr, cx - r * 0.17, cy - r * 0.55, r * 0.34, r * 1.1, r * 0.12);
  Flat(cr, kit::WHITE);
}

// ---------------------------------------------------------------- boxes

// A parcel: lid, body, a ribbon crossing it and a bow on top. `body` and `ribbon` set the look;
// `metal` draws a metal body (the golden box) instead of cardboard.
void Parcel(cairo_t* cr, Finish body, Rgb ribbon, const items::Mat* metal) {
  // The coordinates are fixed in a 100-unit space, so the caller must have set that space up, or
  // scaled it, beforehand. When `metal` is given, `body` is never read, which is why the golden
  // boxes pass an empty Finish.
  Finish rib = Finish::Of(ribbon, 0.5);
  auto shade = [&](Rect r) {
    if (metal)
      Body(cr, *metal, r, 0.9);
    else
      Part(cr, body, r, 0.5);
  };
  kit::DropShadow(cr, 50, 89, 36, 6);
  kit::RoundedRect(cr, 18, 42, 64, 44, 4);
  shade({18, 42, 64, 44});
  // A shading strip below the lid. It covers y 42 to 49, but the lid drawn next reaches down to
  // 45, so only the last 4 units remain visible.
  kit::RoundedRect(cr, 18, 42, 64, 7, 0);
  Face(cr, 0.18);
  kit::RoundedRect(cr, 13, 30, 74, 15, 4);
  shade({13, 30, 74, 15});
  // The ribbon is 12 wide on the body and 14 on the lid, so it seems to step out over the lid's
  // edge. Both pieces share one path and one shading box, 30 to 86, and so read as a single strip.
  kit::RoundedRect(cr, 44, 42, 12, 44, 0);
  kit::RoundedRect(cr, 43, 30, 14, 15, 0);
  Part(cr, rib, {43, 30, 14, 56}, 0.7, 0.8);
  // The bow: two loops and two tails around a knot.
  cairo_save(cr);
  // From here the origin is the knot, one unit above the lid's top edge, so the loops can be
  // mirrored about x = 0.
  cairo_translate(cr, 50, 29);
  // cairo_restore undoes the mirroring but keeps the path, so both loops collect in one path and
  // are shaded once, under the unmirrored transform.
  for (int side : {-1, 1}) {
    cairo_save(cr);
    cairo_scale(cr, side, 1);
    cairo_move_to(cr, 0, 0);
    cairo_curve_to(cr, 6, -18, 26, -16, 20, -5);
    cairo_curve_to(cr, 17, 1, 6, 2, 0, 0);
    cairo_close_path(cr);
    cairo_restore(cr);
  }
  Part(cr, rib, {-20, -16, 40, 18}, 0.9, 0.8);
  // Short dark strokes across the loops. Each has its own save and restore so that its width, cap
  // and colour do not carry over to the knot.
  for (int side : {-1, 1}) {
    cairo_move_to(cr, side * 8, -8);
    cairo_curve_to(cr, side * 12, -12, side * 16, -11, side * 15, -6);
    cairo_save(cr);
    cairo_set_line_width(cr, 1.6);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    kit::SetColor(cr, kit::INK, 0.35);
    cairo_stroke(cr);
    cairo_restore(cr);
  }
  kit::RoundedRect(cr, -6, -6, 12, 10, 4);
  Part(cr, rib, {-6, -6, 12, 10}, 0.8, 0.8);
  cairo_restore(cr);
}

void BoxOrdinary(cairo_t* cr, double w, double h, int variant) {
  kit::UnitSpace(cr, w, h);
  static const Rgb RIBBONS[4] = {kit::Hex(0x6f86a8), kit::Hex(0xe07a3c), kit::Hex(0xf2bf2a),
                                 kit::Hex(0x52d4ea)};
  // Variants 0 to 3 pick a ribbon from the table; other values, including the -1 registered for
  // the plain "box/ordinary", fall back to blue. The range test must stay ahead of the lookup.
  Rgb ribbon = variant >= 0 && variant < 4 ? RIBBONS[variant] : RIBBON_BLUE;
  Parcel(cr, Finish::Of(CARDBOARD, 0.5), ribbon, nullptr);
  // Parcel tape marks on the cardboard.
  kit::Line(cr, 24, 60, 36, 60, 1.6, kit::Darker(CARDBOARD, 0.3), 0.55);
  kit::Line(cr, 24, 65, 32, 65, 1.6, kit::Darker(CARDBOARD, 0.3), 0.55);
}

void BoxGolden(cairo_t* cr, double w, double h, int) {
  kit::UnitSpace(cr, w, h);
  // Glow and rays go down before the parcel so they stay behind it, while the ornament and
  // sparkles come after it.
  kit::Glow(cr, 50, 52, 50, kit::Hex(0xffe680), 0.7);
  kit::Rays(cr, 50, 52, 14, 50, 14, kit::Hex(0xfff1a8), 0.45, 0.1);
  Parcel(cr, {}, kit::RUBY, &GoldMat());
  items::Ornament(cr, GoldMat(), 50, 64, 5);
  kit::Sparkle(cr, 84, 24, 6.5);
  kit::Sparkle(cr, 16, 34, 5);
  kit::Sparkle(cr, 86, 72, 4.5);
}

void BoxMoney(cairo_t* cr, double w, double h, int) {
  kit::UnitSpace(cr, w, h);
  const items::Mat& g = GoldMat();
  Finish green = Finish::Of(kit::Hex(0x3fa650), 0.55);
  kit::DropShadow(cr, 50, 89, 36, 6);
  // Notes peeking out under the lid.
  cairo_save(cr);
  // The note and the coin must be painted before the crate, because the lid is what hides their
  // lower parts. The coin at y 30 reaches down to 35.4 and the lid starts at 34, so it looks
  // tucked in.
  cairo_translate(cr, 40, 30);
  cairo_rotate(cr, -0.25);
  kit::RoundedRect(cr, -16, -9, 32, 18, 3);
  Part(cr, Finish::Of(CASH_GREEN, 0.4), {-16, -9, 32, 18}, 0.4, 0.8);
  kit::Circle(cr, 0, 0, 4.5);
  kit::Outline(cr, 0.4, kit::Darker(CASH_GREEN, 0.4), 0.8);
  cairo_new_path(cr);
  cairo_restore(cr);
  CoinDisc(cr, 64, 30, 9);
  // The crate: green body, gold bands, lid with a slot.
  kit::RoundedRect(cr, 16, 42, 68, 44, 5);
  Part(cr, green, {16, 42, 68, 44}, 0.6);
  // The bands sit 6 units in from each side of the crate, which runs from 16 to 84: 22 to 28 on
  // the left and 72 to 78 on the right.
  for (double x : {22.0, 72.0}) {
    kit::RoundedRect(cr, x, 42, 6, 44, 1);
    Body(cr, g, {x, 42, 6, 44}, 0.5, 0.6);
  }
  kit::RoundedRect(cr, 12, 34, 76, 12, 4);
  Body(cr, g, {12, 34, 76, 12}, 0.9);
  kit::RoundedRect(cr, 38, 38, 24, 3.4, 1.7);
  Flat(cr, kit::INK, 0.75);
  Coin(cr, 50, 64, 15);
  kit::Sparkle(cr, 84, 22, 5.5);
}

// ---------------------------------------------------------------- currencies

void IconCash(cairo_t* cr, double w, double h, int) {
  kit::UnitSpace(cr, w, h);
  kit::DropShadow(cr, 54, 89, 34, 6);
  cairo_save(cr);
  // The note is drawn around its own centre, so the tilt turns it in place. The restore before the
  // coin brings back the upright 100-unit space that the coin's position is given in.
  cairo_translate(cr, 40, 42);
  cairo_rotate(cr, -0.3);
  Finish note = Finish::Of(CASH_GREEN, 0.45);
  kit::RoundedRect(cr, -32, -19, 64, 38, 5);
  Part(cr, note, {-32, -19, 64, 38}, 0.6);
  kit::RoundedRect(cr, -26, -13, 52, 26, 3);
  kit::Outline(cr, 0.4, kit::Lighter(CASH_GREEN, 0.6), 0.9);
  cairo_new_path(cr);
  kit::Ellipse(cr, 0, 0, 9, 9);
  Part(cr, Finish::Of(kit::Lighter(CASH_GREEN, 0.35), 0.3), {-9, -9, 18, 18}, 0, 0.5);
  for (int s : {-1, 1}) {
    kit::Circle(cr, s * 19, 0, 3);
    Flat(cr, kit::Darker(CASH_GREEN, 0.3), 0.6);
  }
  cairo_restore(cr);
  Coin(cr, 63, 62, 25);
}

void IconGem(cairo_t* cr, double w, double h, int) {
  kit::UnitSpace(cr, w, h);
  kit::DropShadow(cr, 50, 89, 28, 5.5);
  kit::Glow(cr, 50, 50, 44, kit::Lighter(GEM_PINK, 0.4), 0.45);
  // The gem fills most of the box, so the glow goes first and shows only around its edges.
  CutGem(cr, 50, 52, 78, 68, GEM_PINK);
  kit::Sparkle(cr, 82, 20, 6);
}

void IconCog(cairo_t* cr, double w, double h, int) {
  kit::UnitSpace(cr, w, h);
  kit::DropShadow(cr, 50, 89, 30, 5.5);
  Cog(cr, 50, 49, 40, COG_BLUE, 0.17);
}

// ---------------------------------------------------------------- badges

// A medal on two ribbon tails; later badges add a laurel, stars, wings of rays and a crown.
void Badge(cairo_t* cr, double w, double h, int rank) {
  kit::UnitSpace(cr, w, h);
  static const Rgb METALS[4] = {BRONZE, SILVER, GOLD, DIAMOND};
  static const Rgb RIBBONS[4] = {kit::Hex(0x3f7fd8), kit::Hex(0xd8404f), kit::Hex(0x8a4fd8),
                                 kit::Hex(0xf05aa0)};
  // Must run before the first use of rank: it indexes both colour tables and steers each of the
  // choices below.
  rank = std::clamp(rank, 0, 3);
  Rgb metal = METALS[rank];
  Finish mf =
      rank == 3 ? Finish{kit::Hex(0xf2feff), DIAMOND, kit::Hex(0x2f9fc4)} : Finish::Of(metal, 0.6);
  // The top badge sits 6 units lower to make room for its crown, whose middle point is at cy - r -
  // 18. With cy 50 that is 5; with 44 it would be -1, outside the box.
  const double cx = 50, cy = rank == 3 ? 50 : 44, r = 27;
  if (rank >= 2) kit::Rays(cr, cx, cy, 12, 50, 12, kit::Lighter(metal, 0.3), 0.4, 0.1);
  // Glow strength grows with rank: 0.45, 0.55 and 0.65 for ranks 1, 2 and 3. Rays join in from
  // rank 2, and both are painted first so that they stay behind the medal.
  if (rank >= 1) kit::Glow(cr, cx, cy, 46, kit::Lighter(metal, 0.3), 0.35 + 0.1 * rank);
  kit::DropShadow(cr, 50, 91, 26, 4.5);
  Finish rib = Finish::Of(RIBBONS[rank], 0.5);
  // The upper corners of the tails lie within r of the centre, so the medal, painted later, hides
  // where they begin. The shading box spans both tails.
  kit::Polygon(cr, {{cx - 16, cy + 10},
                    {cx - 4, cy + 14},
                    {cx - 10, cy + 46},
                    {cx - 16, cy + 40},
                    {cx - 24, cy + 44}});
  kit::Polygon(cr, {{cx + 16, cy + 10},
                    {cx + 4, cy + 14},
                    {cx + 10, cy + 46},
                    {cx + 16, cy + 40},
                    {cx + 24, cy + 44}});
  Part(cr, rib, {cx - 24, cy + 10, 48, 36}, 0.5);
  if (rank >= 1) {
    // Laurel sprigs hugging the medal.
    Finish leaf = Finish::Of(LAUREL, 0.5);
    for (int side : {-1, 1}) {
      for (int i = 0; i < 5; ++i) {
        // PI / 2 points straight down on screen, so each sprig starts 0.55 radians from the bottom
        // and climbs to 0.55 + 4 * 0.42 = 2.23 radians, about 128 degrees. Side 1 runs up the left
        // and side -1 up the right.
        double a = PI / 2 + side * (0.55 + i * 0.42);
        double lx = cx + (r + 5) * std::cos(a), ly = cy + (r + 5) * std::sin(a);
        cairo_save(cr);
        cairo_translate(cr, lx, ly);
        // A quarter turn from the radius lays the leaf's long axis along the circle. The path
        // survives the restore, so the five leaves of a side are shaded in one go.
        cairo_rotate(cr, a + side * PI / 2);
        kit::Ellipse(cr, 0, 0, 6.5, 3);
        cairo_restore(cr);
      }
      Part(cr, leaf, {cx - r - 11, cy - r - 11, 2 * r + 22, 2 * r + 22}, 0.4, 0.6);
    }
  }
  if (rank == 3) {
    // A small crown on top of the diamond badge.
    kit::Polygon(cr, {{cx - 14, cy - r + 2},
                      {cx - 16, cy - r - 14},
                      {cx - 7, cy - r - 6},
                      {cx, cy - r - 18},
                      {cx + 7, cy - r - 6},
                      {cx + 16, cy - r - 14},
                      {cx + 14, cy - r + 2}});
    Body(cr, GoldMat(), {cx - 16, cy - r - 18, 32, 20}, 1, 0.8);
  }
  kit::Circle(cr, cx, cy, r);
  if (rank == 3)
    Body(cr, MaterialLook(items::DIAMOND_M), {cx - r, cy - r, 2 * r, 2 * r});
  else
    Part(cr, mf, {cx - r, cy - r, 2 * r, 2 * r}, 1);
  kit::Circle(cr, cx, cy, r * 0.78);
  // Light and dark are swapped here, so the inner disc is shaded the opposite way to the ring and
  // reads as a hollow.
  Part(cr, Finish{mf.dark, mf.base, mf.light}, {cx - r * 0.78, cy - r * 0.78, r * 1.56, r * 1.56},
       0, 0.5);
  if (rank == 3) {
    kit::Jewel(cr, cx, cy, r * 0.52, kit::Hex(0xeafdff), 8, PI / 8);
  } else {
    kit::Star(cr, cx, cy + 1, r * 0.58, r * 0.26, 5);
    Part(cr, mf, {cx - r * 0.58, cy - r * 0.58, r * 1.16, r * 1.16}, 1, 0.7);
  }
  // Rank stars over the medal: none for bronze, one for silver, two for gold (diamond wears
  // the crown instead).
  for (int i = 0; i < rank && rank < 3; ++i) {
    // Centres the row over the medal at a spacing of 12: rank 1 gives one star at x = 50, rank 2
    // gives stars at 44 and 56. Both rows are at y = 44 - 27 - 7 = 10.
    double sx = cx + (i - (rank - 1) / 2.0) * 12, sy = cy - r - 7;
    kit::Star(cr, sx, sy, 5.5, 2.4, 5);
    Part(cr, Finish::Of(GOLD, 0.5), {sx - 5.5, sy - 5.5, 11, 11}, 0.6, 0.6);
  }
  kit::Sparkle(cr, cx - r * 0.55, cy - r * 0.6, 5 + rank);
}

// ---------------------------------------------------------------- reward icons

void RewardCoins(cairo_t* cr) {
  // The reward pictures take no size: they draw in whatever 100-unit space is current. Reward sets
  // that space for the catalogue, and BatteryAt sets a smaller one to reuse a picture.
  kit::DropShadow(cr, 50, 89, 38, 6);
  CoinStack(cr, 30, 74, 16, 4);
  CoinStack(cr, 70, 76, 15, 3);
  Coin(cr, 50, 55, 24);
}

void RewardGems(cairo_t* cr) {
  kit::DropShadow(cr, 50, 89, 36, 6);
  kit::Glow(cr, 50, 52, 44, kit::Lighter(GEM_PINK, 0.4), 0.4);
  // The side gems come first so that the larger middle gem overlaps their inner edges.
  CutGem(cr, 28, 66, 36, 32, kit::Hex(0xc45ae8));
  CutGem(cr, 73, 66, 36, 32, kit::Hex(0x4fa8f0));
  CutGem(cr, 50, 46, 54, 48, GEM_PINK);
}

void RewardCogs(cairo_t* cr) {
  kit::DropShadow(cr, 50, 89, 36, 6);
  Cog(cr, 68, 66, 22, kit::Darker(COG_BLUE, 0.15), 0.25);
  Cog(cr, 40, 42, 32, COG_BLUE, 0.1);
}

void RewardGoldenBoxes(cairo_t* cr) {
  kit::Glow(cr, 50, 52, 50, kit::Hex(0xffe680), 0.6);
  cairo_save(cr);
  // Parcel has a fixed position and size, so placing two means transforming it. Half size at (50,
  // 12) puts the rear lid at x 56.5 to 93.5; 0.8 size at (4, 18) puts the front one at 14.4 to
  // 73.6. The front parcel must be drawn second.
  cairo_translate(cr, 50, 12);
  cairo_scale(cr, 0.5, 0.5);
  Parcel(cr, {}, kit::RUBY, &GoldMat());
  cairo_restore(cr);
  cairo_save(cr);
  cairo_translate(cr, 4, 18);
  cairo_scale(cr, 0.8, 0.8);
  Parcel(cr, {}, kit::RUBY, &GoldMat());
  cairo_restore(cr);
  kit::Sparkle(cr, 86, 56, 5.5);
  kit::Sparkle(cr, 14, 20, 5);
}

// A thick arrow pointing up and to the right, for boosts.
void BoostArrow(cairo_t* cr, double cx, double cy, double s, Rgb c) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  // The points below describe an arrow pointing straight up. Positive angles turn clockwise on
  // screen, so 0.62 radians leans it about 36 degrees to the right. At s = 52 it is 52 wide and
  // about 61 long.
  cairo_rotate(cr, 0.62);
  kit::Polygon(cr, {{-0.22 * s, 0.55 * s},
                    {-0.22 * s, -0.05 * s},
                    {-0.5 * s, -0.05 * s},
                    {0, -0.62 * s},
                    {0.5 * s, -0.05 * s},
                    {0.22 * s, -0.05 * s},
                    {0.22 * s, 0.55 * s}});
  Part(cr, Finish::Of(c, 0.55), {-0.5 * s, -0.62 * s, s, 1.17 * s}, 0.9);
  cairo_restore(cr);
}

void RewardIncome(cairo_t* cr) {
  kit::DropShadow(cr, 50, 89, 36, 6);
  // Drawn back to front: the coin stands over the stack, and the arrow overlaps the coin.
  CoinStack(cr, 36, 76, 20, 3);
  Coin(cr, 36, 50, 22);
  BoostArrow(cr, 68, 44, 52, PLUS_GREEN);
}

void RewardTimeWarp(cairo_t* cr) {
  kit::Glow(cr, 50, 50, 48, kit::Lighter(WARP_VIOLET, 0.3), 0.55);
  // A swirl of arrows around an hourglass.
  const double end = PI * 0.3, R = 40;
  // The arc runs clockwise from -162 degrees to just before 54. Stopping 0.12 radians early, 4.8
  // units at this radius, keeps the thick stroke behind the arrow head's tip.
  cairo_arc(cr, 50, 50, R, -PI * 0.9, end - 0.12);
  items::Tube(cr, Finish::Of(WARP_VIOLET, 0.5), 5.5, 0.8);
  {
    // The arrow head follows the swirl's direction at its end.
    double ex = 50 + R * std::cos(end), ey = 50 + R * std::sin(end);
    // t is the direction of travel at the arc's end and n points outward from the centre. The tip
    // lies 11 units ahead along t, and the two back corners 3 behind and 9 to either side. With
    // the end at about (73.5, 82.4), the tip lands near (64.6, 88.8).
    double tx = -std::sin(end), ty = std::cos(end), nx = std::cos(end), ny = std::sin(end);
    kit::Polygon(cr, {{ex + tx * 11, ey + ty * 11},
                      {ex + nx * 9 - tx * 3, ey + ny * 9 - ty * 3},
                      {ex - nx * 9 - tx * 3, ey - ny * 9 - ty * 3}});
    Part(cr, Finish::Of(WARP_VIOLET, 0.5), {ex - 11, ey - 11, 22, 22}, 0.5, 0.8);
  }
  const items::Mat& g = GoldMat();
  Finish glass = Finish::Of(kit::Hex(0xcfefff), 0.35);
  kit::Polygon(cr, {{32, 22}, {68, 22}, {54, 50}, {68, 78}, {32, 78}, {46, 50}});
  Part(cr, glass, {32, 22, 36, 56}, 0.9);
  kit::Polygon(cr, {{39, 30}, {61, 30}, {51, 46}, {49, 46}});
  Flat(cr, kit::Hex(0xf3c35a));
  kit::Polygon(cr, {{50, 54}, {63, 74}, {37, 74}});
  Flat(cr, kit::Hex(0xf3c35a));
  // The falling sand joins the lower edge of the upper heap at y 46 to the inside of the lower
  // one, which spans 54 to 74.
  kit::Line(cr, 50, 46, 50, 70, 1.6, kit::Hex(0xf3c35a));
  // The end caps come after the glass and overlap it by one unit, at 22 to 23 and 77 to 78, which
  // hides its flat edges.
  kit::RoundedRect(cr, 26, 14, 48, 9, 3);
  Body(cr, g, {26, 14, 48, 9}, 0.8, 0.8);
  kit::RoundedRect(cr, 26, 77, 48, 9, 3);
  Body(cr, g, {26, 77, 48, 9}, 0.8, 0.8);
  kit::Sparkle(cr, 40, 34, 4);
}

void RewardBattery(cairo_t* cr) {
  kit::DropShadow(cr, 50, 90, 30, 5.5);
  kit::Glow(cr, 50, 52, 44, ENERGY, 0.4);
  kit::RoundedRect(cr, 40, 10, 20, 10, 3);
  Part(cr, Finish::Of(kit::Hex(0xb8c2cf), 0.5), {40, 10, 20, 10}, 0.6);
  kit::RoundedRect(cr, 24, 17, 52, 70, 9);
  Part(cr, Finish::Of(kit::Hex(0x39415a), 0.45), {24, 17, 52, 70}, 0.7);
  kit::RoundedRect(cr, 30, 23, 40, 58, 5);
  Flat(cr, kit::Hex(0x232838));
  // The charge shares its bottom edge with the dark window, 81, but starts at 38 instead of 23, so
  // the battery shows as 43 / 58, roughly three quarters full. The bolt begins at 26 and so rises
  // above the charge level.
  kit::RoundedRect(cr, 30, 38, 40, 43, 5);
  kit::ShadeUnion(cr, Finish::Of(ENERGY, 0.55), {30, 38, 40, 43}, 1, 0);
  kit::Polygon(cr, {{55, 26}, {38, 54}, {50, 54}, {44, 78}, {63, 46}, {51, 46}});
  Part(cr, Finish::Of(kit::Hex(0xffe14a), 0.5), {38, 26, 25, 52}, 0.8, 0.8);
}

// A board cell seen from above, with a little 2 x 2 pattern of tiles.
void Tile(cairo_t* cr, double x, double y, double s) {
  Finish cell = Finish::Of(kit::Hex(0x8fb6e8), 0.45);
  kit::RoundedRect(cr, x, y, s, s, s * 0.16);
  Part(cr, cell, {x, y, s, s}, 0.7);
  // Two tiles and three equal gaps fill the side exactly. For s = 62 the gap is 6.2 and a tile
  // 21.7, so tiles start at 6.2 and 34.1 and the second ends at 55.8, one gap short of the edge.
  double g = s * 0.1, q = (s - 3 * g) / 2;
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 2; ++j) {
      kit::RoundedRect(cr, x + g + i * (q + g), y + g + j * (q + g), q, q, q * 0.2);
      Flat(cr, kit::Darker(kit::Hex(0x8fb6e8), 0.22), 0.55);
    }
}

void RewardMergeTile(cairo_t* cr) {
  kit::DropShadow(cr, 50, 89, 36, 6);
  Tile(cr, 16, 18, 62);
  // The badge is centred near the cell's lower right corner, (78, 80), and drawn last so that it
  // overlaps it.
  PlusBadge(cr, 74, 72, 16);
}

void RewardProductionSlot(cairo_t* cr) {
  kit::DropShadow(cr, 50, 89, 36, 6);
  Finish frame = Finish::Of(kit::Hex(0x6b7a94), 0.5);
  kit::RoundedRect(cr, 12, 22, 70, 58, 12);
  Part(cr, frame, {12, 22, 70, 58}, 0.6);
  kit::RoundedRect(cr, 20, 30, 54, 42, 8);
  Part(cr, Finish::Of(kit::Hex(0x2f3650), 0.35), {20, 30, 54, 42}, 0, 0.6);
  // Six dashes, starting at 26, 34 and so on up to 66. The last ends at 70, still inside the dark
  // well that ends at 74.
  for (double x = 26; x < 70; x += 8) kit::Line(cr, x, 64, x + 4, 64, 2, kit::Hex(0x55607e));
  Cog(cr, 47, 48, 15, kit::Hex(0xf2b43a), 0.2);
  PlusBadge(cr, 76, 72, 16);
}

void RewardExperience(cairo_t* cr) {
  kit::DropShadow(cr, 50, 90, 30, 5.5);
  kit::Glow(cr, 50, 50, 48, kit::Hex(0x7fc8ff), 0.6);
  kit::Star(cr, 50, 53, 42, 19, 5);
  Part(cr, Finish::Of(kit::Hex(0x4f9cf5), 0.6), {8, 11, 84, 80}, 1.1);
  kit::Star(cr, 50, 53, 25, 11.5, 5);
  Part(cr, Finish::Of(kit::Hex(0x9fd6ff), 0.45), {25, 28, 50, 50}, 0.9, 0.6);
  kit::Sparkle(cr, 36, 38, 6);
  kit::Sparkle(cr, 84, 18, 5);
}

void RewardSpin(cairo_t* cr) {
  kit::DropShadow(cr, 50, 90, 34, 6);
  const double cx = 50, cy = 52, r = 38;
  // No two neighbouring wedges share a colour, and that must also hold between the last entry and
  // the first, which touch on the wheel.
  static const Rgb WEDGES[8] = {kit::Hex(0xf2555f), kit::Hex(0xffc94a), kit::Hex(0x4fb3ff),
                                kit::Hex(0x5fd17a), kit::Hex(0xf2555f), kit::Hex(0xffc94a),
                                kit::Hex(0x4fb3ff), kit::Hex(0xa66cf0)};
  kit::Circle(cr, cx, cy, r + 5);
  Body(cr, GoldMat(), {cx - r - 5, cy - r - 5, 2 * r + 10, 2 * r + 10}, 0.8);
  for (int i = 0; i < 8; ++i) {
    // Wedges are centred on multiples of an eighth turn counted from the top, hence the half-wedge
    // offset. Wedge 0 spans -112.5 to -67.5 degrees and lies right under the pointer.
    double a0 = -PI / 2 + i * PI / 4 - PI / 8, a1 = a0 + PI / 4;
    cairo_move_to(cr, cx, cy);
    // cairo_arc first draws a line from the current point, here the centre, to the arc's start,
    // which supplies the wedge's first straight side.
    cairo_arc(cr, cx, cy, r, a0, a1);
    cairo_close_path(cr);
    Flat(cr, WEDGES[i]);
  }
  // A separate pass, because a wedge filled after a divider would cover half of that line's width.
  // The offset must match the one used for the wedges.
  for (int i = 0; i < 8; ++i) {
    double a = -PI / 2 + i * PI / 4 - PI / 8;
    kit::Line(cr, cx, cy, cx + r * std::cos(a), cy + r * std::sin(a), 1.4, kit::WHITE, 0.8);
  }
  kit::Circle(cr, cx, cy, r);
  kit::Gloss(cr, {cx - r, cy - r, 2 * r, 2 * r}, 0.7, false);
  kit::Outline(cr, 0.6, kit::INK, 0.6);
  cairo_new_path(cr);
  for (int i = 0; i < 8; ++i) {
    double a = -PI / 2 + i * PI / 4 - PI / 8;
    // Studs sit at radius 40.5, in the middle of the gold rim that runs from 38 to 43, and line up
    // with the dividers.
    kit::Circle(cr, cx + (r + 2.5) * std::cos(a), cy + (r + 2.5) * std::sin(a), 1.8);
    Flat(cr, kit::CREAM);
  }
  kit::Circle(cr, cx, cy, 8);
  Body(cr, GoldMat(), {cx - 8, cy - 8, 16, 16}, 1, 0.7);
  // The pointer at the top.
  kit::Polygon(cr, {{cx - 9, cy - r - 12}, {cx + 9, cy - r - 12}, {cx, cy - r + 6}});
  Part(cr, Finish::Of(kit::RUBY, 0.5), {cx - 9, cy - r - 12, 18, 18}, 0.8, 0.8);
}

// ---------------------------------------------------------------- gem shop cards

// One battery of the reward picture, drawn into the box (x, y) of s units (its 100-unit space).
void BatteryAt(cairo_t* cr, double x, double y, double s) {
  cairo_save(cr);
  // Move first, then scale: x and y are thus in the caller's units, while the battery keeps
  // drawing in its own 0 to 100.
  cairo_translate(cr, x, y);
  cairo_scale(cr, s / 100, s / 100);
  RewardBattery(cr);
  cairo_restore(cr);
}

// The advert card: a little screen with a play mark, and the gem it pays for.
void GemShopAdvert(cairo_t* cr, double w, double h, int) {
  kit::UnitSpace(cr, w, h);
  kit::DropShadow(cr, 50, 90, 36, 5.5);
  kit::Glow(cr, 50, 50, 46, kit::Lighter(GEM_PINK, 0.4), 0.35);
  kit::RoundedRect(cr, 12, 18, 62, 50, 8);
  Part(cr, Finish::Of(kit::Hex(0x39415a), 0.45), {12, 18, 62, 50}, 0.7);
  kit::RoundedRect(cr, 18, 24, 50, 38, 5);
  Flat(cr, kit::Hex(0x4fa8f0));
  kit::Polygon(cr, {{36, 32}, {36, 54}, {54, 43}});
  Part(cr, Finish::Of(kit::Hex(0xffffff), 0.3), {36, 32, 18, 22}, 0.6, 0.8);
  // Drawn after the screen so that it overlaps the lower right corner.
  CutGem(cr, 70, 68, 40, 34, GEM_PINK);
  kit::Sparkle(cr, 86, 46, 5);
}

// A battery pack: one, two or three batteries side by side, or a full crate of them.
void GemShopPack(cairo_t* cr, double w, double h, int pack) {
  kit::UnitSpace(cr, w, h);
  // 0 to 2 mean one to three batteries; 3 is the crate, which has its own layout and returns
  // early. Values outside the range take the nearest of these.
  pack = std::clamp(pack, 0, 3);
  if (pack == 3) {
    kit::DropShadow(cr, 50, 92, 42, 5.5);
    kit::Glow(cr, 50, 46, 48, ENERGY, 0.45);
    for (int i = 0; i < 3; ++i) BatteryAt(cr, 8 + 28 * i, 4, 38);
    kit::RoundedRect(cr, 8, 40, 84, 48, 6);
    Part(cr, Finish::Of(kit::Hex(0xc08a4a), 0.5), {8, 40, 84, 48}, 0.8);
    kit::RoundedRect(cr, 14, 56, 72, 10, 3);
    Flat(cr, kit::Darker(kit::Hex(0xc08a4a), 0.25), 0.7);
    kit::Sparkle(cr, 84, 14, 6);
    return;
  }
  const int count = pack + 1;
  const double s = count == 1 ? 100 : count == 2 ? 70 : 56;
  // Spreads the batteries so the last box ends at 100. Two give size 70 and step 30; three give
  // size 56 and step 22, so x is 0, 22 and 44. A single battery needs the separate case because
  // the divisor would be zero.
  const double step = count == 1 ? 0 : (100 - s) / (count - 1);
  // Each row is centred vertically, with every second battery set 6 units lower: three batteries
  // start at y 22, 28 and 22.
  for (int i = 0; i < count; ++i) BatteryAt(cr, step * i, (100 - s) / 2 + (i % 2) * 6, s);
}

using RewardFn = void (*)(cairo_t*);
// The position in this table is the number in the "reward/N" id, so reordering it changes which
// picture an id shows. A new entry also needs the clamp in Reward and the loop in RegisterIconArt
// raised.
const RewardFn REWARDS[11] = {RewardCoins,       RewardGems,      RewardCogs,
                              RewardGoldenBoxes, RewardIncome,    RewardTimeWarp,
                              RewardBattery,     RewardMergeTile, RewardProductionSlot,
                              RewardExperience,  RewardSpin};

void Reward(cairo_t* cr, double w, double h, int index) {
  kit::UnitSpace(cr, w, h);
  // Out-of-range numbers draw an end entry instead of reading past the table: 11 gives the spin
  // wheel and -1 the coins.
  REWARDS[std::clamp(index, 0, 10)](cr);
}

}  // namespace
}  // namespace icons

void RegisterIconArt(std::vector<PictureDef>& out) {
  // Entries are appended and `out` is not cleared. The last field is the number handed to the
  // drawing function as its final argument; -1 asks BoxOrdinary for its default ribbon. Functions
  // without variants ignore the 0 they are given but keep the parameter, so one entry type fits
  // them all.
  out.push_back({"box/ordinary", 1.0f, icons::BoxOrdinary, -1});
  for (int m = 0; m < 4; ++m)
    out.push_back({"box/ordinary/" + std::to_string(m), 1.0f, icons::BoxOrdinary, m});
  out.push_back({"box/golden", 1.0f, icons::BoxGolden, 0});
  out.push_back({"box/money", 1.0f, icons::BoxMoney, 0});
  out.push_back({"icon/cash", 1.0f, icons::IconCash, 0});
  out.push_back({"icon/gem", 1.0f, icons::IconGem, 0});
  out.push_back({"icon/cog", 1.0f, icons::IconCog, 0});
  // These loop limits match the clamps in Badge, Reward and GemShopPack. An id added beyond them
  // would only repeat the last picture.
  for (int b = 0; b < 4; ++b) out.push_back({"badge/" + std::to_string(b), 1.0f, icons::Badge, b});
  for (int r = 0; r < 11; ++r)
    out.push_back({"reward/" + std::to_string(r), 1.0f, icons::Reward, r});
  out.push_back({"gemshop/advert", 1.0f, icons::GemShopAdvert, 0});
  for (int p = 0; p < 4; ++p)
    out.push_back({"gemshop/pack/" + std::to_string(p), 1.0f, icons::GemShopPack, p});
}

}  // namespace mm::art
