// Test doubles of every platform service: they keep what the game asked for in memory and can
// be scripted (an advert ready or not, rewarded or not, on demand). They live with the engine
// rather than in tests/ so that headless tools and test fixtures share them.
// MakeTestServices builds a bundle of them and, if asked, hands back typed pointers so a test
// can script and inspect them while the bundle owns them.
#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/DesktopApplication.h"
#include "platform/services/Services.h"

namespace mm {

class RecordingSound final : public ISound {
 public:
  struct PlayedEffect {
    int clip;
    float volume;
    float pitch;
    bool muted;  // effects were muted when it was asked for
  };
  void PlayEffect(int clip, float volume, float pitch) override {
    effects.push_back({clip, volume, pitch, effectsMuted});
  }
  void PlayMusic(float volume) override {
    ++musicStarts;
    lastMusicVolume = volume;
    musicPlaying = true;
  }
  void StopMusic() override {
    ++musicStops;
    musicPlaying = false;
  }
  void SetEffectsMuted(bool muted) override { effectsMuted = muted; }
  void SetMusicMuted(bool muted) override { musicMuted = muted; }
  bool IsMusicPlaying() const override { return musicPlaying; }

  std::vector<PlayedEffect> effects;
  int musicStarts = 0;
  int musicStops = 0;
  float lastMusicVolume = 0;
  bool musicPlaying = false;
  bool effectsMuted = false;
  bool musicMuted = false;
};

class RecordingHaptics final : public IHaptics {
 public:
  void Play(HapticPattern pattern) override { played.push_back(pattern); }
  bool IsSupported() const override { return supported; }
  void SetEnabled(bool on) override { enabled = on; }
  bool IsEnabled() const override { return enabled; }

  std::vector<HapticPattern> played;
  bool supported = true;  // a phone by default; set false to try a desktop
  bool enabled = true;
};

// An advert SDK whose outcomes the test decides. Load and Show are recorded; what a Load
// leads to is set by `loadScript` (delivered at the next Tick) or fired by hand.
class ScriptedAdverts final : public IAdvertSdk {
 public:
  enum class LoadScript { Manual, Fill, NoFill };

  void Initialise(const std::string& sdkKey, const std::string& adUnitId) override;
  void SetEvents(AdvertEvents events) override { events_ = std::move(events); }
  void Load() override;
  bool IsReady() const override { return ready_; }
  // Not ready or already showing: onFailedToDisplay at once. Otherwise the advert shows until
  // FinishShow or CloseEarly.
  void Show() override;
  bool IsShowing() const override { return showing_; }
  void CloseEarly() override;  // onHidden at once, no reward
  void Tick(double realSeconds) override;
  double ShowProgress() const override { return showing_ ? 0.5 : 0.0; }

  // Scripting: each fires its event at once.
  void MakeReady();                                     // ready, onLoaded
  void FailLoad(const std::string& error = "no fill");  // onFailedToLoad
  void FinishShow(bool withReward);                     // [onRewardReceived], onHidden
  void FinishShowHiddenFirst();                         // onHidden, then onRewardReceived
  void FireInitialised();

  LoadScript loadScript = LoadScript::Manual;
  int initialiseCalls = 0;
  int loadCalls = 0;
  int showCalls = 0;
  int closeEarlyCalls = 0;
  double tickedSeconds = 0;
  std::string lastSdkKey;
  std::string lastAdUnitId;

 private:
  AdvertEvents events_;
  bool ready_ = false;
  bool showing_ = false;
  int pendingLoads_ = 0;
};

struct AnalyticsEvent {
  enum class Kind { Design, Error };
  Kind kind = Kind::Design;
  std::string name;                               // design events
  std::optional<double> value;                    // design events with a value
  ErrorSeverity severity = ErrorSeverity::Debug;  // error events
  std::string message;                            // error events
};

class RecordingAnalytics final : public IAnalytics {
 public:
  void Initialise() override { ++initialiseCalls; }
  void DesignEvent(const std::string& name) override;
  void DesignEvent(const std::string& name, double value) override;
  void ErrorEvent(ErrorSeverity severity, const std::string& message) override;

  int CountDesign(const std::string& name) const;
  bool HasDesign(const std::string& name) const { return CountDesign(name) > 0; }
  bool HasError(ErrorSeverity severity, const std::string& message) const;

  std::vector<AnalyticsEvent> events;
  int initialiseCalls = 0;
};

class CountingAttribution final : public IAttribution {
 public:
  void Start(const std::string& sdkKey) override {
    ++startCalls;
    lastKey = sdkKey;  // memory only; tests check the setting reached the client
  }
  void OptIn() override { ++optInCalls; }
  void Connect() override { ++connectCalls; }

  int startCalls = 0;
  int optInCalls = 0;
  int connectCalls = 0;
  std::string lastKey;
};

class CountingSocial final : public ISocial {
 public:
  void Initialise() override { ++initialiseCalls; }
  int initialiseCalls = 0;
};

// A data folder in memory: path -> content. Applies the same path check as the real folder.
class MemoryFiles final : public IFiles {
 public:
  bool ReadText(const std::string& relativePath, std::string& out) const override;
  std::string AssetsDir() const override { return "(memory)"; }
  std::map<std::string, std::string> files;
};

class RecordingBrowser final : public IBrowser {
 public:
  // Every request is kept; the answer is the real address check, so refusals can be tested.
  bool OpenURL(const std::string& url) override;
  std::vector<std::string> urls;
};

// Settings for tests: well-formed, obviously fake, fill rate 1 and a 5 s advert.
Settings TestSettings();

// Non-owning views of the doubles inside a test bundle.
struct TestDoubles {
  RecordingSound* sound = nullptr;
  RecordingHaptics* haptics = nullptr;
  ScriptedAdverts* adverts = nullptr;
  RecordingAnalytics* analytics = nullptr;
  CountingAttribution* attribution = nullptr;
  CountingSocial* social = nullptr;
  MemoryFiles* files = nullptr;
  RecordingBrowser* browser = nullptr;
  DesktopApplication* application = nullptr;
};

// Every service a double, nothing on disk, TestSettings(). Pass `_doubles` to get at them.
Services MakeTestServices(TestDoubles* _doubles = nullptr);

}  // namespace mm
