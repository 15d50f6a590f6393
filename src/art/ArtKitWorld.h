// ArtKitWorld: the extra drawing vocabulary of the factory floor and the interface, on top of
// ArtKit (palette, light, outline, shading). It owns the material tones of the four lines, the
// front-above box and cylinder of the world's three-quarter view, hazard stripes, scaffolding,
// tiling and the little registration helper the world and interface files share. It relies on
// ArtKit (and cairo through it) and the material palette only.
#pragma once
#include <string>
#include <vector>

#include "art/MaterialPalette.h"
#include "platform/art/ArtKit.h"
#include "platform/art/ArtRegistry.h"

namespace mm::art::wk {

using kit::Finish;
using kit::Rect;
using kit::Rgb;

inline constexpr double PI = 3.14159265358979323846;

// ---------------------------------------------------------------- registration

// Curves are flattened to a quarter pixel rather than cairo's tenth: the difference is invisible
// under antialiasing and the pictures draw a good deal faster (fewer edges to fill and stroke).
inline constexpr double TOLERANCE = 0.25;

template <DrawFn F>
void Crisp(cairo_t* cr, double w, double h, int variant) {
  cairo_set_tolerance(cr, TOLERANCE);
  F(cr, w, h, variant);
}

// Adds picture `id` drawn by F (through Crisp) with the given natural aspect and variant.
template <DrawFn F>
void Add(std::vector<PictureDef>& out, std::string id, float aspect, int variant = 0) {
  out.push_back(PictureDef{std::move(id), aspect, &Crisp<F>, variant});
}

// Each world file adds its pictures through one of these (WorldArt.cpp calls them).
void AddMachineArt(std::vector<PictureDef>& out);   // merge machines, extractors, construction
void AddFloorArt(std::vector<PictureDef>& out);     // ground, roads, pond, cars, trees, belts
void AddBuildingArt(std::vector<PictureDef>& out);  // shop, battery machine, drone, landmarks
void AddVisitorArt(std::vector<PictureDef>& out);   // visitors over the factory, the perk's gifts

// ---------------------------------------------------------------- colour

// The main tone of line m (0 Iron, 1 Copper, 2 Gold, 3 Diamond); other values fall back to Iron.
Rgb MaterialColor(int m);
// A darker trim colour of line m, for bands and frames that must read against the body.
Rgb MaterialTrim(int m);
Finish MaterialFinish(int m);

inline constexpr Rgb STEEL = kit::Hex(0x9aa6b6);
inline constexpr Rgb DARK_STEEL = kit::Hex(0x56607a);
inline constexpr Rgb HAZARD = kit::Hex(0xffc629);
inline constexpr Rgb RUBBER = kit::Hex(0x3b3a48);
inline constexpr Rgb GRASS = kit::Hex(0x8fd15a);
inline constexpr Rgb ASPHALT = kit::Hex(0x5d6170);
inline constexpr Rgb WATER = kit::Hex(0x4cc3ec);
inline constexpr Rgb BRICK = kit::Hex(0xd9694f);
inline constexpr Rgb SHOP_RED = kit::Hex(0xee4d5a);
inline constexpr Rgb GLASS = kit::Hex(0x9fe4ff);
inline constexpr Rgb LEAF = kit::Hex(0x5fbf4a);

void Fill(cairo_t* cr, Rgb c, double alpha = 1);  // fills and consumes the path

// ---------------------------------------------------------------- shading
// Thin wrappers over ArtKit's shading with the choices the world and interface need.

// kit::FillLit with a choice of fill rule: even-odd keeps holes open; non-zero fills
// overlapping sub-paths as one union (puffy shapes made of circles). Preserves the path.
void Lit(cairo_t* cr, const Finish& f, Rect box, bool evenOdd = true);
// Lit, kit::Gloss over the upper part (strength `gloss`), then the outline. Consumes the path.
void Shine(cairo_t* cr, const Finish& f, Rect box, double outline = 1, double gloss = 1);
// A soft oval shadow on the ground (kit::DropShadow).
void Shadow(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha = 0.3);
// A soft round glow of colour c (kit::Glow).
void Halo(cairo_t* cr, double cx, double cy, double r, Rgb c, double alpha = 0.6);

// ---------------------------------------------------------------- shapes of the world view

// The world is seen from the front and above: a box shows its top face above its front face,
// no skew. `top` is the depth of the top face. Draws fill, shading and outline.
void Box(cairo_t* cr, double x, double y, double w, double h, double top, const Finish& f,
         double radius = 2, double outline = 1);
// A standing cylinder whose top ellipse has centre (cx, y) and radii (rx, ry), `h` tall.
void Cylinder(cairo_t* cr, double cx, double y, double rx, double ry, double h, const Finish& f,
              double outline = 1);
// A shaded flat shape: path already built; fills with Lit, no gloss, thin outline. Consumes it.
void Part(cairo_t* cr, const Finish& f, Rect box, double outline = 0.7);
// A vertical gradient fill of the current path from `top` to `bottom` over y0..y1, then an
// outline of width scale `outline` (0 for none). Consumes the path.
void Slab(cairo_t* cr, Rgb top, Rgb bottom, double y0, double y1, double outline = 0.7);

// Diagonal yellow and black bands filling the rectangle (clipped to it), with an outline.
void HazardStripes(cairo_t* cr, double x, double y, double w, double h, double band,
                   double outline = 0.6);
// A shaded cog wheel (kit::Gear) with its outline; `outline` is a kit::Outline width scale
// (0 for none), `gloss` the highlight's strength (0 for none).
void Cogwheel(cairo_t* cr, double cx, double cy, double tip, double root, int teeth, double hole,
              double rotation, const Finish& f, double outline = 1, double gloss = 1);
// A row of n small rivets from (x0, y), dx apart, in two fills (cheaper than n kit::Rivet calls).
void RivetRow(cairo_t* cr, double x0, double y, double dx, int n, double r, const Finish& f);
// A padlock centred at (cx, cy), `s` tall.
void Padlock(cairo_t* cr, double cx, double cy, double s);
// A four-legged scaffold from x to x + w, feet on `groundY`, `h` tall with `levels` decks.
void Scaffold(cairo_t* cr, double x, double groundY, double w, double h, int levels);
// A small orange traffic cone standing on (cx, groundY), `s` tall.
void Cone(cairo_t* cr, double cx, double groundY, double s);
// A lightning bolt centred at (cx, cy), `s` tall, in colour c.
void Bolt(cairo_t* cr, double cx, double cy, double s, Rgb c);

// ---------------------------------------------------------------- drawing space

// The unit box of a world picture: w x h pixels become unitsW x unitsH units, uniformly and
// centred, with no margin; a picture drawn at another aspect than its natural one stays
// undistorted.
void Units(cairo_t* cr, double w, double h, double unitsW, double unitsH);
// A tiling picture: the unit box is stretched to fill w x h exactly (so tiles meet).
void TileUnits(cairo_t* cr, double w, double h, double unitsW, double unitsH);

}  // namespace mm::art::wk
