// The groups of the game's pictures, each a picture source for the engine's catalogue.
// GameArt.cpp installs them; each drawing group defines its function in its own file.
// Owns: the group sources' declarations. Relies on: ArtRegistry (PictureDef).
#pragma once
#include <vector>

#include "platform/art/ArtRegistry.h"

namespace mm::art {

void RegisterItemArt(std::vector<PictureDef>& out);       // item tiers of the four materials
void RegisterIconArt(std::vector<PictureDef>& out);       // boxes, currencies, badges, reward icons
void RegisterWorldArt(std::vector<PictureDef>& out);      // factory floor, machines, landmarks
void RegisterInterfaceArt(std::vector<PictureDef>& out);  // panels, buttons, bars, board cells
void RegisterLogoArt(std::vector<PictureDef>& out);       // the rivals league's company logos
void RegisterSlotArt(std::vector<PictureDef>& out);       // the slot machine, its icons

}  // namespace mm::art
