#include "objects/deals/deals_filters.h"

#include <QWidget>

#include "objects/deals/deals_object.h"

namespace quandrel {

void showDealsFilters(DealsObjectState& state, QWidget* from, bool venuesOnly) {
    Q_UNUSED(state);
    Q_UNUSED(from);
    Q_UNUSED(venuesOnly);
}

}  // namespace quandrel
