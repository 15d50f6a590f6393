// PrestigeScene: the main scene's prestige parts — the system that keeps the counts, handed
// each line's merge machine, drill, loading arm and extractor belt to reset; the pull-out tab
// on the merge view; the confirmation panel among the pop-ups — and the earning boost. The
// machine names shown on the panel are content (assets/prestige.json).
#pragma once
#include <array>
#include <string>

namespace mm {

class Scene;
struct FactoryFloorParts;

// Built after the interface, the merge view, the floor and the machines.
void BuildPrestige(Scene& _scene);

// The four machine names of the data file, or the built-in ones when it is missing or wrong
// (reported once, like every data file).
std::array<std::string, 4> LoadPrestigeNames();
bool ParsePrestigeNames(const std::string& _text, std::array<std::string, 4>& _out,
                        std::string& _error);

}  // namespace mm
