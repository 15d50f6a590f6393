// SaveSchema: what a value from outside may be before it goes into the save. Every key the game
// writes has a rule: its kind, its range for numbers, and for strings the form the game's own
// readers take (a packed board, a drop queue, a time stamp, ...). A packed string passes only
// when the game's reader takes every field of it and what it read packs back to the same text,
// so the rules of each form stay in the code that reads it. Keys the game does not know (a
// newer feature's) pass with generic checks, and are reported as such.
// Owns: the table of key rules for import. Relies on: SaveData (packed fields, time stamps),
// DropQueueSave, SavedClaims, DispenserManager's battery fields, PrefValue.
#pragma once
#include <string>

#include "platform/prefs/PrefValue.h"

namespace mm {

struct SaveCheck {
  bool known = false;  // the key has a rule of its own
  std::string fault;   // empty when the value is fine; else what is wrong, naming the key
};

class SaveSchema {
 public:
  static constexpr size_t MAX_KEY_LENGTH = 128;
  static constexpr size_t MAX_STRING_LENGTH = 4096;  // the longest packed string is 371
  static constexpr size_t MAX_NAME_LENGTH = 64;      // the player's name
  static constexpr size_t MAX_KEY_COUNT = 4096;      // a new save has 150

  static SaveCheck Check(const std::string& _key, const PrefValue& _value);
};

}  // namespace mm
