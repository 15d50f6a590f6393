// Internal to the item art: the material looks and the shared parts that the 26 tier drawings
// are made of. ItemArt.cpp owns the materials, the backdrop of grand tiers and the catalogue
// entries; ItemTiersLow.cpp and ItemTiersHigh.cpp draw the objects. Relies on ArtKit.
//
// Every tier drawing works in a 100 x 100 unit box, light from the top left, and sits on a
// ground line near y = 88 (the shadow is drawn by the caller).
#pragma once
#include "art/MaterialPalette.h"
#include "platform/art/ArtKit.h"

namespace mm::art::items {

using kit::Finish;
using kit::Pt;
using kit::Rect;
using kit::Rgb;

enum MaterialIndex { IRON_M = 0, COPPER_M = 1, GOLD_M = 2, DIAMOND_M = 3 };

// How one material looks. The chain shapes are shared; these tones and the material's own
// touches (rivets, patina, filigree and gems, crystal facets) make each chain its own.
struct Mat {
  int index = 0;
  Finish metal;  // the main surface of the material
  Finish trim;   // bands, rims and secondary metal
  Finish grip;   // handles and grips (wood, leather, velvet)
  Finish stone;  // raw rock for ore
  Rgb accent;    // lamps, eyes, inset stones
  Rgb glow;      // aura of the grand tiers
  Rgb flame;     // fire and light

  bool Iron() const { return index == IRON_M; }
  bool Copper() const { return index == COPPER_M; }
  bool Gold() const { return index == GOLD_M; }
  bool Diamond() const { return index == DIAMOND_M; }
};

const Mat& MaterialLook(int material);

// The material's body: takes the current path (non-zero rule; holes counter-wound), draws the
// outline behind it, the lit gradient, the material's own surface touch (brushed steel, patina,
// a polished streak, crystal facets), and a gloss. Consumes the path.
void Body(cairo_t* cr, const Mat& m, Rect box, double gloss = 1, double outline = 1);
// The same with another finish and no material touch (handles, stone, glass).
void Part(cairo_t* cr, const Finish& f, Rect box, double gloss = 0.7, double outline = 1);
// A flat fill of the current path with no outline (insets, faces, shading bands). Consumes it.
void Flat(cairo_t* cr, Rgb c, double alpha = 1);

// Small ornaments shared by several tiers.
void Ornament(cairo_t* cr, const Mat& m, double cx, double cy, double r);  // the material's jewel
void Rivets(cairo_t* cr, const Mat& m, const Pt* at, int count, double r);
// A smooth closed lump through `n` points around (cx, cy), radii jittered by `seed`.
void Blob(cairo_t* cr, double cx, double cy, double rx, double ry, int seed, int n = 7);

// A rounded bar from (x0, y0) to (x1, y1), `width` thick, added to the path.
void Bar(cairo_t* cr, double x0, double y0, double x1, double y1, double width);
// Strokes the current path as a tube of colour `f` (outline, body, a lit core line) and
// consumes it; for springs, chains, handles of cups and wire.
void Tube(cairo_t* cr, const Finish& f, double width, double outline = 1);
// A pointed crystal standing on (x, y), leaning by `angle` radians, in the material's body.
void Crystal(cairo_t* cr, const Mat& m, double x, double y, double width, double height,
             double angle);
// A thin dark crease between two faces.
void Crease(cairo_t* cr, double x0, double y0, double x1, double y1, double alpha = 0.35);
// A lighter or darker face laid over a body: the path is filled white (shade < 0, lighter) or
// ink (shade > 0, darker) with |shade| as alpha. Consumes the path.
void Face(cairo_t* cr, double shade);

// The tier drawings, one per chain step; tiers 0..25.
using TierFn = void (*)(cairo_t* cr, const Mat& m);
TierFn TierDrawing(int tier);

void Tier00Ore(cairo_t*, const Mat&);
void Tier01Nuggets(cairo_t*, const Mat&);
void Tier02Ingot(cairo_t*, const Mat&);
void Tier03IngotStack(cairo_t*, const Mat&);
void Tier04Plate(cairo_t*, const Mat&);
void Tier05BoltAndNut(cairo_t*, const Mat&);
void Tier06Coil(cairo_t*, const Mat&);
void Tier07Gear(cairo_t*, const Mat&);
void Tier08GearPair(cairo_t*, const Mat&);
void Tier09Valve(cairo_t*, const Mat&);
void Tier10Wrench(cairo_t*, const Mat&);
void Tier11Hammer(cairo_t*, const Mat&);
void Tier12Pickaxe(cairo_t*, const Mat&);
void Tier13Lantern(cairo_t*, const Mat&);
void Tier14Key(cairo_t*, const Mat&);
void Tier15Shield(cairo_t*, const Mat&);
void Tier16Watch(cairo_t*, const Mat&);
void Tier17Engine(cairo_t*, const Mat&);
void Tier18RobotArm(cairo_t*, const Mat&);
void Tier19Robot(cairo_t*, const Mat&);
void Tier20Rocket(cairo_t*, const Mat&);
void Tier21Trophy(cairo_t*, const Mat&);
void Tier22Crown(cairo_t*, const Mat&);
void Tier23Sceptre(cairo_t*, const Mat&);
void Tier24Chest(cairo_t*, const Mat&);
void Tier25Relic(cairo_t*, const Mat&);

}  // namespace mm::art::items
