// Currency: balances, their save keys, the cash-edit event and amount texts. See Currency.h.
#include "core/Currency.h"

#include <cmath>
#include <string>

#include "core/ErrorEvents.h"
#include "core/NumberFormat.h"
#include "core/SaveData.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/runtime/StaticState.h"

namespace mm {

MM_STATIC_STATE(Currency::ResetForTests);

double Currency::currentCash = 0;
double Currency::currentGems = 0;
double Currency::currentCogs = 0;
double Currency::allTimeEarnings = 0;
Event<double> Currency::onCashEditEvent;
Event<double> Currency::onCashEarnedEvent;

namespace {
constexpr double SUFFIX_THRESHOLD = 1'000'000;

// The balance of a type; nullptr for a value that is not a currency.
double* Balance(CurrencyType _currencyType) {
  switch (_currencyType) {
    case CurrencyType::Money: return &Currency::currentCash;
    case CurrencyType::Gems: return &Currency::currentGems;
    case CurrencyType::Cogs: return &Currency::currentCogs;
  }
  return nullptr;
}

const char* TypeName(CurrencyType _currencyType) {
  switch (_currencyType) {
    case CurrencyType::Money: return "Money";
    case CurrencyType::Gems: return "Gems";
    case CurrencyType::Cogs: return "Cogs";
  }
  return "?";
}

// A balance as the save holds it, in whichever number kind the row was written (the store
// keeps ints and floats for other keys, and a row written as one of them must not read as 0
// and be overwritten by the next earning). One that is missing, text, negative, infinite or
// not a number (a damaged or edited save) would poison every later sum and comparison: it
// reads as 0, and the error event says which key it was.
double ReadBalance(const char* _key) {
  const std::optional<PrefKind> kind = PlayerPrefs::KindOf(_key);
  double value = -1;
  if (kind == PrefKind::Double) value = SaveData::SaveGetDouble(_key);
  if (kind == PrefKind::Float) value = static_cast<double>(PlayerPrefs::GetFloat(_key, -1.0f));
  if (kind == PrefKind::Int) value = static_cast<double>(PlayerPrefs::GetInt(_key, -1));
  if (std::isfinite(value) && value >= 0) return value;
  SendErrorEvent(ErrorSeverity::Error,
                 std::string("Currency - the balance under ") + _key +
                     " is missing or not a number of 0 or more; it reads as 0");
  return 0;
}

void RefuseAmount(const char* _operation, CurrencyType _currencyType, double _amount) {
  SendErrorEvent(ErrorSeverity::Error, std::string("Currency - ") + _operation + " " +
                                           TypeName(_currencyType) + " refused the amount " +
                                           std::to_string(_amount));
}
}  // namespace

void Currency::LoadSaveData() {
  currentCash = ReadBalance("currency_money");
  currentGems = ReadBalance("currency_gems");
  currentCogs = ReadBalance("currency_gears");
  allTimeEarnings = ReadBalance("all_time_earnings");
}

namespace {
// Longer than a short string: made once, not on every sale.
const std::string ALL_TIME_EARNINGS_KEY = "all_time_earnings";
}  // namespace

void Currency::UpdateSaveData(CurrencyType _currencyType) {
  switch (_currencyType) {
    case CurrencyType::Money:
      SaveData::SaveSet("currency_money", currentCash);
      SaveData::SaveSet(ALL_TIME_EARNINGS_KEY, allTimeEarnings);
      break;
    case CurrencyType::Gems: SaveData::SaveSet("currency_gems", currentGems); break;
    case CurrencyType::Cogs: SaveData::SaveSet("currency_gears", currentCogs); break;
  }
}

void Currency::AddCurrency(CurrencyType _currencyType, double _amount) {
  // A sum that is not a finite number would stay in the save for good.
  double* balance = Balance(_currencyType);
  if (!std::isfinite(_amount) || (balance && !std::isfinite(*balance + _amount)) ||
      (_currencyType == CurrencyType::Money && !std::isfinite(allTimeEarnings + _amount))) {
    RefuseAmount("AddCurrency", _currencyType, _amount);
    return;
  }
  switch (_currencyType) {
    case CurrencyType::Cogs:
      currentCogs += _amount;
      UpdateSaveData(CurrencyType::Cogs);
      break;
    case CurrencyType::Gems:
      currentGems += _amount;
      UpdateSaveData(CurrencyType::Gems);
      break;
    case CurrencyType::Money:
      currentCash += _amount;
      allTimeEarnings += _amount;
      UpdateSaveData(CurrencyType::Money);
      onCashEarnedEvent.Invoke(_amount);
      break;
  }
  onCashEditEvent.Invoke(_amount);
}

bool Currency::TakeCurrency(CurrencyType _currencyType, double _amount) {
  double* balance = Balance(_currencyType);
  if (!balance) return false;
  if (!std::isfinite(_amount) || _amount < 0) {
    RefuseAmount("TakeCurrency", _currencyType, _amount);
    return false;
  }
  if (_amount > *balance) return false;
  *balance -= _amount;
  UpdateSaveData(_currencyType);
  onCashEditEvent.Invoke(_amount);
  return true;
}

bool Currency::CanAfford(CurrencyType _currencyType, double _cost) {
  double* balance = Balance(_currencyType);
  return balance && _cost <= *balance;
}

std::string Currency::ReturnCurrencySuffix(double _valueToConvert) {
  // Below a million (every negative amount included) the whole number is shown. Not-a-number
  // takes this branch too, so it is never dressed with a suffix.
  if (!(_valueToConvert >= SUFFIX_THRESHOLD)) return FormatThousands(_valueToConvert);
  double value = _valueToConvert;
  std::size_t k = 0;
  do {
    value /= 1000;
    ++k;
    if (k >= suffix.size()) return FormatScientific(_valueToConvert);
  } while (value >= SUFFIX_THRESHOLD);
  return FormatThousands(value) + suffix[k];
}

std::string Currency::ReturnCurrencySuffix(CurrencyType _currencyType) {
  switch (_currencyType) {
    case CurrencyType::Gems: return ReturnCurrencySuffix(currentGems);
    case CurrencyType::Money: return ReturnCurrencySuffix(currentCash);
    default: return ReturnCurrencySuffix(currentCogs);
  }
}

std::string Currency::ReturnCurrencyGraphic(CurrencyType _currencyType) {
  switch (_currencyType) {
    case CurrencyType::Money: return "icon/cash";
    case CurrencyType::Gems: return "icon/gem";
    case CurrencyType::Cogs: return "icon/cog";
  }
  return "";
}

void Currency::ResetForTests() {
  currentCash = currentGems = currentCogs = allTimeEarnings = 0;
  onCashEditEvent.Clear();
  onCashEarnedEvent.Clear();
}

}  // namespace mm
