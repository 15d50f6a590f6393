// FactoryFloor: builds the main scene's factory world from the world layout — the ground and
// scenery, the shop's building, and for each line its drill, its extractor belt, the place of
// its merge machine, its shop belt and its loading arm — and hands back the parts the other
// builders connect to.
#pragma once
#include <array>
#include <string>

#include "platform/math/Vec.h"

namespace mm {

class Scene;
class GameObject;
class Belt;
class Extractor;
struct WorldLayoutValues;

struct FactoryFloorParts {
  static constexpr int LINE_COUNT = 4;
  GameObject* world = nullptr;
  // "FactoryShop": its first child holds the eight building looks, look 0 shown.
  GameObject* shop = nullptr;
  std::array<Extractor*, LINE_COUNT> extractors{};
  std::array<Belt*, LINE_COUNT> extractorBelts{};
  std::array<Belt*, LINE_COUNT> shopBelts{};
  // "Inserter<Line>": the arm's object, its first child the arm picture with its animation.
  std::array<GameObject*, LINE_COUNT> inserters{};
};

// Line names as the scene uses them: "Iron", "Copper", "Gold", "Diamond".
const char* FloorLineName(int _line);

// Builds the floor under a new "World" object of `_scene`.
FactoryFloorParts BuildFactoryFloor(Scene& _scene, const WorldLayoutValues& _layout);

}  // namespace mm
