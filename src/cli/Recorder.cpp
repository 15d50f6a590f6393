// The recorder and the script it writes. See Recorder.h.
#include "cli/Recorder.h"

#include <cstdio>

#include "cli/Script.h"
#include "platform/engine/Engine.h"

namespace mm {
namespace {
// Shortest text that reads back as the same double (times, absences, points).
std::string Exact(double _value) {
  char text[40];
  for (int digits = 6; digits <= 17; ++digits) {
    std::snprintf(text, sizeof text, "%.*g", digits, _value);
    if (std::strtod(text, nullptr) == _value) break;
  }
  return text;
}
// Shortest text that reads back as the same float (a frame's seconds).
std::string ExactFloat(float _value) {
  char text[40];
  for (int digits = 6; digits <= 9; ++digits) {
    std::snprintf(text, sizeof text, "%.*g", digits, double(_value));
    if (static_cast<float>(std::strtod(text, nullptr)) == _value) break;
  }
  return text;
}
}  // namespace

Recorder::Recorder(Engine& _engine, size_t _bound) : engine_(_engine), bound_(_bound) {}

Recorder::~Recorder() { Detach(); }

void Recorder::Attach() {
  startWidth_ = width_ = engine_.screen().width;
  startHeight_ = height_ = engine_.screen().height;
  engine_.inputQueue().SetObserver(this);
  attached_ = true;
}

void Recorder::Detach() {
  if (attached_ && engine_.inputQueue().observer() == this)
    engine_.inputQueue().SetObserver(nullptr);
  attached_ = false;
}

void Recorder::Add(Entry _entry) {
  if (full()) return;
  if (bound_ > 0 && entries_.size() >= bound_) {
    stoppedAt_ = _entry.time;
    return;
  }
  entries_.push_back(_entry);
}

void Recorder::OnInput(const InputEvent& _event) {
  Kind kind = Kind::Move;
  switch (_event.type) {
    case InputEvent::Type::PointerDown: kind = Kind::Down; break;
    case InputEvent::Type::PointerMove: kind = Kind::Move; break;
    case InputEvent::Type::PointerUp: kind = Kind::Up; break;
    case InputEvent::Type::BackKey: kind = Kind::Back; break;
    case InputEvent::Type::Key: kind = Kind::Key; break;
    case InputEvent::Type::Text: {
      // Typed text goes to the field on show, as the keyboard's does; it is kept aside so
      // that an entry stays small.
      const bool room = !full() && (bound_ == 0 || entries_.size() < bound_);
      if (room) texts_.push_back(_event.text);
      Add({engine_.time().time, room ? double(texts_.size() - 1) : 0.0, 0, 0, Kind::Text, 0});
      return;
    }
  }
  Add({engine_.time().time, 0, _event.position.x, _event.position.y, kind, _event.key});
}

void Recorder::OnPause() { Add({engine_.time().time, 0, 0, 0, Kind::Pause, 0}); }

void Recorder::OnResume(double _absenceSeconds) {
  Add({engine_.time().time, _absenceSeconds, 0, 0, Kind::Resume, 0});
}

void Recorder::OnFrame(double _rawSeconds) {
  const double now = engine_.time().time;
  // The game reads the screen only inside a frame, so its size is written once, before it.
  const ScreenState& screen = engine_.screen();
  if (screen.width != width_ || screen.height != height_) {
    width_ = screen.width;
    height_ = screen.height;
    Add({now, 0, float(width_), float(height_), Kind::Size, 0});
  }
  // The engine keeps a frame's time as a float; a frame of the replay's own length needs no
  // line, so a headless recording holds only what the player did.
  const int fps = engine_.time().targetFrameRate > 0 ? engine_.time().targetFrameRate : 30;
  if (static_cast<float>(_rawSeconds) != static_cast<float>(1.0 / fps))
    Add({now, _rawSeconds, 0, 0, Kind::Step, 0});
}

void Recorder::OnQuit() { Add({engine_.time().time, 0, 0, 0, Kind::Quit, 0}); }

std::string Recorder::Script(const std::vector<std::string>& _header) const {
  std::string out;
  for (const std::string& line : _header) out += "# " + line + "\n";
  out += "timing exact\n";
  if (minimumLoadSeconds_ > 0) out += "loading " + Exact(minimumLoadSeconds_) + "\n";
  // Points are written top-left, against the height the replay has when it reads the line.
  double height = startHeight_;
  for (const Entry& e : entries_) {
    std::string line = Exact(e.time) + " ";
    auto point = [&] { return Exact(double(e.x)) + " " + Exact(height - double(e.y)); };
    switch (e.kind) {
      case Kind::Down: line += "press " + point(); break;
      case Kind::Move: line += "move " + point(); break;
      case Kind::Up: line += "release " + point(); break;
      case Kind::Back: line += "back"; break;
      case Kind::Key:
        // Keyboards send letters and digits only; anything else pushed in code is shown, not
        // written as a line the parser would refuse.
        if ((e.key >= 'a' && e.key <= 'z') || (e.key >= '0' && e.key <= '9'))
          line += std::string("key ") + e.key;
        else
          line = "# " + line + "key " + std::to_string(int(uint8_t(e.key))) + " left out";
        break;
      case Kind::Pause: line += "pause"; break;
      case Kind::Resume: line += "resume " + Exact(e.value); break;
      case Kind::Step: line += "step " + ExactFloat(static_cast<float>(e.value)); break;
      case Kind::Size:
        line += "size " + std::to_string(int(e.x)) + " " + std::to_string(int(e.y));
        height = e.y;
        break;
      case Kind::Quit: line += "quit"; break;
      case Kind::Text: line += "text " + EscapeTyped(texts_[size_t(e.value)]); break;
    }
    out += line + "\n";
  }
  if (full())
    out += "# the recording stopped here, at " + Exact(stoppedAt_) + " s: it holds " +
           std::to_string(bound_) + " lines at most\n";
  return out;
}

}  // namespace mm
