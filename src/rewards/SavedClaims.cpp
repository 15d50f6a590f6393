// SavedClaims: writing and reading the claims that wait on the claim panel. See SavedClaims.h.
#include "rewards/SavedClaims.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace mm {

namespace {
// Turns a list of claims into one line of text and back. Encode joins the entries; Decode splits
// the text twice, first into entries and then into fields, and passes each field through a strict
// reader. A bad entry is counted and dropped by itself, so the claims around it survive.
constexpr char ENTRY_SEPARATOR = ';';
constexpr char FIELD_SEPARATOR = ':';
constexpr double AMOUNT_LIMIT = 1e300;  // the rewards' own bound for a usable amount

// A whole decimal integer and nothing else.
bool ReadInt(const std::string& _text, int& _out) {
  // Nine digits at most keeps the sum inside an int (999999999 fits). A minus sign fails the digit
  // test, so results are never negative.
  if (_text.empty() || _text.size() > 9) return false;
  int value = 0;
  for (char c : _text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  _out = value;
  return true;
}

bool ReadAmount(const std::string& _text, double& _out) {
  if (_text.empty()) return false;
  char* end = nullptr;
  errno = 0;
  const double value = std::strtod(_text.c_str(), &end);
  // strtod stops at the first character it can't use, so "12x" leaves the end pointer short and is
  // refused.
  if (errno != 0 || end != _text.c_str() + _text.size()) return false;
  if (!std::isfinite(value) || value < 0 || value >= AMOUNT_LIMIT) return false;
  _out = value;
  return true;
}

std::vector<std::string> Split(const std::string& _text, char _separator) {
  std::vector<std::string> parts;
  size_t from = 0;
  for (;;) {
    const size_t at = _text.find(_separator, from);
    // Empty parts are kept: "0::1" gives three fields, the middle one empty, which ReadAmount then
    // refuses.
    parts.push_back(_text.substr(from, at == std::string::npos ? std::string::npos : at - from));
    if (at == std::string::npos) return parts;
    from = at + 1;
  }
}
}  // namespace

// Decode asks this, Encode does not: a claim of another kind would be written, then skipped on
// reading.
bool SavedClaims::Keeps(RewardType _kind) {
  switch (_kind) {
    case RewardType::Coins:
    case RewardType::Gems:
    case RewardType::Cogs:
    case RewardType::GoldenBoxes:
    case RewardType::IncomeMultiplier:
    case RewardType::Battery:
    case RewardType::Spin: return true;
    case RewardType::TimeWarp:
    case RewardType::mergeTile:
    case RewardType::productionSlot: return false;
  }
  return false;
}

std::string SavedClaims::Encode(const std::vector<SavedClaim>& _claims) {
  std::string out;
  for (const SavedClaim& c : _claims) {
    if (!out.empty()) out += ENTRY_SEPARATOR;
    char amount[32];
    // Seventeen significant digits bring a double back exactly.
    std::snprintf(amount, sizeof amount, "%.17g", c.amount);
    out += std::to_string(static_cast<int>(c.kind)) + FIELD_SEPARATOR + amount + FIELD_SEPARATOR +
           std::to_string(static_cast<int>(c.source));
  }
  return out;
}

std::vector<SavedClaim> SavedClaims::Decode(const std::string& _text, int& _skipped) {
  std::vector<SavedClaim> claims;
  _skipped = 0;
  if (_text.empty()) return claims;
  for (const std::string& entry : Split(_text, ENTRY_SEPARATOR)) {
    const std::vector<std::string> fields = Split(entry, FIELD_SEPARATOR);
    int kind = -1, source = -1;
    double amount = 0;
    // The field count is tested first because the reads after it index three fields.
    if (fields.size() != 3 || !ReadInt(fields[0], kind) || !ReadAmount(fields[1], amount) ||
        !ReadInt(fields[2], source) || kind > static_cast<int>(RewardType::Spin) ||
        !Keeps(static_cast<RewardType>(kind))) {
      ++_skipped;
      continue;
    }
    SavedClaim c;
    c.kind = static_cast<RewardType>(kind);
    c.amount = amount;
    // A source above LAST, such as 9, costs only the origin; the claim itself is kept.
    c.source = source <= static_cast<int>(ClaimSource::LAST) ? static_cast<ClaimSource>(source)
                                                             : ClaimSource::Unknown;
    claims.push_back(c);
  }
  return claims;
}

}  // namespace mm
