// The level-up panel, the new-store popup and the offline-earnings popup, built in code. See
// ProgressionPopups.h. Positions are canvas units on the 1080-wide reference canvas, from the
// middle of each panel's body.
#include "scenes/ProgressionPopups.h"

#include <algorithm>
#include <string>

#include "core/GameConstants.h"
#include "platform/scene/Scene.h"
#include "progression/LevelUpPanel.h"
#include "progression/OfflineEarnings.h"
#include "progression/OfflineEarningsUI.h"
#include "rewards/BeamSpin.h"
#include "rewards/UIParticleBurst.h"
#include "scenes/SceneKit.h"
#include "ui/PanelOpener.h"
#include "ui/SatisfyingButton.h"

namespace mm {

namespace {

// Offsets are counted from these anchor points with y growing upwards, so something hung from kTop
// takes a negative y and something standing on kBottom a positive one.
const Vec2 kMid{0.5f, 0.5f}, kTop{0.5f, 1}, kBottom{0.5f, 0}, kTopRight{1, 1};
const Color kInk = Color::Hex(0x2A2238);
const Color kCream = Color::Hex(0xFFF4DC);
const Color kGold = Color::Hex(0xFFD75E);
// Both stacks in the new-store popup are built with this many looks, and look i loads the picture
// world/shop/i, so the pictures 0 to 7 have to exist.
constexpr int STORE_LOOKS = 8;
// The bar's back, its fill, the gem markers and the beam's start are all worked out from this one
// width, so changing it moves them together.
constexpr float BAR_WIDTH = 760;

// The root carries the opener and the popup's controller component, if it has one; the body is the
// sized panel that the contents are built into.
struct PopupParts {
  GameObject* root;
  GameObject* body;
  PanelOpener* opener;
};

// Builds the chain root, Backdrop, body, with the two outer layers stretched and only the body
// sized. An empty picture name leaves the body without an Image, for a popup that draws its own
// card.
PopupParts MakePopup(GameObject* folder, const std::string& rootName, const std::string& body,
                     const std::string& picture, Vec2 size, float backdropAlpha) {
  GameObject* root = kit::Stretch(folder, rootName);
  GameObject* backdrop = kit::Stretch(root, "Backdrop");
  backdrop->AddComponent<Image>()->color = Color::Hex(0x140F22, backdropAlpha);
  GameObject* b = kit::Rect(backdrop, body, kMid, {0, 40}, size);
  if (!picture.empty()) b->AddComponent<Image>()->picture = picture;
  auto* opener = root->AddComponent<PanelOpener>();
  opener->panelType = PanelType::Popup;
  // The opener gets the same alpha as the backdrop image above, so the two strengths of dimming
  // agree.
  opener->screenFadeAmount = backdropAlpha;
  // The scale depends on the body's size, so the body has to exist before this is worked out.
  opener->restScale = kit::FitBetweenBars(b, kit::POPUP_TOP, kit::POPUP_MARGIN);
  return {root, b, opener};
}

// A sunburst: `count` long soft bars through the middle, turned evenly, so 2 × count rays.
GameObject* Rays(GameObject* parent, const std::string& name, int count, float length, float width,
                 Color color, float turn) {
  // A holder without size keeps all the bars on one centre, so turning, scaling or moving the
  // holder does the same to the whole burst.
  GameObject* o = kit::Rect(parent, name, kMid, {0, 0}, {0, 0});
  for (int i = 0; i < count; ++i) {
    Image* ray = kit::Panel(o, "Ray", color, kMid, {0, 0}, {width, length}, width / 2);
    ray->raycastTarget = false;
    // Each bar sticks out on both sides of the centre, so half a turn covers the circle. With a
    // count of 8 the step is 22.5 degrees: 0, 22.5 and so on up to 157.5.
    ray->gameObject()->transform.localRotation = turn + 180.0f * float(i) / float(count);
  }
  return o;
}

// The light behind a picture: two sunbursts and a twinkle of sparkles, grown in by BeamSpin.
BeamSpin* MakeBeam(GameObject* parent, const std::string& name, Vec2 pos, float size) {
  // The sizes here are shares of the one size given. For 700, the first burst's bars are 700 long
  // and 49 wide, the second's 574 long and 42 wide.
  GameObject* o = kit::Rect(parent, name, kMid, pos, {0, 0});
  GameObject* a = Rays(o, "BeamA", 8, size, size * 0.07f, Color::Hex(0xFFE08A, 0.24f), 0);
  // The turn of 180 / 16 = 11.25 degrees is half the step between 8 bars, which puts the white
  // rays in the gaps between the yellow ones. A different bar count needs a different turn.
  GameObject* b =
      Rays(o, "BeamB", 8, size * 0.82f, size * 0.06f, Color::Hex(0xFFFFFF, 0.22f), 180.0f / 16);
  // All ten sparkles are made on the same spot; the burst component added below is given their
  // spread, 294 units for a size of 700.
  GameObject* sparkles = kit::Rect(o, "Sparkles", kMid, {0, 0}, {0, 0});
  for (int i = 0; i < 10; ++i)
    kit::Picture(sparkles, "Sparkle", "reward/9", kMid, {0, 0}, {size * 0.07f, size * 0.07f},
                 Color::White().WithAlpha(0.9f))
        ->raycastTarget = false;
  auto* burst = sparkles->AddComponent<UIParticleBurst>();
  burst->spread = size * 0.42f;
  // The three parts start at zero width and height, so nothing of the light shows until their
  // scale is raised.
  for (GameObject* g : {a, b, sparkles}) g->transform.localScale = {0, 0, 1};
  return o->AddComponent<BeamSpin>();
}

// Builds 24 pieces stacked on one point, four of each colour, and sets the burst to the rising
// motion. The pieces differ by fixed arithmetic and not by chance, so each build gives the same
// set.
UIParticleBurst* Confetti(GameObject* parent, Vec2 pos) {
  GameObject* o = kit::Rect(parent, "Confetti", kMid, pos, {0, 0});
  const unsigned colours[6] = {0xF05AA0, 0x4FB3FF, 0x7BE04A, 0xF4C430, 0xD46BFF, 0xFF8A3D};
  for (int i = 0; i < 24; ++i) {
    // Widths cycle through 22, 30 and 38. Six colours is a multiple of three widths, so a colour
    // keeps one width throughout: index 0 and index 6 are both the first colour at 22.
    const float w = 22.0f + float(i % 3) * 8;
    Image* piece =
        kit::Panel(o, "Piece", Color::Hex(colours[i % 6]), kMid, {0, 0}, {w, w * 1.6f}, 5);
    piece->raycastTarget = false;
    // The product is taken before the remainder, so the first angles are 0, 37, 74, 111, 148 and
    // then 185 - 180 = 5, which gives neighbouring pieces clearly different tilts.
    piece->gameObject()->transform.localRotation = float(i * 37 % 180);
  }
  auto* burst = o->AddComponent<UIParticleBurst>();
  burst->motion = BurstMotion::Rise;
  burst->spread = 520;
  return burst;
}

// Builds a card with an empty picture and empty texts and returns the pointers needed to fill it.
// The objects belong to the row; the slot only refers to them.
LevelUpPerkSlot PerkCard(GameObject* row, const std::string& name) {
  LevelUpPerkSlot s;
  Image* card = kit::Picture(row, name, "ui/panel/row", kMid, {0, 0}, {290, 250});
  // The card picture may stretch to fill the whole 290 by 250, while the perk's own picture below
  // keeps its proportions.
  card->preserveAspect = false;
  s.root = card->gameObject();
  s.picture = kit::Picture(s.root, "Picture", "", kTop, {0, -78}, {120, 120});
  s.picture->preserveAspect = true;
  s.title = kit::Label(s.root, "Title", "", 34, kBottom, {0, 76}, {270, 46}, kInk);
  s.title->bold = true;
  s.amount =
      kit::Label(s.root, "Amount", "", 38, kBottom, {0, 32}, {270, 46}, Color::Hex(0x2E8B3A));
  s.amount->bold = true;
  return s;
}

// Builds the level-up panel and hands its parts to the LevelUpPanel component on the root. Later
// siblings draw over earlier ones, so the order of the blocks is also the order of the layers.
void BuildLevelUp(GameObject* folder) {
  PopupParts p = MakePopup(folder, "LevelUpPanel", "LevelUpPanel", "", {1000, 1560}, 0.86f);
  auto* panel = p.root->AddComponent<LevelUpPanel>();
  panel->panelOpener = p.opener;
  GameObject* body = p.body;

  // A card of its own under everything, so the texts read on it and not on the dimmed board;
  // it starts under the ribbon, which hangs over its top edge.
  Image* card = kit::Panel(body, "Card", Color::Hex(0x3B2F63), kMid, {0, -70}, {960, 1420}, 56);
  card->raycastTarget = false;
  kit::Panel(card->gameObject(), "Rim", Color::White().WithAlpha(0.08f), kMid, {0, 0}, {920, 1380},
             44)
      ->raycastTarget = false;

  GameObject* ribbon =
      kit::Picture(body, "Ribbon", "ui/ribbon", kTop, {0, -20}, {860, 215})->gameObject();
  kit::ShadowedLabel(ribbon, "Heading", "Level Up!", 76, kMid, {0, 20}, {700, 110});

  // The badge on its light, the level number over it.
  const Vec2 stage{0, 400};
  // Beam, badge and confetti share the same centre and are made in this order, so the light lies
  // behind the badge and the confetti falls in front of it.
  panel->beam = MakeBeam(body, "Beam", stage, 700);
  panel->badge = kit::Picture(body, "Badge", "badge/0", kMid, stage, {360, 360});
  panel->badge->preserveAspect = true;
  // The number is a child of the badge and so moves and scales with it. A shadowed label is two
  // texts, and the panel keeps both because a new string has to be written to each of them.
  auto [level, levelUnder] = kit::ShadowedLabel(panel->badge->gameObject(), "LevelNum", "1", 130,
                                                kMid, {0, -6}, {300, 170});
  panel->levelNumText = level;
  panel->levelNumTextUnder = levelUnder;
  panel->confetti = Confetti(body, stage);

  auto [name, nameUnder] = kit::ShadowedLabel(body, "Name", "", 62, kMid, {0, 150}, {940, 90});
  panel->nameText = name;
  panel->nameTextUnder = nameUnder;
  auto [title, titleUnder] =
      kit::ShadowedLabel(body, "Title", "", 48, kMid, {0, 78}, {940, 70}, kGold);
  panel->titleText = title;
  panel->titleTextUnder = titleUnder;

  // The milestone bar: the fill, the bar's beam, then the three gem markers with their labels
  // (each holder's first child is the marker the beam lands on).
  GameObject* bar = kit::Rect(body, "MilestoneBar", kMid, {0, -60}, {BAR_WIDTH, 58});
  bar->AddComponent<Image>()->picture = "ui/bar/back";
  // The fill is 748 by 46 inside a back of 760 by 58, which leaves an even edge of 6 units all
  // round.
  panel->progressBarFiller =
      kit::Picture(bar, "Fill", "ui/bar/fill/yellow", kMid, {0, 0}, {BAR_WIDTH - 12, 46});
  panel->progressBarFiller->preserveAspect = false;  // the fill runs the bar's whole length
  panel->progressBarFiller->fillAmount = 0;
  // Positions inside the bar are counted from its middle, so its right end is at 380 and the beam
  // starts OFF_BAR_X from there. The panel gets the same 380 as barHalfWidth.
  panel->barBeam = MakeBeam(bar, "BarBeam", {BAR_WIDTH / 2 + LevelUpPanel::OFF_BAR_X, 0}, 260);
  panel->barHalfWidth = BAR_WIDTH / 2;
  // Fractions of the bar's length, matching the note below about levels ending in 3, 5 or 0, so a
  // full bar stands for ten levels. The markers land at -380 + 760 × 0.3 = -152, then 0, then 380.
  const float at[3] = {0.3f, 0.5f, 1.0f};
  // Addresses of the panel's three fields, in the same order as the fractions, so the loop can
  // store each new label in the right one.
  Text** labels[3] = {&panel->gem1, &panel->gem2, &panel->gem3};
  for (int i = 0; i < 3; ++i) {
    GameObject* holder = kit::Rect(bar, "Milestone " + std::to_string(i), kMid,
                                   {-BAR_WIDTH / 2 + BAR_WIDTH * at[i], 0}, {120, 120});
    kit::Picture(holder, "Marker", "icon/gem", kMid, {0, 6}, {84, 84});
    Text* label = kit::Label(holder, "Label", "", 36, kMid, {0, -72}, {150, 50}, kCream);
    label->bold = true;
    label->outline = true;
    label->outlineColor = kInk.WithAlpha(0.8f);
    *labels[i] = label;
  }
  // This wording is fixed text and does not follow the fractions above, so a change to the
  // milestones has to be made in both places.
  Text* gems = kit::Label(bar, "GemNote", "Levels ending in 3, 5 or 0 bring 3 gems", 32, kMid,
                          {0, -130}, {900, 46}, Color::White().WithAlpha(0.75f));
  gems->bold = true;

  // What the level opens: the machine's announcement and the level's perk cards.
  // One text, outlined, so the whole line pulses together.
  Text* unlocks = kit::Label(body, "NewUnlocks", "", 50, kMid, {0, -290}, {940, 80}, kGold);
  unlocks->bold = true;
  unlocks->outline = true;
  unlocks->outlineColor = kInk.WithAlpha(0.9f);
  panel->newUnlocksText = unlocks;
  GameObject* row = kit::Rect(body, "Perks", kMid, {0, -460}, {980, 260});
  panel->perkRow = row;
  Image* machineCard = kit::Picture(row, "Machine", "ui/panel/row", kMid, {0, 0}, {290, 250});
  machineCard->preserveAspect = false;
  // The machine card's object is kept as perkBar and is the parent of the machine pictures, so
  // switching it off hides them as well.
  panel->perkBar = machineCard->gameObject();
  // Machine numbers start at 1 and serve directly as the index, so entry 0 is not set here. The
  // pictures lie on top of one another, which means one at a time should be active.
  for (int m = 1; m < LevelUpPanel::MACHINE_COUNT; ++m) {
    Image* picture = kit::Picture(panel->perkBar, GameConstants::ReturnMaterialName(m),
                                  "world/machine/" + std::to_string(m), kMid, {0, 6}, {230, 230});
    picture->preserveAspect = true;
    panel->machinePictures[size_t(m)] = picture->gameObject();
  }
  // Both perk cards and the machine card are built at the row's centre; their places side by side
  // are not set here.
  panel->perkSlots[0] = PerkCard(row, "Perk 1");
  panel->perkSlots[1] = PerkCard(row, "Perk 2");

  GameObject* tap = kit::Rect(body, "TapText", kBottom, {0, 70}, {800, 80});
  kit::ShadowedLabel(tap, "Label", "Tap to continue", 50, kMid, {0, 0}, {800, 80});
  panel->tapToCloseText = tap;

  // The whole panel is the close button ("LevelUpPanel/Claim": the body carries the root's
  // name, so the path reaches it), live once the close unlocks.
  GameObject* claim = kit::Stretch(body, "Claim");
  claim->AddComponent<Image>()->color = Color::Clear();
  auto* button = claim->AddComponent<Button>();
  button->AddListener([panel] { panel->ClosePanel(); });
  button->interactable = false;
  panel->closeButton = button;
}

// This popup has no controller of its own. Its opener, pictures, tap text and button are all
// handed to the level-up panel, which therefore has to exist first.
void BuildNewStore(GameObject* folder, LevelUpPanel* panel) {
  PopupParts p = MakePopup(folder, "NewStorePanel", "NewStore", "ui/panel", {920, 1120}, 0.8f);
  panel->newStoreOpener = p.opener;
  GameObject* body = p.body;
  auto* heading = kit::Label(body, "Title", "New store!", 72, kTop, {0, -86}, {760, 110});
  heading->bold = true;
  heading->outline = true;
  heading->outlineColor = kInk.WithAlpha(0.8f);
  auto* line = kit::Label(body, "Info", "Your shop has grown into a bigger store!", 42, kTop,
                          {0, -250}, {780, 120}, kInk);
  line->bold = true;
  GameObject* olds = kit::Rect(body, "OldStores", kMid, {-250, -40}, {260, 260});
  GameObject* news = kit::Rect(body, "NewStores", kMid, {150, -20}, {420, 420});
  // Index i means the same shop look in both lists, small and faded on the left, large and solid
  // on the right. The entries are appended, so a second run on the same panel would add a further
  // eight behind the first.
  for (int i = 0; i < STORE_LOOKS; ++i) {
    Image* old = kit::Picture(olds, "Old " + std::to_string(i), "world/shop/" + std::to_string(i),
                              kMid, {0, 0}, {260, 260}, Color::White().WithAlpha(0.75f));
    old->preserveAspect = true;
    panel->oldStores.push_back(old->gameObject());
    Image* fresh = kit::Picture(news, "New " + std::to_string(i), "world/shop/" + std::to_string(i),
                                kMid, {0, 0}, {420, 420});
    fresh->preserveAspect = true;
    panel->newStores.push_back(fresh->gameObject());
  }
  Image* arrow = kit::Picture(body, "Arrow", "ui/button/back", kMid, {-95, -40}, {90, 90});
  arrow->preserveAspect = true;
  // Half a turn makes the back picture point from the old store on the left to the new one on the
  // right.
  arrow->gameObject()->transform.localRotation = 180;
  GameObject* tap = kit::Rect(body, "TapText", kBottom, {0, 150}, {700, 80});
  kit::ShadowedLabel(tap, "Label", "Tap to continue", 48, kMid, {0, 0}, {700, 80});
  panel->newStoreTapText = tap;
  GameObject* close = kit::Stretch(body, "Close");
  close->AddComponent<Image>()->color = Color::Clear();
  auto* button = close->AddComponent<Button>();
  // The listener holds a plain pointer to a component under a different root, so the level-up
  // panel has to live as long as this button.
  button->AddListener([panel] { panel->CloseNewStorePanel(); });
  // Taps do nothing until the button is made interactable, and the panel is given the pointer to
  // it for that.
  button->interactable = false;
  panel->newStoreCloseButton = button;
}

void BuildOffline(GameObject* folder, GameObject* managers) {
  PopupParts p =
      MakePopup(folder, "OfflineEarningsPopup", "OfflineEarnings", "ui/panel", {920, 1300}, 0.7f);
  auto* ui = p.root->AddComponent<OfflineEarningsUI>();
  ui->panelOpener = p.opener;
  GameObject* body = p.body;
  auto* heading = kit::Label(body, "Title", "Welcome back!", 72, kTop, {0, -88}, {760, 110});
  heading->bold = true;
  heading->outline = true;
  heading->outlineColor = kInk.WithAlpha(0.8f);
  // The turning light first, so every text draws over it.
  const Vec2 stage{0, 150};
  GameObject* beam = Rays(body, "Beam", 8, 560, 52, Color::Hex(0xFFD75E, 0.35f), 0);
  // Rays builds at the centre of its parent, so the burst is moved up afterwards to sit behind the
  // cash picture.
  beam->GetComponent<RectTransform>()->anchoredPosition = stage;
  ui->beam = beam;
  auto* line = kit::Label(body, "Info", "Your factory kept working while you were away", 42, kTop,
                          {0, -245}, {780, 110}, kInk);
  line->bold = true;

  kit::Picture(body, "Cash", "icon/cash", kMid, stage, {270, 270})->preserveAspect = true;
  auto* earning =
      kit::Label(body, "Earning", "", 96, kMid, {0, -55}, {800, 120}, Color::Hex(0x7BE04A));
  earning->bold = true;
  earning->outline = true;
  earning->outlineColor = kInk.WithAlpha(0.9f);
  ui->earningText = earning;
  auto* max = kit::Label(body, "MaxReached", OfflineEarningsUI::MAX_TEXT, 34, kMid, {0, -140},
                         {800, 50}, Color::Hex(0xB0562A));
  max->bold = true;
  // The object is kept and not the text, since the wording is constant and the line only needs to
  // be shown or hidden.
  ui->maxOfflineText = max->gameObject();

  // The advert button sits in a holder that sways for attention (named "Advert" for scripts:
  // a tap on it lands on the button, which fills it); the multiple sits on a badge that shakes.
  GameObject* holder = kit::Rect(body, "Advert", kMid, {0, -300}, {640, 180});
  GameObject* ad = kit::Rect(holder, "Button", kMid, {0, 0}, {640, 180});
  ad->AddComponent<Image>()->picture = "ui/button/purple";
  auto* adButton = ad->AddComponent<Button>();
  adButton->disabledPicture = "ui/button/grey";
  adButton->AddListener([ui] { ui->PressRVMult(); });
  ad->AddComponent<SatisfyingButton>();
  ui->advertButton = adButton;
  GameObject* badge = kit::Rect(ad, "MultBadge", kMid, {-220, 8}, {150, 150});
  // A corner radius of 68, half the side of 136, makes the panel a circle. It takes no taps
  // itself, so they are left to the button beneath.
  kit::Panel(badge, "Disc", Color::Hex(0xF4C430), kMid, {0, 0}, {136, 136}, 68)->raycastTarget =
      false;
  auto [mult, multUnder] = kit::ShadowedLabel(badge, "Mult", "x3", 64, kMid, {0, 2}, {140, 90});
  ui->buttonMultText = mult;
  ui->buttonMultTextUnder = multUnder;
  // Shifted right to clear the badge: the badge ends at -220 + 75 = -145 and this text box begins
  // at 70 - 200 = -130.
  auto* adAmount = kit::Label(ad, "Amount", "", 58, kMid, {70, 26}, {400, 80});
  adAmount->bold = true;
  adAmount->outline = true;
  adAmount->outlineColor = kInk.WithAlpha(0.85f);
  ui->advertEarningText = adAmount;
  auto* caption =
      kit::Label(ad, "Caption", "Watch an advert", 34, kMid, {70, -38}, {400, 50}, kCream);
  caption->bold = true;

  Button* collect = kit::TextButton(body, "Collect", "ui/button/green", "Collect", kBottom,
                                    {0, 140}, {440, 140}, [ui] { ui->ExitWithoutMult(); });
  collect->gameObject()->AddComponent<SatisfyingButton>();
  ui->exitButton = collect;

  // Without a GameManager the popup is still built, but no OfflineEarnings component is made to
  // hold it.
  if (managers) {
    auto* offline = managers->AddComponent<OfflineEarnings>();
    offline->offlineUI = ui;
  }
}

}  // namespace

// Reuses the pop-up canvas if the scene has one and otherwise makes it, then builds the three
// popups in one folder. Each run adds a new set, so it belongs once in a scene's setup.
void BuildProgressionPopups(Scene& scene) {
  GameObject* canvas = scene.Find("PopupCanvas");
  if (!canvas) canvas = kit::Canvas(scene, "PopupCanvas", 250);
  // After UIMain's pop-up folder, so these draw over its pop-ups.
  GameObject* folder = kit::Stretch(canvas, "ProgressionPopups");
  GameObject* managers = scene.Find("GameManager");
  BuildLevelUp(folder);
  // The level-up panel has to be built before this, as the result of the search is used at once.
  // Its root and body share the name, and only the root carries the component, so the search has
  // to reach the root first.
  BuildNewStore(folder, scene.Find("LevelUpPanel")->GetComponent<LevelUpPanel>());
  BuildOffline(folder, managers);
}

}  // namespace mm
