// The SDL backend's desktop events, offscreen: the mouse as the finger (in game pixels, y up,
// held drags clamped to the game), Escape as the back key, focus as pause and resume with
// the time away handed to the clock, closing the window as the quit request.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/backends/Backend.h"
#include "platform/backends/sdl/SyntheticEvents.h"
#include "platform/engine/Engine.h"
#include "platform/prefs/PreferencesStore.h"
#include "platform/time/Clock.h"

namespace mm {
namespace {

class SdlEvents : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    backend_ = MakeSdlBackend({540, 960, true}, &error);
    ASSERT_TRUE(backend_) << error;
    EngineConfig config;
    config.screen = backend_->Screen();
    engine_ = std::make_unique<Engine>(std::move(config));
    backend_->Attach(*engine_);
    engine_->CreateScene();
    Step();  // anything left in SDL's queue from before goes now
  }
  void Step() {
    backend_->PumpEvents(*engine_);
    engine_->Frame(backend_->NextFrameSeconds(*engine_));
  }
  std::unique_ptr<Backend> backend_;
  std::unique_ptr<Engine> engine_;
};

TEST_F(SdlEvents, MouseIsTheFingerInGamePixels) {
  ASSERT_EQ(engine_->screen().width, 540);
  ASSERT_EQ(engine_->screen().height, 960);
  sdl::PushMouseButton(true, 100, 100);
  Step();
  const InputState& in = engine_->input();
  EXPECT_TRUE(in.pointerDown);
  EXPECT_FLOAT_EQ(in.pointerPosition.x, 100.5f);
  EXPECT_FLOAT_EQ(in.pointerPosition.y, 859.5f);  // y up from the bottom

  sdl::PushMouseMove(700, -50);  // dragged off the top-right of the window
  Step();
  EXPECT_TRUE(in.pointerHeld);
  EXPECT_FLOAT_EQ(in.pointerPosition.x, 540);
  EXPECT_FLOAT_EQ(in.pointerPosition.y, 960);

  sdl::PushMouseButton(false, 700, -50);
  Step();
  EXPECT_TRUE(in.pointerUp);
  EXPECT_FALSE(in.pointerHeld);
}

TEST_F(SdlEvents, EscapeIsTheBackKeyAndClosingAsksToQuit) {
  sdl::PushBackKey();
  Step();
  EXPECT_TRUE(engine_->input().backKeyUp);
  EXPECT_FALSE(engine_->quitRequested());
  sdl::PushWindowClose();
  backend_->PumpEvents(*engine_);
  EXPECT_TRUE(engine_->quitRequested());
}

TEST_F(SdlEvents, LosingFocusPausesAndTheTimeAwayCountsOnReturn) {
  sdl::PushMouseButton(true, 10, 10);
  Step();
  ASSERT_TRUE(engine_->input().pointerHeld);
  sdl::PushFocus(false);
  Step();
  EXPECT_TRUE(engine_->paused());
  const DateTime before = engine_->clock().Now();
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  sdl::PushFocus(true);
  Step();
  EXPECT_FALSE(engine_->paused());
  // One frame of game time, plus at least the 30 ms the window was away.
  EXPECT_GE(engine_->clock().Now().SecondsSince(before), 1.0 / 30 + 0.03 - 1e-6)
      << "the absence counts";
  // The finger held when the window lost focus was let go meanwhile.
  Step();
  EXPECT_FALSE(engine_->input().pointerHeld);
}

TEST_F(SdlEvents, ResizingKeepsThePortraitGameLetterboxed) {
  sdl::ResizeWindow(800, 960);
  Step();
  EXPECT_EQ(engine_->screen().width, 540);
  EXPECT_EQ(engine_->screen().height, 960);
  sdl::PushMouseButton(true, 60, 480);  // in the bar left of the game
  Step();
  EXPECT_FALSE(engine_->input().pointerHeld);
  sdl::PushMouseButton(true, 130, 0);  // the game's top-left pixel
  Step();
  EXPECT_TRUE(engine_->input().pointerDown);
  EXPECT_FLOAT_EQ(engine_->input().pointerPosition.x, 0.5f);
  EXPECT_FLOAT_EQ(engine_->input().pointerPosition.y, 959.5f);

  sdl::ResizeWindow(1080, 1920);
  Step();
  EXPECT_EQ(engine_->screen().width, 1080);
  EXPECT_EQ(engine_->screen().height, 1920);
  EXPECT_EQ(backend_->Screen().safeArea, (Rect{0, 0, 1080, 1920}));
}

}  // namespace
}  // namespace mm
