// The headless backend: no window, no sound; every frame is exactly 1 / target frame rate
// of game time, run as fast as the CPU allows, so a seed and a script replay to the bit.
#include "platform/backends/Backend.h"
#include "platform/backends/QuitSignals.h"
#include "platform/engine/Engine.h"

namespace mm {
namespace {
class HeadlessBackend final : public Backend {
 public:
  explicit HeadlessBackend(ScreenState s) : screen_(std::move(s)) { InstallQuitSignals(); }
  bool headless() const override { return true; }
  ScreenState Screen() const override { return screen_; }
  // SIGTERM or SIGINT: the normal way out, as a window's close button would be.
  void PumpEvents(Engine& engine) override {
    if (QuitSignalled()) engine.RequestQuit();
  }
  double NextFrameSeconds(Engine& engine) override {
    int fps = engine.time().targetFrameRate > 0 ? engine.time().targetFrameRate : 30;
    return 1.0 / fps;
  }
  void Render(Engine&) override {}

 private:
  ScreenState screen_;
};
}  // namespace

std::unique_ptr<Backend> MakeHeadlessBackend(ScreenState screen) {
  return std::make_unique<HeadlessBackend>(std::move(screen));
}

}  // namespace mm
