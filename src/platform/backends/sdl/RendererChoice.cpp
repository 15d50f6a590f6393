// The renderer decision (see RendererChoice.h).
#include "platform/backends/sdl/RendererChoice.h"

#include <algorithm>
#include <cctype>

namespace mm::sdl {
namespace {

std::string Lower(std::string_view _s) {
  std::string out(_s);
  // The lambda takes an unsigned char because std::tolower is undefined for negative values, which
  // a byte above 127 would give where char is signed.
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

bool ScreenlessVideoDriver(const std::string& _videoDriver) {
  const std::string v = Lower(_videoDriver);
  return v == "offscreen" || v == "dummy";
}

}  // namespace

const char* RendererKindName(RendererKind _kind) {
  return _kind == RendererKind::Accelerated ? "accelerated" : "software";
}

// Mirrors the early exits of ChooseRenderer, so the two must change together: were this false for
// a case that gets as far as the GL checks there, glRenderer would stay empty and the choice would
// fall to software with "no GL driver".
bool NeedsGlProbe(const RendererInputs& _in) {
  return _in.flag == RendererRequest::Auto && _in.renderDriverVariable.empty() &&
         !ScreenlessVideoDriver(_in.videoDriver);
}

bool IsSoftwareRasterizer(std::string_view _glRenderer) {
  // Mesa's three CPU rasterizers, and the ones other systems fall back to without a driver.
  static constexpr std::string_view kNames[] = {"llvmpipe",
                                                "softpipe",
                                                "swrast",
                                                "software rasterizer",
                                                "swiftshader",
                                                "gdi generic",
                                                "apple software renderer",
                                                "microsoft basic render driver"};
  const std::string s = Lower(_glRenderer);
  // A substring search, since drivers add details to the name: "llvmpipe (LLVM, 256 bits)" matches
  // "llvmpipe". Only the input is lowered, so a new entry in kNames must be lower case.
  return std::any_of(std::begin(kNames), std::end(kNames),
                     [&](std::string_view n) { return s.find(n) != std::string::npos; });
}

RendererDecision ChooseRenderer(const RendererInputs& _in) {
  // The command line is the nearer wish: it wins over the environment.
  if (_in.flag == RendererRequest::Software)
    return {RendererKind::Software, "software", "chosen by --renderer software"};
  if (_in.flag == RendererRequest::Accelerated) {
    // SDL_RENDER_DRIVER may still say which accelerated driver.
    const bool named =
        !_in.renderDriverVariable.empty() && Lower(_in.renderDriverVariable) != "software";
    // With "opengles2" in the variable the hint is none and that driver stands; with "software" or
    // nothing it is "", which keeps the variable from undoing the flag.
    return {RendererKind::Accelerated, named ? std::nullopt : std::optional<std::string>(""),
            "chosen by --renderer accelerated"};
  }
  if (!_in.renderDriverVariable.empty()) {
    const bool software = Lower(_in.renderDriverVariable) == "software";
    return {software ? RendererKind::Software : RendererKind::Accelerated, std::nullopt,
            "SDL_RENDER_DRIVER is " + _in.renderDriverVariable};
  }
  if (ScreenlessVideoDriver(_in.videoDriver))
    return {RendererKind::Software, "software",
            "the " + Lower(_in.videoDriver) + " video driver has no screen to accelerate"};
  // Tested before the name is dereferenced below; a missing name and an empty one count alike.
  if (!_in.glRenderer || _in.glRenderer->empty())
    return {RendererKind::Software, "software", "no GL driver"};
  if (IsSoftwareRasterizer(*_in.glRenderer))
    return {RendererKind::Software, "software",
            "GL driver is " + *_in.glRenderer + ", a software rasterizer"};
  // Reached by a non-empty name that matches nothing in kNames, so an unknown driver counts as
  // hardware.
  return {RendererKind::Accelerated, "", "GL driver is " + *_in.glRenderer + ", graphics hardware"};
}

}  // namespace mm::sdl
