// MachineAnimation and the four machines' parts. See the headers.
#include "factory/MachineAnimation.h"

#include "factory/AnimationCopperMachine.h"
#include "factory/AnimationDiamondMachine.h"
#include "factory/AnimationGoldMachine.h"
#include "factory/AnimationIronMachine.h"
#include "platform/draw/Animator.h"
#include "platform/draw/Particles.h"
#include "platform/draw/Sprite.h"
#include "platform/scene/GameObject.h"
#include "platform/tweens/Tweens.h"
#include "progression/PlayerStats.h"
#include "progression/ProductionLine.h"

namespace mm {

// Switches a machine's part animations on and off as its production line gains or runs out of
// work, and swaps the construction site for the finished graphic once the player's level is high
// enough. Awake looks for the line among the object's components and shows the site where the
// machine has one. Update then asks the line every frame and acts on changes of state, renewing
// only the playback speed while work goes on. Subclasses name their parts and add effects through
// the start and stop hooks.
void MachineAnimation::Awake() {
  if (!machine && gameObject())
    for (const auto& c : gameObject()->components())
      if (auto* line = dynamic_cast<ProductionLine*>(c.get())) {
        machine = line;
        break;
      }
  if (HasConstructionLook()) ShowGraphic(false);
}

bool MachineAnimation::Producing() {
  if (!machine) return false;
  // The list is reused between frames, so it is emptied first; last frame's tiers must not count
  // as work now.
  tiersInProduction_.clear();
  machine->LineTiersInProduction(tiersInProduction_);
  return !tiersInProduction_.empty();
}

void MachineAnimation::SetParts(bool _enabled) const {
  for (Animator* part : Parts())
    if (part) part->SetEnabled(_enabled);
}

void MachineAnimation::ShowGraphic(bool _graphic) const {
  if (graphicObject) graphicObject->SetActive(_graphic);
  if (constructionObject) constructionObject->SetActive(!_graphic);
}

void MachineAnimation::Update() {
  if (!machine) return;
  // unlocked latches, so the level test swaps the looks only once.
  if (HasConstructionLook() && !unlocked &&
      PlayerStats::playerLevel >= machine->LineLevelRequirement()) {
    unlocked = true;
    ShowGraphic(true);
  }
  const bool producing = Producing();
  // animating starts true, so a machine that is idle on its first update goes to the stop branch
  // below and has its parts switched off.
  if (!animating) {
    if (!producing) return;
    SetParts(true);
    animating = true;
    if (ShowsGraphicOnWork()) ShowGraphic(true);
    OnWorkStarted();
    return;
  }
  if (!producing) {
    SetParts(false);
    animating = false;
    OnWorkStopped();
    return;
  }
  // Read anew every frame, so a changed rate reaches parts already running. The frame that starts
  // work returns earlier and leaves the speed to the next one.
  const float rate = PlayerStats::ReturnAnimationRate();
  for (Animator* part : Parts())
    if (part) part->speed = rate;
}

MachineAnimation::PartList AnimationIronMachine::Parts() const {
  return {horizontalGearAnimatior, verticalGearAnimator, leftLeverAnimator, rightLeverAnimator};
}

void AnimationIronMachine::Awake() {
  MachineAnimation::Awake();
  if (!light || !light->gameObject()) return;
  // White, dark, white, dark and a pause: the lamp of a machine at work.
  lightSeq = Tweens::NewSequence(light->gameObject());
  // One round takes 0.1 + 0.2 + 0.1 + 0.3 = 0.7 s plus LIGHT_PAUSE; -1 repeats it without end.
  lightSeq.Append(Tweens::ColorTo(light, Color::White(), 0.1f))
      .Append(Tweens::ColorTo(light, darkColor, 0.2f))
      .Append(Tweens::ColorTo(light, Color::White(), 0.1f))
      .Append(Tweens::ColorTo(light, darkColor, 0.3f))
      .AppendInterval(LIGHT_PAUSE)
      .SetLoops(-1);
  lightSeq.Pause();
}

void AnimationIronMachine::OnWorkStarted() { lightSeq.Restart(); }
void AnimationIronMachine::OnWorkStopped() { lightSeq.Pause(); }

MachineAnimation::PartList AnimationCopperMachine::Parts() const {
  return {pistonFrontAnimator, pistonBackAnimator, clockAnimator, shaftAnimator};
}

MachineAnimation::PartList AnimationGoldMachine::Parts() const {
  // Two parts only; the nulls fill the fixed array and the loops over Parts skip them.
  return {lavaAnimator, cylinderAnimator, nullptr, nullptr};
}

MachineAnimation::PartList AnimationDiamondMachine::Parts() const {
  return {cube1Animator, cube2Animator, cube3Animator, screenAnimator};
}

void AnimationDiamondMachine::OnWorkStarted() {
  for (ParticleSystem* p : {particles1, particles2})
    if (p) p->Play();
}

void AnimationDiamondMachine::OnWorkStopped() {
  for (ParticleSystem* p : {particles1, particles2})
    if (p) p->Stop();
}

}  // namespace mm
