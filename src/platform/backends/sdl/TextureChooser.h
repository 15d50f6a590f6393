// Which texture a drawable is drawn from. Pictures and texts are made at exactly the size they
// show, but a drawable whose size moves (a punch, a pop-in, a counter growing) would make a
// new texture every frame: while its size moves it is drawn from a stand-in (a neighbour
// size, the size it has at rest, or the closest made), and made crisp at its size once that
// size has held still for two frames. A picture seen for the first time is made in the frame
// while the frame's drawing time allows, else asked of the workers and shown a frame or two
// later, so that a screen full of new pictures never stalls one frame.
// Owns: per drawing site (the drawing component's id) the size it last drew at and for how
// many frames that size has held.
// Relies on: PictureCache and TextCache (finding, making and asking for textures) and the
// drawing time the picture cache has spent this frame.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/backends/sdl/PictureCache.h"
#include "platform/backends/sdl/TextCache.h"

namespace mm::sdl {

class TextureChooser {
 public:
  // A size that held still this many frames is made at exactly that size.
  static constexpr int kStableFrames = 2;
  // Drawing time per frame allowed for pictures that only replace a stand-in.
  static constexpr double kRemakeBudgetMs = 6.0;
  // Pictures above this many pixels are never drawn inside a frame when workers can.
  static constexpr int64_t kLargePicturePixels = 512 * 512;

  TextureChooser(PictureCache& pictures, TextCache& texts) : pictures_(pictures), texts_(texts) {}

  // The game area's size this frame: pictures far larger than it are only ever stretched.
  void SetArea(int width, int height) {
    areaW_ = width;
    areaH_ = height;
  }
  // The texture for a picture drawn at w x h from `site`: the exact size when made, else a
  // stand-in while the size is moving. `rest` is the size it would have at scale 1.
  CachedPicture* Picture(uint64_t site, const std::string& id, PictureLook look, int w, int h,
                         int restW, int restH);
  // The texture for a text drawn with `look` from `site`; while its size moves, the text at
  // `restLook`, to be drawn scaled by *drawScale.
  CachedText* Text(uint64_t site, const std::string& text, const TextLook& look,
                   const TextLook& restLook, float* drawScale);
  // The picture made now, or asked of the workers (null until they are done).
  CachedPicture* MakeOrAsk(const std::string& id, int w, int h, PictureLook look);

  // Forgets every site (a new scene, a new window size).
  void Clear() { sites_.clear(); }
  // Forgets sites not drawn for `memoryFrames`.
  void ForgetUnseen(uint64_t frame, uint64_t memoryFrames);

 private:
  struct Site {
    std::string key;  // picture id or text
    int w = 0, h = 0;
    PictureLook look = PictureLook::Normal;
    int stable = 0;
    uint64_t seen = 0;
  };
  Site& SiteOf(uint64_t site);

  PictureCache& pictures_;
  TextCache& texts_;
  int areaW_ = 0, areaH_ = 0;
  std::unordered_map<uint64_t, std::unique_ptr<Site>> sites_;
};

}  // namespace mm::sdl
