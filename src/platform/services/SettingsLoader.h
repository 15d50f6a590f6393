// Loads the build's settings (SDK keys, advert unit id, privacy page, desktop advert fill rate
// and duration) from settings.json in the data folder. Keys never live in code. Relies on
// IFiles for reading and nlohmann/json for parsing.
#pragma once
#include "platform/services/Services.h"

namespace mm {

constexpr const char* SETTINGS_FILE = "settings.json";

// All six fields are required and checked (the attribution key is 32 capital letters or
// digits, the privacy page an http(s) address, the fill rate within 0..1, the duration above
// 0). On a missing, unparsable or invalid file: one error-log message naming the problem,
// `_settings` left exactly as it was, and false. Unknown fields are ignored.
bool LoadSettings(const IFiles& _files, Settings& _settings);

}  // namespace mm
