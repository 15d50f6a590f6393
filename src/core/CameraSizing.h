// CameraSizing: the world camera's two sizes, reached from below the app layer. The game
// manager owns the sizes and subscribes here; the merge view asks for the close-up size when
// it opens and for the world size when it closes. The world position in force when the
// close-up starts is put back when it ends. The listener list is per scene (a table in the
// scene's context): who asks and who answers are parts of the same scene. CloseUpFit is the
// close-up's framing for a screen shape: who sizes the camera and who places it agree on it.
// Owns: the listener list of one scene. Relies on: Listener, SceneContext.
#pragma once
#include <algorithm>

#include "core/Listener.h"
#include "core/SceneContext.h"

namespace mm {

class Component;
class Scene;

// How the close-up frames a board on a screen of `_aspect` (width / height). The board is drawn
// for a 9 : 16 screen, where it fills the band between the machine's card and the tool bar
// exactly, with its focus at the screen's middle. A taller screen keeps that scale and that
// distance from the bottom (the tool bar, the lane's arrows and the bin's text stay where the
// board's are) and leaves the extra height above; a shorter one pulls the camera back until the
// board fits the band again, scaling the distances from the tool bar with it.
struct CloseUpFit {
  static constexpr float DESIGN_ORTHO_SIZE = 5.43f;  // half height at 9 : 16
  static constexpr float DESIGN_ASPECT = 9.0f / 16.0f;
  static constexpr float CANVAS_WIDTH = 1080;     // interface units across the screen
  static constexpr float BAND_BOTTOM = 200;       // the tool bar's top, from the bottom
  static constexpr float BAND_TOP = 392;          // the card's bottom, from the top
  static constexpr float FOCUS_ABOVE_BAND = 760;  // the focus over the band at 9 : 16

  float orthoSize = DESIGN_ORTHO_SIZE;
  float focusOffsetY = 0;  // camera y minus the focus y, world units
  float scale = 1;         // interface distances above the tool bar, against 9 : 16

  static CloseUpFit For(float _aspect) {
    CloseUpFit f;
    if (!(_aspect > 0)) return f;
    const float canvasHeight = CANVAS_WIDTH / _aspect;
    const float designHeight = CANVAS_WIDTH / DESIGN_ASPECT;
    const float designBand = designHeight - BAND_TOP - BAND_BOTTOM;
    const float band = canvasHeight - BAND_TOP - BAND_BOTTOM;
    // A landscape screen is letterboxed to portrait before it gets here; never shrink past half.
    f.scale = band < designBand ? std::max(0.5f, band / designBand) : 1.0f;
    // Interface units per world unit: the design's, times the scale.
    const float perUnit = designHeight / (2 * DESIGN_ORTHO_SIZE) * f.scale;
    f.orthoSize = DESIGN_ORTHO_SIZE * (canvasHeight / designHeight) / f.scale;
    const float focusAt = BAND_BOTTOM + FOCUS_ABOVE_BAND * f.scale;
    f.focusOffsetY = (canvasHeight * 0.5f - focusAt) / perUnit;
    return f;
  }
};

class CameraSizing final : public LinkTable {
 public:
  using SizeRequest = Listener<bool>;

  // The camera sizing of a scene, and of a component's scene.
  static CameraSizing& Of(Scene& _scene);
  static CameraSizing& Of(const Component& _component);

  Event<bool> sizeRequestEvent;

  void AddSizeListener(const SizeRequest& _l) { sizeRequestEvent.Add(_l); }
  void RemoveSizeListener(const SizeRequest& _l) { sizeRequestEvent.Remove(_l); }
  // true: the close-up size of a merge machine; false: the world size.
  void CameraSize(bool _inMachine) { sizeRequestEvent.Invoke(_inMachine); }
};

}  // namespace mm
