// Installs the game's picture groups. The order is the catalogue's order (and so the
// contact sheet's): items, icons, the factory floor, the interface, the league's logos, the
// slot machine.
#include "art/GameArt.h"

#include "art/ArtGroups.h"
#include "platform/art/ArtRegistry.h"

namespace mm::art {

void RegisterGameArt() {
  // The registry ignores a source it already holds, so a second call changes nothing.
  AddPictureSource(&RegisterItemArt);
  AddPictureSource(&RegisterIconArt);
  AddPictureSource(&RegisterWorldArt);
  AddPictureSource(&RegisterInterfaceArt);
  AddPictureSource(&RegisterLogoArt);
  AddPictureSource(&RegisterSlotArt);
}

}  // namespace mm::art
