// The SDL backend: the desktop window (or SDL's offscreen driver for screenshots and CI), the
// mouse as the finger, Escape as the back key, focus as pause and resume, frame pacing, the
// renderer and screenshots. It owns the window, the SDL renderer and the drawing caches; the
// engine owns the game. Sound lives in backends/sdl/audio; CreateSound hands it out.
// Relies on SDL2, SDL2_ttf and SDL2_image, and on Renderer, RendererChoice, Letterbox and
// Screenshot.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_opengl.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/art/Art.h"
#include "platform/backends/Backend.h"
#include "platform/backends/QuitSignals.h"
#include "platform/backends/sdl/Letterbox.h"
#include "platform/backends/sdl/PictureCache.h"
#include "platform/backends/sdl/Renderer.h"
#include "platform/backends/sdl/RendererChoice.h"
#include "platform/backends/sdl/Screenshot.h"
#include "platform/backends/sdl/audio/SdlSound.h"
#include "platform/engine/Engine.h"

namespace mm {

bool DisplayAvailable() {
  const char* x = std::getenv("DISPLAY");
  const char* w = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (w && *w);
}

namespace {

constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_TIMER | SDL_INIT_EVENTS;
// A frame never covers more real time than this (a stall, a breakpoint, a dragged window).
constexpr double kLongestFrame = 0.25;

bool NoDisplay() { return !DisplayAvailable(); }

double Seconds(Uint64 ticks) { return double(ticks) / double(SDL_GetPerformanceFrequency()); }

// The GL probe's child process and the read end of its pipe.
struct GlProbe {
  pid_t pid = 0;
  int fd = -1;
};

class SdlBackend final : public Backend {
 public:
  ~SdlBackend() override {
    renderer_.reset();
    if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (ttf_) TTF_Quit();
    if (img_) IMG_Quit();
    if (sdl_) SDL_QuitSubSystem(kSubsystems);
  }

  bool Init(const SdlOptions& options, std::string* error) {
    auto fail = [&](const std::string& why) {
      if (error) *error = why;
      if (glProbe_.pid > 0) FinishGlProbe(glProbe_);  // no child left behind
      glProbe_ = {};
      return false;
    };
    options_ = options;
    const bool offscreen = options.offscreen || NoDisplay();
    fixedFrames_ = offscreen;
    // Offscreen runs make pictures for tools and tests on SDL's offscreen driver; the renderer
    // is chosen once SDL has started (DecideRenderer).
    if (offscreen) {
      SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
      // Screenshot and CI runs are silent: no sound card is asked for (and none complains).
      SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    // The same quit signals as the headless backend, read the same way (SDL's own handlers
    // would only turn them into a close event, and only while events are pumped).
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    InstallQuitSignals();
    // The GL driver is asked in a process of its own, started before SDL so that it shares
    // nothing with this one: loaded here, the driver (and, on Mesa, its LLVM) stayed mapped
    // for the whole game, about 50 MB, when the answer most often is not to use it.
    if (!offscreen && MayProbeGl(options.renderer)) glProbe_ = StartGlProbe();
    if (SDL_InitSubSystem(kSubsystems) != 0)
      return fail(std::string("cannot start SDL video: ") + SDL_GetError());
    sdl_ = true;
    if (TTF_Init() != 0) return fail(std::string("cannot start SDL_ttf: ") + TTF_GetError());
    ttf_ = true;
    IMG_Init(IMG_INIT_PNG);
    img_ = true;
    const sdl::RendererDecision choice = DecideRenderer(options.renderer, glProbe_);
    glProbe_ = {};
    ApplyRendererHints(choice);

    const int w = std::max(64, options.width), h = std::max(64, options.height);
    aspect_ = sdl::PortraitAspect(w, h);
    int winW = w, winH = h;
    if (!offscreen) {
      // A window taller than the desktop is shrunk, keeping its shape.
      SDL_Rect usable;
      if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0 && usable.w > 0) {
        const float k = std::min({1.0f, 0.92f * usable.w / float(w), 0.92f * usable.h / float(h)});
        winW = std::max(64, int(std::lround(w * k)));
        winH = std::max(64, int(std::lround(h * k)));
      }
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                   (offscreen ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
    window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED,
                               SDL_WINDOWPOS_CENTERED, winW, winH, flags);
    if (!window_) return fail(std::string("cannot open the window: ") + SDL_GetError());
    SDL_SetWindowMinimumSize(window_, 180, 320);
    if (!offscreen) SetIcon();
    sdlRenderer_ = SDL_CreateRenderer(window_, -1, RendererFlags(choice.kind));
    rendererReason_ = choice.reason;
    if (!sdlRenderer_) {
      // The other kind, rather than no game: a driver that will not start is not a reason to
      // refuse to play.
      const std::string why = SDL_GetError();
      const sdl::RendererKind other = choice.kind == sdl::RendererKind::Software
                                          ? sdl::RendererKind::Accelerated
                                          : sdl::RendererKind::Software;
      sdl::RendererDecision fallback{other, "", ""};
      if (other == sdl::RendererKind::Software) fallback.driverHint = "software";
      ApplyRendererHints(fallback);
      sdlRenderer_ = SDL_CreateRenderer(window_, -1, 0);
      rendererReason_ = choice.reason + "; the " + sdl::RendererKindName(choice.kind) +
                        " renderer did not start: " + why;
    }
    if (!sdlRenderer_) return fail(std::string("cannot create a renderer: ") + SDL_GetError());
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(sdlRenderer_, &info) == 0) {
      rendererKind_ = (info.flags & SDL_RENDERER_SOFTWARE) ? sdl::RendererKind::Software
                                                           : sdl::RendererKind::Accelerated;
      rendererDriver_ = info.name ? info.name : "";
    }

    renderer_ =
        std::make_unique<sdl::Renderer>(sdlRenderer_, std::string(MM_ASSETS_DIR) + "/fonts");
    if (!renderer_->ok()) return fail(renderer_->error());
    UpdateLayout();
    return true;
  }

  bool headless() const override { return false; }
  RendererReport Renderer() const override {
    return {sdl::RendererKindName(rendererKind_), rendererDriver_, rendererReason_};
  }
  ScreenState Screen() const override { return screen_; }
  // SDL_mixer sound (silent without a device); backends/sdl/audio owns it.
  std::unique_ptr<ISound> CreateSound() override { return MakeSdlSound(); }

  void Attach(Engine& engine) override {
    engine.screen() = screen_;
    // A packaged game may keep its data elsewhere than the source tree.
    if (engine.services().files) {
      const std::string dir = engine.services().files->AssetsDir();
      if (!dir.empty() && dir != MM_ASSETS_DIR) renderer_->texts().LoadFonts(dir + "/fonts");
    }
  }

  void PumpEvents(Engine& engine) override {
    SDL_Event e;
    while (SDL_PollEvent(&e)) Handle(engine, e);
    if (QuitSignalled()) engine.RequestQuit();
  }

  double NextFrameSeconds(Engine& engine) override {
    const int fps = engine.time().targetFrameRate > 0 ? engine.time().targetFrameRate : 30;
    const double step = 1.0 / fps;
    // Offscreen runs make pictures for tools and tests: the same frames every time.
    if (fixedFrames_) return step;
    Uint64 now = SDL_GetPerformanceCounter();
    if (lastFrame_ == 0) {
      lastFrame_ = now;
      return step;
    }
    double elapsed = Seconds(now - lastFrame_);
    if (elapsed < step) {
      // Sleep the whole wait: the kernel wakes a sleeping thread within a few tens of
      // microseconds, and the frame time handed on is the one that really passed, so game
      // time stays exact. Spinning on the counter to be closer would burn a core's tenth at
      // 30 frames a second for nothing a player could see.
      std::this_thread::sleep_for(std::chrono::duration<double>(step - elapsed));
      now = SDL_GetPerformanceCounter();
      elapsed = Seconds(now - lastFrame_);
    }
    lastFrame_ = now;
    return std::min(elapsed, kLongestFrame);
  }

  void Render(Engine& engine) override {
    // A paused game shows the same picture: draw again only when the window needs it.
    if (engine.paused() && !dirty_ && drawn_) return;
    // A frame that shows nothing new is neither drawn nor presented; after an expose or a
    // resize the window is drawn whatever it held.
    if (renderer_->Draw(engine, area_, !dirty_)) SDL_RenderPresent(sdlRenderer_);
    dirty_ = false;
    drawn_ = true;
    // In the time the frame leaves before the next, texts of screens not yet open.
    renderer_->PrepareAhead();
  }

  void RecordNextFrame() override { renderer_->RecordNextFrame(); }
  bool ReplayRecordedFrame() override {
    if (!renderer_->ReplayRecorded(area_)) return false;
    SDL_RenderPresent(sdlRenderer_);
    return true;
  }
  void FinishPrewarm() override { renderer_->FinishPrewarm(); }

  bool SaveScreenshot(Engine& engine, const std::string& path, std::string* error) override {
    // Drawn afresh (the engine has not moved since the last frame): what a back buffer holds
    // after present is not promised by every renderer.
    renderer_->Draw(engine, area_);
    const bool ok = sdl::SaveRendererPng(sdlRenderer_, area_, path, error);
    SDL_RenderPresent(sdlRenderer_);
    return ok;
  }

 private:
  static Uint32 RendererFlags(sdl::RendererKind _kind) {
    return _kind == sdl::RendererKind::Software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED;
  }

  // The inputs of the choice, the GL driver's name only when the choice waits on it: the probe
  // loads the GL library and makes a context, some tens of milliseconds on a CPU rasterizer.
  static sdl::RendererDecision DecideRenderer(RendererRequest _flag, GlProbe _probe) {
    sdl::RendererInputs in;
    in.flag = _flag;
    if (const char* v = std::getenv("SDL_RENDER_DRIVER")) in.renderDriverVariable = v;
    if (const char* v = SDL_GetCurrentVideoDriver()) in.videoDriver = v;
    // A probe started ahead is always reaped; its answer is taken only when the choice waits
    // on it, and without one the probe runs here as before.
    std::optional<std::string> answer;
    const bool started = _probe.pid > 0;
    if (started) answer = FinishGlProbe(_probe);
    if (sdl::NeedsGlProbe(in)) in.glRenderer = started ? answer : ProbeGlRenderer();
    return sdl::ChooseRenderer(in);
  }

  // What the environment says before SDL starts: the probe is worth starting only when no
  // flag or variable has made the choice already.
  static bool MayProbeGl(RendererRequest _flag) {
    if (_flag != RendererRequest::Auto) return false;
    if (const char* v = std::getenv("SDL_RENDER_DRIVER"); v && *v) return false;
    if (const char* v = std::getenv("SDL_VIDEODRIVER"))
      for (const char* screenless : {"offscreen", "dummy"})
        if (SDL_strcasecmp(v, screenless) == 0) return false;
    return true;
  }

  // A child process that starts SDL's video on its own connection, asks ProbeGlRenderer and
  // writes the name down a pipe. None (pid 0) when the process cannot be made.
  static GlProbe StartGlProbe() {
    int fds[2];
    if (pipe(fds) != 0) return {};
    const pid_t pid = fork();
    if (pid < 0) {
      close(fds[0]);
      close(fds[1]);
      return {};
    }
    if (pid == 0) {
      close(fds[0]);
      // No typing here: in the plain C locale, without an input method, SDL's start skips
      // reading the keyboard's compose tables, which took as long as the GL driver.
      setenv("LC_ALL", "C", 1);
      setenv("XMODIFIERS", "@im=none", 1);
      std::optional<std::string> name;
      if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) name = ProbeGlRenderer();
      const std::string& text = name ? *name : std::string();
      for (size_t sent = 0; sent < text.size();) {
        const ssize_t n = write(fds[1], text.data() + sent, text.size() - sent);
        if (n <= 0) break;
        sent += size_t(n);
      }
      _exit(name ? 0 : 1);  // nothing of this process's own is torn down: it was the parent's
    }
    close(fds[1]);
    return {pid, fds[0]};
  }

  // The child's answer: none when it found no GL, failed, or took longer than a driver should.
  static std::optional<std::string> FinishGlProbe(const GlProbe& _probe) {
    constexpr int kLongestMs = 3000;
    std::string text;
    bool eof = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kLongestMs);
    while (!eof) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) break;
      pollfd pfd{_probe.fd, POLLIN, 0};
      if (poll(&pfd, 1, int(left.count())) <= 0) break;
      char buffer[256];
      const ssize_t n = read(_probe.fd, buffer, sizeof buffer);
      if (n > 0)
        text.append(buffer, size_t(n));
      else
        eof = true;
    }
    close(_probe.fd);
    if (!eof) kill(_probe.pid, SIGKILL);
    int status = 0;
    waitpid(_probe.pid, &status, 0);
    if (!eof || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return text;
  }

  // GL_RENDERER of a throw-away context on a hidden one-pixel window; none without GL.
  static std::optional<std::string> ProbeGlRenderer() {
    SDL_Window* probe = SDL_CreateWindow("", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 1, 1,
                                         SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!probe) return std::nullopt;
    std::optional<std::string> name;
    if (SDL_GLContext context = SDL_GL_CreateContext(probe)) {
      using GetString = const GLubyte*(APIENTRY*)(GLenum);
      auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
      if (const GLubyte* s = getString ? getString(GL_RENDERER) : nullptr)
        name = std::string(reinterpret_cast<const char*>(s));
      SDL_GL_DeleteContext(context);
    }
    SDL_DestroyWindow(probe);
    return name;
  }

  // The hints SDL reads when it makes the renderer. The software renderer draws straight into
  // the window's pixels (with framebuffer acceleration SDL would push every frame through a GL
  // texture: about 9 ms a frame and some 90 MB of driver memory).
  static void ApplyRendererHints(const sdl::RendererDecision& _choice) {
    if (_choice.driverHint)
      SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, _choice.driverHint->c_str(),
                              SDL_HINT_OVERRIDE);
    else
      SDL_ResetHint(SDL_HINT_RENDER_DRIVER);  // back to SDL_RENDER_DRIVER, which names it
    if (_choice.kind == sdl::RendererKind::Software)
      SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_OVERRIDE);
  }

  // The window's icon is one of the game's pictures, drawn like every other.
  void SetIcon() {
    constexpr int kSide = 64;
    std::vector<uint32_t> px(kSide * kSide);
    if (options_.iconPicture.empty() ||
        !art::Render(options_.iconPicture, kSide, kSide, px.data(), kSide * 4))
      return;
    sdl::Unpremultiply(px.data(), kSide, kSide, kSide * 4);
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(px.data(), kSide, kSide, 32, kSide * 4,
                                                           SDL_PIXELFORMAT_ARGB8888);
    if (!icon) return;
    SDL_SetWindowIcon(window_, icon);
    SDL_FreeSurface(icon);
  }

  // Game area and screen facts from the renderer's real output size (pixels, not window
  // units: a high-density screen has more of them).
  bool UpdateLayout() {
    int ow = 0, oh = 0, ww = 0, wh = 0;
    SDL_GetRendererOutputSize(sdlRenderer_, &ow, &oh);
    SDL_GetWindowSize(window_, &ww, &wh);
    if (ow <= 0 || oh <= 0) return false;
    pixelScale_ = {ww > 0 ? float(ow) / ww : 1.0f, wh > 0 ? float(oh) / wh : 1.0f};
    const sdl::GameArea area = sdl::FitAspect(ow, oh, aspect_);
    const bool changed = !(area == area_);
    area_ = area;
    screen_.width = area.width;
    screen_.height = area.height;
    screen_.safeArea = {0, 0, float(area.width), float(area.height)};
    screen_.deviceModel = "Desktop";
    float ddpi = 0;
    const int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
    if (SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) != 0 || ddpi < 50 || ddpi > 600)
      ddpi = 96;
    screen_.dpi = ddpi * pixelScale_.y;
    return changed;
  }

  void Handle(Engine& engine, const SDL_Event& e) {
    switch (e.type) {
      case SDL_QUIT: engine.RequestQuit(); break;
      case SDL_APP_WILLENTERBACKGROUND: Away(engine); break;
      case SDL_APP_DIDENTERFOREGROUND: Back(engine); break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_SIZE_CHANGED:
          case SDL_WINDOWEVENT_RESIZED:
            if (UpdateLayout()) {
              engine.screen() = screen_;
              renderer_->OnResize();
            }
            dirty_ = true;
            break;
          case SDL_WINDOWEVENT_EXPOSED: dirty_ = true; break;
          case SDL_WINDOWEVENT_FOCUS_LOST: Away(engine); break;
          case SDL_WINDOWEVENT_FOCUS_GAINED: Back(engine); break;
          default: break;
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT)
          // A press in the bars beside the game is not a touch of the game.
          if (auto p = ToGame(e.button.x, e.button.y, sdl::OutsidePolicy::Ignore)) {
            engine.inputQueue().Push({InputEvent::Type::PointerDown, *p});
            pointerDown_ = true;
          }
        break;
      case SDL_MOUSEMOTION:
        // A held finger dragged past the edge stays on the edge.
        if (auto p = ToGame(e.motion.x, e.motion.y,
                            pointerDown_ ? sdl::OutsidePolicy::Clamp : sdl::OutsidePolicy::Ignore))
          engine.inputQueue().Push({InputEvent::Type::PointerMove, *p});
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT && pointerDown_) {
          if (auto p = ToGame(e.button.x, e.button.y, sdl::OutsidePolicy::Clamp))
            engine.inputQueue().Push({InputEvent::Type::PointerUp, *p});
          pointerDown_ = false;
        }
        break;
      case SDL_KEYDOWN:
        // Letters and digits reach the game as keys (developer tools read them); repeats
        // of a held key do not.
        if (!e.key.repeat && ((e.key.keysym.sym >= SDLK_a && e.key.keysym.sym <= SDLK_z) ||
                              (e.key.keysym.sym >= SDLK_0 && e.key.keysym.sym <= SDLK_9))) {
          InputEvent key{InputEvent::Type::Key, {}};
          key.key = char(e.key.keysym.sym);
          engine.inputQueue().Push(key);
        }
        // Backspace edits the text field on show.
        if (e.key.keysym.sym == SDLK_BACKSPACE) {
          InputEvent erase{InputEvent::Type::Text, {}};
          erase.text = "\b";
          engine.inputQueue().Push(erase);
        }
        break;
      case SDL_TEXTINPUT: {
        InputEvent typed{InputEvent::Type::Text, {}};
        typed.text = e.text.text;
        engine.inputQueue().Push(typed);
        break;
      }
      case SDL_KEYUP:
        if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK)
          engine.inputQueue().Push({InputEvent::Type::BackKey, {}});
        break;
      default: break;
    }
  }

  std::optional<Vec2> ToGame(int x, int y, sdl::OutsidePolicy outside) const {
    return sdl::WindowToGame({float(x), float(y)}, pixelScale_, area_, outside);
  }

  // Losing focus is the phone's going to the background: the game pauses and the time away
  // is handed to it when it comes back, so the game keeps time meanwhile.
  void Away(Engine& engine) {
    if (engine.paused() || engine.hasQuit()) return;
    engine.Pause();
    pausedByUs_ = true;
    awaySince_ = SDL_GetPerformanceCounter();
  }

  void Back(Engine& engine) {
    if (!pausedByUs_ || !engine.paused()) return;
    pausedByUs_ = false;
    const Uint64 now = SDL_GetPerformanceCounter();
    engine.Resume(Seconds(now - awaySince_));
    // The absence is the clock's skip, not one long frame.
    lastFrame_ = now;
    // A finger held when the focus went was let go somewhere else.
    if (pointerDown_) {
      pointerDown_ = false;
      engine.inputQueue().Push({InputEvent::Type::PointerUp, engine.input().pointerPosition});
    }
    dirty_ = true;
  }

  SDL_Window* window_ = nullptr;
  GlProbe glProbe_;  // the GL probe's process while Init runs
  SDL_Renderer* sdlRenderer_ = nullptr;
  sdl::RendererKind rendererKind_ = sdl::RendererKind::Software;
  std::string rendererDriver_;  // SDL's name of the render driver: "software", "opengl", ...
  std::string rendererReason_;
  std::unique_ptr<sdl::Renderer> renderer_;
  SdlOptions options_;
  ScreenState screen_;
  sdl::GameArea area_;
  Vec2 pixelScale_{1, 1};
  float aspect_ = 9.0f / 16.0f;
  Uint64 lastFrame_ = 0;
  Uint64 awaySince_ = 0;
  bool fixedFrames_ = false;
  bool pointerDown_ = false;
  bool pausedByUs_ = false;
  bool dirty_ = true;
  bool drawn_ = false;
  bool sdl_ = false, ttf_ = false, img_ = false;
};

}  // namespace

std::unique_ptr<Backend> MakeSdlBackend(const SdlOptions& options, std::string* error) {
  auto backend = std::make_unique<SdlBackend>();
  if (!backend->Init(options, error)) return nullptr;
  return backend;
}

}  // namespace mm
