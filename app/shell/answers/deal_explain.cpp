/*
 * Returns an empty card and an empty reason for whatever deals and copies come in.
 */
#include "shell/answers/deal_explain.h"

namespace quandrel {

IntentAnswer explainDeals(const QList<BuyRecommendation>&, const QString&, const QList<int>&,
                          const QMap<QString, QString>&) {
    return {};
}
QString copiesWhy(const BuyRecommendation&, int) { return {}; }

}  // namespace quandrel
