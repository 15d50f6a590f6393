// The recorder at the input seam, in the process: a window's run (the SDL backend offscreen,
// with the mouse as the finger, Escape, a letter key, typed text, focus lost and regained with the
// real time away, a resize, a point between pixels and frames of uneven length) is written down,
// and its script played into a fresh engine gives the same input state, game time and clock at
// every frame, to the bit. Past its bound the recording stops and says so.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "cli/Recorder.h"
#include "cli/Script.h"
#include "platform/backends/Backend.h"
#include "platform/backends/sdl/SyntheticEvents.h"
#include "platform/engine/Engine.h"

namespace mm {
namespace {

// What a frame leaves for the game to read.
struct Seen {
  bool down, held, up, back;
  char key;
  float x, y;
  double time;
  int64_t clock;
  int width, height;
  std::string typed;
  bool operator==(const Seen&) const = default;
};

Seen Look(Engine& _engine) {
  const InputState& in = _engine.input();
  return {in.pointerDown,
          in.pointerHeld,
          in.pointerUp,
          in.backKeyUp,
          in.keyDown,
          in.pointerPosition.x,
          in.pointerPosition.y,
          _engine.time().time,
          _engine.clock().Now().ticks,
          _engine.screen().width,
          _engine.screen().height,
          in.typed};
}

TEST(Recorder, AWindowsRunReplaysToTheSameFramesInputAndClock) {
  std::string error;
  auto backend = MakeSdlBackend({540, 960, true}, &error);
  ASSERT_TRUE(backend) << error;
  std::vector<Seen> played;
  std::string script;
  {
    EngineConfig config;
    config.screen = backend->Screen();
    Engine engine(std::move(config));
    backend->Attach(engine);
    engine.CreateScene();
    backend->PumpEvents(engine);  // anything left in SDL's queue from before goes now
    Recorder recorder(engine, 0);
    recorder.Attach();
    int frame = 0;
    // One pass of the runner's loop; a window's frames are uneven, so each has its own length.
    auto step = [&] {
      backend->PumpEvents(engine);
      if (engine.paused()) return;
      const double dt = 1.0 / 30 + 0.0007 * (frame++ % 5);
      recorder.OnFrame(dt);
      engine.Frame(dt);
      played.push_back(Look(engine));
    };
    sdl::PushMouseButton(true, 100, 100);
    step();
    sdl::PushMouseMove(150, 130);
    sdl::PushMouseMove(700, -50);  // a held drag past the edge stays on it
    step();
    step();
    sdl::PushFocus(false);  // away with the finger still down
    step();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    step();
    sdl::PushFocus(true);
    step();
    step();
    sdl::ResizeWindow(720, 1280);
    step();
    sdl::PushMouseButton(true, 31, 77);
    sdl::PushMouseButton(false, 31, 77);  // press and release in one frame: seen over two
    step();
    step();
    // A touch screen's finger lands between pixels, near the bottom edge.
    engine.inputQueue().Push({InputEvent::Type::PointerMove, {12.3f, 0.1f}});
    step();
    InputEvent key{InputEvent::Type::Key, {}};
    key.key = 'u';
    engine.inputQueue().Push(key);
    sdl::PushBackKey();
    step();
    // Typed text with the bytes a script line could lose: a space, '#', a backslash, a
    // backspace, a control character and an emoji.
    InputEvent typed{InputEvent::Type::Text, {}};
    typed.text = "Cog # Co\\ \b\x01\xF0\x9F\x94\xA7 ";
    engine.inputQueue().Push(typed);
    step();
    step();
    recorder.OnQuit();
    script = recorder.Script({"a window's run"});
  }
  ASSERT_NE(script.find(" pause\n"), std::string::npos) << script;
  ASSERT_NE(script.find(" size 720 1280\n"), std::string::npos) << script;
  ASSERT_NE(script.find(" step "), std::string::npos) << script;
  ASSERT_NE(script.find(" text Cog\\x20\\x23"), std::string::npos) << script;

  auto parsed = ParseScriptFile(script, error);
  ASSERT_TRUE(parsed) << error;
  ASSERT_TRUE(parsed->exactTiming);
  EngineConfig config;
  config.screen = backend->Screen();
  config.screen.width = 540;
  config.screen.height = 960;
  Engine engine(std::move(config));
  engine.CreateScene();
  ScriptPlayer player(std::move(*parsed));
  std::vector<Seen> replayed;
  while (!engine.quitRequested() && replayed.size() <= played.size()) {
    ASSERT_TRUE(player.Apply(engine, error)) << error;
    if (engine.quitRequested() || engine.paused()) break;
    engine.Frame(player.FrameSeconds(1.0 / 30));
    replayed.push_back(Look(engine));
  }
  ASSERT_EQ(replayed.size(), played.size());
  for (size_t i = 0; i < played.size(); ++i) {
    SCOPED_TRACE("frame " + std::to_string(i));
    EXPECT_TRUE(replayed[i] == played[i]);
  }
}

TEST(Recorder, PastItsBoundTheRecordingStopsAndSaysWhere) {
  Engine engine;
  engine.CreateScene();
  Recorder recorder(engine, 3);
  recorder.Attach();
  for (int i = 0; i < 5; ++i) {
    engine.inputQueue().Push({InputEvent::Type::PointerMove, {float(i), 10}});
    engine.Frame(1.0 / 30);
  }
  EXPECT_EQ(recorder.entries(), 3u);
  EXPECT_TRUE(recorder.full());
  const std::string script = recorder.Script();
  EXPECT_EQ(script.substr(0, 13), "timing exact\n");
  EXPECT_NE(script.find("\n0.06666667014360428 move 2 1910\n# the recording stopped here, at "
                        "0.10000000521540642 s"),
            std::string::npos)
      << script;
}

}  // namespace
}  // namespace mm
