#pragma once
// The money around a finished buying plan: what each venue needs, what already lies on each venue,
// why the budget was not spent in full, and whether the market's free money and the money leaving
// hold cover the plan.
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>
#include <optional>

#include "models/market_account.h"
#include "shell/answers/plans/plan_records.h"
#include "shell/live/live_records.h"

namespace quandrel {

// The money the plan's copies need on one venue.
struct VenueFunds final {
    QString id;         // venue key
    QString label;      // the plan's buy label on that venue
    qint64 minor = 0;   // fees included
    qint64 shopMinor = 0;  // at the prices the venue shows
    bool operator==(const VenueFunds&) const = default;
};

// Per venue, the largest sum first; equal sums in order of first appearance.
[[nodiscard]] QList<VenueFunds> perVenueFunds(const BudgetPlan& plan);
// What already lies on each of the plan's venues in the plan's currency, as the bot reads it
// through the owners' venue keys; a venue whose balance cannot be converted is left out.
[[nodiscard]] QMap<QString, qint64> fundsOnVenues(const BudgetPlan& plan, const QList<MarketAccount>& accounts,
                                                  const QMap<QString, double>& rates);
// Roubles per dollar on the venue, from the plan's own offers (the upper middle value), or none.
[[nodiscard]] std::optional<double> planVenueRate(const BudgetPlan& plan, const QString& venue);
// Whether a dollar balance on some venue needs the server's rate to be converted.
[[nodiscard]] bool fundsNeedRates(const BudgetPlan& plan, const QList<MarketAccount>& accounts);

// `onePastShare`: some pick's one copy already takes more than a fifth, so the share reason says
// that such a skin gets one copy rather than state a cap the plan's own pick is past.
[[nodiscard]] std::optional<QString> whyNotMoreLine(const std::optional<LeftBreakdown>& breakdown,
                                                    const QString& currency, qint64 days, bool onePastShare = false);
// `now` is the current time in UTC.
[[nodiscard]] std::optional<QString> planCapitalLine(const QString& currency, const QList<SettlementDay>& days,
                                                     std::optional<qint64> freeMinor, qint64 holdMinor,
                                                     const QDateTime& now, qint64 costMinor);
[[nodiscard]] QString coverProfileName(qint64 days);

}  // namespace quandrel
