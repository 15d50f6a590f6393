// Pictures in the air: the airborne name of a picture is the same drawing without the ground
// shadow under it, and answers like the picture for everything else.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "art/GameArt.h"
#include "platform/art/Art.h"

namespace mm::art {
namespace {

TEST(ArtAirborne, TheAirborneDrawingLosesOnlyItsGroundShadow) {
  RegisterGameArt();
  const int side = 100;
  // Icons stand on a shadow along their bottom edge (about 85..97 of their 100 units).
  for (const char* id : {"icon/cash", "icon/gem"}) {
    const std::string air = Airborne(id);
    EXPECT_EQ(Airborne(air), air) << "airborne twice is airborne once";
    ASSERT_TRUE(Has(air)) << air;
    EXPECT_EQ(Aspect(air), Aspect(id));
    std::vector<uint32_t> standing(side * side), flying(side * side);
    ASSERT_TRUE(Render(id, side, side, standing.data(), side * 4));
    ASSERT_TRUE(Render(air, side, side, flying.data(), side * 4));
    int lost = 0, changedAbove = 0;
    for (int y = 0; y < side; ++y)
      for (int x = 0; x < side; ++x) {
        const uint32_t a = standing[size_t(y) * side + x], b = flying[size_t(y) * side + x];
        if (a == b) continue;
        if (y < side * 80 / 100) ++changedAbove;
        lost += (b >> 24) < (a >> 24);
      }
    EXPECT_GT(lost, 50) << id << ": the shadow is gone";
    EXPECT_EQ(changedAbove, 0) << id << ": the drawing itself is unchanged";
  }
  EXPECT_FALSE(Has(Airborne("no/such/picture")));
}

}  // namespace
}  // namespace mm::art
