// The buying section's page: the «Арбитраж» board.
#include "screens/buy/buy_board_view.h"
#include "shell/core/page_registry.h"

namespace quandrel {

QUANDREL_SECTION_PAGE(buying, [](const AppContext& c) -> QWidget* { return new BuyingOpportunitiesScreen(c); });

}  // namespace quandrel
