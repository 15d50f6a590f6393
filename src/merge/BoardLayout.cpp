// BoardLayout: the built-in board and the reading of boards.json. See BoardLayout.h.
#include "merge/BoardLayout.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/DataFile.h"
#include "platform/runtime/StaticState.h"

namespace mm {

// Keeps the current merge board: cells with their unlock levels, three production slots, the bin
// and the camera focus. The board starts from values computed in code and is replaced when a board
// file parses completely. ParseBoards builds a fresh value, turning the file's rows of levels into
// positioned cells, and stops at the first fault with a message that says where it is. Grid cells
// and production slots share the same place type and the same range of unlock levels.
MM_STATIC_STATE(BoardLayout::ResetForTests);

namespace {
constexpr const char* LOAD_FAILED = "Cannot load board layout!";
// Inclusive, for grid cells and production slots alike; the error messages quote it, so they
// follow a change.
constexpr int MAX_UNLOCK_LEVEL = 99;

// Six rows of six: five columns from the start, growing row by row with the machine level,
// and a sixth column on the right from level 7 (when the whole board moves left to make room).
// The production row and the bin sit under the board, the camera a little below its middle
// so that the view's title and buttons have room above and below.
BoardLayoutValues MakeBuiltIn() {
  BoardLayoutValues v;
  v.cellSize = 0.9f;
  v.productionSize = 1.05f;
  // Each number is the unlock level of the cell at that row and column. Cells are stored row by
  // row, so row 3, column 5 is cell 23, at x = -1.92 + 0.96 * 5 = 2.88 and y = 3.0 - 0.96 * 3 =
  // 0.12, with level 10.
  const int levels[6][6] = {{0, 0, 0, 0, 0, 7},  {0, 0, 0, 0, 0, 8},  {0, 0, 0, 0, 0, 9},
                            {2, 2, 2, 2, 2, 10}, {4, 4, 4, 4, 4, 11}, {6, 6, 6, 6, 6, 12}};
  const float pitch = 0.96f;
  for (int r = 0; r < 6; ++r)
    for (int c = 0; c < 6; ++c)
      v.cells.push_back({{-1.92f + pitch * c, 3.0f - pitch * r}, levels[r][c], false});
  // These values do not pass through ParseBoards, so its rules, such as exactly three slots, have
  // to be kept by hand here.
  v.production = {
      {{-1.5f, -3.6f}, 0, false}, {{-0.3f, -3.6f}, 3, false}, {{0.9f, -3.6f}, 10, true}};
  v.bin = {2.3f, -3.6f};
  v.focus = {0.0f, 0.2f};
  return v;
}

// A double narrowed to a float without overflow: what is beyond a float's reach becomes its
// largest value, which the ranges of the file then refuse.
float ToFloat(double _v) {
  const double limit = std::numeric_limits<float>::max();
  return static_cast<float>(std::clamp(_v, -limit, limit));
}

bool ReadVec2(const nlohmann::json& _j, Vec2& _out) {
  if (!_j.is_array() || _j.size() != 2 || !_j[0].is_number() || !_j[1].is_number()) return false;
  const double x = _j[0].get<double>(), y = _j[1].get<double>();
  if (!std::isfinite(x) || !std::isfinite(y)) return false;
  _out = {ToFloat(x), ToFloat(y)};
  return true;
}

// Only numbers written as integers pass: 3.0 is refused although it is whole. The range is tested
// on the wide type, before the value is narrowed to int.
bool ReadUnlock(const nlohmann::json& _j, int& _out) {
  if (!_j.is_number_integer()) return false;
  const long long v = _j.get<long long>();
  if (v < 0 || v > MAX_UNLOCK_LEVEL) return false;
  _out = static_cast<int>(v);
  return true;
}

bool ReadSize(const nlohmann::json& _doc, const char* _key, float& _out, std::string& _error) {
  if (!_doc.contains(_key) || !_doc[_key].is_number() || !std::isfinite(_doc[_key].get<double>()) ||
      _doc[_key].get<double>() <= 0) {
    _error = std::string("\"") + _key + "\" must be a positive number";
    return false;
  }
  _out = ToFloat(_doc[_key].get<double>());
  return true;
}

// Sizes and places in world units around the board's middle; unlock levels as ReadUnlock takes.
constexpr NumberRange BOARD_RANGES[] = {
    {"/cellSize", 0.1, 10},
    {"/productionSize", 0.1, 10},
    {"/grid/pitch", 0.1, 10},
    {"/grid/firstCell/*", -100, 100},
    {"/grid/unlockLevels/*/*", 0, MAX_UNLOCK_LEVEL},
    {"/production/*/at/*", -100, 100},
    {"/production/*/unlockLevel", 0, MAX_UNLOCK_LEVEL},
    {"/bin/*", -100, 100},
    {"/focus/*", -100, 100},
};
}  // namespace

BoardLayoutValues BoardLayout::current = MakeBuiltIn();

// A separate copy from current, so loading a board never alters what ResetForTests goes back to.
const BoardLayoutValues& BoardLayout::BuiltIn() {
  static const BoardLayoutValues builtIn = MakeBuiltIn();
  return builtIn;
}

void BoardLayout::ResetForTests() { current = BuiltIn(); }

void BoardLayout::LoadBoardData() {
  LoadDataFile(BOARD_FILE, LOAD_FAILED, BOARD_RANGES, ParseBoards, current);
}

bool BoardLayout::ParseBoards(const std::string& _text, BoardLayoutValues& _out,
                              std::string& _error) {
  nlohmann::json doc;
  if (!ParseJsonText(_text, doc, _error)) return false;
  if (!doc.is_object()) {
    _error = "the layout must be an object";
    return false;
  }
  BoardLayoutValues v;
  if (!ReadSize(doc, "cellSize", v.cellSize, _error)) return false;
  if (!ReadSize(doc, "productionSize", v.productionSize, _error)) return false;

  // The grid: rows of unlock levels, the first cell's position and the pitch between cells.
  const auto& grid = doc.contains("grid") ? doc["grid"] : nlohmann::json();
  Vec2 first;
  float pitch = 0;
  if (!grid.is_object() || !ReadSize(grid, "pitch", pitch, _error)) {
    // An empty error means that grid itself was not an object, as ReadSize would have filled it
    // in. This relies on the caller passing in an empty _error.
    if (_error.empty()) _error = "\"grid\" must be an object";
    _error = "grid: " + _error;
    return false;
  }
  if (!grid.contains("firstCell") || !ReadVec2(grid["firstCell"], first)) {
    _error = "grid: \"firstCell\" must be [x, y]";
    return false;
  }
  if (!grid.contains("unlockLevels") || !grid["unlockLevels"].is_array()) {
    _error = "grid: \"unlockLevels\" must be a list of rows";
    return false;
  }
  // Rows may differ in length. Position comes from the row and column index, so an empty row adds
  // no cells but still leaves its space on the board.
  const auto& rows = grid["unlockLevels"];
  for (size_t r = 0; r < rows.size(); ++r) {
    if (!rows[r].is_array()) {
      _error = "grid: row " + std::to_string(r) + " must be a list";
      return false;
    }
    for (size_t c = 0; c < rows[r].size(); ++c) {
      int level = 0;
      if (!ReadUnlock(rows[r][c], level)) {
        _error = "grid: row " + std::to_string(r) + " cell " + std::to_string(c) +
                 ": unlock level must be a whole number from 0 to " +
                 std::to_string(MAX_UNLOCK_LEVEL);
        return false;
      }
      // y falls as the row index grows, so the first row in the file is the top one. Grid cells
      // are never marked extra; only a production slot can be.
      v.cells.push_back({{first.x + pitch * c, first.y - pitch * r}, level, false});
    }
  }
  // Counts cells over all rows, so a list holding nothing but empty rows is refused too.
  if (v.cells.empty() || static_cast<int>(v.cells.size()) > MAX_CELLS) {
    _error = "the board must have 1 to " + std::to_string(MAX_CELLS) + " cells, not " +
             std::to_string(v.cells.size());
    return false;
  }

  // The message spells out the number 3, so it has to change together with PRODUCTION_COUNT.
  if (!doc.contains("production") || !doc["production"].is_array() ||
      doc["production"].size() != PRODUCTION_COUNT) {
    _error = "\"production\" must list exactly 3 slots";
    return false;
  }
  for (size_t k = 0; k < PRODUCTION_COUNT; ++k) {
    const auto& p = doc["production"][k];
    BoardPlace place;
    if (!p.is_object() || !p.contains("at") || !ReadVec2(p["at"], place.position) ||
        !p.contains("unlockLevel") || !ReadUnlock(p["unlockLevel"], place.unlockLevel)) {
      _error = "production slot " + std::to_string(k) +
               " needs \"at\": [x, y] and a whole \"unlockLevel\" from 0 to " +
               std::to_string(MAX_UNLOCK_LEVEL);
      return false;
    }
    // The flag may be left out, but a value such as 1 or "true" is refused rather than converted.
    if (p.contains("extra")) {
      if (!p["extra"].is_boolean()) {
        _error = "production slot " + std::to_string(k) + ": \"extra\" must be true or false";
        return false;
      }
      place.extra = p["extra"].get<bool>();
    }
    v.production.push_back(place);
  }
  if (!doc.contains("bin") || !ReadVec2(doc["bin"], v.bin)) {
    _error = "\"bin\" must be [x, y]";
    return false;
  }
  if (!doc.contains("focus") || !ReadVec2(doc["focus"], v.focus)) {
    _error = "\"focus\" must be [x, y]";
    return false;
  }
  // Reached only when every part is valid, so _out gets a complete board or is not touched.
  _out = std::move(v);
  return true;
}

}  // namespace mm
