// Builds the merge view's own objects in the main scene: the merge controller, the effects
// manager, the machine item shop pop-up (one card list over the four machine catalogues) and
// the view's close button "MergeView/Close".
#pragma once

namespace mm {
class Scene;
void BuildMergeView(Scene& scene);
}  // namespace mm
