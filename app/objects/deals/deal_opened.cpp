#include "objects/deals/deal_opened.h"

#include <QWidget>

#include "objects/deals/deals_object.h"

namespace quandrel {

QWidget* dealOpenedRow(DealsObjectState& state, const BuyRecommendation& deal, QWidget* parent) {
    Q_UNUSED(state);
    Q_UNUSED(deal);
    return new QWidget(parent);
}

}  // namespace quandrel
