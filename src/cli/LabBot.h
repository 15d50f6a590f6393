// LabBot: a player of the balance lab. Before every frame it looks at the main scene as a
// player looks at the screen (the board, the prices on the buttons, the pop-ups on show) and
// acts only through the input a player has: taps and drags on the objects scripts name, the
// pop-ups closed with their own buttons. What it chooses is its style's policy (LabStyles):
//
//  - pop-ups first: the offline pay is collected (never with the advert), a level-up, a claim,
//    a new item or a new store is closed or claimed with its button, an offer is declined;
//  - on a board (the newest line's when one of its production slots could be filled, else the
//    open one): merges the lowest pair first; calls an item back from production when its twin
//    waits on the board; fills every open production slot with the highest free items and
//    trades a producing item for a higher free one; bins the lowest item of a full board with
//    nothing to merge; taps a money box; buys the direct-buy item when two cells are free and
//    its price is at most the style's item share of the cash;
//  - every upgrade round (the style's seconds of play) spends at most the upgrade share of the
//    cash it starts with: newest line first, its loading arm then its drill, one level at a
//    time while the price fits what is left, then the store; the drone sent to the newest open
//    machine;
//    a stored battery loaded when none runs; finished quests claimed; the next cog card of each
//    chain bought with the cogs in hand (never at the exchange); a 4-hour time warp for 45 gems
//    from level 11;
//    from level 6 the slot machine opened with its landmark while spins are held: every spin
//    pulled, a win claimed on the claim panel, the machine closed with its own button; the
//    style's spin pack (3 spins for 5 gems) bought while the day's spin quest is unfinished;
//    the style's battery bought with gems when none is stored or running;
//    the rivals league looked at once a visit (the profile's third drawer), which is when the
//    league's rank achievements count;
//  - a visitor seen (its notice in the merge view, or the visitor itself in the world) is
//    opened once: a free offer is taken, a paid one declined with "No thanks";
//  - a prestige of a line at the top level by the style's rule; the eager player stops other
//    spending while a line at the top level waits for its price;
//  - the buyer spends the style's share of every offline pay it collects on direct buys of the
//    newest open machine, at once.
// Adverts are never watched (not the spins', the visitors' nor the batteries'): the lab
// measures the game without them. The perk is left where it falls: the bot never pulls the world
// past its top.
// Owns: its plan of input steps and its journal of what it did. Relies on: the script player's
// hit checks (ScreenPositionOf, TapProblemAt), the main scene's components (read only).
#pragma once
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "cli/LabStyles.h"
#include "merge/ShopItemData.h"
#include "platform/math/Vec.h"

namespace mm {
class Engine;
class MergeMachine;
}  // namespace mm

namespace mm::lab {

// What the bot did, summed over a run; the offline pay it collected, one entry a return.
struct OfflineCollect {
  double playedSeconds = 0;  // play before the return
  int secondsCounted = 0;
  double amount = 0;
  double incomeBefore = 0;  // income per second over the second half of the last visit
};

// What the side games gave, as the bot saw it handed over.
struct SideGames {
  int pulls = 0, wins = 0;
  double slotCash = 0;         // the wins' cash prizes
  double consolationCash = 0;  // the losses' 1 to 4 minutes of play time
  double slotGems = 0, slotBatteries = 0;
  int slotBoxes = 0, slotBoosts = 0;
  int spinPacks = 0;  // 3 spins for 5 gems
  int visitorsOpened = 0, visitorsTaken = 0;
  double visitorCash = 0;
  int visitorBoosts = 0, visitorBoxes = 0;
  int batteriesBought = 0;    // for 3 gems each
  double questBatteries = 0;  // paid by claimed quests
};

struct Journal {
  double firstMergeAt = -1;  // played seconds
  int merges = 0, directBuys = 0, binned = 0, drillBuys = 0, armBuys = 0, storeBuys = 0;
  int warps = 0, batteries = 0, droneSends = 0, questClaims = 0, cogCards = 0, prestiges = 0;
  int failedTaps = 0;  // a planned tap the screen refused (covered, gone): the plan is dropped
  std::vector<OfflineCollect> offline;
  // Each prestige's price in hours of the newest open line's income at the time.
  std::vector<double> prestigeCostHours;
  SideGames side;
};

class Bot {
 public:
  Bot(const Policy& _policy, Journal& _journal) : policy_(_policy), journal_(_journal) {}

  // Called before every frame with the seconds played before this visit: feeds the input the
  // coming frame takes.
  void Step(Engine& _engine, double _playedBefore);
  // A new launch: the plan and the waits of the last one are gone with it.
  void BeginVisit() {
    plan_.clear();
    waitUntil_ = 0;
    done_ = false;
    collected_ = false;
    visitorOpened_ = -1;
    pullsSeen_ = 0;
    rivalsSeen_ = false;
    coveredMachine_ = -1;
  }
  // The income per second over the second half of the last visit, for the offline record.
  double incomeAtLeave = 0;
  // An offline-only player has collected what waited and has nothing left to do.
  bool doneForTheVisit() const { return done_; }

  // A lesson plays meanwhile (the tutorial follower's turn): what it does, the slot machine
  // lesson's pull with the lesson's own spin included, is the lesson's, not the bot's.
  void LessonPlays();

 private:
  enum class Result { Next, Repeat, Abort };
  struct PlanStep {
    std::function<Result(Engine&)> act;
    double after = 0.1;  // game seconds to wait before the next step
  };

  void Think(Engine& _engine);
  bool ClosePopups(Engine& _engine);
  bool CloseMenus(Engine& _engine);
  bool BoardWork(Engine& _engine, MergeMachine& _machine, bool _act);
  void GoToMachine(Engine& _engine, int _from, int _to);
  void PlanUpgradeRound(Engine& _engine);
  void PlanWorldTap(const std::string& _name);
  bool PlanPrestige(Engine& _engine, MergeMachine& _machine);
  // The slot machine's spins: the seam a spin policy fills once the slot machine is built.
  bool PlanSpins(Engine& _engine);
  // A visitor not yet opened in view: tapped, so its offer shows.
  bool OpenVisitor(Engine& _engine, bool _viewOpen);
  // The outcome of a pull the slot machine has started and the bot not yet counted.
  void CountPulls();

  void Tap(const std::string& _name, double _after = 0.3);
  void Drag(const std::string& _from, const std::string& _to);
  void Wait(double _seconds);
  void Do(std::function<Result(Engine&)> _act, double _after = 0.1);

  double Budget(double _share) const;

  const Policy& policy_;
  Journal& journal_;
  std::deque<PlanStep> plan_;
  double waitUntil_ = 0;
  double nextRound_ = -1;   // played seconds of the next upgrade round; set at the first look
  double played_ = 0;       // seconds played, all visits
  double buyBudget_ = 0;    // the buyer's share of offline pay, still to spend
  double roundBudget_ = 0;  // what the upgrade round under way may still spend
  bool saving_ = false;     // a line waits for its prestige price
  bool done_ = false;
  bool collected_ = false;
  int visitorOpened_ = -1;   // the number (this launch) of the visitor last opened
  int pullsSeen_ = 0;        // the slot machine's pulls this launch already counted
  bool rivalsSeen_ = false;  // the rivals league looked at in this launch
  // The cells under the visitor's notice, on machine `coveredMachine_`, looked up at game time
  // `coveredAt_`.
  std::vector<bool> coveredCells_;
  int coveredMachine_ = -1;
  double coveredAt_ = 0;
  double cogsAtLastLook_ = 0;        // the cogs when the upgrade shop was last looked at
  std::vector<ShopItemData> cards_;  // the upgrade shop's cards, read at the first look  // this
                                     // launch's offline pay is in the journal
};

}  // namespace mm::lab
