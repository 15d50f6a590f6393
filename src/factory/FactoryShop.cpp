// The factory shop: sales, the amount texts, the bounce, the building looks and the tap.
// See FactoryShop.h.
#include "factory/FactoryShop.h"

#include <algorithm>

#include "core/Currency.h"
#include "core/GameEvents.h"
#include "core/SaleValue.h"
#include "core/SceneContext.h"
#include "factory/BeltPorts.h"
#include "factory/Extractor.h"
#include "factory/FloorLinks.h"
#include "factory/FloorServices.h"
#include "factory/StoreUpgrade.h"
#include "platform/draw/Sprite.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "progression/PlayerStats.h"
#include "progression/PrestigeSystem.h"
#include "tutorial/TutorialGuide.h"

namespace mm {

namespace {
// Turns goods into money and shows each sale on the building. PassItem sells one good from a belt
// and destroys it, while PassBatch sells a number of equal goods that have no object on the floor.
// Both price through SaleValue, report the earning, credit the cash, then run the bounce and a
// rising amount text. The texts are a fixed ring filled in Awake, which has to run before a sale
// can show its amount. The building's look follows the store's graphic index, and a tap opens the
// store panel.
constexpr Color kAmountColor{0.55f, 1.0f, 0.45f, 1.0f};

float PrestigeSellMod(int _material) { return PrestigeSystem::SellModOrNeutral(_material); }
}  // namespace

void FactoryShop::Awake() {
  SceneContext::Of(*this).Provide(this);
  // Done before the loop below adds the amount texts as children, so child 0 is still the scene's
  // own building with its looks.
  if (storeSprites.empty() && gameObject()->childCount() > 0) {
    GameObject* looks = gameObject()->GetChild(0);
    for (int i = 0; i < looks->childCount(); ++i) storeSprites.push_back(looks->GetChild(i));
  }
  // The amount texts are made once and reused, so a busy shop makes nothing per sale.
  for (int i = 0; i < AMOUNT_TEXTS; ++i) {
    GameObject* o = scene()->CreateObject("CashAmount", gameObject());
    auto* text = o->AddComponent<WorldText>();
    text->fontSize = 0.32f;
    text->color = kAmountColor;
    text->sortingOrder = AMOUNT_ORDER;
    o->SetActive(false);
    amountTexts_[static_cast<size_t>(i)] = text;
  }
  // OnDestroy removes the listener with the same object and method pair. Without that, a later
  // stats load would call into a destroyed shop.
  PlayerStats::AddStatsLoadedListener(
      PlayerStats::OnStatsLoaded::Of(this, &FactoryShop::OnStatsLoaded));
}

void FactoryShop::Start() { ChangeAppearance(); }

void FactoryShop::OnDestroy() {
  PlayerStats::RemoveStatsLoadedListener(
      PlayerStats::OnStatsLoaded::Of(this, &FactoryShop::OnStatsLoaded));
  SceneContext::Of(*this).Withdraw(this);
}

void FactoryShop::OnStatsLoaded() { ChangeAppearance(); }

double FactoryShop::SaleValue(int _material, int _tier) {
  return GoodSaleValue(_material, _tier, PlayerStats::ReturnEarningMult(),
                       PrestigeSellMod(_material));
}

// Takes the good over for good: it is destroyed before the return, so the caller must not use it
// again. The answer is true even for null, so the shop does not hold up a belt.
bool FactoryShop::PassItem(BeltGood* _item) {
  if (!_item) return true;
  // Runs while the good still exists; material, tier and position are also read before Destroy at
  // the end.
  if (mergeController) mergeController->ShopSoldMachineCheck(_item);
  const int material = _item->GoodMaterial();
  const double value = SaleValue(material, _item->GoodTier());
  GameEvents::Of(*this).MoneyEarnedEventTrigger(material, value);
  Currency::AddCurrency(CurrencyType::Money, value);
  cashEarned += value;
  ++itemsSold;
  Bounce();
  const Vec3 shop = gameObject()->position();
  Vec3 at = shop;
  // Halfway between shop and good: a shop at x 0 and a good at x 2 show the amount at x 1. Without
  // an object the text starts at the shop.
  if (GameObject* object = _item->GoodObject()) at = (shop + object->position()) * 0.5f;
  DisplayCash(value, at);
  Destroy(_item);
  return true;
}

double FactoryShop::PassBatch(int _material, int _tier, int _count) {
  if (_count <= 0) return 0;
  // One sale for the whole load: 12 goods worth 50 each give one event, one payment and one text
  // of 600. A count of 0 or less returns 0 before anything is reported.
  const double value = SaleValue(_material, _tier) * static_cast<double>(_count);
  GameEvents::Of(*this).MoneyEarnedEventTrigger(_material, value);
  Currency::AddCurrency(CurrencyType::Money, value);
  // Not counted in itemsSold: that counts the belts' goods, which the one-owner check
  // balances against the goods made; the drone's load never was a good on the floor.
  cashEarned += value;
  Bounce();
  DisplayCash(value, gameObject()->position());
  return value;
}

void FactoryShop::Bounce() {
  if (gameObject()->childCount() == 0) return;
  GameObject* building = gameObject()->GetChild(0);
  // A sale during the last bounce starts it again from rest.
  cashInSeq.Kill();
  // The yoyo returns to the scale it started from, so without this reset a sale in mid-bounce
  // would leave the building squashed.
  building->transform.localScale = Vec3::One();
  cashInSeq = Tweens::NewSequence(gameObject());
  cashInSeq.Append(Tweens::Scale(building, Vec3{0.9f, 1.1f, 1.0f}, BOUNCE_SECONDS))
      .SetLoops(2, LoopType::Yoyo);
}

void FactoryShop::DisplayCash(double _value, Vec3 _at) {
  WorldText* text = amountTexts_[static_cast<size_t>(nextAmount_)];
  // The ring moves on with each sale. When more sales overlap than there are texts, the oldest
  // amount is cut short and its text reused.
  nextAmount_ = (nextAmount_ + 1) % AMOUNT_TEXTS;
  if (!text) return;
  GameObject* o = text->gameObject();
  // A reused text may still be rising from an earlier sale, and that movement would fight the new
  // one. It must come before the new tweens are made.
  Tweens::Kill(o);
  o->SetActive(true);
  o->SetPosition(_at);
  text->text = "+" + Currency::ReturnCurrencySuffix(_value);
  // The last use faded the text to nothing, so its colour has to be restored or the new amount
  // would stay invisible.
  text->color = kAmountColor;
  Tweens::Move(o, _at + Vec3{0, AMOUNT_RISE, 0}, AMOUNT_SECONDS).SetEase(Ease::OutQuad);
  // Waits for the first half of the rise and fades over the second, so the text is hidden as the
  // rise ends.
  Tweens::Fade(text, 0, AMOUNT_SECONDS * 0.5f).SetDelay(AMOUNT_SECONDS * 0.5f).OnComplete([o] {
    o->SetActive(false);
  });
}

void FactoryShop::Destroy(BeltGood* _item) {
  GameObject* object = _item->GoodObject();
  // Gone from the screen this frame, whoever removes the object at the frame's end.
  if (object) object->SetActive(false);
  // The good maker removes its own goods when there is one. The scene destroys the object directly
  // only when no maker is found.
  if (GoodMaker* maker = SceneContext::Of(*this).Find<GoodMaker>()) {
    maker->DestroyGood(_item);
  } else if (object) {
    object->scene()->Destroy(object);
  }
}

void FactoryShop::ChangeAppearance() {
  if (storeSprites.empty()) return;
  // Without a store panel in the scene, the look comes from the saved store index.
  const StoreUpgrade* store = SceneContext::Of(*this).Find<StoreUpgrade>();
  const int look =
      store ? store->graphicIndex : StoreUpgrade::GraphicIndexFor(StoreUpgrade::LoadStoreIndex());
  // An index beyond the looks shows the last one: with three looks, index 5 shows look 2.
  const int shown = std::clamp(look, 0, static_cast<int>(storeSprites.size()) - 1);
  for (size_t i = 0; i < storeSprites.size(); ++i)
    if (storeSprites[i]) storeSprites[i]->SetActive(static_cast<int>(i) == shown);
}

int FactoryShop::GetSpriteIndex(int _playerLevel) {
  if (_playerLevel <= 4) return 0;
  // Whole-number division gives one look per five levels: 5 to 9 give 1, and 12 gives (12 - 5) / 5
  // + 1 = 2.
  return (_playerLevel - 5) / 5 + 1;
}

void FactoryShop::OnMouseUpAsButton() {
  if (floor::IsAnyInterfaceOpen() || TutorialGuide::IsTutorialComponentDisabled(*this, -1)) return;
  SceneContext& context = SceneContext::Of(*this);
  // Releasing the pointer at the end of a drag across the world must not count as a tap.
  if (context.Links<FloorLinks>().worldScrolling()) return;
  StoreUpgrade* store = context.Find<StoreUpgrade>();
  if (!store) return;
  store->Open();
  floor::PlaySFX(floor::SOUND_OPEN);
}

void FactoryShop::OnCloned(const CloneMap& _map) {
  for (GameObject*& look : storeSprites) look = _map.Remap(look);
  mergeController = nullptr;
  // The copy lets go of the original's texts, or its sales would move them. DisplayCash skips an
  // empty entry.
  amountTexts_.fill(nullptr);
}

}  // namespace mm
