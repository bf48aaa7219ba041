#include "screens/analytics/sale_order.h"

#include <algorithm>

#include "l10n/sales_object_texts.h"

namespace quandrel {
namespace {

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

std::vector<RecentSale> sortedSales(std::vector<RecentSale> sales, SalesSort sort, bool descending) {
    if (sort == SalesSort::name) {
        std::stable_sort(sales.begin(), sales.end(), [descending](const RecentSale& a, const RecentSale& b) {
            const QString l = a.marketHashName.value_or(QString()).toLower();
            const QString r = b.marketHashName.value_or(QString()).toLower();
            return descending ? r < l : l < r;
        });
        return sales;
    }
    std::stable_sort(sales.begin(), sales.end(), [sort, descending](const RecentSale& a, const RecentSale& b) {
        const std::optional<qint64> l = saleOrderValue(a, sort), r = saleOrderValue(b, sort);
        // Missing values go last in both directions.
        if (!l || !r) return l.has_value() && !r.has_value();
        return descending ? *r < *l : *l < *r;
    });
    return sales;
}

QString salesWhen(const std::optional<QDateTime>& at, const QDateTime& now) {
    namespace salt = salesObjectTexts;
    if (!at) return {};
    const qint64 minutes = at->secsTo(now) / 60;
    if (minutes < 1) return salt::s(salt::kJustNow);
    if (minutes < 60) return QString::number(minutes) + salt::s(salt::kMinAgo);
    const qint64 hours = minutes / 60;
    if (hours < 24) return QString::number(hours) + salt::s(salt::kHoursAgo);
    const QDateTime local = at->toLocalTime();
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
