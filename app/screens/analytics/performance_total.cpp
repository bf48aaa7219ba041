/*
 * Reduces a list of skins, each with its own currency and perhaps no known weekly profit, to one
 * figure with notes. A first pass adds up profits and counts skins per currency, and the counts
 * choose the currency shown. A second pass looks only at skins of that currency to decide whether
 * the figure is approximate.
 */
#include "screens/analytics/performance_total.h"

#include <utility>

#include "utils/money_text.h"
#include "utils/ru_plural.h"
#include "utils/wide_math.h"

namespace quandrel {

PerformanceTotal performanceTotal(const PerformanceSummary& summary, const std::vector<SkinPerformance>& skins) {
    // Sums and counts per currency in the order the currencies first appear; the sums are wide
    // so a long list of large figures never wraps.
    std::vector<std::pair<QString, wide::Int>> sums;
    // Runs parallel to sums: the same index is the same currency in both, so they must grow
    // together.
    std::vector<qint64> counts;
    for (const SkinPerformance& s : skins) {
        // A skin without a known profit has no say in the currency. With three USD skins lacking a
        // profit and one RUB skin having one, the total is in RUB.
        if (!s.profitPerWeek) continue;
        size_t i = 0;
        while (i < sums.size() && sums[i].first != s.currency) ++i;
        if (i == sums.size()) {
            sums.emplace_back(s.currency, 0);
            counts.push_back(0);
        }
        sums[i].second += *s.profitPerWeek;
        ++counts[i];
    }
    PerformanceTotal total;
    size_t main = 0;
    if (sums.empty()) {
        total.currency = skins.empty() ? QStringLiteral("RUB") : skins.front().currency;
    } else {
        // The strict comparison lets the earlier currency win a tie: counts of 2, 2, 1 keep index
        // 0.
        for (size_t i = 1; i < counts.size(); ++i)
            if (counts[i] > counts[main]) main = i;
        total.currency = sums[main].first;
    }
    const bool several = sums.size() > 1;
    total.perWeekMinor = several ? wide::narrow(sums[main].second).value_or(0) : summary.totalProfitPerWeek;

    qint64 missing = 0;
    bool estimated = false;
    for (const SkinPerformance& s : skins) {
        if (s.currency != total.currency) continue;
        if (!s.profitPerWeek && s.sales > 0) ++missing;
        if (s.profitPerWeek && s.costEstimated) estimated = true;
    }
    if (missing > 0) {
        total.notes << QStringLiteral("Без ") + QString::number(missing) + QLatin1Char(' ') +
                           ruPlural(missing, QStringLiteral("скина"), QStringLiteral("скинов"), QStringLiteral("скинов")) +
                           QStringLiteral(": у части их продаж закупка неизвестна.");
    }
    if (estimated) total.notes << QStringLiteral("~ у части скинов закупка по оценке.");
    if (several) {
        for (size_t i = 0; i < sums.size(); ++i) {
            if (i == main) continue;
            total.notes << QStringLiteral("Ещё в ") + currencySymbol(sums[i].first) + QStringLiteral(": ") +
                               wideMoneyText(sums[i].second, sums[i].first, MoneyStyle{false, true}) +
                               QStringLiteral(" в неделю.");
        }
    }
    total.approximate = estimated || missing > 0;
    return total;
}

}  // namespace quandrel
