// The game's pictures, installed into the engine's picture catalogue. Call RegisterGameArt once
// at start-up, on the main thread, before anything draws or asks the catalogue for a picture
// (the catalogue is built on first use; see platform/art/ArtRegistry.h). Calling it again does
// nothing.
// Owns: the order of the game's picture groups. Relies on: the engine's picture registry.
#pragma once

namespace mm::art {

void RegisterGameArt();

}  // namespace mm::art
