#pragma once
// The user's business summary over a recent window (GET "/accounts/overview", and the copy
// the home screen keeps): the week's earnings and next week's, money held or frozen, the
// quiet losses and how the bot's own decisions worked. Whole keys take JSON integers only.
#include <QString>
#include <QStringList>
#include <optional>

#include "utils/json.h"

namespace quandrel {

struct Overview {
    QString currency = QStringLiteral("RUB");
    qint64 profitPerWeekMinor = 0;
    std::optional<qint64> weekSoldCount;
    std::optional<qint64> weekCostedCount;
    std::optional<qint64> weekEstimatedCostCount;
    qint64 legacyProfitPerWeekMinor = 0;
    qint64 forecastProfitMinor = 0;
    std::optional<double> stockoutLossShare;
    qint64 inHoldMinor = 0;
    qint64 holdAccountsCovered = 0;
    qint64 holdAccountsTotal = 0;
    qint64 frozenMinor = 0;
    std::optional<qint64> frozenWeeklyCostMinor;
    qint64 deadCopies = 0;
    qint64 leadershipBets = 0;
    qint64 leadershipWorked = 0;
    qint64 leadershipPending = 0;
    qint64 contestedSkins = 0;
    qint64 pushedOutSkins = 0;
    qint64 missedPriceMinor = 0;
    qint64 failedSalesMinor = 0;
    qint64 staleOffers = 0;
    qint64 decisionsEvaluated = 0;
    qint64 decisionsPending = 0;
    bool scheduleIsQuiet = true;
    QStringList staleReferenceSources;
    std::optional<double> blindPricingShare;
    qint64 pricedInWindow = 0;

    [[nodiscard]] static Overview fromJson(const Json& object);
};

}  // namespace quandrel
