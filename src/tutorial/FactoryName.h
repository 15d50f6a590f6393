// FactoryName: the rules of the name a player gives the factory. A name is whole UTF-8
// characters only (a broken byte sequence is dropped, never cut in half), holds no control
// characters (line breaks, tabs, escapes would break the panels that show it), has no spaces
// at its ends and at most MAX_CHARACTERS characters, so it fits the level-up panel and the
// profile however wide its letters. Emoji and accented letters are kept.
// Owns: nothing. Relies on: nothing.
#pragma once
#include <string>

namespace mm::factory_name {

inline constexpr int MAX_CHARACTERS = 16;

// The name `_text` becomes once it is made safe (what is stored in "player_name").
std::string Clean(const std::string& _text);
// The field's text after `_typed` arrives: each character appended while room is left, and
// each '\b' erasing the last character.
std::string Type(const std::string& _field, const std::string& _typed);
// Characters (not bytes) of a clean name.
int CharacterCount(const std::string& _clean);

}  // namespace mm::factory_name
