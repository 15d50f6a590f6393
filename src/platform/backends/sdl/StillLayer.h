// The world's still layer. Most of an idle factory holds still: the ground, the scenery, the
// buildings between their animations. Sprites whose look (picture, pixel rectangle, colour,
// turn, tiling) has held for a while are drawn once, in their order, into a texture the size
// of the game, over the background; each frame copies that texture (one plain copy, no
// blending, in place of the clear) and draws the rest over it. A sprite joins the layer only
// when nothing drawn live before it overlaps it, so drawing it early changes no pixel. When a
// member changes, goes, or is overlapped by something moving below it, the layer is made
// again from what holds still then; a sprite that moved after joining waits twice as long to
// join again, so a slow blink does not remake the layer every time. Scrolling changes every
// look: while the camera moves there is no layer and the frame is drawn as a whole.
// Each frame the renderer tells the layer what the world draws, item by item in drawing
// order (a sprite's look and box, or that an item draws anywhere or nothing); the layer says
// which items it holds, and whether it is kept, to be made again, or not used. The renderer
// draws the members into it between BeginBuild and EndBuild.
// Owns: the layer's texture, and per sprite (by component id) how long its look has held and
// the layer it was drawn into.
// Relies on: SDL_Renderer with render targets; looks and boxes worked out by the renderer.
#pragma once
#include <SDL.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace mm::sdl {

class StillLayer {
 public:
  static constexpr int kStillFrames = 10;   // frames a look must hold before it joins
  static constexpr int kLongestWait = 900;  // the longest a restless sprite is made to wait
  static constexpr uint64_t kRegrowFrames =
      30;  // the layer grows to newly still sprites this often

  explicit StillLayer(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~StillLayer() { Drop(); }
  StillLayer(const StillLayer&) = delete;
  StillLayer& operator=(const StillLayer&) = delete;

  // This frame's world, one call per item in drawing order after BeginFrame: a sprite drawn
  // with `look` (a hash of everything its drawing depends on) inside `box` (SDL pixels of
  // the game area), an item that may draw anywhere (texts, particles), or one that draws
  // nothing (culled, invisible).
  void BeginFrame(size_t items);
  void AddSprite(uint64_t id, uint64_t look, const SDL_Rect& box, uint64_t frame);
  void AddAnywhere();
  void AddNothing();

  enum class Choice { None, Keep, Build };
  // Whether the layer draws the still part of this frame's world at `width` x `height`: the
  // present layer kept, a layer to be made now (BeginBuild), or none (every item drawn live).
  Choice Choose(int width, int height, uint64_t frame);
  // This frame draws everything live; the present layer stays for the frames after.
  void Skip() { inLayer_.assign(entries_.size(), 0); }
  // No layer: its texture goes and everything is drawn live.
  void Discard();
  // Forgets the texture (a new size, a new scene); the frames after make one again.
  void Drop();

  // Making the layer: BeginBuild makes the texture the render target (false and dropped
  // when it cannot be); the renderer clears it to the background, draws every held item and
  // calls Joined for each; EndBuild puts the window back as the target.
  bool BeginBuild(int width, int height);
  void Joined(size_t item);
  void EndBuild(uint64_t frame);

  // The item is drawn from the layer this frame.
  bool Holds(size_t item) const { return inLayer_[item] != 0; }
  SDL_Texture* texture() const { return layer_; }
  size_t members() const { return layerCount_; }
  // Counts the layers made (each one new pixels in the same texture).
  uint64_t generation() const { return layerGen_; }
  // A sprite was drawn live: `exact` when from a picture made at exactly its size, upright
  // (only those may join, as a stand-in would be baked into the layer).
  void NoteDrawn(uint64_t id, bool exact);
  // Forgets sprites not met for `memoryFrames`.
  void ForgetUnseen(uint64_t frame, uint64_t memoryFrames);

 private:
  // What a world sprite looked like when last met, and for how long it has held still.
  struct Still {
    uint64_t look = 0;   // hash of everything its drawing depends on
    uint64_t seen = 0;   // frame it was last met
    int frames = 0;      // frames running with the same look
    int wait = 0;        // frames it must hold still to join the layer (0: the first wait)
    bool exact = false;  // last drawn from a picture made at exactly its size, upright
    uint64_t layerGen = 0, layerLook = 0;  // the layer it was drawn into, with this look
  };
  struct Entry {
    uint64_t id = 0;
    uint64_t look = 0;  // 0: draws nothing
    SDL_Rect box{};
    bool anywhere = false;
  };
  void Classify(bool onlyLayered, int width, int height);

  SDL_Renderer* renderer_;
  std::unordered_map<uint64_t, Still> still_;  // world sprites by component id
  std::vector<Entry> entries_;                 // this frame's world, item by item
  std::vector<uint8_t> inLayer_;               // drawn from the layer, by item
  std::vector<SDL_Rect> moving_;               // scratch: boxes of what is drawn live
  SDL_Texture* layer_ = nullptr;
  int layerW_ = 0, layerH_ = 0;
  uint64_t layerBuilt_ = 0;  // frame it was made or last found complete
  uint64_t layerGen_ = 0;    // counts the layers made
  size_t layerCount_ = 0;    // sprites in it
};

}  // namespace mm::sdl
