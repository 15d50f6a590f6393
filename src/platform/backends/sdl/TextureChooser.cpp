// Which texture a drawable is drawn from (see TextureChooser.h).
#include "platform/backends/sdl/TextureChooser.h"

#include <algorithm>

namespace mm::sdl {

TextureChooser::Site& TextureChooser::SiteOf(uint64_t site) {
  auto& slot = sites_[site];
  if (!slot) slot = std::make_unique<Site>();
  return *slot;
}

CachedPicture* TextureChooser::Picture(uint64_t siteId, const std::string& id, PictureLook look,
                                       int w, int h, int restW, int restH) {
  if (w < 1 || h < 1) return nullptr;
  Site& s = SiteOf(siteId);
  const bool same = s.key == id && s.w == w && s.h == h && s.look == look;
  s.stable = same ? s.stable + 1 : 0;
  if (!same) {
    if (s.key != id) s.key = id;
    s.w = w;
    s.h = h;
    s.look = look;
  }
  s.seen = pictures_.frame();

  if (CachedPicture* exact = pictures_.Find(id, w, h, look)) return exact;
  // Rounding makes a moving or tiled picture a pixel wider now and then: a neighbour size
  // does until the new size has held still.
  if (s.stable < kStableFrames)
    if (CachedPicture* near = pictures_.Neighbour(id, w, h, look)) return near;
  const int maxW = std::min(PictureCache::kMaxSide, 2 * std::max(areaW_, 64));
  const int maxH = std::min(PictureCache::kMaxSide, 2 * std::max(areaH_, 64));
  const bool budget = pictures_.drawMsThisFrame() < kRemakeBudgetMs;
  if (w > maxW || h > maxH) {
    // Far larger than the screen: never made at that size, only stretched.
    if (CachedPicture* any = pictures_.Closest(id, w, h, look)) return any;
    return pictures_.Make(id, std::min(w, maxW), std::min(h, maxH), look);
  }
  if (s.stable >= kStableFrames && budget)
    if (CachedPicture* made = pictures_.Make(id, w, h, look)) return made;

  const bool restSane = restW >= 1 && restH >= 1 && restW <= maxW && restH <= maxH;
  if (restSane && (restW != w || restH != h)) {
    if (CachedPicture* rest = pictures_.Find(id, restW, restH, look)) return rest;
    if (CachedPicture* rest = MakeOrAsk(id, restW, restH, look)) return rest;
  }
  CachedPicture* stand = pictures_.Closest(id, w, h, look);
  if (!stand) return MakeOrAsk(id, w, h, look);
  // A stand-in much smaller than the drawable would look blurred: make it properly if there
  // is time left in this frame.
  if ((stand->width * 4 < w * 3 || stand->height * 4 < h * 3) && budget)
    if (CachedPicture* made = pictures_.Make(id, w, h, look)) return made;
  return stand;
}

CachedPicture* TextureChooser::MakeOrAsk(const std::string& id, int w, int h, PictureLook look) {
  const bool workers = look == PictureLook::Normal && (id.empty() || id[0] != '#');
  // Large pictures (panels, backdrops) cost most: they always go to the workers.
  const bool large = int64_t(w) * h > kLargePicturePixels;
  if (!workers || (!large && pictures_.drawMsThisFrame() < kRemakeBudgetMs))
    return pictures_.Make(id, w, h, look);
  pictures_.Prewarm(id, w, h, PictureCache::Need::Urgent);
  return nullptr;
}

CachedText* TextureChooser::Text(uint64_t siteId, const std::string& text, const TextLook& look,
                                 const TextLook& restLook, float* drawScale) {
  *drawScale = 1;
  if (look.pixelSize == restLook.pixelSize && look.boxWidth == restLook.boxWidth &&
      look.boxHeight == restLook.boxHeight)
    return texts_.Get(text, look);
  Site& s = SiteOf(siteId);
  const bool same = s.key == text && s.w == look.pixelSize && s.h == look.boxWidth;
  s.stable = same ? s.stable + 1 : 0;
  if (!same) {
    s.key = text;
    s.w = look.pixelSize;
    s.h = look.boxWidth;
  }
  s.seen = pictures_.frame();
  if (CachedText* exact = texts_.Find(text, look)) return exact;
  if (s.stable >= kStableFrames || look.pixelSize < 4 || restLook.pixelSize <= 0)
    return texts_.Get(text, look);
  CachedText* rest = texts_.Get(text, restLook);
  if (rest) *drawScale = float(look.pixelSize) / float(restLook.pixelSize);
  return rest;
}

void TextureChooser::ForgetUnseen(uint64_t frame, uint64_t memoryFrames) {
  for (auto it = sites_.begin(); it != sites_.end();)
    it = it->second->seen + memoryFrames < frame ? sites_.erase(it) : std::next(it);
}

}  // namespace mm::sdl
