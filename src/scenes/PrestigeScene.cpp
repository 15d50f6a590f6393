// The prestige parts of the main scene. The tab hangs on the merge view's canvas, at the left
// edge above the board, with its handle out; the panel is a pop-up like the others, so the
// interface counts it as open and the back key closes it. See the header.
#include "scenes/PrestigeScene.h"

#include <string>

#include "core/DataFile.h"
#include "core/SceneContext.h"
#include "factory/Belt.h"
#include "factory/Extractor.h"
#include "factory/Inserter.h"
#include "merge/MachineAccessPoint.h"
#include "merge/MergeMachine.h"
#include "platform/scene/Scene.h"
#include "progression/PrestigeSystem.h"
#include "progression/PrestigeUI.h"
#include "scenes/FactoryFloor.h"
#include "scenes/SceneKit.h"
#include "ui/PanelOpener.h"
#include "ui/SatisfyingButton.h"

namespace mm {

namespace {
// This name and the message below go to LoadDataFile with the parser. The built-in names on the
// next line are the starting values that a failed parse leaves in place.
constexpr const char* NAMES_FILE = "prestige.json";
constexpr const char* FAIL_MESSAGE = "Prestige machine names not loaded from";
const std::array<std::string, 4> BUILT_IN_NAMES = {"Ironclad", "Copperhead", "Goldleaf", "Crystal"};

const Vec2 kMid{0.5f, 0.5f}, kTop{0.5f, 1}, kBottom{0.5f, 0}, kLeft{0, 0.5f}, kTopRight{1, 1};
const Color kInk = Color::Hex(0x2A2238);
const Color kCream = Color::Hex(0xFFF4DC);
const Color kPlum = Color::Hex(0x5B3F8C);
const Color kPlumDeep = Color::Hex(0x3A2760);
const Color kGlow = Color::Hex(0xFFD45C);

constexpr float TAB_BODY_WIDTH = -PrestigeUI::TAB_IN_X * PrestigeUI::TAB_UNIT;  // hidden when in
constexpr float TAB_HANDLE_WIDTH = 110;
constexpr float TAB_HEIGHT = 470;
// The tab hangs from the machine's card (its top at the card's top, 152 units from the screen's
// top), so the handle covers the card's edge and no cell of the board; out, it drops over the
// top row only while the player looks at it.
constexpr float TAB_TOP = 152;

// Returns the same text, so the call can wrap kit::Label and still be assigned. The ink outline
// set here replaces an earlier one, so a special outline colour has to be set afterwards.
Text* Bold(Text* _t, bool _outline = true) {
  _t->bold = true;
  if (_outline) {
    _t->outline = true;
    _t->outlineColor = kInk.WithAlpha(0.8f);
  }
  return _t;
}

// The tab: the body with the next factor, the price and the prestige button, and the handle
// that slides it in and out.
void BuildTab(GameObject* _canvas, PrestigeUI& _ui) {
  GameObject* tab = kit::Rect(_canvas, "PrestigeTab", {0, 1}, {0, -TAB_TOP - TAB_HEIGHT / 2},
                              {TAB_BODY_WIDTH + TAB_HANDLE_WIDTH, TAB_HEIGHT});
  auto* rect = tab->GetComponent<RectTransform>();
  rect->pivot = {0, 0.5f};
  _ui.tab = rect;

  GameObject* handle = kit::Rect(tab, "Handle", {1, 1}, {-TAB_HANDLE_WIDTH / 2 - 10, -120},
                                 {TAB_HANDLE_WIDTH + 20, 220});
  auto* handleBack = handle->AddComponent<Image>();
  handleBack->color = kPlumDeep;
  handleBack->cornerRadius = 40;
  kit::Picture(handle, "Star", "reward/4", kMid, {6, 30}, {86, 86});
  Bold(kit::Label(handle, "Label", "Prestige", 26, kMid, {6, -52}, {110, 40}, kGlow), false);
  handle->AddComponent<Button>()->AddListener([&_ui] { _ui.PressOpen(); });
  handle->AddComponent<SatisfyingButton>();

  auto* body = kit::Panel(tab, "Body", kPlum, kLeft, {TAB_BODY_WIDTH / 2, 0},
                          {TAB_BODY_WIDTH, TAB_HEIGHT}, 36);
  GameObject* b = body->gameObject();
  kit::Panel(b, "Rim", kPlumDeep, kMid, {0, 0}, {TAB_BODY_WIDTH - 16, TAB_HEIGHT - 16}, 30)->color =
      kPlumDeep.WithAlpha(0.35f);
  _ui.titleTexts[0] = Bold(kit::Label(b, "Title", "", 34, kTop, {0, -62}, {290, 96}, kCream));
  for (float size : {170.0f, 120.0f})
    kit::Panel(b, "Light", kGlow.WithAlpha(0.25f), kMid, {0, 50}, {size, size}, size / 2)
        ->raycastTarget = false;
  kit::Picture(b, "Icon", "reward/4", kMid, {0, 50}, {120, 120});
  auto* pill = kit::Picture(b, "CostPill", "ui/pill", kMid, {0, -50}, {290, 84});
  pill->preserveAspect = false;
  kit::Picture(pill->gameObject(), "Icon", "icon/cash", kLeft, {44, 0}, {62, 62});
  _ui.costTexts[0] = Bold(kit::Label(pill->gameObject(), "Cost", "", 40, kMid, {28, 2}, {200, 70}));
  Button* open = kit::TextButton(b, "Prestige", "ui/button/orange", "Prestige", kBottom, {0, 80},
                                 {270, 110}, [&_ui] { _ui.PressPrestige(); });
  open->gameObject()->AddComponent<SatisfyingButton>();
  tab->SetActive(false);
}

// The confirmation panel: what the prestige does, the factor it brings and its price.
void BuildPanel(GameObject* _folder, PrestigeUI& _ui) {
  GameObject* root = kit::Stretch(_folder, "PrestigePopup");
  GameObject* backdrop = kit::Stretch(root, "Backdrop");
  backdrop->AddComponent<Image>()->color = Color::Hex(0x140F22, 0.6f);
  GameObject* body = kit::Rect(backdrop, "Prestige", kMid, {0, 40}, {920, 1240});
  body->AddComponent<Image>()->picture = "ui/panel";
  auto* opener = root->AddComponent<PanelOpener>();
  opener->panelType = PanelType::Popup;
  opener->screenFadeAmount = 0.6f;
  opener->restScale = kit::FitBetweenBars(body, kit::POPUP_TOP, kit::POPUP_MARGIN);
  _ui.panelOpener = opener;

  GameObject* ribbon =
      kit::Picture(body, "Ribbon", "ui/ribbon", kTop, {0, -30}, {860, 215})->gameObject();
  _ui.titleTexts[1] = Bold(kit::Label(ribbon, "Title", "", 54, kMid, {0, 22}, {680, 90}));
  // Under the ribbon's right end, clear of its title and of the light below.
  Button* close = kit::TextButton(body, "Close", "ui/button/close", "", kTopRight, {-72, -318},
                                  {120, 120}, [&_ui] { _ui.ClosePanel(); });
  close->gameObject()->AddComponent<SatisfyingButton>();

  // The promise: a glowing factor badge over a soft light.
  GameObject* stage = kit::Rect(body, "Stage", kMid, {0, 250}, {0, 0});
  for (float size : {420.0f, 300.0f})
    kit::Panel(stage, "Light", kGlow.WithAlpha(0.28f), kMid, {0, 0}, {size, size}, size / 2)
        ->raycastTarget = false;
  kit::Picture(stage, "Icon", "reward/4", kMid, {0, 10}, {250, 250});

  _ui.mainText = kit::Label(body, "Text", "", 40, kMid, {0, -20}, {860, 170}, kInk);
  _ui.mainText->bold = true;

  auto* factorRow = kit::Picture(body, "FactorRow", "ui/panel/row", kMid, {0, -185}, {760, 130});
  factorRow->preserveAspect = false;
  auto* factorLabel = kit::Label(factorRow->gameObject(), "Label", "New Income Factor", 42, kLeft,
                                 {230, 0}, {420, 70}, kInk);
  factorLabel->bold = true;
  factorLabel->align = TextAlign::Left;
  _ui.multiplierText = Bold(kit::Label(factorRow->gameObject(), "Multiplier", "", 64, {1, 0.5f},
                                       {-120, 2}, {220, 90}, Color::Hex(0x7BE04A)));
  _ui.multiplierText->outlineColor = Color::Hex(0x1F5A12);

  Button* confirm = kit::TextButton(body, "Confirm", "ui/button/green", "", kBottom, {0, 140},
                                    {560, 170}, [&_ui] { _ui.ChoosePrestige(); });
  confirm->gameObject()->AddComponent<SatisfyingButton>();
  GameObject* c = confirm->gameObject();
  kit::Picture(c, "Icon", "icon/cash", kLeft, {90, 8}, {92, 92});
  _ui.costTexts[1] = Bold(kit::Label(c, "Cost", "", 60, kMid, {40, 10}, {380, 100}));
  _ui.prestigeButton = confirm;
  opener->scaleInOrder = {ribbon, stage, factorRow->gameObject(), c};
}
}  // namespace

// Checks the whole list into a local array and writes _out once all four names pass. A bad third
// name therefore leaves the caller's four names untouched instead of mixing two sets.
bool ParsePrestigeNames(const std::string& _text, std::array<std::string, 4>& _out,
                        std::string& _error) {
  nlohmann::json doc;
  if (!ParseJsonText(_text, doc, _error)) return false;
  // A document that is not an object gets end() here, and the test below stops at is_object()
  // before the iterator is compared or read.
  const auto names = doc.is_object() ? doc.find("machineNames") : doc.end();
  // The comma expression stores the message first and then yields false, which is what the
  // function returns.
  if (!doc.is_object() || names == doc.end() || !names->is_array() || names->size() != 4)
    return _error = "\"machineNames\" must list the four machines", false;
  std::array<std::string, 4> out;
  for (size_t m = 0; m < 4; ++m) {
    const auto& name = (*names)[m];
    // The type is tested first because get<std::string>() throws on a number or null. An empty
    // name fails, a size of 24 passes and 25 fails.
    if (!name.is_string() || name.get<std::string>().empty() || name.get<std::string>().size() > 24)
      return _error = "name " + std::to_string(m) + " is not a text of 1 to 24 characters", false;
    out[m] = name.get<std::string>();
  }
  _out = out;
  return true;
}

std::array<std::string, 4> LoadPrestigeNames() {
  std::array<std::string, 4> names = BUILT_IN_NAMES;
  LoadDataFile(NAMES_FILE, FAIL_MESSAGE, std::span<const NumberRange>(), ParsePrestigeNames, names);
  return names;
}

void BuildPrestige(Scene& _scene) {
  _scene.CreateObject("PrestigeSystem")->AddComponent<PrestigeSystem>();
  // What a prestige resets on its line, and the board's calls to the prestige tab, are
  // connected with the scene's other links.

  GameObject* host = _scene.CreateObject("PrestigeUI");
  auto* ui = host->AddComponent<PrestigeUI>();
  ui->names = LoadPrestigeNames();
  if (GameObject* view = _scene.Find("MergeView")) BuildTab(view, *ui);
  if (GameObject* popups = _scene.Find("Popups")) BuildPanel(popups, *ui);
  if (ui->tab) ui->tab->anchoredPosition.x = PrestigeUI::TAB_IN_X * PrestigeUI::TAB_UNIT;
}

}  // namespace mm
