// Screenshots: the game area of the last frame read back from the renderer and written as
// PNG with SDL_image, and a PNG reader for tests and tools that look at what was written.
// Callers need no SDL headers.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/backends/sdl/Letterbox.h"

struct SDL_Renderer;

namespace mm::sdl {

// Reads `area` of the renderer's output and writes it to `path` as an opaque PNG.
bool SaveRendererPng(SDL_Renderer* renderer, const GameArea& area, const std::string& path,
                     std::string* error);

struct PngImage {
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;  // 0xAARRGGBB, rows top to bottom
  uint32_t At(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
};
bool LoadPng(const std::string& path, PngImage* out, std::string* error);

}  // namespace mm::sdl
