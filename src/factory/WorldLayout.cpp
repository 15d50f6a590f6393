// WorldLayout: the built-in world and the reading of world.json. See WorldLayout.h.
#include "factory/WorldLayout.h"

#include <algorithm>
#include <cmath>

#include "core/DataFile.h"
#include "platform/runtime/StaticState.h"

namespace mm {

// Turns layout text into WorldLayoutValues and spreads waypoints along belt paths. The built-in
// text and the data file go through the same ParseWorld, so both meet the same checks, and
// WorldLayout::current holds the built-in world until LoadWorldData brings another. Small readers
// each take one piece of JSON and return false when it does not fit, which ends the parse at the
// first mistake. ParseWorld fills a local value and hands it over only when everything has been
// read, so a refused text leaves the old layout whole.
MM_STATIC_STATE(WorldLayout::ResetForTests);

namespace {
constexpr const char* LOAD_FAILED = "Cannot load world layout!";
// Holds for each number read through ReadNumber, so for sizes and spacings as well as places.
constexpr float LARGEST_COORDINATE = 1000;

// The same text as assets/world.json (a test keeps them equal), so a game without its data
// folder still has a whole factory.
constexpr const char* BUILT_IN = R"json({
  "about": "The factory world of the main scene, in world units (x right, y up). Four production lines stacked down the world, Iron at the top; each line's shop belt climbs its own lane on the right to an inserter beside the one factory shop. Belts are polylines from head to end; waypoints are laid evenly along them, `spacing` apart at most. docs/factory-floor.md explains the design.",
  "bounds": { "left": -2.8, "right": 2.8, "top": 7.4, "bottom": -14.2 },
  "camera": { "startY": 1.9, "scrollTop": 2.4, "scrollBottom": -9.2 },
  "belt": { "width": 0.4, "pieceLength": 0.8, "spacing": 0.45, "framesPerSecond": 8 },
  "shop": { "at": [-0.6, 4.85], "size": [2.5, 2.14] },
  "lines": [
    {
      "name": "Iron",
      "extractor": { "at": [-2.2, 1.9], "size": [0.8, 0.88] },
      "machine": { "at": [-0.45, 1.2], "size": [1.6, 1.467] },
      "extractorBelt": [[-2.2, 1.4], [-2.2, 0.8], [-1.0, 0.8]],
      "shopBelt": [[0.2, 0.9], [0.98, 0.9], [0.98, 4.05], [0.82, 4.05]],
      "inserter": { "at": [0.45, 4.05], "size": 0.6, "mirrored": true }
    },
    {
      "name": "Copper",
      "extractor": { "at": [-2.2, -0.7], "size": [0.8, 0.88] },
      "machine": { "at": [-0.45, -1.4], "size": [1.6, 1.467] },
      "extractorBelt": [[-2.2, -1.2], [-2.2, -1.8], [-1.0, -1.8]],
      "shopBelt": [[0.2, -1.7], [1.42, -1.7], [1.42, 4.6], [0.82, 4.6]],
      "inserter": { "at": [0.45, 4.6], "size": 0.6, "mirrored": true }
    },
    {
      "name": "Gold",
      "extractor": { "at": [-2.2, -3.3], "size": [0.8, 0.88] },
      "machine": { "at": [-0.45, -4.0], "size": [1.6, 1.467] },
      "extractorBelt": [[-2.2, -3.8], [-2.2, -4.4], [-1.0, -4.4]],
      "shopBelt": [[0.2, -4.3], [1.86, -4.3], [1.86, 5.15], [0.82, 5.15]],
      "inserter": { "at": [0.45, 5.15], "size": 0.6, "mirrored": true }
    },
    {
      "name": "Diamond",
      "extractor": { "at": [-2.2, -5.9], "size": [0.8, 0.88] },
      "machine": { "at": [-0.45, -6.6], "size": [1.6, 1.467] },
      "extractorBelt": [[-2.2, -6.4], [-2.2, -7.0], [-1.0, -7.0]],
      "shopBelt": [[0.2, -6.9], [2.3, -6.9], [2.3, 5.7], [0.82, 5.7]],
      "inserter": { "at": [0.45, 5.7], "size": 0.6, "mirrored": true }
    }
  ],
  "reserved": [
    { "name": "BatteryMachine", "at": [-1.95, 2.95], "size": [1.0, 1.1] },
    { "name": "DronePad", "at": [-0.6, 2.95], "size": [1.0, 0.7] },
    { "name": "LandmarkSlotMachine", "at": [-1.3, -9.7], "size": [1.6, 1.6] },
    { "name": "LandmarkBoost", "at": [1.3, -9.7], "size": [1.6, 1.6] },
    { "name": "LandmarkTimeWarp", "at": [-1.3, -12.2], "size": [1.6, 1.6] },
    { "name": "LandmarkDrone", "at": [1.3, -12.2], "size": [1.6, 1.6] }
  ],
  "ground": {
    "tile": 1.0,
    "from": [-5, -15],
    "to": [5, 8],
    "paving": { "from": [-3, -8], "to": [3, 6] }
  },
  "scenery": [
    { "picture": "world/road/h", "at": [-5.0, 6.6], "size": [2.0, 1.0], "order": -90, "step": [2.0, 0.0], "count": 6 },
    { "picture": "world/tree/1", "at": [-2.6, -2.6], "size": [0.5, 0.68], "order": -70 },
    { "picture": "world/bush", "at": [-2.55, -5.15], "size": [0.5, 0.31], "order": -70 },
    { "picture": "world/tree/0", "at": [2.55, -8.4], "size": [0.6, 0.82], "order": -70 },
    { "picture": "world/tree/1", "at": [-2.55, -8.5], "size": [0.6, 0.82], "order": -70 },
    { "picture": "world/bush", "at": [0.0, -8.6], "size": [0.7, 0.44], "order": -70 },
    { "picture": "world/pond", "at": [0.0, -13.5], "size": [1.8, 1.2], "order": -80 },
    { "picture": "world/tree/0", "at": [-2.4, -13.6], "size": [0.6, 0.82], "order": -70 },
    { "picture": "world/tree/1", "at": [2.4, -13.4], "size": [0.6, 0.82], "order": -70 },
    { "picture": "world/bush", "at": [-2.5, 5.7], "size": [0.6, 0.38], "order": -70 }
  ]
}
)json";

// The limit is checked on the double, before it is narrowed to float. 1000 passes, 1000.5 and a
// number written as a string do not, and _out then keeps its old value.
bool ReadNumber(const nlohmann::json& _j, float& _out) {
  if (!_j.is_number()) return false;
  const double v = _j.get<double>();
  if (!std::isfinite(v) || std::fabs(v) > LARGEST_COORDINATE) return false;
  _out = static_cast<float>(v);
  return true;
}

// Takes a list of exactly two numbers. If the second is refused, _out.x has already been written,
// so a caller must not use _out after false.
bool ReadVec2(const nlohmann::json& _j, Vec2& _out) {
  if (!_j.is_array() || _j.size() != 2) return false;
  return ReadNumber(_j[0], _out.x) && ReadNumber(_j[1], _out.y);
}

// Reads `_key` of `_obj` as a number or a pair; the error names the key.
bool Field(const nlohmann::json& _obj, const char* _key, float& _out, std::string& _error) {
  // The checks must stand in this order: reading a missing key from a const JSON object is not
  // allowed. A section that is absent reaches this as a null value, fails the first test and is
  // reported by its field's name.
  if (_obj.is_object() && _obj.contains(_key) && ReadNumber(_obj[_key], _out)) return true;
  _error = std::string("\"") + _key + "\" must be a number";
  return false;
}
// The type of _out picks the overload. That is why the "size" of an inserter is one number while
// the "size" of a box is a pair.
bool Field(const nlohmann::json& _obj, const char* _key, Vec2& _out, std::string& _error) {
  if (_obj.is_object() && _obj.contains(_key) && ReadVec2(_obj[_key], _out)) return true;
  _error = std::string("\"") + _key + "\" must be a pair of numbers";
  return false;
}

bool ReadBox(const nlohmann::json& _j, LayoutBox& _out, std::string& _error) {
  if (!Field(_j, "at", _out.at, _error) || !Field(_j, "size", _out.size, _error)) return false;
  // Zero is refused as well, so a box has a real width and height.
  if (_out.size.x <= 0 || _out.size.y <= 0) {
    _error = "\"size\" must be positive";
    return false;
  }
  return true;
}

// Needs two points or more. All of them must be readable; a path is not shortened to its good
// points.
bool ReadPath(const nlohmann::json& _obj, const char* _key, std::vector<Vec2>& _out,
              std::string& _error) {
  _out.clear();
  if (_obj.contains(_key) && _obj[_key].is_array() && _obj[_key].size() >= 2) {
    for (const auto& p : _obj[_key]) {
      Vec2 v;
      // Leaving the loop early makes the result shorter than the list, and the comparison below
      // turns that into a failure. With a bad second point of three, _out holds 1 point against 3.
      if (!ReadVec2(p, v)) break;
      _out.push_back(v);
    }
    if (_out.size() == _obj[_key].size()) return true;
  }
  _error = std::string("\"") + _key + "\" must be a list of at least two points";
  return false;
}

// Reads one production line. The name is only stored: the place in the list decides which line it
// is.
bool ReadLine(const nlohmann::json& _j, LayoutLine& _out, std::string& _error) {
  if (!_j.is_object() || !_j.contains("name") || !_j["name"].is_string()) {
    _error = "a line needs a \"name\"";
    return false;
  }
  _out.name = _j["name"].get<std::string>();
  if (!_j.contains("extractor") || !ReadBox(_j["extractor"], _out.extractor, _error)) return false;
  if (!_j.contains("machine") || !ReadBox(_j["machine"], _out.machine, _error)) return false;
  if (!ReadPath(_j, "extractorBelt", _out.extractorBelt, _error)) return false;
  if (!ReadPath(_j, "shopBelt", _out.shopBelt, _error)) return false;
  if (!_j.contains("inserter")) {
    _error = "a line needs an \"inserter\"";
    return false;
  }
  const auto& ins = _j["inserter"];
  // Field accepts only an object, so from here on contains() and value() can be used on ins.
  if (!Field(ins, "at", _out.inserter.at, _error) ||
      !Field(ins, "size", _out.inserter.size, _error))
    return false;
  // value() throws on a field of another type: check it first.
  if (ins.contains("mirrored") && !ins["mirrored"].is_boolean()) {
    _error = "\"mirrored\" must be true or false";
    return false;
  }
  // "mirrored" may be left out and then counts as false.
  _out.inserter.mirrored = ins.value("mirrored", false);
  return true;
}

bool ReadScenery(const nlohmann::json& _j, LayoutScenery& _out, std::string& _error) {
  if (!_j.is_object() || !_j.contains("picture") || !_j["picture"].is_string()) {
    _error = "scenery needs a \"picture\"";
    return false;
  }
  _out.picture = _j["picture"].get<std::string>();
  if (!Field(_j, "at", _out.at, _error) || !Field(_j, "size", _out.size, _error)) return false;
  // value() throws on a field of another type, and a number past an int's range does not fit.
  for (const char* key : {"order", "count"}) {
    // The type is tested first, so get() runs only on a whole number. An order of 2.5 or of
    // 2000000 is refused.
    if (_j.contains(key) && (!_j[key].is_number_integer() || _j[key].get<int64_t>() < -1000000 ||
                             _j[key].get<int64_t>() > 1000000)) {
      _error = std::string("\"") + key + "\" must be a whole number";
      return false;
    }
  }
  _out.order = _j.value("order", -70);
  // "step" may be left out, which keeps the default of LayoutScenery; a step that is there must be
  // a pair of numbers.
  if (_j.contains("step") && !Field(_j, "step", _out.step, _error)) return false;
  _out.count = _j.value("count", 1);
  // A missing count has become 1 just above, so a 0 here was written in the data and is refused.
  if (_out.count < 1 || _out.count > 100) {
    _error = "\"count\" must be 1 to 100";
    return false;
  }
  return true;
}

// Places within a kilometre of the world's middle, sizes from a centimetre to a hundred metres.
constexpr double FAR = 1000, SMALLEST = 0.01, LARGEST = 100;
constexpr NumberRange WORLD_RANGES[] = {
    {"/bounds/*", -FAR, FAR},
    {"/camera/*", -FAR, FAR},
    {"/belt/framesPerSecond", 1, 120},
    {"/belt/*", SMALLEST, LARGEST},
    {"/shop/at/*", -FAR, FAR},
    {"/shop/size/*", SMALLEST, LARGEST},
    {"/lines/*/extractor/at/*", -FAR, FAR},
    {"/lines/*/extractor/size/*", SMALLEST, LARGEST},
    {"/lines/*/machine/at/*", -FAR, FAR},
    {"/lines/*/machine/size/*", SMALLEST, LARGEST},
    {"/lines/*/extractorBelt/*/*", -FAR, FAR},
    {"/lines/*/shopBelt/*/*", -FAR, FAR},
    {"/lines/*/inserter/at/*", -FAR, FAR},
    {"/lines/*/inserter/size", SMALLEST, LARGEST},
    {"/reserved/*/at/*", -FAR, FAR},
    {"/reserved/*/size/*", SMALLEST, LARGEST},
    {"/ground/tile", SMALLEST, LARGEST},
    {"/ground/from/*", -FAR, FAR},
    {"/ground/to/*", -FAR, FAR},
    {"/ground/paving/from/*", -FAR, FAR},
    {"/ground/paving/to/*", -FAR, FAR},
    {"/scenery/*/at/*", -FAR, FAR},
    {"/scenery/*/size/*", SMALLEST, LARGEST},
    {"/scenery/*/order", -10000, 10000},
    {"/scenery/*/step/*", -LARGEST, LARGEST},
    {"/scenery/*/count", 0, 1000},
};
}  // namespace

// A copy of the built-in world, so replacing or changing it leaves the original as it was. BuiltIn
// makes its value on the first call, so this start value does not depend on another global being
// ready.
WorldLayoutValues WorldLayout::current = WorldLayout::BuiltIn();

// Gives the first place of that name, or null when there is none; names are compared exactly. The
// pointer leads into this object's list, so one taken from WorldLayout::current must not be kept
// across a new load or a reset.
const LayoutBox* WorldLayoutValues::Reserved(const std::string& _name) const {
  for (const auto& [name, box] : reserved)
    if (name == _name) return &box;
  return nullptr;
}

// Parses the text once, on the first call, and returns the same object from then on.
const WorldLayoutValues& WorldLayout::BuiltIn() {
  static const WorldLayoutValues builtIn = [] {
    WorldLayoutValues v;
    std::string error;
    // BUILT_IN has to pass ParseWorld: a refused text would leave v with its default values. A new
    // required field must therefore be added to BUILT_IN too.
    ParseWorld(BUILT_IN, v, error);
    return v;
  }();
  return builtIn;
}

void WorldLayout::ResetForTests() { current = BuiltIn(); }

void WorldLayout::LoadWorldData() {
  LoadDataFile(WORLD_FILE, LOAD_FAILED, WORLD_RANGES, ParseWorld, current);
}

// Reads the sections in turn. Bounds, camera, belt, shop, lines and ground must be there, while
// "reserved" and "scenery" may be left out and then give empty lists.
bool WorldLayout::ParseWorld(const std::string& _text, WorldLayoutValues& _out,
                             std::string& _error) {
  nlohmann::json doc;
  if (!ParseJsonText(_text, doc, _error)) return false;
  if (!doc.is_object()) {
    _error = "the layout must be an object";
    return false;
  }
  WorldLayoutValues v;
  // A missing section becomes a null value, so Field can report it without a check of its own. The
  // choice yields a copy, which the const reference keeps alive to the end of the function.
  const auto& bounds = doc.contains("bounds") ? doc["bounds"] : nlohmann::json();
  if (!Field(bounds, "left", v.left, _error) || !Field(bounds, "right", v.right, _error) ||
      !Field(bounds, "top", v.top, _error) || !Field(bounds, "bottom", v.bottom, _error))
    return false;
  const auto& camera = doc.contains("camera") ? doc["camera"] : nlohmann::json();
  if (!Field(camera, "startY", v.cameraStartY, _error) ||
      !Field(camera, "scrollTop", v.scrollTop, _error) ||
      !Field(camera, "scrollBottom", v.scrollBottom, _error))
    return false;
  const auto& belt = doc.contains("belt") ? doc["belt"] : nlohmann::json();
  if (!Field(belt, "width", v.beltWidth, _error) ||
      !Field(belt, "pieceLength", v.beltPieceLength, _error) ||
      !Field(belt, "spacing", v.waypointSpacing, _error) ||
      !Field(belt, "framesPerSecond", v.beltFramesPerSecond, _error))
    return false;
  // The smallest spacing is the same 0.05 to which Waypoints raises a smaller one.
  if (v.beltWidth <= 0 || v.beltPieceLength <= 0 || v.waypointSpacing < 0.05f) {
    _error = "belt sizes must be positive and the spacing at least 0.05";
    return false;
  }
  if (!doc.contains("shop") || !ReadBox(doc["shop"], v.shop, _error)) return false;
  if (!doc.contains("lines") || !doc["lines"].is_array() ||
      doc["lines"].size() != WorldLayoutValues::LINE_COUNT) {
    _error = "\"lines\" must list the four lines";
    return false;
  }
  // Position in the list is the line's index, so changing the order in the data changes which line
  // gets which place.
  for (int m = 0; m < WorldLayoutValues::LINE_COUNT; ++m)
    if (!ReadLine(doc["lines"][m], v.lines[m], _error)) return false;
  if (doc.contains("reserved")) {
    if (!doc["reserved"].is_array()) {
      _error = "\"reserved\" must be a list";
      return false;
    }
    for (const auto& r : doc["reserved"]) {
      LayoutBox box;
      if (!r.is_object() || !r.contains("name") || !r["name"].is_string()) {
        _error = "a kept place needs a \"name\"";
        return false;
      }
      if (!ReadBox(r, box, _error)) return false;
      // Two places of the same name are both kept, and Reserved then finds the first.
      v.reserved.emplace_back(r["name"].get<std::string>(), box);
    }
  }
  const auto& ground = doc.contains("ground") ? doc["ground"] : nlohmann::json();
  // The object test comes first because ground may be the null value from above or another type,
  // which has no "paving" to read.
  const auto& paving =
      ground.is_object() && ground.contains("paving") ? ground["paving"] : nlohmann::json();
  if (!Field(ground, "tile", v.groundTile, _error) ||
      !Field(ground, "from", v.groundFrom, _error) || !Field(ground, "to", v.groundTo, _error) ||
      !Field(paving, "from", v.pavingFrom, _error) || !Field(paving, "to", v.pavingTo, _error))
    return false;
  // The tile size is tested first, so the divisions do not run with 0. The built-in ground is 10
  // by 23 units with tiles of 1.0, so 10 by 23 tiles; with the smallest tile of 0.25 the ground
  // could measure 16 units each way.
  if (v.groundTile < 0.25f || (v.groundTo.x - v.groundFrom.x) / v.groundTile > 64 ||
      (v.groundTo.y - v.groundFrom.y) / v.groundTile > 64) {
    _error = "the ground must be at most 64 tiles of at least 0.25 each way";
    return false;
  }
  if (doc.contains("scenery")) {
    if (!doc["scenery"].is_array()) {
      _error = "\"scenery\" must be a list";
      return false;
    }
    for (const auto& s : doc["scenery"]) {
      // A new item for each entry, so an optional field left out does not keep the value of the
      // entry before.
      LayoutScenery item;
      if (!ReadScenery(s, item, _error)) return false;
      v.scenery.push_back(std::move(item));
    }
  }
  _out = std::move(v);
  return true;
}

// Measures the whole path, cuts it into equal steps and walks the segments once to place a point
// at each step. Both ends get a point, but a corner gets one only when a step happens to fall on
// it. An empty path gives no points, a single point comes back twice.
std::vector<Vec2> WorldLayout::Waypoints(const std::vector<Vec2>& _path, float _spacing) {
  std::vector<Vec2> out;
  if (_path.empty()) return out;
  float length = 0;
  for (size_t i = 1; i < _path.size(); ++i) length += (_path[i] - _path[i - 1]).Length();
  // Rounds up, so a step is no longer than the spacing. The built-in Iron extractor belt is 0.6 +
  // 1.2 = 1.8 long, which at 0.45 makes 4 gaps and 5 points. The small amount taken off keeps a
  // rounding error, such as 4.00001, from adding a fifth gap. At least one gap remains, so the
  // division below works for a length of 0.
  const int gaps =
      std::max(1, static_cast<int>(std::ceil(length / std::max(_spacing, 0.05f) - 1e-4f)));
  const float step = length / gaps;
  size_t seg = 1;
  float segStart = 0;  // distance along the path where segment `seg` begins
  for (int k = 0; k <= gaps; ++k) {
    const float d = step * k;
    // Moves on to the segment that holds d. In the Iron example d = 0.9 lies past the first 0.6,
    // so the point falls 0.3 into the second segment, at (-1.9, 0.8). The last segment is not
    // left, even if rounding puts d a little past the end.
    while (seg + 1 < _path.size() && d > segStart + (_path[seg] - _path[seg - 1]).Length()) {
      segStart += (_path[seg] - _path[seg - 1]).Length();
      ++seg;
    }
    // A single point has no segment, and the lines below would read past the end of the path.
    if (_path.size() < 2) {
      out.push_back(_path[0]);
      continue;
    }
    const Vec2 a = _path[seg - 1], b = _path[seg];
    const float len = (b - a).Length();
    // The clamp holds the point on its segment when rounding carries d over an end. Two equal
    // points in a row make a segment of length 0, where t is 0 instead of a division by zero.
    const float t = len > 0 ? std::clamp((d - segStart) / len, 0.0f, 1.0f) : 0.0f;
    out.push_back(a + (b - a) * t);
  }
  return out;
}

}  // namespace mm
