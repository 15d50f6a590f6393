// Which SDL renderer draws the game: the accelerated one where the graphics driver is real
// hardware (a player's desktop, every phone), the software one where the only OpenGL is a CPU
// rasterizer or there is none, since there a GL round trip costs more than it saves. SDL's own
// SDL_RENDER_DRIVER and the --renderer flag override the choice. Pure functions (no SDL), so
// every case can be tested by table; the backend gathers the inputs and applies the choice.
// Owns: the decision and the sentence that explains it. Relies on: nothing but the inputs.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "platform/backends/Backend.h"

namespace mm::sdl {

enum class RendererKind { Software, Accelerated };

// The word the flag, the dump and the log use for a kind: "software" or "accelerated".
const char* RendererKindName(RendererKind _kind);

struct RendererInputs {
  RendererRequest flag = RendererRequest::Auto;  // --renderer
  std::string renderDriverVariable;              // SDL_RENDER_DRIVER; empty when unset
  std::string videoDriver;                       // SDL's video driver: "x11", "offscreen", ...
  // GL_RENDERER of a throw-away context; none when there is no GL or it was not asked.
  std::optional<std::string> glRenderer;
};

struct RendererDecision {
  RendererKind kind = RendererKind::Software;
  // The SDL render driver to ask for by name, overriding SDL_RENDER_DRIVER: "software" or
  // "" (any accelerated one); none keeps SDL_RENDER_DRIVER as it is (it names the driver).
  std::optional<std::string> driverHint;
  std::string reason;
  bool operator==(const RendererDecision&) const = default;
};

// Whether the decision waits on the GL driver's name: not when it is forced (flag or
// SDL_RENDER_DRIVER) nor on a video driver without a screen (offscreen, dummy).
bool NeedsGlProbe(const RendererInputs& _in);

// Whether a GL_RENDERER string names a rasterizer that runs on the CPU.
bool IsSoftwareRasterizer(std::string_view _glRenderer);

RendererDecision ChooseRenderer(const RendererInputs& _in);

}  // namespace mm::sdl
