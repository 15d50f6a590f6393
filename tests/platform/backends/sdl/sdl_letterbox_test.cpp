// The game area inside the window and the mouse-to-game mapping: bars on the right sides,
// the y flip, high-density scaling and what happens to presses in the bars.
#include <gtest/gtest.h>

#include "platform/backends/sdl/Letterbox.h"

namespace mm::sdl {
namespace {

TEST(SdlLetterbox, FitsThePortraitAspectCentred) {
  struct Case {
    int w, h;
    float aspect;
    GameArea want;
  };
  const Case cases[] = {
      {540, 960, 9.f / 16, {0, 0, 540, 960}},  // exact
      {1080, 1920, 9.f / 16, {0, 0, 1080, 1920}},
      {800, 960, 9.f / 16, {130, 0, 540, 960}},     // too wide: bars left and right
      {540, 1200, 9.f / 16, {0, 120, 540, 960}},    // too tall: bars above and below
      {541, 960, 9.f / 16, {0, 0, 541, 960}},       // a rounding pixel gets no bar
      {1920, 1080, 9.f / 16, {656, 0, 608, 1080}},  // landscape window
  };
  for (const auto& c : cases) EXPECT_EQ(FitAspect(c.w, c.h, c.aspect), c.want) << c.w << "x" << c.h;
}

TEST(SdlLetterbox, KeepsPortraitAspectsAndRefusesLandscape) {
  EXPECT_FLOAT_EQ(PortraitAspect(540, 960), 0.5625f);
  EXPECT_FLOAT_EQ(PortraitAspect(600, 1300), 600.f / 1300);
  EXPECT_FLOAT_EQ(PortraitAspect(1920, 1080), 0.5625f);
  EXPECT_FLOAT_EQ(PortraitAspect(0, 0), 0.5625f);
}

TEST(SdlLetterbox, MapsWindowPointsToGamePixels) {
  const GameArea plain{0, 0, 540, 960};
  const GameArea barred{130, 0, 540, 960};  // window 800x960
  const GameArea retina{0, 0, 1080, 1920};  // window 540x960 at 2x
  struct Case {
    Vec2 window;
    Vec2 scale;
    GameArea area;
    OutsidePolicy outside;
    std::optional<Vec2> want;
  };
  const Case cases[] = {
      {{0, 0}, {1, 1}, plain, OutsidePolicy::Ignore, Vec2{0.5f, 959.5f}},  // top-left: y flipped
      {{539, 959}, {1, 1}, plain, OutsidePolicy::Ignore, Vec2{539.5f, 0.5f}},  // bottom-right
      {{130, 480},
       {1, 1},
       barred,
       OutsidePolicy::Ignore,
       Vec2{0.5f, 479.5f}},                                                // left edge of the game
      {{50, 480}, {1, 1}, barred, OutsidePolicy::Ignore, std::nullopt},    // a press in the bar
      {{50, 480}, {1, 1}, barred, OutsidePolicy::Clamp, Vec2{0, 479.5f}},  // a drag into the bar
      {{799, -20},
       {1, 1},
       barred,
       OutsidePolicy::Clamp,
       Vec2{540, 960}},  // off the top-right corner
      {{270, 480}, {2, 2}, retina, OutsidePolicy::Ignore, Vec2{541, 959}},  // high density
  };
  for (const auto& c : cases) {
    auto got = WindowToGame(c.window, c.scale, c.area, c.outside);
    ASSERT_EQ(got.has_value(), c.want.has_value()) << c.window.x << "," << c.window.y;
    if (got) {
      EXPECT_FLOAT_EQ(got->x, c.want->x) << c.window.x << "," << c.window.y;
      EXPECT_FLOAT_EQ(got->y, c.want->y) << c.window.x << "," << c.window.y;
    }
  }
}

}  // namespace
}  // namespace mm::sdl
