// Currency: balances, their save keys, the cash-edit event and amount texts. See Currency.h.
#include "core/Currency.h"

#include "core/NumberFormat.h"
#include "core/SaveData.h"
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
}  // namespace

void Currency::LoadSaveData() {
  currentCash = SaveData::SaveGetDouble("currency_money");
  currentGems = SaveData::SaveGetDouble("currency_gems");
  currentCogs = SaveData::SaveGetDouble("currency_gears");
  allTimeEarnings = SaveData::SaveGetDouble("all_time_earnings");
}

void Currency::UpdateSaveData(CurrencyType _currencyType) {
  switch (_currencyType) {
    case CurrencyType::Money:
      SaveData::SaveSet("currency_money", currentCash);
      SaveData::SaveSet("all_time_earnings", allTimeEarnings);
      break;
    case CurrencyType::Gems: SaveData::SaveSet("currency_gems", currentGems); break;
    case CurrencyType::Cogs: SaveData::SaveSet("currency_gears", currentCogs); break;
  }
}

void Currency::AddCurrency(CurrencyType _currencyType, double _amount) {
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
  if (!balance || _amount > *balance) return false;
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
