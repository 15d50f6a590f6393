// ProfileDrawer: refreshes the collection when shown. See the header.
#include "progression/ProfileDrawer.h"

#include "progression/PlayerProfileSetup.h"

namespace mm {

void ProfileDrawer::OnEnable() {
  if (profile) profile->UpdateItemFoundList();
}

void ProfileDrawer::OnCloned(const CloneMap& _map) { profile = _map.Remap(profile); }

}  // namespace mm
