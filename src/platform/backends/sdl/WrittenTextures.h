// The textures whose pixels were written since the frame on show was drawn: a texture made
// (its pointer may be one a freed texture had) or written over (a live number, a remade still
// layer). A frame redrawn only where it changed must count every call on such a texture as
// changed, the one on show and the new one alike.
// Owns: the list of texture pointers (copies; the textures are the caches').
// Relies on: the caches and the still layer noting each write.
#pragma once
#include <SDL.h>

#include <cstddef>
#include <vector>

namespace mm::sdl {

struct WrittenTextures {
  // More writes than this between two drawn frames and the next frame is drawn whole.
  static constexpr size_t kMostKept = 4096;

  void Note(SDL_Texture* texture) {
    if (list.size() < kMostKept)
      list.push_back(texture);
    else
      overflow = true;
  }
  void Clear() {
    list.clear();
    overflow = false;
  }

  std::vector<SDL_Texture*> list;
  bool overflow = false;
};

}  // namespace mm::sdl
