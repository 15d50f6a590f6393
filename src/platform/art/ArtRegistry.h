// Internal to the art module: how drawing files add their pictures to the catalogue. Each
// group of pictures lives in its own file and registers through one function below.
#pragma once
#include <cairo.h>

#include <string>
#include <vector>

namespace mm::art {

// Draws the picture into the box (0,0)-(w,h) of the context; y grows downwards (cairo's).
using DrawFn = void (*)(cairo_t* cr, double w, double h, int variant);

struct PictureDef {
  std::string id;
  float aspect;  // width / height
  DrawFn draw;
  int variant;  // lets one function draw a family (tier, material, look)
};

void RegisterItemArt(std::vector<PictureDef>& out);       // item tiers of the four materials
void RegisterIconArt(std::vector<PictureDef>& out);       // boxes, currencies, badges, reward icons
void RegisterWorldArt(std::vector<PictureDef>& out);      // factory floor, machines, landmarks
void RegisterInterfaceArt(std::vector<PictureDef>& out);  // panels, buttons, bars, board cells

}  // namespace mm::art
