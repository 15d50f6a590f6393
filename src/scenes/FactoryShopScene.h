// FactoryShopScene: the selling end of the factory floor and the floor's three panels. On the
// parts the floor builder made it puts the factory shop, the four loading arms (joined to
// their shop belts and to the income estimate) and the panels of the arms, the store levels
// and the mining drills.
#pragma once

namespace mm {

class Scene;
struct FactoryFloorParts;
struct WorldLayoutValues;

void BuildFactoryShop(Scene& _scene, FactoryFloorParts& _parts, const WorldLayoutValues& _layout);

}  // namespace mm
