// CompetitionManager: the rivals league. See the header.
#include "rewards/CompetitionManager.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <optional>

#include "core/Currency.h"
#include "core/ErrorEvents.h"
#include "core/SaveData.h"
#include "core/SceneContext.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/UI.h"
#include "rewards/CompetitionCard.h"
#include "rewards/QuestManager.h"

namespace mm {

namespace {
constexpr const char* ELLIPSIS = "\xE2\x80\xA6";

// The next code point of UTF-8 text from `_at`, moving past it; -1 for a byte that starts no
// well-formed sequence (it is skipped alone).
long NextCodePoint(std::string_view _text, size_t& _at) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(_text[i]); };
  const unsigned char lead = byte(_at);
  int extra = lead < 0x80           ? 0
              : (lead >> 5) == 0x6  ? 1
              : (lead >> 4) == 0xE  ? 2
              : (lead >> 3) == 0x1E ? 3
                                    : -1;
  if (extra < 0 || _at + static_cast<size_t>(extra) >= _text.size()) {
    ++_at;
    return -1;
  }
  long cp = extra == 0 ? lead : lead & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k) {
    if ((byte(_at + k) & 0xC0) != 0x80) {
      ++_at;
      return -1;
    }
    cp = (cp << 6) | (byte(_at + k) & 0x3F);
  }
  // Over-long forms, surrogates and values past Unicode are broken text too.
  static constexpr long LOWEST[] = {0, 0x80, 0x800, 0x10000};
  if (cp < LOWEST[extra] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) {
    ++_at;
    return -1;
  }
  _at += static_cast<size_t>(extra) + 1;
  return cp;
}
}  // namespace

void CompetitionManager::OnCloned(const CloneMap& _map) {
  cardTemplate = _map.Remap(cardTemplate);
  spacerTemplate = _map.Remap(spacerTemplate);
  competitionCardParent = _map.Remap(competitionCardParent);
  listPanel = _map.Remap(listPanel);
  scrollRect = _map.Remap(scrollRect);
  competitionCards.clear();
  populated_ = false;
  updated = false;
  playerRank_ = 0;
  scroll_ = {};
}

void CompetitionManager::Awake() { SceneContext::Of(*this).Provide(this); }

void CompetitionManager::OnDestroy() { SceneContext::Of(*this).Withdraw(this); }

// ---- the rules ----

double CompetitionManager::RivalEarnings(const Competition& _rival, double _seconds) {
  const double seconds = std::isfinite(_seconds) ? std::max(0.0, _seconds) : 0.0;
  return _rival.startCash + _rival.earningsPerSecond * seconds;
}

std::vector<int> CompetitionManager::AscendingOrder(const std::vector<Competition>& _entries) {
  std::vector<int> order(_entries.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&_entries](int _a, int _b) {
    return _entries[size_t(_a)].earnings < _entries[size_t(_b)].earnings;
  });
  return order;
}

float CompetitionManager::ScrollPositionOfRank(int _rank) {
  return _rank < 1 ? 0.0f : static_cast<float>(_rank - 1) * CARD_HEIGHT;
}

std::string CompetitionManager::CardName(std::string_view _playerName) {
  std::string kept;
  size_t characters = 0;
  bool cut = false;
  for (size_t at = 0; at < _playerName.size();) {
    const size_t from = at;
    const long cp = NextCodePoint(_playerName, at);
    if (cp < 0) continue;  // a broken byte would stop the whole name from drawing
    // Control characters would draw as boxes or break the line: they part words as a space.
    if (cp <= 0x20 || cp == 0x7F || (cp >= 0x80 && cp <= 0x9F)) {
      if (!kept.empty() && kept.back() != ' ' && characters < NAME_MAX_CHARACTERS) {
        kept += ' ';
        ++characters;
      }
      continue;
    }
    if (characters == NAME_MAX_CHARACTERS) {
      cut = true;
      break;
    }
    kept.append(_playerName.substr(from, at - from));
    ++characters;
  }
  if (cut) {
    // The last character makes room for the ellipsis; a cut never splits a character.
    size_t last = kept.size() - 1;
    while (last > 0 && (static_cast<unsigned char>(kept[last]) & 0xC0) == 0x80) --last;
    kept.erase(last);
  }
  while (!kept.empty() && kept.back() == ' ') kept.pop_back();
  if (kept.empty()) return UNNAMED_PLAYER;
  return cut ? kept + ELLIPSIS : kept;
}

double CompetitionManager::PlayerEarnings() {
  const double earned = Currency::allTimeEarnings;
  return std::isfinite(earned) && earned > 0 ? earned : 0.0;
}

double CompetitionManager::SecondsSinceFounding() const {
  Engine* engine = Engine::Current();
  if (!engine) return 0;
  const std::string stamp = SaveData::SaveGetString(FACTORY_TIME_KEY);
  std::optional<DateTime> founded = SaveData::ParseTimeStamp(stamp);
  // A date long before any factory was founded is a damaged stamp, not a very old save: read
  // as it stands, it would put every rival out of reach for good.
  if (founded && founded->Year() < EARLIEST_FOUNDING_YEAR) founded.reset();
  if (!founded) {
    // Every new save writes it; without it the rivals stay at their start amounts.
    if (!reported_ || reportedStamp_ != stamp) {
      reported_ = true;
      reportedStamp_ = stamp;
      SendErrorEvent(ErrorSeverity::Error, std::string("Rivals league: unreadable ") +
                                               FACTORY_TIME_KEY + ", read as now");
    }
    return 0;
  }
  const double seconds = engine->clock().Now().SecondsSince(*founded);
  return std::isfinite(seconds) && seconds > 0 ? seconds : 0.0;
}

std::vector<CompetitionManager::Standing> CompetitionManager::Standings() const {
  std::vector<Competition> entries = competitions;
  const double seconds = SecondsSinceFounding();
  for (Competition& e : entries)
    e.earnings = e.isPlayer ? PlayerEarnings() : RivalEarnings(e, seconds);
  const std::vector<int> order = AscendingOrder(entries);
  std::vector<Standing> board;
  const int count = static_cast<int>(order.size());
  for (int i = count - 1; i >= 0; --i) {
    const int entry = order[size_t(i)];
    board.push_back({entry, count - i, entries[size_t(entry)].earnings});
  }
  return board;
}

// ---- the board ----

bool CompetitionManager::ListShown() const {
  const GameObject* panel = listPanel ? listPanel : gameObject()->GetChild(0);
  return panel && panel->activeInHierarchy();
}

bool CompetitionManager::BoardComplete() const {
  return static_cast<int>(competitions.size()) == ENTRY_COUNT &&
         std::count_if(competitions.begin(), competitions.end(),
                       [](const Competition& _c) { return _c.isPlayer; }) == 1;
}

void CompetitionManager::Populate() {
  if (populated_ || !cardTemplate || !competitionCardParent) return;
  populated_ = true;
  Scene* s = scene();
  float y = 0;
  for (int i = 0; i < ENTRY_COUNT; ++i) {
    GameObject* card = s->Instantiate(*cardTemplate, competitionCardParent);
    card->name = "Card " + std::to_string(i);
    card->transform.localScale = Vec3::One();
    card->SetActive(true);
    if (auto* rect = card->GetComponent<RectTransform>())
      rect->anchoredPosition = {0, y - CARD_HEIGHT / 2};
    y -= CARD_HEIGHT;
    auto* view = card->GetComponent<CompetitionCard>();
    competitionCards.push_back(view);
    if (view && view->logo && i < static_cast<int>(competitions.size()))
      view->logo->picture = competitions[size_t(i)].logo;
  }
  if (spacerTemplate) {
    GameObject* spacer = s->Instantiate(*spacerTemplate, competitionCardParent);
    spacer->name = "Spacer";
    spacer->transform.localScale = Vec3::One();
    spacer->SetActive(true);
    if (auto* rect = spacer->GetComponent<RectTransform>()) {
      const float height = rect->sizeDelta.y;
      rect->anchoredPosition = {0, y - height / 2};
      y -= height;
    }
  }
  if (auto* content = competitionCardParent->GetComponent<RectTransform>())
    content->sizeDelta.y = -y;
}

void CompetitionManager::CalculateEarnings() {
  Populate();
  const double seconds = SecondsSinceFounding();
  for (Competition& e : competitions)
    e.earnings = e.isPlayer ? PlayerEarnings() : RivalEarnings(e, seconds);
  RefreshCompanies(AscendingOrder(competitions));
}

void CompetitionManager::RefreshCompanies(const std::vector<int>& _ascending) {
  const int cards = static_cast<int>(competitionCards.size());
  const int count = std::min(cards, static_cast<int>(_ascending.size()));
  int playerRank = 0;
  for (int i = 0; i < count; ++i) {
    const Competition& entry = competitions[size_t(_ascending[size_t(i)])];
    const int rank = count - i;
    CompetitionCard* card = competitionCards[size_t(count - 1 - i)];
    if (!card) continue;
    card->gameObject()->SetActive(true);
    const Color text = entry.isPlayer ? playerTextColor : otherTextColor;
    if (card->background) card->background->color = entry.isPlayer ? playerCardColor1 : otherColor1;
    if (card->accent) card->accent->color = entry.isPlayer ? playerCardColor2 : otherColor2;
    if (card->logo) card->logo->picture = entry.logo;
    if (card->nameText) {
      card->nameText->text =
          entry.isPlayer ? CardName(SaveData::SaveGetStringView(PLAYER_NAME_KEY)) : entry.name;
      card->nameText->color = text;
    }
    if (card->mottoText) {
      // The player's card says whose it is where a rival's says its motto.
      card->mottoText->text = entry.isPlayer ? PLAYER_MOTTO : entry.motto;
      card->mottoText->color = text.WithAlpha(text.a * 0.75f);
    }
    if (card->earningsText) {
      card->earningsText->text = "$" + Currency::ReturnCurrencySuffix(entry.earnings);
      card->earningsText->color = text;
    }
    if (card->rankText) {
      card->rankText->text = std::to_string(rank) + ".";
      card->rankText->color = text;
    }
    if (entry.isPlayer) playerRank = rank;
  }
  // Cards no entry fills (a board without its rivals) stay out of sight.
  for (int k = count; k < cards; ++k)
    if (competitionCards[size_t(k)]) competitionCards[size_t(k)]->gameObject()->SetActive(false);
  playerRank_ = playerRank;
  // Without its rivals the board would put the player first: it ranks nobody.
  if (playerRank > 0 && BoardComplete()) QuestCheck(playerRank);
  normalizePosition = ScrollPositionOfRank(playerRank);
}

void CompetitionManager::QuestCheck(int _ranking) {
  if (_ranking < 1) return;
  for (const RankAchievement& a : RANK_ACHIEVEMENTS)
    if (_ranking <= a.worstRank)
      QuestManager::QuestProgressEventTrigger(*this, ACHIEVEMENT_QUEST, a.quest, 1);
}

// ---- once per opening, and the scroll ----

void CompetitionManager::Update() {
  const bool shown = ListShown();
  if (shown && !updated) {
    updated = true;
    CalculateEarnings();
  } else if (!shown && updated) {
    updated = false;
  }
}

void CompetitionManager::OnDisable() {
  // A drawer switched away or a closed menu hides the list with the manager itself, which
  // then sees no frame to notice it in: the next opening must work the board out again.
  updated = false;
  if (scroll_) StopCoroutine(scroll_);
  scroll_ = {};
}

void CompetitionManager::TweenScrollView() {
  // The tab shows the drawer and scrolls in the same tap, before the drawer's first frame:
  // the board is worked out now, so the scroll aims at this opening's rank.
  if (!updated && ListShown()) {
    updated = true;
    CalculateEarnings();
  }
  if (!isActiveAndEnabled()) return;
  if (scroll_) StopCoroutine(scroll_);
  scroll_ = StartCoroutine(ScrollRoutine());
}

Routine CompetitionManager::ScrollRoutine() {
  auto content = [this]() -> RectTransform* {
    GameObject* c = scrollRect ? scrollRect->liveContent() : competitionCardParent;
    return c ? c->GetComponent<RectTransform>() : nullptr;
  };
  if (scrollRect) scrollRect->velocity = {0, 0};
  if (RectTransform* rt = content()) rt->anchoredPosition = {0, 0};
  for (;;) {
    RectTransform* rt = content();
    if (!rt || rt->anchoredPosition.y >= normalizePosition) break;
    rt->anchoredPosition.y += SCROLL_STEP;
    co_await WaitFrame{};
    // A finger on the list takes over from the scroll.
    if (scrollRect && scrollRect->dragging()) co_return;
  }
  if (RectTransform* rt = content()) rt->anchoredPosition = {0, normalizePosition};
  if (scrollRect) scrollRect->velocity = {0, 0};
}

}  // namespace mm
