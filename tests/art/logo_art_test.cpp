// The rivals league's logos: every logo the shipped rivals name exists, and so does the
// player's; each draws a solid emblem inside its box at small and large sizes; no two look
// alike (each differs from every other in its outline or its colour).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/art/Art.h"

namespace mm::art {
namespace {

std::vector<std::string> LeagueLogos() {
  std::ifstream in(std::string(MM_ASSETS_DIR) + "/rivals.json");
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::string> ids;
  const nlohmann::json doc = nlohmann::json::parse(text);
  for (const auto& r : doc.at("rivals")) ids.push_back(r.at("logo").get<std::string>());
  ids.push_back("logo/player");
  return ids;
}

std::vector<uint32_t> Draw(const std::string& _id, int _size) {
  std::vector<uint32_t> px(size_t(_size) * _size, 0);
  EXPECT_TRUE(Render(_id, _size, _size, px.data(), _size * 4)) << _id;
  return px;
}

TEST(LogoArt, EveryLeagueLogoIsASolidEmblemInsideItsBox) {
  const std::vector<std::string> ids = LeagueLogos();
  ASSERT_EQ(ids.size(), 34u);
  for (const std::string& id : ids) {
    ASSERT_TRUE(Has(id)) << id;
    for (int size : {24, 64, 256}) {
      const std::vector<uint32_t> px = Draw(id, size);
      int solid = 0, edge = 0;
      for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
          const uint32_t a = px[size_t(y) * size + x] >> 24;
          solid += a > 200;
          edge += (x == 0 || y == 0 || x == size - 1 || y == size - 1) && a > 200;
        }
      // An emblem fills most of its box (a lozenge about half of it).
      EXPECT_GT(solid, size * size * 4 / 10) << id << " at " << size << " px";
      EXPECT_EQ(edge, 0) << id << " at " << size << " px touches its edge";
    }
  }
}

TEST(LogoArt, NoTwoLogosLookAlike) {
  const std::vector<std::string> ids = LeagueLogos();
  std::vector<std::vector<uint32_t>> drawn;
  for (const std::string& id : ids) drawn.push_back(Draw(id, 48));
  for (size_t a = 0; a < drawn.size(); ++a)
    for (size_t b = 0; b < a; ++b) {
      // Summed colour distance over the pixels, per pixel, 0..~1.7.
      double distance = 0;
      for (size_t i = 0; i < drawn[a].size(); ++i) {
        double d2 = 0;
        for (int c = 0; c < 4; ++c) {
          const double va = (drawn[a][i] >> (8 * c)) & 0xff, vb = (drawn[b][i] >> (8 * c)) & 0xff;
          d2 += (va - vb) * (va - vb) / (255.0 * 255.0);
        }
        distance += std::sqrt(d2);
      }
      EXPECT_GT(distance / double(drawn[a].size()), 0.05) << ids[a] << " vs " << ids[b];
    }
}

}  // namespace
}  // namespace mm::art
