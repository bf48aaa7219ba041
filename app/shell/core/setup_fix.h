#pragma once
// The setup fields an inline setup row can fix, in this order.

namespace quandrel {

enum class SetupFix { lisSkinsKey, aimMarketKey, waxpeerKey, payPassword, telegram };

}  // namespace quandrel
