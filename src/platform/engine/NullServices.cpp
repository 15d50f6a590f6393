// Silent services: every call is accepted and does nothing observable.
#include "platform/engine/NullServices.h"

namespace mm {
namespace {
struct SilentSound final : ISound {
  void PlayEffect(int, float, float) override {}
  void PlayMusic(float) override { playing = true; }
  void StopMusic() override { playing = false; }
  void SetEffectsMuted(bool) override {}
  void SetMusicMuted(bool) override {}
  bool IsMusicPlaying() const override { return playing; }
  bool playing = false;
};
struct SilentHaptics final : IHaptics {
  void Play(HapticPattern) override {}
  bool IsSupported() const override { return false; }
  void SetEnabled(bool on) override { enabled = on; }
  bool IsEnabled() const override { return enabled; }
  bool enabled = true;
};
struct NoAdverts final : IAdvertSdk {
  void Initialise(const std::string&, const std::string&) override {}
  void SetEvents(AdvertEvents e) override { events = std::move(e); }
  void Load() override { if (events.onFailedToLoad) events.onFailedToLoad("no advert service"); }
  bool IsReady() const override { return false; }
  void Show() override { if (events.onFailedToDisplay) events.onFailedToDisplay("no advert service"); }
  bool IsShowing() const override { return false; }
  void CloseEarly() override {}
  void Tick(double) override {}
  double ShowProgress() const override { return 0; }
  AdvertEvents events;
};
struct SilentAnalytics final : IAnalytics {
  void Initialise() override {}
  void DesignEvent(const std::string&) override {}
  void DesignEvent(const std::string&, double) override {}
  void ErrorEvent(ErrorSeverity, const std::string&) override {}
};
struct SilentAttribution final : IAttribution {
  void Start(const std::string&) override {}
  void OptIn() override {}
  void Connect() override {}
};
struct SilentSocial final : ISocial {
  void Initialise() override {}
};
struct NoFiles final : IFiles {
  bool ReadText(const std::string&, std::string&) const override { return false; }
  std::string AssetsDir() const override { return {}; }
};
struct NoBrowser final : IBrowser {
  bool OpenURL(const std::string&) override { return false; }
};
struct FlagApplication final : IApplication {
  void Quit() override { quit = true; }
  bool QuitRequested() const override { return quit; }
  bool quit = false;
};
}  // namespace

void FillMissingServices(Services& s) {
  if (!s.sound) s.sound = std::make_unique<SilentSound>();
  if (!s.haptics) s.haptics = std::make_unique<SilentHaptics>();
  if (!s.adverts) s.adverts = std::make_unique<NoAdverts>();
  if (!s.analytics) s.analytics = std::make_unique<SilentAnalytics>();
  if (!s.attribution) s.attribution = std::make_unique<SilentAttribution>();
  if (!s.social) s.social = std::make_unique<SilentSocial>();
  if (!s.files) s.files = std::make_unique<NoFiles>();
  if (!s.browser) s.browser = std::make_unique<NoBrowser>();
  if (!s.application) s.application = std::make_unique<FlagApplication>();
}

}  // namespace mm
