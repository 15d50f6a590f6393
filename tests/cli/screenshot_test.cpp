// The game's own screenshot of the loading screen, taken without a display: the PNG has the
// requested size and shows a real picture, not an empty frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "platform/backends/sdl/Screenshot.h"

namespace fs = std::filesystem;

TEST(Screenshot, SplashSceneWithoutADisplay) {
  fs::path dir = fs::temp_directory_path() / ("mm_shot_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  struct Case {
    int w, h;
  };
  for (Case c : {Case{540, 960}, Case{1080, 1920}}) {
    std::string png = (dir / ("splash_" + std::to_string(c.w) + ".png")).string();
    std::string cmd = "env -u DISPLAY SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " +
                      std::string(MM_MERGEMILL_EXE) + " --seconds 0.1 --size " +
                      std::to_string(c.w) + "x" + std::to_string(c.h) + " --save-dir " +
                      (dir / "save").string() + " --screenshot " + png + " 2>/dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    mm::sdl::PngImage image;
    std::string error;
    ASSERT_TRUE(mm::sdl::LoadPng(png, &image, &error)) << error;
    EXPECT_EQ(image.width, c.w);
    EXPECT_EQ(image.height, c.h);
    // Not blank: many colours, and no single colour covering most of the screen.
    std::map<uint32_t, int> colours;
    int samples = 0;
    for (int y = 0; y < image.height; y += 7)
      for (int x = 0; x < image.width; x += 7, ++samples) ++colours[image.At(x, y)];
    int commonest = 0;
    for (auto& [colour, count] : colours) commonest = std::max(commonest, count);
    EXPECT_GT(colours.size(), 30u) << "the loading screen looks blank";
    EXPECT_LT(commonest, samples * 3 / 4) << "one colour covers most of the loading screen";
  }
  fs::remove_all(dir);
}
