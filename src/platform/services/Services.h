// The platform services the game reaches: each is an interface with a desktop
// implementation and a test double (see src/platform/services/*). The Engine holds one of
// each in a Services bundle; game code reaches them through the running engine.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace mm {

// Sound: numbered effect clips (0..12) played on effect sources, one looping music source.
class ISound {
 public:
  virtual ~ISound() = default;
  virtual void PlayEffect(int clip, float volume = 1.0f, float pitch = 1.0f) = 0;
  virtual void PlayMusic(float volume = 1.0f) = 0;
  virtual void StopMusic() = 0;
  virtual void SetEffectsMuted(bool muted) = 0;
  virtual void SetMusicMuted(bool muted) = 0;
  virtual bool IsMusicPlaying() const = 0;
};

enum class HapticPattern { LightImpact, Success, HeavyImpact };
class IHaptics {
 public:
  virtual ~IHaptics() = default;
  virtual void Play(HapticPattern pattern) = 0;
  virtual bool IsSupported() const = 0;
  virtual void SetEnabled(bool on) = 0;
  virtual bool IsEnabled() const = 0;
};

// Rewarded-advert SDK. Events arrive on the main thread, from inside Tick (or, for a refused
// Show, from inside Show itself); never from another thread or from the wall clock. A watched
// advert reports onRewardReceived before onHidden; one closed early reports only onHidden.
struct AdvertEvents {
  std::function<void()> onLoaded;
  std::function<void(const std::string& error)> onFailedToLoad;
  std::function<void(const std::string& error)> onFailedToDisplay;
  std::function<void()> onHidden;
  std::function<void()> onRewardReceived;
  std::function<void()> onInitialised;  // after Initialise, at the next Tick
};
class IAdvertSdk {
 public:
  virtual ~IAdvertSdk() = default;
  virtual void Initialise(const std::string& sdkKey, const std::string& adUnitId) = 0;
  virtual void SetEvents(AdvertEvents events) = 0;
  virtual void Load() = 0;
  virtual bool IsReady() const = 0;
  virtual void Show() = 0;
  virtual bool IsShowing() const = 0;
  // The desktop advert is shown by the backend; the player may close it early.
  virtual void CloseEarly() = 0;
  virtual void Tick(double realSeconds) = 0;  // advances loading and showing
  virtual double ShowProgress() const = 0;    // 0..1 of the advert being shown
};

enum class ErrorSeverity { Debug, Info, Warning, Error, Critical };
class IAnalytics {
 public:
  virtual ~IAnalytics() = default;
  virtual void Initialise() = 0;
  virtual void DesignEvent(const std::string& name) = 0;
  virtual void DesignEvent(const std::string& name, double value) = 0;
  virtual void ErrorEvent(ErrorSeverity severity, const std::string& message) = 0;
};

// Install attribution and the social SDK: start-up calls, recorded locally.
class IAttribution {
 public:
  virtual ~IAttribution() = default;
  virtual void Start(const std::string& sdkKey) = 0;  // obtain the client with the key
  virtual void OptIn() = 0;
  virtual void Connect() = 0;
};
class ISocial {
 public:
  virtual ~ISocial() = default;
  virtual void Initialise() = 0;
};

// Read-only data folder (assets/).
class IFiles {
 public:
  virtual ~IFiles() = default;
  // Reads a file below the data folder; false when missing or unreadable. Paths that leave
  // the folder ("..", absolute) are refused.
  virtual bool ReadText(const std::string& relativePath, std::string& out) const = 0;
  virtual std::string AssetsDir() const = 0;
};

class IBrowser {
 public:
  virtual ~IBrowser() = default;
  // Opens an http(s) address in the desktop browser; false when refused or failed to start.
  virtual bool OpenURL(const std::string& url) = 0;
};

class IApplication {
 public:
  virtual ~IApplication() = default;
  virtual void Quit() = 0;  // leaves through the normal quit path at the end of the frame
  virtual bool QuitRequested() const = 0;
};

// "Report a problem": one file with what it takes to see and replay the player's run, written
// into the save folder. A run without one (tests, tools) has none.
class IProblemReport {
 public:
  virtual ~IProblemReport() = default;
  // Writes the report; true with the file's path in `_where`, else false with why in `_error`
  // (and nothing left half-written).
  virtual bool Write(std::string& _where, std::string& _error) = 0;
};

// The build's settings, read from assets/settings.json at start-up.
struct Settings {
  std::string attributionKey;
  std::string advertSdkKey;
  std::string advertUnitId;
  std::string privacyPolicyUrl;
  double advertFillRate = 1.0;  // chance that a desktop advert load succeeds
  double advertDurationSeconds = 5.0;
};

struct Services {
  std::unique_ptr<ISound> sound;
  std::unique_ptr<IHaptics> haptics;
  std::unique_ptr<IAdvertSdk> adverts;
  std::unique_ptr<IAnalytics> analytics;
  std::unique_ptr<IAttribution> attribution;
  std::unique_ptr<ISocial> social;
  std::unique_ptr<IFiles> files;
  std::unique_ptr<IBrowser> browser;
  std::unique_ptr<IApplication> application;
  std::unique_ptr<IProblemReport> problemReport;  // may be null
  Settings settings;
};

}  // namespace mm
