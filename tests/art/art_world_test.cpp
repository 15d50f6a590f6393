// Tests of the factory floor and interface pictures: the ids the scenes ask for exist; every
// picture draws something at small and large sizes; tiles cover their whole box so they repeat
// without holes; animation frames really move; interface frames stretch to any rectangle and
// keep their rounded corners. (The contact sheet of every picture: see art_catalogue_test.)
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/art/Art.h"

namespace mm::art {
namespace {

// The game's pictures are installed for this whole test program by the environment in
// art_catalogue_test.cpp.

bool IsWorldOrInterface(const std::string& id) {
  return id.rfind("world/", 0) == 0 || id.rfind("ui/", 0) == 0;
}

struct Picture {
  int w = 0, h = 0;
  std::vector<uint32_t> px;
  uint8_t Alpha(int x, int y) const { return uint8_t(px[size_t(y) * w + x] >> 24); }
};

Picture Draw(const std::string& id, int w, int h) {
  Picture p;
  p.w = w;
  p.h = h;
  p.px.assign(size_t(w) * h, 0xdeadbeef);
  EXPECT_TRUE(Render(id, w, h, p.px.data(), w * 4)) << id;
  return p;
}

// At its own aspect, `longSide` pixels along the longer side.
Picture DrawAt(const std::string& id, int longSide) {
  float a = Aspect(id);
  int w = a >= 1 ? longSide : std::max(1, int(std::lround(longSide * a)));
  int h = a >= 1 ? std::max(1, int(std::lround(longSide / a))) : longSide;
  return Draw(id, w, h);
}

double Coverage(const Picture& p, uint8_t above) {
  size_t n = 0;
  for (uint32_t v : p.px) n += (v >> 24) > above;
  return double(n) / double(p.px.size());
}

// Share of pixels that differ noticeably between two pictures of the same size.
double Difference(const Picture& a, const Picture& b) {
  size_t n = 0;
  for (size_t i = 0; i < a.px.size(); ++i) {
    int d = 0;
    for (int c = 0; c < 32; c += 8)
      d = std::max(d, std::abs(int((a.px[i] >> c) & 0xff) - int((b.px[i] >> c) & 0xff)));
    n += d > 24;
  }
  return double(n) / double(a.px.size());
}

std::string N(int i) { return std::to_string(i); }

TEST(ArtWorld, TheScenesFindEveryPictureTheyNeed) {
  std::vector<std::string> wanted = {"world/ground/grass",
                                     "world/ground/paving",
                                     "world/road/h",
                                     "world/road/v",
                                     "world/pond",
                                     "world/pond/ring",
                                     "world/tree/0",
                                     "world/tree/1",
                                     "world/bush",
                                     "world/battery/empty",
                                     "world/battery/charged",
                                     "world/inserter/base",
                                     "world/inserter/arm",
                                     "world/drone",
                                     "world/drone/body",
                                     "world/drone/shell",
                                     "world/drone/shadow",
                                     "world/drone/pad",
                                     "world/landmark/slot_machine",
                                     "world/landmark/boost",
                                     "world/landmark/timewarp",
                                     "world/landmark/drone",
                                     "ui/panel",
                                     "ui/panel/plain",
                                     "ui/panel/inset",
                                     "ui/panel/row",
                                     "ui/ribbon",
                                     "ui/button/close",
                                     "ui/button/close/pressed",
                                     "ui/button/back",
                                     "ui/button/back/pressed",
                                     "ui/navbar",
                                     "ui/navbar/highlight",
                                     "ui/bin",
                                     "ui/bin/open",
                                     "ui/bar/back",
                                     "ui/cell/light",
                                     "ui/cell/dark",
                                     "ui/cell/locked",
                                     "ui/cell/highlight",
                                     "ui/slot/production",
                                     "ui/slot/production/busy",
                                     "ui/slot/production/locked",
                                     "ui/slot/vip",
                                     "ui/slot/flash",
                                     "ui/slot/glow",
                                     "ui/slot/empty",
                                     "ui/cog/big",
                                     "ui/cog/small",
                                     "ui/splash/bar/back",
                                     "ui/splash/bar/fill",
                                     "ui/splash/background",
                                     "ui/bubble",
                                     "ui/hand",
                                     "ui/toast",
                                     "ui/pill",
                                     "ui/badge/alert"};
  for (int m = 0; m < 4; ++m) {
    for (const char* kind : {"world/machine/", "world/extractor/"}) {
      std::string base = kind + N(m);
      for (const std::string& id : {base, base + "/body", base + "/construction"})
        wanted.push_back(id);
      for (int k = 0; k < 4; ++k) wanted.push_back(base + "/work/" + N(k));
    }
    wanted.push_back("ui/panel/" + N(m));
    wanted.push_back("world/car/" + N(m));
  }
  for (int k = 0; k < 8; ++k) {
    wanted.push_back("world/shop/" + N(k));
    wanted.push_back("world/inserter/swing/" + N(k));
  }
  for (int k = 0; k < 4; ++k) {
    wanted.push_back("world/belt/h/" + N(k));
    wanted.push_back("world/belt/v/" + N(k));
    for (int turn = 0; turn < 4; ++turn)
      wanted.push_back("world/belt/corner/" + N(turn) + "/" + N(k));
  }
  for (int k = 0; k < 3; ++k) wanted.push_back("world/drone/blades/" + N(k));
  for (const char* c : {"green", "blue", "orange", "red", "purple", "grey"}) {
    wanted.push_back(std::string("ui/button/") + c);
    wanted.push_back(std::string("ui/button/") + c + "/pressed");
  }
  for (const char* c : {"green", "blue", "yellow", "orange", "purple", "red"})
    wanted.push_back(std::string("ui/bar/fill/") + c);
  for (const char* n :
       {"home", "shop", "quests", "profile", "boost", "gems", "timewarp", "upgrades", "settings"})
    wanted.push_back(std::string("ui/nav/") + n);
  for (const std::string& id : wanted) EXPECT_TRUE(Has(id)) << id;

  // A parts layer is drawn over its body in the same rectangle, and the resting and building
  // looks stand in the same place, so they all share one aspect.
  for (const char* kind : {"world/machine/", "world/extractor/"})
    for (int m = 0; m < 4; ++m)
      for (const std::string& layer :
           {std::string("/body"), std::string("/work/3"), std::string("/construction")})
        EXPECT_FLOAT_EQ(Aspect(kind + N(m) + layer), Aspect(kind + N(m))) << kind << m << layer;
}

TEST(ArtWorld, EveryPictureDrawsSomethingSmallAndLarge) {
  int count = 0;
  for (const PictureInfo& info : Catalogue()) {
    if (!IsWorldOrInterface(info.id)) continue;
    ++count;
    EXPECT_GT(info.aspect, 0.2f) << info.id;
    EXPECT_LT(info.aspect, 10.0f) << info.id;
    for (int size : {24, 200}) {
      Picture p = DrawAt(info.id, size);
      EXPECT_GT(Coverage(p, 32), 0.01) << info.id << " at " << size << " px is blank";
    }
  }
  EXPECT_GT(count, 0);
  // The largest pictures of all: a full-screen backdrop and a tall panel.
  EXPECT_GT(Coverage(Draw("ui/splash/background", 1080, 1920), 250), 0.99);
  EXPECT_GT(Coverage(Draw("ui/panel", 1000, 1500), 200), 0.8);
}

// Ground, roads and belt pieces are laid edge to edge: a transparent pixel anywhere would show
// as a seam. Odd sizes, so rounding at the edges is exercised too.
TEST(ArtWorld, TilesCoverTheirWholeBox) {
  std::vector<std::string> tiles = {"world/ground/grass", "world/ground/paving", "world/road/h",
                                    "world/road/v"};
  for (int k = 0; k < 4; ++k) {
    tiles.push_back("world/belt/h/" + N(k));
    tiles.push_back("world/belt/v/" + N(k));
  }
  for (const std::string& id : tiles)
    for (int size : {37, 129}) {
      Picture p = DrawAt(id, size);
      EXPECT_EQ(Coverage(p, 254), 1.0) << id << " at " << size << " px has holes";
    }
}

// The renderer cycles frames to animate; frames that came out alike would stand still.
TEST(ArtWorld, AnimationFramesMove) {
  struct Run {
    std::string prefix;
    int frames;
    double least;  // share of pixels that must change from one frame to the next
  };
  std::vector<Run> runs = {{"world/belt/h/", 4, 0.05},         {"world/belt/v/", 4, 0.05},
                           {"world/belt/corner/0/", 4, 0.03},  {"world/belt/corner/3/", 4, 0.03},
                           {"world/inserter/swing/", 8, 0.02}, {"world/drone/blades/", 3, 0.02}};
  for (const char* kind : {"world/machine/", "world/extractor/"})
    for (int m = 0; m < 4; ++m) runs.push_back({kind + N(m) + "/work/", 4, 0.003});
  for (const Run& run : runs) {
    std::vector<Picture> f;
    for (int k = 0; k < run.frames; ++k) f.push_back(DrawAt(run.prefix + N(k), 160));
    for (int k = 0; k < run.frames; ++k) {
      const Picture& next = f[(k + 1) % run.frames];
      EXPECT_GT(Difference(f[k], next), run.least) << run.prefix << k << " vs next";
    }
  }
  // The resting machine is its body with parts on it; the working parts differ from the resting
  // ones. The battery machine's two looks differ too.
  for (const char* kind : {"world/machine/", "world/extractor/"})
    for (int m = 0; m < 4; ++m) {
      Picture rest = DrawAt(kind + N(m), 160), body = DrawAt(kind + N(m) + "/body", 160);
      EXPECT_GT(Difference(rest, body), 0.01) << kind << m << " rests without its parts";
      EXPECT_GT(
          Difference(DrawAt(kind + N(m) + "/work/0", 160), DrawAt(kind + N(m) + "/work/2", 160)),
          0.003)
          << kind << m;
    }
  EXPECT_GT(Difference(DrawAt("world/battery/empty", 160), DrawAt("world/battery/charged", 160)),
            0.05);
}

// Interface frames are drawn in pixels: stretched to a wide, a tall or a square rectangle they
// fill it, with a solid middle and rounded (transparent) corners.
TEST(ArtWorld, InterfaceFramesStretchToAnyRectangle) {
  const std::vector<std::string> frames = {"ui/panel",        "ui/panel/plain", "ui/panel/row",
                                           "ui/button/green", "ui/button/grey", "ui/bar/back",
                                           "ui/toast",        "ui/bubble",      "ui/panel/inset"};
  const int sizes[3][2] = {{600, 120}, {140, 500}, {220, 220}};
  for (const std::string& id : frames)
    for (const auto& s : sizes) {
      Picture p = Draw(id, s[0], s[1]);
      EXPECT_GT(p.Alpha(s[0] / 2, s[1] / 3), 200) << id << " " << s[0] << "x" << s[1] << " middle";
      for (int x : {0, s[0] - 1})
        for (int y : {0, s[1] - 1})
          EXPECT_LT(p.Alpha(x, y), 60) << id << " " << s[0] << "x" << s[1] << " corner";
      // Nothing is lost over the edges: the frame reaches close to every side.
      EXPECT_GT(p.Alpha(s[0] / 2, 3), 0) << id << " top";
      EXPECT_GT(p.Alpha(3, s[1] / 2), 0) << id << " left";
    }
}

}  // namespace
}  // namespace mm::art
