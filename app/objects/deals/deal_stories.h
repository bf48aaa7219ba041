#pragma once
// The stories and facts of a deal.

namespace quandrel {}  // namespace quandrel
