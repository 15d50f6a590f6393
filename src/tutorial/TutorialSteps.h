// TutorialSteps: one step of a tutorial, as assets/tutorials.json writes it. A step names the
// one component the player may use, what the speech bubble says, and where the hands and
// masks point: each place is an object's script name (docs/names.md) or a world position,
// looked up again every frame, so the hand stays on a button however the screen is shaped and
// follows an element that moves.
// Owns: plain data. Relies on: nothing.
#pragma once
#include <optional>
#include <string>

#include "platform/math/Vec.h"

namespace mm {

// Where a hand or a mask points: an object by its script name, or a spot in the world.
struct TutorialTarget {
  std::string object;
  std::optional<Vec2> world;
  bool given() const { return !object.empty() || world.has_value(); }
};

struct TutorialSteps {
  // First, so that a step can be written as {id}: the one component usable during the step.
  int ComponentID = -1;
  bool speechBubble = false;
  std::string speechBubbleText;
  bool disableUIMask = false;                   // no full-screen blocker during the step
  bool returnToOverworld = false;               // every menu and pop-up closes as the step begins
  bool nameInput = false;                       // the factory-name entry shows during the step
  bool doNotDisplay = false;                    // the step is passed over
  TutorialTarget handStartPos, handEndPos;      // the hand over the world
  TutorialTarget handStartPosUI, handEndPosUI;  // the hand over the interface
  TutorialTarget maskStartPos, maskEndPos;      // the highlight over the world
  TutorialTarget maskStartPosUI, maskEndPosUI;  // the highlight over the interface
};

}  // namespace mm
