// SavedClaims: the text the claim panel keeps its waiting rewards in, so that a reward offered
// and not yet claimed when the game stops (a money box's advert cash, level-up gems) is offered
// again at the next start, and one claimed is never offered again: it is written when the
// reward is offered and rewritten without it in the commit of the grant. Entries are
// "kind:amount:source" joined by ';' (the kind and source as their enumeration values, the
// amount in full precision), e.g. "0:1250:1;1:3:2". Givers that keep their own record of a
// claim (a quest's claimed flag, the offline offer, the time warp's owed cash) are not in it.
// Owns: nothing (pure functions). Relies on: Reward's kinds and sources.
#pragma once
#include <string>
#include <vector>

#include "rewards/Reward.h"

namespace mm {

struct SavedClaim {
  RewardType kind = RewardType::Coins;
  double amount = 0;
  ClaimSource source = ClaimSource::Unknown;
};

struct SavedClaims {
  static constexpr const char* KEY = "claim_pending";

  // Kinds whose grant gives something: only these are worth keeping (the others inform).
  static bool Keeps(RewardType _kind);
  static std::string Encode(const std::vector<SavedClaim>& _claims);
  // An entry that does not read as a claim of a kept kind with a usable amount is left out
  // and counted in `_skipped`; an unknown source reads as Unknown.
  static std::vector<SavedClaim> Decode(const std::string& _text, int& _skipped);
};

}  // namespace mm
