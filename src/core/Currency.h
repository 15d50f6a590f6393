// Currency: the player's three balances (cash, gems, cogs) and the total of all cash ever
// earned. Every change is written to the save at once (flushed later by the periodic saves)
// and announced to the cash-edit listeners. Also turns amounts into the short texts shown
// everywhere: 950, 12,346k, 5,000M, 1.23e+024.
// The balances are save-backed and outlive the scenes (loaded once at start-up in the splash
// scene), so they stay static, and so do their two listener lists: they tell of changes to that
// lasting state, made by static code with no scene at hand, and the cash-earned list holds the
// quests' listener, subscribed once at start-up for the whole run.
// Owns: the balances, the cash-edit and cash-earned listener lists. Relies on: SaveData.
#pragma once
#include <array>
#include <string>

#include "core/Listener.h"
#include "platform/scene/Component.h"

namespace mm {

enum class CurrencyType { Money = 0, Gems = 1, Cogs = 2 };

class Currency : public ComponentT<Currency> {
 public:
  static double currentCash;      // "currency_money"
  static double currentGems;      // "currency_gems"
  static double currentCogs;      // "currency_gears"
  static double allTimeEarnings;  // "all_time_earnings", never reduced

  // Raised with the positive amount added or taken; listeners read the new balance from here.
  using OnCashEdit = Listener<double>;
  static Event<double> onCashEditEvent;
  // Raised with every amount of cash added (earned), after the balance and the all-time total
  // moved; the cash achievements count it.
  using OnCashEarned = Listener<double>;
  static Event<double> onCashEarnedEvent;

  static constexpr std::array<const char*, 7> suffix = {"", "k", "M", "B", "T", "P", "E"};

  static void LoadSaveData();
  static void AddCurrency(CurrencyType _currencyType, double _amount);
  static bool TakeCurrency(CurrencyType _currencyType, double _amount);
  static bool CanAfford(CurrencyType _currencyType, double _cost);
  static void UpdateSaveData(CurrencyType _currencyType);

  // At most six digits before the suffix, with comma separators; from 10^24 on, scientific.
  static std::string ReturnCurrencySuffix(double _valueToConvert);
  static std::string ReturnCurrencySuffix(CurrencyType _currencyType);
  // The picture id of the coin, gem or cog; "" for any other value.
  static std::string ReturnCurrencyGraphic(CurrencyType _currencyType);

  static void AddCashEditListener(const OnCashEdit& _listener) { onCashEditEvent.Add(_listener); }
  static void RemoveCashEditListener(const OnCashEdit& _listener) {
    onCashEditEvent.Remove(_listener);
  }

  static void AddCashEarnedListener(const OnCashEarned& _listener) {
    onCashEarnedEvent.Add(_listener);
  }
  static void RemoveCashEarnedListener(const OnCashEarned& _listener) {
    onCashEarnedEvent.Remove(_listener);
  }

  static void ResetForTests();

  // The balances are read again when the component first wakes in a scene.
  void Awake() override { LoadSaveData(); }
  const char* TypeName() const override { return "Currency"; }
};

}  // namespace mm
