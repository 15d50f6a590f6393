// The analytics the game sends from its main scene: one table of situations, each played once
// on a freshly booted game. A situation must send exactly the events listed (name, value or
// severity and message, in order); doing it again (a second tap, a reward reported twice)
// must send nothing more, and neither must starting the game again on the same save.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "core/Currency.h"
#include "core/SaveData.h"
#include "core/SceneContext.h"
#include "merge/Item.h"
#include "merge/MachineAccessPoint.h"
#include "merge/MergeController.h"
#include "merge/MergeMachine.h"
#include "merge/MergePrompts.h"
#include "merge/MergeSlot.h"
#include "platform/camera/Camera.h"
#include "platform/scene/Scene.h"
#include "platform/services/Analytics.h"
#include "progression/PlayerStats.h"
#include "rewards/ClaimPanelUI.h"
#include "rewards/GoldenDropUI.h"
#include "rewards/MultiDropUI.h"
#include "rewards/Reward.h"
#include "scenes/GameScenes.h"
#include "support/CoreFixture.h"
#include "support/MainSceneBoot.h"
#include "ui/OpenInterfaceQuery.h"
#include "ui/UIMain.h"

namespace mm {
namespace {

// One expected event: a design event (value absent when the event has none) or an error event.
struct Sent {
  AnalyticsEvent::Kind kind = AnalyticsEvent::Kind::Design;
  std::string text;
  std::optional<double> value;
  ErrorSeverity severity = ErrorSeverity::Debug;
};
Sent Design(std::string _name, std::optional<double> _value = 1.0) {
  return {AnalyticsEvent::Kind::Design, std::move(_name), _value, ErrorSeverity::Debug};
}
Sent Error(ErrorSeverity _severity, std::string _message) {
  return {AnalyticsEvent::Kind::Error, std::move(_message), std::nullopt, _severity};
}

std::string Describe(const AnalyticsEvent& _e) {
  if (_e.kind == AnalyticsEvent::Kind::Error)
    return std::string(SeverityName(_e.severity)) + " '" + _e.message + "'";
  return "design '" + _e.name + "'" + (_e.value ? " " + std::to_string(*_e.value) : "");
}
std::string Describe(const Sent& _s) {
  AnalyticsEvent e;
  e.kind = _s.kind;
  e.name = e.message = _s.text;
  e.value = _s.value;
  e.severity = _s.severity;
  return Describe(e);
}

class AnalyticsEventsTest;
using Play = std::function<void(AnalyticsEventsTest&)>;

struct Situation {
  const char* what;
  Play act;                // the player's action, once
  std::vector<Sent> sent;  // what it sends
  Play again = nullptr;    // the same action repeated, which must send nothing
};

// Failures name the situation, not its bytes.
void PrintTo(const Situation& _s, std::ostream* _os) { *_os << _s.what; }

// Shown while a menu is open, as the board test does: the interface counts it as open.
struct MenuUp : OpenInterfaceQuery {
  bool IsInterfaceOpen() const override { return true; }
};

class AnalyticsEventsTest : public CoreTest, public ::testing::WithParamInterface<Situation> {
 public:
  void Boot() {
    ASSERT_NO_FATAL_FAILURE(test::BootToMainScene(engine()));
    // A player past the intro; the levels below are set straight, not played up to.
    SaveData::SaveSet("introTutorial", 1);
  }
  void Seconds(double _s) { engine().RunFor(_s); }
  template <class T>
  T* Find() {
    return SceneContext::Of(*engine().activeScene()).Find<T>();
  }

  MergeMachine* Machine(int _m) { return Find<MachineAccessPoint>()->machines[size_t(_m)]; }
  // Opens machine `_m`, puts two unwrapped items of `_tier` into the given cells and drags the
  // first onto the second, as a finger would. False when the merge did not happen.
  bool Merge(int _m, int _tier, int _from, int _to) {
    MergeMachine* machine = Machine(_m);
    if (!Find<MergeController>()->machineOpen || Find<MergeController>()->machine != machine) {
      Find<MergeController>()->OpenMergeInterface(machine);
      Seconds(0.5);
    }
    for (int cell : {_from, _to}) {
      MergeSlot* slot = machine->slots[size_t(cell)];
      if (slot->slotItem) return false;
      slot->SetItem(machine->MakeItem(_tier, Wrapper::None, 0, {}));
    }
    const std::string name = machine->gameObject()->name + "/Slot ";
    Pointer(InputEvent::Type::PointerDown, name + std::to_string(_from));
    Pointer(InputEvent::Type::PointerMove, name + std::to_string(_to));
    Pointer(InputEvent::Type::PointerUp, name + std::to_string(_to));
    Seconds(2);
    const Item* made = machine->slots[size_t(_to)]->slotItem;
    return !machine->slots[size_t(_from)]->slotItem && made && made->tier == _tier + 1;
  }
  void BuyFromMachine(int _m, int _count) {
    Find<MergeController>()->OpenMergeInterface(Machine(_m));
    Seconds(0.5);
    Currency::AddCurrency(CurrencyType::Money, 1e9);
    for (int i = 0; i < _count; ++i) {
      Find<MergeController>()->BuySingleItemButton();
      Seconds(0.2);
    }
  }
  void SetGems(double _gems) {
    Currency::AddCurrency(CurrencyType::Gems, _gems - Currency::currentGems);
  }
  GoldenDropUI* GoldenDrop() {
    GoldenDropUI* found = nullptr;
    engine().activeScene()->ForEachComponent([&](Component& _c) {
      if (!found) found = dynamic_cast<GoldenDropUI*>(&_c);
    });
    return found;
  }
  // A watched advert: one becomes ready, `_press` asks for it, the player watches it through.
  void WatchAdvert(const std::function<void()>& _press) {
    doubles().adverts->FireInitialised();
    doubles().adverts->MakeReady();
    _press();
    Seconds(0.1);
    doubles().adverts->FinishShow(true);
    Seconds(0.5);
  }
  // The tap-bonus prompt of the merge view, shown once.
  void ShowPrompt(bool _menuOpen) {
    GameObject* host = engine().activeScene()->CreateObject("PromptHost");
    auto* prompts = host->AddComponent<MergePrompts>();
    prompts->prompt = engine().activeScene()->CreateObject("Prompt", host);
    Seconds(0.1);
    MenuUp menu;
    if (_menuOpen) SceneContext::FindActive<UIMain>()->AddOpenInterface(&menu);
    prompts->ActivateNotification(true, PromptType::Sun);
    if (_menuOpen) SceneContext::FindActive<UIMain>()->RemoveOpenInterface(&menu);
    Seconds(0.5);
  }
  void RaiseLevelFrom(int _level) {
    PlayerStats::playerLevel = _level;
    PlayerStats::playerXP = 0;
    PlayerStats::GiveXP(PlayerStats::ReturnXPLevel() + 1);
    Seconds(1);
  }
  void ClaimWithoutButton(bool _secondForm) {
    SceneContext::FindActive<ClaimPanelUI>()->claimButton = nullptr;
    Reward reward;
    reward.SetupReward(RewardType::Gems, 5, true);
    if (_secondForm)
      SceneContext::FindActive<ClaimPanelUI>()->SetupClaimPanel(reward, Action());
    else
      SceneContext::FindActive<ClaimPanelUI>()->SetupClaimPanel(reward);
    Seconds(0.5);
  }

  // Design and error events sent from `_from` on.
  std::vector<std::string> SentSince(size_t _from) {
    std::vector<std::string> out;
    const auto& all = analytics().events;
    for (size_t i = _from; i < all.size(); ++i) out.push_back(Describe(all[i]));
    return out;
  }
  size_t Count() { return analytics().events.size(); }

 private:
  void Pointer(InputEvent::Type _type, const std::string& _name) {
    GameObject* o = engine().activeScene()->Find(_name);
    ASSERT_NE(o, nullptr) << _name;
    engine().inputQueue().Push({_type, Camera::WorldToScreenPoint(o->position().xy())});
    engine().Frame(1.0 / 30.0);
    engine().Frame(1.0 / 30.0);
  }
};

const Situation SITUATIONS[] = {
    // Levels: the milestones only, each once.
    {"level 5 reached",
     [](auto& t) { t.RaiseLevelFrom(4); },
     {Design("Progression:PlayerLevel 5")}},
    {"level 20 reached",
     [](auto& t) { t.RaiseLevelFrom(19); },
     {Design("Progression:PlayerLevel 20")}},
    {"level 6 reached", [](auto& t) { t.RaiseLevelFrom(5); }, {}},

    // Discoveries: every fifth tier, named by material, the first time only.
    {"Iron tier 5 made",
     [](auto& t) {
       PlayerStats::playerLevel = 30;
       ASSERT_TRUE(t.Merge(0, 4, 0, 1));
     },
     {Design("Progression : Item Discovered Iron5")},
     [](auto& t) {
       SceneContext::FindActive<UIMain>()->CloseAllPopups();
       t.Seconds(1);
       ASSERT_TRUE(t.Merge(0, 4, 2, 3));
     }},
    {"Copper tier 10 made",
     [](auto& t) {
       PlayerStats::playerLevel = 30;
       ASSERT_TRUE(t.Merge(1, 9, 0, 1));
     },
     {Design("Progression : Item Discovered Copper10")}},
    {"Iron tier 3 made",
     [](auto& t) {
       PlayerStats::playerLevel = 30;
       ASSERT_TRUE(t.Merge(0, 2, 0, 1));
     },
     {}},

    // The machine shop puts its advert offer up on every third purchase while it is down.
    {"three machine purchases",
     [](auto& t) { t.BuyFromMachine(0, 3); },
     {Design("Monetisation: Merge Machine advert in shop offerd", std::nullopt)},
     [](auto& t) { t.BuyFromMachine(0, 3); }},

    // The offers: seen when they open, then the way they were paid.
    {"sale paid with gems",
     [](auto& t) {
       t.SetGems(10);
       SceneContext::FindActive<MultiDropUI>()->SetupMultiDrop(8, 0, 2, false, 0);
       t.Seconds(1.7);
       SceneContext::FindActive<MultiDropUI>()->GemButton();
     },
     {Design("Monetisation:ItemsOnSale:Seen"), Design("Monetisation:ItemsOnSale:Gem")},
     [](auto&) { SceneContext::FindActive<MultiDropUI>()->GemButton(); }},
    {"sale paid with an advert",
     [](auto& t) {
       SceneContext::FindActive<MultiDropUI>()->SetupMultiDrop(4, 0, 1, false, 0);
       t.Seconds(1.7);
       t.WatchAdvert([] { SceneContext::FindActive<MultiDropUI>()->AdvertButton(); });
     },
     {Design("Monetisation:ItemsOnSale:Seen"), Design("Monetisation:ItemsOnSale:Ad")},
     [](auto&) { SceneContext::FindActive<MultiDropUI>()->AdvertSeen(); }},
    {"sale refused for want of gems",
     [](auto& t) {
       t.SetGems(3);
       SceneContext::FindActive<MultiDropUI>()->SetupMultiDrop(8, 0, 2, false, 0);
       t.Seconds(1.7);
       SceneContext::FindActive<MultiDropUI>()->GemButton();
     },
     {Design("Monetisation:ItemsOnSale:Seen")}},
    {"golden drop paid with gems",
     [](auto& t) {
       t.SetGems(10);
       t.GoldenDrop()->SetupMultiDrop(2, 0, 1, true, 0);
       t.Seconds(1.7);
       t.GoldenDrop()->GemButton();
     },
     {Design("Monetisation:GoldenBox:Seen"), Design("Monetisation:GoldenBox:Gem")},
     [](auto& t) { t.GoldenDrop()->GemButton(); }},
    {"golden drop paid with an advert",
     [](auto& t) {
       t.GoldenDrop()->SetupMultiDrop(2, 0, 1, true, 0);
       t.Seconds(1.7);
       t.WatchAdvert([&t] { t.GoldenDrop()->AdvertButton(); });
     },
     {Design("Monetisation:GoldenBox:Seen"), Design("Monetisation:GoldenBox:Ad")},
     [](auto& t) { t.GoldenDrop()->AdverSeen(); }},

    // The merge view's prompt counts as seen when it comes up over an open menu.
    {"prompt shown over a menu",
     [](auto& t) { t.ShowPrompt(true); },
     {Design("Monetisation: Merge Machine Notification Seen")}},
    {"prompt shown with nothing open", [](auto& t) { t.ShowPrompt(false); }, {}},

    // A claim panel without its button still opens, and says so.
    {"claim set up without a button",
     [](auto& t) { t.ClaimWithoutButton(false); },
     {Error(ErrorSeverity::Info, "Claim Panel Button is null - A")}},
    {"claim with an action set up without a button",
     [](auto& t) { t.ClaimWithoutButton(true); },
     {Error(ErrorSeverity::Info, "Claim Panel Button is null - B")}},
};

TEST_P(AnalyticsEventsTest, SendsItsEventsOnceAndNoneOnARepeatOrARestart) {
  const Situation& s = GetParam();
  Boot();
  Seconds(0.5);
  const size_t before = Count();
  s.act(*this);
  if (HasFatalFailure()) return;
  std::vector<std::string> expected;
  for (const Sent& e : s.sent) expected.push_back(Describe(e));
  EXPECT_EQ(SentSince(before), expected);

  const size_t afterAct = Count();
  if (s.again) {
    s.again(*this);
    if (HasFatalFailure()) return;
    Seconds(1);
    EXPECT_EQ(SentSince(afterAct), std::vector<std::string>{}) << "done again";
  }
  const size_t afterAgain = Count();
  engine().LoadScene(kSplashSceneIndex);
  engine().RunFor(1.5);
  ASSERT_EQ(engine().activeScene()->name(), "MainScene");
  EXPECT_EQ(SentSince(afterAgain), std::vector<std::string>{}) << "after a restart";
}

std::string CaseName(const ::testing::TestParamInfo<Situation>& _info) {
  std::string name;
  bool upper = true;
  for (const char* c = _info.param.what; *c; ++c) {
    if (*c == ' ') {
      upper = true;
      continue;
    }
    if (!std::isalnum(static_cast<unsigned char>(*c))) continue;
    name += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(*c))) : *c;
    upper = false;
  }
  return name;
}

INSTANTIATE_TEST_SUITE_P(Situations, AnalyticsEventsTest, ::testing::ValuesIn(SITUATIONS),
                         CaseName);

}  // namespace
}  // namespace mm
