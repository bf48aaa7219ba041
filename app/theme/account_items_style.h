#pragma once
// Sizes of one account's inventory and items tabs and of the copies screen.
#include "theme/metrics.h"

namespace quandrel {

struct AccountItemsStyle {
    int cardGap = 10;             // between two cards of a list
    int placeholderCount = 6;     // shimmering cards while the first inventory loads
    qreal placeholderHeight = 150;
    int iconSize = 48;
    qreal badgeSize = 10;
    int wideRefreshFrom = 520;    // a labelled refresh button from this width on, an icon below it
    int cardGuess = 120;          // a card's height until it has been made once
    int dialogWidth = 440;
    int addButtonRoom = 72;       // under the last item card, for the floating add button
};

namespace style {
inline constexpr AccountItemsStyle accountItems{};
}  // namespace style

}  // namespace quandrel
