// The picture catalogue: gathers the pictures of every installed source, finds them by id and
// renders them into pixel buffers with cairo. It owns the installed sources, the catalogue (built
// on first use, never changed afterwards) and the contact-sheet writer used to look at all the
// art at once. It relies on the sources the program installs (ArtRegistry.h) and on cairo's
// image surfaces.
#include "platform/art/Art.h"

#include <cairo.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

#include "platform/art/ArtKit.h"
#include "platform/art/ArtRegistry.h"

namespace mm::art {

namespace {

struct IdHash {
  using is_transparent = void;
  size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

struct Book {
  std::vector<PictureDef> defs;
  std::vector<PictureInfo> infos;
  std::unordered_map<std::string, size_t, IdHash, std::equal_to<>> byId;
};

// A repeated id keeps its first drawing (the art tests make sure no id is repeated).
std::unique_ptr<const Book> BuildBook(const std::vector<PictureSource>& _sources) {
  auto b = std::make_unique<Book>();
  for (PictureSource source : _sources) source(b->defs);
  b->infos.reserve(b->defs.size());
  b->byId.reserve(b->defs.size());
  for (size_t i = 0; i < b->defs.size(); ++i) {
    b->infos.push_back({b->defs[i].id, b->defs[i].aspect});
    b->byId.emplace(b->defs[i].id, i);
  }
  return b;
}

// The installed sources and every catalogue built from them. Readers only load `current`; a
// catalogue, once published, is never changed nor freed before the program ends, so a picture
// found on one thread stays valid while another installs a late source.
struct Shelf {
  std::mutex mutex;  // guards sources and books
  std::vector<PictureSource> sources;
  std::vector<std::unique_ptr<const Book>> books;
  std::atomic<const Book*> current{nullptr};

  void Publish() {
    books.push_back(BuildBook(sources));
    current.store(books.back().get(), std::memory_order_release);
  }
};

Shelf& TheShelf() {
  static Shelf shelf;
  return shelf;
}

const Book& TheBook() {
  Shelf& s = TheShelf();
  if (const Book* b = s.current.load(std::memory_order_acquire)) return *b;
  std::lock_guard lock(s.mutex);
  if (!s.current.load(std::memory_order_relaxed)) s.Publish();
  return *s.current.load(std::memory_order_relaxed);
}

// The drawing an id names, and whether it is wanted in the air (see Airborne).
bool IsAirborne(std::string_view id) { return id.ends_with(AIRBORNE_SUFFIX); }
std::string_view Grounded(std::string_view id) {
  return IsAirborne(id) ? id.substr(0, id.size() - AIRBORNE_SUFFIX.size()) : id;
}

const PictureDef* Find(std::string_view id) {
  id = Grounded(id);
  const Book& b = TheBook();
  auto it = b.byId.find(id);
  return it == b.byId.end() ? nullptr : &b.defs[it->second];
}

// Draws one picture into a surface that is already clear.
void DrawInto(cairo_surface_t* surface, const PictureDef& def, int width, int height) {
  cairo_t* cr = cairo_create(surface);
  // The fast rasteriser is still antialiased and looks the same at picture sizes, for about
  // a fifth less start-up time.
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_FAST);
  def.draw(cr, width, height, def.variant);
  cairo_destroy(cr);
  cairo_surface_flush(surface);
}

}  // namespace

std::string Airborne(std::string_view id) {
  if (IsAirborne(id)) return std::string(id);
  return std::string(id) + std::string(AIRBORNE_SUFFIX);
}

void AddPictureSource(PictureSource _source) {
  if (!_source) return;
  Shelf& s = TheShelf();
  std::lock_guard lock(s.mutex);
  if (std::find(s.sources.begin(), s.sources.end(), _source) != s.sources.end()) return;
  s.sources.push_back(_source);
  // Too late for the catalogue already handed out: build the next one now rather than drop the
  // source. Callers should not rely on it (see ArtRegistry.h), but nothing goes missing.
  if (s.current.load(std::memory_order_relaxed)) s.Publish();
}

const std::vector<PictureInfo>& Catalogue() { return TheBook().infos; }

bool Has(std::string_view id) { return Find(id) != nullptr; }

float Aspect(std::string_view id) {
  const PictureDef* def = Find(id);
  return def ? def->aspect : 1.0f;
}

bool Render(std::string_view id, int width, int height, uint32_t* pixels, int strideBytes) {
  const PictureDef* def = Find(id);
  if (!def || !pixels || width <= 0 || height <= 0) return false;
  // cairo wants rows of at least its own stride for the width, aligned to 4 bytes.
  if (strideBytes < cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, width) ||
      strideBytes % 4 != 0)
    return false;
  auto* bytes = reinterpret_cast<unsigned char*>(pixels);
  for (int y = 0; y < height; ++y)
    std::memset(bytes + size_t(y) * strideBytes, 0, size_t(width) * 4);
  cairo_surface_t* surface =
      cairo_image_surface_create_for_data(bytes, CAIRO_FORMAT_ARGB32, width, height, strideBytes);
  bool ok = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
  if (ok && IsAirborne(id)) {
    const kit::NoGroundShadows inTheAir;
    DrawInto(surface, *def, width, height);
  } else if (ok) {
    DrawInto(surface, *def, width, height);
  }
  cairo_surface_destroy(surface);
  return ok;
}

bool WriteArtSheet(const std::string& pngPath, int cellPx, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  if (cellPx < 16 || cellPx > 1024) return fail("cell size must be 16..1024 px");
  const Book& b = TheBook();
  const int count = static_cast<int>(b.defs.size());
  const int cols = std::max(1, std::min(count, 12));
  const int rows = std::max(1, (count + cols - 1) / cols);
  const int labelPx = std::max(12, cellPx / 9);
  const int pad = std::max(2, cellPx / 16);
  const int cellW = cellPx + 2 * pad, cellH = cellPx + 2 * pad + labelPx;

  cairo_surface_t* sheet =
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, cols * cellW, rows * cellH);
  if (cairo_surface_status(sheet) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(sheet);
    return fail("sheet too large");
  }
  cairo_t* cr = cairo_create(sheet);
  cairo_set_source_rgb(cr, 0.93, 0.92, 0.95);
  cairo_paint(cr);
  cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, labelPx * 0.75);

  for (int i = 0; i < count; ++i) {
    const PictureDef& def = b.defs[i];
    const int cx = (i % cols) * cellW, cy = (i / cols) * cellH;
    // Alternate two quiet tones so every picture's margin and outline can be judged.
    double tone = ((i % cols + i / cols) % 2) ? 0.86 : 0.80;
    cairo_set_source_rgb(cr, tone, tone * 0.98, tone * 1.02);
    cairo_rectangle(cr, cx, cy, cellW, cellH);
    cairo_fill(cr);

    // Fit the picture's own aspect inside the square cell.
    int pw = cellPx, ph = cellPx;
    if (def.aspect >= 1)
      ph = std::max(1, int(std::lround(cellPx / def.aspect)));
    else
      pw = std::max(1, int(std::lround(cellPx * def.aspect)));
    cairo_surface_t* pic = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pw, ph);
    DrawInto(pic, def, pw, ph);
    cairo_set_source_surface(cr, pic, cx + pad + (cellPx - pw) / 2, cy + pad + (cellPx - ph) / 2);
    cairo_paint(cr);
    cairo_surface_destroy(pic);

    cairo_set_source_rgb(cr, 0.16, 0.13, 0.22);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, def.id.c_str(), &ext);
    double tx = cx + std::max(1.0, (cellW - ext.x_advance) / 2);
    cairo_save(cr);
    cairo_rectangle(cr, cx, cy, cellW, cellH);
    cairo_clip(cr);
    cairo_move_to(cr, tx, cy + cellH - labelPx * 0.35);
    cairo_show_text(cr, def.id.c_str());
    cairo_restore(cr);
  }
  cairo_destroy(cr);
  cairo_status_t st = cairo_surface_write_to_png(sheet, pngPath.c_str());
  cairo_surface_destroy(sheet);
  if (st != CAIRO_STATUS_SUCCESS)
    return fail(std::string("cannot write ") + pngPath + ": " + cairo_status_to_string(st));
  return true;
}

}  // namespace mm::art
