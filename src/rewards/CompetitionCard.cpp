// CompetitionCard: a league card's view. See the header.
#include "rewards/CompetitionCard.h"

#include "platform/ui/UI.h"

namespace mm {

void CompetitionCard::OnCloned(const CloneMap& _map) {
  background = _map.Remap(background);
  accent = _map.Remap(accent);
  logo = _map.Remap(logo);
  nameText = _map.Remap(nameText);
  mottoText = _map.Remap(mottoText);
  earningsText = _map.Remap(earningsText);
  rankText = _map.Remap(rankText);
}

}  // namespace mm
