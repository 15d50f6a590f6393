// Test doubles: scripted adverts and the recording services' small helpers.
#include "platform/services/TestDoubles.h"

#include <algorithm>
#include <memory>

#include "platform/services/AssetFiles.h"
#include "platform/services/Browser.h"

namespace mm {
namespace {
// Stands in for the platform services in memory, recording calls and raising advert events when a
// test wants them. A scripted advert goes from a queued Load to ready in Tick, then to showing in
// Show, until it is closed or finished; MakeReady and FailLoad bypass the queue. Advert events go
// out through Fire, which ignores an unset handler. MakeTestServices builds the whole set and
// moves it into one bundle.
template <class F, class... A>
void Fire(const F& handler, A&&... args) {
  if (!handler) return;
  F copy = handler;  // a handler may replace the handlers while it runs
  copy(std::forward<A>(args)...);
}
}  // namespace

void ScriptedAdverts::Initialise(const std::string& sdkKey, const std::string& adUnitId) {
  ++initialiseCalls;
  lastSdkKey = sdkKey;
  lastAdUnitId = adUnitId;
}

void ScriptedAdverts::Load() {
  ++loadCalls;
  // Under Manual the call is only counted. Otherwise Tick picks the outcome, from the loadScript
  // in force at that time.
  if (loadScript != LoadScript::Manual) ++pendingLoads_;
}

void ScriptedAdverts::Show() {
  ++showCalls;
  // Tested before ready_, since the next advert may already be ready while this one shows.
  if (showing_) {
    Fire(events_.onFailedToDisplay, std::string("an advert is already showing"));
    return;
  }
  if (!ready_) {
    Fire(events_.onFailedToDisplay, std::string("no advert is ready"));
    return;
  }
  ready_ = false;
  showing_ = true;
}

void ScriptedAdverts::CloseEarly() {
  ++closeEarlyCalls;
  if (!showing_) return;
  showing_ = false;
  Fire(events_.onHidden);
}

void ScriptedAdverts::Tick(double realSeconds) {
  tickedSeconds += realSeconds;
  // Each queued Load gets its own event: two Loads under Fill give two onLoaded calls in one Tick.
  // If the script has gone back to Manual since, the queue empties without events.
  for (; pendingLoads_ > 0; --pendingLoads_) {
    if (loadScript == LoadScript::Fill) {
      MakeReady();
    } else if (loadScript == LoadScript::NoFill) {
      FailLoad();
    }
  }
}

void ScriptedAdverts::MakeReady() {
  ready_ = true;
  Fire(events_.onLoaded);
}

void ScriptedAdverts::FailLoad(const std::string& error) {
  // A failure fired by hand also withdraws an advert that was ready.
  ready_ = false;
  Fire(events_.onFailedToLoad, error);
}

void ScriptedAdverts::FinishShow(bool withReward) {
  // Cleared before the events, so a handler sees IsShowing false and can show the next advert if
  // one is ready.
  showing_ = false;
  if (withReward) Fire(events_.onRewardReceived);
  Fire(events_.onHidden);
}

void ScriptedAdverts::FinishShowHiddenFirst() {
  showing_ = false;
  Fire(events_.onHidden);
  Fire(events_.onRewardReceived);
}

void ScriptedAdverts::FireInitialised() { Fire(events_.onInitialised); }

void RecordingAnalytics::DesignEvent(const std::string& name) {
  // The value stays empty, which tells this event apart from one recorded with 0.
  AnalyticsEvent e;
  e.name = name;
  events.push_back(std::move(e));
}

void RecordingAnalytics::DesignEvent(const std::string& name, double value) {
  AnalyticsEvent e;
  e.name = name;
  e.value = value;
  events.push_back(std::move(e));
}

void RecordingAnalytics::ErrorEvent(ErrorSeverity severity, const std::string& message) {
  AnalyticsEvent e;
  e.kind = AnalyticsEvent::Kind::Error;
  e.severity = severity;
  e.message = message;
  events.push_back(std::move(e));
}

int RecordingAnalytics::CountDesign(const std::string& name) const {
  // Events with and without a value both count.
  return static_cast<int>(std::count_if(events.begin(), events.end(), [&](const AnalyticsEvent& e) {
    return e.kind == AnalyticsEvent::Kind::Design && e.name == name;
  }));
}

bool RecordingAnalytics::HasError(ErrorSeverity severity, const std::string& message) const {
  return std::any_of(events.begin(), events.end(), [&](const AnalyticsEvent& e) {
    return e.kind == AnalyticsEvent::Kind::Error && e.severity == severity && e.message == message;
  });
}

bool MemoryFiles::ReadText(const std::string& relativePath, std::string& out) const {
  // Checked before the lookup, so an entry stored under a refused path is never found. On either
  // failure `out` keeps its old text.
  if (!IsSafeAssetPath(relativePath)) return false;
  auto it = files.find(relativePath);
  if (it == files.end()) return false;
  out = it->second;
  return true;
}

bool RecordingBrowser::OpenURL(const std::string& url) {
  urls.push_back(url);
  return IsOpenableUrl(url);
}

Settings TestSettings() {
  Settings s;
  s.attributionKey = "TESTATTRIBUTIONKEY00000000000000";
  s.advertSdkKey = "test-advert-sdk-key";
  s.advertUnitId = "test-rewarded-unit";
  s.privacyPolicyUrl = "https://privacy.test/policy";
  s.advertFillRate = 1.0;
  s.advertDurationSeconds = 5.0;
  return s;
}

Services MakeTestServices(TestDoubles* _doubles) {
  auto sound = std::make_unique<RecordingSound>();
  auto haptics = std::make_unique<RecordingHaptics>();
  auto adverts = std::make_unique<ScriptedAdverts>();
  auto analytics = std::make_unique<RecordingAnalytics>();
  auto attribution = std::make_unique<CountingAttribution>();
  auto social = std::make_unique<CountingSocial>();
  auto files = std::make_unique<MemoryFiles>();
  auto browser = std::make_unique<RecordingBrowser>();
  auto application = std::make_unique<DesktopApplication>();
  // Taken before the moves below, which leave these locals null. Moving a unique_ptr does not move
  // its object, so the pointers hold while the bundle keeps the doubles.
  if (_doubles) {
    *_doubles = {sound.get(),  haptics.get(), adverts.get(), analytics.get(),  attribution.get(),
                 social.get(), files.get(),   browser.get(), application.get()};
  }
  Services s;
  s.sound = std::move(sound);
  s.haptics = std::move(haptics);
  s.adverts = std::move(adverts);
  s.analytics = std::move(analytics);
  s.attribution = std::move(attribution);
  s.social = std::move(social);
  s.files = std::move(files);
  s.browser = std::move(browser);
  s.application = std::move(application);
  s.settings = TestSettings();
  return s;
}

}  // namespace mm
