// Builds the Services bundle for the desktop window and for headless runs. Both read the
// build's settings from assets/settings.json (defaults and an error-log message when that
// fails), keep the analytics and SDK records as JSON lines in the save folder, and run the
// simulated advert from a seed. Test bundles are made by MakeTestServices (TestDoubles.h).
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "platform/services/Services.h"

namespace mm {

// `_saveDir`: where analytics.jsonl and sdk.jsonl are appended (created on the first record).
// `_assetsDir`: the read-only data folder. `_seed`: the simulated advert's fills.
// `_stamp`: the local time text written into each record (normally from the engine's clock).
//
// Desktop: sound is a NullSound until the SDL backend puts its mixer in its place; haptics
// are the desktop's (unsupported); the browser opens addresses with xdg-open.
Services MakeDesktopServices(const std::string& _saveDir, const std::string& _assetsDir,
                             uint64_t _seed, std::function<std::string()> _stamp);

// Headless: as the desktop, but silent (NullSound) and the browser only records addresses, so
// a scripted run can press every button without starting programs.
Services MakeHeadlessServices(const std::string& _saveDir, const std::string& _assetsDir,
                              uint64_t _seed, std::function<std::string()> _stamp);

}  // namespace mm
