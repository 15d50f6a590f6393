// ArtKit: the shared drawing vocabulary of every picture. It owns the palette, the light
// direction (top-left), the outline rule and the small set of shading helpers (gradient bodies,
// gloss highlights, drop shadows, glows, sparkles) that give all the art one consistent look.
// It relies on cairo only; drawing files include it (and reach cairo only through it).
//
// How a picture uses it, in short:
//   kit::UnitSpace(cr, w, h, 100, 100);          // draw in a 100 x 100 box, margin included
//   kit::DropShadow(cr, 50, 88, 30, 6);
//   kit::RoundedRect(cr, 20, 20, 60, 60, 10);    // build a path...
//   kit::Shade(cr, kit::Finish::Of(kit::SLATE), {20, 20, 60, 60});  // ...fill, gloss, outline
//
// Every function leaves the cairo state as it found it (save/restore inside), except the path
// builders, which add to the current path as cairo's own path calls do.
#pragma once
#include <cairo.h>

#include <cstdint>
#include <initializer_list>

namespace mm::art::kit {

// ---------------------------------------------------------------- colour

struct Rgb {
  double r = 0, g = 0, b = 0;  // 0..1, straight (not premultiplied)
};

constexpr Rgb Hex(uint32_t rgb) {
  return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0};
}
Rgb Mix(Rgb a, Rgb b, double t);  // t = 0 gives a, 1 gives b
Rgb Lighter(Rgb c, double t);     // toward white
Rgb Darker(Rgb c, double t);      // toward black
void SetColor(cairo_t* cr, Rgb c, double alpha = 1);

// The palette, by colour: the main tones first, then the accents.
inline constexpr Rgb SLATE = Hex(0x8797ad);      // steel blue-grey
inline constexpr Rgb TANGERINE = Hex(0xd9773a);  // warm orange-brown
inline constexpr Rgb SUNFLOWER = Hex(0xf4c430);  // rich yellow
inline constexpr Rgb ICE = Hex(0x6fe3f5);        // icy cyan
inline constexpr Rgb TEAL = Hex(0x4fbfa5);       // soft blue-green
inline constexpr Rgb RUBY = Hex(0xe8394d);
inline constexpr Rgb EMERALD = Hex(0x2fc46b);
inline constexpr Rgb SAPPHIRE = Hex(0x3a6ff0);
inline constexpr Rgb AMETHYST = Hex(0xa35ee8);
inline constexpr Rgb WOOD = Hex(0xa8683a);
inline constexpr Rgb LEATHER = Hex(0x7a4a2e);
inline constexpr Rgb MEADOW = Hex(0x4cc25a);
inline constexpr Rgb ROSE = Hex(0xf05aa0);
inline constexpr Rgb SKY = Hex(0x4fb3ff);
inline constexpr Rgb LIME = Hex(0x7be04a);
inline constexpr Rgb CREAM = Hex(0xfff4dc);
inline constexpr Rgb WHITE = Hex(0xffffff);
inline constexpr Rgb INK = Hex(0x2a2238);  // the soft dark outline: plum-black, never pure
inline constexpr Rgb SHADOW = Hex(0x1c1626);

// A finish is the three tones of one surface under our light: the lit side, the body and the
// side turned away. `Of` derives them from one base colour.
struct Finish {
  Rgb light, base, dark;
  static Finish Of(Rgb base);
  static Finish Of(Rgb base, double spread);  // spread 0..1: how far light and dark stray
};

// ---------------------------------------------------------------- space and light

// The light comes from the top left; this unit vector points from the light into the scene.
inline constexpr double LIGHT_DX = 0.5;
inline constexpr double LIGHT_DY = 0.866;

// Scales and centres the context so a box of unitsW x unitsH units fills (w, h) with a small
// margin (`marginFrac` of the smaller side on every edge), keeping the units square.
void UnitSpace(cairo_t* cr, double w, double h, double unitsW = 100, double unitsH = 100,
               double marginFrac = 0.04);

// The outline width in user units for a picture `size` units across: about 3.5 % of it, but
// never thinner than 1 device pixel, so tiny pictures still read.
double OutlineWidth(cairo_t* cr, double size = 100);

struct Rect {
  double x = 0, y = 0, w = 0, h = 0;
};

// ---------------------------------------------------------------- path builders (add to path)

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
void Circle(cairo_t* cr, double cx, double cy, double r);
// A circle wound the other way: a hole when filled with the non-zero rule (ShadeUnion).
void CircleHole(cairo_t* cr, double cx, double cy, double r);
void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
struct Pt {
  double x, y;
};
void Polygon(cairo_t* cr, std::initializer_list<Pt> pts);
void Polygon(cairo_t* cr, const Pt* pts, int count);
// A star of `points` tips; rotation in radians, 0 puts a tip straight up.
void Star(cairo_t* cr, double cx, double cy, double rOuter, double rInner, int points,
          double rotation = 0);
// A toothed wheel: `teeth` trapezoid teeth between radii rRoot and rTip, with a round hole of
// radius rHole (0 for none; the hole is wound the other way, so it stays open under both rules).
void Gear(cairo_t* cr, double cx, double cy, double rTip, double rRoot, int teeth, double rHole = 0,
          double rotation = 0);
// A regular polygon (hexagon nut: sides 6).
void RegularPolygon(cairo_t* cr, double cx, double cy, double r, int sides, double rotation = 0);

// Paths with holes (gear, ring) are built with sub-paths. Shade uses the even-odd rule, so any
// inner sub-path is a hole; ShadeUnion uses the non-zero rule, so overlapping parts merge and
// only counter-wound sub-paths (CircleHole, Gear's hole) are holes.

// ---------------------------------------------------------------- shading (consume the path)

// The standard body: fills the current path with a gradient from `f.light` (top-left) to
// `f.dark` (bottom-right) over `box`, lays a gloss highlight on the upper part, then strokes
// the soft dark outline. Consumes the path.
void Shade(cairo_t* cr, const Finish& f, Rect box, double outlineScale = 1);
// The same without the gloss (for small parts, where a highlight would only be noise).
void ShadeFlat(cairo_t* cr, const Finish& f, Rect box, double outlineScale = 1);
// A vertical three-stop gradient fill of the current path, no outline. Preserves the path.
void FillVertical(cairo_t* cr, Rgb top, Rgb bottom, double y0, double y1);
// A gradient fill along the light direction over `box`. Preserves the path. evenOdd false uses
// the non-zero rule (parts merge; holes must then be wound the other way, see CircleHole).
void FillLit(cairo_t* cr, const Finish& f, Rect box, bool evenOdd = true);
// Strokes the current path with the outline colour; widthScale multiplies OutlineWidth.
// Preserves the path.
void Outline(cairo_t* cr, double widthScale = 1, Rgb colour = INK, double alpha = 0.9);
// A white highlight clipped to the current path: an ellipse over the upper-left of `box`.
// Preserves the path.
void Gloss(cairo_t* cr, Rect box, double strength = 1, bool evenOdd = true);
// Clips to the pixel-aligned device rectangle around a user-space rectangle: the cheap way to
// keep an expensive fill (gradients) to part of a picture. Keeps the current path empty.
void ClipToDeviceBox(cairo_t* cr, double x, double y, double w, double h);
// Strokes the outline *behind* what is drawn next: call it, then fill the same path. Seams
// between overlapping parts vanish and only the outer edge keeps its line. Preserves the path.
void OutlineBehind(cairo_t* cr, double widthScale = 1, Rgb colour = INK, double alpha = 0.9);
// Union shading for shapes built from overlapping parts (non-zero rule): outline behind, lit
// gradient, gloss. Holes are sub-paths wound the other way (CircleHole). Consumes the path.
void ShadeUnion(cairo_t* cr, const Finish& f, Rect box, double gloss = 1, double outlineScale = 1);

// ---------------------------------------------------------------- effects (stand-alone)

// A soft oval shadow on the ground under an object.
void DropShadow(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha = 0.28);
// While one lives, DropShadow draws nothing on this thread: the picture being drawn is in the
// air (art::Airborne). Per thread, since pictures are also drawn on loader threads.
class NoGroundShadows {
 public:
  NoGroundShadows();
  ~NoGroundShadows();
  NoGroundShadows(const NoGroundShadows&) = delete;
  NoGroundShadows& operator=(const NoGroundShadows&) = delete;

 private:
  bool was_;
};
// A radial glow of colour `c`, fading to nothing at radius r.
void Glow(cairo_t* cr, double cx, double cy, double r, Rgb c, double alpha = 0.6);
// A four-point sparkle (a glint on polished things).
void Sparkle(cairo_t* cr, double cx, double cy, double r, double alpha = 1, Rgb c = WHITE);
// Light rays fanning around a centre (for grand, rare things); `count` rays.
void Rays(cairo_t* cr, double cx, double cy, double r0, double r1, int count, Rgb c,
          double alpha = 0.35, double rotation = 0);
// A short line with round caps (seams, rivet rows, engraving); width in user units.
void Line(cairo_t* cr, double x0, double y0, double x1, double y1, double width, Rgb c,
          double alpha = 1);
// A small round rivet: a dark dot with a bright pin-point on its lit side.
void Rivet(cairo_t* cr, double cx, double cy, double r, const Finish& f);
// A cut jewel seen from above: outline, table facet and a glint. `sides` 4 gives a lozenge,
// 6 a hexagonal cut, 0 a round cabochon.
void Jewel(cairo_t* cr, double cx, double cy, double r, Rgb c, int sides = 0, double rotation = 0);

}  // namespace mm::art::kit
