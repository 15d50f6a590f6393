// The picture catalogue. Every picture is a vector drawing made with cairo at the size it is
// shown at, so it stays crisp on any screen; callers name pictures by string id and never see
// cairo. The pictures come from sources the program installs at start-up (ArtRegistry.h).
// Owns: nothing (see Art.cpp). Relies on: the installed picture sources.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace mm::art {

struct PictureInfo {
  std::string id;
  float aspect = 1;  // natural width / height
};

const std::vector<PictureInfo>& Catalogue();
bool Has(std::string_view id);
float Aspect(std::string_view id);  // 1 for an unknown id

// Draws picture `id` filling width x height pixels of a premultiplied ARGB32 buffer (cairo's
// layout, `strideBytes` per row), cleared first. An unknown id draws nothing and returns false.
bool Render(std::string_view id, int width, int height, uint32_t* pixels, int strideBytes);

// A picture in the air has no ground under it. `Airborne(id)` names the same drawing without
// the soft ground shadows (kit::DropShadow) it casts when standing: what flying bits, such as
// the coins of a purchase burst, show. Turned with the picture, a ground shadow is a dark
// streak beside it. The name works wherever an id does (Has, Aspect, Render).
inline constexpr std::string_view AIRBORNE_SUFFIX = "@air";
std::string Airborne(std::string_view id);

// Writes every picture of the catalogue, labelled, into one contact-sheet PNG.
bool WriteArtSheet(const std::string& pngPath, int cellPx, std::string* error);

}  // namespace mm::art
