// The world layout: the shipped file is the built-in copy and a sound world (every building
// and belt inside the bounds, belts along the axes, no two belts crossing, each shop belt
// ending at its arm and each extractor belt in its machine), broken files change nothing and
// are reported, and waypoints lie evenly along a belt's path.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "factory/WorldLayout.h"
#include "platform/services/ErrorLog.h"
#include "platform/services/TestDoubles.h"
#include "support/CoreFixture.h"

namespace mm {
namespace {

using WorldLayoutTest = CoreTest;

// Reads the real asset from disk, not through the file double that LoadWorldData is given below. A
// file that cannot be opened gives an empty string here, so the failure shows in the callers'
// checks.
std::string ShippedFile() {
  std::ifstream in(std::string(MM_ASSETS_DIR) + "/" + WorldLayout::WORLD_FILE);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The edges belong to the world: a point exactly on a bound counts as inside.
bool Inside(Vec2 _p, const WorldLayoutValues& _l) {
  return _p.x >= _l.left && _p.x <= _l.right && _p.y >= _l.bottom && _p.y <= _l.top;
}

// Axis-aligned segments a-b and c-d share a point.
bool Cross(Vec2 _a, Vec2 _b, Vec2 _c, Vec2 _d) {
  // Each segment becomes a range in x and one in y, and the two meet when both ranges overlap. For
  // (0,0)-(2,0) and (1,-1)-(1,1), x 0..2 meets 1..1 and y 0..0 meets -1..1, so they cross.
  // Touching ends count as well. A slanted segment would be treated as its whole bounding box.
  const float l1 = std::min(_a.x, _b.x), r1 = std::max(_a.x, _b.x);
  const float b1 = std::min(_a.y, _b.y), t1 = std::max(_a.y, _b.y);
  const float l2 = std::min(_c.x, _d.x), r2 = std::max(_c.x, _d.x);
  const float b2 = std::min(_c.y, _d.y), t2 = std::max(_c.y, _d.y);
  return l1 <= r2 && l2 <= r1 && b1 <= t2 && b2 <= t1;
}

TEST_F(WorldLayoutTest, TheShippedFileIsTheBuiltInCopyAndASoundWorld) {
  WorldLayoutValues shipped;
  std::string error;
  // Stops the test on failure, since everything after it would compare a layout that was not
  // filled.
  ASSERT_TRUE(WorldLayout::ParseWorld(ShippedFile(), shipped, error)) << error;
  const WorldLayoutValues& built = WorldLayout::BuiltIn();
  // Also fixes the order: the other code finds a line by its index, so Iron must stay 0 and
  // Diamond 3.
  const char* names[] = {"Iron", "Copper", "Gold", "Diamond"};
  for (int m = 0; m < 4; ++m) {
    const LayoutLine& a = shipped.lines[m];
    const LayoutLine& b = built.lines[m];
    EXPECT_EQ(a.name, names[m]);
    EXPECT_EQ(a.name, b.name);
    // Points are compared exactly, so a number changed in the file has to be changed in the
    // built-in copy too.
    EXPECT_EQ(a.extractorBelt, b.extractorBelt) << names[m];
    EXPECT_EQ(a.shopBelt, b.shopBelt) << names[m];
    EXPECT_EQ(a.machine.at, b.machine.at) << names[m];
    EXPECT_EQ(a.extractor.at, b.extractor.at) << names[m];
    EXPECT_EQ(a.inserter.at, b.inserter.at) << names[m];
  }
  EXPECT_EQ(shipped.shop.at, built.shop.at);
  EXPECT_EQ(shipped.reserved.size(), built.reserved.size());
  EXPECT_EQ(shipped.scenery.size(), built.scenery.size());
  EXPECT_EQ(shipped.cameraStartY, built.cameraStartY);

  const WorldLayoutValues& l = shipped;
  std::vector<std::pair<Vec2, Vec2>> segments;  // every belt's runs, with their belt
  // Runs parallel to segments. A belt's number is the line times 2, plus 0 for the extractor belt
  // or 1 for the shop belt: Gold's shop belt is 2 * 2 + 1 = 5.
  std::vector<int> owner;
  for (int m = 0; m < 4; ++m) {
    const LayoutLine& line = l.lines[m];
    int k = 0;
    for (const auto* path : {&line.extractorBelt, &line.shopBelt}) {
      for (size_t i = 1; i < path->size(); ++i) {
        const Vec2 a = (*path)[i - 1], b = (*path)[i];
        // Cross is exact only for runs along an axis, so the crossing check further down depends
        // on this one.
        EXPECT_TRUE(a.x == b.x || a.y == b.y) << line.name << " belt runs off the axes";
        EXPECT_TRUE(Inside(a, l) && Inside(b, l)) << line.name;
        segments.push_back({a, b});
        owner.push_back(m * 2 + k);
      }
      ++k;
    }
    // The shop belt ends at its arm; the extractor belt inside its machine.
    EXPECT_LT(Vec2::Distance(line.shopBelt.back(), line.inserter.at), line.inserter.size);
    const Vec2 end = line.extractorBelt.back();
    // The machine's position is its centre, so the end must lie less than half its size away in
    // each direction.
    EXPECT_LT(std::fabs(end.x - line.machine.at.x), line.machine.size.x / 2) << line.name;
    EXPECT_LT(std::fabs(end.y - line.machine.at.y), line.machine.size.y / 2) << line.name;
    EXPECT_TRUE(Inside(line.machine.at, l) && Inside(line.extractor.at, l));
  }
  for (size_t i = 0; i < segments.size(); ++i)
    for (size_t j = i + 1; j < segments.size(); ++j) {
      // Neighbouring runs of one belt share their corner point, which Cross reports as a meeting,
      // so only runs of different belts are compared.
      if (owner[i] == owner[j]) continue;
      EXPECT_FALSE(
          Cross(segments[i].first, segments[i].second, segments[j].first, segments[j].second))
          << "belts " << owner[i] << " and " << owner[j] << " cross";
    }
  for (const char* kept : {"BatteryMachine", "DronePad", "LandmarkSlotMachine", "LandmarkBoost",
                           "LandmarkTimeWarp", "LandmarkDrone"})
    EXPECT_NE(l.Reserved(kept), nullptr) << kept;
}

TEST_F(WorldLayoutTest, ABrokenFileChangesNothingAndIsReported) {
  const std::string good = ShippedFile();
  // Makes a copy of the shipped text with the first match replaced. The check for a missing match
  // matters: otherwise a reworded file would leave the text intact, and the case would fail
  // without telling why.
  auto edited = [&](const std::string& _from, const std::string& _to) {
    std::string text = good;
    const size_t at = text.find(_from);
    EXPECT_NE(at, std::string::npos) << _from;
    return at == std::string::npos ? text : text.replace(at, _from.size(), _to);
  };
  struct Case {
    std::string text;
    std::string error;
  };
  // Each case spoils one thing and names a piece of the message expected for it. Some values are
  // well-formed JSON and fail on their range alone, such as 1e9 for a position or a tile of 0.001.
  const Case cases[] = {
      {"{ not json", "not valid JSON"},
      {"[]", "the layout must be an object"},
      {edited("\"name\": \"Diamond\"", "\"nom\": \"Diamond\""), "a line needs a \"name\""},
      {edited("[[-2.2, 1.4], [-2.2, 0.8], [-1.0, 0.8]]", "[[-2.2, 1.4]]"),
       "\"extractorBelt\" must be a list of at least two points"},
      {edited("\"size\": [2.5, 2.14]", "\"size\": [-2.5, 2.14]"), "\"size\" must be positive"},
      {edited("\"at\": [-0.6, 4.85]", "\"at\": [-0.6, 1e9]"), "\"at\" must be a pair of numbers"},
      {edited("\"spacing\": 0.45", "\"spacing\": 0.0"), "belt sizes must be positive"},
      {edited("\"tile\": 1.0", "\"tile\": 0.001"), "the ground must be at most 64 tiles"},
  };
  for (const Case& c : cases) {
    // Every case starts from the same layout and an empty log, so neither an earlier case's layout
    // nor its message can make this one pass.
    WorldLayout::ResetForTests();
    ErrorLog::ResetForTests();
    doubles().files->files[WorldLayout::WORLD_FILE] = c.text;
    const float before = WorldLayout::Current().lines[0].machine.at.y;
    WorldLayout::LoadWorldData();
    EXPECT_EQ(WorldLayout::Current().lines[0].machine.at.y, before);
    // The last line is checked too, because a fault there, such as the missing Diamond name, is
    // met only after three good lines. None of those may have been taken over.
    EXPECT_EQ(WorldLayout::Current().lines[3].name, "Diamond");
    // Searches within the message, so the log may add text around the expected part.
    EXPECT_NE(ErrorLog::Last().find(c.error), std::string::npos)
        << "wanted \"" << c.error << "\", logged \"" << ErrorLog::Last() << "\"";
  }
  // A sound file is taken.
  ErrorLog::ResetForTests();
  doubles().files->files[WorldLayout::WORLD_FILE] = edited("\"startY\": 1.9", "\"startY\": 2.5");
  WorldLayout::LoadWorldData();
  EXPECT_EQ(ErrorLog::Count(), 0);
  EXPECT_FLOAT_EQ(WorldLayout::Current().cameraStartY, 2.5f);
}

TEST_F(WorldLayoutTest, WaypointsLieEvenlyAlongThePathFromHeadToEnd) {
  // An L of length 3 at spacing 0.45 needs 7 gaps of 3/7.
  const std::vector<Vec2> path{{0, 0}, {0, -1}, {2, -1}};
  // The way is 1 + 2 = 3 long, and 3 / 0.45 = 6.67 is rounded up to 7 gaps, which makes 8 points
  // with both ends.
  const std::vector<Vec2> points = WorldLayout::Waypoints(path, 0.45f);
  ASSERT_EQ(points.size(), 8u);
  EXPECT_EQ(points.front(), path.front());
  EXPECT_NEAR(points.back().x, 2, 1e-5f);
  EXPECT_NEAR(points.back().y, -1, 1e-5f);
  for (size_t i = 1; i < points.size(); ++i) {
    const Vec2 d = points[i] - points[i - 1];
    // Around the corner the straight distance is shorter than the way along the belt.
    EXPECT_LE(d.Length(), 3.0f / 7 + 1e-4f);
    // Along the axes, the sum of both differences is the way along the belt. The corner lies at
    // 1.0, between points at 0.857 and 1.286: 0.143 down plus 0.286 across is again 3/7, while the
    // straight distance is only about 0.32.
    EXPECT_GE(std::fabs(d.x) + std::fabs(d.y), 3.0f / 7 - 1e-4f);
  }
  // A path of 0.2 is shorter than one spacing and still gets its head and its end.
  EXPECT_EQ(WorldLayout::Waypoints({{1, 1}, {1, 1.2f}}, 0.45f).size(), 2u);
}

}  // namespace
}  // namespace mm
