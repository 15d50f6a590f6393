// Pictures as SDL textures. Each (picture id, pixel width, pixel height, look) is drawn once
// with the art module at exactly that size and kept, so that the frame can copy it unscaled
// (the software renderer copies scaled textures about four times slower). The cache is
// bounded by bytes and forgets the pictures used longest ago, never one used this frame.
// It also makes the few pictures the engine itself needs: rounded rectangles for plain
// interface panels. Relies on art::Render (cairo, premultiplied ARGB) and SDL textures.
#pragma once
#include <SDL.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace mm::sdl {

enum class PictureLook : uint8_t { Normal, Grey };

struct CachedPicture {
  SDL_Texture* texture = nullptr;
  int width = 0, height = 0;
  PictureLook look = PictureLook::Normal;
  bool opaque = false;    // every pixel fully opaque: copied without blending
  uint64_t lastUsed = 0;  // frame number
};

// Id of the engine's own rounded rectangle of a corner radius in pixels (white, tinted when drawn).
std::string RoundedRectId(int radiusPx);
// Id of the engine's own soft round dot (white), for particles whose picture is not drawn.
inline constexpr const char* kDotId = "#dot";

class PictureCache {
 public:
  PictureCache(SDL_Renderer* renderer, size_t budgetBytes);
  ~PictureCache();
  PictureCache(const PictureCache&) = delete;
  PictureCache& operator=(const PictureCache&) = delete;

  // The picture at exactly this size, if it was made already.
  CachedPicture* Find(std::string_view id, int width, int height, PictureLook look);
  // Makes the picture at this size now (or returns the one already made). Null for an unknown
  // id or an unusable size.
  CachedPicture* Make(std::string_view id, int width, int height, PictureLook look);
  // A made picture at most a pixel wider or narrower (and taller or shorter): copied at its
  // own size it is as good as exact.
  CachedPicture* Neighbour(std::string_view id, int width, int height, PictureLook look);
  // The made picture of `id` that best stands in for width x height when drawn scaled: the
  // smallest one at least that large, else the largest one. Null if none was made.
  CachedPicture* Closest(std::string_view id, int width, int height, PictureLook look);

  void BeginFrame();  // starts a frame: counts uses and drawing time afresh
  void EndFrame();    // forgets the longest unused pictures while over budget
  void Clear();

  uint64_t frame() const { return frame_; }
  size_t bytes() const { return bytes_; }
  size_t count() const;
  double drawMsThisFrame() const { return drawMs_; }  // time spent in cairo this frame
  int madeThisFrame() const { return made_; }
  static constexpr int kMaxSide = 4096;

 private:
  struct IdHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  CachedPicture* Touch(CachedPicture* p);

  SDL_Renderer* renderer_;
  size_t budget_;
  size_t bytes_ = 0;
  uint64_t frame_ = 1;
  double drawMs_ = 0;
  int made_ = 0;
  std::unordered_map<std::string, std::vector<CachedPicture>, IdHash, std::equal_to<>> byId_;
  std::vector<uint32_t> scratch_;
};

// Premultiplied ARGB (cairo's) to straight ARGB in place, as SDL's blending expects; returns
// true when every pixel is fully opaque.
bool Unpremultiply(uint32_t* pixels, int width, int height, int strideBytes);

}  // namespace mm::sdl
