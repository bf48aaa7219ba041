#include "objects/deals/deal_controls.h"

#include <QWidget>

#include "objects/deals/deals_object.h"

namespace quandrel {

std::optional<double> dealWatched(const DealsObjectState& state, const BuyRecommendation& deal) {
    Q_UNUSED(state);
    Q_UNUSED(deal);
    return std::nullopt;
}

QWidget* dealStar(DealsObjectState& state, const BuyRecommendation& deal, bool labelled, QWidget* parent) {
    Q_UNUSED(state);
    Q_UNUSED(deal);
    Q_UNUSED(labelled);
    return new QWidget(parent);
}

QWidget* dealQueueToggle(DealsObjectState& state, const BuyRecommendation& deal, bool labelled, QWidget* parent) {
    Q_UNUSED(state);
    Q_UNUSED(deal);
    Q_UNUSED(labelled);
    return new QWidget(parent);
}

QWidget* dealQueueLine(QWidget* parent) { return new QWidget(parent); }

void openDealsShadow(QWidget* from) { Q_UNUSED(from); }

}  // namespace quandrel
