// The visitors' rules that need no scene: where each flight is at its key moments and when it
// ends, the opening count that makes every sixteenth opening free, and the shipped visitors'
// file, which must say what the built-in copy says and is refused whole when damaged.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "rewards/TapBonusUI.h"
#include "rewards/TapEventsFlight.h"
#include "rewards/TapEventsPrompt.h"

namespace mm {
namespace {

VisitorFlight Flight(PromptType _kind) {
  VisitorFlight f;
  f.kind = _kind;
  f.start = _kind == PromptType::Sun ? Vec2{2, 4} : Vec2{1, 7};
  f.landY = -5;
  f.wayPoints = {{-2, 3}, {1, 3.5f}};
  return f;
}

TEST(VisitorFlights, EachFlightIsWhereItsTimingsPutItAndEndsOnTime) {
  struct Case {
    PromptType kind;
    float at;
    Vec2 where;
    float scale;
    float rotation;
    bool done;
  };
  const Case cases[] = {
      // The crate: sways right over 2 s and back, falls evenly for a minute.
      {PromptType::Parachute, 0, {1, 7}, 1, 0, false},
      {PromptType::Parachute, 2, {1.5f, 7 - 12 * 2.0f / 60}, 1, 0, false},
      {PromptType::Parachute, 4, {1, 7 - 12 * 4.0f / 60}, 1, 0, false},
      {PromptType::Parachute, 30, {1, 1}, 1, 0, false},  // the five sways are over
      {PromptType::Parachute, 60, {1, -5}, 1, 0, true},
      // The sun: full size at 1.5 s, tilted -15 x 2 degrees at 2 s, gone at 30 s.
      {PromptType::Sun, 1.5f, {2, 4}, 1.2f, -22.5f, false},
      {PromptType::Sun, 2, {2, 4}, 1.2f - 0.2f * 0.222222f, -30, false},
      {PromptType::Sun, 3, {2, 4}, 1, -15, false},
      {PromptType::Sun, 30, {2, 4}, 1, -30, true},
      // The investor: in at the last way point after 3 s, at the first 6 s later, stops 1 s.
      {PromptType::Investor, 3, {1, 3.5f}, 1, 0, false},
      {PromptType::Investor, 9, {-2, 3}, 1, 0, false},
      {PromptType::Investor, 10, {-2, 3}, 1, 0, false},
      {PromptType::Investor, 3 + 5 * 14, {1, 3.5f}, 1, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(PromptTypeName(c.kind)) + " at " + std::to_string(c.at));
    const VisitorFlight::Pose p = Flight(c.kind).PoseAt(c.at);
    EXPECT_NEAR(p.at.x, c.where.x, 1e-3);
    EXPECT_NEAR(p.at.y, c.where.y, 1e-3);
    EXPECT_NEAR(p.scale, c.scale, 2e-3);
    EXPECT_NEAR(p.rotation, c.rotation, 1e-2);
    EXPECT_EQ(p.done, c.done);
  }
  EXPECT_FLOAT_EQ(Flight(PromptType::Investor).Length(), 73);
  EXPECT_FLOAT_EQ(Flight(PromptType::Influencer).Length(), 0);
}

TEST(VisitorFlights, TheInvestorsBubblePunchesEveryTwoSecondsAndAHalfAndRestsBetween) {
  const VisitorFlight f = Flight(PromptType::Investor);
  EXPECT_LT(f.PoseAt(2.2f + 0.05f).bubbleX, -0.2f);
  EXPECT_FLOAT_EQ(f.PoseAt(2.2f + 0.5f).bubbleX, 0);
  EXPECT_LT(f.PoseAt(4.4f + 0.05f).bubbleX, -0.2f);
  // Walking back to the first way point it faces left.
  EXPECT_TRUE(f.PoseAt(5).facingLeft);
}

TEST(TapBonusCount, TheFirstOpeningEverAndEverySixteenthAreFree) {
  int saved = -1;
  std::string free;
  for (int opening = 1; opening <= 33; ++opening) {
    saved = TapBonusUI::NextOpeningCount(saved);
    if (saved == 0) free += std::to_string(opening) + " ";
  }
  EXPECT_EQ(free, "1 17 33 ");
}

std::string ShippedVisitors() {
  std::ifstream in(std::string(MM_ASSETS_DIR) + "/" + VisitorContent::FILE, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(VisitorContentFile, TheShippedFileSaysWhatTheBuiltInCopySays) {
  VisitorContent read;
  std::string error;
  ASSERT_TRUE(VisitorContent::Parse(ShippedVisitors(), read, error)) << error;
  const VisitorContent built = VisitorContent::BuiltIn();
  for (size_t i = 0; i < VisitorContent::KINDS; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(read.prompts[i].theType, static_cast<PromptType>(i));
    EXPECT_EQ(read.prompts[i].title, built.prompts[i].title);
    EXPECT_EQ(read.prompts[i].info, built.prompts[i].info);
    EXPECT_EQ(read.prompts[i].rewardType, built.prompts[i].rewardType);
    EXPECT_EQ(read.prompts[i].rewardAmount, built.prompts[i].rewardAmount);
    EXPECT_EQ(read.prompts[i].graphic, built.prompts[i].graphic);
    EXPECT_EQ(read.prompts[i].multiplier, built.prompts[i].multiplier);
  }
  EXPECT_EQ(read.wayPoints, built.wayPoints);
  EXPECT_FLOAT_EQ(read.places.parachuteAbove, built.places.parachuteAbove);
  EXPECT_FLOAT_EQ(read.places.sunAbove, built.places.sunAbove);
  EXPECT_FLOAT_EQ(read.places.investorStartY, built.places.investorStartY);
}

TEST(VisitorContentFile, ADamagedFileIsRefusedWholeWithItsReason) {
  const std::string good = ShippedVisitors();
  struct Case {
    const char* what;
    std::string from, to;
    const char* reason;
  };
  const Case cases[] = {
      {"kinds out of order", "\"kind\": \"Parachute\"", "\"kind\": \"Sun\"", "must be the"},
      {"an unknown reward", "\"reward\": \"Coins\"", "\"reward\": \"Cars\"", "unknown reward"},
      {"no way points", "\"wayPoints\": [[-1.75, 3.55], [0.95, 3.3]]", "\"wayPoints\": []",
       "way point"},
      {"not JSON", "{", "", "JSON"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string text = good;
    const size_t at = text.find(c.from);
    ASSERT_NE(at, std::string::npos);
    text.replace(at, c.from.size(), c.to);
    VisitorContent out = VisitorContent::BuiltIn();
    out.prompts[0].title = "unchanged";
    std::string error;
    EXPECT_FALSE(VisitorContent::Parse(text, out, error));
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    EXPECT_EQ(out.prompts[0].title, "unchanged");
  }
}

}  // namespace
}  // namespace mm
