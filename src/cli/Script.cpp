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

namespace mm {
namespace {
// The longest absence a resume may skip: the whole span the clock's date-times can hold.
constexpr double MAX_ABSENCE_SECONDS =
    static_cast<double>(DateTime::kMaxTicks / DateTime::kTicksPerSecond);

std::string Trim(const std::string& s) {
  size_t a = s.find_first_not_of(" \t\r");
  if (a == std::string::npos) return {};
  size_t b = s.find_last_not_of(" \t\r");
  return s.substr(a, b - a + 1);
}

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

// A '#' at the start of a line or after a space or tab begins a comment to the end of it.
std::string WithoutComment(const std::string& s) {
  for (size_t i = 0; i < s.size(); ++i)
    if (s[i] == '#' && (i == 0 || s[i - 1] == ' ' || s[i - 1] == '\t')) return s.substr(0, i);
  return s;
}
}  // namespace

std::string PrintableText(const std::string& _text) {
  std::string out;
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
  std::vector<ScriptLine> out;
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
    } else if (verb == "back" || verb == "pause") {
      if (!rest.empty()) return fail(verb + " takes nothing after it");
      l.verb = verb == "back" ? ScriptLine::Verb::Back : ScriptLine::Verb::Pause;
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
  return out;
}

bool ScreenPositionOf(Engine& engine, const std::string& name, Vec2& out) {
  Scene* scene = engine.activeScene();
  GameObject* o = scene ? scene->Find(name) : nullptr;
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
  GameObject* o = scene ? scene->Find(name) : nullptr;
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
    if (!engine.paused() && l.time > now + frameTime * 0.5) break;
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
      p = {l.point.x, static_cast<float>(engine.screen().height) - l.point.y};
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
      case ScriptLine::Verb::Type: {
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
  }
  return true;
}

}  // namespace mm
