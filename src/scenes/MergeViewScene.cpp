// The merge view's scene part. The controller and the effects live on plain objects; the item
// shop pop-up and the close button sit on a canvas above the world, hidden until the view or
// the shop opens. The shop's card template is built once, inactive, and copied per card.
#include "scenes/MergeViewScene.h"

#include <string>

#include "factory/VFXManager.h"
#include "merge/MachineShopCatalogue.h"
#include "merge/MergeControler2.h"
#include "merge/ShopInterface.h"
#include "merge/ShopItem.h"
#include "merge/ShopManager.h"
#include "platform/scene/Scene.h"
#include "scenes/SceneKit.h"

namespace mm {

namespace {
// Pop-up background, list frame and card tile per machine, in the line's colours.
const Color POPUP_BG[4] = {Color::Hex(0x4A6FA5), Color::Hex(0xB86B3E), Color::Hex(0xC9A227),
                           Color::Hex(0x6C5CE7)};
const Color FRAME[4] = {Color::Hex(0x2F4B78), Color::Hex(0x7E4323), Color::Hex(0x8C6D10),
                        Color::Hex(0x4632B0)};
const Color TILE[4] = {Color::Hex(0xE8EEF7), Color::Hex(0xF6E7DC), Color::Hex(0xFAF1D2),
                       Color::Hex(0xECE9FB)};
constexpr float CARD_WIDTH = 900;

// A card: the row (what the list places) and its first child, background and ShopItem.
GameObject* CardTemplate(GameObject* parent) {
  GameObject* row = kit::Rect(parent, "CardTemplate", {0.5f, 1}, {0, 0}, {CARD_WIDTH, 300});
  // The first child is both the tinted background and the card itself.
  GameObject* body = kit::Panel(row, "Background", Color::White(), {0.5f, 0.5f}, {0, 0},
                                {CARD_WIDTH - 20, 290}, 28)
                         ->gameObject();
  auto* item = body->AddComponent<ShopItem>();
  item->itemSprite = kit::Picture(body, "Picture", "", {0, 0.5f}, {150, 0}, {220, 220});
  item->itemName =
      kit::Label(body, "Name", "", 52, {0, 0.5f}, {470, 70}, {420, 70}, Color::Hex(0x2B2B2B));
  item->itemName->bold = true;
  item->itemDiscription = kit::Label(body, "Description", "", 40, {0, 0.5f}, {470, -10}, {420, 60},
                                     Color::Hex(0x5A5A5A));
  item->itemState =
      kit::Label(body, "State", "", 34, {0, 0.5f}, {470, -70}, {420, 50}, Color::Hex(0x5A5A5A));
  Button* buy =
      kit::TextButton(body, "Buy", "ui/button/orange", "", {1, 0.5f}, {-150, 0}, {240, 120}, [] {});
  item->itemBuyButton = buy;
  item->itemBuyButtonGraphic = buy->gameObject()->GetComponent<Image>();
  // The buy button's first child is the pointer shown on the card the shop opens at.
  GameObject* pointer = buy->gameObject()->GetChild(0);
  pointer->SetActive(false);
  item->itemCost = kit::Label(buy->gameObject(), "Cost", "", 44, {0.5f, 0.5f}, {25, 0}, {170, 100});
  item->itemCost->bold = true;
  item->itemCost->outline = true;
  item->currencyGraphic =
      kit::Picture(buy->gameObject(), "Currency", "icon/cash", {0, 0.5f}, {40, 0}, {60, 60});
  item->rvImage = kit::Picture(body, "Advert", "reward/9", {1, 1}, {-60, -50}, {70, 70});
  row->SetActive(false);
  return row;
}
}  // namespace

void BuildMergeView(Scene& scene) {
  scene.CreateObject("VFXManager")->AddComponent<VFXManager>();

  GameObject* canvas = kit::Canvas(scene, "MergeView", 20);
  auto* controler = scene.CreateObject("MergeControler")->AddComponent<MergeControler2>();
  controler->mergeInGameUI = canvas;

  kit::TextButton(canvas, "Close", "ui/button/close", "", {1, 1}, {-90, -230}, {120, 120},
                  [controler] { controler->CloseMergeInterface(); });
  controler->uiHand = kit::Rect(canvas, "Hand", {0.5f, 0.5f}, {-2000, 0}, {160, 160});
  kit::Picture(controler->uiHand, "Picture", "hand", {0.5f, 0.5f}, {40, -60}, {160, 160});

  // The item shop. Child paths matter: the interface tints its first child and the frame at
  // 0/0/1, and the controller finds the list's scroll view at 0/0/1/0.
  GameObject* popup = kit::Stretch(canvas, "ItemShop");
  popup->AddComponent<Image>()->color = Color{0, 0, 0, 0.45f};  // dims the board behind
  GameObject* shopRoot =
      kit::Panel(popup, "Shop", POPUP_BG[0], {0.5f, 0.5f}, {0, -60}, {1000, 1500}, 40)
          ->gameObject();
  GameObject* body = kit::Stretch(shopRoot, "Body");
  kit::Label(body, "Title", "Item Shop", 64, {0.5f, 1}, {0, -70}, {800, 90});
  GameObject* frame =
      kit::Panel(body, "Frame", FRAME[0], {0.5f, 0.5f}, {0, -40}, {940, 1300}, 30)->gameObject();
  GameObject* viewport = kit::Rect(frame, "List", {0.5f, 0.5f}, {0, 0}, {920, 1280});
  auto* scroll = viewport->AddComponent<ScrollRect>();
  viewport->AddComponent<Image>()->color = Color{1, 1, 1, 0.01f};
  GameObject* content = kit::Rect(viewport, "Content", {0.5f, 1}, {0, 0}, {920, 0});
  content->GetComponent<RectTransform>()->pivot = {0.5f, 1};
  scroll->content = content;
  scroll->vertical = false;
  kit::TextButton(body, "Close", "ui/button/close", "", {1, 1}, {-30, -30}, {110, 110},
                  [controler] { controler->CloseItemShop(true); });

  auto* shop = popup->AddComponent<ShopInterface>();
  shop->scrollViewContent = content;
  GameObject* cardTemplate = CardTemplate(shopRoot);
  const MachineShopCatalogue::Cards cards = MachineShopCatalogue::Load();
  for (int m = 0; m < 4; ++m) {
    auto* manager = scene.CreateObject("MachineShop " + std::to_string(m), shopRoot)
                        ->AddComponent<ShopManager>();
    manager->shopType = static_cast<ShopManager::Shop>(m);
    manager->shopItemData = cards[static_cast<size_t>(m)];
    manager->cardTemplate = cardTemplate;
    manager->scrollViewContent = content;
    manager->tileColor = TILE[m];
    shop->shopManagers.push_back(manager);
    shop->popUpBgColors.push_back(POPUP_BG[m]);
    shop->bgColorFrames.push_back(FRAME[m]);
  }
  popup->SetActive(false);
  controler->itemShopPopup = popup;
  controler->shopInterface = shop;
  canvas->SetActive(false);
}

}  // namespace mm
