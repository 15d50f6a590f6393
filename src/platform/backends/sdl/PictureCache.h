// Pictures as SDL textures. Each (picture id, pixel width, pixel height, look) is drawn once
// with the art module at exactly that size and kept, so that the frame can copy it unscaled
// (the software renderer copies scaled textures about four times slower). The cache is
// bounded by bytes and forgets the pictures used longest ago, never one used this frame.
// It also makes the few pictures the engine itself needs: rounded rectangles for plain
// interface panels, a soft dot and a four-point spark for particles.
// Turned and mirrored copies are made the same way, once, by cairo: a picture drawn at an
// angle is copied from the copy made at the nearest of a fixed set of angle steps (the
// software renderer's own rotation costs about ten times an upright copy), and a mirrored
// one from its mirrored copy. Pictures a screen will show can be asked for ahead: worker
// threads draw them and the frames that follow upload them, a few at a time. Relies on art::Render
// (cairo, premultiplied ARGB) and SDL textures.
#pragma once
#include <SDL.h>

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/backends/sdl/WrittenTextures.h"

namespace mm::sdl {

enum class PictureLook : uint8_t { Normal, Grey };

struct CachedPicture {
  SDL_Texture* texture = nullptr;
  int width = 0, height = 0;
  PictureLook look = PictureLook::Normal;
  bool opaque = false;    // every pixel fully opaque: copied without blending
  uint64_t lastUsed = 0;  // frame number
  // Unique to this texture for the cache's life (a texture's address may be reused once it
  // is freed), so copies made from it can be keyed by it.
  uint64_t serial = 0;
  // A turned or mirrored copy: the upright size it was made from (width and height above are
  // the texture's, the turned picture's bounding box), the angle step and the mirroring.
  // turn < 0: the upright picture itself.
  int16_t turn = -1;
  int16_t steps = 0;
  bool flipX = false, flipY = false;
  int uprightW = 0, uprightH = 0;
};

// Which turned copy stands for a drawing: the step index of `degrees` (counter-clockwise) in
// `steps` steps a turn, and the mirroring.
struct Turn {
  int step = 0;
  int steps = 1;
  bool flipX = false, flipY = false;
  bool operator==(const Turn&) const = default;
};
// The number of angle steps for a picture of this size: fine enough that its rim moves about
// two pixels a step, 24 to 180 steps a turn.
int TurnSteps(int width, int height);
// The turn step for an angle; `symmetry` folds pictures that look the same turned by 360 /
// symmetry degrees (4 for a four-point spark).
Turn TurnOf(float degrees, int steps, bool flipX, bool flipY, int symmetry = 1);

// Id of the engine's own rounded rectangle of a corner radius in pixels (white, tinted when drawn).
std::string RoundedRectId(int radiusPx);
// Id of the engine's own soft round dot (white), for particles whose picture is not drawn.
inline constexpr const char* kDotId = "#dot";
// Id of the engine's own four-point spark (white), the glint of effects.
inline constexpr const char* kSparkId = "#spark";
// How many times a turn an engine picture repeats itself (0: round, any angle looks the same).
int EngineSymmetry(std::string_view id);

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
  // The turned or mirrored copy of the picture at upright size width x height, if made.
  CachedPicture* FindTurned(std::string_view id, int width, int height, PictureLook look,
                            const Turn& turn);
  // Makes it now (or returns it).
  CachedPicture* MakeTurned(std::string_view id, int width, int height, PictureLook look,
                            const Turn& turn);
  // A turned copy already made within `reach` steps of `turn` with the same mirroring.
  CachedPicture* NearTurned(std::string_view id, int width, int height, PictureLook look,
                            const Turn& turn, int reach);

  // Draws the picture at this size on a worker thread (nothing if it is made or asked for).
  // An urgent one (a frame is showing a stand-in for it) goes ahead of those asked ahead.
  enum class Need : uint8_t { Ahead, Urgent };
  void Prewarm(std::string_view id, int width, int height, Need need = Need::Ahead);
  // Uploads pictures the workers finished, for at most `budgetMs` of this frame.
  void UploadPrewarmed(double budgetMs);
  // Waits for every picture asked for and uploads them all.
  void FinishPrewarm();
  size_t prewarmPending() const;

  void BeginFrame();  // starts a frame: counts uses and drawing time afresh
  void EndFrame();    // forgets the longest unused pictures while over budget
  void SetBudget(size_t _bytes) { budget_ = _bytes; }
  void Clear();

  uint64_t frame() const { return frame_; }
  size_t bytes() const { return bytes_; }
  size_t count() const;
  double drawMsThisFrame() const { return drawMs_; }  // time spent in cairo this frame
  int madeThisFrame() const { return made_; }
  // Textures given pixels so far (a frame that shows one is a new picture).
  uint64_t uploads() const { return uploads_; }
  // Each texture made is noted here (see WrittenTextures.h).
  void NoteWritesIn(WrittenTextures* _written) { written_ = _written; }
  static constexpr int kMaxSide = 4096;

 private:
  struct IdHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  CachedPicture* Touch(CachedPicture* p);
  // Renders the upright picture into scratch_ (premultiplied). False for an unknown id.
  bool RenderUpright(std::string_view id, int width, int height);
  CachedPicture* Keep(std::string_view id, CachedPicture entry);
  // Straightens, greys if asked and uploads premultiplied pixels as a new texture.
  CachedPicture* Upload(std::string_view id, int width, int height, PictureLook look,
                        uint32_t* pixels, double startedMs);
  // Uploads pixels already straightened (by Unpremultiply, which said whether all are opaque).
  CachedPicture* UploadStraight(std::string_view id, int width, int height, PictureLook look,
                                const uint32_t* pixels, bool opaque, double startedMs);

  struct Pool;
  std::unique_ptr<Pool> pool_;
  struct Upright {
    std::string key;
    std::vector<uint32_t> pixels;  // premultiplied, as drawn
  };
  static constexpr size_t kUprightsKept = 8;
  std::vector<Upright> uprights_;
  SDL_Renderer* renderer_;
  size_t budget_;
  size_t bytes_ = 0;
  uint64_t frame_ = 1;
  uint64_t nextSerial_ = 1;
  double drawMs_ = 0;
  int made_ = 0;
  uint64_t uploads_ = 0;
  WrittenTextures* written_ = nullptr;
  // A deque per id: pictures keep their place while turned copies of the same id are added.
  std::unordered_map<std::string, std::deque<CachedPicture>, IdHash, std::equal_to<>> byId_;
  std::vector<uint32_t> scratch_;
};

// Premultiplied ARGB (cairo's) to straight ARGB in place, as SDL's blending expects; returns
// true when every pixel is fully opaque.
bool Unpremultiply(uint32_t* pixels, int width, int height, int strideBytes);

}  // namespace mm::sdl
