// PanelOpener: one full-screen menu or pop-up that animates itself open and closed over a
// darkened backdrop. The object's first child is the backdrop (an Image covering the screen),
// the backdrop's first child is the panel body. Menus zoom in from twice their size and out to
// four times it; pop-ups grow from nothing, then their `scaleInOrder` parts pop in one by one.
// Owns: the open and close tweens of its panel. Relies on: Tweens, GameEvents (the
// panel-closed event).
#pragma once
#include <vector>

#include "platform/scene/Component.h"
#include "platform/tweens/Tweens.h"

namespace mm {

class Image;
class CanvasGroup;
class GameObject;

enum class PanelType { Menu = 0, Popup = 1 };

class PanelOpener : public ComponentT<PanelOpener> {
 public:
  PanelType panelType = PanelType::Menu;
  float screenFadeAmount = 0.6f;          // pop-ups: backdrop alpha when open
  float restScale = 1;                    // the body's scale open: < 1 on a too short screen
  bool hideBG = false;                    // menus: clear the backdrop's alpha before scaling in
  bool opening = false;                   // an open animation runs; closing is refused meanwhile
  bool instant = false;                   // menus: no animation
  std::vector<GameObject*> scaleInOrder;  // pop-ups: parts that pop in after the body
  Image* blackScreen = nullptr;           // the backdrop (first child)
  GameObject* panelTransform = nullptr;   // the body (first child of the backdrop)
  CanvasGroup* canvasGroup = nullptr;     // optional, on the body: faded with it
  float screenFadeTime = 0.15f;
  float panelScaleTime = 0.15f;
  float otherScaleTime = 0.15f;
  bool panelOpen = false;

  // Opening while an open animation runs changes nothing (a second tap must not restart
  // it); opening an open panel replays its open animation.
  void OpenPanel();
  // Refused while opening, and on a panel that is not open.
  void ClosePanel();
  bool IsOpen() const { return panelOpen; }
  // Jumps an open animation to its end so that the panel may be closed at once (used by the
  // one-menu rule: a menu still zooming in must not stay up under the next one).
  void FinishOpening();
  // Closes even a panel that is still opening.
  void ForceClose();

  // Finds the backdrop and body and puts them in their closed state. Runs on Awake; again
  // on first use if the children were added after the component.
  void Prepare();

  void Awake() override { Prepare(); }
  const char* TypeName() const override { return "PanelOpener"; }

 private:
  void KillAnimations();
  void SetBackdropAlpha(float _alpha);
  bool prepared_ = false;
  Sequence seq_;
  TweenHandle groupTween_;
};

}  // namespace mm
