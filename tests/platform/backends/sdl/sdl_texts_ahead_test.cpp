// Texts of screens not yet open, laid out ahead in the time quick frames leave: the panel's
// first frame finds them made, and making them is no change to the frame on show, so an idle
// screen stays undrawn meanwhile.
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include "platform/backends/sdl/Renderer.h"
#include "platform/backends/sdl/SoftwareRendererTest.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/UI.h"

namespace mm::sdl {
namespace {

class SdlTextsAhead : public SoftwareRendererTest {};

GameObject* AddText(Scene& _scene, GameObject* _parent, const char* _text, float _y) {
  GameObject* o = _scene.CreateObject(_text, _parent);
  auto* rt = o->AddComponent<RectTransform>();
  rt->sizeDelta = {800, 120};
  rt->anchoredPosition = {0, _y};
  auto* t = o->AddComponent<Text>();
  t->text = _text;
  t->fontSize = 60;
  t->outline = true;
  return o;
}

TEST_F(SdlTextsAhead, AHiddenPanelsTextsAreMadeBeforeItOpensWithoutRedrawingTheIdleScreen) {
  for (const bool ahead : {true, false}) {
    SCOPED_TRACE(ahead ? "made ahead" : "not made ahead");
    EngineConfig config;
    config.screen.width = config.screen.height = kSide;
    Engine engine(std::move(config));
    Scene& scene = engine.CreateScene();
    GameObject* canvas = scene.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    AddText(scene, canvas, "On show", 300);
    GameObject* panel = scene.CreateObject("Panel", canvas);
    panel->AddComponent<RectTransform>()->sizeDelta = {900, 900};
    AddText(scene, panel, "Daily goals", 150);
    AddText(scene, panel, "Collect the reward", 0);
    AddText(scene, panel, "Level 12 and up", -150);  // digits: drawn live at rest only
    panel->SetActive(false);

    Renderer renderer(renderer_, MM_ASSETS_DIR "/fonts");
    const GameArea area{0, 0, kSide, kSide};
    bool drawn = false;
    auto frame = [&] {
      engine.Frame(1.0 / 30);
      drawn = renderer.Draw(engine, area, true);
      if (ahead) renderer.PrepareAhead();
    };
    for (int i = 0; i < 30; ++i) frame();
    frame();
    EXPECT_FALSE(drawn) << "texts made ahead redrew the idle screen";

    // The panel opens growing from half size, as panels do: its first frame asks for the
    // texts at rest to stand in while they scale.
    panel->SetActive(true);
    panel->transform.localScale = {0.5f, 0.5f, 1};
    engine.Frame(1.0 / 30);
    renderer.Draw(engine, area, true);
    if (ahead)
      EXPECT_EQ(renderer.texts().madeThisFrame(), 0);
    else
      EXPECT_EQ(renderer.texts().madeThisFrame(), 3);
  }
}

}  // namespace
}  // namespace mm::sdl
