#pragma once
// Deal rows and buy choices built in code for the plan computations: one Lis-skins offer at a
// multiplier of 1, so an outlay equals its price and the numbers in a test read as written.
#include <QList>
#include <QTest>
#include <QString>
#include <optional>

#include "models/buy_recommendation.h"
#include "shell/answers/answer_fixture.h"  // declares std::optional<qint64> for data tables
#include "shell/answers/account/venue_buys.h"
#include "shell/answers/plans/plan_records.h"

namespace quandrel {

// Readable failures of list comparisons.
inline char* toString(const PlanCopy& c) {
    return QTest::toString(QStringLiteral("(%1, %2, %3)").arg(c.buyIndex).arg(c.priceMinor).arg(c.outlayMinor));
}

}  // namespace quandrel

namespace quandrel::test {

struct PlanRowSpec {
    QString name;
    qint64 costMinor = 1000;
    qint64 saleMinor = 2000;           // expected sale price
    std::optional<qint64> suggested;   // the server's 10-day count
    PriceLadder ladder;                // empty: one copy at the cost
    double score = 10;                 // the server's best score
    qint64 queue = 0;
    std::optional<qint64> beyondCopies;
    std::optional<qint64> beyondDays;
    std::optional<qint64> paceCopies;
    QString currency = QStringLiteral("RUB");
    qint64 lotCount = 1;               // copies at the cost without a ladder
};

inline BuyRecommendation plannerRow(const PlanRowSpec& s) {
    BuyRecommendation r;
    r.marketHashName = s.name;
    r.currency = s.currency;
    r.expectedSaleMinor = s.saleMinor;
    r.unitCostMinor = s.costMinor;
    r.bestScore = s.score;
    r.suggestedCopies = s.suggested;
    r.beyondCopies = s.beyondCopies;
    r.beyondDays = s.beyondDays;
    r.paceCopies = s.paceCopies;
    if (s.queue != 0) {
        BuyVelocity v;
        v.queueCopies = s.queue;
        r.velocity = v;
    }
    r.copiesAtPrice = s.lotCount;
    VenueOffer o;
    o.venue = QStringLiteral("lis-skins");
    o.costMinor = s.costMinor;
    o.outlayMinor = s.costMinor;
    o.buyMultiplier = 1.0;
    if (!s.ladder.isEmpty()) o.ladder = s.ladder;
    r.venues = {o};
    return r;
}

// A buy choice as the copy lists read it: multiplier 1, no floor unless a sale price is given.
inline DealBuy plannerBuy(qint64 costMinor, std::optional<qint64> tierMinor, std::optional<qint64> limitMinor,
                       PriceLadder ladder = {}, std::optional<qint64> saleMinor = std::nullopt) {
    DealBuy b;
    b.marketHashName = QStringLiteral("AK-47 | Redline (Field-Tested)");
    b.venue = QStringLiteral("lis-skins");
    b.costMinor = costMinor;
    b.outlayMinor = costMinor;
    b.buyMultiplier = 1.0;
    b.tierMinor = tierMinor;
    b.limitMinor = limitMinor;
    b.expectedSaleMinor = saleMinor;
    if (!ladder.isEmpty()) b.ladder = ladder;
    return b;
}

inline QList<PlanCopy> plannerCopies(int buyIndex, qint64 priceMinor, int n) {
    QList<PlanCopy> out;
    for (int i = 0; i < n; ++i) out.append(PlanCopy{buyIndex, priceMinor, priceMinor});
    return out;
}

// A pick of the row holding the given copies, valued the way the planner values them.
inline BudgetPick plannerPick(const BuyRecommendation& row, const QList<PlanCopy>& planned, qint64 filled = 0) {
    BudgetPick p;
    p.row = row;
    p.buys = buyChoices(row, {});
    p.planned = planned;
    p.copies = planned.size();
    for (const PlanCopy& c : planned) p.outlayMinor += c.outlayMinor;
    p.expectedMinor = expectedOf(planned, p.buys.isEmpty() ? 0 : p.buys.first().payMinor(), planScore(row));
    p.filledCopies = filled;
    return p;
}

}  // namespace quandrel::test
