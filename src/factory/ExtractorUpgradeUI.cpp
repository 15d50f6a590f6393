// The drill's upgrade panel. See ExtractorUpgradeUI.h.
#include "factory/ExtractorUpgradeUI.h"
#include "core/Material.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "core/Balancing.h"
#include "core/Currency.h"
#include "core/GameConstants.h"
#include "core/GameEvents.h"
#include "core/ItemData.h"
#include "core/SaveData.h"
#include "core/SceneContext.h"
#include "factory/Extractor.h"
#include "factory/FloorLinks.h"
#include "factory/FloorServices.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Random.h"
#include "platform/ui/UI.h"
#include "tutorial/TutorialGuide.h"

namespace mm {

namespace {
// Sells levels for one mining drill at a time and previews the goods it yields. OpenInterface
// binds the drill, and the bound drill, the chosen level count and its price are then shared by
// the other methods. An amount button sets count and price, Update redraws the buttons from them
// on each open frame, and UpgradeButtonPressed prices again, takes the cash, raises the drill's
// level and saves. Prices depend on the drill's current level, so the selection is made anew after
// a purchase.
constexpr float kPopSeconds = 0.1f;
constexpr float kSettleSeconds = 0.05f;
constexpr float kShrinkSeconds = 0.15f;
// Indexed by the amount buttons 0 to 2. Button 3 has no entry because its count is worked out from
// the cash.
constexpr int kLevelChoices[] = {1, 10, 50};

// The line's interface colours: the panel's header and the preview strip behind the goods.
constexpr Color kStyleMain[] = {Color{0.40f, 0.49f, 0.62f, 1}, Color{0.80f, 0.42f, 0.18f, 1},
                                Color{0.88f, 0.64f, 0.08f, 1}, Color{0.22f, 0.70f, 0.84f, 1}};
// Both style tables are indexed by the drill's machineID clamped to 0..3, so each needs an entry
// for all four lines.
constexpr Color kStyleOther[] = {Color{0.86f, 0.89f, 0.93f, 1}, Color{0.98f, 0.88f, 0.78f, 1},
                                 Color{1.0f, 0.95f, 0.78f, 1}, Color{0.86f, 0.97f, 1.0f, 1}};

void SetBoth(Text* _text, Text* _shadow, const std::string& _value) {
  if (_text) _text->text = _value;
  if (_shadow) _shadow->text = _value;
}

std::string ItemPicture(int _material, int _tier) {
  // A drill at its top level mines the chain's last tier.
  const int last = ItemData::GetLastTierIndex(_material);
  // The clamp also serves the next-tier picture, which asks for one tier above the base. With a
  // last tier of 9, a drill at level 900 asks for tier 10 and gets picture 9.
  return "item/" + std::to_string(_material) + "/" + std::to_string(std::clamp(_tier, 0, last));
}
}  // namespace

void ExtractorUpgradeUI::Awake() {
  SceneContext::Of(*this).Provide(this);
  // A list already filled by the scene is kept. Otherwise the container's children are taken in
  // their order, which becomes the order on the strip, and children without an Image are skipped.
  if (movingImages.empty() && movingImagesContainer) {
    for (int i = 0; i < movingImagesContainer->childCount(); ++i)
      if (auto* image = movingImagesContainer->GetChild(i)->GetComponent<Image>())
        movingImages.push_back(image);
  }
  if (panelRoot) panelRoot->SetActive(false);
}

void ExtractorUpgradeUI::OnDestroy() {
  // A panel destroyed while open must give its mark back, as no CloseInterface or Hide will
  // follow.
  mark_.Release();
  SceneContext::Of(*this).Withdraw(this);
}

// ---- prices ----

double ExtractorUpgradeUI::CostPerUpgrade(int _material, int _level, int _prestige) {
  // Each line's first drill level costs its base; a material outside the four is priced as
  // Diamond, the dearest.
  float base = 2000000.0f;
  switch (MaterialAt(_material, Material::Diamond)) {
    case Material::Iron: base = 1000.0f; break;
    case Material::Copper: base = 20000.0f; break;
    case Material::Gold: base = 500000.0f; break;
    case Material::Diamond: break;
  }
  // The lower bound of 1 keeps the price whole before the first prestige: a count of 0 gives a
  // product of 0, which would otherwise make each level free.
  const float prestige =
      std::clamp(Balancing::extractorPrestige * static_cast<float>(_prestige), 1.0f, FLT_MAX);
  // Rounded down before the prestige factor is applied, so the result can still have a fraction.
  // Reaching level 2 on Iron without prestige: 1.015 squared times 1000 is 1030.2, so the price is
  // 1030. The sum is done in float and widened on return.
  const float price = std::floor(std::pow(1.015f, static_cast<float>(_level)) * base) * prestige;
  return static_cast<double>(price);
}

double ExtractorUpgradeUI::ReturnCostPerUpgrade(int _level) const {
  if (!extractor) return 0;
  return CostPerUpgrade(extractor->machineID, _level, floor::PrestigeCount(extractor->machineID));
}

// Adds the price of each level to be reached, starting one above the current level. From level 1,
// two levels cost the prices of levels 2 and 3; on Iron without prestige that is 1030 + 1045 =
// 2075.
double ExtractorUpgradeUI::GetCostUpgrades(int _levels) const {
  if (!extractor) return 0;
  double total = 0;
  for (int i = 0; i < _levels; ++i)
    total += ReturnCostPerUpgrade(extractor->extractorLevel + i + 1);
  return total;
}

int ExtractorUpgradeUI::LevelsRemaining() const {
  if (!extractor) return 0;
  return std::max(0, Extractor::MaxExtractorLevel() - extractor->extractorLevel);
}

// Walks up level by level until the next price would pass the cash or the top is reached. On Iron
// at level 1 without prestige, 2000 in cash pays 1030 for level 2 but not 1045 more for level 3,
// so the answer is 1.
int ExtractorUpgradeUI::ReturnMaxUpgradeAmount() const {
  if (!extractor) return 1;
  const int remaining = LevelsRemaining();
  const double cash = Currency::currentCash;
  double sum = 0;
  int count = 0;
  while (count < remaining) {
    const double next = ReturnCostPerUpgrade(extractor->extractorLevel + count + 1);
    if (sum + next > cash) break;
    sum += next;
    ++count;
  }
  // The answer is 1 even when the cash pays for nothing or no level remains, so the panel has a
  // price to show. A result of 1 therefore does not prove that a level can be bought.
  return std::clamp(count, 1, std::max(1, remaining));
}

int ExtractorUpgradeUI::Selection(int _buttonIndex) const {
  // An index outside 0 to 3 keeps the current count. UpgradeButtonPressed passes -1 for the max
  // button, so a purchase takes the count already shown and does not count the cash again.
  int levels = numberOfLevels;
  if (_buttonIndex >= 0 && _buttonIndex < 3) levels = kLevelChoices[_buttonIndex];
  if (_buttonIndex == 3) levels = ReturnMaxUpgradeAmount();
  // Near the top a selection shrinks to the levels that remain: nobody pays for levels the
  // drill cannot take.
  return std::clamp(levels, 1, std::max(1, LevelsRemaining()));
}

// ---- panel ----

void ExtractorUpgradeUI::OpenInterface(Extractor* _extractor) {
  // A second call while the panel is open is ignored, so the bound drill cannot change under a
  // selection.
  if (!_extractor || interfaceOpen || floor::IsAnyInterfaceOpen()) return;
  mark_.Take();
  extractor = _extractor;
  interfaceOpen = true;
  // The drill must be bound before this call, which reads its level. Texts and pictures are filled
  // before the panel is shown, so the previous drill's values do not appear.
  UpdateData();
  if (panelRoot) panelRoot->SetActive(true);
  // Starts each opening at one level, so a count and price chosen for another drill are not
  // carried over.
  AmountButtonPressed(0);
  const int m = std::clamp(extractor->machineID, 0, 3);
  SetBoth(titleText, titleTextShadow, GameConstants::ReturnMaterialName(m) + " Mining Drill");
  if (background) background->color = kStyleMain[m];
  if (background2) background2->color = kStyleOther[m];
  if (card) {
    // A closing shrink may still be running on the card. It is stopped before the scale is set, or
    // both sequences would drive the same card.
    popSeq_.Kill();
    card->transform.localScale = Vec3{0, 0, 1};
    popSeq_ = Tweens::NewSequence(card);
    const float s = cardScale;
    popSeq_.Append(Tweens::Scale(card, Vec3{1.05f * s, 1.05f * s, 1}, kPopSeconds))
        .Append(Tweens::Scale(card, Vec3{s, s, 1}, kSettleSeconds));
  }
  LayOutPreview();
  CheckButtonValues();
}

void ExtractorUpgradeUI::CloseInterface() {
  // While the tutorial disables this component the panel stays open, whoever asks for it to close.
  if (TutorialGuide::IsTutorialComponentDisabled(*this, -1) || !interfaceOpen) return;
  // The panel counts as closed at once, while the card is still shrinking. Update then stops
  // refreshing it, and UpgradeButtonPressed refuses presses during the animation.
  interfaceOpen = false;
  mark_.Release();
  floor::PlaySFX(floor::SOUND_CLOSE);
  if (!card || !panelRoot) {
    Hide();
    return;
  }
  popSeq_.Kill();
  popSeq_ = Tweens::NewSequence(card);
  popSeq_.Append(Tweens::Scale(card, Vec3{0, 0, 1}, kShrinkSeconds)).AppendCallback([this] {
    // The flag is tested again when the shrink ends, so a panel opened in the meantime is not
    // hidden.
    if (!interfaceOpen && panelRoot) panelRoot->SetActive(false);
  });
}

// Closes at once, without the tutorial test, the sound or the shrink. It serves a panel that has
// no card to animate and one whose mark was closed from outside.
void ExtractorUpgradeUI::Hide() {
  interfaceOpen = false;
  mark_.Release();
  popSeq_.Kill();
  if (panelRoot) panelRoot->SetActive(false);
}

void ExtractorUpgradeUI::UpdateData() {
  if (!extractor) return;
  const int level = extractor->extractorLevel;
  // The last two digits of the level are the percent chance: level 237 gives 37, a bar filled to
  // 0.37, current tier 2 and next tier 3. A missing level of -1 is shown as 0 percent.
  const int chance = std::max(0, level - 100 * (level / 100));
  SetBoth(levelText, levelTextShadow, "Lv. " + std::to_string(level));
  if (progressBar) progressBar->fillAmount = static_cast<float>(chance) / 100.0f;
  SetBoth(chanceText, chanceTextShadow, std::to_string(chance) + "%");
  if (currentItemImage)
    currentItemImage->picture = ItemPicture(extractor->machineID, std::max(0, level) / 100);
  SetNextItemImage();
}

void ExtractorUpgradeUI::SetNextItemImage() {
  if (!extractor || !nextItemImage) return;
  nextItemImage->picture =
      ItemPicture(extractor->machineID, std::max(0, extractor->extractorLevel) / 100 + 1);
}

void ExtractorUpgradeUI::AmountButtonPressed(int _buttonIndex) {
  lastAmountButtonPressed = _buttonIndex;
  if (_buttonIndex != 0 && TutorialGuide::IsTutorialComponentDisabled(*this, -1)) return;
  numberOfLevels = Selection(_buttonIndex);
  // Cached here because CheckButtonValues compares this price with the cash on each open frame
  // without adding it up again.
  amount = GetCostUpgrades(numberOfLevels);
  floor::PlaySFX(floor::SOUND_SELECT);
}

// Runs on each open frame because cash can change while the panel is shown. It reads the stored
// selection and changes neither the count nor the price.
void ExtractorUpgradeUI::CheckButtonValues() {
  if (!extractor) return;
  const bool top = LevelsRemaining() == 0;
  const double cash = Currency::currentCash;
  if (amountText) amountText->text = "x" + std::to_string(numberOfLevels);
  if (costIcon)
    costIcon->SetActive(!top && !TutorialGuide::IsTutorialActive(*this, DRILL_TUTORIAL));
  if (TutorialGuide::IsTutorialActive(*this, DRILL_TUTORIAL)) {
    // The lesson's purchase costs nothing, so the button works whatever the cash.
    if (upgradeButton) upgradeButton->interactable = true;
    if (costText) costText->text = FREE_TEXT;
  } else {
    // At the top the selection is still 1 and has a price, so the price alone would not block the
    // button; the test for the top does.
    if (upgradeButton) upgradeButton->interactable = !top && amount <= cash;
    if (costText) costText->text = top ? MAX_LEVEL_TEXT : Currency::ReturnCurrencySuffix(amount);
  }
  for (int i = 0; i < AMOUNT_BUTTONS; ++i) {
    GameObject* button = buttons[static_cast<size_t>(i)];
    if (!button) continue;
    auto* image = button->GetComponent<Image>();
    if (!image) continue;
    // The max selection is affordable exactly when one level is (it counts the levels the
    // cash pays for), so the frame need not walk every level up to the top.
    const int levels = i == 3 ? 1 : Selection(i);
    // Selection has already cut the count to the levels that remain. With 7 levels left, the x50
    // button is judged by the price of 7.
    const bool affordable = !top && cash >= GetCostUpgrades(levels);
    image->picture = affordable ? enabledSprite : disabledSprite;
    const float scale = i == lastAmountButtonPressed ? SELECTED_SCALE : 1.0f;
    button->transform.localScale = Vec3{scale, scale, 1};
  }
}

bool ExtractorUpgradeUI::UpgradeButtonPressed() {
  if (!interfaceOpen || !extractor) return false;
  // One purchase per frame, whatever presses arrive in it.
  const int64_t frame = floor::FrameNumber();
  // A negative frame number switches this guard off. The stored frame starts at -2, so the first
  // purchase is not mistaken for a repeat.
  if (frame >= 0 && frame == lastPurchaseFrame_) return false;
  bool bought = false;
  const bool lesson = TutorialGuide::IsTutorialActive(*this, DRILL_TUTORIAL);
  if (LevelsRemaining() == 0) {
    floor::Notify(MAX_LEVEL_NOTICE);
  } else {
    // Priced again now: the level or the prestige may have moved since the selection.
    numberOfLevels = Selection(lastAmountButtonPressed == 3 ? -1 : lastAmountButtonPressed);
    amount = GetCostUpgrades(numberOfLevels);
    // The lesson is tested first, so TakeCurrency is not called and no cash leaves during it.
    // Otherwise the payment must succeed before the level rises.
    if (lesson || Currency::TakeCurrency(CurrencyType::Money, amount)) {
      lastPurchaseFrame_ = frame;
      extractor->UpdateData(numberOfLevels);
      // The payment and the new level reach the disk together.
      SaveData::SaveGame();
      // Follows the drill's own update because the texts and pictures are read from its new level.
      UpdateData();
      SceneContext::Of(*this).Links<FloorLinks>().triggerCoinBuyPS();
      if (lesson) GameEvents::Of(*this).TutorialEventTrigger();
      bought = true;
    } else {
      floor::Notify("Not enough Money");
    }
  }
  // Selects the same button again so that count and price fit the new level. After ten levels
  // bought from level 1, x10 now prices levels 12 to 21.
  AmountButtonPressed(lastAmountButtonPressed);
  return bought;
}

void ExtractorUpgradeUI::Update() {
  if (!interfaceOpen) return;
  // Hide is used here instead of CloseInterface because the mark is already closed, and the
  // tutorial test in CloseInterface could keep the panel on screen.
  if (mark_.ClosedFromOutside()) {
    Hide();
    return;
  }
  CheckButtonValues();
  MovePreview();
}

// ---- yield preview ----

std::string ExtractorUpgradeUI::PreviewPicture() const {
  // Needs a bound drill. At level 237 the base is tier 2 and the chance 0.37, so a draw above 0.63
  // shows tier 3.
  const int level = std::max(0, extractor->extractorLevel);
  const int base = level / 100;
  const float chance = static_cast<float>(level % 100) / 100.0f;
  const bool higher = Random::value() > 1.0f - chance;
  return ItemPicture(extractor->machineID, higher ? base + 1 : base);
}

void ExtractorUpgradeUI::LayOutPreview() {
  if (!extractor) return;
  for (size_t i = 0; i < movingImages.size(); ++i) {
    Image* image = movingImages[i];
    Vec3& p = image->gameObject()->transform.localPosition;
    // Five pictures start at -300, -150, 0, 150 and 300.
    p.x = PREVIEW_STEP * static_cast<float>(i) - PREVIEW_EDGE;
    image->picture = PreviewPicture();
    image->color.a = 1;
  }
}

void ExtractorUpgradeUI::MovePreview() {
  // The pictures ride on an endless strip, one step apart: one that leaves on the right comes
  // back on the left with a fresh draw. They fade out and in over the last half step, so the
  // strip has soft ends instead of pictures that blink away.
  const float half = PREVIEW_STEP * 0.5f;
  // The strip ends half a step beyond the edge, at 375. Five pictures make a loop of 750, so one
  // passing 375 returns near -375, where it is fully faded and the new picture is not seen to jump
  // in.
  const float end = PREVIEW_EDGE + half;
  const float loop = PREVIEW_STEP * static_cast<float>(movingImages.size());
  for (Image* image : movingImages) {
    Vec3& p = image->gameObject()->transform.localPosition;
    p.x += PREVIEW_SPEED;
    if (p.x > end) {
      // Subtracting the loop length, not setting a fixed start, keeps the small overshoot and so
      // the even spacing.
      p.x -= loop;
      image->picture = PreviewPicture();
    }
    // Full strength up to 300 from the centre, then falling to 0 at 375: at 337.5 it is (375 -
    // 337.5) / 75 = 0.5.
    image->color.a = std::clamp((end - std::fabs(p.x)) / half, 0.0f, 1.0f);
  }
}

void ExtractorUpgradeUI::OnCloned(const CloneMap& _map) {
  panelRoot = _map.Remap(panelRoot);
  card = _map.Remap(card);
  titleText = _map.Remap(titleText);
  titleTextShadow = _map.Remap(titleTextShadow);
  levelText = _map.Remap(levelText);
  levelTextShadow = _map.Remap(levelTextShadow);
  chanceText = _map.Remap(chanceText);
  chanceTextShadow = _map.Remap(chanceTextShadow);
  progressBar = _map.Remap(progressBar);
  nextItemImage = _map.Remap(nextItemImage);
  currentItemImage = _map.Remap(currentItemImage);
  upgradeButton = _map.Remap(upgradeButton);
  amountText = _map.Remap(amountText);
  costText = _map.Remap(costText);
  costIcon = _map.Remap(costIcon);
  for (GameObject*& b : buttons) b = _map.Remap(b);
  movingImagesContainer = _map.Remap(movingImagesContainer);
  for (Image*& image : movingImages) image = _map.Remap(image);
  background = _map.Remap(background);
  background2 = _map.Remap(background2);
  // The copy serves no drill until OpenInterface binds one. The price and text methods return
  // early on a null drill.
  extractor = nullptr;
}

}  // namespace mm
