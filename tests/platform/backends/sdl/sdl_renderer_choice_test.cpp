// The renderer choice: the flag over SDL_RENDER_DRIVER over the graphics driver found, the
// software renderer wherever the only GL is a CPU rasterizer or there is none, the GL probe
// only where its answer decides, and a reason that says which input decided.
#include <gtest/gtest.h>

#include "platform/backends/sdl/RendererChoice.h"

namespace mm::sdl {
namespace {

constexpr auto AUTO = RendererRequest::Auto;
constexpr auto SOFT = RendererRequest::Software;
constexpr auto ACCEL = RendererRequest::Accelerated;
constexpr auto S = RendererKind::Software;
constexpr auto A = RendererKind::Accelerated;
const std::optional<std::string> NO_GL;
const std::optional<std::string> KEEP;  // SDL_RENDER_DRIVER names the driver itself

TEST(SdlRendererChoice, TheFlagThenTheVariableThenTheDriverDecide) {
  const std::string llvm = "llvmpipe (LLVM 15.0.6, 256 bits)";
  const std::string gpu = "AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49)";
  struct Case {
    RendererRequest flag;
    std::string variable, video;
    std::optional<std::string> gl;
    bool probe;
    RendererDecision want;
  };
  const Case cases[] = {
      // The driver found decides when nothing forces the choice.
      {AUTO,
       "",
       "x11",
       llvm,
       true,
       {S, "software", "GL driver is " + llvm + ", a software rasterizer"}},
      {AUTO,
       "",
       "x11",
       "softpipe",
       true,
       {S, "software", "GL driver is softpipe, a software rasterizer"}},
      {AUTO,
       "",
       "wayland",
       "Software Rasterizer",
       true,
       {S, "software", "GL driver is Software Rasterizer, a software rasterizer"}},
      {AUTO, "", "x11", gpu, true, {A, "", "GL driver is " + gpu + ", graphics hardware"}},
      {AUTO, "", "Android", "Mali-G78", true, {A, "", "GL driver is Mali-G78, graphics hardware"}},
      {AUTO, "", "x11", NO_GL, true, {S, "software", "no GL driver"}},
      {AUTO, "", "x11", "", true, {S, "software", "no GL driver"}},
      // A screenless video driver draws in software and never asks GL.
      {AUTO,
       "",
       "offscreen",
       NO_GL,
       false,
       {S, "software", "the offscreen video driver has no screen to accelerate"}},
      {AUTO,
       "",
       "dummy",
       gpu,
       false,
       {S, "software", "the dummy video driver has no screen to accelerate"}},
      // SDL's own variable, as SDL reads it (it also names the accelerated driver).
      {AUTO, "software", "x11", NO_GL, false, {S, KEEP, "SDL_RENDER_DRIVER is software"}},
      {AUTO, "opengles2", "x11", NO_GL, false, {A, KEEP, "SDL_RENDER_DRIVER is opengles2"}},
      {AUTO, "opengl", "offscreen", NO_GL, false, {A, KEEP, "SDL_RENDER_DRIVER is opengl"}},
      // The flag wins over everything; accelerated keeps a driver the variable names.
      {SOFT, "opengl", "x11", gpu, false, {S, "software", "chosen by --renderer software"}},
      {SOFT, "", "x11", NO_GL, false, {S, "software", "chosen by --renderer software"}},
      {ACCEL, "", "offscreen", NO_GL, false, {A, "", "chosen by --renderer accelerated"}},
      {ACCEL, "software", "x11", llvm, false, {A, "", "chosen by --renderer accelerated"}},
      {ACCEL, "opengles2", "x11", NO_GL, false, {A, KEEP, "chosen by --renderer accelerated"}},
  };
  for (const Case& c : cases) {
    const RendererInputs in{c.flag, c.variable, c.video, c.gl};
    const std::string label = c.variable + "/" + c.video + "/" + c.gl.value_or("no GL");
    EXPECT_EQ(NeedsGlProbe(in), c.probe) << label;
    const RendererDecision got = ChooseRenderer(in);
    EXPECT_EQ(got.kind, c.want.kind) << label;
    EXPECT_EQ(got.driverHint, c.want.driverHint) << label;
    EXPECT_EQ(got.reason, c.want.reason) << label;
  }
}

TEST(SdlRendererChoice, KnowsTheCpuRasterizersByName) {
  for (const char* name :
       {"llvmpipe (LLVM 15.0.6, 256 bits)", "LLVMPIPE", "softpipe", "Mesa swrast",
        "Software Rasterizer", "GDI Generic", "Google SwiftShader", "Apple Software Renderer",
        "Microsoft Basic Render Driver"})
    EXPECT_TRUE(IsSoftwareRasterizer(name)) << name;
  for (const char* name :
       {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", "NVIDIA GeForce GTX 1080/PCIe/SSE2",
        "Adreno (TM) 650", "Apple M1", "virgl", ""})
    EXPECT_FALSE(IsSoftwareRasterizer(name)) << name;
}

}  // namespace
}  // namespace mm::sdl
