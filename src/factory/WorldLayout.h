// WorldLayout: where everything of the factory world stands — the shop, each line's drill,
// machine, inserter and the two belts as polylines from head to end, the places kept free for
// the battery machine, the drone pad and the landmarks, the ground and the scenery. It is
// content: read from world.json in the data folder over a built-in copy of the same file; a
// file that is missing or wrong changes nothing and is reported. The scene builders place the
// world from it and the belts lay their waypoints along it.
// Owns: the layout's static state. Relies on: the data-file helper, the error log.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "platform/math/Vec.h"

namespace mm {

struct LayoutBox {
  Vec2 at;    // centre
  Vec2 size;  // width, height
};

struct LayoutInserter {
  Vec2 at;
  float size = 0.5f;
  // Picks up on its right and sets down on its left (the picture flipped).
  bool mirrored = false;
};

struct LayoutLine {
  std::string name;  // "Iron", "Copper", "Gold", "Diamond"
  LayoutBox extractor;
  LayoutBox machine;
  std::vector<Vec2> extractorBelt;  // head first; at least two points
  std::vector<Vec2> shopBelt;
  LayoutInserter inserter;
};

struct LayoutScenery {
  std::string picture;
  Vec2 at;
  Vec2 size;
  int order = -70;
  Vec2 step;  // between copies
  int count = 1;
};

struct WorldLayoutValues {
  static constexpr int LINE_COUNT = 4;
  float left = -2.8f, right = 2.8f, top = 7.4f, bottom = -14.2f;
  float cameraStartY = 0, scrollTop = 0, scrollBottom = 0;
  float beltWidth = 0.4f;
  float beltPieceLength = 0.8f;
  float waypointSpacing = 0.45f;
  float beltFramesPerSecond = 8;
  LayoutBox shop;
  std::array<LayoutLine, LINE_COUNT> lines;
  std::vector<std::pair<std::string, LayoutBox>> reserved;
  float groundTile = 1;
  Vec2 groundFrom, groundTo, pavingFrom, pavingTo;
  std::vector<LayoutScenery> scenery;

  // A kept place by name, or nullptr.
  const LayoutBox* Reserved(const std::string& _name) const;
};

class WorldLayout {
 public:
  static constexpr const char* WORLD_FILE = "world.json";

  static const WorldLayoutValues& Current() { return current; }
  static const WorldLayoutValues& BuiltIn();
  // Refreshes the layout from world.json; keeps it when the file is missing or wrong.
  static void LoadWorldData();
  // Reads layout text. On failure `_error` says what is wrong and `_out` is left alone.
  static bool ParseWorld(const std::string& _text, WorldLayoutValues& _out, std::string& _error);
  // Points evenly along a polyline, head and end included, at most `_spacing` apart (two at
  // least).
  static std::vector<Vec2> Waypoints(const std::vector<Vec2>& _path, float _spacing);
  static void ResetForTests();

 private:
  static WorldLayoutValues current;
};

}  // namespace mm
