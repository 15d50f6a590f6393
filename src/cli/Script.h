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
//   3.2 key u                      a letter or digit key (lower case)
//   4.0 pause                      the application is paused
//   4.0 resume 3600                ... and resumed after 3600 s away
//   5.0 step 0.0412                the frame starting at 5.0 covers 0.0412 s of game time
//                                  (a window's frame; headless frames are 1 / 30 s)
//   5.0 size 540 960               the screen (the window's game area) is now this size
//   6.0 quit                       the normal way out, before any further frame
//   timing exact                   (no time) every line runs before the frame that starts
//                                  at exactly its time, as --record writes them
//   loading 1.5                    (no time) the run waits this long behind its loading
//                                  screen, as a window's run does (headless runs do not)
//
// Times are game seconds since the start and must not decrease, in every backend. Without
// `timing exact` a line runs before the frame nearest its time. While the script has paused
// the game no game time passes, so the lines after its pause run at once, in order; a pause
// from elsewhere (the window losing its focus) holds the script with the game.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/math/Vec.h"

namespace mm {

class Engine;

struct ScriptLine {
  // clang-format off
  enum class Verb { Press, Move, Release, Tap, Back, Key, Pause, Resume, Step, Size, Quit, Type,
                    Text } verb;
  // clang-format on
  double time = 0;
  bool byName = false;
  std::string objectName;
  Vec2 point;                 // top-left origin pixels
  double x = 0, y = 0;        // the same as written, so a recorded point comes back to the bit
  double absence = 0;         // resume
  double step = 0;            // step: the frame's game time
  char key = 0;               // key
  int width = 0, height = 0;  // size
  std::string text;           // type, text: the bytes typed
  int lineNumber = 0;
};

// A parsed script: its lines and whether they run at exactly their times.
struct Script {
  std::vector<ScriptLine> lines;
  bool exactTiming = false;
  std::optional<double> minimumLoadSeconds;  // `loading`
};

// Parses a whole script; on the first bad line returns nullopt with "line N: ..." in error.
// A '#' at the start of a line or after a space starts a comment.
std::optional<std::vector<ScriptLine>> ParseScript(const std::string& text, std::string& error);
// The same, with the script's timing.
std::optional<Script> ParseScriptFile(const std::string& text, std::string& error);

class ScriptPlayer {
 public:
  explicit ScriptPlayer(std::vector<ScriptLine> lines) : lines_(std::move(lines)) {}
  explicit ScriptPlayer(Script script)
      : lines_(std::move(script.lines)), exact_(script.exactTiming) {}
  // Feeds every line due at the coming frame's game time into the engine. Returns false
  // with a message when a line names an object that is not there. A `quit` line asks the
  // engine to quit: the caller ends the run before the next frame.
  bool Apply(Engine& engine, std::string& error);
  bool done() const { return next_ >= lines_.size(); }
  // The game time of the coming frame: a `step` line's, else the backend's `_backend`.
  double FrameSeconds(double _backend);

 private:
  std::vector<ScriptLine> lines_;
  size_t next_ = 0;
  bool exact_ = false;
  bool pausedByScript_ = false;
  std::optional<double> step_;
};

// The escapes of the `type` and `text` lines: \b a backspace, \xNN the byte NN, \\ a
// backslash. UnescapeTyped refuses a stray backslash; EscapeTyped writes any bytes so that
// UnescapeTyped gives them back, with no space or '#' left bare.
bool UnescapeTyped(const std::string& _in, std::string& _out);
std::string EscapeTyped(const std::string& _text);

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
