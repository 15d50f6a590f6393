// The world's still layer (see StillLayer.h).
#include "platform/backends/sdl/StillLayer.h"

#include <algorithm>

namespace mm::sdl {

namespace {
bool Overlap(const SDL_Rect& a, const SDL_Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}
}  // namespace

void StillLayer::BeginFrame(size_t items) {
  entries_.clear();
  entries_.reserve(items);
}

void StillLayer::AddAnywhere() {
  Entry e;
  e.anywhere = true;
  entries_.push_back(e);
}

void StillLayer::AddNothing() { entries_.push_back(Entry{}); }

void StillLayer::AddSprite(uint64_t id, uint64_t look, const SDL_Rect& box, uint64_t frame) {
  look |= 1;  // never 0, which means nothing drawn
  entries_.push_back(Entry{id, look, box, false});
  Still& st = still_[id];
  if (st.wait == 0) st.wait = kStillFrames;
  if (st.seen + 1 != frame && st.seen != frame) st.frames = 0;  // not met last frame
  if (st.look != look) {
    if (st.frames >= st.wait) st.wait = std::min(st.wait * 2, kLongestWait);
    st.look = look;
    st.frames = 0;
  } else if (st.seen != frame) {
    ++st.frames;
  }
  st.seen = frame;
}

// Marks in inLayer_ the sprites drawn from the layer: those still long enough (or, with
// `onlyLayered`, those the present layer holds with the look they have) that nothing drawn
// live before them overlaps.
void StillLayer::Classify(bool onlyLayered, int width, int height) {
  const size_t n = entries_.size();
  inLayer_.assign(n, 0);
  moving_.clear();
  const SDL_Rect whole{0, 0, width, height};
  for (size_t i = 0; i < n; ++i) {
    const Entry& e = entries_[i];
    if (e.anywhere) {
      moving_.push_back(whole);  // texts and particles: anywhere, as far as this goes
      continue;
    }
    if (e.look == 0) continue;  // draws nothing
    const Still& st = still_[e.id];
    bool join = st.exact && (onlyLayered ? st.layerGen == layerGen_ && st.layerLook == e.look
                                         : st.frames >= st.wait);
    for (size_t k = 0; join && k < moving_.size(); ++k)
      if (Overlap(moving_[k], e.box)) join = false;
    if (join)
      inLayer_[i] = 1;
    else
      moving_.push_back(e.box);
  }
}

StillLayer::Choice StillLayer::Choose(int width, int height, uint64_t frame) {
  const size_t n = entries_.size();
  // The present layer, if every sprite in it is still there, unchanged and not overlapped.
  bool keep = false;
  if (layer_ && layerW_ == width && layerH_ == height) {
    Classify(true, width, height);
    keep = size_t(std::count(inLayer_.begin(), inLayer_.end(), 1)) == layerCount_;
    if (keep && frame < layerBuilt_ + kRegrowFrames) return Choice::Keep;
  }
  std::vector<uint8_t> kept;
  if (keep) kept = inLayer_;
  Classify(false, width, height);
  const size_t count = size_t(std::count(inLayer_.begin(), inLayer_.end(), 1));
  if (keep && count <= layerCount_) {
    inLayer_.swap(kept);
    layerBuilt_ = frame;  // nothing more to gain yet: look again later
    return Choice::Keep;
  }
  // A layer is worth making when it holds at least a screenful of pixels (it replaces the
  // clear, which it costs about as much as).
  const SDL_Rect whole{0, 0, width, height};
  double pixels = 0;
  for (size_t i = 0; i < n; ++i)
    if (inLayer_[i]) {
      SDL_Rect inside;
      if (SDL_IntersectRect(&entries_[i].box, &whole, &inside))
        pixels += double(inside.w) * inside.h;
    }
  if (pixels < double(width) * height) {
    Discard();
    return Choice::None;
  }
  return Choice::Build;
}

void StillLayer::Discard() {
  Drop();
  inLayer_.assign(entries_.size(), 0);
}

void StillLayer::Drop() {
  if (layer_) SDL_DestroyTexture(layer_);
  layer_ = nullptr;
  layerW_ = layerH_ = 0;
  layerCount_ = 0;
}

bool StillLayer::BeginBuild(int width, int height) {
  if (layer_ && (layerW_ != width || layerH_ != height)) Drop();
  if (!layer_) {
    layer_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width,
                               height);
    if (!layer_) return false;
    layerW_ = width;
    layerH_ = height;
    SDL_SetTextureBlendMode(layer_, SDL_BLENDMODE_NONE);
  }
  if (SDL_SetRenderTarget(renderer_, layer_) != 0) {
    Drop();
    return false;
  }
  ++layerGen_;
  layerCount_ = 0;
  return true;
}

void StillLayer::Joined(size_t item) {
  const Entry& e = entries_[item];
  Still& st = still_[e.id];
  st.layerGen = layerGen_;
  st.layerLook = e.look;
  ++layerCount_;
}

void StillLayer::EndBuild(uint64_t frame) {
  SDL_SetRenderTarget(renderer_, nullptr);
  layerBuilt_ = frame;
}

void StillLayer::NoteDrawn(uint64_t id, bool exact) {
  if (auto it = still_.find(id); it != still_.end()) {
    it->second.exact = exact;
    if (!exact) it->second.frames = 0;
  }
}

void StillLayer::ForgetUnseen(uint64_t frame, uint64_t memoryFrames) {
  for (auto it = still_.begin(); it != still_.end();)
    it = it->second.seen + memoryFrames < frame ? still_.erase(it) : std::next(it);
}

}  // namespace mm::sdl
