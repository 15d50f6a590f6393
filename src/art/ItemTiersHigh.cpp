// The second half of every item chain, tiers 13 to 25: lamps, keys and shields, clockwork and
// machines, robots and a rocket, then the treasures (trophy, crown, sceptre, chest) and the
// relic that ends the chain. Each drawing works in the 100 x 100 item box and takes colour and
// surface from the material's look. Relies on ItemArtParts (materials, body shading) and ArtKit.
#include <cmath>

#include "art/ItemArtParts.h"

namespace mm::art::items {

namespace {
// Paints the later chain steps by layering filled Cairo paths from back to front, so that later
// shapes hide the ends and joins of earlier ones. A drawing adds shapes to the current path and
// hands it to Body, Part, Flat, Face or Tube, which consume it, so the next shape starts from an
// empty path. Tilted objects are laid out straight and turned inside a save and restore, which
// gives the caller its transform back. Differences between chains come from the Mat argument,
// either through its finishes, through StoneColour and Jewel, or through a test of the material.
constexpr double PI = 3.14159265358979323846;

// The field colour of shields and the glass of orbs: each material's signature stone.
Rgb StoneColour(const Mat& m) {
  switch (m.index) {
    case IRON_M: return kit::Hex(0x3f79c8);
    case COPPER_M: return kit::Hex(0x2e9c88);
    case GOLD_M: return kit::Hex(0xd0304a);
    default: return kit::Hex(0x8a55e0);
  }
}

// Not the same as kit::Jewel, which takes a colour: this one picks the stud by material. Gold and
// Diamond get the ornament at full radius, while Iron and Copper get a trim rivet at 0.7 of it, so
// r = 2.8 gives a rivet of 1.96.
void Jewel(cairo_t* cr, const Mat& m, double x, double y, double r) {
  if (m.Gold() || m.Diamond())
    Ornament(cr, m, x, y, r);
  else
    kit::Rivet(cr, x, y, r * 0.7, m.trim);
}

// Only adds the outline to the path, mirrored about x = 50 with its tip at (50, 93); the caller
// paints it. Points go through the transform in force at the call, which is how Tier15Shield gets
// a smaller copy.
void HeaterShield(cairo_t* cr) {
  cairo_new_sub_path(cr);
  cairo_move_to(cr, 15, 15);
  cairo_curve_to(cr, 36, 22, 64, 22, 85, 15);
  cairo_line_to(cr, 85, 44);
  cairo_curve_to(cr, 85, 68, 68, 84, 50, 93);
  cairo_curve_to(cr, 32, 84, 15, 68, 15, 44);
  cairo_close_path(cr);
}

}  // namespace

void Tier13Lantern(cairo_t* cr, const Mat& m) {
  kit::Glow(cr, 50, 54, 40, m.flame, 0.55);
  // With y pointing down, PI to 2 PI is the upper half circle, from (38, 24) over (50, 12) to (62,
  // 24). The roof painted later covers its feet.
  cairo_arc(cr, 50, 24, 12, PI, 2 * PI);
  Tube(cr, m.trim, 3.4, 0.7);
  // Glass with the light inside.
  kit::RoundedRect(cr, 33, 35, 34, 37, 4);
  // Outline and fill are done by hand here because the glass needs a radial gradient instead of a
  // Finish. The same path serves both, so nothing may clear it before cairo_fill.
  kit::OutlineBehind(cr);
  // The bright core sits at (50, 56), slightly below the outer circle's centre. The pure flame
  // colour falls at 0.45 of the way out, a radius of about 2 + 0.45 * 22 = 11.9, and darkens from
  // there to the edge.
  cairo_pattern_t* p = cairo_pattern_create_radial(50, 56, 2, 50, 54, 24);
  cairo_pattern_add_color_stop_rgb(p, 0, 1, 1, 0.93);
  cairo_pattern_add_color_stop_rgb(p, 0.45, m.flame.r, m.flame.g, m.flame.b);
  Rgb deep = kit::Darker(m.flame, 0.35);
  cairo_pattern_add_color_stop_rgb(p, 1, deep.r, deep.g, deep.b);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  // The context holds its own reference while the pattern is its source, so this only drops ours;
  // without it each drawing would leak a pattern.
  cairo_pattern_destroy(p);
  cairo_move_to(cr, 50, 42);
  cairo_curve_to(cr, 59, 52, 59, 63, 50, 65);
  cairo_curve_to(cr, 41, 63, 41, 52, 50, 42);
  kit::SetColor(cr, kit::WHITE, 0.9);
  cairo_fill(cr);
  kit::Line(cr, 38, 44, 38, 62, 2.2, kit::WHITE, 0.45);
  // Frame, roof and base.
  kit::RoundedRect(cr, 29, 34, 6, 39, 2);
  kit::RoundedRect(cr, 65, 34, 6, 39, 2);
  Body(cr, m, {29, 34, 42, 39}, 0.6);
  kit::Polygon(cr, {{27, 37}, {73, 37}, {63, 24}, {37, 24}});
  Body(cr, m, {27, 24, 46, 13});
  kit::Circle(cr, 50, 22, 4.5);
  Body(cr, m, {45, 17, 10, 10}, 0.8, 0.7);
  kit::RoundedRect(cr, 25, 70, 50, 12, 3);
  Body(cr, m, {25, 70, 50, 12});
  Jewel(cr, m, 50, 76, 3.6);
}

void Tier14Key(cairo_t* cr, const Mat& m) {
  cairo_save(cr);
  // The key is laid out flat along y = 50 and turned about the box centre. A negative angle is
  // anticlockwise on screen, so -0.72 radians (about 41 degrees) lifts the bit to the upper right.
  cairo_translate(cr, 50, 50);
  cairo_rotate(cr, -0.72);
  cairo_translate(cr, -50, -50);
  kit::Circle(cr, 26, 50, 16);
  for (int i = 0; i < 3; ++i) {
    // The angles are 120, 180 and 240 degrees, which puts the three lobes on the side of the bow
    // facing away from the shaft. The middle one reaches x = 26 - 15 - 7 = 4, the left edge of the
    // Body box.
    double a = PI * (2.0 / 3 + i / 3.0);
    kit::Circle(cr, 26 + 15 * std::cos(a), 50 + 15 * std::sin(a), 7);
  }
  // The hole only stays open where no other shape overlaps it under the non-zero rule. The lobes
  // come within 15 - 7 = 8 of the centre and the shaft starts 12 away, so a radius of 7.5 clears
  // both. Diamond keeps the bow solid as a seat for its ornament.
  if (!m.Diamond()) kit::CircleHole(cr, 26, 50, 7.5);
  kit::RoundedRect(cr, 38, 45, 52, 10, 3);
  // The two teeth start at y = 52, inside the shaft (45 to 55), so they merge with it in a single
  // fill and show no seam.
  kit::RoundedRect(cr, 71, 52, 6, 14, 1.5);
  kit::RoundedRect(cr, 82, 52, 6, 18, 1.5);
  Body(cr, m, {4, 28, 86, 44});
  Crease(cr, 42, 50, 88, 50, 0.25);
  kit::RoundedRect(cr, 39, 41, 7, 18, 2.5);
  Part(cr, m.trim, {39, 41, 7, 18}, 0.7, 0.7);
  if (m.Diamond())
    Ornament(cr, m, 26, 50, 8);
  else if (m.Gold())
    Ornament(cr, m, 26 - 15, 50, 3.2);
  cairo_restore(cr);
}

void Tier15Shield(cairo_t* cr, const Mat& m) {
  HeaterShield(cr);
  Body(cr, m, {15, 15, 70, 78});
  // The field is the same outline shrunk to 0.76 about (50, 51), so its left edge lands at 50 - 35
  // * 0.76 = 23.4. Cairo does not save the path with the state, so the shrunken outline survives
  // the restore and Part can be given its box in plain drawing units.
  cairo_save(cr);
  cairo_translate(cr, 50, 51);
  cairo_scale(cr, 0.76, 0.76);
  cairo_translate(cr, -50, -51);
  HeaterShield(cr);
  cairo_restore(cr);
  Part(cr, Finish::Of(StoneColour(m), 0.55), {24, 23, 52, 62}, 0.9, 0.7);
  // The emblem goes over the painted field. Iron's two bars share one path and so merge into a
  // cross without an outline where they meet; Diamond sets a cut stone instead of metal.
  switch (m.index) {
    case IRON_M:
      kit::RoundedRect(cr, 45, 26, 10, 56, 2);
      kit::RoundedRect(cr, 24, 42, 52, 10, 2);
      Body(cr, m, {24, 26, 52, 56}, 0.6, 0.7);
      break;
    case COPPER_M:
      kit::Gear(cr, 50, 50, 15, 11.5, 9, 0, 0.1);
      kit::CircleHole(cr, 50, 50, 5);
      Body(cr, m, {35, 35, 30, 30}, 0.9, 0.7);
      break;
    case GOLD_M:
      kit::Star(cr, 50, 51, 17, 7.5, 5);
      Body(cr, m, {33, 34, 34, 34}, 1, 0.7);
      break;
    default: kit::Jewel(cr, 50, 51, 14, kit::Hex(0xe9fdff), 6); break;
  }
  // The studs sit on the metal rim: the side ones at x = 20 and 80 lie between the shield's edge
  // near 15 and the field's edge near 23.4. Changing the 0.76 scale means moving them too.
  const Pt studs[5] = {{21, 23}, {79, 23}, {20, 50}, {80, 50}, {50, 85}};
  for (const Pt& s : studs) Jewel(cr, m, s.x, s.y, 2.8);
}

void Tier16Watch(cairo_t* cr, const Mat& m) {
  // The chain: links along a curve from the bow out to the right.
  for (int i = 0; i <= 8; ++i) {
    // Cubic Bezier with control points (50, 12), (72, 4), (92, 20) and (88, 46), sampled at nine
    // values of t. At i = 4, t is 0.5 and the link sits at (78.75, 16.25).
    double t = i / 8.0, u = 1 - t;
    double x = u * u * u * 50 + 3 * u * u * t * 72 + 3 * u * t * t * 92 + t * t * t * 88;
    double y = u * u * u * 12 + 3 * u * u * t * 4 + 3 * u * t * t * 20 + t * t * t * 46;
    cairo_save(cr);
    cairo_translate(cr, x, y);
    // Neighbouring links tilt in opposite directions so the row reads as a chain. The tilt is
    // baked into the points as they are added, so it outlasts the restore.
    cairo_rotate(cr, i % 2 ? 0.9 : -0.5);
    kit::Ellipse(cr, 0, 0, 3.6, 2.4);
    cairo_restore(cr);
  }
  Tube(cr, m.trim, 1.6, 0.5);  // all links in one go: three strokes, not three per link
  kit::Circle(cr, 50, 14, 5.5);
  Tube(cr, m.trim, 2.6, 0.6);
  kit::RoundedRect(cr, 44, 17, 12, 10, 2.5);
  Body(cr, m, {44, 17, 12, 10}, 0.8, 0.7);
  Crease(cr, 48, 18, 48, 26, 0.3);
  Crease(cr, 52, 18, 52, 26, 0.3);
  // Case, bezel and face.
  const double cx = 50, cy = 57;
  // Case, bezel and face are stacked discs, each covering the middle of the one before, so they
  // must be painted largest first. Radii 32, 26.5 and 23.5 leave rings 5.5 and 3 units wide.
  kit::Circle(cr, cx, cy, 32);
  Body(cr, m, {cx - 32, cy - 32, 64, 64});
  kit::Circle(cr, cx, cy, 26.5);
  Part(cr, m.trim, {cx - 27, cy - 27, 54, 54}, 0.4, 0.6);
  kit::Circle(cr, cx, cy, 23.5);
  Rgb face = m.Diamond() ? kit::Hex(0xeafcff) : kit::CREAM;
  Part(cr, Finish::Of(face, 0.25), {cx - 24, cy - 24, 48, 48}, 0.3, 0.5);
  for (int i = 0; i < 12; ++i) {
    double a = i * PI / 6;
    // Marks are 30 degrees apart, and those with i divisible by 3 are the quarter hours: they
    // start at 17.5 instead of 19.5 and are thicker. All end at 21.5, inside the face's 23.5.
    double r0 = i % 3 ? 19.5 : 17.5;
    kit::Line(cr, cx + r0 * std::cos(a), cy + r0 * std::sin(a), cx + 21.5 * std::cos(a),
              cy + 21.5 * std::sin(a), i % 3 ? 1.4 : 2.4, kit::INK, 0.8);
  }
  kit::Line(cr, cx, cy, cx - 9, cy - 7, 3.2, kit::INK, 0.9);
  kit::Line(cr, cx, cy, cx + 9, cy - 15, 2.2, kit::INK, 0.9);
  kit::Line(cr, cx, cy, cx + 6, cy + 14, 1.1, kit::RUBY, 0.9);
  // The hub is painted after the hands to hide the point where they meet.
  kit::Circle(cr, cx, cy, 2.8);
  Part(cr, m.trim, {cx - 3, cy - 3, 6, 6}, 0.8, 0.4);
  // A white reflection at alpha 0.35, laid over the marks and hands so that they appear to lie
  // under glass.
  kit::Ellipse(cr, cx - 8, cy - 12, 10, 5);
  Face(cr, -0.35);
  if (m.Gold() || m.Diamond()) {
    Ornament(cr, m, cx - 29, cy, 3.6);
    Ornament(cr, m, cx + 29, cy, 3.6);
  }
}

void Tier17Engine(cairo_t* cr, const Mat& m) {
  // Exhaust stack behind the block, with a puff.
  kit::RoundedRect(cr, 20, 12, 10, 30, 3);
  Part(cr, m.trim, {20, 12, 10, 30}, 0.6);
  kit::RoundedRect(cr, 18, 10, 14, 6, 2);
  Part(cr, m.trim, {18, 10, 14, 6}, 0.6, 0.7);
  // Both puffs are filled as one path, so the translucent white does not double up where the
  // circles overlap.
  kit::Circle(cr, 14, 7.5, 4.5);
  kit::Circle(cr, 8, 3.8, 2.8);
  Flat(cr, kit::WHITE, 0.55);
  // The block with its cooling fins.
  kit::RoundedRect(cr, 16, 34, 58, 45, 6);
  Body(cr, m, {16, 34, 58, 45});
  // Runs for y = 44, 51, 58, 65 and 72, giving five slots. The white line at y + 4 lies one unit
  // below each 3-unit slot, like light catching its lower lip.
  for (double y = 44; y < 74; y += 7) {
    kit::RoundedRect(cr, 21, y, 48, 3, 1.5);
    Face(cr, 0.3);
    kit::Line(cr, 22, y + 4, 68, y + 4, 1, kit::WHITE, 0.35);
  }
  kit::RoundedRect(cr, 24, 25, 44, 11, 3);
  Part(cr, m.trim, {24, 25, 44, 11}, 0.8);
  const Pt bolts[3] = {{30, 30.5}, {42, 30.5}, {54, 30.5}};
  Rivets(cr, m, bolts, 3, 2);
  kit::Glow(cr, 62, 30.5, 7, m.accent, 0.8);
  kit::Circle(cr, 62, 30.5, 3.2);
  Part(cr, Finish::Of(m.accent, 0.6), {59, 27, 7, 7}, 1, 0.5);
  // Flywheel with spokes.
  const double px = 74, py = 58;
  // Rim, hole, spokes and hub form one path. Inside the hole the rim and hole windings cancel, so
  // only spokes and hub fill there and the block shows through the gaps. The spokes reach 13, half
  // a unit past the hole's edge at 12.5, to join the rim without a gap.
  kit::Circle(cr, px, py, 18);
  kit::CircleHole(cr, px, py, 12.5);
  for (int i = 0; i < 3; ++i) {
    double a = -PI / 2 + i * 2 * PI / 3;
    Bar(cr, px, py, px + 13 * std::cos(a), py + 13 * std::sin(a), 4.5);
  }
  kit::Circle(cr, px, py, 5.5);
  Part(cr, m.trim, {px - 18, py - 18, 36, 36}, 0.8);
  kit::Circle(cr, px, py, 15.3);
  kit::Outline(cr, 0.35, kit::INK, 0.4);
  // Drops any path left by the outline so that the circle cannot become part of the next shape.
  cairo_new_path(cr);
  Jewel(cr, m, px, py, 3.4);
  kit::RoundedRect(cr, 12, 78, 72, 9, 3);
  Part(cr, m.trim, {12, 78, 72, 9}, 0.5);
  if (m.Gold() || m.Diamond()) Ornament(cr, m, 45, 57, 4.2);
}

void Tier18RobotArm(cairo_t* cr, const Mat& m) {
  // Cable first so the arm covers it.
  cairo_move_to(cr, 42, 78);
  cairo_curve_to(cr, 22, 72, 16, 54, 28, 44);
  Tube(cr, Finish::Of(kit::Hex(0x3a3f55), 0.5), 3.2, 0.6);
  kit::Polygon(cr, {{20, 91}, {80, 91}, {70, 79}, {30, 79}});
  Part(cr, m.trim, {20, 79, 60, 12}, 0.6);
  if (m.Iron()) {
    // Safety stripes on the iron base.
    cairo_save(cr);
    kit::Polygon(cr, {{20, 91}, {80, 91}, {70, 79}, {30, 79}});
    // The clip repeats the base's outline so the slanted stripes stop at its sloping sides; the
    // last one starts at x = 78 and would otherwise run past them. The restore after the loop is
    // what lifts the clip.
    cairo_clip(cr);
    for (double x = 18; x < 84; x += 10) {
      kit::Polygon(cr, {{x, 91}, {x + 5, 91}, {x + 10, 79}, {x + 5, 79}});
      Flat(cr, kit::Hex(0xf2c230), 0.85);
    }
    cairo_restore(cr);
  }
  kit::RoundedRect(cr, 33, 71, 34, 10, 3);
  Body(cr, m, {33, 71, 34, 10}, 0.7);
  // The bars run from shoulder (50, 72) to elbow (32, 42) to wrist (66, 27). The joint discs below
  // repeat these positions, with the wrist at x = 67, so moving a bar end means changing that
  // table and the Body boxes too.
  Bar(cr, 50, 72, 32, 42, 13);
  Body(cr, m, {25, 36, 32, 42});
  Bar(cr, 32, 42, 66, 27, 11);
  Body(cr, m, {26, 21, 46, 27});
  // Gripper: two fingers around a tiny spark of the material.
  cairo_move_to(cr, 70, 23);
  cairo_line_to(cr, 80, 15);
  cairo_line_to(cr, 89, 20);
  Tube(cr, m.trim, 4.4, 0.7);
  cairo_move_to(cr, 72, 31);
  cairo_line_to(cr, 83, 35);
  cairo_line_to(cr, 90, 29);
  Tube(cr, m.trim, 4.4, 0.7);
  kit::Sparkle(cr, 86, 25, 5, 0.95, m.glow);
  // Painted last so the discs cover the bar ends. The stud scales with the joint: the elbow's
  // radius of 10 gives 4.2.
  const struct { double x, y, r; } joints[3] = {{50, 72, 8.5}, {32, 42, 10}, {67, 27, 7.5}};
  for (const auto& j : joints) {
    kit::Circle(cr, j.x, j.y, j.r);
    Part(cr, m.trim, {j.x - j.r, j.y - j.r, 2 * j.r, 2 * j.r}, 0.9, 0.8);
    Jewel(cr, m, j.x, j.y, j.r * 0.42);
  }
}

void Tier19Robot(cairo_t* cr, const Mat& m) {
  kit::Line(cr, 50, 24, 50, 13, 2.6, kit::INK, 0.85);
  kit::Glow(cr, 50, 10, 9, m.accent, 0.7);
  kit::Circle(cr, 50, 10, 4.6);
  Part(cr, Finish::Of(m.accent, 0.6), {45, 5, 10, 10}, 1, 0.6);
  kit::RoundedRect(cr, 40, 74, 20, 12, 3);
  Part(cr, m.trim, {40, 74, 20, 12}, 0.5);
  // The side pieces share one path and one box. The body starts at x = 18 and ends at 82, so it
  // covers the inner 3 units of each and they look attached.
  kit::RoundedRect(cr, 11, 40, 10, 22, 3);
  kit::RoundedRect(cr, 79, 40, 10, 22, 3);
  Part(cr, m.trim, {11, 40, 78, 22}, 0.6);
  kit::RoundedRect(cr, 18, 22, 64, 56, 15);
  Body(cr, m, {18, 22, 64, 56});
  // The face screen with two bright eyes and a smile.
  kit::RoundedRect(cr, 26, 32, 48, 32, 10);
  Part(cr, Finish::Of(kit::Hex(0x262c48), 0.4), {26, 32, 48, 32}, 0.4, 0.6);
  for (double ex : {39.0, 61.0}) {
    // The glow goes under the eye, and the white glint sits 1.5 units up and left of centre,
    // towards the light.
    kit::Glow(cr, ex, 45, 9, m.accent, 0.8);
    kit::Circle(cr, ex, 45, 5.2);
    Flat(cr, kit::Lighter(m.accent, 0.35));
    kit::Circle(cr, ex - 1.5, 43.5, 1.8);
    Flat(cr, kit::WHITE, 0.95);
  }
  // Angles grow clockwise on screen, so this is the lower part of the circle: a smile from about
  // (58.5, 54.1) through (50, 60) to (41.5, 54.1). Trimming 0.35 radians from each end keeps the
  // corners from curling up to the full half circle.
  cairo_arc(cr, 50, 51, 9, 0.35, PI - 0.35);
  // Keeps the line width and round cap from leaking into later strokes; cairo_stroke itself clears
  // the path.
  cairo_save(cr);
  cairo_set_line_width(cr, 2.4);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  kit::SetColor(cr, kit::Lighter(m.accent, 0.3));
  cairo_stroke(cr);
  cairo_restore(cr);
  const Pt bolts[4] = {{25, 28}, {75, 28}, {25, 71}, {75, 71}};
  Rivets(cr, m, bolts, 4, 2.2);
  Jewel(cr, m, 50, 70.5, 3.2);
}

void Tier20Rocket(cairo_t* cr, const Mat& m) {
  cairo_save(cr);
  cairo_translate(cr, 50, 52);
  // The rocket is laid out upright and turned clockwise by 0.62 radians, about 36 degrees, so the
  // nose points to the upper right. All coordinates up to the final restore are in the upright
  // frame.
  cairo_rotate(cr, 0.62);
  cairo_translate(cr, -50, -52);
  // Flame.
  kit::Glow(cr, 50, 84, 16, m.flame, 0.8);
  // The flame starts at y = 76, above the nozzle's lower edge at 79, so the nozzle painted later
  // hides its flat top.
  cairo_move_to(cr, 41, 76);
  cairo_curve_to(cr, 40, 88, 48, 92, 50, 100);
  cairo_curve_to(cr, 52, 92, 60, 88, 59, 76);
  cairo_close_path(cr);
  kit::FillVertical(cr, kit::WHITE, m.flame, 76, 100);
  cairo_new_path(cr);
  // Fins behind the body.
  kit::Polygon(cr, {{37, 50}, {22, 72}, {24, 82}, {39, 70}});
  kit::Polygon(cr, {{63, 50}, {78, 72}, {76, 82}, {61, 70}});
  Part(cr, Finish::Of(StoneColour(m), 0.55), {22, 50, 56, 32}, 0.6);
  kit::Polygon(cr, {{42, 70}, {58, 70}, {55, 79}, {45, 79}});
  Part(cr, m.trim, {42, 70, 16, 9}, 0.5, 0.8);
  // Body and nose.
  cairo_new_sub_path(cr);
  cairo_move_to(cr, 50, 4);
  cairo_curve_to(cr, 67, 18, 69, 44, 64, 72);
  cairo_line_to(cr, 36, 72);
  cairo_curve_to(cr, 31, 44, 33, 18, 50, 4);
  cairo_close_path(cr);
  Body(cr, m, {31, 4, 38, 68});
  cairo_save(cr);
  cairo_new_sub_path(cr);
  // Repeats the hull outline because Body consumed the first copy. As a clip it trims the plain
  // rectangles of the nose cap and the band to the hull's curve, so the two copies must be changed
  // together.
  cairo_move_to(cr, 50, 4);
  cairo_curve_to(cr, 67, 18, 69, 44, 64, 72);
  cairo_line_to(cr, 36, 72);
  cairo_curve_to(cr, 31, 44, 33, 18, 50, 4);
  cairo_close_path(cr);
  cairo_clip(cr);
  kit::Rect nose{30, 0, 40, 20};
  kit::RoundedRect(cr, nose.x, nose.y, nose.w, nose.h, 0);
  Flat(cr, StoneColour(m), 0.85);
  kit::RoundedRect(cr, 30, 60, 40, 5, 0);
  Flat(cr, StoneColour(m), 0.8);
  cairo_restore(cr);
  Crease(cr, 37, 20, 63, 20, 0.4);
  // Porthole.
  kit::Circle(cr, 50, 38, 9.5);
  Part(cr, m.trim, {40, 28, 20, 20}, 0.6, 0.8);
  kit::Circle(cr, 50, 38, 6.5);
  Part(cr, Finish::Of(kit::SKY, 0.6), {43, 31, 14, 14}, 1.2, 0.5);
  kit::Sparkle(cr, 47.5, 35.5, 3);
  if (m.Gold() || m.Diamond())
    Ornament(cr, m, 50, 53, 3.6);
  else
    kit::Rivet(cr, 50, 53, 2.4, m.trim);
  cairo_restore(cr);
}

void Tier21Trophy(cairo_t* cr, const Mat& m) {
  // Handles behind the bowl.
  cairo_arc(cr, 25, 32, 11, PI / 2, 3 * PI / 2);
  Tube(cr, m.metal, 4.6, 0.8);
  // Mirrors the left handle. Going backwards from PI / 2 to -PI / 2 passes through angle 0 and
  // gives the right half; a plain cairo_arc with these angles would sweep the left half.
  cairo_arc_negative(cr, 75, 32, 11, PI / 2, -PI / 2);
  Tube(cr, m.metal, 4.6, 0.8);
  // Plinth, stem and bowl.
  kit::RoundedRect(cr, 24, 78, 52, 11, 3);
  Part(cr, m.Iron() ? m.grip : m.trim, {24, 78, 52, 11}, 0.5);
  kit::RoundedRect(cr, 32, 70, 36, 10, 3);
  Body(cr, m, {32, 70, 36, 10}, 0.6);
  // Stem and knob overlap in one path, so they are outlined and shaded as a single piece.
  kit::RoundedRect(cr, 45, 54, 10, 18, 2);
  kit::Ellipse(cr, 50, 62, 8, 4.5);
  Body(cr, m, {42, 54, 16, 18}, 0.6);
  cairo_new_sub_path(cr);
  cairo_move_to(cr, 22, 16);
  cairo_line_to(cr, 78, 16);
  cairo_curve_to(cr, 78, 44, 66, 57, 54, 58);
  cairo_line_to(cr, 46, 58);
  cairo_curve_to(cr, 34, 57, 22, 44, 22, 16);
  cairo_close_path(cr);
  Body(cr, m, {22, 16, 56, 42});
  // The mouth of the bowl: a darkened metal tone with no gloss reads as the inside. Its half width
  // of 27 against the bowl's 28 leaves a thin lip of metal at each side.
  kit::Ellipse(cr, 50, 17, 27, 4.6);
  Part(cr, Finish::Of(kit::Darker(m.metal.dark, 0.15), 0.3), {23, 12, 54, 10}, 0, 0.6);
  kit::Star(cr, 50, 36, 10, 4.4, 5);
  Part(cr, Finish::Of(StoneColour(m), 0.55), {40, 26, 20, 20}, 1, 0.6);
  kit::Rect plate{38, 81, 24, 5};
  kit::RoundedRect(cr, plate.x, plate.y, plate.w, plate.h, 1.5);
  Part(cr, m.metal, plate, 0.6, 0.4);
}

void Tier22Crown(cairo_t* cr, const Mat& m) {
  // Velvet cap behind the points.
  kit::Ellipse(cr, 50, 52, 30, 20);
  Part(cr, m.grip, {20, 32, 60, 40}, 0.5);
  // Three peaks with valleys at y = 54, through which the cap shows. The polygon's foot at y = 78
  // is hidden by the band, which covers 64 to 81.
  kit::Polygon(cr, {{14, 78}, {12, 34}, {32, 54}, {50, 22}, {68, 54}, {88, 34}, {86, 78}});
  Body(cr, m, {12, 22, 76, 56});
  kit::RoundedRect(cr, 11, 64, 78, 17, 5);
  Body(cr, m, {11, 64, 78, 17}, 0.8);
  // Each ball is centred 3 units above its peak with a radius of 5.2, so it overlaps the metal and
  // covers the sharp point. Moving a peak means moving its entry here.
  const Pt tips[3] = {{12, 31}, {50, 19}, {88, 31}};
  for (const Pt& t : tips) {
    kit::Circle(cr, t.x, t.y, 5.2);
    Part(cr, Finish::Of(kit::Hex(0xfbf5ee), 0.35), {t.x - 5, t.y - 5, 10, 10}, 1, 0.6);
  }
  kit::Jewel(cr, 50, 72.5, 6.5, StoneColour(m), m.Diamond() ? 6 : 4);
  kit::Jewel(cr, 29, 72.5, 4.2, m.Copper() ? PATINA : kit::SAPPHIRE, 0);
  kit::Jewel(cr, 71, 72.5, 4.2, m.Copper() ? PATINA : kit::SAPPHIRE, 0);
  kit::Jewel(cr, 50, 44, 4.2, kit::EMERALD, 0);
}

void Tier23Sceptre(cairo_t* cr, const Mat& m) {
  cairo_save(cr);
  cairo_translate(cr, 50, 54);
  cairo_rotate(cr, 0.55);
  cairo_translate(cr, -50, -54);
  // The rod's ends stay hidden: the cup, reaching down to y = 46, covers its top at 40, and the
  // ball at 92 covers its foot at 90.
  kit::RoundedRect(cr, 46, 40, 8, 50, 4);
  Body(cr, m, {46, 40, 8, 50}, 0.7);
  for (double y : {52.0, 66.0, 80.0}) {
    kit::RoundedRect(cr, 44, y, 12, 4.5, 2);
    Part(cr, m.trim, {44, y, 12, 4.5}, 0.6, 0.6);
  }
  kit::Circle(cr, 50, 92, 5);
  Body(cr, m, {45, 87, 10, 10}, 0.8, 0.7);
  // Cup with prongs holding the orb.
  kit::Polygon(
      cr,
      {{34, 36}, {40, 30}, {45, 36}, {50, 28}, {55, 36}, {60, 30}, {66, 36}, {57, 46}, {43, 46}});
  Body(cr, m, {34, 28, 32, 18});
  Rgb orb = m.Diamond() ? kit::Hex(0xdaf9ff) : StoneColour(m);
  kit::Glow(cr, 50, 22, 22, kit::Lighter(orb, 0.4), 0.6);
  // Painted after the cup, so the orb covers the prong tips at y = 28 and 30, which lie within its
  // radius of 14.
  kit::Circle(cr, 50, 22, 14);
  Part(cr, Finish::Of(orb, 0.65), {36, 8, 28, 28}, 1.2);
  cairo_save(cr);
  cairo_translate(cr, 50, 22);
  // Squashes a unit circle into an ellipse; 0 to PI is its lower half, so the band dips across the
  // front of the orb from (64, 22) through (50, 26.5) to (36, 22). The restore must come before
  // Tube, or the stroke would be squashed as well.
  cairo_scale(cr, 14, 4.5);
  cairo_arc(cr, 0, 0, 1, 0, PI);
  cairo_restore(cr);
  Tube(cr, m.metal, 2.6, 0.5);
  kit::RoundedRect(cr, 48, 1, 4, 9, 1.5);
  kit::RoundedRect(cr, 45, 3.5, 10, 3.5, 1.5);
  Body(cr, m, {45, 1, 10, 9}, 0.8, 0.6);
  kit::Sparkle(cr, 44, 16, 5);
  cairo_restore(cr);
}

void Tier24Chest(cairo_t* cr, const Mat& m) {
  // The lid stands a little open; light spills from the gap.
  kit::Glow(cr, 50, 46, 34, m.glow, 0.85);
  // This bright slab shows only in the gap: the lid ends at y = 44 and the lip painted later
  // starts at 48, so about 4 units stay visible.
  kit::RoundedRect(cr, 16, 44, 68, 10, 2);
  Flat(cr, kit::Lighter(m.flame, 0.5));
  Finish wood = m.Iron() || m.Copper() ? Finish::Of(kit::WOOD, 0.5) : m.grip;
  kit::RoundedRect(cr, 14, 50, 72, 38, 5);
  Part(cr, wood, {14, 50, 72, 38}, 0.4);
  for (double y : {60.0, 70.0, 80.0}) Crease(cr, 17, y, 83, y, 0.25);
  cairo_new_sub_path(cr);
  cairo_move_to(cr, 14, 44);
  cairo_line_to(cr, 14, 34);
  // The curve's control points are at y = 14, but its crown only reaches 0.25 * 34 + 0.75 * 14 =
  // 19, which is why the lid's box starts at 19.
  cairo_curve_to(cr, 14, 14, 86, 14, 86, 34);
  cairo_line_to(cr, 86, 44);
  cairo_close_path(cr);
  Part(cr, wood, {14, 19, 72, 25}, 0.7);
  // Metal straps, lip and lock.
  for (double x : {21.0, 71.0}) {
    kit::RoundedRect(cr, x, 50, 8, 38, 1.5);
    Body(cr, m, {x, 50, 8, 38}, 0.5, 0.7);
    cairo_new_sub_path(cr);
    cairo_move_to(cr, x, 44);
    cairo_line_to(cr, x, 28);
    cairo_line_to(cr, x + 8, 24.5);
    cairo_line_to(cr, x + 8, 44);
    cairo_close_path(cr);
    Body(cr, m, {x, 24, 8, 20}, 0.5, 0.7);
  }
  kit::RoundedRect(cr, 12, 48, 76, 6, 2);
  Body(cr, m, {12, 48, 76, 6}, 0.6, 0.7);
  kit::RoundedRect(cr, 42, 46, 16, 18, 3);
  Body(cr, m, {42, 46, 16, 18});
  // The round top and the wedge fill as one path, so the translucent ink is no darker where they
  // overlap.
  kit::Circle(cr, 50, 53.5, 2.6);
  kit::Polygon(cr, {{48.6, 54}, {51.4, 54}, {52.4, 60}, {47.6, 60}});
  Flat(cr, kit::INK, 0.85);
  // Riches on the ground in front.
  const Mat& gold = MaterialLook(GOLD_M);
  for (const Pt& c : {Pt{12, 88}, Pt{22, 91}, Pt{80, 90}}) {
    kit::Ellipse(cr, c.x, c.y, 6, 3.2);
    Body(cr, gold, {c.x - 6, c.y - 3, 12, 6}, 1, 0.6);
  }
  kit::Jewel(cr, 89, 85, 4.5, StoneColour(m), 6);
  Jewel(cr, m, 50, 32, 4);
}

void Tier25Relic(cairo_t* cr, const Mat& m) {
  // The end of every chain: a great cog ring holding a compass star and the material's stone.
  const double cx = 50, cy = 50;
  kit::Glow(cr, cx, cy, 30, kit::WHITE, 0.6);
  kit::Gear(cr, cx, cy, 44, 38, 16, 31, 0);
  Body(cr, m, {cx - 44, cy - 44, 88, 88});
  kit::Circle(cr, cx, cy, 34.5);
  kit::Outline(cr, 0.35, kit::INK, 0.35);
  cairo_new_path(cr);
  // The diagonal star goes under the upright one, so only its points show between the other's
  // arms. Turned by 45 degrees, its reach of 33 is about 23.3 along each axis, hence the box half
  // width of 24.
  kit::Star(cr, cx, cy, 33, 9, 4, PI / 4);
  Part(cr, Finish::Of(kit::Lighter(m.glow, 0.2), 0.6), {cx - 24, cy - 24, 48, 48}, 0.8, 0.8);
  kit::Star(cr, cx, cy, 36, 10, 4);
  Body(cr, m, {cx - 36, cy - 36, 72, 72}, 1, 0.9);
  Rgb stone = m.Diamond() ? kit::Hex(0xeafdff) : StoneColour(m);
  kit::Glow(cr, cx, cy, 18, kit::Lighter(stone, 0.4), 0.8);
  kit::Jewel(cr, cx, cy, 11, stone, m.Diamond() ? 8 : 6, PI / 8);
  for (int i = 0; i < 4; ++i) {
    // The stones sit on the diagonals, the first near (78.6, 78.6). Their 90 degree spacing spans
    // exactly four of the ring's 16 teeth, so all four sit alike against the teeth. Outside
    // Diamond the colours alternate, so opposite stones match.
    double a = PI / 4 + i * PI / 2;
    double r = 40.5;
    Rgb c = m.Diamond() ? m.accent : (i % 2 ? kit::SAPPHIRE : kit::EMERALD);
    kit::Jewel(cr, cx + r * std::cos(a), cy + r * std::sin(a), 4.4, c, 0);
  }
}

}  // namespace mm::art::items
