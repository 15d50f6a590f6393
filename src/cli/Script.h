// Scripts: timed input lines that drive a run, for tests, automation and replays.
//
//   # comment                      (blank lines and comments are ignored)
//   0.5 tap MergeIron  # a note    (so is a '#' after a space, to the end of the line)
//   1.5 press 270 480              pointer down at screen pixel (x, y), origin top-left
//   1.6 move 300 480               pointer moves
//   1.7 release 300 480            pointer up
//   2.0 press MergeIron/Slot 5     the same at the screen position of a named object
//   2.0 tap ExtractorCopper        press there, release on the next frame
//                                  (a press or tap on an object that is not on screen, or is
//                                  covered by another interface element, fails the script)
//   2.5 type NameInput/Field Mill  the keyboard types "Mill" into the text field on show
//                                  (the field is named first, without spaces; in the text
//                                  \b is a backspace and \xNN a byte, so any UTF-8 can be typed)
//   3.0 back                       the back key
//   4.0 pause                      the application is paused
//   4.0 resume 3600                ... and resumed after 3600 s away
//
// Times are game seconds since the start and must not decrease, in every backend. While the
// script has paused the game no game time passes, so the lines after its pause run at once, in
// order; a pause from elsewhere (the window losing its focus) holds the script with the game.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/math/Vec.h"

namespace mm {

class Engine;

struct ScriptLine {
  enum class Verb { Press, Move, Release, Tap, Back, Pause, Resume, Type } verb;
  double time = 0;
  bool byName = false;
  std::string objectName;
  Vec2 point;          // top-left origin pixels
  double absence = 0;  // resume
  std::string text;    // type: the bytes typed
  int lineNumber = 0;
};

// Parses a whole script; on the first bad line returns nullopt with "line N: ..." in error.
// A '#' at the start of a line or after a space starts a comment.
std::optional<std::vector<ScriptLine>> ParseScript(const std::string& text, std::string& error);

class ScriptPlayer {
 public:
  explicit ScriptPlayer(std::vector<ScriptLine> lines) : lines_(std::move(lines)) {}
  // Feeds every line due at the coming frame's game time into the engine. Returns false
  // with a message when a line names an object that is not there.
  bool Apply(Engine& engine, std::string& error);
  bool done() const { return next_ >= lines_.size(); }

 private:
  std::vector<ScriptLine> lines_;
  size_t next_ = 0;
  bool pausedByScript_ = false;
};

// The text with every byte that is not printable ASCII (and the backslash) written as \xNN,
// safe to show on a terminal.
std::string PrintableText(const std::string& _text);

// Why a press on the named object at `point` (its screen position) would not reach it: not
// there, not on screen (inactive, off the screen, clipped away by a list's viewport), or
// covered by another interface element, which the text names. Empty when it would.
std::string TapProblemAt(Engine& engine, const std::string& name, Vec2 point);

// Screen position (lower-left origin pixels) of a named object: the centre of its interface
// rectangle, or its world position through the camera. False when there is no such object.
bool ScreenPositionOf(Engine& engine, const std::string& name, Vec2& out);

}  // namespace mm
