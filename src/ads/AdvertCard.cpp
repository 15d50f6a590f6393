// AdvertCard: follows the SDK's advert on screen; see the header.
#include "ads/AdvertCard.h"

#include <cmath>

#include "ads/AdvertLoader.h"
#include "ads/Adverts.h"
#include "core/SceneContext.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "platform/ui/UI.h"

namespace mm {

namespace {
// Looked up afresh on each call; null when the scene has no Adverts or its SDKManager is unset, so
// callers check the result.
AdvertLoader* Manager(const Component& _card) {
  Adverts* adverts = SceneContext::Of(_card).Find<Adverts>();
  return adverts ? adverts->SDKManager : nullptr;
}

// Without an engine the length is 0, which makes SecondsLeft return 0 as well.
double AdvertLength() {
  Engine* engine = Engine::Current();
  return engine ? engine->services().settings.advertDurationSeconds : 0.0;
}
}  // namespace

void AdvertCard::OnCloned(const CloneMap& _map) {
  card = _map.Remap(card);
  countdownText = _map.Remap(countdownText);
  progressFill = _map.Remap(progressFill);
  closeButton = _map.Remap(closeButton);
  spinner = _map.Remap(spinner);
}

// REWARD_TEXT must keep its "{0}": if find fails, replace throws std::out_of_range.
std::string AdvertCard::RewardText(int _seconds) {
  std::string text = REWARD_TEXT;
  text.replace(text.find("{0}"), 3, std::to_string(_seconds));
  return text;
}

int AdvertCard::SecondsLeft() const {
  AdvertLoader* m = Manager(*this);
  if (!m || !m->AdvertShowing()) return 0;
  const double left = AdvertLength() * (1.0 - m->AdvertProgress());
  // Rounds up, so 2.5 s left reads 3; the tiny subtraction keeps a rounding error such as
  // 3.0000000001 from reading 4.
  return left > 0 ? static_cast<int>(std::ceil(left - 1e-9)) : 0;
}

// Leaves the card alone: Update hides it once the loader reports no advert showing.
void AdvertCard::Close() {
  if (AdvertLoader* m = Manager(*this)) m->CloseAdvert();
}

void AdvertCard::Start() {
  if (closeButton) closeButton->AddListener([this] { Close(); });
  if (card) card->SetActive(false);
}

void AdvertCard::Update() {
  AdvertLoader* m = Manager(*this);
  const bool showing = m && m->AdvertShowing();
  // Switches the card only when the state changes, not every frame.
  if (card && card->activeSelf() != showing) card->SetActive(showing);
  if (!showing) return;
  const int left = SecondsLeft();
  // Zero while the advert still shows means its full length has run.
  if (countdownText) countdownText->text = left > 0 ? RewardText(left) : DONE_TEXT;
  if (progressFill) progressFill->fillAmount = static_cast<float>(m->AdvertProgress());
  if (spinner) spinner->transform.localRotation -= 180.0f * Time::unscaledDeltaTime();
}

}  // namespace mm
