// ShopItem: a shop card, its machine rules, its refresh and its purchase. See the header.
#include "merge/ShopItem.h"

#include <cmath>

#include "core/EventSystemFactory.h"
#include "core/ItemData.h"
#include "factory/VFXManager.h"
#include "merge/MergeMachine2.h"
#include "merge/ShopManager.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/UI.h"
#include "progression/PlayerStats.h"
#include "progression/ProgressionHooks.h"

namespace mm {

namespace {
std::string CurrencyName(CurrencyType _type) {
  switch (_type) {
    case CurrencyType::Money: return "Money";
    case CurrencyType::Gems: return "Gems";
    default: return "Cogs";
  }
}

std::string WholeNumber(double _value) {
  return std::to_string(static_cast<long long>(std::llround(_value)));
}

const Color GREY_ICON{0.55f, 0.55f, 0.55f, 1};

// The sale factor of a machine's prestiges; 1 until the prestige system plugs itself in.
float PrestigeSellMod(int _machine) {
  return ProgressionHooks::returnPrestigeSellMod ? ProgressionHooks::returnPrestigeSellMod(_machine)
                                                 : 1.0f;
}
}  // namespace

void ShopItem::OnCloned(const CloneMap& _map) {
  itemName = _map.Remap(itemName);
  itemDiscription = _map.Remap(itemDiscription);
  itemCost = _map.Remap(itemCost);
  itemState = _map.Remap(itemState);
  itemSprite = _map.Remap(itemSprite);
  itemBuyButtonGraphic = _map.Remap(itemBuyButtonGraphic);
  currencyGraphic = _map.Remap(currencyGraphic);
  rvImage = _map.Remap(rvImage);
  itemBuyButton = _map.Remap(itemBuyButton);
  advertPending_ = false;
}

int ShopItem::MachineIndex() const {
  return shopManager && shopManager->IsMachineShop() ? static_cast<int>(shopManager->shopType) : -1;
}

void ShopItem::SetupItem(const ShopItemData& _data, ShopManager* _manager, int _index, int _state) {
  shopItemData = _data;
  shopManager = _manager;
  itemIndex = _index;
  state = _state;
  mergeMachine = nullptr;
  if (MachineIndex() >= 0) ApplyMachineRules();

  if (itemName) itemName->text = shopItemData.itemName;
  if (!mergeMachine && itemDiscription) itemDiscription->text = shopItemData.itemDiscription;
  ShowCost();
  if (itemSprite) itemSprite->picture = shopItemData.itemSprite;
  if (currencyGraphic)
    currencyGraphic->picture = Currency::ReturnCurrencyGraphic(shopItemData.currencyType);
  if (itemBuyButton) {
    // A copied card carries the template's handlers; a card answers only for itself.
    itemBuyButton->RemoveAllListeners();
    itemBuyButton->AddListener([this] { BuyItem(); });
  }
  Update();
}

void ShopItem::ApplyMachineRules() {
  const int m = MachineIndex();
  if (GameObject* o = scene() ? scene()->Find(MACHINE_OBJECT_NAMES[m]) : nullptr)
    mergeMachine = o->GetComponent<MergeMachine2>();
  const int t = itemIndex;
  priceIncreaseMod = MachineShopRules::PurchaseCount(m, t);
  if (itemDiscription)
    itemDiscription->text =
        Currency::ReturnCurrencySuffix(ItemData::GetItem(m, t).sellPrice) + "/sale";
  const int level = mergeMachine ? mergeMachine->machineLevel : 0;
  const bool canAffordBase =
      Currency::CanAfford(CurrencyType::Money, ItemData::GetItem(m, t).basePrice);
  const MachineCardRule rule =
      MachineShopRules::CardRule(t, level, PlayerStats::showAdvertButtonShop, canAffordBase);
  state = static_cast<int>(rule.state);
  shopItemData.currencyType = rule.currency;
}

double ShopItem::CardPrice() const {
  if (shopItemData.currencyType == CurrencyType::Gems) return shopItemData.itemCostGems;
  if (MachineIndex() >= 0 && shopItemData.currencyType == CurrencyType::Money)
    return MachineShopRules::ItemPrice(MachineIndex(), itemIndex, shopItemData.itemCost,
                                       priceIncreaseMod);
  return shopItemData.itemCost;
}

void ShopItem::ShowCost() {
  if (!itemCost) return;
  switch (shopItemData.currencyType) {
    case CurrencyType::Gems: itemCost->text = WholeNumber(shopItemData.itemCostGems); break;
    default: itemCost->text = Currency::ReturnCurrencySuffix(CardPrice()); break;
  }
}

void ShopItem::SetupCardColors(Color _color) {
  if (gameObject() && gameObject()->parent() && gameObject()->parent()->childCount() > 0)
    if (auto* bg = gameObject()->parent()->GetChild(0)->GetComponent<Image>()) bg->color = _color;
}

void ShopItem::Update() {
  if (rvImage) rvImage->gameObject()->SetActive(false);
  if (itemSprite) itemSprite->color = Color::White();
  if (MachineIndex() >= 0) {
    RefreshMachineCard();
    return;
  }
  if (state != 0) return;
  if (itemBuyButtonGraphic) itemBuyButtonGraphic->picture = yellow;
  if (itemName) itemName->text = shopItemData.itemName;
  if (currencyGraphic)
    currencyGraphic->picture = Currency::ReturnCurrencyGraphic(shopItemData.currencyType);
  if (itemBuyButton) {
    itemBuyButton->interactable = Currency::CanAfford(shopItemData.currencyType, CardPrice());
    itemBuyButton->gameObject()->SetActive(true);
  }
}

void ShopItem::RefreshMachineCard() {
  const int m = MachineIndex();
  const ItemCard card = ItemData::GetItem(m, itemIndex);
  const std::string levelText = "lv." + std::to_string(itemIndex + 4);
  switch (CardState()) {
    case MachineCardState::ForSale: {
      if (itemDiscription)
        itemDiscription->text = Currency::ReturnCurrencySuffix(
                                    card.sellPrice * static_cast<double>(PrestigeSellMod(m))) +
                                "/sale";
      if (itemName) itemName->text = shopItemData.itemName;
      ShowCost();
      if (itemBuyButtonGraphic) itemBuyButtonGraphic->picture = yellow;
      if (currencyGraphic) {
        currencyGraphic->picture = Currency::ReturnCurrencyGraphic(shopItemData.currencyType);
        currencyGraphic->color = Color::White();
      }
      if (itemBuyButton) {
        itemBuyButton->interactable = Currency::CanAfford(shopItemData.currencyType, CardPrice());
        itemBuyButton->gameObject()->SetActive(true);
      }
      break;
    }
    case MachineCardState::Locked:
    case MachineCardState::Reached: {
      const bool locked = CardState() == MachineCardState::Locked;
      if (itemCost) itemCost->text = levelText;
      if (itemName) itemName->text = locked ? LOCKED_NAME : shopItemData.itemName;
      if (locked && itemSprite) itemSprite->color = Color{0, 0, 0, 1};
      if (itemBuyButtonGraphic) itemBuyButtonGraphic->picture = grey;
      if (itemBuyButton) itemBuyButton->interactable = false;
      if (currencyGraphic) {
        currencyGraphic->picture = LEVEL_ICON;
        currencyGraphic->color = GREY_ICON;
      }
      break;
    }
    case MachineCardState::AdvertFree: {
      if (itemCost) itemCost->text = "Free";
      if (itemName) itemName->text = shopItemData.itemName;
      if (itemBuyButtonGraphic) itemBuyButtonGraphic->picture = green;
      if (rvImage) rvImage->gameObject()->SetActive(true);
      if (itemBuyButton) itemBuyButton->interactable = !advertPending_;
      break;
    }
  }
}

void ShopItem::BuyItem() { EventSystemFactory::ShopBuyValadationTrigger(itemIndex, this); }

void ShopItem::PassedValidation() {
  // A card that is not for sale sells nothing, whoever presses it: its disabled button is only
  // what the player sees.
  if (MachineIndex() >= 0 &&
      (CardState() == MachineCardState::Locked || CardState() == MachineCardState::Reached))
    return;
  if (CardState() == MachineCardState::AdvertFree) {
    // One advert at a time per card: a second tap while it plays starts nothing.
    if (advertPending_) return;
    advertPending_ = true;
    state = static_cast<int>(MachineCardState::ForSale);
    // The advert service is not in the game yet: the offer waits for AdvertFinished, which
    // it will call when an advert has been watched to the end.
    return;
  }
  const CurrencyType currency = shopItemData.currencyType;
  if (!Currency::TakeCurrency(currency, CardPrice())) {
    EventSystemFactory::NotificationEventTrigger(
        Notification("Not enough " + CurrencyName(currency), 0));
    return;
  }
  // The next price is written before the goods are delivered, so that the save made with the
  // delivery holds the payment, the goods and the new count together.
  if (MachineIndex() >= 0 && currency == CurrencyType::Money) {
    priceIncreaseMod = std::min(priceIncreaseMod + 1, MachineShopRules::MAX_PURCHASE_COUNT);
    MachineShopRules::SetPurchaseCount(MachineIndex(), itemIndex, priceIncreaseMod);
  }
  Complete();
  if (VFXManager::instance) {
    if (currency == CurrencyType::Gems)
      VFXManager::instance->TriggerCashBuyPS();
    else
      VFXManager::instance->TriggerCoinBuyPS();
  }
}

void ShopItem::AdvertFinished() {
  if (!advertPending_) return;  // a reward reported twice pays once
  advertPending_ = false;
  if (mergeMachine) mergeMachine->itemBoughtFromAd = true;
  Complete();
}

void ShopItem::Complete() {
  if (shopManager)
    shopManager->BoughtItem(itemIndex);
  else
    EventSystemFactory::ShopBuyEventTrigger(itemIndex);
}

}  // namespace mm
