// RewardGrants: the links' listing for the link check. See RewardGrants.h.
#include "rewards/RewardGrants.h"

namespace mm {

MM_LINK_TABLE(RewardGrants);

}  // namespace mm
