// TapEventsPrompt: what a visitor is — its kind, its offer (reward kind and amount, the pop-up's
// texts) and its pictures — and the visitors' content as data: the three visitors, the way
// points the investor walks and where the flights start, read from assets/visitors.json. A
// missing or broken file keeps the built-in copy of the same content.
// Owns: the value types and the file's parsing. Relies on: Reward (kinds), DataFile.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/math/Vec.h"
#include "rewards/Reward.h"

namespace mm {

// The kinds of visitor. The values index the visitor tables and the names go out in
// analytics texts, so both are fixed.
enum class PromptType : int32_t { Parachute = 0, Sun = 1, Investor = 2, Influencer = 3 };

// "Parachute", "Sun", "Investor", "Influencer"; "" for a value outside the list.
const char* PromptTypeName(PromptType _type);

// One visitor kind, as the scene sets it up.
struct Prompt {
  PromptType theType = PromptType::Parachute;
  std::string title;  // the pop-up's heading
  std::string info;   // the pop-up's description
  RewardType rewardType = RewardType::Coins;
  double rewardAmount = 0;  // replaced at opening for Coins and IncomeMultiplier
  std::string graphic;      // the visitor's picture, in the world and on the pop-up
  bool multiplier = false;  // the amount reads "x" + amount instead of as a sum
};

// Where the flights start, in world units. The sky visitors start above the camera's height at
// the moment they come; the investor walks in from below the way points.
struct VisitorFlightPlaces {
  float parachuteAbove = 4.3f;  // start height over the camera
  float parachuteLandY = -5;    // world height the fall ends at
  float parachuteSpreadX = 2;   // start x within +- this
  float sunAbove = 2.8f;        // height over the camera
  float sunX = 2;               // left or right of the middle by this
  float investorStartY = -5;    // world height the walk starts at
  float investorSpreadX = 4;    // start x within +- this
};

struct VisitorContent {
  static constexpr const char* FILE = "visitors.json";
  static constexpr int KINDS = 3;  // the visitors drawn in the world (the influencer is not)

  std::array<Prompt, KINDS> prompts;
  std::vector<Vec2> wayPoints;  // the investor's path, in order
  VisitorFlightPlaces places;

  static VisitorContent BuiltIn();
  // The file's content, or the built-in copy (with the failure reported) when it cannot be used.
  static VisitorContent Load();
  // False with the reason, `_out` untouched.
  static bool Parse(const std::string& _text, VisitorContent& _out, std::string& _error);
};

}  // namespace mm
