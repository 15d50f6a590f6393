// A backend connects the engine to a platform: it feeds input and application events in,
// decides how much game time each frame covers, and draws. The headless backend draws
// nothing and runs as fast as the CPU allows; the SDL backend opens a window (or an
// offscreen surface for screenshots), draws every drawing component and plays sound.
#pragma once
#include <memory>
#include <string>

#include "platform/camera/Camera.h"
#include "platform/services/Services.h"

namespace mm {

class Engine;

class Backend {
 public:
  virtual ~Backend() = default;
  virtual bool headless() const = 0;
  // The game's drawing area in pixels (portrait, inside any letterbox) and device facts.
  virtual ScreenState Screen() const = 0;
  // The sound service this backend plays through (null: the engine's silent one).
  virtual std::unique_ptr<ISound> CreateSound() { return nullptr; }
  // Called once the engine exists, before the first frame.
  virtual void Attach(Engine& /*engine*/) {}
  // Window and OS events: pointer and back key into the engine's input queue, focus lost
  // and regained as Pause/Resume, closing the window as RequestQuit.
  virtual void PumpEvents(Engine& engine) = 0;
  // Game time the next frame covers. Headless: exactly 1 / target frame rate. Desktop:
  // the real time since the last frame, after waiting to hold the target frame rate.
  virtual double NextFrameSeconds(Engine& engine) = 0;
  virtual void Render(Engine& engine) = 0;
  // Benchmarks: the next Render keeps its drawing calls; ReplayRecordedFrame draws them again
  // bare and presents (false when this backend cannot).
  virtual void RecordNextFrame() {}
  virtual bool ReplayRecordedFrame() { return false; }
  // Waits for the pictures asked for ahead and uploads them (nothing where none are drawn).
  virtual void FinishPrewarm() {}
  // Which renderer draws and why, for the log and the state dump; all empty for a backend
  // that draws nothing.
  struct RendererReport {
    std::string kind;    // "software" or "accelerated"
    std::string driver;  // SDL's render driver: "software", "opengl", "opengles2", ...
    std::string reason;  // "GL driver is llvmpipe (...), a software rasterizer"
  };
  virtual RendererReport Renderer() const { return {}; }
  // Writes the last rendered frame as PNG; false with a reason when it cannot.
  virtual bool SaveScreenshot(Engine& /*engine*/, const std::string& /*path*/, std::string* error) {
    if (error) *error = "this backend draws nothing";
    return false;
  }
};

std::unique_ptr<Backend> MakeHeadlessBackend(ScreenState screen);

// --renderer: let the backend choose by the graphics driver it finds, or force one.
enum class RendererRequest { Auto, Software, Accelerated };

struct SdlOptions {
  int width = 540, height = 960;  // window size in logical pixels
  bool offscreen = false;         // no window: SDL's offscreen driver (software unless forced)
  std::string title;              // the window's title
  std::string iconPicture;        // picture id of the window's icon; none when empty or unknown
  RendererRequest renderer = RendererRequest::Auto;
};
std::unique_ptr<Backend> MakeSdlBackend(const SdlOptions& options, std::string* error);
// Whether a window can be shown here: the environment names a display (DISPLAY or
// WAYLAND_DISPLAY). Without one only an offscreen run can work.
bool DisplayAvailable();

}  // namespace mm
