// PlayerProfileSetup: the profile's drawers, statistics and collection. See the header.
#include "progression/PlayerProfileSetup.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/Balancing.h"
#include "core/Currency.h"
#include "core/ItemData.h"
#include "core/SaveData.h"
#include "core/SceneContext.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/UI.h"
#include "progression/PlayerStats.h"
#include "rewards/CompetitionManager.h"
#include "ui/AudioManager.h"

namespace mm {

namespace {
// Fills the profile menu from saved counts and live rates, in two rhythms. Update rewrites the
// statistics each frame while the profile screen is active. The collection's colours and names and
// the factory's age change only through UpdateItemFoundList, which runs at Start, on the profile
// navigation button and on a switch to drawer 0 or 1. BuildCollection makes the pictures once, and
// the refresh then finds each by material and tier in two parallel lists, one of images and one of
// name texts.
constexpr int NAV_PROFILE = 1;
constexpr long long MINUTE = 60, HOUR = 3600, DAY = 86400;
}  // namespace

// Scene references pass through the map one by one, so a new scene setting needs its own line here
// or the clone keeps the original's pointer.
void PlayerProfileSetup::OnCloned(const CloneMap& _map) {
  for (auto& d : drawers) d = _map.Remap(d);
  for (auto& t : producedTexts) t = _map.Remap(t);
  producedTotalText = _map.Remap(producedTotalText);
  beltSpeedText = _map.Remap(beltSpeedText);
  cashPerSecondText = _map.Remap(cashPerSecondText);
  factoryAgeText = _map.Remap(factoryAgeText);
  factoryNameText = _map.Remap(factoryNameText);
  itemPictureTemplate = _map.Remap(itemPictureTemplate);
  itemPictureParent = _map.Remap(itemPictureParent);
  profileScreen = _map.Remap(profileScreen);
  for (auto& i : mergeMachineImages) i = _map.Remap(i);
  competitionManager = _map.Remap(competitionManager);
  built_ = false;
  for (auto& list : collection_) list.clear();
}

std::string PlayerProfileSetup::FactoryName(const std::string& _playerName) {
  // Before the player has named the factory there is no name to put in front.
  return _playerName.empty() ? UNNAMED_FACTORY : _playerName + NAME_SUFFIX;
}

std::string PlayerProfileSetup::AgeText(long long _seconds) {
  if (_seconds < 0) _seconds = 0;  // a clock set back: the factory is new, not negative
  // Each unit is taken from what the larger one leaves: 93784 s is 1 day with 7384 s over, which
  // is 2 hours with 184 s over, which is 3 minutes. The last 4 s are dropped.
  return "In business for: " + std::to_string(_seconds / DAY) + " Days, " +
         std::to_string(_seconds % DAY / HOUR) + " Hours, " +
         std::to_string(_seconds % HOUR / MINUTE) + " Minutes.";
}

std::string PlayerProfileSetup::BeltSpeedText(float _itemsPerSecond) {
  // Two decimals at most, without trailing zeros: 2.1 Items/s, 1.25 Items/s, 3 Items/s.
  char text[32];
  // An infinite or NaN rate is shown as 0 instead of being printed as a word.
  std::snprintf(text, sizeof text, "%.2f", std::isfinite(_itemsPerSecond) ? _itemsPerSecond : 0.0f);
  std::string s = text;
  while (!s.empty() && s.back() == '0') s.pop_back();
  // The zero loop stops at the decimal point, so 10.00 becomes "10." and here 10, not 1.
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s + " Items/s";
}

const std::vector<Image*>& PlayerProfileSetup::CollectionPictures(int _material) const {
  // The function returns a reference, so the empty list for an index outside 0 to 3 must outlive
  // the call.
  static const std::vector<Image*> none;
  return _material >= 0 && _material < MATERIALS ? collection_[size_t(_material)] : none;
}

void PlayerProfileSetup::Start() {
  if (factoryNameText) factoryNameText->text = FactoryName(SaveData::SaveGetString("player_name"));
  BuildCollection();
  UpdateItemFoundList();
}

void PlayerProfileSetup::BuildCollection() {
  // built_ keeps later refreshes from adding a second set of pictures. While the template or
  // parent is unset it stays false, so the next refresh tries again.
  if (built_ || !itemPictureTemplate || !itemPictureParent) return;
  built_ = true;
  for (int m = 0; m < MATERIALS && m < itemPictureParent->childCount(); ++m) {
    GameObject* holder = itemPictureParent->GetChild(m);
    const int tiers = ItemData::GetLastTierIndex(m) + 1;  // the last tier has a picture too
    for (int t = 0; t < tiers; ++t) {
      GameObject* copy = scene()->Instantiate(*itemPictureTemplate, holder);
      copy->name = "Tier " + std::to_string(t);
      copy->SetActive(true);
      if (auto* rect = copy->GetComponent<RectTransform>()) {
        // At least one column, since the column count divides just below.
        const int columns = std::max(1, gridColumns);
        const float col = static_cast<float>(t % columns);
        const float row = static_cast<float>(t / columns);
        // The row is centred on x = 0 and the cells hang below y = 0. With 8 columns and a step of
        // 100, tier 0 lands at (-350, -50) and tier 9, in column 1 of row 1, at (-250, -150).
        rect->anchoredPosition = {(col - static_cast<float>(columns - 1) / 2) * gridStep.x,
                                  -(row + 0.5f) * gridStep.y};
      }
      auto* image = copy->GetComponent<Image>();
      // Skipping here leaves both lists untouched, and a missing label below is stored as null.
      // The lists thus stay the same length, and a position in them is the tier.
      if (!image) continue;
      image->picture = ItemData::GetItem(m, t).graphic;
      image->color = PlayerStats::DiscoveredNewItemCheckOnly(m, t) ? SILHOUETTE : Color::White();
      collection_[size_t(m)].push_back(image);
      GameObject* label = copy->Find("Name");
      collectionNames_[size_t(m)].push_back(label ? label->GetComponent<Text>() : nullptr);
    }
  }
}

void PlayerProfileSetup::UpdateItemFoundList() {
  BuildCollection();
  for (int m = 0; m < MATERIALS; ++m) {
    const auto& pictures = collection_[size_t(m)];
    for (int t = 0; t < static_cast<int>(pictures.size()); ++t) {
      // True means not made yet. This check only reads the flag, whereas DiscoveredNewItemCheck
      // would mark the tier as found just by showing it. A tier that has no flag at all gives
      // false and is drawn lit.
      const bool unknown = PlayerStats::DiscoveredNewItemCheckOnly(m, t);
      pictures[size_t(t)]->color = unknown ? SILHOUETTE : Color::White();
      // A tier not made yet keeps its name a surprise, as its picture does.
      if (Text* name = collectionNames_[size_t(m)][size_t(t)])
        name->text = unknown ? "???" : ItemData::GetItem(m, t).displayName;
    }
  }
  if (factoryAgeText)
    factoryAgeText->text =
        AgeText(SaveData::SecondsSinceTimeStamp(SaveData::SaveGetString("player_factory_time")));
}

void PlayerProfileSetup::SwitchDrawer(int _index) {
  // An index other than 1 or 2 falls back to the statistics, so one drawer is always chosen.
  const int shown = _index == 1 || _index == 2 ? _index : 0;
  for (int d = 0; d < DRAWER_COUNT; ++d)
    if (drawers[size_t(d)]) drawers[size_t(d)]->SetActive(d == shown);
  // The drawers are switched first, so the league's drawer is already on when its list is told to
  // scroll. The statistics drawer takes the other branch too, because the age text is written
  // there.
  if (shown == 2) {
    if (competitionManager) competitionManager->TweenScrollView();
  } else {
    UpdateItemFoundList();
  }
  if (SceneContext::Of(*this).Find<AudioManager>())
    SceneContext::Of(*this).Find<AudioManager>()->PlaySFX(TAB_SOUND);
}

void PlayerProfileSetup::OnNavBarPressed(int _button) {
  if (_button == NAV_PROFILE) UpdateItemFoundList();
}

void PlayerProfileSetup::Update() {
  // With no profileScreen set, the statistics refresh on every frame.
  if (profileScreen && !profileScreen->activeInHierarchy()) return;
  RefreshStatistics();
}

void PlayerProfileSetup::RefreshStatistics() {
  if (factoryNameText) factoryNameText->text = FactoryName(SaveData::SaveGetString("player_name"));
  // Four int counts can add up to about 8.6 billion, past the int range, so the sum is a long
  // long.
  long long total = 0;
  for (int m = 0; m < MATERIALS; ++m) {
    // A negative saved count shows as 0 and does not lower the total.
    const int made =
        std::max(0, SaveData::SaveGetInt("player_produced_" + std::to_string(m) + "_amount"));
    total += made;
    if (producedTexts[size_t(m)])
      producedTexts[size_t(m)]->text = Currency::ReturnCurrencySuffix(static_cast<double>(made));
  }
  if (producedTotalText)
    producedTotalText->text = Currency::ReturnCurrencySuffix(static_cast<double>(total));
  if (beltSpeedText) beltSpeedText->text = BeltSpeedText(PlayerStats::ReturnBeltRate());
  // This reads the last estimate made by PlayerStats, which recalculates on its own timer, so
  // nothing is computed per frame here.
  if (cashPerSecondText)
    cashPerSecondText->text = Currency::ReturnCurrencySuffix(PlayerStats::earningsPerSecond) + "/s";
  // The position in the list is the machine index given to Balancing, so the pictures must be set
  // in machine order. Empty slots are skipped but still count as a position.
  for (int m = 0; m < static_cast<int>(mergeMachineImages.size()); ++m)
    if (Image* image = mergeMachineImages[size_t(m)])
      image->color = PlayerStats::playerLevel >= Balancing::GetMachineLevelRequirement(m)
                         ? Color::White()
                         : SILHOUETTE.WithAlpha(0.55f);
}

}  // namespace mm
