// Store levels and their panel. See StoreUpgrade.h.
#include "factory/StoreUpgrade.h"

#include <algorithm>
#include <charconv>

#include "core/Balancing.h"
#include "core/Currency.h"
#include "core/SaveData.h"
#include "core/SceneContext.h"
#include "factory/FactoryShop.h"
#include "factory/FloorServices.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/UI.h"
#include "progression/PlayerStats.h"
#include "tutorial/TutorialGuide.h"

namespace mm {

namespace {
// Keeps the store's level as a saved index and derives from it the price, the sales bonus, the
// building's look and the texts of an upgrade panel. Awake loads the index and applies it, and
// Start draws it. A purchase takes the money, saves the new index, applies it and redraws, in that
// order, because the redraw reads the derived values. The held mark is what counts as open: Open
// takes it, Close and Hide release it, and Update does nothing without it.
constexpr float kPopSeconds = 0.1f;
constexpr float kSettleSeconds = 0.05f;
constexpr float kShrinkSeconds = 0.15f;
constexpr float kSquashSeconds = 0.1f;
}  // namespace

int StoreUpgrade::LoadStoreIndex() {
  if (!PlayerPrefs::HasKey(SAVE_KEY)) {
    SaveData::SaveSet(SAVE_KEY, 0);
    return 0;
  }
  // A stored value outside the range is pulled to the nearest end, so the rest of the code can
  // rely on 0 to MAX_STORE_INDEX.
  return std::clamp(SaveData::SaveGetInt(SAVE_KEY), 0, MAX_STORE_INDEX);
}

int StoreUpgrade::GraphicIndexFor(int _index) {
  // Needs its own case because integer division truncates towards zero: with LEVELS_PER_LOOK above
  // 1, index 3 would give (3 - 4) / LEVELS_PER_LOOK + 1 = 1, one look too early.
  if (_index < 4) return 0;
  return std::min((_index - 4) / LEVELS_PER_LOOK + 1, LOOK_COUNT - 1);
}

float StoreUpgrade::FillFor(int _index) {
  // Position within the current round: remainder 0 fills 0.2 of the bar, remainder 1 fills 0.4,
  // and the last remainder starts again from empty.
  const int p = _index % LEVELS_PER_LOOK;
  return p == LEVELS_PER_LOOK - 1 ? 0.0f : static_cast<float>(p + 1) * 0.2f;
}

std::string StoreUpgrade::PercentText(float _value) {
  char buffer[32];
  // to_chars writes the shortest text that reads back as the same float, so 2.5 gives "2.5" and 5
  // gives "5". It adds no terminator, hence the string is built up to result.ptr.
  auto result = std::to_chars(buffer, buffer + sizeof(buffer), _value);
  return std::string(buffer, result.ptr);
}

double StoreUpgrade::CurrPrice() const { return Balancing::GetStorePrice(currStoreIndex); }

// Must follow every change of currStoreIndex, or price, bonus and the shared earnings factor fall
// out of step. A bonus of 10 percent makes the factor 1.1.
void StoreUpgrade::ApplyIndex() {
  currPrice = CurrPrice();
  sellBonus = percIncrease * static_cast<float>(currStoreIndex);
  PlayerStats::upgradeHigherEarnings = 1.0f + sellBonus / 100.0f;
}

void StoreUpgrade::Awake() {
  SceneContext::Of(*this).Provide(this);
  // Read at wake-up, so the first sale and the first income estimate see the bonus.
  currStoreIndex = LoadStoreIndex();
  ApplyIndex();
  graphicIndex = GraphicIndexFor(currStoreIndex);
  if (panelRoot) panelRoot->SetActive(false);
}

void StoreUpgrade::Start() { UpdateUI(false); }

void StoreUpgrade::OnDestroy() {
  mark_.Release();
  SceneContext::Of(*this).Withdraw(this);
}

void StoreUpgrade::Update() {
  if (!mark_.held()) return;
  if (mark_.ClosedFromOutside()) {
    Hide();
    return;
  }
  // Checked every frame, since the balance can change while the panel is up.
  if (buyButton)
    buyButton->interactable = !AtMaxLevel() && Currency::CanAfford(CurrencyType::Money, currPrice);
}

void StoreUpgrade::Open() {
  if (mark_.held() || floor::IsAnyInterfaceOpen()) return;
  mark_.Take();
  UpdateUI(false);
  if (buyButton)
    buyButton->interactable = !AtMaxLevel() && Currency::CanAfford(CurrencyType::Money, currPrice);
  if (panelRoot) panelRoot->SetActive(true);
  if (card) {
    // Stops a shrink still running from Close, so two sequences do not scale the card at once.
    popSeq_.Kill();
    card->transform.localScale = Vec3{0, 0, 1};
    popSeq_ = Tweens::NewSequence(card);
    const float s = cardScale;
    popSeq_.Append(Tweens::Scale(card, Vec3{1.05f * s, 1.05f * s, 1}, kPopSeconds))
        .Append(Tweens::Scale(card, Vec3{s, s, 1}, kSettleSeconds));
  }
}

void StoreUpgrade::Close() {
  if (TutorialGuide::IsTutorialComponentDisabled(*this, -1) || !mark_.held()) return;
  // Released before the shrink starts, so the panel no longer counts as open while the card is
  // still disappearing.
  mark_.Release();
  floor::PlaySFX(floor::SOUND_CLOSE);
  if (!card || !panelRoot) {
    Hide();
    return;
  }
  popSeq_.Kill();
  popSeq_ = Tweens::NewSequence(card);
  popSeq_.Append(Tweens::Scale(card, Vec3{0, 0, 1}, kShrinkSeconds)).AppendCallback([this] {
    // A panel opened again while it shrank stays up.
    if (!mark_.held() && panelRoot) panelRoot->SetActive(false);
  });
}

void StoreUpgrade::Hide() {
  mark_.Release();
  popSeq_.Kill();
  if (panelRoot) panelRoot->SetActive(false);
}

bool StoreUpgrade::PressUpgrade() {
  // One purchase per frame, whatever presses arrive in it.
  const int64_t frame = floor::FrameNumber();
  // A negative frame number skips this limit.
  if (frame >= 0 && frame == lastPurchaseFrame_) return false;
  if (AtMaxLevel()) {
    floor::Notify(MAX_LEVEL_NOTICE);
    return false;
  }
  if (!Currency::CanAfford(CurrencyType::Money, currPrice)) {
    floor::Notify("Not enough Money");
    return false;
  }
  // The payment can still be refused here; nothing has been changed or saved by then.
  if (!Currency::TakeCurrency(CurrencyType::Money, currPrice)) return false;
  lastPurchaseFrame_ = frame;
  currStoreIndex = std::min(currStoreIndex + 1, MAX_STORE_INDEX);
  SaveData::SaveSet(SAVE_KEY, currStoreIndex);
  // The payment and the level reach the disk together.
  SaveData::SaveGame();
  ApplyIndex();
  // The squash plays only when the new index has the remainder for which FillFor returns 0.
  UpdateUI(currStoreIndex % LEVELS_PER_LOOK == LEVELS_PER_LOOK - 1);
  return true;
}

void StoreUpgrade::UpdateUI(bool _animate) {
  if (priceText)
    priceText->text = AtMaxLevel() ? MAX_LEVEL_TEXT : Currency::ReturnCurrencySuffix(currPrice);
  if (levelText) levelText->text = "Lv." + std::to_string(currStoreIndex + 1);
  if (statText) statText->text = "Items Sell Price +" + PercentText(sellBonus) + "%";
  // At the top no further look comes: the bar stays full.
  if (fillerImage) fillerImage->fillAmount = AtMaxLevel() ? 1.0f : FillFor(currStoreIndex);
  if (priceIcon) priceIcon->SetActive(!AtMaxLevel());
  if (nextLookText) {
    // Works GraphicIndexFor backwards to find where the next look begins. From index 0 the next
    // look is 1, its first index is 4, and the text names Lv.5, as levels are shown one above the
    // index.
    const int next = GraphicIndexFor(currStoreIndex) + 1;
    if (next >= LOOK_COUNT || AtMaxLevel()) {
      nextLookText->text = "The grandest store in town";
    } else {
      // The first index of the next look, shown as a level.
      const int index = next == 1 ? 4 : 4 + (next - 1) * LEVELS_PER_LOOK;
      nextLookText->text = "New building at Lv." + std::to_string(index + 1);
    }
  }
  ActivateRightGraphic(_animate);
}

void StoreUpgrade::ActivateRightGraphic(bool _animate) {
  graphicIndex = GraphicIndexFor(currStoreIndex);
  // Child i of the graphics parent is look i, so the order of the children matters. The shop is
  // told after the switch.
  auto show = [this] {
    if (storeGraphicsParent) {
      for (int i = 0; i < storeGraphicsParent->childCount(); ++i)
        storeGraphicsParent->GetChild(i)->SetActive(i == graphicIndex);
    }
    if (FactoryShop* shop = SceneContext::Of(*this).Find<FactoryShop>()) shop->ChangeAppearance();
  };
  if (!_animate || !storeGraphicsParent) {
    show();
    return;
  }
  // The looks change at the narrowest point, 0.1 s in, and the parent then returns to scale 1.
  Sequence squash = Tweens::NewSequence(storeGraphicsParent);
  squash.Append(Tweens::Scale(storeGraphicsParent, Vec3{0.1f, 1.5f, 1}, kSquashSeconds))
      .AppendCallback(show)
      .Append(Tweens::Scale(storeGraphicsParent, Vec3::One(), kSquashSeconds));
}

// Points the copy at its own cloned objects; a reference left out here would still lead to the
// source's panel.
void StoreUpgrade::OnCloned(const CloneMap& _map) {
  panelRoot = _map.Remap(panelRoot);
  card = _map.Remap(card);
  levelText = _map.Remap(levelText);
  statText = _map.Remap(statText);
  priceText = _map.Remap(priceText);
  priceIcon = _map.Remap(priceIcon);
  nextLookText = _map.Remap(nextLookText);
  fillerImage = _map.Remap(fillerImage);
  storeGraphicsParent = _map.Remap(storeGraphicsParent);
  buyButton = _map.Remap(buyButton);
}

}  // namespace mm
