// The picture texture cache (see PictureCache.h).
#include "platform/backends/sdl/PictureCache.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/art/Art.h"

namespace mm::sdl {

namespace {

constexpr std::string_view kRoundPrefix = "#round/";

// A white rounded rectangle filling the buffer; its colour comes from the tint when drawn.
void DrawRoundedRect(uint32_t* pixels, int w, int h, int stride, int radiusPx) {
  auto* bytes = reinterpret_cast<unsigned char*>(pixels);
  for (int y = 0; y < h; ++y) std::memset(bytes + size_t(y) * stride, 0, size_t(w) * 4);
  cairo_surface_t* s =
      cairo_image_surface_create_for_data(bytes, CAIRO_FORMAT_ARGB32, w, h, stride);
  cairo_t* cr = cairo_create(s);
  double r = std::min({double(radiusPx), w / 2.0, h / 2.0});
  cairo_new_sub_path(cr);
  cairo_arc(cr, w - r, r, r, -M_PI / 2, 0);
  cairo_arc(cr, w - r, h - r, r, 0, M_PI / 2);
  cairo_arc(cr, r, h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, r, r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
  cairo_set_source_rgba(cr, 1, 1, 1, 1);
  cairo_fill(cr);
  cairo_destroy(cr);
  cairo_surface_flush(s);
  cairo_surface_destroy(s);
}

// A white dot, solid in the middle and fading at the rim: a spark when tinted.
void DrawDot(uint32_t* pixels, int w, int h, int stride) {
  auto* bytes = reinterpret_cast<unsigned char*>(pixels);
  for (int y = 0; y < h; ++y) std::memset(bytes + size_t(y) * stride, 0, size_t(w) * 4);
  cairo_surface_t* s =
      cairo_image_surface_create_for_data(bytes, CAIRO_FORMAT_ARGB32, w, h, stride);
  cairo_t* cr = cairo_create(s);
  const double r = std::min(w, h) / 2.0;
  cairo_pattern_t* glow = cairo_pattern_create_radial(w / 2.0, h / 2.0, 0, w / 2.0, h / 2.0, r);
  cairo_pattern_add_color_stop_rgba(glow, 0, 1, 1, 1, 1);
  cairo_pattern_add_color_stop_rgba(glow, 0.45, 1, 1, 1, 0.9);
  cairo_pattern_add_color_stop_rgba(glow, 1, 1, 1, 1, 0);
  cairo_set_source(cr, glow);
  cairo_arc(cr, w / 2.0, h / 2.0, r, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_pattern_destroy(glow);
  cairo_destroy(cr);
  cairo_surface_flush(s);
  cairo_surface_destroy(s);
}

// Disabled controls: a light grey of the picture's own brightness.
void MakeGrey(uint32_t* pixels, int w, int h, int stride) {
  for (int y = 0; y < h; ++y) {
    uint32_t* row =
        reinterpret_cast<uint32_t*>(reinterpret_cast<unsigned char*>(pixels) + size_t(y) * stride);
    for (int x = 0; x < w; ++x) {
      uint32_t p = row[x];
      uint32_t r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
      uint32_t lum = (r * 77 + g * 150 + b * 29) >> 8;
      uint32_t v = 60 + lum * 150 / 255;
      row[x] = (p & 0xFF000000u) | (v << 16) | (v << 8) | v;
    }
  }
}

double NowMs() {
  return 1000.0 * double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency());
}

}  // namespace

std::string RoundedRectId(int radiusPx) {
  return std::string(kRoundPrefix) + std::to_string(radiusPx);
}

bool Unpremultiply(uint32_t* pixels, int width, int height, int strideBytes) {
  bool opaque = true;
  for (int y = 0; y < height; ++y) {
    uint32_t* row = reinterpret_cast<uint32_t*>(reinterpret_cast<unsigned char*>(pixels) +
                                                size_t(y) * strideBytes);
    for (int x = 0; x < width; ++x) {
      uint32_t p = row[x];
      uint32_t a = p >> 24;
      if (a == 255) continue;
      opaque = false;
      if (a == 0) {
        row[x] = 0;
        continue;
      }
      uint32_t r = std::min(255u, (((p >> 16) & 0xFF) * 255 + a / 2) / a);
      uint32_t g = std::min(255u, (((p >> 8) & 0xFF) * 255 + a / 2) / a);
      uint32_t b = std::min(255u, ((p & 0xFF) * 255 + a / 2) / a);
      row[x] = (a << 24) | (r << 16) | (g << 8) | b;
    }
  }
  return opaque;
}

PictureCache::PictureCache(SDL_Renderer* renderer, size_t budgetBytes)
    : renderer_(renderer), budget_(budgetBytes) {}

PictureCache::~PictureCache() { Clear(); }

CachedPicture* PictureCache::Touch(CachedPicture* p) {
  if (p) p->lastUsed = frame_;
  return p;
}

CachedPicture* PictureCache::Find(std::string_view id, int width, int height, PictureLook look) {
  auto it = byId_.find(id);
  if (it == byId_.end()) return nullptr;
  for (auto& p : it->second)
    if (p.width == width && p.height == height && p.look == look) return Touch(&p);
  return nullptr;
}

CachedPicture* PictureCache::Neighbour(std::string_view id, int width, int height,
                                       PictureLook look) {
  auto it = byId_.find(id);
  if (it == byId_.end()) return nullptr;
  for (auto& p : it->second)
    if (p.look == look && std::abs(p.width - width) <= 1 && std::abs(p.height - height) <= 1)
      return Touch(&p);
  return nullptr;
}

CachedPicture* PictureCache::Closest(std::string_view id, int width, int height, PictureLook look) {
  auto it = byId_.find(id);
  if (it == byId_.end()) return nullptr;
  CachedPicture* bigger = nullptr;
  CachedPicture* largest = nullptr;
  for (auto& p : it->second) {
    if (p.look != look) continue;
    if (p.width >= width && p.height >= height &&
        (!bigger || p.width * p.height < bigger->width * bigger->height))
      bigger = &p;
    if (!largest || p.width * p.height > largest->width * largest->height) largest = &p;
  }
  return Touch(bigger ? bigger : largest);
}

CachedPicture* PictureCache::Make(std::string_view id, int width, int height, PictureLook look) {
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return nullptr;
  if (CachedPicture* have = Find(id, width, height, look)) return have;
  const bool rounded = id.substr(0, kRoundPrefix.size()) == kRoundPrefix;
  const bool dot = id == kDotId;
  if (!rounded && !dot && !art::Has(id)) return nullptr;

  const double started = NowMs();
  const int stride = width * 4;
  scratch_.assign(size_t(width) * height, 0);
  if (rounded) {
    int radius = std::atoi(std::string(id.substr(kRoundPrefix.size())).c_str());
    DrawRoundedRect(scratch_.data(), width, height, stride, radius);
  } else if (dot) {
    DrawDot(scratch_.data(), width, height, stride);
  } else if (!art::Render(id, width, height, scratch_.data(), stride)) {
    return nullptr;
  }
  bool opaque = Unpremultiply(scratch_.data(), width, height, stride);
  if (look == PictureLook::Grey) MakeGrey(scratch_.data(), width, height, stride);

  SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                           SDL_TEXTUREACCESS_STATIC, width, height);
  if (!texture) return nullptr;
  SDL_UpdateTexture(texture, nullptr, scratch_.data(), stride);
  SDL_SetTextureBlendMode(texture, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  drawMs_ += NowMs() - started;
  // A full-screen picture leaves megabytes behind; keep the scratch buffer small between.
  if (scratch_.size() > (1u << 20)) std::vector<uint32_t>().swap(scratch_);
  ++made_;

  auto it = byId_.find(id);
  if (it == byId_.end()) it = byId_.emplace(std::string(id), std::vector<CachedPicture>{}).first;
  it->second.push_back({texture, width, height, look, opaque, frame_});
  bytes_ += size_t(width) * height * 4;
  return &it->second.back();
}

void PictureCache::BeginFrame() {
  ++frame_;
  drawMs_ = 0;
  made_ = 0;
}

void PictureCache::EndFrame() {
  if (bytes_ <= budget_) return;
  // Oldest first; what this frame drew stays even when the frame alone is over budget.
  struct Candidate {
    uint64_t lastUsed;
    std::string id;
    int w, h;
    PictureLook look;
  };
  std::vector<Candidate> old;
  for (auto& [id, list] : byId_)
    for (auto& p : list)
      if (p.lastUsed < frame_) old.push_back({p.lastUsed, id, p.width, p.height, p.look});
  std::sort(old.begin(), old.end(),
            [](const Candidate& a, const Candidate& b) { return a.lastUsed < b.lastUsed; });
  for (const auto& c : old) {
    if (bytes_ <= budget_) break;
    auto it = byId_.find(c.id);
    auto& list = it->second;
    for (size_t i = 0; i < list.size(); ++i)
      if (list[i].width == c.w && list[i].height == c.h && list[i].look == c.look) {
        SDL_DestroyTexture(list[i].texture);
        bytes_ -= size_t(c.w) * c.h * 4;
        list.erase(list.begin() + long(i));
        break;
      }
    if (list.empty()) byId_.erase(it);
  }
}

void PictureCache::Clear() {
  for (auto& [id, list] : byId_)
    for (auto& p : list) SDL_DestroyTexture(p.texture);
  byId_.clear();
  bytes_ = 0;
}

size_t PictureCache::count() const {
  size_t n = 0;
  for (auto& [id, list] : byId_) n += list.size();
  return n;
}

}  // namespace mm::sdl
