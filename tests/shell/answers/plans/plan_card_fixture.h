#pragma once
// Small buying plans made by hand: one pick per skin, its venues and the copies taken on each,
// for the card tests that need exact venue money and pages.
#include <QList>
#include <QString>

#include "shell/answers/plans/plan_records.h"

namespace quandrel::test {

struct VenueCopies final {
    QString venue;  // "lis-skins", "tradeit", …
    QString label;
    qint64 priceMinor = 0;
    qint64 copies = 0;
    double fee = 1.0;  // outlay multiplier
};

inline DealBuy planBuy(const QString& name, const VenueCopies& v) {
    DealBuy b;
    b.marketHashName = name;
    b.venue = v.venue;
    b.venueLabel = v.label;
    b.url = QStringLiteral("https://%1.example/item/%2").arg(v.venue, QString(name).replace(u' ', u'-'));
    b.costMinor = v.priceMinor;
    b.limitMinor = v.priceMinor * 2;
    b.expectedSaleMinor = v.priceMinor * 2;
    b.buyMultiplier = v.fee;
    return b;
}

// A pick with the given venues; venues with 0 copies are offered but not taken.
inline BudgetPick planPick(const QString& name, const QList<VenueCopies>& venues, qint64 saleEachMinor = 0) {
    BudgetPick p;
    p.row.marketHashName = name;
    if (saleEachMinor > 0) p.row.expectedSaleMinor = saleEachMinor;
    for (int i = 0; i < venues.size(); ++i) {
        const VenueCopies& v = venues.at(i);
        p.buys.append(planBuy(name, v));
        for (qint64 c = 0; c < v.copies; ++c) {
            const qint64 outlay = planRound(double(v.priceMinor) * v.fee);
            p.planned.append(PlanCopy{i, v.priceMinor, outlay});
            p.outlayMinor += outlay;
        }
    }
    p.copies = p.planned.size();
    p.expectedMinor = p.outlayMinor / 10;
    return p;
}

inline BudgetPlan planOf(qint64 budget, const QList<BudgetPick>& picks) {
    BudgetPlan plan;
    plan.budget = budget;
    plan.picks = picks;
    return plan;
}

}  // namespace quandrel::test
