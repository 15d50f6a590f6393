// OfflineEarnings: what the factory made while the game was away. On the main scene's first
// frame and on every resume, an absence of more than a minute (counted up to two hours) is
// priced from the typical purchase price of the player's machines and offered on the popup,
// with three to five times as much for watching a rewarded advert. The same rule, with ±20 %
// of randomness, prices the cash rewards of the rest of the game (GrabOfflineEarningsAmount).
// An offer is saved the moment it is made, together with the moment up to which the absence is
// counted, and it is cleared in the same commit as the cash it pays. So a quit with the popup
// open leaves it offered at the next start (plus any new absence, within the two hours), and a
// collect is never paid twice: not on a second tap, not on an advert's reward reported twice,
// not after a restart from a stamp older than the collect.
// Owns: the current offer (in memory and under the "offline_offer_*" keys). Relies on:
// PlayerStats (time away), SaveData, Currency, Reward and the claim panel, the engine's
// clock and randomness, the tutorial query, OfflineEarningsUI, the scene context (it provides
// itself there, also as the sheet's GameReturnReceiver).
#pragma once
#include <chrono>
#include <optional>

#include "platform/scene/Component.h"
#include "progression/PlayerStats.h"

namespace mm {

class OfflineEarningsUI;

// One offer: the seconds counted, the plain amount and the advert's multiple.
struct OfflineOffer {
  int seconds = 0;
  double amount = 0;
  int multiple = 0;
  double AmountWithAdvert() const { return amount * multiple; }
  bool operator==(const OfflineOffer&) const = default;
};

enum class OfflineClaim { Plain = 0, Advert = 1 };

class OfflineEarnings : public ComponentT<OfflineEarnings>, public GameReturnReceiver {
 public:
  using TimeSpan = std::chrono::duration<double>;

  static constexpr int MIN_MULTIPLE = 3;
  static constexpr int MAX_MULTIPLE = 5;  // inclusive
  static constexpr const char* KEY_SECONDS = "offline_offer_seconds";
  static constexpr const char* KEY_AMOUNT = "offline_offer_amount";
  static constexpr const char* KEY_MULTIPLE = "offline_offer_mult";
  static constexpr const char* KEY_COUNTED_UNTIL = "offline_counted_until";

  int minTimer = 60;    // absences this long or shorter earn nothing
  int maxTimer = 7200;  // absences count up to this long
  double amountToGive = 0;
  OfflineEarningsUI* offlineUI = nullptr;

  // May offer the time away; `_appBootUp` does not change what happens.
  void OnGameReturn(bool _appBootUp) override;
  // The offline earnings of that much time (the purchase price, 1 when there is none).
  static double TimeToGold(TimeSpan _time);
  // The randomised cash value of that much play (the purchase price, 2 when there is none).
  static double GrabOfflineEarningsAmount(TimeSpan _time);
  static double GrabOfflineEarningsSeconds(double _seconds) {
    return GrabOfflineEarningsAmount(TimeSpan(_seconds));
  }
  // Uniform in [_minimum, _maximum), from the engine's seeded generator.
  static double GetRandomNumber(double _minimum, double _maximum);

  // The offer on show (or saved and waiting for its popup); none when nothing is offered.
  const std::optional<OfflineOffer>& CurrentOffer() const { return offer_; }
  // Pays the offer once: the plain amount, or the advert's multiple (through the claim
  // panel, whose grant clears the saved offer). False when nothing is offered any more.
  bool ClaimOffer(OfflineClaim _how);

  // The saved offer, when the save holds a sound one.
  static std::optional<OfflineOffer> LoadSavedOffer();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  const char* TypeName() const override { return "OfflineEarnings"; }

 private:
  // Seconds away that no earlier offer has counted yet.
  int UncountedSeconds() const;
  void SaveOffer(const OfflineOffer& _offer);
  static void ClearSavedOffer();
  std::optional<OfflineOffer> offer_;
  bool handedToClaim_ = false;  // the advert's amount waits on the claim panel
};

}  // namespace mm
