// The text texture cache (see TextCache.h).
#include "platform/backends/sdl/TextCache.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>

namespace mm::sdl {

namespace {

// Each pixel size and weight is a font of its own, and shrinking opens several: a text asked for
// at 40 may try 40, 36, 32, 28, 25, 22 and 20.
constexpr size_t kMaxFonts = 24;

// An empty file counts as a failure, just like one that cannot be opened.
bool ReadFile(const std::string& path, std::vector<uint8_t>& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !out.empty();
}

// Straight-alpha "over": (c, a) on top of what the pixel holds.
struct Px {
  float r = 0, g = 0, b = 0, a = 0;
};
inline void Over(Px& dst, float r, float g, float b, float a) {
  if (a <= 0) return;
  float outA = a + dst.a * (1 - a);
  if (outA <= 0) return;
  float keep = dst.a * (1 - a);
  dst.r = (r * a + dst.r * keep) / outA;
  dst.g = (g * a + dst.g * keep) / outA;
  dst.b = (b * a + dst.b * keep) / outA;
  dst.a = outA;
}

}  // namespace

TextCache::TextCache(SDL_Renderer* renderer, std::string fontDir, size_t budgetBytes)
    : renderer_(renderer), budget_(budgetBytes) {
  LoadFonts(fontDir);
}

// Both files are read into locals first, so a failed load leaves the present fonts and textures in
// use.
bool TextCache::LoadFonts(const std::string& fontDir) {
  std::vector<uint8_t> regular, bold;
  if (!ReadFile(fontDir + "/Quicksand-Medium.ttf", regular) ||
      !ReadFile(fontDir + "/Quicksand-Bold.ttf", bold)) {
    if (!ok()) error_ = "cannot read the fonts in " + fontDir;
    return false;
  }
  // Keys say nothing of the font files, so textures made with the old ones would go on being
  // found.
  Clear();
  // Open fonts read straight from regular_ and bold_, so they must be closed before those buffers
  // are replaced.
  for (auto& [key, f] : fonts_) TTF_CloseFont(f.font);
  fonts_.clear();
  regular_ = std::move(regular);
  bold_ = std::move(bold);
  error_.clear();
  return true;
}

TextCache::~TextCache() {
  Clear();
  for (auto& [key, f] : fonts_) TTF_CloseFont(f.font);
}

// The cache owns the font it returns: callers must not close it, nor keep it past a later call,
// which may evict it.
TTF_Font* TextCache::Font(int pixelSize, bool bold) {
  auto key = std::make_pair(pixelSize, bold);
  auto it = fonts_.find(key);
  if (it != fonts_.end()) {
    it->second.lastUsed = frame_;
    return it->second.font;
  }
  if (fonts_.size() >= kMaxFonts) {
    // Makes room by closing the font that has gone longest without use, judged by frame number.
    auto oldest = std::min_element(fonts_.begin(), fonts_.end(), [](auto& a, auto& b) {
      return a.second.lastUsed < b.second.lastUsed;
    });
    TTF_CloseFont(oldest->second.font);
    fonts_.erase(oldest);
  }
  const auto& bytes = bold ? bold_ : regular_;
  if (bytes.empty()) return nullptr;
  // The font bytes are not copied: the buffer must outlive the font. The 1 passed to
  // TTF_OpenFontRW hands `rw` over to SDL_ttf, which closes it, also when opening fails.
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
  TTF_Font* font = TTF_OpenFontRW(rw, 1, pixelSize);
  if (!font) {
    error_ = TTF_GetError();
    return nullptr;
  }
  TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
  fonts_.emplace(key, FontEntry{font, frame_});
  return font;
}

// The look is appended to the text as numbers, with colours rounded to 8 bits as in the pixels.
// The text colour counts only with an outline or shadow, where it is baked in; plain text is made
// white, so the same words in red and in blue share one texture. Any new field of the look that
// changes the pixels must be added here.
std::string TextCache::Key(const std::string& text, const TextLook& l) {
  char buf[160];
  auto c8 = [](float v) { return int(std::lround(Clamp01(v) * 255)); };
  std::snprintf(buf, sizeof buf, "\x1f%d|%d|%d|%d|%d|%d|%d|%d,%d,%d,%d|%d|%d,%d,%d", l.pixelSize,
                l.bold, int(l.align), l.boxWidth, l.boxHeight, l.wrap, l.outline,
                c8(l.outlineColor.r), c8(l.outlineColor.g), c8(l.outlineColor.b),
                c8(l.outlineColor.a), l.shadow, (l.outline || l.shadow) ? c8(l.color.r) : 0,
                (l.outline || l.shadow) ? c8(l.color.g) : 0,
                (l.outline || l.shadow) ? c8(l.color.b) : 0);
  return text + buf;
}

// Looks only, and never renders; a hit counts as use this frame, which keeps the text from being
// evicted in EndFrame.
CachedText* TextCache::Find(const std::string& text, const TextLook& look) {
  auto it = texts_.find(Key(text, look));
  if (it == texts_.end()) return nullptr;
  it->second.lastUsed = frame_;
  return &it->second;
}

// The caller frees the surface. Null means the font could not be had or the rendering failed.
SDL_Surface* TextCache::RenderWhite(const std::string& text, const TextLook& look, int pixelSize) {
  TTF_Font* font = Font(pixelSize, look.bold);
  if (!font) return nullptr;
  const SDL_Color white{255, 255, 255, 255};
  // Alignment is a state of the font, which looks with other alignments share, so it is set before
  // every rendering.
  TTF_SetFontWrappedAlign(font, look.align == HAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                : look.align == HAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                              : TTF_WRAPPED_ALIGN_CENTER);
  const bool breaks = text.find('\n') != std::string::npos;
  if (look.wrap && look.boxWidth > 0)
    return TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white, Uint32(look.boxWidth));
  // A wrap width of 0 breaks lines at newlines only; the plain call below would not break them at
  // all.
  if (breaks) return TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white, 0);
  return TTF_RenderUTF8_Blended(font, text.c_str(), white);
}

// Outline and shadow are built from the white text's coverage: the outline is that coverage
// grown by a disc, the shadow the same coverage moved down and right; the text goes on top.
SDL_Texture* TextCache::Compose(SDL_Surface* white, const TextLook& look, int pixelSize, int* outW,
                                int* outH) {
  // Sizes follow the fitted size, not the one asked for. At 32 pixels the outline is 2 (2.24
  // rounded) and the shadow offset 2 (1.92 rounded), so letters 100 wide need a texture of 100 + 4
  // + 2 = 106.
  const int o = look.outline ? std::clamp(int(std::lround(pixelSize * 0.07)), 1, 6) : 0;
  const int d = look.shadow ? std::max(1, int(std::lround(pixelSize * 0.06))) : 0;
  const int tw = white->w, th = white->h;
  const int W = tw + 2 * o + d, H = th + 2 * o + d;
  std::vector<uint8_t> cover(size_t(W) * H, 0);
  SDL_LockSurface(white);
  for (int y = 0; y < th; ++y) {
    const uint32_t* row = reinterpret_cast<const uint32_t*>(
        static_cast<const uint8_t*>(white->pixels) + size_t(y) * white->pitch);
    // Only the alpha byte is kept. The letters are moved in by `o` on both axes, which leaves the
    // outline room on every side.
    for (int x = 0; x < tw; ++x) cover[size_t(y + o) * W + x + o] = uint8_t(row[x] >> 24);
  }
  SDL_UnlockSurface(white);

  std::vector<uint8_t> grown;
  if (o > 0) {
    grown.assign(cover.size(), 0);
    for (int dy = -o; dy <= o; ++dy)
      for (int dx = -o; dx <= o; ++dx) {
        // The extra `o` in the limit rounds the disc out. For o = 2 the limit is 6: (1,2) gives 5
        // and is in, (2,2) gives 8 and is out.
        if (dx * dx + dy * dy > o * o + o) continue;
        // The bounds keep both y and y + dy inside the image, for negative and positive offsets
        // alike; the x loop does the same.
        for (int y = std::max(0, -dy); y < std::min(H, H - dy); ++y) {
          const uint8_t* src = &cover[size_t(y + dy) * W];
          uint8_t* dst = &grown[size_t(y) * W];
          for (int x = std::max(0, -dx); x < std::min(W, W - dx); ++x)
            dst[x] = std::max(dst[x], src[x + dx]);
        }
      }
  }

  std::vector<uint32_t> out(size_t(W) * H);
  const Color oc = look.outlineColor, tc = look.color;
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      Px p;
      if (d > 0 && x >= d && y >= d) {
        int sx = x - d, sy = y - d;
        // With an outline the shadow is cast by the outlined shape, otherwise by the bare letters.
        float s = (o > 0 ? grown[size_t(sy) * W + sx] : cover[size_t(sy) * W + sx]) / 255.f;
        Over(p, 0, 0, 0, s * 0.45f);
      }
      if (o > 0) Over(p, oc.r, oc.g, oc.b, grown[size_t(y) * W + x] / 255.f * oc.a);
      Over(p, tc.r, tc.g, tc.b, cover[size_t(y) * W + x] / 255.f);
      auto c8 = [](float v) { return uint32_t(std::lround(Clamp01(v) * 255)); };
      out[size_t(y) * W + x] = (c8(p.a) << 24) | (c8(p.r) << 16) | (c8(p.g) << 8) | c8(p.b);
    }
  SDL_Texture* t =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, W, H);
  if (!t) return nullptr;
  SDL_UpdateTexture(t, nullptr, out.data(), W * 4);
  ++uploads_;
  if (written_) written_->Note(t);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  *outW = W;
  *outH = H;
  return t;
}

// Renders the text white, shrinking it until it fits its box. Lines carry some air above and
// below the letters, so the height test allows the font's own line gap.
SDL_Surface* TextCache::RenderFitted(const std::string& text, const TextLook& look, int* outPx) {
  // The size is capped at 512 and shrinks by a tenth a step, down to half the start but not below
  // 6. At that floor the text is returned even if it still does not fit. A box side of 0 or less
  // sets no limit.
  int px = std::min(look.pixelSize, 512);
  const int minPx = std::max(6, px / 2);
  SDL_Surface* white = nullptr;
  for (;;) {
    white = RenderWhite(text, look, px);
    if (!white) return nullptr;
    TTF_Font* font = Font(px, look.bold);
    const int gap = font ? std::max(0, TTF_FontHeight(font) - px) : 0;
    const bool fitsW = look.boxWidth <= 0 || white->w <= look.boxWidth + 2;
    const bool fitsH = look.boxHeight <= 0 || white->h <= look.boxHeight * 1.1 + gap + 2;
    if ((fitsW && fitsH) || px <= minPx) break;
    // Only a rejected try is freed here; the surface that ends the loop passes to the caller.
    SDL_FreeSurface(white);
    px = std::max(minPx, int(px * 0.9));
  }
  *outPx = px;
  return white;
}

// Returns the stored texture or makes it now. Failures are not stored, so the next call for the
// same text tries again.
CachedText* TextCache::Get(const std::string& text, const TextLook& look) {
  if (text.empty() || look.pixelSize <= 0) return nullptr;
  std::string key = Key(text, look);
  auto it = texts_.find(key);
  if (it != texts_.end()) {
    it->second.lastUsed = frame_;
    return &it->second;
  }
  int px = 0;
  SDL_Surface* white = RenderFitted(text, look, &px);
  if (!white) return nullptr;
  CachedText entry;
  entry.lastUsed = frame_;
  // Compose bakes the colours in and sets `coloured`; plain text stays white and leaves that flag
  // alone.
  if (look.outline || look.shadow) {
    entry.texture = Compose(white, look, px, &entry.width, &entry.height);
    entry.coloured = true;
  } else {
    entry.texture = SDL_CreateTextureFromSurface(renderer_, white);
    ++uploads_;
    if (written_) written_->Note(entry.texture);
    entry.width = white->w;
    entry.height = white->h;
    if (entry.texture) SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
  }
  SDL_FreeSurface(white);
  if (!entry.texture) return nullptr;
  ++made_;
  bytes_ += size_t(entry.width) * entry.height * 4;
  return &texts_.emplace(std::move(key), entry).first->second;
}

// Makes the texture ahead of its use and puts both counters back, so they do not show this work.
// The texture still counts in bytes_.
void TextCache::Prepare(const std::string& text, const TextLook& look) {
  const uint64_t uploads = uploads_;
  const int made = made_;
  Get(text, look);
  uploads_ = uploads;
  made_ = made;
}

// Accepts short, unwrapped, printable ASCII with at least one digit: "12/40" passes, "Gold" does
// not, nor does anything with a newline or an accented letter.
bool TextCache::LiveCandidate(const std::string& text, const TextLook& look) {
  if (text.empty() || text.size() > 24 || look.wrap) return false;
  bool digit = false;
  for (unsigned char c : text) {
    if (c < 0x20 || c > 0x7E) return false;
    if (c >= '0' && c <= '9') digit = true;
  }
  return digit;
}

// The outline's disc, grown fast: a row is widened by each half-width the disc needs (one
// pixel at a time), then each output row takes the widest of the rows around it. The same
// pixels as Compose's disc, at a fraction of the work.
namespace {
// Byte-wise max of two rows into a third (none overlapping): the inner loop of growing, kept
// apart so the compiler can run it on whole vector registers.
[[gnu::optimize("O3")]] void MaxRows(uint8_t* __restrict out, const uint8_t* __restrict a,
                                     const uint8_t* __restrict b, int n) {
  // Only `out` must stand apart: Grow passes one buffer as both inputs, a pixel apart, which is
  // allowed because they are only read.
  for (int x = 0; x < n; ++x) out[x] = a[x] > b[x] ? a[x] : b[x];
}
// The same in place: `out` is also the first row.
[[gnu::optimize("O3")]] void MaxInto(uint8_t* __restrict out, const uint8_t* __restrict b, int n) {
  for (int x = 0; x < n; ++x) out[x] = out[x] > b[x] ? out[x] : b[x];
}
}  // namespace

void TextCache::Grow(const std::vector<uint8_t>& cover, int W, int H, int o,
                     std::vector<uint8_t>& grown) {
  grown.assign(cover.size(), 0);
  // wide[r] is the coverage widened by r pixels to each side, each made from the one before. The
  // buffers are members, so their memory is reused between calls.
  std::vector<std::vector<uint8_t>>& wide = wide_;
  wide.resize(size_t(o) + 1);
  wide[0] = cover;
  for (int r = 1; r <= o; ++r) {
    const std::vector<uint8_t>& prev = wide[size_t(r) - 1];
    std::vector<uint8_t>& cur = wide[size_t(r)];
    cur.assign(prev.size(), 0);
    // One pixel wider each way: the max of the row and of it moved left and right. Rows are
    // contiguous, so the whole buffer is done at once; the pixels moved across a row's end
    // land in the margin, which is empty (the outline width is kept clear on every side).
    const size_t n = prev.size();
    scratch_.resize(n);
    // First scratch_[i] = max(prev[i], prev[i-1]), then cur[i] = max(scratch_[i], prev[i+1]). The
    // first pixel has no left neighbour and the last no right one, so both are set apart.
    MaxRows(scratch_.data() + 1, prev.data() + 1, prev.data(), int(n - 1));
    scratch_[0] = prev[0];
    MaxRows(cur.data(), scratch_.data(), prev.data() + 1, int(n - 1));
    cur[n - 1] = scratch_[n - 1];
  }
  for (int dy = -o; dy <= o; ++dy) {
    int half = -1;
    // Finds the disc's half-width on this row. For o = 2, the rows from dy = -2 to 2 get 1, 2, 2,
    // 2, 1.
    for (int dx = 0; dx <= o; ++dx)
      if (dx * dx + dy * dy <= o * o + o) half = dx;
    if (half < 0) continue;
    const std::vector<uint8_t>& row = wide[size_t(half)];
    for (int y = std::max(0, -dy); y < std::min(H, H - dy); ++y) {
      uint8_t* dst = &grown[size_t(y) * W];
      MaxInto(dst, &row[size_t(y + dy) * W], W);
    }
  }
}

// Keeps one texture per site and rewrites it when the text or look changes, where Get would add a
// new texture for each value. An unchanged key returns at once, without rendering.
CachedText* TextCache::Live(uint64_t site, const std::string& text, const TextLook& look) {
  if (text.empty() || look.pixelSize <= 0) return nullptr;
  std::string key = Key(text, look);
  LiveText& live = live_[site];
  live.lastUsed = frame_;
  if (live.entry.texture && live.key == key) return &live.entry;

  int px = 0;
  SDL_Surface* letters = RenderFitted(text, look, &px);
  if (!letters) return nullptr;
  // These sizes must stay the same as in Compose, or a text would change shape between its live
  // and its cached form.
  const int o = look.outline ? std::clamp(int(std::lround(px * 0.07)), 1, 6) : 0;
  const int d = look.shadow ? std::max(1, int(std::lround(px * 0.06))) : 0;
  const int tw = letters->w, th = letters->h;
  const int W = tw + 2 * o + d, H = th + 2 * o + d;
  cover_.assign(size_t(W) * H, 0);
  SDL_LockSurface(letters);
  for (int y = 0; y < th; ++y) {
    const uint32_t* row = reinterpret_cast<const uint32_t*>(
        static_cast<const uint8_t*>(letters->pixels) + size_t(y) * letters->pitch);
    uint8_t* dst = &cover_[size_t(y + o) * W + o];
    for (int x = 0; x < tw; ++x) dst[x] = uint8_t(row[x] >> 24);
  }
  SDL_UnlockSurface(letters);
  SDL_FreeSurface(letters);
  if (o > 0) Grow(cover_, W, H, o, grown_);

  // The colours, as Compose lays them: shadow, outline, then the letters on top. Without a
  // shadow a pixel depends only on its outline and letter coverage: a table per look.
  pixels_.assign(size_t(W) * H, 0);
  const Color oc = look.outlineColor, tc = look.color;
  const bool white = !look.outline && !look.shadow;
  // Takes shadow, outline and letter coverage and returns a straight-alpha ARGB pixel. The black
  // shadow adds alpha but no colour, so `ch` mixes only the other two, then divides by the total
  // alpha. Under a fully covering letter `keep` is 0 and the text colour stands alone.
  const auto mix = [&](uint8_t sv, uint8_t gv, uint8_t cv) -> uint32_t {
    // "Over" of the three layers in premultiplied form (the shadow is black).
    const float sa = sv * (0.45f / 255.f), ga = gv * (oc.a / 255.f), ca = cv * (1 / 255.f);
    const float a2 = ga + sa * (1 - ga);
    const float a = ca + a2 * (1 - ca);
    if (a <= 0) return 0;
    const float keep = ga * (1 - ca), inv = 255.f / a;
    const auto ch = [&](float t, float u) {
      return uint32_t(std::min(255.f, (t * ca + u * keep) * inv + 0.5f));
    };
    return (uint32_t(std::min(255.f, a * 255.f + 0.5f)) << 24) | (ch(tc.r, oc.r) << 16) |
           (ch(tc.g, oc.g) << 8) | ch(tc.b, oc.b);
  };
  const uint32_t* table = nullptr;
  // All 256 x 256 pairs of outline and letter coverage are worked out once, indexed as outline *
  // 256 + letter. The key leaves the text out, so a running counter uses the same table for each
  // new value.
  if (!white && d == 0) {
    const std::string colours = Key("", look);
    auto it = mixTables_.find(colours);
    if (it == mixTables_.end()) {
      if (mixTables_.size() >= 16) mixTables_.clear();
      std::vector<uint32_t> t(65536);
      for (int g = 0; g < 256; ++g)
        for (int c = 0; c < 256; ++c) t[size_t(g) * 256 + c] = mix(0, uint8_t(g), uint8_t(c));
      it = mixTables_.emplace(colours, std::move(t)).first;
    }
    table = it->second.data();
  }
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      const size_t i = size_t(y) * W + x;
      const uint8_t cv = cover_[i];
      const uint8_t gv = o > 0 ? grown_[i] : 0;
      if (white) {
        if (cv) pixels_[i] = (uint32_t(cv) << 24) | 0xFFFFFFu;
        continue;
      }
      if (table) {
        pixels_[i] = table[size_t(gv) * 256 + cv];
        continue;
      }
      uint8_t sv = 0;
      if (d > 0 && x >= d && y >= d) {
        const size_t j = size_t(y - d) * W + (x - d);
        sv = o > 0 ? grown_[j] : cover_[j];
      }
      if (cv || gv || sv) pixels_[i] = mix(sv, gv, cv);
    }
  CachedText& e = live.entry;
  // A new value that comes out the same size reuses the texture and only uploads new pixels.
  if (!e.texture || e.width != W || e.height != H) {
    if (e.texture) {
      SDL_DestroyTexture(e.texture);
      bytes_ -= size_t(e.width) * e.height * 4;
    }
    e.texture =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, W, H);
    if (!e.texture) return nullptr;
    SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
    e.width = W;
    e.height = H;
    bytes_ += size_t(W) * H * 4;
  }
  SDL_UpdateTexture(e.texture, nullptr, pixels_.data(), W * 4);
  ++uploads_;
  if (written_) written_->Note(e.texture);
  e.coloured = !white;
  e.lastUsed = frame_;
  // Stored last: after a failure above, the old key stays and the next call with the new text
  // tries again.
  live.key = std::move(key);
  ++made_;
  return &e;
}

void TextCache::EndFrame() {
  // Sites no longer drawn give their live texture back after a while.
  if (frame_ % 60 == 0)
    for (auto it = live_.begin(); it != live_.end();) {
      // The sweep runs every 60 frames, so a site last drawn in frame 100 goes in frame 420.
      // Adding to lastUsed, not subtracting from frame_, avoids going below zero in the early
      // frames.
      if (it->second.lastUsed + 300 < frame_) {
        if (it->second.entry.texture) SDL_DestroyTexture(it->second.entry.texture);
        bytes_ -= size_t(it->second.entry.width) * it->second.entry.height * 4;
        it = live_.erase(it);
      } else {
        ++it;
      }
    }
  if (bytes_ <= budget_) return;
  std::vector<std::pair<uint64_t, const std::string*>> old;
  // Texts used in this frame are never evicted, even if the cache then stays over budget.
  for (auto& [key, t] : texts_)
    if (t.lastUsed < frame_) old.push_back({t.lastUsed, &key});
  std::sort(old.begin(), old.end(), [](auto& a, auto& b) { return a.first < b.first; });
  std::vector<std::string> doomed;
  size_t bytes = bytes_;
  // Picks the longest unused first, on a running tally, until the rest would fit. Keys are copied
  // because `old` points into texts_, whose entries are erased below.
  for (auto& [used, key] : old) {
    if (bytes <= budget_) break;
    const CachedText& t = texts_.at(*key);
    bytes -= size_t(t.width) * t.height * 4;
    doomed.push_back(*key);
  }
  for (auto& key : doomed) {
    auto it = texts_.find(key);
    bytes_ -= size_t(it->second.width) * it->second.height * 4;
    SDL_DestroyTexture(it->second.texture);
    texts_.erase(it);
  }
}

// Every CachedText pointer handed out earlier is dead after this. Open fonts and colour tables
// stay; the tables depend on the look alone.
void TextCache::Clear() {
  for (auto& [key, t] : texts_) SDL_DestroyTexture(t.texture);
  texts_.clear();
  for (auto& [site, t] : live_)
    if (t.entry.texture) SDL_DestroyTexture(t.entry.texture);
  live_.clear();
  bytes_ = 0;
}

}  // namespace mm::sdl
