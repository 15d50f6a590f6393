// Script parsing and playback.
#include "cli/Script.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "cli/TextNumbers.h"
#include "platform/camera/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/time/DateTime.h"
#include "platform/ui/UI.h"
#include "scenes/RenamedObjects.h"

namespace mm {
namespace {
// The longest absence a resume may skip: the whole span the clock's date-times can hold.
constexpr double MAX_ABSENCE_SECONDS =
    static_cast<double>(DateTime::kMaxTicks / DateTime::kTicksPerSecond);

// The longest side a window's game area may take when the player drags it over a large
// high-density screen (a recording's `size` lines).
constexpr int MAX_SCREEN_SIDE = 16384;

// Text made only of blanks gives an empty string. The carriage return is in the set because
// getline leaves it on the line, so a file with CRLF line ends parses like one with LF.
std::string Trim(const std::string& s) {
  size_t a = s.find_first_not_of(" \t\r");
  if (a == std::string::npos) return {};
  size_t b = s.find_last_not_of(" \t\r");
  return s.substr(a, b - a + 1);
}

// A '#' at the start of a line or after a space or tab begins a comment to the end of it.
std::string WithoutComment(const std::string& s) {
  // A '#' inside a word is kept: "tap Slot#2" names the object Slot#2, while "tap Slot #2" is cut
  // to "tap Slot ".
  for (size_t i = 0; i < s.size(); ++i)
    if (s[i] == '#' && (i == 0 || s[i - 1] == ' ' || s[i - 1] == '\t')) return s.substr(0, i);
  return s;
}
}  // namespace

// The text of a `type` line: "\\b" is a backspace, "\\xNN" the byte NN, "\\\\" a backslash.
bool UnescapeTyped(const std::string& _in, std::string& _out) {
  _out.clear();
  for (size_t i = 0; i < _in.size(); ++i) {
    if (_in[i] != '\\') {
      _out += _in[i];
      continue;
    }
    if (i + 1 >= _in.size()) return false;
    const char e = _in[++i];
    if (e == 'b') {
      _out += '\b';
    } else if (e == '\\') {
      _out += '\\';
    } else if (e == 'x' && i + 2 < _in.size() &&
               std::isxdigit(static_cast<unsigned char>(_in[i + 1])) &&
               std::isxdigit(static_cast<unsigned char>(_in[i + 2]))) {
      _out += static_cast<char>(std::stoi(_in.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      return false;
    }
  }
  return true;
}

std::string EscapeTyped(const std::string& _text) {
  std::string out;
  for (const char c : _text) {
    const auto b = static_cast<unsigned char>(c);
    if (c == '\\') {
      out += "\\\\";
    } else if (c == '\b') {
      out += "\\b";
    } else if (b > ' ' && b < 0x7f && c != '#') {
      out += c;
    } else {
      // Spaces (a line's text is trimmed), '#' (a comment) and every byte that is not
      // printable ASCII, UTF-8 included, travel as \xNN.
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02X", b);
      out += hex;
    }
  }
  return out;
}

std::string PrintableText(const std::string& _text) {
  std::string out;
  // The byte must be unsigned: as a negative char, a value from 0x80 up would fail the range test
  // and print with more than two hex digits. A tab becomes \x09, and the backslash is escaped too
  // so that a literal \x09 in the text can't be mistaken for one.
  for (unsigned char c : _text) {
    if (c < 0x20 || c >= 0x7f || c == '\\') {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02x", c);
      out += hex;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

std::optional<std::vector<ScriptLine>> ParseScript(const std::string& text, std::string& error) {
  auto script = ParseScriptFile(text, error);
  if (!script) return std::nullopt;
  return std::move(script->lines);
}

std::optional<Script> ParseScriptFile(const std::string& text, std::string& error) {
  Script script;
  std::vector<ScriptLine>& out = script.lines;
  std::istringstream in(text);
  std::string raw;
  int number = 0;
  double last = 0;
  while (std::getline(in, raw)) {
    ++number;
    std::string line = Trim(WithoutComment(raw));
    if (line.empty()) continue;
    // The line is shown escaped: a junk file must not send its bytes to the terminal.
    auto fail = [&](const std::string& why) {
      error = "script line " + std::to_string(number) + ": " + PrintableText(why) + " ('" +
              PrintableText(line) + "')";
      return std::nullopt;
    };
    std::istringstream words(line);
    std::string t, verb;
    words >> t >> verb;
    if (t == "timing") {
      std::string extra;
      if (verb != "exact" || (words >> extra)) return fail("timing takes only 'exact'");
      if (!out.empty()) return fail("timing comes before the first timed line");
      script.exactTiming = true;
      continue;
    }
    if (t == "loading") {
      std::string extra;
      double seconds = 0;
      if (!ParseFiniteDouble(verb, seconds) || seconds < 0 || seconds > 60 || (words >> extra))
        return fail("loading needs the seconds of the loading screen (0 to 60)");
      if (!out.empty()) return fail("loading comes before the first timed line");
      script.minimumLoadSeconds = seconds;
      continue;
    }
    ScriptLine l{};
    l.lineNumber = number;
    if (!ParseFiniteDouble(t, l.time) || l.time < 0)
      return fail("the time '" + t + "' is not a number of seconds >= 0");
    if (l.time < last) return fail("time goes backwards");
    last = l.time;
    std::string rest;
    std::getline(words, rest);
    rest = Trim(rest);
    auto target = [&]() -> bool {
      std::istringstream r(rest);
      std::string a, b, extra;
      r >> a >> b;
      double x, y;
      if (ParseFiniteDouble(a, x) && ParseFiniteDouble(b, y) && !(r >> extra)) {
        if (x < 0 || y < 0) return false;
        l.point = {static_cast<float>(x), static_cast<float>(y)};
        l.x = x;
        l.y = y;
        return true;
      }
      if (rest.empty()) return false;
      l.byName = true;
      l.objectName = rest;
      return true;
    };
    if (verb == "press" || verb == "move" || verb == "release" || verb == "tap") {
      l.verb = verb == "press"     ? ScriptLine::Verb::Press
               : verb == "move"    ? ScriptLine::Verb::Move
               : verb == "release" ? ScriptLine::Verb::Release
                                   : ScriptLine::Verb::Tap;
      if (!target()) return fail(verb + " needs 'X Y' (pixels >= 0) or an object name");
    } else if (verb == "type") {
      l.verb = ScriptLine::Verb::Type;
      const size_t space = rest.find(' ');
      l.byName = true;
      l.objectName = rest.substr(0, space);
      const std::string typed = space == std::string::npos ? "" : rest.substr(space + 1);
      if (l.objectName.empty() || typed.empty() || !UnescapeTyped(typed, l.text))
        return fail("type needs a field's name and the text (\\b, \\xNN and \\\\ escapes)");
    } else if (verb == "text") {
      l.verb = ScriptLine::Verb::Text;
      if (rest.empty() || !UnescapeTyped(rest, l.text))
        return fail("text needs what was typed (\\b, \\xNN and \\\\ escapes)");
    } else if (verb == "back" || verb == "pause" || verb == "quit") {
      if (!rest.empty()) return fail(verb + " takes nothing after it");
      l.verb = verb == "back"    ? ScriptLine::Verb::Back
               : verb == "pause" ? ScriptLine::Verb::Pause
                                 : ScriptLine::Verb::Quit;
    } else if (verb == "key") {
      l.verb = ScriptLine::Verb::Key;
      if (rest.size() != 1 ||
          !((rest[0] >= 'a' && rest[0] <= 'z') || (rest[0] >= '0' && rest[0] <= '9')))
        return fail("key needs one lower-case letter or digit");
      l.key = rest[0];
    } else if (verb == "size") {
      l.verb = ScriptLine::Verb::Size;
      std::istringstream r(rest);
      std::string w, h, extra;
      r >> w >> h;
      double dw = 0, dh = 0;
      if (!ParseFiniteDouble(w, dw) || !ParseFiniteDouble(h, dh) || (r >> extra) ||
          dw != std::floor(dw) || dh != std::floor(dh) || dw < 1 || dh < 1 ||
          dw > MAX_SCREEN_SIDE || dh > MAX_SCREEN_SIDE)
        return fail("size needs the width and height in pixels (1 to " +
                    std::to_string(MAX_SCREEN_SIDE) + ")");
      l.width = int(dw);
      l.height = int(dh);
    } else if (verb == "step") {
      l.verb = ScriptLine::Verb::Step;
      if (!ParseFiniteDouble(rest, l.step) || l.step < 0 || l.step > 1)
        return fail("step needs the frame's seconds (a number from 0 to 1)");
    } else if (verb == "resume") {
      l.verb = ScriptLine::Verb::Resume;
      if (!ParseFiniteDouble(rest, l.absence) || l.absence < 0 || l.absence > MAX_ABSENCE_SECONDS)
        return fail("resume needs the seconds away (a number from 0 to " +
                    std::to_string(static_cast<int64_t>(MAX_ABSENCE_SECONDS)) + ")");
    } else {
      return fail(verb.empty() ? "no action" : "unknown action '" + verb + "'");
    }
    out.push_back(std::move(l));
  }
  return script;
}

namespace {
// An object by the name a script gives, also by a name it had before a rename.
GameObject* FindByScriptName(const Scene& _scene, const std::string& _name) {
  GameObject* o = _scene.Find(_name);
  return o ? o : _scene.Find(CurrentObjectName(_name));
}
}  // namespace

bool ScreenPositionOf(Engine& engine, const std::string& name, Vec2& out) {
  Scene* scene = engine.activeScene();
  GameObject* o = scene ? FindByScriptName(*scene, name) : nullptr;
  if (!o) return false;
  if (auto* rt = o->GetComponent<RectTransform>()) {
    out = rt->ScreenRect().Center();
  } else {
    out = Camera::WorldToScreenPoint(o->position().xy());
  }
  return true;
}

std::string TapProblemAt(Engine& engine, const std::string& name, Vec2 point) {
  Scene* scene = engine.activeScene();
  GameObject* o = scene ? FindByScriptName(*scene, name) : nullptr;
  if (!o) return "there is no object named '" + PrintableText(name) + "'";
  const std::string notShown = "'" + PrintableText(name) + "' is not on screen";
  if (!o->activeInHierarchy()) return notShown;
  const ScreenState& screen = engine.screen();
  if (point.x < 0 || point.y < 0 || point.x >= float(screen.width) ||
      point.y >= float(screen.height))
    return notShown;
  // What a tap at the point lands on, and whether the object is drawn there at all (a card
  // scrolled out of its list is clipped away by the list's viewport).
  const bool onInterface = o->GetComponent<RectTransform>() != nullptr;
  bool shownThere = !onInterface;
  GameObject* hit = nullptr;
  WalkInterface(*scene, [&](const InterfaceNode& n) {
    if (n.object == o && n.clip.Contains(point)) shownThere = true;
    if (n.TakesRaycastAt(point)) hit = n.object;
  });
  if (!shownThere) return notShown;
  if (!hit) return "";
  // The tap reaches the object itself, something of it, or what it sits on (a label on its
  // button); anything else lies over it.
  for (GameObject* up = hit; up; up = up->parent())
    if (up == o) return "";
  if (onInterface)
    for (GameObject* up = o->parent(); up; up = up->parent())
      if (up == hit) return "";
  return "'" + PrintableText(name) + "' is covered by '" + PrintableText(hit->Path()) + "'";
}

bool ScriptPlayer::Apply(Engine& engine, std::string& error) {
  auto& q = engine.inputQueue();
  const double frameTime = 1.0 / std::max(1, engine.time().targetFrameRate);
  const double now = engine.time().time;
  while (next_ < lines_.size()) {
    const ScriptLine& l = lines_[next_];
    // The script's clock is game time. A pause the script did not make (the window losing
    // its focus) stops that clock, so the lines wait; after the script's own pause no game
    // time can pass until its resume, so the lines up to it run at once.
    if (engine.paused() && !pausedByScript_) break;
    // A line is due when the coming frame reaches its time.
    if (!engine.paused() && l.time > (exact_ ? now : now + frameTime * 0.5)) break;
    Vec2 p;
    if (l.byName) {
      if (!ScreenPositionOf(engine, l.objectName, p)) {
        error = "script line " + std::to_string(l.lineNumber) + ": no object named '" +
                PrintableText(l.objectName) + "' at " + std::to_string(now) + " s";
        return false;
      }
      // A press on something the player could not touch would go elsewhere, or nowhere.
      if (l.verb == ScriptLine::Verb::Press || l.verb == ScriptLine::Verb::Tap ||
          l.verb == ScriptLine::Verb::Type) {
        const std::string problem = TapProblemAt(engine, l.objectName, p);
        if (!problem.empty()) {
          error = "script line " + std::to_string(l.lineNumber) + ": " + problem + " at " +
                  std::to_string(now) + " s";
          return false;
        }
      }
    } else {
      // In doubles: a recorded point at a fraction of a pixel comes back exactly.
      p = {static_cast<float>(l.x), static_cast<float>(double(engine.screen().height) - l.y)};
    }
    switch (l.verb) {
      case ScriptLine::Verb::Press: q.Push({InputEvent::Type::PointerDown, p}); break;
      case ScriptLine::Verb::Move: q.Push({InputEvent::Type::PointerMove, p}); break;
      case ScriptLine::Verb::Release: q.Push({InputEvent::Type::PointerUp, p}); break;
      case ScriptLine::Verb::Tap:
        // The queue hands out one transition per frame: pressed now, released next frame.
        q.Push({InputEvent::Type::PointerDown, p});
        q.Push({InputEvent::Type::PointerUp, p});
        break;
      case ScriptLine::Verb::Back: q.Push({InputEvent::Type::BackKey, p}); break;
      case ScriptLine::Verb::Key: {
        InputEvent key{InputEvent::Type::Key, p};
        key.key = l.key;
        q.Push(key);
        break;
      }
      case ScriptLine::Verb::Step: step_ = l.step; break;
      case ScriptLine::Verb::Size: {
        ScreenState& screen = engine.screen();
        screen.width = l.width;
        screen.height = l.height;
        screen.safeArea = {0, 0, float(l.width), float(l.height)};
        break;
      }
      case ScriptLine::Verb::Quit: engine.RequestQuit(); break;
      case ScriptLine::Verb::Type:
      case ScriptLine::Verb::Text: {
        InputEvent typed{InputEvent::Type::Text, p};
        typed.text = l.text;
        q.Push(typed);
        break;
      }
      case ScriptLine::Verb::Pause:
        engine.Pause();
        pausedByScript_ = engine.paused();
        break;
      case ScriptLine::Verb::Resume:
        engine.Resume(l.absence);
        pausedByScript_ = false;
        break;
    }
    ++next_;
    if (l.verb == ScriptLine::Verb::Quit) break;
  }
  return true;
}

double ScriptPlayer::FrameSeconds(double _backend) {
  if (!step_) return _backend;
  const double dt = *step_;
  step_.reset();
  return dt;
}

}  // namespace mm
