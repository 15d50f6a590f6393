// The merge view's scene part. The controller, the effects and the view's logic (MergeUI, the
// side navigation, the slot alignment) live on plain objects that are always awake; the
// machine's info card, the tool bar, the arrows, the cash and bin texts and the item shop
// pop-up sit on a canvas above the world and the navigation bar, hidden until the view or the
// shop opens. The shop's card template is built once, inactive, and copied per card.
// Layout: canvas units on a 1080-wide portrait screen. The top 150 units stay free for the
// top bar; the info card fills the band above the board, the tool bar takes the navigation
// bar's place under the production row, and the arrows stand at the ends of the lane.
#include "scenes/MergeViewScene.h"

#include <string>

#include "core/CameraSizing.h"
#include "core/SceneContext.h"
#include "factory/VFXManager.h"
#include "merge/MachinePanel.h"
#include "merge/MachineShopCatalogue.h"
#include "merge/MachineSideNav.h"
#include "merge/MergeCashText.h"
#include "merge/MergeController.h"
#include "merge/MergePrompts.h"
#include "merge/MergeUI.h"
#include "merge/ProdSlotSetup.h"
#include "merge/ShopInterface.h"
#include "merge/ShopItem.h"
#include "merge/ShopManager.h"
#include "platform/camera/Camera.h"
#include "platform/scene/Scene.h"
#include "rewards/InfoMessageUI.h"
#include "rewards/NewItemPanel.h"
#include "rewards/NotificationSlot.h"
#include "scenes/SceneKit.h"
#include "scenes/TapBonusScreen.h"
#include "ui/OpenInterfaceQuery.h"
#include "ui/SatisfyingButton.h"
#include "ui/UIMain.h"

namespace mm {

namespace {
// Pop-up background, list frame and card tile per machine, in the line's colours.
const Color POPUP_BG[4] = {Color::Hex(0x4A6FA5), Color::Hex(0xB86B3E), Color::Hex(0xC9A227),
                           Color::Hex(0x6C5CE7)};
const Color FRAME[4] = {Color::Hex(0x2F4B78), Color::Hex(0x7E4323), Color::Hex(0x8C6D10),
                        Color::Hex(0x4632B0)};
const Color TILE[4] = {Color::Hex(0xE8EEF7), Color::Hex(0xF6E7DC), Color::Hex(0xFAF1D2),
                       Color::Hex(0xECE9FB)};
// The pop-up's margins: under the top bar's two rows, and just inside the screen's edges.
constexpr float SHOP_TOP = 244;
constexpr float SHOP_BOTTOM = 34;
constexpr float SHOP_SIDE = 22;
constexpr int VIEW_ORDER =
    212;  // over the navigation bar (205) and the top bar (211), under the pop-ups
const Vec2 kTop{0.5f, 1}, kBottom{0.5f, 0}, kMid{0.5f, 0.5f}, kBottomLeft{0, 0};
const Color CREAM = Color::Hex(0xFFF4DC);
const Color INK = Color::Hex(0x2A2238);
// The lane over the production row and the bin, from the bottom of a 9 : 16 screen.
constexpr float LANE_Y = 446;
constexpr Vec2 BIN_AT{858, 300};

// A point of the 9 : 16 design over the production row, moved where the close-up's framing
// puts the board on this screen (see CloseUpFit): heights above the tool bar and widths from
// the middle scale with the board.
Vec2 OnBoard(Vec2 _design) {
  const float s = CloseUpFit::For(Camera::aspect()).scale;
  const float bottom = CloseUpFit::BAND_BOTTOM, middle = CloseUpFit::CANVAS_WIDTH * 0.5f;
  return {middle + (_design.x - middle) * s, bottom + (_design.y - bottom) * s};
}

Text* Outlined(GameObject* parent, const std::string& name, const std::string& text, float size,
               Vec2 anchor, Vec2 pos, Vec2 box, Color color = Color::White()) {
  Text* t = kit::Label(parent, name, text, size, anchor, pos, box, color);
  t->bold = true;
  t->outline = true;
  t->outlineColor = INK.WithAlpha(0.8f);
  return t;
}

// The item shop's card: the row the list places and, as its first child, the tinted tile
// that carries the ShopItem. The row is as wide as the list; the tile keeps a margin so the
// rows read as separate cards.
constexpr float CARD_HEIGHT = 310;
constexpr float CARD_TILE_HEIGHT = 286;
const Color CARD_INK = Color::Hex(0x2B2B2B);
const Color CARD_SOFT_INK = Color::Hex(0x5A5A5A);

// Anchors a rectangle to all four sides of its parent, `_left`, `_right`, `_top` and
// `_bottom` units inside them.
void Inset(GameObject* _o, float _left, float _right, float _top, float _bottom) {
  auto* r = _o->GetComponent<RectTransform>();
  r->SetAnchors({0, 0}, {1, 1});
  r->sizeDelta = {-(_left + _right), -(_top + _bottom)};
  r->anchoredPosition = {(_left - _right) * 0.5f, (_bottom - _top) * 0.5f};
}

Text* LeftLabel(GameObject* parent, const std::string& name, float size, Vec2 pos, Vec2 box,
                Color color) {
  Text* t = kit::Label(parent, name, "", size, {0, 0.5f}, pos, box, color);
  t->align = TextAlign::Left;
  t->wrap = false;
  return t;
}

GameObject* CardTemplate(GameObject* parent) {
  GameObject* row = kit::Rect(parent, "CardTemplate", {0.5f, 1}, {0, 0}, {900, CARD_HEIGHT});
  // The first child is both the tinted background and the card itself.
  GameObject* body =
      kit::Panel(row, "Background", Color::White(), kMid, {0, 0}, {0, CARD_TILE_HEIGHT}, 30)
          ->gameObject();
  Inset(body, 14, 14, (CARD_HEIGHT - CARD_TILE_HEIGHT) * 0.5f,
        (CARD_HEIGHT - CARD_TILE_HEIGHT) * 0.5f);
  auto* item = body->AddComponent<ShopItem>();
  // The item on a round plate: a locked tier's black silhouette reads as a mystery, not a hole.
  kit::Panel(body, "Plate", INK.WithAlpha(0.08f), {0, 0.5f}, {148, 0}, {228, 228}, 114);
  item->itemSprite = kit::Picture(body, "Picture", "", {0, 0.5f}, {148, 4}, {200, 200});
  // Long names ("Ancient Iron Relic") take two lines; a short one sits on the sale line.
  item->itemName = LeftLabel(body, "Name", 44, {475, 62}, {350, 108}, CARD_INK);
  item->itemName->bold = true;
  item->itemName->wrap = true;
  item->itemName->valign = TextVAlign::Bottom;
  kit::Picture(body, "SaleCoin", "icon/cash", {0, 0.5f}, {323, -28}, {44, 44});
  item->itemDiscription = LeftLabel(body, "Description", 38, {528, -28}, {350, 56}, CARD_SOFT_INK);
  item->itemState = LeftLabel(body, "State", 32, {475, -84}, {350, 46}, CARD_SOFT_INK);

  // The buy button: its face, the pointer shown on the card the shop opens at (the first
  // child, as the controller expects), the price and its currency.
  GameObject* b = kit::Rect(body, "Buy", {1, 0.5f}, {-148, -4}, {252, 128});
  auto* face = b->AddComponent<Image>();
  face->picture = "ui/button/orange";
  auto* buy = b->AddComponent<Button>();
  b->AddComponent<SatisfyingButton>();
  item->itemBuyButton = buy;
  item->itemBuyButtonGraphic = face;
  GameObject* pointer =
      kit::Picture(b, "Pointer", "ui/hand", kMid, {-90, -70}, {104, 104})->gameObject();
  pointer->SetActive(false);
  item->currencyGraphic = kit::Picture(b, "Currency", "icon/cash", {0, 0.5f}, {42, 6}, {52, 52});
  item->itemCost = Outlined(b, "Cost", "", 40, kMid, {32, 6}, {176, 100});
  // The free card's advert marker takes the currency's place: "AD  Free".
  Image* ad = kit::Panel(b, "Advert", Color::Hex(0x7A3FE0), {0, 0.5f}, {54, 6}, {84, 52}, 26);
  Outlined(ad->gameObject(), "Label", "AD", 30, kMid, {0, 0}, {84, 52});
  item->rvImage = ad;
  row->SetActive(false);
  return row;
}

// A chunky button: its face picture, an icon and a caption, with the squash of a press.
Button* ToolButton(GameObject* parent, const std::string& name, const std::string& face,
                   const std::string& icon, const std::string& caption, Vec2 anchor, Vec2 pos,
                   Vec2 size, std::function<void()> onClick) {
  GameObject* o = kit::Rect(parent, name, anchor, pos, size);
  auto* img = o->AddComponent<Image>();
  img->picture = face;
  auto* b = o->AddComponent<Button>();
  b->AddListener(std::move(onClick));
  o->AddComponent<SatisfyingButton>();
  if (!icon.empty()) kit::Picture(o, "Icon", icon, kMid, {0, 16}, {size.y * 0.58f, size.y * 0.58f});
  if (!caption.empty())
    Outlined(o, "Caption", caption, 36, kMid, {0, -size.y * 0.33f}, {size.x, 44});
  return b;
}

// An arrow of the side navigation with its badge stack (one badge per machine).
NotificationSlot* Arrow(GameObject* canvas, const std::string& name, bool right,
                        std::function<void()> onClick) {
  const float x = right ? 1080 - 64 : 64;
  Button* b = ToolButton(canvas, name, "ui/button/blue", "", "", kBottomLeft,
                         {x, OnBoard({x, LANE_Y}).y}, {104, 112}, std::move(onClick));
  Outlined(b->gameObject(), "Chevron", right ? ">" : "<", 76, kMid, {0, 8}, {104, 104});
  GameObject* stack =
      kit::Rect(b->gameObject(), "Badges", kMid, {right ? -38.0f : 38.0f, 50}, {0, 0});
  for (int m = 0; m < 4; ++m)
    kit::Picture(stack, "Badge " + std::to_string(m), "ui/badge/alert", kMid, {0, 0}, {54, 54});
  return stack->AddComponent<NotificationSlot>();
}

// The machine's card over the board: picture and prestige star, title, the bar toward the
// next level between the current and the next item, and the income.
void InfoCard(GameObject* canvas, MergeUI* ui) {
  GameObject* card = kit::Rect(canvas, "Info", kTop, {0, -272}, {1064, 240});
  auto* back = kit::Panel(card, "Background", Color::Hex(0x5C6F8C), kMid, {0, 0}, {1064, 240}, 40);
  ui->backgroundImage = back;
  ui->machineInfoBgs[0] =
      kit::Panel(card, "Plain", INK.WithAlpha(0.28f), kMid, {0, 0}, {1040, 216}, 34)->gameObject();
  auto* prestigeBg = kit::Panel(card, "Prestige", Color::Hex(0xF4C430).WithAlpha(0.35f), kMid,
                                {0, 0}, {1040, 216}, 34);
  ui->machineInfoBgs[1] = prestigeBg->gameObject();
  ui->machineInfoBgs[1]->SetActive(false);
  for (Image* i : {back, prestigeBg}) i->raycastTarget = true;

  kit::Panel(card, "Plate", CREAM.WithAlpha(0.9f), kMid, {-432, 0}, {176, 176}, 88);
  ui->machineImage = kit::Picture(card, "Machine", "world/machine/0", kMid, {-432, 4}, {164, 150});
  for (int m = 0; m < 4; ++m) ui->machineSprites[size_t(m)] = "world/machine/" + std::to_string(m);
  GameObject* star =
      kit::Picture(card, "Star", "reward/9", kMid, {-362, 64}, {84, 84})->gameObject();
  ui->prestigeText = Outlined(star, "Count", "1", 34, kMid, {0, -2}, {80, 60});
  ui->prestigeStar = star;
  star->SetActive(false);

  ui->titleTexts[0] = Outlined(card, "Title", "", 46, kMid, {60, 66}, {700, 62}, CREAM);

  GameObject* bar = kit::Rect(card, "Progress", kMid, {60, -6}, {520, 58});
  kit::Picture(bar, "Back", "ui/bar/back", kMid, {0, 0}, {520, 58})->preserveAspect = false;
  Image* white = kit::Picture(bar, "Under", "ui/bar/fill/yellow", kMid, {0, 0}, {520, 58},
                              Color::White().WithAlpha(0.55f));
  white->preserveAspect = false;
  white->fillMethod = FillMethod::Horizontal;
  Image* fill = kit::Picture(bar, "Fill", "ui/bar/fill/green", kMid, {0, 0}, {520, 58});
  fill->preserveAspect = false;
  fill->fillMethod = FillMethod::Horizontal;
  ui->progressWhiteFill = white;
  ui->progressFill = fill;
  ui->progressTexts[0] = Outlined(bar, "Text", "", 30, kMid, {0, 0}, {500, 50});
  ui->progressBar = bar;
  ui->prevItemImage = kit::Picture(card, "Current", "", kMid, {-258, -6}, {100, 100});
  ui->beam =
      kit::Picture(card, "Beam", "ui/slot/glow", kMid, {378, -6}, {150, 150}, Color::Hex(0xFFE27A))
          ->gameObject();
  ui->beam->SetActive(false);
  ui->nextItemImage = kit::Picture(card, "NextItem", "", kMid, {378, -6}, {100, 100});

  GameObject* income = kit::Rect(card, "Income", kMid, {60, -74}, {360, 56});
  kit::Picture(income, "Icon", "icon/cash", kMid, {-96, 0}, {54, 54});
  Text* amount = Outlined(income, "Amount", "0 /s", 40, kMid, {40, 0}, {240, 56}, CREAM);
  amount->align = TextAlign::Left;
  ui->incomeTexts[0] = amount;
  ui->incomePop = income;
}

// The tool bar under the production row: the item shop, the direct buy, the boost.
void ToolBar(GameObject* canvas, MergeUI* ui, MergeController* controller) {
  auto* bar = kit::Panel(canvas, "ToolBar", Color::White(), kBottom, {0, 100}, {1080, 200});
  bar->picture = "ui/navbar";
  bar->raycastTarget = true;

  Button* shop = ToolButton(canvas, "Shop", "ui/button/blue", "ui/nav/shop", "Shop", kBottomLeft,
                            {158, 96}, {214, 164}, [controller] { controller->OpenItemShop(); });
  ui->shopAlert =
      kit::Picture(shop->gameObject(), "Alert", "ui/badge/alert", kMid, {88, 66}, {62, 62})
          ->gameObject();
  ui->shopAlert->SetActive(false);

  Button* buy = ToolButton(canvas, "DirectBuy", "ui/button/green", "", "", kBottom, {0, 98},
                           {430, 172}, [controller] { controller->BuySingleItemButton(); });
  buy->disabledPicture = "ui/button/grey";
  GameObject* b = buy->gameObject();
  ui->directBuyButton = buy;
  ui->directBuyImage = b->GetComponent<Image>();
  kit::Panel(b, "Well", INK.WithAlpha(0.18f), kMid, {-128, 8}, {132, 132}, 66);
  ui->directBuyItem = kit::Picture(b, "Item", "", kMid, {-128, 8}, {124, 124});
  kit::Picture(b, "Cash", "icon/cash", kMid, {-28, 8}, {60, 60});
  Text* price = Outlined(b, "Price", "", 56, kMid, {104, 10}, {200, 80});
  price->align = TextAlign::Left;
  ui->directBuyPrice = price;

  Button* boost = ToolButton(canvas, "Boost", "ui/button/purple", "ui/nav/boost", "Boost",
                             kBottomLeft, {1080 - 158, 96}, {214, 164}, [scene = canvas->scene()] {
                               if (UIMain* main = SceneContext::Of(*scene).Find<UIMain>())
                                 main->OpenMenu(MergeUI::BOOST_MENU);
                             });
  ui->boostButton = boost->gameObject();
}
// While the item shop shows it counts as an open pop-up: the back key and the home button
// close it (instead of leaving the game), and world taps stay away.
class ItemShopMark : public ComponentT<ItemShopMark>, public OpenInterfaceQuery {
 public:
  MergeController* controller = nullptr;
  bool IsInterfaceOpen() const override { return controller && controller->shop.itemShopOpen; }
  void CloseInterface() override {
    if (IsInterfaceOpen()) controller->CloseItemShop(true);
  }
  void Start() override {
    if (SceneContext::Of(*this).Find<UIMain>())
      SceneContext::Of(*this).Find<UIMain>()->AddOpenInterface(this);
  }
  void OnDestroy() override {
    if (SceneContext::Of(*this).Find<UIMain>())
      SceneContext::Of(*this).Find<UIMain>()->RemoveOpenInterface(this);
  }
  const char* TypeName() const override { return "ItemShopMark"; }
};
}  // namespace

void BuildMergeView(Scene& scene) {
  scene.CreateObject("VFXManager")->AddComponent<VFXManager>();

  // The view's logic stays awake while its canvas is hidden: the controller sets it up
  // before the canvas shows.
  GameObject* logic = scene.CreateObject("MergeUI");
  auto* nav = logic->AddComponent<MachineSideNav>();
  auto* ui = logic->AddComponent<MergeUI>();
  logic->AddComponent<ProdSlotSetup>();
  ui->sideNav = nav;

  GameObject* canvas = kit::Canvas(scene, "MergeView", VIEW_ORDER);
  auto* controller = scene.CreateObject("MergeControler")->AddComponent<MergeController>();
  controller->mergeInGameUI = canvas;
  controller->mergeUI = ui;
  auto* panel = canvas->AddComponent<MachinePanel>();
  ui->machinePanel = panel;

  InfoCard(canvas, ui);
  ToolBar(canvas, ui, controller);
  GameObject* info = canvas->Find("Info");
  // On the info card's top right corner.
  kit::TextButton(canvas, "Close", "ui/button/close", "", kTop, {474, -180}, {104, 104},
                  [controller] { controller->CloseMergeInterface(); })
      ->gameObject()
      ->AddComponent<SatisfyingButton>();
  nav->mergeNotifications[0] = Arrow(canvas, "Previous", false, [nav] { nav->SwipeToMachine(-1); });
  nav->mergeNotifications[1] = Arrow(canvas, "Next", true, [nav] { nav->SwipeToMachine(+1); });
  nav->toShake = info;
  nav->shakeDistance = 18;

  // The bin's sale: "+amount" rising from the bin with a coin.
  GameObject* bin = kit::Rect(canvas, "BinSale", kBottomLeft, OnBoard(BIN_AT), {260, 70});
  ui->binImage = kit::Picture(bin, "Coin", "icon/cash", kMid, {-80, 0}, {56, 56});
  ui->binText = Outlined(bin, "Amount", "", 46, kMid, {30, 0}, {200, 70}, Color::Hex(0xB8F28C));

  // Rising cash texts over the production slots, reused in turn.
  GameObject* cash = kit::Stretch(canvas, "CashTexts");
  for (int i = 0; i < 6; ++i) {
    Text* t = Outlined(cash, "Cash " + std::to_string(i), "", 44, kMid, {0, 0}, {260, 64},
                       Color::Hex(0xB8F28C));
    kit::Picture(t->gameObject(), "Coin", "icon/cash", kMid, {-110, 0}, {48, 48});
  }
  cash->AddComponent<MergeCashText>();
  BuildMergeViewVisitorNotice(canvas);

  controller->hand.uiHand = kit::Rect(canvas, "Hand", {0.5f, 0.5f}, {-2000, 0}, {160, 160});
  kit::Picture(controller->hand.uiHand, "Picture", "hand", {0.5f, 0.5f}, {40, -60}, {160, 160});

  // The item shop. Child paths matter: the interface tints its first child and the frame at
  // 0/0/1, and the controller finds the list's scroll view at 0/0/1/0. The pop-up covers the
  // whole view below the top bar (which comes forward while it shows, so the cash stays in
  // sight), the view's own close button included: the shop's is the only one on screen.
  GameObject* popup = kit::Stretch(canvas, "ItemShop");
  popup->AddComponent<Image>()->color = Color{0.04f, 0.03f, 0.08f, 0.62f};  // dims the board
  GameObject* shopRoot =
      kit::Panel(popup, "Shop", POPUP_BG[0], kMid, {0, 0}, {0, 0}, 44)->gameObject();
  Inset(shopRoot, SHOP_SIDE, SHOP_SIDE, SHOP_TOP, SHOP_BOTTOM);
  GameObject* body = kit::Stretch(shopRoot, "Body");
  Text* title = Outlined(body, "Title", "Item Shop", 66, kTop, {0, -78}, {700, 96});
  title->outlineColor = INK.WithAlpha(0.55f);
  GameObject* frame = kit::Panel(body, "Frame", FRAME[0], kMid, {0, 0}, {0, 0}, 32)->gameObject();
  Inset(frame, 26, 26, 156, 26);
  GameObject* viewport = kit::Rect(frame, "List", kMid, {0, 0}, {0, 0});
  Inset(viewport, 8, 8, 10, 10);
  auto* scroll = viewport->AddComponent<ScrollRect>();
  viewport->AddComponent<Image>()->color = Color{1, 1, 1, 0.01f};
  GameObject* content = kit::Rect(viewport, "Content", kTop, {0, 0}, {0, 0});
  auto* contentRect = content->GetComponent<RectTransform>();
  contentRect->SetAnchors({0, 1}, {1, 1});
  contentRect->pivot = {0.5f, 1};
  scroll->content = content;
  scroll->vertical = false;
  kit::TextButton(body, "Close", "ui/button/close", "", {1, 1}, {-62, -62}, {112, 112},
                  [controller] { controller->CloseItemShop(true); })
      ->gameObject()
      ->AddComponent<SatisfyingButton>();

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
  controller->shop.itemShopPopup = popup;
  controller->gameObject()->AddComponent<ItemShopMark>()->controller = controller;
  controller->shop.shopInterface = shop;
  canvas->SetActive(false);
}

}  // namespace mm
