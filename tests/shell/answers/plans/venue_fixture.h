#pragma once
// Small deal rows, buy choices and picks for the venue, funds and Tradeit tests.
#include <QList>
#include <QString>
#include <optional>

#include "models/buy_recommendation.h"
#include "shell/answers/account/venue_buys.h"
#include "shell/answers/plans/plan_records.h"

namespace quandrel::test::venues {

inline VenueOffer offerOn(const QString& venue, qint64 costMinor, std::optional<double> priceUsd = std::nullopt) {
    VenueOffer o;
    o.venue = venue;
    o.costMinor = costMinor;
    o.priceUsd = priceUsd;
    o.url = QStringLiteral("https://") + venue + QStringLiteral(".example/item");
    o.netProfitMinor = costMinor / 10;
    o.percent = 10;
    return o;
}

inline OfferCheck checkOf(qint64 before, qint64 still, std::optional<qint64> priceBefore = std::nullopt,
                          std::optional<qint64> priceNow = std::nullopt, qint64 reserved = 0) {
    OfferCheck c;
    c.before = before;
    c.still = still;
    c.priceBeforeMinor = priceBefore;
    c.priceNowMinor = priceNow;
    c.reserved = reserved;
    return c;
}

inline BuyRecommendation rowWith(const QList<VenueOffer>& offers, qint64 saleMinor = 200'000,
                                 const QString& name = QStringLiteral("AK-47 | Redline (Field-Tested)")) {
    BuyRecommendation r;
    r.marketHashName = name;
    r.currency = QStringLiteral("RUB");
    r.expectedSaleMinor = saleMinor;
    r.venues = offers;
    return r;
}

inline DealBuy buyOn(const QString& venue, const QString& label, qint64 costMinor, double multiplier = 1.0) {
    DealBuy b;
    b.marketHashName = QStringLiteral("AK-47 | Redline (Field-Tested)");
    b.venue = venue;
    b.venueLabel = label;
    b.url = QStringLiteral("https://") + venue + QStringLiteral(".example/item");
    b.costMinor = costMinor;
    b.limitMinor = costMinor * 2;
    b.buyMultiplier = multiplier;
    b.outlayMinor = planRound(double(costMinor) * multiplier);
    b.currency = QStringLiteral("RUB");
    return b;
}

// A pick of the given buys with copies (buy index, shelf price) bought in that order.
inline BudgetPick pickOf(const QList<DealBuy>& buys, const QList<std::pair<int, qint64>>& copies,
                         const QString& name = QStringLiteral("AK-47 | Redline (Field-Tested)")) {
    BudgetPick p;
    p.row.marketHashName = name;
    p.row.currency = QStringLiteral("RUB");
    p.buys = buys;
    for (const auto& [index, price] : copies) {
        const double mult = index >= 0 && index < buys.size() ? buys.at(index).buyMultiplier : 1.0;
        const qint64 outlay = planRound(double(price) * mult);
        p.planned.append(PlanCopy{index, price, outlay});
        p.outlayMinor += outlay;
    }
    p.copies = p.planned.size();
    return p;
}

inline BudgetPlan planOf(const QList<BudgetPick>& picks, const QString& currency = QStringLiteral("RUB")) {
    BudgetPlan plan;
    plan.budget = 10'000'000;
    plan.picks = picks;
    plan.currency = currency;
    return plan;
}

}  // namespace quandrel::test::venues
