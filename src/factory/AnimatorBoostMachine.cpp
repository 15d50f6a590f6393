// AnimatorBoostMachine: resting and boosted looks of the battery machine. See the header.
#include "factory/AnimatorBoostMachine.h"

#include "core/SceneContext.h"
#include "platform/draw/Animator.h"
#include "platform/draw/Sprite.h"
#include "platform/scene/GameObject.h"
#include "progression/PlayerStats.h"

namespace mm {

void AnimatorBoostMachine::Awake() {
  Show(false);
  if (gameObject()) {
    // Built once, looping without end and left paused, so Update only has to restart or rewind it.
    shakeSeq = Tweens::NewSequence(gameObject());
    shakeSeq
        .Append(Tweens::ShakeRotation(gameObject(), SHAKE_SECONDS, SHAKE_STRENGTH, SHAKE_VIBRATO,
                                      SHAKE_RANDOMNESS, true))
        .SetLoops(-1);
    shakeSeq.Pause();
  }
}

void AnimatorBoostMachine::Show(bool _boosted) {
  boosted_ = _boosted;
  // Index 0 is skipped: its object stays visible at rest, and only its animator is switched below.
  for (size_t i = 1; i < animators.size() && i < 3; ++i)
    if (animators[i]) animators[i]->gameObject()->SetActive(_boosted);
  const size_t picture = _boosted ? 1 : 0;
  // With a single sprite, index 1 is out of range and the resting picture stays.
  if (mainSprite && picture < sprites.size()) mainSprite->picture = sprites[picture];
  for (Animator* a : animators)
    if (a) a->SetEnabled(_boosted);
  if (!_boosted && ps) ps->SetActive(false);
}

void AnimatorBoostMachine::Update() {
  const bool on = PlayerStats::BatteryBoostOn(SceneContext::Of(*this));
  // Acting only on a change keeps the shake from restarting every frame; Awake leaves boosted_
  // false, so a boost already running shows at the first update.
  if (on == boosted_) return;
  Show(on);
  if (on) {
    shakeSeq.Restart();
  } else if (shakeSeq.IsPlaying()) {
    // Pausing alone would leave the machine tilted mid-shake.
    shakeSeq.Rewind();
    shakeSeq.Pause();
  }
}

}  // namespace mm
