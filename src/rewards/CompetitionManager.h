// CompetitionManager: the rivals league, the profile's third drawer. The player's factory is
// ranked against 33 rival companies by cash: a rival's figure grows in a straight line from its
// start amount at its own rate per second of real time since the player's factory was founded
// ("player_factory_time"); the player's figure is all the cash ever earned. Nothing is
// simulated in between: the board is worked out afresh once each time its list comes into
// view, its cards rewritten in the new order, and the player's rank reported to the five
// league achievements (top 20, 15, 10, 5 and first). The profile's tab then scrolls the list
// to the player's card.
// A founding time that is missing, unreadable or absurdly early is reported and read as now
// (the rivals show their start amounts); a clock set back before the founding counts as no
// time at all, so a rival never falls below its start.
// Owns: the 34 cards and the spacer (made once, from the templates, the first time the board
// is worked out). Relies on: Competition (the entries, set by the scene), CompetitionCard (a card's
// view), Currency (all-time earnings, short amounts), SaveData (founding time, player name),
// QuestManager (progress reports), the engine clock, ScrollRect.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Vec.h"
#include "platform/routines/Routine.h"
#include "platform/scene/Component.h"
#include "rewards/Competition.h"

namespace mm {

class CompetitionCard;
class GameObject;
class ScrollRect;

class CompetitionManager : public ComponentT<CompetitionManager> {
 public:
  static constexpr int ENTRY_COUNT = 34;       // 33 rivals and the player
  static constexpr float CARD_HEIGHT = 205;    // one card's step down the list, list units
  static constexpr float SCROLL_STEP = 150;    // the scroll's move per frame, list units
  static constexpr int ACHIEVEMENT_QUEST = 1;  // the kind of quest the ranks advance
  static constexpr const char* FACTORY_TIME_KEY = "player_factory_time";
  static constexpr const char* PLAYER_NAME_KEY = "player_name";
  // A founding time before this year is read as a damaged stamp.
  static constexpr int EARLIEST_FOUNDING_YEAR = 2000;
  // The player's card before the factory has a name (the profile's heading says the same).
  static constexpr const char* UNNAMED_PLAYER = "My Factory";
  static constexpr const char* PLAYER_MOTTO = "Your factory";
  // Longer names are cut, with an ellipsis, so they stay inside the card.
  static constexpr size_t NAME_MAX_CHARACTERS = 20;

  // One rank achievement: advanced by every recomputation that ranks the player at
  // `worstRank` or better.
  struct RankAchievement {
    int quest;
    int worstRank;
  };
  static constexpr RankAchievement RANK_ACHIEVEMENTS[] = {
      {4, 20}, {5, 15}, {6, 10}, {7, 5}, {8, 1}};

  // Scene settings.
  std::vector<Competition> competitions;        // the rivals, then one entry with isPlayer set
  GameObject* cardTemplate = nullptr;           // carries a CompetitionCard
  GameObject* spacerTemplate = nullptr;         // ends the list, so the last card can reach the top
  GameObject* competitionCardParent = nullptr;  // the scrolling list's content
  GameObject* listPanel = nullptr;              // its visibility drives the recompute
  ScrollRect* scrollRect = nullptr;
  Color playerCardColor1, playerCardColor2, playerTextColor;
  Color otherColor1, otherColor2, otherTextColor;

  // State.
  std::vector<CompetitionCard*> competitionCards;  // index 0 is the top of the list
  bool updated = false;                            // recomputed since the list last came into view
  float normalizePosition = 0;  // the content offset that puts the player's card at the top

  // The cards and the spacer, once.
  void Populate();
  // Works out every entry's figure, sorts them and redraws the board.
  void CalculateEarnings();
  // Draws the board from entry indices sorted by ascending earnings.
  void RefreshCompanies(const std::vector<int>& _ascending);
  // Advances the rank achievements the rank reaches.
  void QuestCheck(int _ranking);
  // Scrolls the list to the player's card (after working the board out, if this opening has
  // not yet): from the top in steps of SCROLL_STEP a frame, then exactly onto the card.
  void TweenScrollView();

  // The rules, in one place each.
  // A rival's figure `_seconds` after the founding time; no time before it counts.
  static double RivalEarnings(const Competition& _rival, double _seconds);
  // Entry indices by ascending earnings; equal earnings keep the list's order (so the later
  // entry ranks higher).
  static std::vector<int> AscendingOrder(const std::vector<Competition>& _entries);
  // The content offset that brings the card of `_rank` (1 at the top) to the top of the view.
  static float ScrollPositionOfRank(int _rank);
  // The name the player's card shows: "player_name" without control characters or broken
  // text, cut to NAME_MAX_CHARACTERS; UNNAMED_PLAYER when nothing is left.
  static std::string CardName(std::string_view _playerName);
  // The player's figure: the cash earned over all time (a damaged total reads as 0).
  static double PlayerEarnings();

  // Seconds from the founding time to now, 0 when the clock is behind it; a missing,
  // unreadable or absurdly early founding time is reported (once per text) and reads as now.
  double SecondsSinceFounding() const;

  // The board as it stands now, rank 1 first, worked out without touching the cards or the
  // quests (the state dump reads it).
  struct Standing {
    int entry;  // index into `competitions`
    int rank;
    double earnings;
  };
  std::vector<Standing> Standings() const;
  // The player's rank on the board last drawn; 0 before the first.
  int PlayerRank() const { return playerRank_; }

  void Awake() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnCloned(const CloneMap& _map) override;
  const char* TypeName() const override { return "CompetitionManager"; }

 private:
  bool ListShown() const;
  bool BoardComplete() const;
  Routine ScrollRoutine();
  bool populated_ = false;
  int playerRank_ = 0;
  RoutineHandle scroll_;
  mutable std::string reportedStamp_;  // the bad founding time already reported
  mutable bool reported_ = false;
};

}  // namespace mm
