// Service factories: one shared assembly, the two bundles differ only in the browser.
#include "platform/services/DesktopServices.h"

#include <filesystem>
#include <memory>

#include "platform/services/Analytics.h"
#include "platform/services/AssetFiles.h"
#include "platform/services/Browser.h"
#include "platform/services/DesktopApplication.h"
#include "platform/services/DesktopHaptics.h"
#include "platform/services/NullSound.h"
#include "platform/services/SettingsLoader.h"
#include "platform/services/SimulatedAdverts.h"
#include "platform/services/StartupSdks.h"
#include "platform/services/TestDoubles.h"

namespace mm {
namespace {

// Builds the service bundles for a window run and for a headless run. Both makers go through
// Assemble, which fills everything except the browser; each maker then adds its own, so a service
// that both runs share belongs in Assemble. The order inside Assemble matters, because the
// settings are read through the file service and the simulated advert is built from those
// settings.
std::string InSaveDir(const std::string& saveDir, const char* name) {
  // "save" and "sdk.jsonl" give save/sdk.jsonl; an empty save folder leaves the bare name,
  // relative to the working directory.
  return (std::filesystem::path(saveDir) / name).string();
}

Services Assemble(const std::string& saveDir, const std::string& assetsDir, uint64_t seed,
                  const std::function<std::string()>& stamp) {
  Services s;
  s.files = std::make_unique<AssetFiles>(assetsDir);
  // Must stay above the adverts, which take the fill rate and duration as plain numbers: after a
  // failed load they get 1.0 and 5.0.
  LoadSettings(*s.files, s.settings);  // reports its own failure; defaults stay
  s.sound = std::make_unique<NullSound>();
  s.haptics = std::make_unique<DesktopHaptics>();
  s.adverts = std::make_unique<SimulatedAdverts>(seed, s.settings.advertFillRate,
                                                 s.settings.advertDurationSeconds);
  s.analytics =
      std::make_unique<FileAnalytics>(InSaveDir(saveDir, FileAnalytics::FILE_NAME), stamp);
  s.attribution =
      std::make_unique<FileAttribution>(InSaveDir(saveDir, FileAttribution::FILE_NAME), stamp);
  // Attribution and social append to the same sdk.jsonl through separate handles; the "sdk" field
  // tells their lines apart.
  s.social = std::make_unique<FileSocial>(InSaveDir(saveDir, FileAttribution::FILE_NAME), stamp);
  s.application = std::make_unique<DesktopApplication>();
  return s;
}

}  // namespace

Services MakeDesktopServices(const std::string& _saveDir, const std::string& _assetsDir,
                             uint64_t _seed, std::function<std::string()> _stamp) {
  Services s = Assemble(_saveDir, _assetsDir, _seed, _stamp);
  s.browser = std::make_unique<DesktopBrowser>();
  return s;
}

Services MakeHeadlessServices(const std::string& _saveDir, const std::string& _assetsDir,
                              uint64_t _seed, std::function<std::string()> _stamp) {
  Services s = Assemble(_saveDir, _assetsDir, _seed, _stamp);
  s.browser = std::make_unique<RecordingBrowser>();
  return s;
}

}  // namespace mm
