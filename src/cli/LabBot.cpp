// The lab's player: what it looks at, what it chooses, and the taps and drags that do it.
#include "cli/LabBot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "app/SceneIndex.h"
#include "cli/GameStateDump.h"
#include "cli/Script.h"
#include "core/Currency.h"
#include "core/GameConstants.h"
#include "core/ItemData.h"
#include "core/SceneContext.h"
#include "factory/DispenserManager.h"
#include "factory/Drone.h"
#include "factory/Extractor.h"
#include "factory/ExtractorUpgradeUI.h"
#include "factory/Inserter.h"
#include "factory/InserterUI.h"
#include "factory/StoreUpgrade.h"
#include "merge/Item.h"
#include "merge/MachineAccessPoint.h"
#include "merge/MergeController.h"
#include "merge/MergeMachine.h"
#include "merge/MergeRules.h"
#include "merge/MergeSlot.h"
#include "merge/MergeUI.h"
#include "merge/UpgradeCatalogue.h"
#include "platform/camera/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/ui/UI.h"
#include "progression/OfflineEarnings.h"
#include "progression/PlayerStats.h"
#include "progression/PrestigeSystem.h"
#include "rewards/Quest.h"
#include "rewards/QuestManager.h"
#include "rewards/Reward.h"
#include "rewards/SlotMachine.h"
#include "rewards/SpinManager.h"
#include "rewards/TapBonusUI.h"
#include "rewards/TapEventsManager.h"
#include "ui/PanelOpener.h"
#include "ui/ScreenScroller.h"
#include "ui/UIMain.h"

namespace mm::lab {
namespace {

constexpr int MACHINES = 4;
constexpr int TOP_LEVEL = GameConstants::PRESTIGE_ITEM_REQUIRED;
constexpr int WARP_GEMS = 45;
constexpr int WARP_LEVEL = 11;
constexpr int DRONE_LEVEL = 12;
constexpr int SLOT_LEVEL = 6;
constexpr int BATTERY_GEMS = 3;
constexpr int SLOT_LOOKS = 600;  // about three minutes at the slot machine in one go, at most
constexpr int BUYS_PER_VISIT_TO_A_PANEL = 12;  // taps on one panel's buy button in one go

std::string Material(int _m) { return GameConstants::ReturnMaterialName(_m); }
std::string MachineName(int _m) { return "Merge" + Material(_m); }

// The pop-ups' own ways out, in the order a player meets them.
constexpr const char* POPUP_BUTTONS[] = {
    "LevelUpPanel/Claim", "ClaimPanel/Claim",  "NewItem/Close",
    "NewStore/Close",     "InfoMessage/Close", "CoinBox/Close",
    "MultiDrop/Close",    "GoldenDrop/Close",  "CashRedirect/No",
};
constexpr const char* MENU_CLOSERS[] = {
    "Upgrades/Close",
    "Quests/Close",
    "Profile/Close",
    "Boost/Close",
    "Shop/Close",
    "Drone/Close",
    "Settings/Close",
    "SlotMachine/Close",
    "Extractor/Close",
    "ExtractorUpgradeUI/Close",
    "InserterUI/Close",
    "StoreUpgradeUI/Close",
    "MergeView/ItemShop/Shop/Body/Close",
};

// MM_LAB_TRACE=1 prints every tap and drag the bot makes, with the seconds played.
bool Tracing() {
  static const bool on = std::getenv("MM_LAB_TRACE") != nullptr;
  return on;
}

bool Tappable(Engine& _engine, const std::string& _name) {
  Vec2 p;
  return ScreenPositionOf(_engine, _name, p) && TapProblemAt(_engine, _name, p).empty();
}

MachineAccessPoint* Machines() {
  SceneContext* c = SceneContext::Active();
  return c ? c->Find<MachineAccessPoint>() : nullptr;
}

int NewestOpenMachine() {
  int newest = 0;
  if (MachineAccessPoint* access = Machines())
    for (int m = 0; m < MACHINES; ++m)
      if (access->machines[m] && !access->machines[m]->MergeDisabled()) newest = m;
  return newest;
}

// A board as the bot reads it: the free items by tier and cell, the production row.
struct BoardView {
  std::vector<int> freeCells;                  // empty, unlocked cells
  std::vector<std::pair<int, int>> free;       // (tier, cell) of items it may move
  std::vector<std::pair<int, int>> producing;  // (tier, production slot k) of busy slots
  std::vector<int> emptyProduction;            // open, empty production slots
  std::vector<int> ghostCellOfSlot;            // production slot k -> the cell of its ghost
  int moneyBoxCell = -1;
  int boxedCell = -1;  // a wrapped item: a press unwraps it
};

BoardView Read(const MergeMachine& _m) {
  BoardView v;
  const int cells = _m.CellCount();
  for (int i = 0; i < cells; ++i) {
    const MergeSlot* s = _m.slots[static_cast<size_t>(i)];
    if (s->state == SlotState::Locked) continue;
    if (s->inProductionSlot) continue;
    const Item* item = s->slotItem;
    if (!item) {
      v.freeCells.push_back(i);
      continue;
    }
    if (item->isMoneyBox) {
      v.moneyBoxCell = i;
      continue;
    }
    if (item->isBoxed || item->isGoldenBoxed) {
      v.boxedCell = i;
      continue;
    }
    if (item->retiring) continue;
    v.free.push_back({item->tier, i});
  }
  const int slots = static_cast<int>(_m.productionSlotsIndex.size());
  v.ghostCellOfSlot.assign(static_cast<size_t>(slots), -1);
  for (int k = 0; k < slots; ++k) {
    const MergeSlot* s = _m.ProductionSlot(k);
    if (!s || s->state == SlotState::Locked) continue;
    if (s->slotItem) {
      v.producing.push_back({s->slotItem->tier, k});
      for (int i = 0; i < cells; ++i)
        if (_m.slots[static_cast<size_t>(i)]->productionSlotStore == s) v.ghostCellOfSlot[k] = i;
    } else {
      v.emptyProduction.push_back(k);
    }
  }
  std::sort(v.free.begin(), v.free.end());
  std::sort(v.producing.begin(), v.producing.end());
  return v;
}

}  // namespace

double Bot::Budget(double _share) const { return saving_ ? 0 : Currency::currentCash * _share; }

void Bot::Tap(const std::string& _name, double _after) {
  Do(
      [this, _name](Engine& _e) {
        Vec2 p;
        if (!ScreenPositionOf(_e, _name, p) || !TapProblemAt(_e, _name, p).empty()) {
          ++journal_.failedTaps;
          if (Tracing())
            std::fprintf(stderr, "%9.1f refused: %s\n", played_,
                         TapProblemAt(_e, _name, p).c_str());
          return Result::Abort;
        }
        if (Tracing()) std::fprintf(stderr, "%9.1f tap %s\n", played_, _name.c_str());
        _e.inputQueue().Push({InputEvent::Type::PointerDown, p});
        _e.inputQueue().Push({InputEvent::Type::PointerUp, p});
        return Result::Next;
      },
      _after);
}

void Bot::Drag(const std::string& _from, const std::string& _to) {
  if (Tracing()) std::fprintf(stderr, "%9.1f drag %s -> %s\n", played_, _from.c_str(), _to.c_str());
  auto at = [this](const std::string& _name, InputEvent::Type _type, bool _press) {
    return [this, _name, _type, _press](Engine& _e) {
      Vec2 p;
      if (!ScreenPositionOf(_e, _name, p) || (_press && !TapProblemAt(_e, _name, p).empty())) {
        ++journal_.failedTaps;
        if (!_press) _e.inputQueue().Push({InputEvent::Type::PointerUp, p});
        return Result::Abort;
      }
      _e.inputQueue().Push({_type, p});
      return Result::Next;
    };
  };
  Do(at(_from, InputEvent::Type::PointerDown, true), 0.1);
  Do(at(_to, InputEvent::Type::PointerMove, false), 0.1);
  Do(at(_to, InputEvent::Type::PointerUp, false), 0.2);
}

void Bot::Wait(double _seconds) {
  Do([](Engine&) { return Result::Next; }, _seconds);
}

void Bot::Do(std::function<Result(Engine&)> _act, double _after) {
  plan_.push_back({std::move(_act), _after});
}

void Bot::Step(Engine& _engine, double _playedBefore) {
  played_ = _playedBefore + _engine.time().time;
  if (_engine.time().time < waitUntil_) return;
  if (plan_.empty()) Think(_engine);
  if (plan_.empty()) return;
  PlanStep& step = plan_.front();
  const double after = step.after;
  switch (step.act(_engine)) {
    case Result::Next: plan_.pop_front(); break;
    case Result::Repeat: break;
    case Result::Abort: plan_.clear(); break;
  }
  waitUntil_ = _engine.time().time + after;
}

bool Bot::ClosePopups(Engine& _engine) {
  SceneContext* context = SceneContext::Active();
  UIMain* ui = context->Find<UIMain>();
  if (Tappable(_engine, "OfflineEarnings/Collect")) {
    OfflineEarnings* offline = context->Find<OfflineEarnings>();
    if (offline && offline->CurrentOffer() && !collected_) {
      collected_ = true;
      const OfflineOffer offer = *offline->CurrentOffer();
      journal_.offline.push_back({played_, offer.seconds, offer.amount, incomeAtLeave});
      buyBudget_ += offer.amount * policy_.offlineBuyShare;
    }
    Tap("OfflineEarnings/Collect", 0.5);
    return true;
  }
  // A visitor's offer: taken when free, else "No thanks" (its gems go to warps, its advert
  // is never watched).
  // (Its pop-up is asked first: a look-up by name costs more than the whole look otherwise.)
  TapBonusUI* tapBonus = context->Find<TapBonusUI>();
  const bool offerShown = tapBonus && tapBonus->IsShowing();
  if (offerShown && Tappable(_engine, "TapBonus/Free")) {
    Tap("TapBonus/Free", 0.5);
    Do(
        [this](Engine&) {
          if (TapBonusUI* popup = SceneContext::Active()->Find<TapBonusUI>()) {
            ++journal_.side.visitorsTaken;
            switch (popup->currPrompt.rewardType) {
              case RewardType::Coins: journal_.side.visitorCash += popup->OfferedAmount(); break;
              case RewardType::IncomeMultiplier: ++journal_.side.visitorBoosts; break;
              case RewardType::GoldenBoxes: ++journal_.side.visitorBoxes; break;
              default: break;
            }
          }
          return Result::Next;
        },
        0.0);
    return true;
  }
  if (offerShown && Tappable(_engine, "TapBonus/Close")) {
    Tap("TapBonus/Close", 0.5);
    return true;
  }
  for (const char* name : POPUP_BUTTONS)
    if (Tappable(_engine, name)) {
      Tap(name, 0.3);
      return true;
    }
  // Something on show that cannot be closed yet (a close that unlocks after its animation, a
  // golden box leaving by itself, the offline pop-up's collect still hidden): wait for it.
  if (ui && !PopupsOnShow(*ui).empty()) {
    Wait(0.25);
    return true;
  }
  return false;
}

bool Bot::CloseMenus(Engine& _engine) {
  for (const char* name : MENU_CLOSERS)
    if (Tappable(_engine, name)) {
      Tap(name, 0.5);
      return true;
    }
  return false;
}

void Bot::Think(Engine& _engine) {
  Scene* scene = _engine.activeScene();
  if (!scene || scene->name() != kMainSceneName || !SceneContext::Active()) {
    Wait(0.2);
    return;
  }
  if (ClosePopups(_engine)) return;
  if (!policy_.play) {
    // Opens, collects, leaves: once nothing waits on screen the visit is over.
    if (_engine.time().time > 3) done_ = true;
    Wait(0.5);
    return;
  }
  SceneContext* context = SceneContext::Active();
  QuestManager* quests = context->Find<QuestManager>();
  UIMain* ui = context->Find<UIMain>();
  // The quest book open: claim what is finished, one at a time, then close it.
  if (quests && ui && ui->IsMenuOpen(static_cast<int>(MenuIndex::Quests))) {
    for (auto* list : {&quests->dailyQuests, &quests->achievements})
      for (Quest* q : *list)
        if (q && q->Completed() && !q->Hidden() && !q->comingSoon) {
          // The list scrolls; the card's own button is pressed the way tools press it.
          Do(
              [this, q](Engine&) {
                if (q->rewardToGive == RewardType::Battery)
                  journal_.side.questBatteries += q->rewardAmount;
                q->PressClaimReward();
                ++journal_.questClaims;
                return Result::Next;
              },
              1.0);
          return;
        }
  }
  if (CloseMenus(_engine)) return;

  MergeController* controller = context->Find<MergeController>();
  MachineAccessPoint* access = Machines();
  if (!controller || !access) {
    Wait(0.5);
    return;
  }
  const bool viewOpen = controller->machineOpen && controller->machine;
  CountPulls();
  if (policy_.visitors && OpenVisitor(_engine, viewOpen)) return;

  // The eager prestige player saves while a line at the top waits for its price.
  saving_ = false;
  if (policy_.prestige == PrestigeRule::Eager)
    if (PrestigeSystem* prestige = context->Find<PrestigeSystem>())
      for (int m = 0; m < MACHINES; ++m)
        if (access->machines[m] && access->machines[m]->machineLevel >= TOP_LEVEL &&
            Currency::currentCash < prestige->ReturnPrestigeCost(m))
          saving_ = true;

  if (nextRound_ < 0) nextRound_ = played_ + policy_.upgradeRoundSeconds;
  if (played_ >= nextRound_) {
    // The floor's panels open from the world: the merge view closes first.
    if (viewOpen) {
      Tap("MergeView/Close", 1.2);
      return;
    }
    nextRound_ = played_ + policy_.upgradeRoundSeconds;
    PlanUpgradeRound(_engine);
    if (!plan_.empty()) return;
  }

  if (!viewOpen) {
    if (Tappable(_engine, MachineName(0))) {
      Tap(MachineName(0), 1.5);
    } else {
      PlanWorldTap(MachineName(0));
    }
    return;
  }
  MergeMachine& here = *controller->machine;
  const int newest = NewestOpenMachine();

  // The buyer's offline share goes on the newest machine's direct buys first.
  if (buyBudget_ > 0) {
    if (here.machineID != newest) {
      GoToMachine(_engine, here.machineID, newest);
      return;
    }
    MergeUI* mergeUI = context->Find<MergeUI>();
    const double price = mergeUI ? mergeUI->DirectBuyPrice() : 0;
    if (mergeUI && price <= buyBudget_ && price <= Currency::currentCash &&
        !Read(here).freeCells.empty() && Tappable(_engine, "MergeView/DirectBuy")) {
      buyBudget_ -= price;
      ++journal_.directBuys;
      Tap("MergeView/DirectBuy", 0.15);
      return;
    }
    // What cannot be spent now (a full board, the price above the rest) is not kept for later.
    if (Read(here).freeCells.empty() || price > buyBudget_) buyBudget_ = 0;
  }

  if (PlanPrestige(_engine, here)) return;
  // The newest line carries the factory: an open production slot of its with an item to fill
  // it calls the bot back from an older line's board.
  if (here.machineID != newest && access->machines[newest]) {
    const BoardView v = Read(*access->machines[newest]);
    if (!v.emptyProduction.empty() && !v.free.empty()) {
      GoToMachine(_engine, here.machineID, newest);
      return;
    }
  }
  if (BoardWork(_engine, here, true)) return;
  // Nothing to do here: the nearest open machine with work, newest first.
  for (int m = newest; m >= 0; --m) {
    if (m == here.machineID || !access->machines[m] || access->machines[m]->MergeDisabled())
      continue;
    if (BoardWork(_engine, *access->machines[m], false)) {
      GoToMachine(_engine, here.machineID, m);
      return;
    }
  }
  if (Tracing()) {
    const BoardView v = Read(here);
    std::fprintf(stderr, "%9.1f idle on %d: %zu free cells, %zu items, %zu producing, cash %g\n",
                 played_, here.machineID, v.freeCells.size(), v.free.size(), v.producing.size(),
                 Currency::currentCash);
  }
  Wait(0.5);
}

// The board's next move on `_machine`; with `_act` false only whether there is one.
bool Bot::BoardWork(Engine& _engine, MergeMachine& _machine, bool _act) {
  BoardView v = Read(_machine);
  const int m = _machine.machineID;
  const int lastTier = ItemData::GetLastTierIndex(m);
  const std::string name = MachineName(m);
  auto cell = [&](int _i) { return name + "/Slot " + std::to_string(_i); };
  // The visitor's notice lies over a corner of the board while it shows: the cells under it are
  // out of reach until it goes, as they are for a player's finger.
  TapEventsManager* visitors = SceneContext::Active()->Find<TapEventsManager>();
  if (_act && visitors && visitors->mergePromptActive &&
      Tappable(_engine, "VisitorNotice/Prompt")) {
    // The board stands still under the notice: its covered cells are looked up once a second.
    const double now = _engine.time().time;
    if (coveredMachine_ != m || now - coveredAt_ > 1.0 || now < coveredAt_) {
      coveredMachine_ = m;
      coveredAt_ = now;
      coveredCells_.assign(_machine.slots.size(), false);
      for (int i = 0; i < _machine.CellCount(); ++i)
        coveredCells_[static_cast<size_t>(i)] = !Tappable(_engine, cell(i));
    }
    auto covered = [&](int _i) {
      return _i >= 0 && static_cast<size_t>(_i) < coveredCells_.size() &&
             coveredCells_[static_cast<size_t>(_i)];
    };
    std::erase_if(v.free, [&](const std::pair<int, int>& _f) { return covered(_f.second); });
    std::erase_if(v.freeCells, covered);
    if (v.moneyBoxCell >= 0 && covered(v.moneyBoxCell)) v.moneyBoxCell = -1;
    if (v.boxedCell >= 0 && covered(v.boxedCell)) v.boxedCell = -1;
    for (int& ghost : v.ghostCellOfSlot)
      if (ghost >= 0 && covered(ghost)) ghost = -1;
  }
  auto production = [&](int _k) { return name + "/Production " + std::to_string(_k); };

  if (v.moneyBoxCell >= 0) {
    if (_act) Tap(cell(v.moneyBoxCell), 0.5);
    return true;
  }
  if (v.boxedCell >= 0) {
    if (_act) Tap(cell(v.boxedCell), 0.3);
    return true;
  }
  // Merges, the lowest pair first.
  for (size_t i = 0; i + 1 < v.free.size(); ++i)
    if (v.free[i].first == v.free[i + 1].first && v.free[i].first < lastTier) {
      if (_act) {
        Drag(cell(v.free[i].second), cell(v.free[i + 1].second));
        Do(
            [this](Engine&) {
              ++journal_.merges;
              if (journal_.firstMergeAt < 0) journal_.firstMergeAt = played_;
              return Result::Next;
            },
            0.1);
      }
      return true;
    }
  // A twin in production: call it back (a tap on its ghost) so the pair can merge.
  for (const auto& [tier, k] : v.producing)
    for (const auto& f : v.free)
      if (f.first == tier && tier < lastTier && v.ghostCellOfSlot[k] >= 0) {
        if (_act) Tap(cell(v.ghostCellOfSlot[k]), 0.6);
        return true;
      }
  // Every open production slot busy with the best the board has.
  if (!v.free.empty() && !v.emptyProduction.empty()) {
    if (_act) Drag(cell(v.free.back().second), production(v.emptyProduction.front()));
    return true;
  }
  if (!v.free.empty() && !v.producing.empty() && v.free.back().first > v.producing.front().first) {
    if (_act) Drag(cell(v.free.back().second), production(v.producing.front().second));
    return true;
  }
  // A full board with nothing to merge: the lowest item goes to the bin to make room.
  if (v.freeCells.empty() && !v.free.empty()) {
    if (_act) {
      Drag(cell(v.free.front().second), name + "/Bin");
      ++journal_.binned;
    }
    return true;
  }
  // A direct buy when two cells are free and the price fits the item share.
  if (v.freeCells.size() >= 2 && !saving_) {
    MergeUI* mergeUI = SceneContext::Active()->Find<MergeUI>();
    // Another machine's price is not on screen: the bot buys only where it looks.
    if (!_act) return false;
    if (mergeUI && mergeUI->DirectBuyPrice() <= Budget(policy_.itemShare) &&
        Tappable(_engine, "MergeView/DirectBuy")) {
      ++journal_.directBuys;
      Tap("MergeView/DirectBuy", 0.2);
      return true;
    }
  }
  return false;
}

void Bot::GoToMachine(Engine& /*_engine*/, int _from, int _to) {
  // The side arrows step one machine at a time; a locked one refuses, so go the open way.
  Tap(_to > _from ? "MergeView/Next" : "MergeView/Previous", 1.0);
}

// Brings a world object into view with a drag of the world, then taps it.
void Bot::PlanWorldTap(const std::string& _name) {
  auto tries = std::make_shared<int>(0);
  Do(
      [this, _name, tries](Engine& _e) {
        Scene* scene = _e.activeScene();
        GameObject* o = scene ? scene->Find(_name) : nullptr;
        if (!o || ++*tries > 6) {
          ++journal_.failedTaps;
          return Result::Abort;
        }
        Vec2 p;
        ScreenPositionOf(_e, _name, p);
        const float height = static_cast<float>(_e.screen().height);
        const float aim = height * 0.5f;
        if (TapProblemAt(_e, _name, p).empty() && std::abs(p.y - aim) < height * 0.3f)
          return Result::Next;
        // Pixels the finger travels: the world follows it, 0.01 units a pixel.
        float travel = (aim - p.y);
        travel = std::clamp(travel, -height * 0.35f, height * 0.35f);
        const Vec2 start{_e.screen().width * 0.08f, aim - travel * 0.5f};
        const int moves = 8;
        std::deque<PlanStep> drag;
        drag.push_back({[start](Engine& _x) {
                          _x.inputQueue().Push({InputEvent::Type::PointerDown, start});
                          return Result::Next;
                        },
                        0.0});
        for (int i = 1; i <= moves; ++i) {
          const Vec2 q{start.x, start.y + travel * static_cast<float>(i) / moves};
          drag.push_back({[q](Engine& _x) {
                            _x.inputQueue().Push({InputEvent::Type::PointerMove, q});
                            return Result::Next;
                          },
                          0.0});
        }
        const Vec2 end{start.x, start.y + travel};
        // Held still before the release, so the world does not coast on.
        for (int i = 0; i < 4; ++i)
          drag.push_back({[end](Engine& _x) {
                            _x.inputQueue().Push({InputEvent::Type::PointerMove, end});
                            return Result::Next;
                          },
                          0.0});
        drag.push_back({[end](Engine& _x) {
                          _x.inputQueue().Push({InputEvent::Type::PointerUp, end});
                          return Result::Next;
                        },
                        0.6});
        // After the drag, look again (the step stays first in the plan).
        for (auto it = drag.rbegin(); it != drag.rend(); ++it) plan_.push_front(*it);
        return Result::Repeat;
      },
      0.0);
  Tap(_name, 1.0);
}

void Bot::PlanUpgradeRound(Engine& _engine) {
  SceneContext* context = SceneContext::Active();
  MachineAccessPoint* access = Machines();
  if (!access || saving_) return;
  const int newest = NewestOpenMachine();
  roundBudget_ = Budget(policy_.upgradeShare);
  // Buys on an open panel: tap its buy button while the price the panel shows fits.
  auto buyWhile = [this](const char* _button, std::function<double()> _price, int* _count) {
    auto taps = std::make_shared<int>(0);
    Do(
        [this, _button, _price, _count, taps](Engine& _e) {
          const double price = _price();
          if (*taps >= BUYS_PER_VISIT_TO_A_PANEL || price < 0 || price > roundBudget_ ||
              price > Currency::currentCash || !Tappable(_e, _button))
            return Result::Next;
          roundBudget_ -= price;
          Vec2 p;
          ScreenPositionOf(_e, _button, p);
          _e.inputQueue().Push({InputEvent::Type::PointerDown, p});
          _e.inputQueue().Push({InputEvent::Type::PointerUp, p});
          ++*taps;
          ++*_count;
          return Result::Repeat;
        },
        0.15);
  };
  for (int m = newest; m >= 0; --m) {
    const std::string material = Material(m);
    Extractor* drill = nullptr;
    if (GameObject* o = _engine.activeScene()->Find("Extractor" + material))
      drill = o->GetComponent<Extractor>();
    InserterUI* armUI = context->Find<InserterUI>();
    if (armUI) {
      PlanWorldTap("Inserter" + material);
      buyWhile(
          "InserterUI/Buy",
          [armUI] {
            return armUI->currInserter && !armUI->currInserter->AtMaxLevel()
                       ? armUI->currInserter->currPrice
                       : -1;
          },
          &journal_.armBuys);
      Tap("InserterUI/Close", 0.6);
    }
    ExtractorUpgradeUI* drillUI = context->Find<ExtractorUpgradeUI>();
    if (drill && drillUI) {
      PlanWorldTap("Extractor" + material);
      Tap("ExtractorUpgradeUI/Amount 1", 0.2);
      buyWhile(
          "ExtractorUpgradeUI/Buy",
          [drillUI] { return drillUI->numberOfLevels == 1 ? drillUI->GetCostUpgrades(1) : -1; },
          &journal_.drillBuys);
      Tap("ExtractorUpgradeUI/Close", 0.6);
    }
  }
  if (StoreUpgrade* store = context->Find<StoreUpgrade>()) {
    PlanWorldTap("FactoryShop");
    buyWhile(
        "StoreUpgradeUI/Buy", [store] { return store->AtMaxLevel() ? -1 : store->currPrice; },
        &journal_.storeBuys);
    Tap("StoreUpgradeUI/Close", 0.6);
  }
  // The drone serves the newest open machine.
  if (policy_.drone && PlayerStats::playerLevel >= DRONE_LEVEL)
    if (Drone* drone = context->Find<Drone>(); drone && drone->MachineIndex() != newest) {
      PlanWorldTap("Landmark Drone");
      Tap("Drone/Machine " + std::to_string(newest), 0.5);
      Do(
          [this](Engine&) {
            ++journal_.droneSends;
            return Result::Next;
          },
          0.0);
      Tap("Drone/Close", 0.6);
    }
  // A stored battery loaded whenever none runs; the style's battery bought first when none is
  // stored, from level 11 only with the gems above a time warp's price.
  if (policy_.batteries)
    if (DispenserManager* batteries = context->Find<DispenserManager>();
        batteries && batteries->LoadedCount() == 0 && !batteries->boostOn()) {
      const double reserve =
          PlayerStats::playerLevel >= WARP_LEVEL && policy_.warps ? WARP_GEMS : 0;
      const bool buy = batteries->storedBatteries() == 0 && policy_.batteryGems &&
                       Currency::currentGems >= BATTERY_GEMS + reserve;
      if (batteries->storedBatteries() > 0 || buy) {
        Tap("NavButton 3", 1.0);
        if (buy) {
          Tap("Batteries/BuyGems", 0.8);
          Do(
              [this](Engine&) {
                ++journal_.side.batteriesBought;
                return Result::Next;
              },
              0.0);
        }
        Tap("Batteries/Load", 0.8);
        Do(
            [this](Engine&) {
              ++journal_.batteries;
              return Result::Next;
            },
            0.0);
        Tap("Boost/Close", 0.6);
      }
    }
  // The rivals league once a visit: its rank achievements count only when it is looked at.
  if (policy_.rivals && !rivalsSeen_) {
    rivalsSeen_ = true;
    Tap("NavButton 1", 1.0);
    Tap("Profile/Tabs/Rivals", 1.5);
    // The profile opens at the drawer it was left on: back to the statistics, as it was.
    Tap("Profile/Tabs/Statistics", 0.5);
    Tap("Profile/Close", 0.8);
  }
  // Finished quests: the book is opened, and Think claims them one by one.
  if (policy_.quests)
    if (QuestManager* quests = context->Find<QuestManager>()) {
      bool any = false;
      for (auto* list : {&quests->dailyQuests, &quests->achievements})
        for (Quest* q : *list)
          if (q && q->Completed() && !q->Hidden() && !q->comingSoon) any = true;
      if (any) Tap("NavButton 0", 1.0);
    }
  // The next cog card of a chain, with the cogs in hand, when the cogs have grown since the
  // last look (the exchange is never used: cash buys no cogs).
  if (policy_.cogCards && Currency::currentCogs > cogsAtLastLook_) {
    cogsAtLastLook_ = Currency::currentCogs;
    if (cards_.empty()) cards_ = UpgradeCatalogue::Load();
    Tap("NavButton 1", 1.0);
    Tap("Profile/Statistics/OpenUpgrades", 1.0);
    Do(
        [this](Engine& _e) {
          for (size_t k = 0; k < cards_.size(); ++k) {
            const ShopItemData& card = cards_[k];
            const std::string buy = "Upgrades/Card " + std::to_string(k) + "/Background/Buy";
            if (card.currencyType != CurrencyType::Cogs || card.itemCost > Currency::currentCogs ||
                !Tappable(_e, buy))
              continue;
            Vec2 p;
            ScreenPositionOf(_e, buy, p);
            if (Tracing()) std::fprintf(stderr, "%9.1f tap %s\n", played_, buy.c_str());
            _e.inputQueue().Push({InputEvent::Type::PointerDown, p});
            _e.inputQueue().Push({InputEvent::Type::PointerUp, p});
            ++journal_.cogCards;
            return Result::Repeat;
          }
          cogsAtLastLook_ = Currency::currentCogs;
          return Result::Next;
        },
        0.8);
    Tap("Upgrades/Close", 0.8);
    Tap("Profile/Close", 0.8);
  }
  // A 4-hour warp with the gems.
  if (policy_.warps && PlayerStats::playerLevel >= WARP_LEVEL &&
      Currency::currentGems >= WARP_GEMS) {
    Tap("NavButton 6", 1.2);
    Tap("TimeWarpBox/Warp4h/Buy", 1.0);
    Do(
        [this](Engine&) {
          ++journal_.warps;
          return Result::Next;
        },
        0.0);
  }
  PlanSpins(_engine);
}

bool Bot::PlanPrestige(Engine& _engine, MergeMachine& _machine) {
  if (policy_.prestige == PrestigeRule::Never || _machine.machineLevel < TOP_LEVEL) return false;
  SceneContext* context = SceneContext::Active();
  PrestigeSystem* prestige = context->Find<PrestigeSystem>();
  if (!prestige) return false;
  const int m = _machine.machineID;
  const double cost = prestige->ReturnPrestigeCost(m);
  if (Currency::currentCash < cost) return false;
  if (policy_.prestige == PrestigeRule::Settled) {
    // Not the line that carries the factory: a reset of it would halve the income.
    const auto& earnings = PlayerStats::EarningsPerSec();
    double total = 0;
    for (double e : earnings) total += e;
    if (m == NewestOpenMachine() || earnings[static_cast<size_t>(m)] * 2 > total) return false;
  }
  // The tab shows on the view's edge; until it does (it waits for the view to open again on a
  // machine that reached the top while open) a player cannot prestige from here.
  if (!Tappable(_engine, "PrestigeTab/Handle")) return false;
  const double newestIncome =
      PlayerStats::EarningsPerSec()[static_cast<size_t>(NewestOpenMachine())];
  Tap("PrestigeTab/Handle", 0.8);
  Tap("PrestigeTab/Body/Prestige", 0.8);
  Tap("Prestige/Confirm", 1.0);
  Do(
      [this, cost, newestIncome](Engine&) {
        ++journal_.prestiges;
        journal_.prestigeCostHours.push_back(newestIncome > 0 ? cost / newestIncome / 3600 : -1);
        return Result::Next;
      },
      0.0);
  return true;
}

namespace {
// The quest of the day that counts pulls, while it is unfinished and unclaimed.
Quest* OpenSpinQuest() {
  QuestManager* quests = SceneContext::Active()->Find<QuestManager>();
  if (!quests) return nullptr;
  for (Quest* q : quests->dailyQuests)
    if (q && q->questID == SpinManager::SPIN_QUEST && !q->Completed() && !q->Hidden() &&
        !q->comingSoon)
      return q;
  return nullptr;
}
}  // namespace

void Bot::LessonPlays() {
  if (const SlotMachine* slot = SceneContext::Active()->Find<SlotMachine>())
    pullsSeen_ = std::max(pullsSeen_, slot->pulls);
}

void Bot::CountPulls() {
  SlotMachine* slot = SceneContext::Active()->Find<SlotMachine>();
  // The outcome is decided and saved with the pull: it can be read at once.
  if (!slot || slot->pulls <= pullsSeen_) return;
  pullsSeen_ = slot->pulls;
  SideGames& side = journal_.side;
  ++side.pulls;
  if (slot->rewardID < 0) {
    side.consolationCash += slot->prizeAmount;
    return;
  }
  ++side.wins;
  const Reward prize = slot->PrizeReward(slot->rewardID, slot->prizeAmount);
  switch (prize.Type()) {
    case RewardType::Coins: side.slotCash += prize.Amount(); break;
    case RewardType::Gems: side.slotGems += prize.Amount(); break;
    case RewardType::Battery: side.slotBatteries += prize.Amount(); break;
    case RewardType::GoldenBoxes: ++side.slotBoxes; break;
    case RewardType::IncomeMultiplier: ++side.slotBoosts; break;
    default: break;
  }
}

bool Bot::OpenVisitor(Engine& _engine, bool _viewOpen) {
  TapEventsManager* visitors = SceneContext::Active()->Find<TapEventsManager>();
  if (!visitors || !visitors->TapBonusActive() || visitors->VisitorNumber() == visitorOpened_)
    return false;
  // The close-up hides the visitor; its notice stands for it there.
  const char* name = _viewOpen ? "VisitorNotice/Prompt" : "Visitor";
  if (!Tappable(_engine, name)) return false;
  visitorOpened_ = visitors->VisitorNumber();
  ++journal_.side.visitorsOpened;
  Tap(name, 1.0);
  return true;
}

bool Bot::PlanSpins(Engine& /*_engine*/) {
  if (!policy_.spins || PlayerStats::playerLevel < SLOT_LEVEL) return false;
  auto wantPack = [this] {
    return policy_.spinPack && OpenSpinQuest() &&
           Currency::currentGems >= SpinManager::SPINS_GEM_PRICE;
  };
  if (SpinManager::ReadSavedSpins() <= 0 && !wantPack()) return false;
  PlanWorldTap("Landmark SlotMachine");
  auto looks = std::make_shared<int>(0);
  // One step that repeats until nothing is left to pull: a win's claim panel claimed, the
  // reels and the pull's guard waited out, the next spin pulled, the pack bought when out.
  Do(
      [this, wantPack, looks](Engine& _e) {
        SceneContext* context = SceneContext::Active();
        SlotMachine* slot = context->Find<SlotMachine>();
        SpinManager* spins = context->Find<SpinManager>();
        if (!slot || !spins || ++*looks > SLOT_LOOKS) return Result::Next;
        CountPulls();
        auto press = [&](const char* _name) {
          Vec2 p;
          ScreenPositionOf(_e, _name, p);
          if (Tracing()) std::fprintf(stderr, "%9.1f tap %s\n", played_, _name);
          _e.inputQueue().Push({InputEvent::Type::PointerDown, p});
          _e.inputQueue().Push({InputEvent::Type::PointerUp, p});
          return Result::Repeat;
        };
        if (Tappable(_e, "ClaimPanel/Claim")) return press("ClaimPanel/Claim");
        if (slot->isSpinning || slot->AreSpinAnimationsPlaying() || spins->spinCounter >= 0)
          return Result::Repeat;
        if (spins->spinsLeft > 0 && Tappable(_e, "Slot/Spin")) return press("Slot/Spin");
        if (spins->spinsLeft <= 0 && wantPack() && Tappable(_e, "Slot/Gems")) {
          ++journal_.side.spinPacks;
          return press("Slot/Gems");
        }
        return Result::Next;
      },
      0.3);
  Tap("SlotMachine/Close", 0.8);
  return true;
}

}  // namespace mm::lab
