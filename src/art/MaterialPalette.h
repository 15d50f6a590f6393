// The game's names for the kit's colours: the tones of the four materials and the accents that
// mean something in the game (cash, gems, energy). The kit only knows colours; what a colour
// stands for lives here, with the game's pictures.
// Owns: the material and accent colour names. Relies on: ArtKit (the colours themselves).
#pragma once
#include "platform/art/ArtKit.h"

namespace mm::art {

inline constexpr kit::Rgb IRON = kit::SLATE;        // steel blue-grey
inline constexpr kit::Rgb COPPER = kit::TANGERINE;  // warm orange-brown
inline constexpr kit::Rgb GOLD = kit::SUNFLOWER;    // rich yellow
inline constexpr kit::Rgb DIAMOND = kit::ICE;       // icy cyan
inline constexpr kit::Rgb PATINA = kit::TEAL;       // copper's verdigris
inline constexpr kit::Rgb CASH_GREEN = kit::MEADOW;
inline constexpr kit::Rgb GEM_PINK = kit::ROSE;
inline constexpr kit::Rgb ENERGY = kit::LIME;  // the battery's charge

}  // namespace mm::art
