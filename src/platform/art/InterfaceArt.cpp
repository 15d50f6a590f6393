// Placeholder until this group's drawings land.
#include "platform/art/ArtRegistry.h"
namespace mm::art {
void RegisterInterfaceArt(std::vector<PictureDef>& /*out*/) {}
}  // namespace mm::art
