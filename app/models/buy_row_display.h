#pragma once
// The Russian lines and short figures the buy board, the deals panel and the row marks derive
// from a buy recommendation's fields. Pure functions; amounts become text only through the
// money texts.
#include <QDateTime>
#include <QString>
#include <optional>

#include "models/buy_recommendation.h"

namespace quandrel {

// ---- the recommendation's display lines ----

// "🔥 Стакан выкупают: …" for a book being bought out; none otherwise.
[[nodiscard]] std::optional<QString> sweepLine(const BuyRecommendation& rec);
// The bot's expected weekly sales and their basis.
[[nodiscard]] QString ourRateLine(const BuyRecommendation& rec);
// Days until the money is back: the velocity's, else the cycle's.
[[nodiscard]] std::optional<qint64> cashBackDays(const BuyRecommendation& rec);
[[nodiscard]] std::optional<QString> cashBackShort(const BuyRecommendation& rec);
// Today's price against the one built into the profit, when they differ.
[[nodiscard]] std::optional<QString> saleTodayNote(const BuyRecommendation& rec, const QString& currency);

// ---- free texts ----

// A venue price, with the dollar price and the rate's source in brackets where they tell more.
[[nodiscard]] QString venuePriceText(qint64 amountMinor, const QString& currency, std::optional<double> priceUsd,
                                     const std::optional<QDateTime>& depositAt, const std::optional<QString>& rateLabel,
                                     const std::optional<QString>& rateSource, std::optional<bool> siteShowsRoubles);
// Where the rate comes from; possibly empty.
[[nodiscard]] QString rateSourceMark(const std::optional<QString>& source, const std::optional<QDateTime>& depositAt,
                                     const std::optional<QString>& label);
// "$12.30", "$0.125", "$0.50".
[[nodiscard]] QString formatVenueUsd(double usd);
// "вы уже теряли на этом скине: −… на N копии/копиях"; the amount comes written, unsigned.
[[nodiscard]] QString ownLossLine(const QString& amountText, qint64 copies);
// "59 с назад", "3 мин назад", "2 ч назад", "1 дн. назад"; "—" without a time.
[[nodiscard]] QString pricesAgoText(const std::optional<QDateTime>& time, const QDateTime& now);
// "по 12 копиям (10 продано, 2 ещё в продаже — по сегодняшней цене)".
[[nodiscard]] QString forecastCopiesPhrase(qint64 copies, std::optional<qint64> listed, std::optional<qint64> sold);

// The board's five number filters, applied on the client as the server applies them; money in
// major units of the recommendation's currency, a bound that is none not applied.
struct BuyNumberFilters {
    std::optional<double> maxUnitCost;
    std::optional<double> minProfitPercent;
    std::optional<double> minUnitCost;
    std::optional<double> minProfitPerCopy;
    std::optional<double> minSalesPerWeek;
};
[[nodiscard]] bool passesNumberFilters(const BuyRecommendation& rec, const BuyNumberFilters& bounds);
// The bounds a row is held to: a row the user's earlier intent kept past a filter skips that
// filter (named by its query key), and only it; a mark that names none skips every bound.
[[nodiscard]] BuyNumberFilters boundsForRow(const BuyRecommendation& rec, BuyNumberFilters bounds);

}  // namespace quandrel
