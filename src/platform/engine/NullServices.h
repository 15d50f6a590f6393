// Stand-ins for services an engine was built without (unit tests that need none).
#pragma once
#include "platform/services/Services.h"

namespace mm {
void FillMissingServices(Services& services);
}  // namespace mm
