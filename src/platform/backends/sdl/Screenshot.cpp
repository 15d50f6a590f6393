// Screenshots (see Screenshot.h). Reading pixels back and encoding a PNG take tens and
// hundreds of milliseconds, so this is for tools and tests, never for the frame loop.
#include "platform/backends/sdl/Screenshot.h"

#include <SDL.h>
#include <SDL_image.h>

namespace mm::sdl {

namespace {
bool Fail(std::string* error, const std::string& why) {
  if (error) *error = why;
  return false;
}
}  // namespace

bool SaveRendererPng(SDL_Renderer* renderer, const GameArea& area, const std::string& path,
                     std::string* error) {
  if (!renderer || area.width <= 0 || area.height <= 0)
    return Fail(error, "nothing has been drawn");
  std::vector<uint32_t> pixels(size_t(area.width) * size_t(area.height));
  // The rectangle is in output coordinates, so read with the whole output as the viewport.
  SDL_Rect viewport;
  SDL_RenderGetViewport(renderer, &viewport);
  SDL_RenderSetViewport(renderer, nullptr);
  SDL_Rect rect{area.x, area.y, area.width, area.height};
  const int rc = SDL_RenderReadPixels(renderer, &rect, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                                      area.width * 4);
  SDL_RenderSetViewport(renderer, &viewport);
  if (rc != 0) return Fail(error, std::string("cannot read the frame back: ") + SDL_GetError());
  for (auto& p : pixels) p |= 0xFF000000u;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      pixels.data(), area.width, area.height, 32, area.width * 4, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) return Fail(error, SDL_GetError());
  const int saved = IMG_SavePNG(surface, path.c_str());
  SDL_FreeSurface(surface);
  if (saved != 0) return Fail(error, "cannot write " + path + ": " + IMG_GetError());
  return true;
}

bool LoadPng(const std::string& path, PngImage* out, std::string* error) {
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (!loaded) return Fail(error, "cannot read " + path + ": " + IMG_GetError());
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  if (!argb) return Fail(error, SDL_GetError());
  out->width = argb->w;
  out->height = argb->h;
  out->pixels.resize(size_t(argb->w) * size_t(argb->h));
  SDL_LockSurface(argb);
  for (int y = 0; y < argb->h; ++y)
    SDL_memcpy(&out->pixels[size_t(y) * size_t(argb->w)],
               static_cast<uint8_t*>(argb->pixels) + size_t(y) * argb->pitch, size_t(argb->w) * 4);
  SDL_UnlockSurface(argb);
  SDL_FreeSurface(argb);
  return true;
}

}  // namespace mm::sdl
