// How picture sources add their pictures to the catalogue (platform/art/Art.h). A source is a
// function that appends the pictures of one group; the program installs its sources at start-up
// and the catalogue is built from them on first use.
// Owns: the picture definition and the source installer. Relies on: cairo (drawing functions).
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
  int variant;  // lets one function draw a family (size, colour, look)
};

// Appends the pictures of one group to the list.
using PictureSource = void (*)(std::vector<PictureDef>& out);

// Installs a source. Sources are read in the order they were installed, and a repeated id keeps
// the first drawing; installing the same source again changes nothing.
//
// The rule: install every source on the main thread before anything asks the catalogue (before
// the first frame, and before any renderer starts its loader threads). The catalogue is built
// once from the installed sources and never changed. A source installed later is not lost: the
// catalogue is rebuilt with it at once, and the earlier catalogue stays alive and readable, so a
// thread still rendering from it is safe; only the new pictures appear late.
void AddPictureSource(PictureSource _source);

}  // namespace mm::art
