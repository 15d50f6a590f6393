// Tests of the picture catalogue and of the item and icon art: every id is unique and the ids
// the game asks for exist; every picture draws something, inside its box, at small and large
// sizes; neighbouring tiers look different; Render honours the caller's buffer; the contact
// sheet is written (set MM_ART_SHEET=/path/sheet.png to keep one for looking at).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/art/Art.h"

namespace mm::art {
namespace {

constexpr int TIERS[4] = {26, 26, 26, 26};

bool IsOurs(const std::string& id) {
  for (const char* prefix : {"item/", "box/", "icon/", "badge/", "reward/"})
    if (id.rfind(prefix, 0) == 0) return true;
  return false;
}

std::vector<std::string> OurIds() {
  std::vector<std::string> ids;
  for (const PictureInfo& p : Catalogue())
    if (IsOurs(p.id)) ids.push_back(p.id);
  return ids;
}

struct Pixels {
  int size = 0;
  std::vector<uint32_t> px;
  uint8_t Alpha(int x, int y) const { return uint8_t(px[size_t(y) * size + x] >> 24); }
};

Pixels Draw(const std::string& id, int size) {
  Pixels p;
  p.size = size;
  p.px.assign(size_t(size) * size, 0xdeadbeef);
  EXPECT_TRUE(Render(id, size, size, p.px.data(), size * 4)) << id;
  return p;
}

TEST(ArtCatalogue, IdsAreUniqueAndWellFormed) {
  std::set<std::string> seen;
  for (const PictureInfo& p : Catalogue()) {
    EXPECT_FALSE(p.id.empty());
    EXPECT_GT(p.aspect, 0.0f) << p.id;
    EXPECT_TRUE(seen.insert(p.id).second) << "repeated id " << p.id;
    EXPECT_TRUE(Has(p.id));
    EXPECT_FLOAT_EQ(Aspect(p.id), p.aspect);
  }
  EXPECT_FALSE(Has("item/0/26"));
  EXPECT_FALSE(Has("item/3/26"));
  EXPECT_FALSE(Has("no/such/picture"));
  EXPECT_FLOAT_EQ(Aspect("no/such/picture"), 1.0f);
}

TEST(ArtCatalogue, EveryPictureTheGameNamesExists) {
  std::vector<std::string> wanted = {"box/ordinary", "box/golden", "box/money",
                                     "icon/cash",    "icon/gem",   "icon/cog"};
  for (int m = 0; m < 4; ++m) {
    wanted.push_back("box/ordinary/" + std::to_string(m));
    wanted.push_back("badge/" + std::to_string(m));
    for (int t = 0; t < TIERS[m]; ++t)
      wanted.push_back("item/" + std::to_string(m) + "/" + std::to_string(t));
  }
  for (int r = 0; r <= 10; ++r) wanted.push_back("reward/" + std::to_string(r));
  for (const std::string& id : wanted) EXPECT_TRUE(Has(id)) << id;
  int items = 0;
  for (const PictureInfo& p : Catalogue()) items += p.id.rfind("item/", 0) == 0;
  EXPECT_EQ(items, 104);
}

// Every one of our pictures covers a fair part of its box, and nothing solid touches the
// outermost pixels: a drawing that spills out of its box would be cut off on screen.
TEST(ArtPictures, DrawSomethingInsideTheirBoxAtSmallAndLargeSizes) {
  for (int size : {24, 64, 256}) {
    for (const std::string& id : OurIds()) {
      Pixels p = Draw(id, size);
      int covered = 0, edgeSolid = 0;
      for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
          uint8_t a = p.Alpha(x, y);
          covered += a > 128;
          bool edge = x == 0 || y == 0 || x == size - 1 || y == size - 1;
          edgeSolid += edge && a > 200;
        }
      EXPECT_GT(covered, size * size / 8) << id << " at " << size << " px is nearly blank";
      EXPECT_EQ(edgeSolid, 0) << id << " at " << size << " px touches its edge";
    }
  }
}

// Two neighbouring tiers must not share a silhouette, and one tier must not look the same
// in two materials: compare alpha masks and colours at 64 px.
TEST(ArtPictures, NeighbouringTiersAndMaterialsLookDifferent) {
  // Pixels solid in one picture only, over pixels solid in either.
  auto maskDiff = [](const Pixels& a, const Pixels& b) {
    int diff = 0, either = 0;
    for (size_t i = 0; i < a.px.size(); ++i) {
      bool sa = (a.px[i] >> 24) > 128, sb = (b.px[i] >> 24) > 128;
      diff += sa != sb;
      either += sa || sb;
    }
    return double(diff) / std::max(1, either);
  };
  // Distance between the mean colours of the solid pixels (premultiplied, so solid pixels are
  // their own colour), 0..1 per channel.
  auto colourDiff = [](const Pixels& a, const Pixels& b) {
    auto mean = [](const Pixels& p, double out[3]) {
      double n = 0;
      out[0] = out[1] = out[2] = 0;
      for (uint32_t v : p.px)
        if ((v >> 24) > 200) {
          for (int c = 0; c < 3; ++c) out[c] += ((v >> (16 - 8 * c)) & 0xff) / 255.0;
          ++n;
        }
      for (int c = 0; c < 3; ++c) out[c] /= std::max(1.0, n);
    };
    double ma[3], mb[3];
    mean(a, ma);
    mean(b, mb);
    return std::sqrt((ma[0] - mb[0]) * (ma[0] - mb[0]) + (ma[1] - mb[1]) * (ma[1] - mb[1]) +
                     (ma[2] - mb[2]) * (ma[2] - mb[2]));
  };
  std::vector<std::vector<Pixels>> drawn(4);
  for (int m = 0; m < 4; ++m)
    for (int t = 0; t < TIERS[m]; ++t)
      drawn[m].push_back(Draw("item/" + std::to_string(m) + "/" + std::to_string(t), 64));
  for (int m = 0; m < 4; ++m)
    for (int t = 1; t < TIERS[m]; ++t)
      EXPECT_GT(maskDiff(drawn[m][t - 1], drawn[m][t]), 0.15)
          << "item/" << m << "/" << t - 1 << " vs " << t;
  for (int t = 0; t < 25; ++t)
    for (int m = 1; m < 4; ++m)
      for (int n = 0; n < m; ++n)
        EXPECT_GT(colourDiff(drawn[n][t], drawn[m][t]), 0.04)
            << "tier " << t << ": material " << n << " vs " << m;
}

TEST(ArtRender, HonoursTheCallersStrideAndRefusesBadArguments) {
  const int w = 40, h = 30, strideWords = 48;
  std::vector<uint32_t> buf(size_t(strideWords) * h, 0x12345678u);
  ASSERT_TRUE(Render("icon/gem", w, h, buf.data(), strideWords * 4));
  bool drew = false;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) drew |= (buf[size_t(y) * strideWords + x] >> 24) != 0;
    for (int x = w; x < strideWords; ++x)
      ASSERT_EQ(buf[size_t(y) * strideWords + x], 0x12345678u)
          << "row padding written at " << x << "," << y;
  }
  EXPECT_TRUE(drew);

  std::vector<uint32_t> small(64 * 64);
  EXPECT_FALSE(Render("no/such/picture", 64, 64, small.data(), 64 * 4));
  EXPECT_FALSE(Render("icon/gem", 64, 64, small.data(), 63 * 4));      // stride shorter than a row
  EXPECT_FALSE(Render("icon/gem", 64, 64, small.data(), 64 * 4 + 2));  // not whole pixels
  EXPECT_FALSE(Render("icon/gem", 0, 64, small.data(), 64 * 4));
  EXPECT_FALSE(Render("icon/gem", 64, 64, nullptr, 64 * 4));
}

// The loader may build pictures on several threads; the shared caches must not change a pixel.
TEST(ArtRender, GivesTheSamePixelsFromSeveralThreads) {
  std::vector<std::string> ids = OurIds();
  std::vector<Pixels> alone;
  for (const std::string& id : ids) alone.push_back(Draw(id, 48));
  std::vector<std::vector<uint32_t>> together(ids.size(), std::vector<uint32_t>(48 * 48));
  std::vector<std::thread> workers;
  for (int k = 0; k < 4; ++k)
    workers.emplace_back([&, k] {
      for (size_t i = k; i < ids.size(); i += 4) Render(ids[i], 48, 48, together[i].data(), 48 * 4);
    });
  for (std::thread& t : workers) t.join();
  for (size_t i = 0; i < ids.size(); ++i) EXPECT_EQ(alone[i].px, together[i]) << ids[i];
}

TEST(ArtSheet, WritesAPngOrSaysWhyNot) {
  const char* keep = std::getenv("MM_ART_SHEET");
  std::string path = keep ? keep : ::testing::TempDir() + "mm_art_sheet.png";
  std::string error;
  ASSERT_TRUE(WriteArtSheet(path, keep ? 128 : 32, &error)) << error;
  std::ifstream in(path, std::ios::binary);
  char magic[8] = {};
  in.read(magic, 8);
  EXPECT_EQ(std::string(magic + 1, 3), "PNG");
  if (!keep) std::remove(path.c_str());

  EXPECT_FALSE(WriteArtSheet(::testing::TempDir() + "x.png", 4, &error));
  EXPECT_FALSE(error.empty());
  error.clear();
  EXPECT_FALSE(WriteArtSheet("/nonexistent-dir/for/sure/sheet.png", 32, &error));
  EXPECT_NE(error.find("sheet.png"), std::string::npos) << error;
}

}  // namespace
}  // namespace mm::art
