// Texts as SDL textures, through SDL_ttf in the game's own font (assets/fonts). A text is
// rendered once per look (string, pixel size, weight, alignment, wrap width, outline,
// shadow) and kept in a cache bounded by bytes, forgetting the texts used longest ago.
// Plain texts are rendered white and tinted when drawn, so a colour tween costs nothing;
// outlined and shadowed texts carry their colours. A text that does not fit its box is set
// smaller (down to half size) rather than spilling out of it.
// Texts whose value changes (cash counters, timers, prices) are live: each drawing site keeps
// one texture and a new value is composed into it, the outline grown row by row and the
// colours read from a table of the look, instead of a new texture per value through the
// general compose; the pixels are the same.
#pragma once
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/backends/sdl/WrittenTextures.h"
#include "platform/math/Vec.h"

namespace mm::sdl {

enum class HAlign : uint8_t { Left, Center, Right };

struct TextLook {
  int pixelSize = 24;
  bool bold = false;
  HAlign align = HAlign::Center;
  int boxWidth = 0;   // pixels; with wrap, lines break at it; 0: no box
  int boxHeight = 0;  // pixels; 0: no box
  bool wrap = false;
  bool outline = false;
  Color outlineColor{0, 0, 0, 0.6f};
  bool shadow = false;
  Color color = Color::White();  // only used by outlined or shadowed texts (alpha ignored)
};

struct CachedText {
  SDL_Texture* texture = nullptr;
  int width = 0, height = 0;
  bool coloured = false;  // false: white, tint with the text colour when drawn
  uint64_t lastUsed = 0;
};

class TextCache {
 public:
  TextCache(SDL_Renderer* renderer, std::string fontDir, size_t budgetBytes);
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;
  bool ok() const { return !regular_.empty() && !bold_.empty(); }
  // Reads the two faces from `fontDir`; on failure the fonts in use stay.
  bool LoadFonts(const std::string& fontDir);
  const std::string& error() const { return error_; }

  // The cached text, if this look of it was rendered already.
  CachedText* Find(const std::string& text, const TextLook& look);
  // Renders it now if needed. Null for an empty text or a font failure.
  CachedText* Get(const std::string& text, const TextLook& look);
  // Renders it ahead of its first drawing: a texture made but not on show, so it is not
  // counted as a write of the frame (see uploads()).
  void Prepare(const std::string& text, const TextLook& look);
  // Whether a text is drawn live: one line of digits, signs and letters with a digit in it.
  static bool LiveCandidate(const std::string& text, const TextLook& look);
  // The live texture of drawing site `site` showing `text`, composed again only when the text
  // or look changed. Null for a font failure.
  CachedText* Live(uint64_t site, const std::string& text, const TextLook& look);
  size_t liveCount() const { return live_.size(); }

  void BeginFrame() {
    ++frame_;
    made_ = 0;
  }
  void EndFrame();
  void Clear();
  size_t bytes() const { return bytes_; }
  void SetBudget(size_t _bytes) { budget_ = _bytes; }
  size_t budget() const { return budget_; }
  size_t count() const { return texts_.size(); }
  int madeThisFrame() const { return made_; }
  // Textures given pixels so far (a live text's new value included).
  uint64_t uploads() const { return uploads_; }
  // Each texture made or written over is noted here (see WrittenTextures.h).
  void NoteWritesIn(WrittenTextures* _written) { written_ = _written; }

 private:
  TTF_Font* Font(int pixelSize, bool bold);
  SDL_Surface* RenderWhite(const std::string& text, const TextLook& look, int pixelSize);
  SDL_Texture* Compose(SDL_Surface* white, const TextLook& look, int pixelSize, int* w, int* h);
  static std::string Key(const std::string& text, const TextLook& look);
  SDL_Surface* RenderFitted(const std::string& text, const TextLook& look, int* pixelSize);
  void Grow(const std::vector<uint8_t>& cover, int W, int H, int o, std::vector<uint8_t>& grown);
  struct LiveText {
    CachedText entry;
    std::string key;
    uint64_t lastUsed = 0;
  };

  SDL_Renderer* renderer_;
  size_t budget_;
  size_t bytes_ = 0;
  uint64_t frame_ = 1;
  int made_ = 0;
  uint64_t uploads_ = 0;
  WrittenTextures* written_ = nullptr;
  std::string error_;
  std::vector<uint8_t> regular_, bold_;  // font files, opened from memory at every size
  struct FontEntry {
    TTF_Font* font;
    uint64_t lastUsed;
  };
  std::map<std::pair<int, bool>, FontEntry> fonts_;
  std::unordered_map<std::string, CachedText> texts_;
  std::unordered_map<uint64_t, LiveText> live_;
  std::vector<uint8_t> cover_, grown_;
  std::vector<std::vector<uint8_t>> wide_;
  std::vector<uint8_t> scratch_;
  std::vector<uint32_t> pixels_;
  // Outline-and-letter colour tables of live texts, by look.
  std::unordered_map<std::string, std::vector<uint32_t>> mixTables_;
};

}  // namespace mm::sdl
