/*
 * Sorts stock rows into check, hold and sell, each with a ready reason text. sortStock drops rows
 * without copies, asks placeStock for a group and a ranking key, and lets orderedStock sort each
 * group and strip the keys. The rules in placeStock run in a fixed order and the first that fits
 * decides, so a row lands in one group at most.
 */
#include "shell/answers/market/stock_sort.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "l10n/market_answer_texts.h"
#include "utils/money_text.h"
#include "utils/ru_plural.h"
#include "utils/wide_math.h"

namespace quandrel {

namespace {

namespace mat = marketAnswerTexts;

QString stockText(const char* text) { return QString::fromUtf8(text); }

QString dayWordOf(qint64 days) { return ruPlural(days, stockText(mat::kDayOne), stockText(mat::kDayFew), stockText(mat::kDayMany)); }

// The key ranks rows within one group and is dropped afterwards. Its unit depends on the rule:
// days, percent, copies or minor money units.
struct Placed {
    StockReason entry;
    double key = 0;
};

enum class StockGroup { check, hold, sell };

constexpr double kBlockedKey = 1'000'000'000;
constexpr qint64 kStaleDays = 14;

// Sums and differences of server counts in 128 bits, so no input overflows.
wide::Int wideCount(qint64 v) { return wide::Int(v); }

// A count outside the 64-bit range is shown as the nearest 64-bit limit.
QString freeCountText(wide::Int n) {
    const auto narrowed = wide::narrow(n);
    return QString::number(narrowed.value_or(n < 0 ? std::numeric_limits<qint64>::min() : std::numeric_limits<qint64>::max()));
}

// Rule order is part of the result: a row listed for 20 days with no sale this month goes to check
// even when it would also sell at a loss. None means no rule fits, for instance when the profit is
// zero or unknown and nothing else stands out.
std::optional<std::pair<StockGroup, Placed>> placeStock(const SkinBoardRow& row, const QString& currency, const QDateTime& now) {
    // Goes negative when more copies are locked than held, which is why the rules test for at
    // least 1 or at most 0.
    const wide::Int free = wideCount(row.held) - wideCount(row.locked);
    const auto money = [&](qint64 minor, bool signedText = false) {
        return moneyText(minor, currency, {.exact = false, .showSign = signedText});
    };
    const auto put = [&](StockGroup group, QString reason, double key) {
        return std::optional<std::pair<StockGroup, Placed>>({group, Placed{{row, std::move(reason)}, key}});
    };
    if (row.state == SkinState::blocked)
        return put(StockGroup::check, stockText(mat::kBlocked), kBlockedKey);
    // An unknown listing age counts as 0 days, so such a row is not called stale.
    const qint64 days = row.daysListed.value_or(0);
    if (row.listed >= 1 && row.soldMonth == 0 && days >= kStaleDays)
        return put(StockGroup::check,
                   QString::number(days) + QLatin1Char(' ') + dayWordOf(days) +
                       stockText(mat::kStaleTail),
                   double(days));
    // Above 1.1 times the cheapest listing, compared exactly in whole numbers.
    if (row.listed >= 1 && row.ourPriceMinor && row.rivalPriceMinor && *row.rivalPriceMinor > 0 &&
        wideCount(*row.ourPriceMinor) * 10 > wideCount(*row.rivalPriceMinor) * 11) {
        const double ours = double(*row.ourPriceMinor);
        const double rival = double(*row.rivalPriceMinor);
        // Used for the text and the key only. With a rival at 1000, a price of 1100 does not get
        // here, while 1101 does and shows 10%.
        const double excess = std::round((ours - rival) / rival * 100);
        return put(StockGroup::check,
                   stockText(mat::kOursBefore) + money(*row.ourPriceMinor) + stockText(mat::kAboveCheapest) +
                       money(*row.rivalPriceMinor) + stockText(mat::kBy) + QString::number(excess, 'f', 0) + QLatin1Char('%'),
                   excess);
    }
    if (!row.selling && free >= 1)
        return put(StockGroup::check, stockText(mat::kSellingOffFree) + freeCountText(free) + stockText(mat::kPieces),
                   double(free));
    const bool anyToSell = row.listed >= 1 || free >= 1;
    // The key is the loss turned positive, so -250 ranks as 250 and the deepest loss comes first.
    // A fully locked row skips this rule and can reach the lock rule below.
    if (row.profitPerSaleMinor && *row.profitPerSaleMinor < 0 && anyToSell)
        return put(StockGroup::hold,
                   stockText(mat::kBelowCost) + money(*row.profitPerSaleMinor, true) + stockText(mat::kPerSale),
                   -double(*row.profitPerSaleMinor));
    if (row.locked >= 1 && row.listed == 0 && free <= 0)
        return put(StockGroup::hold,
                   QString::number(row.locked) + stockText(mat::kLockedOpen) + waitInWords(row.nextUnlockAt, now),
                   double(row.locked));
    if (row.profitPerSaleMinor && *row.profitPerSaleMinor >= 1 && anyToSell) {
        QString reason = money(*row.profitPerSaleMinor, true) + stockText(mat::kPerSale);
        if (row.soldMonth >= 1) reason += stockText(mat::kSoldInMonth) + QString::number(row.soldMonth);
        // Ranks by the whole gain: 300 per sale on 4 listed copies gives 1200 and goes ahead of
        // 1000 on a single copy.
        const double copies = row.listed >= 1 ? double(row.listed) : double(free);
        return put(StockGroup::sell, std::move(reason), double(*row.profitPerSaleMinor) * copies);
    }
    return std::nullopt;
}

QList<StockReason> orderedStock(QList<Placed> placed) {
    // The sort must be stable, as std::sort gives no promise about rows with equal keys.
    std::stable_sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) { return a.key > b.key; });
    QList<StockReason> out;
    out.reserve(placed.size());
    for (Placed& p : placed) out.append(std::move(p.entry));
    return out;
}

}  // namespace

SortedStock sortStock(const QList<SkinBoardRow>& rows, const QString& currency, const QDateTime& now) {
    QList<Placed> check, hold, sell;
    for (const SkinBoardRow& row : rows) {
        // Runs before the rules, so a blocked row without copies gives no advice.
        if (wideCount(row.held) + wideCount(row.listed) < 1) continue;
        auto placed = placeStock(row, currency, now);
        if (!placed) continue;
        auto& group = placed->first == StockGroup::check ? check : placed->first == StockGroup::hold ? hold : sell;
        group.append(std::move(placed->second));
    }
    return {orderedStock(std::move(check)), orderedStock(std::move(hold)), orderedStock(std::move(sell))};
}

QString waitInWords(const std::optional<QDateTime>& at, const QDateTime& now) {
    const QString soon = stockText(mat::kSoon);
    if (!at || !at->isValid() || !now.isValid()) return soon;
    // Seconds are cut off: 29 min 59 s counts as 29 and reads as soon. A past time is negative and
    // ends there too.
    const qint64 minutes = now.secsTo(*at) / 60;
    if (minutes <= 29) return soon;
    const qint64 hours = minutes / 60;
    if (hours > 23) {
        // Rounds up from whole hours: 24 gives 47 / 24 = 1 day, 25 gives 48 / 24 = 2.
        const qint64 days = (hours + 23) / 24;
        return stockText(mat::kIn) + QString::number(days) + QLatin1Char(' ') +
               dayWordOf(days);
    }
    // From 30 to 59 minutes the hour count is 0 and is raised to 1; 1 h 59 min also shows 1.
    return stockText(mat::kIn) + QString::number(std::max<qint64>(hours, 1)) + stockText(mat::kHours);
}

}  // namespace quandrel
