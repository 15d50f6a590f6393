// UIParticleBurst: twinkles and rising balloons on a pop-up. See UIParticleBurst.h.
#include "rewards/UIParticleBurst.h"

#include <cmath>

#include "platform/scene/GameObject.h"
#include "platform/time/Random.h"
#include "platform/tweens/Tweens.h"
#include "platform/ui/UI.h"

namespace mm {

// Plays one of two animations on a set of pictures: twinkles pulse endlessly around a ring,
// balloons rise from near the centre, fade and hide themselves. Awake takes the children only when
// no pieces were set, and hides every piece until Play. Balloons finishing does not clear the
// playing flag; Stop does.
void UIParticleBurst::Awake() {
  if (pieces.empty())
    for (const auto& child : gameObject()->children()) pieces.push_back(child.get());
  for (GameObject* p : pieces) p->SetActive(false);
}

void UIParticleBurst::Play() {
  // Ends the previous run first, since twinkles loop forever and a second Play would stack new
  // tweens on them.
  Stop();
  playing = true;
  const float n = static_cast<float>(pieces.size());
  for (size_t i = 0; i < pieces.size(); ++i) {
    GameObject* p = pieces[i];
    p->SetActive(true);
    auto* image = p->GetComponent<Image>();
    const float angle = 6.2831853f * static_cast<float>(i) / std::max(1.0f, n);
    if (motion == BurstMotion::Twinkle) {
      const float r = spread * Random::Range(0.55f, 1.0f);
      // With four pieces the angles are a quarter turn apart; 1.15 stretches the ring upright.
      p->transform.localPosition = {std::cos(angle) * r, std::sin(angle) * r * 1.15f, 0};
      p->transform.localScale = {0, 0, 1};
      Tweens::Scale(p, Random::Range(0.7f, 1.2f), 0.45f)
          .SetDelay(Random::Range(0.0f, 0.9f))
          .SetEase(Ease::InOutSine)
          .SetLoops(-1, LoopType::Yoyo);
    } else {
      p->transform.localPosition = {Random::Range(-0.3f, 0.3f) * spread, -0.2f * spread, 0};
      p->transform.localScale = {1, 1, 1};
      // The last run faded the picture to nothing, so a replay needs its opacity back.
      if (image) image->color.a = 1;
      const Vec3 end{std::cos(angle) * spread * 1.3f, spread * Random::Range(0.9f, 1.8f), 0};
      const float time = Random::Range(1.1f, 1.7f);
      Tweens::LocalMove(p, end, time).SetEase(Ease::OutCubic);
      if (image) Tweens::Fade(image, 0, time).SetEase(Ease::InQuad);
      Tweens::Scale(p, 0.6f, time).OnComplete([p] { p->SetActive(false); });
    }
  }
}

void UIParticleBurst::Stop() {
  playing = false;
  for (GameObject* p : pieces) {
    Tweens::Kill(p);
    p->SetActive(false);
  }
}

}  // namespace mm
