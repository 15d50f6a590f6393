// The company logos of the rivals league: one emblem per rival ("logo/rival/<k>", k in the
// order of assets/rivals.json) and the player's own ("logo/player"). An emblem is a field (a
// round badge, a shield, a hexagon, a rounded square or a lozenge) in the company's colour,
// with a lighter inner ring and a cream symbol on it; the table below gives each rival its
// own field, colour and symbol, picked to suit its name. It owns the logo ids (docs/art.md
// lists them) and their drawings; it relies on ArtKit for the look.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "art/ArtGroups.h"
#include "platform/art/ArtKit.h"

namespace mm::art {

namespace logos {

using kit::Finish;
using kit::Pt;
using kit::Rect;
using kit::Rgb;

namespace {
constexpr double PI = 3.14159265358979323846;
constexpr Rgb BRASS = kit::Hex(0xc9a14a);
constexpr Rgb NIGHT = kit::Hex(0x4a4366);
constexpr Rgb AMBER = kit::Hex(0xe0902a);
constexpr Rgb RUST = kit::Hex(0xb5562f);
constexpr Rgb FACTORY_ORANGE = kit::Hex(0xf59e2b);

enum class Field { Round, Shield, Hexagon, Square, Lozenge };
enum class Symbol {
  Gear,
  Star,
  Bolt,
  Drop,
  Leaf,
  Crown,
  Peaks,
  Wave,
  Flame,
  Hammer,
  Wheel,
  Key,
  Gem,
  Moon
};

struct Design {
  Field field;
  Rgb colour;
  Symbol symbol;
};

// One row per rival, in the file's order (the richest first).
constexpr std::array<Design, 33> RIVALS = {{
    {Field::Round, kit::SUNFLOWER, Symbol::Gear},    // Grand Gearworks
    {Field::Shield, kit::SAPPHIRE, Symbol::Star},    // Skyward Spindles
    {Field::Hexagon, NIGHT, Symbol::Crown},          // Blackglass & Crown
    {Field::Round, kit::SLATE, Symbol::Peaks},       // Silverlode Syndicate
    {Field::Square, kit::RUBY, Symbol::Hammer},      // Hammerstone Foundry
    {Field::Shield, BRASS, Symbol::Key},             // Brassmoor & Sons
    {Field::Hexagon, kit::ICE, Symbol::Gem},         // Quartzline Works
    {Field::Lozenge, kit::SKY, Symbol::Bolt},        // Thunderbelt Freight
    {Field::Round, kit::TANGERINE, Symbol::Flame},   // Copperkettle Combine
    {Field::Shield, kit::WOOD, Symbol::Leaf},        // Oakbolt Mills
    {Field::Hexagon, kit::AMETHYST, Symbol::Moon},   // Riveted Raven Co.
    {Field::Square, kit::SUNFLOWER, Symbol::Flame},  // Lanternglow Alloys
    {Field::Shield, kit::RUBY, Symbol::Peaks},       // Pistonpeak Machines
    {Field::Round, AMBER, Symbol::Wheel},            // Amberwheel Engines
    {Field::Square, kit::SAPPHIRE, Symbol::Wave},    // Cold Anvil Trading
    {Field::Round, kit::EMERALD, Symbol::Leaf},      // Gildedgrove Estates
    {Field::Hexagon, kit::LIME, Symbol::Bolt},       // Whistlebolt Partners
    {Field::Shield, kit::SKY, Symbol::Drop},         // Cloudbank Smelting
    {Field::Lozenge, kit::ROSE, Symbol::Leaf},       // Foxglove Fabrication
    {Field::Hexagon, kit::TEAL, Symbol::Gear},       // Crankshaft Co-op
    {Field::Round, kit::TEAL, Symbol::Wave},         // Pebblerun Metals
    {Field::Square, kit::SLATE, Symbol::Star},       // Tin Lantern Traders
    {Field::Shield, kit::MEADOW, Symbol::Wheel},     // Mossy Millstone
    {Field::Round, kit::RUBY, Symbol::Bolt},         // Bolt & Bucket
    {Field::Square, RUST, Symbol::Gear},             // Rustbucket Salvage
    {Field::Hexagon, kit::ROSE, Symbol::Wheel},      // Wobbly Wheel Works
    {Field::Round, kit::SAPPHIRE, Symbol::Drop},     // Kettlebrook Crafts
    {Field::Lozenge, kit::TANGERINE, Symbol::Star},  // Dustpan Dynamics
    {Field::Shield, kit::AMETHYST, Symbol::Gear},    // Sprocket & Daughter
    {Field::Square, kit::SKY, Symbol::Drop},         // Puddle Jump Pumps
    {Field::Round, kit::LIME, Symbol::Hammer},       // Two Spanners Ltd
    {Field::Shield, RUST, Symbol::Flame},            // Garden Shed Forge
    {Field::Lozenge, kit::MEADOW, Symbol::Key},      // Tiny Tinker Co.
}};

// ---------------------------------------------------------------- fields

// The field's outline as a path, `inset` units inside the full emblem.
void FieldPath(cairo_t* cr, Field _field, double _inset) {
  const double c = 50, r = 44 - _inset;
  switch (_field) {
    case Field::Round: kit::Circle(cr, c, c, r); break;
    case Field::Hexagon: kit::RegularPolygon(cr, c, c, r + 2, 6, PI / 6); break;
    case Field::Square: kit::RoundedRect(cr, c - r, c - r, 2 * r, 2 * r, 16 - _inset * 0.5); break;
    case Field::Lozenge: {
      const double k = r + 4;
      kit::Polygon(cr, {{c, c - k}, {c + k, c}, {c, c + k}, {c - k, c}});
      break;
    }
    case Field::Shield: {
      const double top = 7 + _inset, side = 8 + _inset, bottom = 94 - _inset * 1.3;
      cairo_move_to(cr, side, top + 6);
      cairo_curve_to(cr, 30, top + 2, 40, top - 1, 50, top - 1);
      cairo_curve_to(cr, 60, top - 1, 70, top + 2, 100 - side, top + 6);
      cairo_curve_to(cr, 100 - side, 52, 86 - _inset * 0.4, 78, 50, bottom);
      cairo_curve_to(cr, 14 + _inset * 0.4, 78, side, 52, side, top + 6);
      cairo_close_path(cr);
      break;
    }
  }
}

void DrawField(cairo_t* cr, Field _field, Rgb _colour) {
  const Rect box{6, 6, 88, 88};
  FieldPath(cr, _field, 0);
  kit::Shade(cr, Finish::Of(_colour, 0.55), box);
  // A lighter ring inside the rim, as on a struck medal.
  FieldPath(cr, _field, 7);
  kit::Outline(cr, 0.55, kit::Lighter(_colour, 0.55), 0.85);
  cairo_new_path(cr);
}

// ---------------------------------------------------------------- symbols (cream, centred)

void Petal(cairo_t* cr, double _cx, double _cy, double _length, double _width, double _angle) {
  cairo_save(cr);
  cairo_translate(cr, _cx, _cy);
  cairo_rotate(cr, _angle);
  cairo_move_to(cr, 0, _length / 2);
  cairo_curve_to(cr, _width, _length / 4, _width, -_length / 4, 0, -_length / 2);
  cairo_curve_to(cr, -_width, -_length / 4, -_width, _length / 4, 0, _length / 2);
  cairo_close_path(cr);
  cairo_restore(cr);
}

void SymbolPath(cairo_t* cr, Symbol _symbol) {
  switch (_symbol) {
    case Symbol::Gear: kit::Gear(cr, 50, 50, 25, 19, 10, 8); break;
    case Symbol::Star: kit::Star(cr, 50, 52, 26, 11, 5); break;
    case Symbol::Bolt:
      kit::Polygon(cr, {{56, 22}, {34, 54}, {48, 54}, {42, 78}, {66, 44}, {52, 44}});
      break;
    case Symbol::Drop:
      cairo_move_to(cr, 50, 22);
      cairo_curve_to(cr, 58, 36, 70, 46, 70, 58);
      cairo_curve_to(cr, 70, 70, 61, 78, 50, 78);
      cairo_curve_to(cr, 39, 78, 30, 70, 30, 58);
      cairo_curve_to(cr, 30, 46, 42, 36, 50, 22);
      cairo_close_path(cr);
      break;
    case Symbol::Leaf:
      Petal(cr, 50, 48, 48, 19, PI / 5);
      kit::RoundedRect(cr, 34, 66, 5, 14, 2.5);
      break;
    case Symbol::Crown:
      kit::Polygon(cr, {{26, 68}, {24, 34}, {37, 48}, {50, 28}, {63, 48}, {76, 34}, {74, 68}});
      kit::RoundedRect(cr, 26, 66, 48, 9, 3);
      break;
    case Symbol::Peaks: kit::Polygon(cr, {{22, 72}, {42, 32}, {52, 50}, {60, 40}, {78, 72}}); break;
    case Symbol::Wave:
      for (int row = 0; row < 3; ++row) {
        const double y = 36 + row * 13;
        cairo_move_to(cr, 24, y);
        cairo_curve_to(cr, 32, y - 7, 41, y - 7, 50, y);
        cairo_curve_to(cr, 59, y + 7, 68, y + 7, 76, y);
        cairo_line_to(cr, 76, y + 7);
        cairo_curve_to(cr, 68, y + 14, 59, y + 14, 50, y + 7);
        cairo_curve_to(cr, 41, y, 32, y, 24, y + 7);
        cairo_close_path(cr);
      }
      break;
    case Symbol::Flame:
      cairo_move_to(cr, 50, 20);
      cairo_curve_to(cr, 56, 34, 70, 42, 70, 58);
      cairo_curve_to(cr, 70, 71, 61, 79, 50, 79);
      cairo_curve_to(cr, 39, 79, 30, 71, 30, 58);
      cairo_curve_to(cr, 30, 48, 38, 44, 40, 36);
      cairo_curve_to(cr, 45, 42, 46, 46, 46, 50);
      cairo_curve_to(cr, 52, 42, 52, 30, 50, 20);
      cairo_close_path(cr);
      break;
    case Symbol::Hammer:
      cairo_save(cr);
      cairo_translate(cr, 50, 50);
      cairo_rotate(cr, -PI / 5);
      kit::RoundedRect(cr, -4.5, -12, 9, 40, 3);
      kit::RoundedRect(cr, -17, -24, 34, 14, 4);
      cairo_restore(cr);
      break;
    case Symbol::Wheel:
      kit::Circle(cr, 50, 50, 26);
      kit::CircleHole(cr, 50, 50, 19);
      for (int s = 0; s < 3; ++s) {
        cairo_save(cr);
        cairo_translate(cr, 50, 50);
        cairo_rotate(cr, s * PI / 3);
        kit::RoundedRect(cr, -3, -21, 6, 42, 2);
        cairo_restore(cr);
      }
      kit::Circle(cr, 50, 50, 7);
      break;
    case Symbol::Key:
      kit::Circle(cr, 36, 42, 13);
      kit::CircleHole(cr, 36, 42, 5.5);
      kit::RoundedRect(cr, 44, 38, 34, 8, 3);
      kit::RoundedRect(cr, 62, 44, 6, 12, 2);
      kit::RoundedRect(cr, 71, 44, 6, 9, 2);
      break;
    case Symbol::Gem: kit::Polygon(cr, {{36, 30}, {64, 30}, {76, 44}, {50, 76}, {24, 44}}); break;
    case Symbol::Moon:
      cairo_arc(cr, 50, 50, 26, PI * 0.35, PI * 1.65);
      cairo_arc_negative(cr, 60, 44, 20, PI * 1.45, PI * 0.62);
      cairo_close_path(cr);
      break;
  }
}

void DrawSymbol(cairo_t* cr, Symbol _symbol) {
  SymbolPath(cr, _symbol);
  kit::ShadeUnion(cr, Finish::Of(kit::CREAM, 0.35), {22, 20, 56, 60}, 0.4, 0.8);
  // The gem's facets, so it reads as cut.
  if (_symbol == Symbol::Gem) {
    kit::Line(cr, 24, 44, 76, 44, 1.6, kit::INK, 0.45);
    kit::Line(cr, 42, 44, 50, 76, 1.6, kit::INK, 0.35);
    kit::Line(cr, 58, 44, 50, 76, 1.6, kit::INK, 0.35);
  }
}

void Rival(cairo_t* cr, double w, double h, int _index) {
  kit::UnitSpace(cr, w, h);
  const Design& d = RIVALS[size_t(std::clamp(_index, 0, static_cast<int>(RIVALS.size()) - 1))];
  DrawField(cr, d.field, d.colour);
  DrawSymbol(cr, d.symbol);
  if (d.field == Field::Round || d.field == Field::Hexagon) kit::Sparkle(cr, 30, 26, 4.5, 0.8);
}

// The player's own: an orange badge with a gold rim and the factory under a cog.
void Player(cairo_t* cr, double w, double h, int) {
  kit::UnitSpace(cr, w, h);
  kit::Circle(cr, 50, 50, 44);
  kit::Shade(cr, Finish::Of(kit::SUNFLOWER, 0.5), {6, 6, 88, 88});
  kit::Circle(cr, 50, 50, 37);
  kit::Shade(cr, Finish::Of(FACTORY_ORANGE, 0.5), {13, 13, 74, 74}, 0.6);
  kit::Gear(cr, 62, 38, 15, 11, 8, 4.5, 0.2);
  kit::ShadeUnion(cr, Finish::Of(kit::SKY, 0.4), {47, 23, 30, 30}, 0.3, 0.8);
  // A saw-tooth roof and a chimney.
  kit::Polygon(
      cr,
      {{24, 72}, {24, 50}, {35, 58}, {35, 50}, {46, 58}, {46, 50}, {57, 58}, {76, 58}, {76, 72}});
  kit::RoundedRect(cr, 27, 36, 7, 18, 2);
  kit::ShadeUnion(cr, Finish::Of(kit::CREAM, 0.35), {24, 36, 52, 36}, 0.4, 0.8);
  kit::Line(cr, 34, 66, 66, 66, 3, kit::INK, 0.5);
  kit::Sparkle(cr, 28, 24, 5, 0.9);
}

}  // namespace
}  // namespace logos

void RegisterLogoArt(std::vector<PictureDef>& out) {
  for (int k = 0; k < static_cast<int>(logos::RIVALS.size()); ++k)
    out.push_back({"logo/rival/" + std::to_string(k), 1.0f, logos::Rival, k});
  out.push_back({"logo/player", 1.0f, logos::Player, 0});
}

}  // namespace mm::art
