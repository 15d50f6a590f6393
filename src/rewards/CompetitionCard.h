// CompetitionCard: the view of one card of the rivals league — its background and accent, the
// logo, the name, the motto, the earnings and the rank. The league writes into it each time
// the board is recomputed; the card itself holds no state.
// Owns: nothing (it points at the card's own images and texts). Relies on: nothing.
#pragma once
#include "platform/scene/Component.h"

namespace mm {

class Image;
class Text;

class CompetitionCard : public ComponentT<CompetitionCard> {
 public:
  Image* background = nullptr;
  Image* accent = nullptr;  // the plate behind the rank
  Image* logo = nullptr;
  Text* nameText = nullptr;
  Text* mottoText = nullptr;
  Text* earningsText = nullptr;
  Text* rankText = nullptr;

  void OnCloned(const CloneMap& _map) override;
  const char* TypeName() const override { return "CompetitionCard"; }
};

}  // namespace mm
