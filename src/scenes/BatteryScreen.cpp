// BatteryScreen: the battery screen's layout. See the header.
#include "scenes/BatteryScreen.h"

#include <string>

#include "factory/DispenserManager.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/UI.h"
#include "scenes/SceneKit.h"
#include "ui/SatisfyingButton.h"

namespace mm {

namespace {
// Creates the dispenser on its own object first, then lays out its screen under the boost menu's
// body. As widgets are made, the ones that change at run time are stored in the dispenser's
// fields. Taps travel the other way: the button callbacks hold a raw pointer to the dispenser, so
// it must live at least as long as the buttons.
const Vec2 kMid{0.5f, 0.5f};
constexpr int GRID_COLUMNS = 10;
constexpr float SLOT_SIZE = 74, SLOT_STEP = 82;
const Color kInk = Color::Hex(0x2B2340);
}  // namespace

DispenserManager* BuildBatteryScreen(Scene& _scene, GameObject* _boostBody) {
  GameObject* holder = _scene.CreateObject(BATTERY_DISPENSER_OBJECT);
  auto* dispenser = holder->AddComponent<DispenserManager>();
  // Without a menu body the caller still gets a working object to hold on to, but the dispenser's
  // screen, text, grid and button fields are left as they were.
  if (!_boostBody) return dispenser;

  GameObject* screen = kit::Rect(_boostBody, "Batteries", kMid, {0, -85}, {900, 1030});
  dispenser->screen = screen;

  // The machine, with what it holds and how long the boost still runs.
  kit::Picture(screen, "Machine", "world/battery/charged", kMid, {-220, 300}, {300, 330});
  auto* loaded = kit::Label(screen, "Loaded", "x0", 96, kMid, {160, 370}, {380, 120});
  loaded->bold = true;
  loaded->outline = true;
  loaded->outlineColor = kInk.WithAlpha(0.8f);
  dispenser->loadedAmountText = loaded;
  auto* timer = kit::Label(screen, "Timer", "00:00:00", 64, kMid, {160, 270}, {380, 90});
  timer->outline = true;
  timer->outlineColor = kInk.WithAlpha(0.8f);
  dispenser->timerText = timer;
  kit::Label(screen, "OutputLabel", "Income", 40, kMid, {160, 190}, {380, 60}, kInk);
  dispenser->outputText =
      kit::Label(screen, "Output", "0 /s", 48, kMid, {160, 140}, {380, 70}, kInk);

  kit::TextButton(screen, "Load", "ui/button/green", "Load", kMid, {0, 20}, {420, 130},
                  [dispenser] { dispenser->GiveOutBattery(); })
      ->gameObject()
      ->AddComponent<SatisfyingButton>();

  // The store: slot i shows a battery while i < the stored count.
  auto* stored = kit::Label(screen, "Stored", "0/30", 44, kMid, {0, -90}, {600, 60}, kInk);
  dispenser->storedText = stored;
  // Ten columns at a step of 82 make the grid 820 wide, which fits the 900 of the screen.
  GameObject* grid = kit::Rect(screen, "Storage", kMid, {0, -240}, {GRID_COLUMNS * SLOT_STEP, 250});
  for (int i = 0; i < DispenserManager::MAX_STORED; ++i) {
    const int row = i / GRID_COLUMNS, column = i % GRID_COLUMNS;
    // Centres the columns on the grid: column 0 lies at (0 - 4.5) * 82 = -369 and column 9 at
    // +369. Rows go downward from 82, so slot 23 (row 2, column 3) lands at (-123, -82).
    const Vec2 at{(float(column) - (GRID_COLUMNS - 1) * 0.5f) * SLOT_STEP,
                  82.0f - float(row) * SLOT_STEP};
    GameObject* slot =
        kit::Rect(grid, "Slot " + std::to_string(i), kMid, at, {SLOT_SIZE, SLOT_SIZE});
    kit::Picture(slot, "Empty", "ui/slot/empty", kMid, {0, 0}, {SLOT_SIZE, SLOT_SIZE});
    kit::Picture(slot, "Battery", "reward/6", kMid, {0, 0}, {SLOT_SIZE, SLOT_SIZE});
    // Slots are pushed in index order, so grid[i] is the object named "Slot i"; its child 0 is the
    // empty look and child 1 the battery.
    dispenser->grid.push_back(slot);
  }

  // Two ways to fill the store.
  Button* gems = kit::TextButton(screen, "BuyGems", "ui/button/blue", "x3", kMid, {-200, -440},
                                 {340, 120}, [dispenser] { dispenser->BuyBatteryGems(); });
  gems->gameObject()->AddComponent<SatisfyingButton>();
  kit::Picture(gems->gameObject(), "Gem", "icon/gem", {0, 0.5f}, {50, 0}, {64, 64});
  dispenser->gemButton = gems;
  // Fetches the label that TextButton made inside the button, so the dispenser can change the "x3"
  // set above.
  dispenser->gemButtonText = gems->gameObject()->GetComponentInChildren<Text>();
  Button* advert = kit::TextButton(screen, "Advert", "ui/button/purple", "Watch", kMid, {200, -440},
                                   {340, 120}, [dispenser] { dispenser->BuyBatteryAds(); });
  advert->gameObject()->AddComponent<SatisfyingButton>();
  dispenser->advertButton = advert;
  return dispenser;
}

}  // namespace mm
