// The still layer's choices, frame by frame, told a world as the renderer tells it (looks and
// boxes) on a software renderer drawing into a plain surface: a screenful that holds still
// joins after its wait and is kept; a sprite overlapped by anything drawn live before it
// leaves the layer on that very frame; a camera move drops the layer, which comes back only
// after a longer wait; a sprite drawn from a stand-in never joins.
#include "platform/backends/sdl/StillLayer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

namespace mm::sdl {
namespace {

constexpr int kSide = 64;
using Choice = StillLayer::Choice;

// One item of the world, in drawing order.
struct Item {
  enum Kind { Sprite, Anywhere } kind = Sprite;
  uint64_t id = 0;
  uint64_t look = 0;
  SDL_Rect box{};
  bool exact = true;  // drawn from a picture made at its size
};

class SdlStillLayer : public ::testing::Test {
 protected:
  void SetUp() override {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(surface_, nullptr);
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    ASSERT_NE(renderer_, nullptr);
    layer_ = std::make_unique<StillLayer>(renderer_);
  }
  void TearDown() override {
    layer_.reset();
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
  }
  // One frame as the renderer runs it: the world told, the choice, the layer made from what
  // it holds, and every sprite drawn (from the layer or live) noted.
  Choice Frame(const std::vector<Item>& world) {
    ++frame_;
    layer_->BeginFrame(world.size());
    for (const Item& it : world) {
      if (it.kind == Item::Anywhere)
        layer_->AddAnywhere();
      else
        layer_->AddSprite(it.id, it.look, it.box, frame_);
    }
    const Choice choice = layer_->Choose(kSide, kSide, frame_);
    if (choice == Choice::Build) {
      EXPECT_TRUE(layer_->BeginBuild(kSide, kSide));
      for (size_t i = 0; i < world.size(); ++i)
        if (layer_->Holds(i)) {
          layer_->NoteDrawn(world[i].id, world[i].exact);
          layer_->Joined(i);
        }
      layer_->EndBuild(frame_);
    }
    const bool layered = choice != Choice::None;
    for (size_t i = 0; i < world.size(); ++i)
      if (world[i].kind == Item::Sprite && !(layered && layer_->Holds(i)))
        layer_->NoteDrawn(world[i].id, world[i].exact);
    return choice;
  }
  // Frames until the choice is not `choice` (at most `limit`), and that frame's choice.
  std::pair<int, Choice> FramesOf(Choice choice, const std::vector<Item>& world, int limit = 100) {
    for (int n = 0; n < limit; ++n)
      if (Choice c = Frame(world); c != choice) return {n, c};
    return {limit, choice};
  }

  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<StillLayer> layer_;
  uint64_t frame_ = 0;
};

const Item kFloor{Item::Sprite, 1, 100, {0, 0, kSide, kSide}};

TEST_F(SdlStillLayer, AStillScreenfulJoinsAfterItsWaitAndIsKept) {
  Item blurred{Item::Sprite, 2, 200, {10, 10, 8, 8}};
  blurred.exact = false;
  const std::vector<Item> world{kFloor, blurred};
  // The first frame meets the look, which must then hold for the wait.
  auto [waited, choice] = FramesOf(Choice::None, world);
  EXPECT_EQ(waited, StillLayer::kStillFrames);
  EXPECT_EQ(choice, Choice::Build);
  EXPECT_TRUE(layer_->Holds(0));
  EXPECT_FALSE(layer_->Holds(1)) << "a stand-in is never baked into the layer";
  EXPECT_NE(layer_->texture(), nullptr);
  EXPECT_EQ(layer_->members(), 1u);
  auto [kept, after] = FramesOf(Choice::Keep, world, 3 * int(StillLayer::kRegrowFrames));
  EXPECT_EQ(kept, 3 * int(StillLayer::kRegrowFrames)) << "nothing changed: never made again";
}

TEST_F(SdlStillLayer, ASpriteOverlappedByOneDrawnLiveBeforeItLeavesTheLayerThatFrame) {
  const Item crate{Item::Sprite, 3, 300, {30, 30, 10, 10}};
  Item mover{Item::Sprite, 2, 0, {0, 50, 10, 10}};  // between the floor and the crate
  auto world = [&] {
    mover.look += 2;  // it moves every frame
    return std::vector<Item>{kFloor, mover, crate};
  };
  for (int i = 0; i < 2 * StillLayer::kStillFrames; ++i) Frame(world());
  ASSERT_NE(Frame(world()), Choice::None);
  EXPECT_TRUE(layer_->Holds(0));
  EXPECT_FALSE(layer_->Holds(1));
  EXPECT_TRUE(layer_->Holds(2)) << "the mover is nowhere near the crate";

  mover.box = {25, 25, 10, 10};
  EXPECT_EQ(Frame(world()), Choice::Build) << "made again without the crate";
  EXPECT_TRUE(layer_->Holds(0));
  EXPECT_FALSE(layer_->Holds(2)) << "drawn from the layer it would show under the mover";

  // Anything that may draw anywhere (a text, particles) keeps what follows it out, however
  // long it holds still; without it the crate joins again when the layer next grows.
  const Item text{Item::Anywhere};
  for (int i = 0; i < 2 * int(StillLayer::kRegrowFrames); ++i) {
    EXPECT_NE(Frame({kFloor, text, crate}), Choice::None);
    EXPECT_TRUE(layer_->Holds(0));
    EXPECT_FALSE(layer_->Holds(2)) << "frame " << i;
  }
  bool joined = false;
  for (int i = 0; i <= int(StillLayer::kRegrowFrames) && !joined; ++i) {
    Frame({kFloor, crate});
    joined = layer_->Holds(1);
  }
  EXPECT_TRUE(joined);
}

TEST_F(SdlStillLayer, ACameraMoveDropsTheLayerAndItComesBackAfterALongerWait) {
  Item floor = kFloor;
  Item tree{Item::Sprite, 2, 200, {20, 20, 16, 16}};
  for (int i = 0; i <= StillLayer::kStillFrames; ++i) Frame({floor, tree});
  ASSERT_EQ(Frame({floor, tree}), Choice::Keep);

  // Scrolling: every look changes, frame after frame.
  for (int i = 0; i < 5; ++i) {
    floor.look += 2;
    tree.look += 2;
    EXPECT_EQ(Frame({floor, tree}), Choice::None) << "scrolling, frame " << i;
    EXPECT_EQ(layer_->texture(), nullptr);
  }
  // Stopped: having moved after joining, they wait twice as long to join again (the frame
  // that moved last starts the wait).
  auto [waited, choice] = FramesOf(Choice::None, {floor, tree});
  EXPECT_EQ(waited + 1, 2 * StillLayer::kStillFrames);
  EXPECT_EQ(choice, Choice::Build);
  EXPECT_TRUE(layer_->Holds(0));
  EXPECT_TRUE(layer_->Holds(1));
}

}  // namespace
}  // namespace mm::sdl
