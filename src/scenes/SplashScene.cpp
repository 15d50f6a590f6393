// The splash scene: a warm backdrop with the game's name, two cogs turning, the loading bar
// and "Starting Engines"; the error screen waits hidden above it.
#include "scenes/SplashScene.h"

#include "app/SplashScreen.h"
#include "app/SplashUI.h"
#include "platform/scene/Scene.h"
#include "scenes/SceneKit.h"
#include "scenes/SplashSceneLinks.h"

namespace mm {

// Lays out the loading view and a hidden error panel on one canvas, then hands the moving parts to
// two components on a separate host object. SplashUI receives the wheels, the bar's fill and the
// loading text; SplashScreen receives that SplashUI and the error panel. The visuals come first
// because the components hold pointers to them, and the scene's links are connected last.
void BuildSplashScene(Scene& scene) {
  GameObject* canvas = kit::Canvas(scene, "SplashCanvas", 0);
  auto* bg = kit::Stretch(canvas, "Background")->AddComponent<Image>();
  bg->picture = "ui/splash/background";
  bg->color = Color::Hex(0x2E4A6B);

  const Vec2 top{0.5f, 1.0f}, mid{0.5f, 0.5f}, bottom{0.5f, 0.0f};
  auto* title = kit::Label(canvas, "Title", "Merge Mill", 150, top, {0, -420}, {1000, 200},
                           Color::Hex(0xFFE08A));
  title->bold = true;
  title->outline = true;
  title->outlineColor = Color::Hex(0x5A3A12, 0.9f);
  kit::Label(canvas, "Tagline", "Mine. Merge. Make it big.", 54, top, {0, -560}, {1000, 80},
             Color::Hex(0xD8E6F5));

  // The wheel centres lie 260 across and 210 down from each other, about 334 apart, while their
  // radii add up to 210 + 120 = 330, so the rims almost touch.
  GameObject* cogs = kit::Rect(canvas, "Cogs", mid, {0, 80}, {600, 600});
  auto* big = kit::Picture(cogs, "BigWheel", "ui/cog/big", mid, {-70, 40}, {420, 420});
  auto* small = kit::Picture(cogs, "SmallWheel", "ui/cog/small", mid, {190, -170}, {240, 240});

  GameObject* bar = kit::Rect(canvas, "LoadingBar", bottom, {0, 420}, {760, 64});
  auto* back = bar->AddComponent<Image>();
  back->picture = "ui/splash/bar/back";
  back->color = Color::Hex(0x1B2B40);
  // Half the bar's height of 64, which makes its ends fully round; the fill uses the same radius
  // to match.
  back->cornerRadius = 32;
  auto* fill = kit::Stretch(bar, "Fill")->AddComponent<Image>();
  fill->picture = "ui/splash/bar/fill";
  fill->color = Color::Hex(0x7CD35A);
  fill->cornerRadius = 32;
  fill->fillMethod = FillMethod::Horizontal;
  // Starts empty; progress shows by raising this amount, not by resizing the image.
  fill->fillAmount = 0;
  auto* loading =
      kit::Label(canvas, "LoadingText", "Starting Engines.", 56, bottom, {0, 320}, {900, 90});
  loading->outline = true;

  GameObject* error = kit::Stretch(canvas, "ErrorScreen");
  auto* shade = error->AddComponent<Image>();
  shade->color = Color(0, 0, 0, 0.6f);
  auto* panel = kit::Panel(error, "Panel", Color::Hex(0xF4F1EA), mid, {0, 0}, {880, 700}, 40);
  panel->picture = "ui/panel";
  auto* heading = kit::Label(panel->gameObject(), "Heading", "Something went wrong", 64, top,
                             {0, -90}, {800, 100}, Color::Hex(0x3A3A3A));
  heading->bold = true;
  kit::Label(panel->gameObject(), "Message",
             "Your factory could not be opened. Please send us a report so we can fix it.", 44, mid,
             {0, 40}, {760, 220}, Color::Hex(0x555555));

  // Kept off the canvas, so hiding the error panel leaves both components active.
  GameObject* host = scene.CreateObject("SplashScreen");
  auto* splash = host->AddComponent<SplashScreen>();
  auto* ui = host->AddComponent<SplashUI>();
  ui->bigWheel = big->gameObject();
  ui->smallWheel = small->gameObject();
  ui->loadingBarImage = fill;
  ui->loadingText = loading;
  splash->splashUI = ui;
  splash->errorScreen = error;
  // The callback keeps a plain pointer to the component, so the button can only be made once that
  // exists.
  kit::TextButton(panel->gameObject(), "ReportButton", "ui/button/green", "Report", bottom,
                  {0, 110}, {460, 130}, [splash] { splash->ReportIssue(); });
  error->SetActive(false);
  ConnectSplashSceneLinks(scene);
}

}  // namespace mm
