// The shop, the loading arms and the floor panels, built in code. See FactoryShopScene.h.
// The panels share one canvas above the world. Each card is the object named after its
// panel ("InserterUI", "StoreUpgradeUI", "ExtractorUpgradeUI"), so scripts reach its
// controls as "InserterUI/Buy", "StoreUpgradeUI/Close", "ExtractorUpgradeUI/Amount 10".
#include "scenes/FactoryShopScene.h"

#include <array>
#include <string>

#include "core/Balancing.h"
#include "factory/Belt.h"
#include "factory/Drone.h"
#include "factory/DroneUI.h"
#include "factory/Extractor.h"
#include "factory/ExtractorUpgradeUI.h"
#include "factory/FactoryShop.h"
#include "factory/Inserter.h"
#include "factory/InserterUI.h"
#include "factory/StoreUpgrade.h"
#include "factory/WorldLayout.h"
#include "platform/draw/Animator.h"
#include "platform/draw/Particles.h"
#include "platform/draw/Sprite.h"
#include "platform/physics/Physics2D.h"
#include "platform/scene/Scene.h"
#include "progression/PlayerStats.h"
#include "scenes/FactoryFloor.h"
#include "scenes/SceneKit.h"

namespace mm {

namespace {

// Builds the floor's panels, the loading arms, the delivery drone and the shop's collider, then
// ties them to the drills and belts handed over in FactoryFloorParts. Panels come first, because
// drills and arms are given pointers to them. A panel is a host stretched over the canvas with a
// dark backdrop, a card in front of it, and a controller component that receives pointers to the
// widgets it changes. Presses return to the controller through lambdas holding a raw pointer, so
// it must outlive its buttons. Controllers sit on the host, the canvas or an object of their own,
// which decides what can be switched off to hide a panel.
constexpr int PANEL_CANVAS_ORDER = 40;
constexpr int ARM_FRAMES = 8;
constexpr Color kInk = Color{0.17f, 0.14f, 0.23f, 1};
constexpr Color kSoftInk = Color{0.36f, 0.32f, 0.42f, 1};
constexpr Color kBackdrop = Color{0.06f, 0.05f, 0.12f, 0.55f};
constexpr Color kCashGreen = Color{0.30f, 0.76f, 0.35f, 1};

// ---- pieces shared by the panels ----

mm::Image* Frame(GameObject* _parent, const std::string& _name, const std::string& _picture,
                 Vec2 _anchor, Vec2 _pos, Vec2 _size) {
  auto* image = kit::Picture(_parent, _name, _picture, _anchor, _pos, _size);
  // Wells, ribbons and bars must fill the exact box they are given, so the picture is stretched
  // instead of keeping its proportions.
  image->preserveAspect = false;
  return image;
}

mm::Text* Caption(GameObject* _parent, const std::string& _name, const std::string& _text,
                  float _size, Vec2 _anchor, Vec2 _pos, Vec2 _box, Color _color, bool _bold) {
  auto* t = kit::Label(_parent, _name, _text, _size, _anchor, _pos, _box, _color);
  t->bold = _bold;
  // Captions stay on one line; a caller that needs several lines turns wrapping back on, as the
  // drone's status text does.
  t->wrap = false;
  return t;
}

// A white title with a soft outline, for the coloured header bands.
mm::Text* HeaderTitle(GameObject* _card, const std::string& _text, float _y) {
  // Anchored to the card's top edge, so _y is negative to move the title down into the card.
  auto* t = Caption(_card, "Title", _text, 58, {0.5f, 1}, {0, _y}, {760, 90}, Color::White(), true);
  t->outline = true;
  t->outlineColor = Color{0.1f, 0.08f, 0.18f, 0.55f};
  return t;
}

// The dark layer behind a card; a tap on it closes the panel, like the close button.
mm::Button* Backdrop(GameObject* _parent) {
  GameObject* o = kit::Stretch(_parent, "Backdrop");
  auto* image = o->AddComponent<mm::Image>();
  image->color = kBackdrop;
  // Returned without a listener, because the backdrop has to be made before the card to lie behind
  // it, and the controller that closes the panel does not exist yet. Each panel builder adds the
  // listener once it has its controller.
  return o->AddComponent<mm::Button>();
}

mm::Button* CloseButton(GameObject* _card, Vec2 _pos, std::function<void()> _close) {
  // Anchored to the card's top right corner, so negative offsets pull the button inward.
  GameObject* o = kit::Rect(_card, "Close", {1, 1}, _pos, {104, 104});
  auto* image = o->AddComponent<mm::Image>();
  image->picture = "ui/button/close";
  image->preserveAspect = true;
  auto* b = o->AddComponent<mm::Button>();
  b->pressedPicture = "ui/button/close/pressed";
  b->AddListener(std::move(_close));
  return b;
}

// A chunky green buy button: a caption over a price with the coin. Grey while it cannot buy.
struct BuyButton {
  // Handles to the parts a panel may want to change later. The scene owns the objects; this struct
  // is just a way to return four pointers at once.
  mm::Button* button = nullptr;
  mm::Text* caption = nullptr;
  mm::Text* price = nullptr;
  GameObject* coin = nullptr;
};

// Text sizes and offsets are fractions of the button's size, so one layout serves all panels. For
// the arm panel's 440 x 130 button the caption is 33.8 high and sits 22.1 above the middle, while
// the coin is 44.2 wide and sits 118.8 left of the middle and 19.5 below it.
BuyButton MakeBuyButton(GameObject* _card, Vec2 _pos, Vec2 _size, const std::string& _caption,
                        std::function<void()> _press) {
  GameObject* o = kit::Rect(_card, "Buy", {0.5f, 0}, _pos, _size);
  auto* image = o->AddComponent<mm::Image>();
  image->picture = "ui/button/green";
  BuyButton out;
  out.button = o->AddComponent<mm::Button>();
  out.button->normalPicture = "ui/button/green";
  out.button->pressedPicture = "ui/button/green/pressed";
  out.button->disabledPicture = "ui/button/grey";
  out.button->AddListener(std::move(_press));
  out.caption = Caption(o, "Caption", _caption, _size.y * 0.26f, {0.5f, 0.5f}, {0, _size.y * 0.17f},
                        {_size.x - 40, _size.y * 0.4f}, Color::White(), true);
  out.caption->outline = true;
  out.coin = kit::Picture(o, "Coin", "icon/cash", {0.5f, 0.5f},
                          {-_size.x * 0.27f, -_size.y * 0.15f}, {_size.y * 0.34f, _size.y * 0.34f})
                 ->gameObject();
  // Starts empty; the text is left to the controller that receives this pointer.
  out.price =
      Caption(o, "Price", "", _size.y * 0.25f, {0.5f, 0.5f}, {_size.y * 0.1f, -_size.y * 0.15f},
              {_size.x * 0.62f, _size.y * 0.4f}, Color::White(), true);
  out.price->outline = true;
  return out;
}

// A panel host: an always-active object holding the backdrop (child 0) and the card (child 1).
GameObject* PanelHost(GameObject* _canvas, const std::string& _name) {
  // Callers must add the backdrop first and the card second: that order gives the child numbers
  // above and draws the card in front.
  return kit::Stretch(_canvas, _name);
}

GameObject* Card(GameObject* _host, const std::string& _name, Vec2 _size,
                 const std::string& _picture) {
  GameObject* card = kit::Rect(_host, _name, {0.5f, 0.5f}, {0, 0}, _size);
  auto* image = card->AddComponent<mm::Image>();
  image->picture = _picture;
  // Taps on the card stay on the card (they would otherwise reach the backdrop and close it).
  image->raycastTarget = true;
  return card;
}

// ---- the loading arms ----

void AddArmAnimation(Animator* _animator) {
  // The two swing states are added as a pair, so finding the forward one is enough to know that
  // both are there. This keeps a second call from adding them twice.
  bool hasForward = false;
  for (const Animator::State& s : _animator->states) hasForward |= s.name == Inserter::FORWARD;
  if (hasForward) return;
  // Eight pictures per swing: at arm speed 1 a swing lasts one swing length.
  const float fps = static_cast<float>(ARM_FRAMES) / Inserter::SWING_LENGTH;
  // The last value turns looping off, unlike the drone's blades: a swing plays through once.
  Animator::State forward{Inserter::FORWARD, {}, fps, false};
  Animator::State backward{Inserter::BACKWARD, {}, fps, false};
  for (int k = 0; k < ARM_FRAMES; ++k) {
    forward.frames.push_back("world/inserter/swing/" + std::to_string(k));
    // Same pictures in the opposite order: k = 0 takes picture 7 and k = 7 takes picture 0, so the
    // way back retraces the way out.
    backward.frames.push_back("world/inserter/swing/" + std::to_string(ARM_FRAMES - 1 - k));
  }
  _animator->states.push_back(forward);
  _animator->states.push_back(backward);
}

// Turns the plain arm object made by the floor builder into a working Inserter. Returns null, with
// nothing added to the object, when it has no child to serve as the arm picture; the caller checks
// for that.
Inserter* BuildInserter(Scene& _scene, GameObject* _object, int _line, const LayoutInserter& _at,
                        Belt* _shopBelt, InserterUI* _panel) {
  GameObject* arm = _object->childCount() > 0 ? _object->GetChild(0) : nullptr;
  if (!arm) return nullptr;
  // The animator and its swing states are put on the arm before the Inserter component is added
  // below, so they are already there when that component comes to life.
  Animator* animator = arm->GetComponent<Animator>();
  if (!animator) animator = arm->AddComponent<Animator>();
  AddArmAnimation(animator);
  GameObject* attach = _scene.CreateObject("ItemAttachPoint", _object);
  auto* collider = _object->AddComponent<Collider2D>();
  collider->size = {_at.size * 1.3f, _at.size * 1.3f};
  // One above the shop's collider, which has order 1; the arm reaches over the shop, so the two
  // can overlap.
  collider->order = 2;
  auto* inserter = _object->AddComponent<Inserter>();
  inserter->id = _line;
  // The line number is cast straight to a lane type, so the values of LaneType must follow the
  // same order as the floor's lines.
  inserter->laneType = static_cast<LaneType>(_line);
  inserter->basePrice = Balancing::GetInserterBasePrice(_line);
  inserter->priceSlope = Balancing::GetInserterPriceSlope(_line);
  // The four lines share this one panel; an arm keeps a pointer to it and does not own it.
  inserter->inserterUI = _panel;
  inserter->itemAttachPoint = attach;
  // The arm lies over the belt end at rest and over the shop when it lets go.
  const float reach = _at.size * 0.9f;
  // Mirroring swaps the two ends. With a size of 1, a plain arm picks up at x = -0.9 and sets down
  // at +0.9; a mirrored one picks up at +0.9 and sets down at -0.9.
  const float side = _at.mirrored ? -1.0f : 1.0f;
  inserter->pickUpPoint = {-side * reach, 0.02f};
  inserter->setDownPoint = {side * reach, 0.02f};
  // Gives the belt a way back to the arm at its end. A line without a shop belt still gets its
  // arm.
  if (_shopBelt) _shopBelt->inserter = inserter;
  return inserter;
}

// ---- the panels ----

InserterUI* BuildInserterPanel(GameObject* _canvas) {
  GameObject* host = PanelHost(_canvas, "InserterPanel");
  mm::Button* backdrop = Backdrop(host);
  GameObject* card = Card(host, "InserterUI", {700, 560}, "ui/panel/0");
  // The controller sits on the host and not on the card, so hiding the card does not switch the
  // controller off too.
  auto* panel = host->AddComponent<InserterUI>();
  backdrop->AddListener([panel] { panel->CloseInserterUI(); });
  // One card picture per line, indexed by line number, so the shared card can take the look of the
  // arm it is opened for.
  for (int m = 0; m < 4; ++m)
    panel->sprites[static_cast<size_t>(m)] = "ui/panel/" + std::to_string(m);
  panel->bgImage = card->GetComponent<mm::Image>();
  panel->titleText = HeaderTitle(card, "Loading Arm", -50);
  // Smaller than the 58 that HeaderTitle sets, as this card is just 700 wide.
  panel->titleText->fontSize = 46;
  CloseButton(card, {-40, -40}, [panel] { panel->CloseInserterUI(); });

  Frame(card, "Well", "ui/panel/inset", {0.5f, 1}, {-160, -225}, {240, 220});
  kit::Picture(card, "Arm", "world/inserter/swing/4", {0.5f, 1}, {-160, -225}, {200, 200});
  panel->levelText =
      Caption(card, "Level", "Lv. 1", 64, {0.5f, 1}, {120, -175}, {320, 80}, kInk, true);
  panel->speedText =
      Caption(card, "Speed", "SPEED: +0%", 38, {0.5f, 1}, {120, -250}, {340, 60}, kSoftInk, true);
  Caption(card, "Hint", "Faster swings sell more", 28, {0.5f, 1}, {120, -300}, {340, 44}, kSoftInk,
          false);
  BuyButton buy =
      MakeBuyButton(card, {0, 115}, {440, 130}, "UPGRADE", [panel] { panel->PressUpgrade(); });
  // The caption is not handed over, so "UPGRADE" stays as it is while price, coin and button can
  // change.
  panel->button = buy.button;
  panel->priceText = buy.price;
  panel->priceIcon = buy.coin;
  // Starts closed by hiding the backdrop and the card one by one. The host must stay active,
  // because the InserterUI component lives on it.
  host->GetChild(0)->SetActive(false);
  card->SetActive(false);
  return panel;
}

StoreUpgrade* BuildStorePanel(GameObject* _canvas) {
  GameObject* host = PanelHost(_canvas, "StorePanel");
  mm::Button* backdrop = Backdrop(host);
  GameObject* card = Card(host, "StoreUpgradeUI", {900, 1120}, "ui/panel");
  // This controller sits on the canvas, outside its own host, so the whole host can be switched
  // off to close the panel while the controller stays active.
  auto* store = _canvas->AddComponent<StoreUpgrade>();
  backdrop->AddListener([store] { store->Close(); });
  store->panelRoot = host;
  store->cardScale = kit::FitBetweenBars(card);
  store->card = card;
  HeaderTitle(card, "Factory Store", -70);
  CloseButton(card, {-44, -44}, [store] { store->Close(); });

  Frame(card, "Well", "ui/panel/inset", {0.5f, 1}, {0, -380}, {760, 440});
  GameObject* looks = kit::Rect(card, "Looks", {0.5f, 1}, {0, -380}, {520, 420});
  // One picture per look, stacked at the same spot. They are made in look order, so child k of
  // "Looks" is look k; keep other children out of this parent or the numbers shift.
  for (int k = 0; k < StoreUpgrade::LOOK_COUNT; ++k)
    kit::Picture(looks, "Look " + std::to_string(k), "world/shop/" + std::to_string(k),
                 {0.5f, 0.5f}, {0, 0}, {500, 410});
  store->storeGraphicsParent = looks;

  Frame(card, "Ribbon", "ui/ribbon", {0.5f, 1}, {0, -640}, {420, 110});
  auto* level =
      Caption(card, "Level", "Lv.1", 54, {0.5f, 1}, {0, -632}, {360, 80}, Color::White(), true);
  level->outline = true;
  store->levelText = level;
  store->statText = Caption(card, "Stat", "Items Sell Price +0%", 46, {0.5f, 1}, {0, -740},
                            {800, 70}, kCashGreen, true);
  // The fill is made after the back, with the same place and size, so it lies exactly over it.
  Frame(card, "BarBack", "ui/bar/back", {0.5f, 1}, {0, -830}, {700, 64});
  store->fillerImage =
      Frame(card, "BarFill", "ui/bar/fill/yellow", {0.5f, 1}, {0, -830}, {700, 64});
  store->nextLookText =
      Caption(card, "NextLook", "", 32, {0.5f, 1}, {0, -895}, {760, 50}, kSoftInk, false);
  BuyButton buy = MakeBuyButton(card, {0, 125}, {520, 150}, "UPGRADE STORE",
                                [store] { store->PressUpgrade(); });
  store->buyButton = buy.button;
  store->priceText = buy.price;
  store->priceIcon = buy.coin;
  // Hides backdrop and card in one step, which the arm panel cannot do because its controller is
  // on the host.
  host->SetActive(false);
  return store;
}

ExtractorUpgradeUI* BuildExtractorPanel(GameObject* _canvas) {
  GameObject* host = PanelHost(_canvas, "ExtractorPanel");
  mm::Button* backdrop = Backdrop(host);
  GameObject* card = Card(host, "ExtractorUpgradeUI", {920, 1220}, "ui/panel/plain");
  // The controller gets an object of its own, apart from the host, so that it can be held inactive
  // during building and is not affected when the panel itself is hidden.
  GameObject* managerObject = kit::Stretch(_canvas, "ExtractorUpgrade");
  managerObject->SetActive(false);  // scene values first, then it wakes
  auto* panel = managerObject->AddComponent<ExtractorUpgradeUI>();
  backdrop->AddListener([panel] { panel->CloseInterface(); });
  panel->panelRoot = host;
  panel->card = card;
  panel->cardScale = kit::FitBetweenBars(card);

  // The header band in the line's colour, with the title over it.
  panel->background =
      kit::Panel(card, "Header", Color::White(), {0.5f, 1}, {0, -78}, {860, 130}, 36);
  panel->titleText = HeaderTitle(card, "Mining Drill", -78);
  CloseButton(card, {-44, -44}, [panel] { panel->CloseInterface(); });

  panel->levelText =
      Caption(card, "Level", "Lv. 1", 62, {0.5f, 1}, {0, -200}, {600, 80}, kInk, true);
  // This tier, an arrow, and the next tier, whose chance fills the bar below.
  Frame(card, "WellNow", "ui/panel/inset", {0.5f, 1}, {-200, -360}, {200, 200});
  // The item pictures here and below are starting values; the controller keeps the image pointers
  // so that it can show the goods of the line in question.
  panel->currentItemImage =
      kit::Picture(card, "Now", "item/0/0", {0.5f, 1}, {-200, -360}, {160, 160});
  Caption(card, "Arrow", ">", 90, {0.5f, 1}, {0, -360}, {120, 120}, kSoftInk, true);
  Frame(card, "WellNext", "ui/panel/inset", {0.5f, 1}, {200, -360}, {200, 200});
  panel->nextItemImage = kit::Picture(card, "Next", "item/0/1", {0.5f, 1}, {200, -360}, {160, 160});
  Caption(card, "ChanceLabel", "Chance of the next tier", 32, {0.5f, 1}, {0, -490}, {700, 50},
          kSoftInk, false);
  Frame(card, "BarBack", "ui/bar/back", {0.5f, 1}, {0, -550}, {700, 64});
  panel->progressBar = Frame(card, "BarFill", "ui/bar/fill/blue", {0.5f, 1}, {0, -550}, {700, 64});
  // Made after the bar's fill so that the number is drawn on top of it.
  auto* chance =
      Caption(card, "Chance", "1%", 40, {0.5f, 1}, {0, -550}, {300, 60}, Color::White(), true);
  chance->outline = true;
  panel->chanceText = chance;

  // The yield preview: goods riding past, each drawn as the drill would yield it.
  panel->background2 =
      kit::Panel(card, "Strip", Color::White(), {0.5f, 1}, {0, -690}, {820, 150}, 30);
  GameObject* strip = kit::Rect(card, "Preview", {0.5f, 1}, {0, -690}, {600, 130});
  // All five goods start on the strip's centre, with no spacing given here; the controller gets
  // the strip as their container and reaches them as its children.
  for (int i = 0; i < 5; ++i)
    kit::Picture(strip, "Good " + std::to_string(i), "item/0/0", {0.5f, 0.5f}, {0, 0}, {120, 120});
  panel->movingImagesContainer = strip;

  // The names are part of the paths scripts use, so changing one breaks those lookups, while the
  // labels can change freely. Both arrays hold four entries, so AMOUNT_BUTTONS must not go above
  // four without adding to them.
  const char* names[] = {"Amount 1", "Amount 10", "Amount 50", "Amount Max"};
  const char* labels[] = {"x1", "x10", "x50", "MAX"};
  panel->enabledSprite = "ui/button/blue";
  panel->disabledSprite = "ui/button/grey";
  for (int i = 0; i < ExtractorUpgradeUI::AMOUNT_BUTTONS; ++i) {
    // Puts the centres at x = -300, -100, 100 and 300; at 180 wide that leaves gaps of 20 between
    // the buttons.
    GameObject* o = kit::Rect(card, names[i], {0.5f, 0}, {-300.0f + 200.0f * i, 330}, {180, 110});
    o->AddComponent<mm::Image>()->picture = panel->enabledSprite;
    // The index is captured by value, so each button keeps its own number after the loop has moved
    // on.
    o->AddComponent<mm::Button>()->AddListener([panel, i] { panel->AmountButtonPressed(i); });
    auto* label =
        Caption(o, "Label", labels[i], 44, {0.5f, 0.5f}, {0, 6}, {170, 80}, Color::White(), true);
    label->outline = true;
    panel->buttons[static_cast<size_t>(i)] = o;
  }
  BuyButton buy =
      MakeBuyButton(card, {0, 135}, {560, 160}, "x1", [panel] { panel->UpgradeButtonPressed(); });
  panel->upgradeButton = buy.button;
  // This panel keeps the caption as well, since the text over the price tells the chosen amount
  // and has to change with it.
  panel->amountText = buy.caption;
  panel->costText = buy.price;
  panel->costIcon = buy.coin;
  // Must stay last: the controller wakes with its widgets, pictures and buttons already connected.
  managerObject->SetActive(true);
  return panel;
}

// ---- the delivery drone ----

// The drone over the world: its shadow on the ground, the frame, the shell tinted with the
// served machine's colour, the spinning blades and, while it carries a load, the goods'
// crate under it. It starts on its pad.
constexpr int DRONE_ORDER = 95;
// Above the buildings at 10 to 12 and far below the drone, whose parts take 95 for the crate, 96
// for the frame, 97 for the shell and 98 for the blades. The pad goes one under the shadow, at 29.
constexpr int DRONE_SHADOW_ORDER = 30;
constexpr float DRONE_SIZE = 0.7f;

// Sets no position, so the sprite stays at its parent's origin unless the caller moves it, as is
// done for the pad and the crate.
SpriteRenderer* DroneSprite(GameObject* _parent, const std::string& _name,
                            const std::string& _picture, Vec2 _size, int _order) {
  GameObject* o = _parent->scene()->CreateObject(_name, _parent);
  auto* sprite = o->AddComponent<SpriteRenderer>();
  sprite->picture = _picture;
  sprite->size = _size;
  sprite->sortingOrder = _order;
  return sprite;
}

void BuildDrone(GameObject* _world, const WorldLayoutValues& _layout) {
  if (!_world) return;
  // The pad is optional: a layout that reserves no "DronePad" box gets the drone without a pad
  // picture.
  if (const LayoutBox* pad = _layout.Reserved("DronePad")) {
    auto* sprite =
        DroneSprite(_world, "DronePad", "world/drone/pad", pad->size, DRONE_SHADOW_ORDER - 1);
    sprite->gameObject()->transform.localPosition = {pad->at.x, pad->at.y, 0};
  }
  GameObject* o = _world->scene()->CreateObject("DeliveryDrone", _world);
  SpriteRenderer* shadow = DroneSprite(o, "Shadow", "world/drone/shadow",
                                       {DRONE_SIZE, DRONE_SIZE * 0.5f}, DRONE_SHADOW_ORDER);
  // The shadow hangs on the drone's root while the flying parts hang on "Body", so the body can be
  // moved against its shadow.
  GameObject* body = _world->scene()->CreateObject("Body", o);
  SpriteRenderer* crate = DroneSprite(body, "Cargo", "box/ordinary",
                                      {DRONE_SIZE * 0.45f, DRONE_SIZE * 0.45f}, DRONE_ORDER);
  // Hangs the crate 0.7 * 0.38 = 0.266 below the body's centre; its lower order keeps it behind
  // the frame where they overlap.
  crate->gameObject()->transform.localPosition = {0, -DRONE_SIZE * 0.38f, 0};
  crate->gameObject()->SetActive(false);
  DroneSprite(body, "Frame", "world/drone/body", {DRONE_SIZE, DRONE_SIZE}, DRONE_ORDER + 1);
  SpriteRenderer* shell =
      DroneSprite(body, "Shell", "world/drone/shell", {DRONE_SIZE, DRONE_SIZE}, DRONE_ORDER + 2);
  auto* blades = DroneSprite(body, "Blades", "world/drone/blades/0", {DRONE_SIZE, DRONE_SIZE},
                             DRONE_ORDER + 3);
  // Three pictures at 18 a second make a loop of a sixth of a second. The state's name must match
  // the one passed to Play.
  auto* spin = blades->gameObject()->AddComponent<Animator>();
  Animator::State state{"Spin", {}, 18, true};
  for (int k = 0; k < 3; ++k) state.frames.push_back("world/drone/blades/" + std::to_string(k));
  spin->states.push_back(state);
  spin->Play("Spin");
  auto* drone = o->AddComponent<Drone>();
  // The shell is a sprite of its own so that it can be tinted without colouring the frame or the
  // blades.
  drone->colorSprite = shell;
  // The lines' colours: steel, copper, gold, diamond.
  drone->colors = {Color::Hex(0xB9C4D4), Color::Hex(0xF0A06A), Color::Hex(0xFFD95A),
                   Color::Hex(0x9FEFFA)};
  drone->shadow = shadow;
  drone->crate = crate;
  drone->body = body;
}

// The drone screen: a card with the four machines round the drone, the pointer turning to
// the chosen one, a line on what the drone serves and earns, and the close button.
void BuildDronePanel(GameObject* _canvas) {
  GameObject* host = PanelHost(_canvas, "DronePanel");
  mm::Button* backdrop = Backdrop(host);
  GameObject* card = Card(host, "Drone", {760, 900}, "ui/panel/0");
  auto* panel = host->AddComponent<DroneUI>();
  backdrop->AddListener([panel] { panel->Close(); });
  HeaderTitle(card, "Delivery Drone", -50);
  CloseButton(card, {-40, -40}, [panel] { panel->Close(); });
  Caption(card, "Hint", "Pick the machine the drone sells for", 32, {0.5f, 0}, {0, 190}, {680, 50},
          kSoftInk, false);
  const Vec2 centre{0, 60};
  constexpr float R = 210;
  // Machine m takes entry m: 0 above the drone, 1 to the right, 2 to the left and 3 below. The
  // order does not run round the circle, so an angle cannot be worked out as m times 90 degrees.
  const std::array<Vec2, DroneUI::MACHINE_COUNT> at{Vec2{0, R}, Vec2{R, 0}, Vec2{-R, 0},
                                                    Vec2{0, -R}};
  Frame(card, "Well", "ui/panel/inset", {0.5f, 0.5f}, centre, {620, 560});
  // A small pivot at the drone's centre. The pointer is its child, set 115.5 above it, so turning
  // the pivot swings the pointer round the drone.
  GameObject* selector = kit::Rect(card, "Selector", {0.5f, 0.5f}, centre, {10, 10});
  auto* pointer =
      kit::Panel(selector, "Pointer", kCashGreen, {0.5f, 0.5f}, {0, R * 0.55f}, {34, R * 0.5f}, 17);
  // The pointer is a sign and not a control, so it must not catch taps.
  pointer->raycastTarget = false;
  kit::Picture(card, "Drone", "world/drone", {0.5f, 0.5f}, centre, {190, 190});
  panel->selectorImageTransform = selector;
  for (int m = 0; m < DroneUI::MACHINE_COUNT; ++m) {
    GameObject* o = kit::Rect(card, "Machine " + std::to_string(m), {0.5f, 0.5f},
                              centre + at[static_cast<size_t>(m)], {170, 170});
    auto* image = o->AddComponent<mm::Image>();
    image->picture = "item/" + std::to_string(m) + "/5";
    image->preserveAspect = true;
    o->AddComponent<mm::Button>()->AddListener([panel, m] { panel->Select(m); });
    panel->slicesImages[static_cast<size_t>(m)] = image;
  }
  panel->statusText = Caption(card, "Status", "", 36, {0.5f, 0}, {0, 100}, {680, 110}, kInk, true);
  // Undoes the single line set by Caption, as this text may need more than one line; its box is
  // 110 high for a text size of 36.
  panel->statusText->wrap = true;
}

}  // namespace

// Call it after the floor is built, since it works on the objects in _parts, and after
// "GameManager" exists if the income estimate is to be connected. It is meant to run once per
// floor: a second call would add the panels, colliders and components again.
void BuildFactoryShop(Scene& _scene, FactoryFloorParts& _parts, const WorldLayoutValues& _layout) {
  GameObject* canvas = kit::Canvas(_scene, "FloorPanels", PANEL_CANVAS_ORDER);
  InserterUI* inserterPanel = BuildInserterPanel(canvas);
  BuildStorePanel(canvas);
  ExtractorUpgradeUI* drillPanel = BuildExtractorPanel(canvas);
  BuildDronePanel(canvas);
  BuildDrone(_parts.world, _layout);

  if (_parts.shop) {
    auto* collider = _parts.shop->AddComponent<Collider2D>();
    // A little smaller than the picture, 90% of its width and 85% of its height, so the collider
    // leaves out the picture's outer margin.
    collider->size = {_layout.shop.size.x * 0.9f, _layout.shop.size.y * 0.85f};
    collider->order = 1;
    // Look 0 is the starting look and has no level of its own, so the list below starts at look 1
    // and holds LEVELS_PER_LOOK times 1, 2, 3 and so on.
    auto* shop = _parts.shop->AddComponent<FactoryShop>();
    // The player levels whose level-up screen shows the shop's next look.
    for (int look = 1; look < StoreUpgrade::LOOK_COUNT; ++look)
      shop->ShopUpgradeIds.push_back(look * StoreUpgrade::LEVELS_PER_LOOK);
  }

  GameObject* managers = _scene.Find("GameManager");
  // Stays null when the manager object or its PlayerStats is absent; the arms are then still
  // built, just not linked to the estimate.
  PlayerStats* stats = managers ? managers->GetComponent<PlayerStats>() : nullptr;
  for (int m = 0; m < FactoryFloorParts::LINE_COUNT; ++m) {
    // All drills share one upgrade panel, and an empty entry is skipped. This comes before the arm
    // check below, so a line without an arm still has its drill connected.
    if (Extractor* drill = _parts.extractors[static_cast<size_t>(m)]) drill->UpgradeUI = drillPanel;
    GameObject* object = _parts.inserters[static_cast<size_t>(m)];
    if (!object) continue;
    Inserter* inserter =
        BuildInserter(_scene, object, m, _layout.lines[static_cast<size_t>(m)].inserter,
                      _parts.shopBelts[static_cast<size_t>(m)], inserterPanel);
    // The income estimate reads each line's arm speed from its animation.
    if (stats && inserter)
      stats->inserterAnimators[static_cast<size_t>(m)] = inserter->armAnimation;
  }
}

}  // namespace mm
