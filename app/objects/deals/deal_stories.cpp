#include "objects/deals/deal_stories.h"

namespace quandrel {}  // namespace quandrel
