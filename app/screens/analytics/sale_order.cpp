/*
 * Puts sales in order and turns a sale's time into a short age text. A sort reads one key from
 * each sale, a name or an optional number, then sorts a list of places by those keys; the sales
 * stay put until sortedSales moves them out in that order. The age text takes its "now" as an
 * argument, and reportNow supplies one from the replaceable clock that setReportClock stores.
 */
#include "screens/analytics/sale_order.h"

#include <algorithm>
#include <vector>

#include "l10n/sales_object_texts.h"

namespace quandrel {
namespace {

// Built on the first call, so it is ready whatever order static objects start in. An empty
// function stands for the system clock.
std::function<QDateTime()>& saleOrderClock() {
    static std::function<QDateTime()> clock;
    return clock;
}

std::optional<qint64> saleOrderValue(const RecentSale& x, SalesSort sort) {
    switch (sort) {
        case SalesSort::when:
            if (x.confirmedAt) return x.confirmedAt->toMSecsSinceEpoch();
            return std::nullopt;
        case SalesSort::sold: return x.buyerPaidMinor ? x.buyerPaidMinor : x.price;
        case SalesSort::cost: return x.costMinor;
        case SalesSort::profit: return x.netProfit;
        case SalesSort::name: return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace

QString saleSortName(const RecentSale& sale) { return sale.marketHashName.value_or(QString()).toLower(); }

std::vector<std::size_t> salesOrder(const std::vector<RecentSale>& sales, SalesSort sort, bool descending) {
    std::vector<QString> names;
    if (sort == SalesSort::name) {
        names.reserve(sales.size());
        for (const RecentSale& s : sales) names.push_back(saleSortName(s));
    }
    return salesOrder(sales, sort, descending, names);
}

std::vector<std::size_t> salesOrder(const std::vector<RecentSale>& sales, SalesSort sort, bool descending,
                                    const std::vector<QString>& sortNames) {
    // Each sale's key is read once and places are sorted, not sales: a comparison of 3,000 sales
    // runs some 35,000 times.
    std::vector<std::size_t> order(sales.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    if (sort == SalesSort::name) {
        std::vector<QString> made;
        if (sortNames.size() != sales.size()) {
            made.reserve(sales.size());
            for (const RecentSale& s : sales) made.push_back(saleSortName(s));
        }
        // `made` stays empty when the given names fit by count, and also when there are no sales,
        // in which case nothing is compared.
        const std::vector<QString>& names = made.empty() ? sortNames : made;
        // Descending swaps the operands instead of negating the result: equal names then compare
        // false both ways, as a sort needs, and keep their list order in both directions.
        std::stable_sort(order.begin(), order.end(), [&names, descending](std::size_t a, std::size_t b) {
            return descending ? names[b] < names[a] : names[a] < names[b];
        });
    } else {
        std::vector<std::optional<qint64>> values(sales.size());
        for (std::size_t i = 0; i < sales.size(); ++i) values[i] = saleOrderValue(sales[i], sort);
        // Values 5, none, 3 give places 2, 0, 1 ascending and 0, 2, 1 descending.
        std::stable_sort(order.begin(), order.end(), [&values, descending](std::size_t a, std::size_t b) {
            const std::optional<qint64>& l = values[a];
            const std::optional<qint64>& r = values[b];
            // Missing values go last in both directions.
            if (!l || !r) return l.has_value() && !r.has_value();
            return descending ? *r < *l : *l < *r;
        });
    }
    return order;
}

std::vector<RecentSale> sortedSales(std::vector<RecentSale> sales, SalesSort sort, bool descending) {
    const std::vector<std::size_t> order = salesOrder(sales, sort, descending);
    std::vector<RecentSale> out;
    out.reserve(sales.size());
    // Each place occurs once in the order, so no sale is moved from twice.
    for (const std::size_t i : order) out.push_back(std::move(sales[i]));
    return out;
}

QString salesWhen(const std::optional<QDateTime>& at, const QDateTime& now) {
    namespace salt = salesObjectTexts;
    if (!at) return {};
    // Whole minutes, rounded towards zero: 59 seconds give 0, and a time ahead of now gives 0 or
    // less, so both read as just now.
    const qint64 minutes = at->secsTo(now) / 60;
    if (minutes < 1) return salt::s(salt::kJustNow);
    if (minutes < 60) return QString::number(minutes) + salt::s(salt::kMinAgo);
    const qint64 hours = minutes / 60;
    if (hours < 24) return QString::number(hours) + salt::s(salt::kHoursAgo);
    const QDateTime local = at->toLocalTime();
    // Both years are taken in local time, since near New Year the UTC year can differ from the one
    // shown.
    const QString format = local.date().year() == now.toLocalTime().date().year() ? QStringLiteral("dd.MM HH:mm")
                                                                                   : QStringLiteral("dd.MM.yyyy HH:mm");
    return local.toString(format);
}

QDateTime reportNow() {
    const auto& clock = saleOrderClock();
    return clock ? clock() : QDateTime::currentDateTimeUtc();
}

void setReportClock(std::function<QDateTime()> clock) { saleOrderClock() = std::move(clock); }

}  // namespace quandrel
