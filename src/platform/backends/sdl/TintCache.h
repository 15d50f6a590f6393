// Pictures with a steady tint multiplied into their own texture. The software renderer
// blends a tinted copy about five times slower than a plain one, so a picture drawn with the
// same tint on two frames running gets a copy with that tint baked in, drawn plainly from
// then on. Tints that change every frame (fades, flashes) never hold for two frames and are
// drawn tinted as they come. Copies are bounded by bytes and forgotten when not drawn for a
// while.
// Owns: the tinted textures, keyed by the picture's serial and the tint (never by address: a
// freed texture's address is reused).
// Relies on: SDL_Renderer with render targets, CachedPicture (texture, size, serial).
#pragma once
#include <SDL.h>

#include <cstdint>
#include <unordered_map>

#include "platform/backends/sdl/PictureCache.h"
#include "platform/backends/sdl/WrittenTextures.h"

namespace mm::sdl {

class TintCache {
 public:
  TintCache(SDL_Renderer* renderer, size_t budgetBytes)
      : renderer_(renderer), budgetBytes_(budgetBytes) {}
  ~TintCache() { Clear(); }
  TintCache(const TintCache&) = delete;
  TintCache& operator=(const TintCache&) = delete;

  // The picture with `tint` baked in, or null while the tint has not held for two frames
  // running (or the budget is spent): draw the picture tinted then. Counts the picture as
  // drawn with that tint on `frame`.
  SDL_Texture* Get(const CachedPicture& pic, SDL_Color tint, uint64_t frame);
  // Copies not drawn for a while go.
  void ForgetUnused(uint64_t frame);
  void Clear();

  size_t bytes() const { return bytes_; }
  void SetBudget(size_t _bytes) { budgetBytes_ = _bytes; }
  // Tinted copies made so far.
  uint64_t made() const { return made_; }
  // Each copy made is noted here (see WrittenTextures.h).
  void NoteWritesIn(WrittenTextures* _written) { written_ = _written; }
  size_t copies() const;  // textures made and kept

 private:
  struct Copy {
    SDL_Texture* texture = nullptr;
    uint64_t lastFrame = 0;
    int streak = 0;  // frames running it was drawn
  };
  void Forget(uint64_t frame, bool all);

  SDL_Renderer* renderer_;
  size_t budgetBytes_;
  std::unordered_map<uint64_t, Copy> copies_;  // by picture serial and tint
  size_t bytes_ = 0;
  uint64_t made_ = 0;
  WrittenTextures* written_ = nullptr;
};

}  // namespace mm::sdl
