// The tutorial's presentation in the main scene: its canvas above the pop-ups (and below the
// notices, so "Please enter a name" shows over the name panel), the guide with its step
// lists, the blocker, the two masks, the speech bubble with its next button, the name panel
// and the two hands. Everything but the guide's own object starts hidden.
#pragma once

namespace mm {

class Scene;
class TutorialGuide;

TutorialGuide* BuildTutorial(Scene& _scene);

}  // namespace mm
