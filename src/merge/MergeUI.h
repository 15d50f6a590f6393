// MergeUI: the screen part of the merge view, shared by the four machines. While a machine's
// close-up shows it keeps the title, the progress bar toward the next machine level with the
// current and the next item, the production value, the direct-buy button with its live price
// and its two looks, the bin's sale text, the turning cogs and the belts of the production
// row, the empty-production indicators, the shop alert and the prestige star. Texts are set
// only when the shown string changes, so a steady screen composes no text.
// Owns: the view's shown state (progress animation, shop alerts, last production values, the
// empty-slot colour clock). Relies on: MergeController, MergeMachine, ShopInterface,
// MachineShopRules, ItemData, PlayerStats, Currency, UIMain (styles, menus), the scene context
// (it provides itself; the scene connects the merge and controller links to it).
#pragma once
#include <array>
#include <string>
#include <vector>

#include "core/ItemData.h"
#include "platform/math/Vec.h"
#include "platform/scene/Component.h"
#include "platform/scene/Scene.h"
#include "platform/tweens/Tweens.h"

namespace mm {

class Animator;
class Button;
class Image;
class Text;
class MergeController;
class MergeMachine;
class MachineSideNav;
class MachinePanel;
class ShopInterface;
class SpriteRenderer;
class ParticleSystem;

class MergeUI : public ComponentT<MergeUI> {
 public:
  static constexpr int MACHINES = 4;
  static constexpr int PRODUCTION_SLOTS = 3;
  static constexpr float PROGRESS_WAIT = 0.25f;   // before the bar starts to fill
  static constexpr float PROGRESS_SPEED = 0.5f;   // bar fill per second
  static constexpr float GRADIENT_SPEED = 0.25f;  // a 4 s empty-slot colour cycle
  static constexpr float COG_DEGREES_PER_SECOND = 90.0f;
  static constexpr float INCOME_POP = 0.3f;
  static constexpr float BIN_RISE = 100.0f;
  static constexpr int BOOST_PLAYER_LEVEL = 3;
  static constexpr int BOOST_MENU = 2;  // the boost menu of the main interface

  // ---- state ----
  int machineIndex = 0;
  MergeController* openedController = nullptr;
  ShopInterface* shopInterface = nullptr;
  float currPerc = 0, targetPerc = 0;
  bool percCoRunning = false;
  int itemTier = 0;
  ItemCard itemCard;
  std::array<int, MACHINES> shopAlertStatus{};
  std::array<double, MACHINES> machineProdAmounts{};
  bool beltsAnimating = true;
  float currGradientT = 0;
  std::vector<Color> emptyGradient;  // evenly spaced keys over one cycle, first = last
  std::array<std::string, 2> buttonStateSprites{"ui/button/green", "ui/button/grey"};

  // ---- the view (set by the scene) ----
  std::array<GameObject*, 2> machineInfoBgs{};  // without prestige, with prestige
  Image* machineImage = nullptr;
  std::array<std::string, MACHINES> machineSprites{};
  Image* backgroundImage = nullptr;
  std::array<Text*, 2> titleTexts{};
  GameObject* progressBar = nullptr;  // bar, white under-fill, texts
  Image* progressFill = nullptr;
  Image* progressWhiteFill = nullptr;
  std::array<Text*, 2> progressTexts{};
  Image* nextItemImage = nullptr;
  Image* prevItemImage = nullptr;
  GameObject* beam = nullptr;  // the glow of a full bar
  std::array<Text*, 2> incomeTexts{};
  GameObject* incomePop = nullptr;
  Button* directBuyButton = nullptr;
  Image* directBuyImage = nullptr;  // the button's face: buttonStateSprites
  Image* directBuyItem = nullptr;
  Text* directBuyPrice = nullptr;
  Image* shopPreviewImage = nullptr;
  Text* shopPreviewPrice = nullptr;
  GameObject* shopAlert = nullptr;
  Text* binText = nullptr;
  Image* binImage = nullptr;
  GameObject* prestigeStar = nullptr;
  Text* prestigeText = nullptr;
  GameObject* boostButton = nullptr;
  MachineSideNav* sideNav = nullptr;
  MachinePanel* machinePanel = nullptr;

  // ---- the open machine's world parts (found in its close-up at opening) ----
  std::array<GameObject*, PRODUCTION_SLOTS> productionPaths{};  // empty-production trails
  std::array<std::vector<GameObject*>, PRODUCTION_SLOTS> cogs{};
  std::array<ParticleSystem*, PRODUCTION_SLOTS> prodSlotPS{};
  std::vector<Animator*> beltAnimators;

  void SetupOnOpening(ShopInterface* _shopInterface, MergeController* _controller,
                      int _machineIndex, int _machineLevel);
  void UpdateProgressBar(bool _instant, float _newPerc, int _machineLevel);
  void UpdateValueText(const std::vector<double>& _productionItems);
  void ToggleShopAlert(int _machineID, bool _flag);
  void TriggerBinUI(double _sellAmount);
  void ShowEmptyProdIndicators(bool _flag, int _index);
  Color GetEmptyGradient() const;
  void ForcePrestigeUICheck();
  void FeedbackProductionEarningsChange(bool _animate);
  void CloseUI();
  void PlayProductionParticles(int _k);

  // What the direct-buy button shows now: the price of the fixed tier at its saved count.
  double DirectBuyPrice() const;
  bool DirectBuyAffordable() const;
  // "<p>% to <material> lvl <L + 2>", p at most 99; a full bar reads
  // "Merge to reach <material> lvl <L + 2>".
  static std::string ProgressText(float _perc, int _machineIndex, int _machineLevel);
  // "<material> Merge Machine Lv.<L + 1>".
  static std::string TitleText(int _machineIndex, int _machineLevel);
  // The same texts written over `_out`, which keeps its room: the view rewrites them for
  // every good it makes.
  static void WriteProgressText(std::string& _out, float _perc, int _machineIndex,
                                int _machineLevel);
  static void WriteTitleText(std::string& _out, int _machineIndex, int _machineLevel);

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  // The interface closes the merge view (InterfaceLinks::closeMergeInterface).
  void CloseFromInterface();
  const char* TypeName() const override { return "MergeUI"; }

 private:
  MergeMachine* OpenMachine() const;
  void GatherMachineParts(MergeMachine* _machine);
  void SetPrestige(int _shownCount);
  void SetProgressTexts(float _perc, int _machineLevel);
  void SetFills(float _coloured, float _white);
  void TriggerBeam(bool _on);
  Routine ProgressRoutine();
  Sequence binSeq_, incomeSeq_;
  float incomeScale_ = 1;
  std::string textScratch_;  // the progress and title texts as they are written
};

// Sets a text only when the string differs: a text that is set again unchanged is not
// composed again.
void SetShownText(Text* _text, const std::string& _value);

}  // namespace mm
