// SlotMachineScreen: the slot machine screen's layout. See the header.
#include "scenes/SlotMachineScreen.h"

#include <string>
#include <vector>

#include "ads/AdvertDailyLimit.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/UI.h"
#include "rewards/SlotItem.h"
#include "rewards/SlotMachine.h"
#include "rewards/SlotReel.h"
#include "rewards/SpinManager.h"
#include "rewards/UIParticleBurst.h"
#include "scenes/SceneKit.h"
#include "ui/SatisfyingButton.h"

namespace mm {

namespace {
const Vec2 kMid{0.5f, 0.5f};
const Color kInk = Color::Hex(0x2A2238);
const Color kCream = Color::Hex(0xFFF4DC);

// The prize icons by prize id: a heap of 20 gems, a sack of 4 hours' cash, 1 hour's cash,
// 5 gems, a battery, golden boxes, the income boost.
const char* const PRIZE_ICONS[SlotMachine::PRIZE_COUNT] = {
    "slot/prize/gems", "slot/prize/cash", "reward/0", "slot/prize/gem",
    "reward/6",        "reward/3",        "reward/4"};
constexpr int SYMBOL_COUNT = 4;

constexpr float REEL_X_STEP = 230;
constexpr Vec2 WINDOW_SIZE{200, 380};
constexpr float ICON_SIZE = 124;
constexpr float CABINET_Y = 90;

Text* Bold(Text* _t) {
  _t->bold = true;
  _t->outline = true;
  _t->outlineColor = kInk.WithAlpha(0.8f);
  return _t;
}

// Twinkles that play over the reels while they turn.
UIParticleBurst* Burst(GameObject* _parent, const std::string& _name, Vec2 _at, int _count,
                       float _size, const std::string& _picture, float _spread,
                       BurstMotion _motion = BurstMotion::Twinkle) {
  GameObject* holder = kit::Rect(_parent, _name, kMid, _at, {0, 0});
  for (int i = 0; i < _count; ++i)
    kit::Picture(holder, "Piece", _picture, kMid, {0, 0}, {_size, _size});
  auto* burst = holder->AddComponent<UIParticleBurst>();
  burst->motion = _motion;
  burst->spread = _spread;
  return burst;
}

SlotReel* BuildReel(GameObject* _cabinet, int _index, SlotMachine* _machine) {
  const float x = REEL_X_STEP * static_cast<float>(_index - 1);
  GameObject* reelHolder =
      kit::Rect(_cabinet, "Reel " + std::to_string(_index), kMid, {x, 0}, WINDOW_SIZE);
  kit::Picture(reelHolder, "Drum", "slot/reel", kMid, {0, 0}, WINDOW_SIZE)->preserveAspect = false;
  // The window clips the cells that run above and below it.
  GameObject* window = kit::Rect(reelHolder, "Window", kMid, {0, 0}, WINDOW_SIZE);
  auto* clip = window->AddComponent<ScrollRect>();
  clip->horizontal = false;
  clip->vertical = false;
  GameObject* strip = kit::Rect(window, "Strip", kMid, {0, 0}, {WINDOW_SIZE.x, 600});
  clip->content = strip;
  auto* reel = strip->AddComponent<SlotReel>();
  for (int c = 0; c < SlotReel::CELL_COUNT; ++c) {
    GameObject* cell =
        kit::Rect(strip, "Cell " + std::to_string(c), kMid, {0, 0}, {ICON_SIZE, ICON_SIZE});
    auto* icon = cell->AddComponent<Image>();
    icon->preserveAspect = true;
    icon->raycastTarget = false;
    cell->AddComponent<SlotItem>()->itemSprite = icon;
    reel->cells.push_back(cell);
  }
  auto* shade = kit::Picture(reelHolder, "Shade", "slot/reel/shade", kMid, {0, 0}, WINDOW_SIZE);
  shade->preserveAspect = false;
  _machine->reels[size_t(_index)] = reel;
  _machine->sparklePS[size_t(_index)] =
      Burst(reelHolder, "Sparkles", {0, 0}, 4, 46, "slot/twinkle", 110);
  return reel;
}

// The advert button's daily limit: the overlay covers the button with the time to midnight.
AdvertDailyLimit* AddDailyLimit(Button* _button) {
  GameObject* timerObject = kit::Stretch(_button->gameObject(), "AdvertDailyLimit");
  GameObject* overlay = kit::Stretch(timerObject, "Lock");
  auto* shade = overlay->AddComponent<Image>();
  shade->color = kInk.WithAlpha(0.82f);
  shade->cornerRadius = 30;
  kit::Label(overlay, "Countdown", "", 38, kMid, {0, 0}, {220, 70}, kCream)->bold = true;
  auto* timer = timerObject->AddComponent<AdvertDailyLimit>();
  timer->pressBeforeLock = SpinManager::ADVERT_PRESSES_PER_DAY;
  timer->saveId = SpinManager::ADVERT_SAVE_ID;
  timer->levelLock = SpinManager::ADVERT_FROM_LEVEL;
  overlay->SetActive(false);
  return timer;
}

Button* SideButton(GameObject* _screen, const std::string& _name, const std::string& _picture,
                   const std::string& _icon, const std::string& _text, float _x,
                   std::function<void()> _onClick) {
  Button* button = kit::TextButton(_screen, _name, _picture, "", kMid, {_x, -398}, {250, 124},
                                   std::move(_onClick));
  GameObject* b = button->gameObject();
  b->AddComponent<SatisfyingButton>();
  kit::Picture(b, "Icon", _icon, {0, 0.5f}, {56, 8}, {76, 76});
  Bold(kit::Label(b, "Price", _text, 48, kMid, {30, 8}, {150, 80}));
  // What either button buys, under it.
  Bold(kit::Label(_screen, _name + "Caption", "+3 Spins", 36, kMid, {_x, -484}, {250, 50}, kCream));
  return button;
}
}  // namespace

SpinManager* BuildSlotMachineScreen(Scene& _scene, GameObject* _slotBody) {
  if (!_slotBody) return nullptr;
  // The machine and the spins live on an object of their own at the scene's root, awake from
  // the start while the menu is closed: the count takes a spin reward at any time, and a
  // prize owed from a pull the game stopped in is offered at once.
  GameObject* holder = _scene.CreateObject(SLOT_MACHINE_OBJECT);
  auto* machine = holder->AddComponent<SlotMachine>();
  auto* spins = holder->AddComponent<SpinManager>();
  GameObject* screen = kit::Rect(_slotBody, SLOT_SCREEN_OBJECT, kMid, {0, -85}, {900, 1030});
  spins->slotMachine = machine;
  for (const char* icon : PRIZE_ICONS) machine->slotItems.push_back({icon});
  // The reels run through lucky symbols and the prizes themselves.
  for (int s = 0; s < SYMBOL_COUNT; ++s)
    machine->slotItemsDummy.push_back({"slot/symbol/" + std::to_string(s)});
  for (const char* icon : PRIZE_ICONS) machine->slotItemsDummy.push_back({icon});

  // The header: a message over the machine, with a coin for cash.
  auto* pill = kit::Picture(screen, "HeaderPill", "ui/pill", kMid, {0, 452}, {620, 104});
  pill->preserveAspect = false;
  Text* header =
      Bold(kit::Label(pill->gameObject(), "Header", "Spin to win!", 54, kMid, {0, 4}, {560, 90}));
  GameObject* coin =
      kit::Picture(header->gameObject(), "Coin", "slot/coin", kMid, {-150, 0}, {70, 70})
          ->gameObject();
  coin->SetActive(false);
  spins->headerText = header;
  spins->headerImage = coin;

  // The cabinet, its three reels and the payline across them.
  GameObject* cabinet =
      kit::Picture(screen, "Cabinet", "slot/cabinet", kMid, {0, CABINET_Y}, {820, 600})
          ->gameObject();
  for (int r = 0; r < SlotMachine::REEL_COUNT; ++r) BuildReel(cabinet, r, machine);
  auto* line = kit::Panel(cabinet, "Payline", Color::Hex(0xE8394D, 0.55f), kMid, {0, 0},
                          {3 * REEL_X_STEP - 20, 8}, 4);
  line->raycastTarget = false;
  kit::Picture(cabinet, "PointerLeft", "slot/pointer", kMid, {-372, 0}, {52, 52});
  kit::Picture(cabinet, "PointerRight", "slot/pointer/left", kMid, {372, 0}, {52, 52});
  machine->starPS = Burst(cabinet, "Stars", {0, 0}, 10, 58, "slot/twinkle", 380);
  machine->coinPS =
      Burst(screen, "Coins", {0, CABINET_Y - 120}, 12, 64, "slot/coin", 360, BurstMotion::Rise);

  // The count, then the three buttons.
  spins->spinsLeftText =
      Bold(kit::Label(screen, "SpinsLeft", "0 spins left", 56, kMid, {0, -262}, {700, 80}));
  Button* spin = kit::TextButton(screen, "Spin", "ui/button/green", "SPIN", kMid, {0, -404},
                                 {330, 150}, [spins] { spins->SpinSlotMachine(); });
  spin->gameObject()->AddComponent<SatisfyingButton>();
  Button* gems = SideButton(screen, "Gems", "ui/button/blue", "icon/gem",
                            SpinManager::GEM_BUTTON_TEXT, -320, [spins] { spins->PressGem(); });
  spins->gemButton = gems;
  spins->gemButtonText = gems->gameObject()->Find("Price")->GetComponent<Text>();
  Button* advert = SideButton(screen, "Advert", "ui/button/purple", "reward/9", "Free", 320,
                              [spins] { spins->PressRV(); });
  spins->advertButton = advert;
  // Built after the button's label, so the label stays its first text.
  spins->rvTimer = AddDailyLimit(advert);

  // The menu's own close asks the machine first.
  if (GameObject* close = _slotBody->Find("Close"))
    if (auto* button = close->GetComponent<Button>()) {
      button->RemoveAllListeners();
      button->AddListener([spins] { spins->CloseUI(); });
    }
  return spins;
}

}  // namespace mm
