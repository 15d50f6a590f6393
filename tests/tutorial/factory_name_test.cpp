// The factory name's rules: what is stored for what is typed, including nothing, one
// character, two hundred, emoji, accents, control characters and broken byte sequences.
#include <gtest/gtest.h>

#include <string>

#include "tutorial/FactoryName.h"

namespace mm {
namespace {

using factory_name::CharacterCount;
using factory_name::Clean;
using factory_name::MAX_CHARACTERS;
using factory_name::Type;

TEST(FactoryName, ANameIsStoredSafelyWhateverIsTyped) {
  const std::string emoji = "\xF0\x9F\x8F\xAD";  // a factory
  struct Case {
    const char* name;
    std::string typed;
    std::string stored;
  };
  const Case cases[] = {
      {"nothing", "", ""},
      {"one letter", "A", "A"},
      {"spaces only", "    ", ""},
      {"spaces at the ends", "  Mill  ", "Mill"},
      {"two hundred letters", std::string(200, 'W'), std::string(MAX_CHARACTERS, 'W')},
      {"emoji kept whole", emoji + " Works", emoji + " Works"},
      {"two hundred emoji",
       [&] {
         std::string s;
         for (int i = 0; i < 200; ++i) s += emoji;
         return s;
       }(),
       [&] {
         std::string s;
         for (int i = 0; i < MAX_CHARACTERS; ++i) s += emoji;
         return s;
       }()},
      {"accents", "Caf\xC3\xA9 M\xC3\xBChle", "Caf\xC3\xA9 M\xC3\xBChle"},
      {"control characters", "Co\n\tg\x1B[31m\x7F", "Cog[31m"},
      {"a broken sequence", "Ab\xC3", "Ab"},
      {"an overlong slash",
       "a\xC0\xAF"
       "b",
       "ab"},
      {"a lone surrogate",
       "a\xED\xA0\x80"
       "b",
       "ab"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string stored = Clean(c.typed);
    EXPECT_EQ(stored, c.stored);
    EXPECT_LE(CharacterCount(stored), MAX_CHARACTERS);
    // Cleaning is settled: a stored name reads back as itself.
    EXPECT_EQ(Clean(stored), stored);
  }
}

TEST(FactoryName, TypingAppendsUntilFullAndBackspaceErasesWholeCharacters) {
  EXPECT_EQ(Type("", "Mill"), "Mill");
  EXPECT_EQ(Type("Mill", "\b\b"), "Mi");
  EXPECT_EQ(Type("Mi\xC3\xA9", "\b"), "Mi");  // the accent goes whole, not one byte of it
  EXPECT_EQ(Type("", "\b\bA"), "A");
  EXPECT_EQ(Type("", "  A"), "A");  // no space before the first letter
  EXPECT_EQ(Type(std::string(MAX_CHARACTERS, 'x'), "yz"), std::string(MAX_CHARACTERS, 'x'));
  EXPECT_EQ(Type("Co", "\ng"), "Cog");
}

}  // namespace
}  // namespace mm
