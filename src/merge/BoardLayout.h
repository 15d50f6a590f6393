// BoardLayout: the shape of a merge machine's board — where its cells, its three production
// slots and its bin sit in the close-up view, from which machine level each cell and
// production slot is available, and which production slot is the extra one. One layout
// serves all four machines. It is content: read from boards.json in the data folder over a
// built-in copy; a file that is missing or wrong changes nothing and is reported.
// Positions are in world units relative to the machine's slot holder (cells and production
// slots) or to the machine (bin, camera focus).
// Owns: the layout's static state. Relies on: the data-file helper, the error log.
#pragma once
#include <string>
#include <vector>

#include "platform/math/Vec.h"

namespace mm {

struct BoardPlace {
  Vec2 position;
  int unlockLevel = 0;
  bool extra = false;  // production slots: the extra slot, free from the start
};

struct BoardLayoutValues {
  float cellSize = 0.9f;               // width of a cell's tile and collider
  float productionSize = 1.05f;        // width of a production slot
  std::vector<BoardPlace> cells;       // board order
  std::vector<BoardPlace> production;  // exactly three
  Vec2 bin;
  Vec2 focus;  // camera position of the close-up, relative to the machine
};

class BoardLayout {
 public:
  static constexpr const char* BOARD_FILE = "boards.json";
  static constexpr int MAX_CELLS = 40;
  static constexpr int PRODUCTION_COUNT = 3;

  static const BoardLayoutValues& Current() { return current; }
  static const BoardLayoutValues& BuiltIn();
  // Refreshes the layout from boards.json; keeps it when the file is missing or wrong.
  static void LoadBoardData();
  // Reads layout text. On failure `_error` says what is wrong and `_out` is left alone.
  static bool ParseBoards(const std::string& _text, BoardLayoutValues& _out, std::string& _error);
  static void ResetForTests();

 private:
  static BoardLayoutValues current;
};

}  // namespace mm
