// The loading arm's panel. See InserterUI.h.
#include "factory/InserterUI.h"

#include <algorithm>
#include <charconv>

#include "core/Currency.h"
#include "core/GameConstants.h"
#include "core/SceneContext.h"
#include "factory/FloorLinks.h"
#include "factory/FloorServices.h"
#include "factory/Inserter.h"
#include "platform/camera/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/UI.h"
#include "tutorial/TutorialGuide.h"

namespace mm {

namespace {
// Shows one shared panel for whichever arm was tapped, and sells that arm its levels.
// OpenInserterMenu sets currInserter, places the card and pops it up; Update then refreshes the
// texts every frame until the panel closes. PressUpgrade takes the money first and lets the arm
// raise its level afterwards. Closing has two stages: closing_ blocks purchases while the card
// shrinks, and Hide then clears both flags and releases the mark taken on opening.
constexpr float kPopSeconds = 0.2f;
constexpr float kSettleSeconds = 0.05f;
constexpr float kShrinkSeconds = 0.15f;
constexpr float kBumpSeconds = 0.1f;
constexpr float kCardGap = 70;     // canvas units between the arm and the card's edge
constexpr float kScreenEdge = 24;  // the card keeps this far from the screen's edges
// ... and clear of the top bar's band and the navigation bar, which draw over it.
constexpr float kTopBar = 240, kBottomBar = 200;

// Keeps a text and its shadow copy in step; either may be null.
void SetBoth(Text* _text, Text* _shadow, const std::string& _value) {
  if (_text) _text->text = _value;
  if (_shadow) _shadow->text = _value;
}
}  // namespace

std::string InserterUI::SpeedText(int _level) {
  char buffer[32];
  const float percent = SPEED_PER_LEVEL * static_cast<float>(_level);
  // Writes the shortest form, so 2.5 prints as 2.5 without trailing zeros. No end mark is written,
  // hence the string is cut at result.ptr.
  auto result = std::to_chars(buffer, buffer + sizeof(buffer), percent);
  return "SPEED: +" + std::string(buffer, result.ptr) + "%";
}

void InserterUI::Awake() {
  // Arms without a panel of their own find this one through the scene context.
  SceneContext::Of(*this).Provide(this);
  Hide();
}

void InserterUI::OnDestroy() {
  mark_.Release();
  SceneContext::Of(*this).Withdraw(this);
}

// Backdrop and card are known only by position, as first and second child, so the order of the
// children in the scene matters.
GameObject* InserterUI::Backdrop() const {
  return gameObject()->childCount() > 0 ? gameObject()->GetChild(0) : nullptr;
}

GameObject* InserterUI::Card() const {
  return gameObject()->childCount() > 1 ? gameObject()->GetChild(1) : nullptr;
}

// Ends the panel at once, without sound or animation. It can be called in any state, as Awake does
// before anything was opened.
void InserterUI::Hide() {
  popSeq_.Kill();
  if (GameObject* b = Backdrop()) b->SetActive(false);
  if (GameObject* c = Card()) c->SetActive(false);
  opened = false;
  closing_ = false;
  mark_.Release();
}

void InserterUI::OpenInserterMenu(Inserter* _inserter) {
  // A second tap, or a tap on another arm, while a panel is up opens nothing.
  if (!_inserter || opened || floor::IsAnyInterfaceOpen()) return;
  // Taken only after the check above, and given back by Hide or OnDestroy.
  mark_.Take();
  currInserter = _inserter;
  if (GameObject* b = Backdrop()) b->SetActive(true);
  GameObject* card = Card();
  if (card) card->SetActive(true);
  // Keeps the index within the four lanes; a lane without a picture leaves the previous background
  // in place.
  const int lane = std::clamp(static_cast<int>(_inserter->laneType), 0, 3);
  if (bgImage && !sprites[static_cast<size_t>(lane)].empty())
    bgImage->picture = sprites[static_cast<size_t>(lane)];
  if (titleText) titleText->text = GameConstants::ReturnMaterialName(lane) + " Loading Arm";
  PlaceCard();
  if (card) {
    // Starts from nothing, grows slightly too large and settles at full size. The z scale stays 1
    // throughout.
    card->transform.localScale = Vec3{0, 0, 1};
    popSeq_ = Tweens::NewSequence(card);
    popSeq_.Append(Tweens::Scale(card, Vec3{1.05f, 1.05f, 1}, kPopSeconds))
        .Append(Tweens::Scale(card, Vec3::One(), kSettleSeconds));
  }
  opened = true;
  closing_ = false;
  RefreshUI();
  floor::PlaySFX(floor::SOUND_OPEN);
}

void InserterUI::PlaceCard() {
  GameObject* card = Card();
  if (!card || !currInserter) return;
  auto* rect = card->GetComponent<RectTransform>();
  Canvas* canvas = rect ? rect->canvas() : nullptr;
  if (!rect || !canvas) return;
  // Beside the arm, on the side toward the middle of the world, inside the screen.
  const Vec3 world = currInserter->gameObject()->position();
  const Vec2 screen = Camera::WorldToScreenPoint({world.x, world.y});
  // Screen pixels become canvas units: at 0.5 pixels per unit, pixel 540 is unit 1080.
  const float perUnit = canvas->UnitsToPixels();
  const Vec2 at{screen.x / perUnit, screen.y / perUnit};
  const Vec2 size = rect->sizeDelta;
  // An arm right of the world's centre gets its card on the left, others on the right. For a card
  // 600 wide the centre lies 300 + 70 = 370 units from the arm.
  const float side = world.x > 0 ? -1.0f : 1.0f;
  Vec2 centre{at.x + side * (size.x * 0.5f + kCardGap), at.y};
  const float width = canvas->referenceWidth, height = canvas->height();
  // The upper bound is raised to the lower one where the card is too wide for the canvas, because
  // std::clamp is undefined when its bounds are crossed.
  centre.x = std::clamp(centre.x, size.x * 0.5f + kScreenEdge,
                        std::max(size.x * 0.5f + kScreenEdge, width - size.x * 0.5f - kScreenEdge));
  // For a card 500 high the lowest centre is 250 + 200 + 24 = 474. On a canvas 900 high the upper
  // bound would be only 386, so 474 is used for both.
  const float low = size.y * 0.5f + kBottomBar + kScreenEdge;
  centre.y =
      std::clamp(centre.y, low, std::max(low, height - size.y * 0.5f - kTopBar - kScreenEdge));
  rect->SetAnchors({0, 0}, {0, 0});
  rect->anchoredPosition = centre;
}

void InserterUI::Update() {
  if (!opened) return;
  if (mark_.ClosedFromOutside()) {
    Hide();
    return;
  }
  // Refreshed every frame, so the button follows the player's money while the panel is open.
  if (!closing_) RefreshUI();
}

void InserterUI::RefreshUI() {
  if (!currInserter) return;
  const double price = currInserter->GetCurrentPrice();
  const bool top = currInserter->AtMaxLevel();
  if (button) button->interactable = !top && Currency::CanAfford(CurrencyType::Money, price);
  const std::string priceShown =
      top ? MAX_LEVEL_TEXT : (price == 0 ? FREE_TEXT : Currency::ReturnCurrencySuffix(price));
  SetBoth(priceText, priceTextShadow, priceShown);
  if (priceIcon) priceIcon->SetActive(!top && price > 0);
  // Counted from 1 as the drill's and the store's are: a new arm (no level bought) is Lv. 1.
  SetBoth(levelText, levelTextShadow, "Lv. " + std::to_string(currInserter->level + 1));
  SetBoth(speedText, speedTextShadow, SpeedText(currInserter->level));
}

bool InserterUI::PressUpgrade() {
  if (!opened || closing_ || !currInserter) return false;
  // One purchase per frame, whatever presses arrive in it.
  const int64_t frame = floor::FrameNumber();
  // Without an engine the frame is -1 and this guard is skipped.
  if (frame >= 0 && frame == lastPurchaseFrame_) return false;
  if (currInserter->AtMaxLevel()) {
    floor::Notify(MAX_LEVEL_NOTICE);
    return false;
  }
  const double price = currInserter->GetCurrentPrice();
  if (!Currency::CanAfford(CurrencyType::Money, price)) {
    floor::Notify("Not enough Money");
    return false;
  }
  // A free level skips the payment. If the payment is refused, the arm's level is untouched.
  if (price > 0 && !Currency::TakeCurrency(CurrencyType::Money, price)) return false;
  // Stamped only after payment, so a refused press does not use up the frame.
  lastPurchaseFrame_ = frame;
  // The level is saved and the store flushed inside, with the payment already written.
  currInserter->Upgrade();
  SceneContext::Of(*this).Links<FloorLinks>().triggerCoinBuyPS();
  // Upgrade may have closed the panel during a tutorial, so the state is asked again. The purchase
  // still counts and returns true.
  if (opened && !closing_) {
    RefreshUI();
    if (levelText) {
      GameObject* o = levelText->gameObject();
      // A quick second purchase would otherwise start its bump from a half-grown text.
      textBumpSeq.Kill();
      o->transform.localScale = Vec3::One();
      textBumpSeq = Tweens::NewSequence(o);
      textBumpSeq.Append(Tweens::Scale(o, Vec3{1.2f, 1.2f, 1}, kBumpSeconds))
          .Append(Tweens::Scale(o, Vec3::One(), kBumpSeconds));
    }
  }
  return true;
}

void InserterUI::CloseInserterUI() {
  if (TutorialGuide::IsTutorialComponentDisabled(*this, -1) || !opened || closing_) return;
  // opened stays true until Hide, so no other arm can open the panel while it shrinks.
  closing_ = true;
  floor::PlaySFX(floor::SOUND_CLOSE);
  GameObject* card = Card();
  if (!card) {
    // With no card there is no animation whose end could call Hide.
    Hide();
    return;
  }
  // Stops an opening pop still under way, which would scale the card against the shrinking.
  popSeq_.Kill();
  popSeq_ = Tweens::NewSequence(card);
  popSeq_.Append(Tweens::Scale(card, Vec3{0, 0, 1}, kShrinkSeconds)).AppendCallback([this] {
    Hide();
  });
}

void InserterUI::OnCloned(const CloneMap& _map) {
  priceText = _map.Remap(priceText);
  priceTextShadow = _map.Remap(priceTextShadow);
  levelText = _map.Remap(levelText);
  levelTextShadow = _map.Remap(levelTextShadow);
  speedText = _map.Remap(speedText);
  speedTextShadow = _map.Remap(speedTextShadow);
  titleText = _map.Remap(titleText);
  bgImage = _map.Remap(bgImage);
  button = _map.Remap(button);
  priceIcon = _map.Remap(priceIcon);
  // The copy serves no arm until it is opened; refresh and purchase both return early on null.
  currInserter = nullptr;
}

}  // namespace mm
