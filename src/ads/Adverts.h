// Adverts: the one door to rewarded adverts. A panel asks for an advert with the callback that
// pays its reward and the button that asked; the callback runs only when the advertising SDK
// reports the reward earned, and at most once per request (a second reward report finds
// nothing pending). Closing the advert, or an advert that fails to show, drops the request and
// pays nothing. Only one request is pending at a time: a new one replaces the old.
// Owns: the pending request (callback and button) and the run's advert counts.
// Relies on: the scene context (it provides itself there and finds its peers there), AdvertLoader
// (on the same object), the notification event, AdvertLinks for the music, the quest report and the
// player level (all live above this layer).
#pragma once
#include <functional>

#include "core/SceneContext.h"
#include "platform/scene/Component.h"
#include "platform/scene/Scene.h"

namespace mm {

class Button;
class AdvertLoader;

// What the adverts need from layers above them; the main scene connects these. An open link
// does nothing, so tests and the bare engine run without music or quests.
struct AdvertLinks : LinkTable {
  Link<void()> stopMusic{this, "adverts.stopMusic"};
  Link<void()> resumeMusic{this, "adverts.resumeMusic"};  // track 0, looping
  // Daily quest and achievement reports (type, quest, amount).
  Link<void(int, int, double)> questProgress{this, "adverts.questProgress"};
  // The player's level (the advert limits open from a level); open: the saved level.
  Link<int()> playerLevel{this, "adverts.playerLevel"};
  int PlayerLevel() const;
};

class Adverts : public ComponentT<Adverts> {
 public:
  using AdvertEvent = std::function<void()>;

  static inline const char* LOADING_TEXT = "Advert loading";

  AdvertLoader* SDKManager = nullptr;  // found on the same object at Awake

  // Asks for a rewarded advert. `_method` runs once, when the reward is earned. With no advert
  // ready the player sees "Advert loading" and nothing else happens.
  void StartAdvert(AdvertEvent _method, Button* _adButton);
  // Each advert button's owner calls this every frame: a disabled button comes back exactly
  // when an advert is ready.
  void AdvertReady(Button* _adButton);
  bool IsRVAvailable() const;

  // From AdvertLoader' reward and hidden events.
  void AdvertFinished();
  void AdvertAborted();
  // The SDK hid the advert without the player closing it: its reward may still follow.
  void AdvertHidden();

  bool HasPendingRequest() const { return pending_; }
  // An advert is on screen (the advert card shows it).
  bool AdvertOnScreen() const { return onScreen_; }
  // The run's adverts: started on screen, watched to the end (rewarded), closed or failed.
  int AdvertsShown() const { return shown_; }
  int AdvertsFinished() const { return finished_; }
  int AdvertsAborted() const { return aborted_; }
  // AdvertLoader: the advert of the pending request went on screen.
  void CountShown();

  void Awake() override;
  void OnDestroy() override;
  const char* TypeName() const override { return "Adverts"; }

 private:
  Button* StoredButton() const;

  AdvertEvent method;
  ObjectRef adButton;  // the object of the button that asked; safe if it has gone
  int shown_ = 0;
  int finished_ = 0;
  int aborted_ = 0;
  bool pending_ = false;       // a request waits for its reward
  bool onScreen_ = false;      // the advert of that request is showing
  bool hiddenUnpaid_ = false;  // its advert was hidden with the reward still to come
};

}  // namespace mm
