// The tutorials' data file: the shipped one reads whole, with a real text on every shown step
// and only known component ids; a wrong file is refused with where it is wrong, and leaves
// what was read before untouched.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tutorial/TutorialData.h"

namespace mm {
namespace {

// Builds the path from this source file's own location, not the working directory: from
// tests/tutorial it climbs two folders and goes down into assets. A file that cannot be opened
// gives an empty text here, so the failure only shows in the caller's parse.
std::string ShippedFile() {
  const auto path =
      std::filesystem::path(__FILE__).parent_path() / ".." / ".." / "assets" / TutorialData::FILE;
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(TutorialData, TheShippedStepsReadWholeWithATextOrAPanelOnEveryShownStep) {
  TutorialData data;
  std::string error;
  ASSERT_TRUE(TutorialData::Parse(ShippedFile(), data, error)) << error;
  for (int id = 0; id < TutorialData::TUTORIAL_COUNT; ++id) {
    SCOPED_TRACE(TutorialData::Info(id)->name);
    // An empty list would let the loop below pass without checking a step, and the last check of
    // this test calls back() on list 4, which needs at least one step.
    ASSERT_FALSE(data.ReturnTutorial(id).empty());
    for (const TutorialSteps& step : data.ReturnTutorial(id)) {
      // Either one is enough, since a name entry step may stand without a bubble.
      EXPECT_TRUE(step.speechBubble || step.nameInput);
      // A bubble says one thing: it fits its two lines.
      EXPECT_LE(step.speechBubbleText.size(), 90u) << step.speechBubbleText;
    }
  }
  // The intro ends on the name entry, whose confirm closes it.
  EXPECT_TRUE(data.ReturnTutorial(4).back().nameInput);
}

TEST(TutorialData, AWrongFileIsRefusedWithItsPlaceAndChangesNothing) {
  struct Case {
    const char* name;
    std::string text;
    const char* message;
  };
  // Wraps the given steps in an otherwise complete file: each other tutorial gets one valid step,
  // so a refusal can only come from the intro. The comma goes before every name but the first, at
  // id 0.
  auto withIntro = [](const std::string& _steps) {
    std::string all = "{\"tutorials\": {";
    for (int id = 0; id < TutorialData::TUTORIAL_COUNT; ++id) {
      const std::string name = TutorialData::Info(id)->name;
      all += (id ? ", \"" : "\"") + name + "\": " +
             (name == "intro" ? _steps : std::string("[{\"component\": 0, \"text\": \"Hi\"}]"));
    }
    return all + "}}";
  };
  // The third field is only a part of the expected error. For a fault inside a step it holds the
  // path to it, where the 0 after the tutorial's name is the step's index.
  const Case cases[] = {
      {"not JSON", "{\"tutorials\": ", "not valid JSON"},
      {"no list", "{\"steps\": {}}", "expected {\"tutorials\""},
      {"unknown tutorial", "{\"tutorials\": {\"dance\": []}}", "/tutorials/dance"},
      {"a tutorial missing", "{\"tutorials\": {}}", "/tutorials/inserter"},
      {"no component", withIntro("[{\"text\": \"Hi\"}]"), "/tutorials/intro/0/component"},
      {"component out of range", withIntro("[{\"component\": 11}]"),
       "/tutorials/intro/0/component: 11"},
      {"unknown field", withIntro("[{\"component\": 0, \"colour\": 1}]"),
       "/tutorials/intro/0/colour: unknown field"},
      {"a target of the wrong kind", withIntro("[{\"component\": 0, \"hand\": {\"from\": 3}}]"),
       "/tutorials/intro/0/hand/from"},
      {"a world spot far away", withIntro("[{\"component\": 0, \"mask\": {\"from\": [1e9, 0]}}]"),
       "/tutorials/intro/0/mask/from: a world position out of range"},
      {"an empty text", withIntro("[{\"component\": 0, \"text\": \"\"}]"),
       "/tutorials/intro/0/text"},
      {"the first step passed over", withIntro("[{\"component\": 0, \"doNotDisplay\": true}]"),
       "/tutorials/intro/0: the first step is always shown"},
  };
  TutorialData data;
  std::string error;
  // A good read first gives the refusals something to spoil. Component 5 appears in none of the
  // wrong files, so a partly stored one would show.
  ASSERT_TRUE(TutorialData::Parse(withIntro("[{\"component\": 5, \"text\": \"Go\"}]"), data, error))
      << error;
  // The same data goes through all the cases without being read again, so the component check
  // after each refusal still compares with the first good read.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    error.clear();
    EXPECT_FALSE(TutorialData::Parse(c.text, data, error));
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
    EXPECT_EQ(data.ReturnTutorial(4).front().ComponentID, 5);
  }
}

TEST(TutorialData, OnlyTheNineIdsHaveFactsAndSteps) {
  TutorialData data;
  // The two ids just outside 0 to 8: both lookups must answer with nothing instead of indexing
  // past the lists.
  for (int id : {-1, 9}) {
    EXPECT_EQ(TutorialData::Info(id), nullptr);
    EXPECT_TRUE(data.ReturnTutorial(id).empty());
  }
}

}  // namespace
}  // namespace mm
