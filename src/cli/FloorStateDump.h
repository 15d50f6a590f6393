// The factory floor's section of the --dump-state snapshot: "factoryLines", per line the
// drill's level, counter and goods in the air, and the goods on its extractor belt and shop
// belt (waypoint and tier of each, and those waiting for the head); and "drone": the machine
// it serves, the phase of its loop, its cargo and its earnings per second.
#pragma once

namespace mm {
void RegisterFloorStateDump();
}  // namespace mm
