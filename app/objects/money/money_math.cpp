#include "objects/money/money_math.h"

#include <QMap>
#include <cmath>

namespace quandrel {

qint64 receivedAfterWithdrawal(qint64 amountMinor) {
    return amountMinor - qint64(std::llround(double(amountMinor) * 0.05));
}

AddedTimes createdOf(const std::vector<MarketAccount>& accounts) {
    AddedTimes out;
    for (const MarketAccount& a : accounts)
        out.insert(a.id, a.createdAt.isValid() ? std::optional<QDateTime>(a.createdAt) : std::nullopt);
    return out;
}

std::optional<Imbalance> moneyImbalance(const std::vector<AccountBalance>& balances) {
    QStringList order;
    QHash<QString, std::vector<AccountBalance>> groups;
    for (const AccountBalance& b : balances) {
        if (!groups.contains(b.currency())) order << b.currency();
        groups[b.currency()].push_back(b);
    }
    std::optional<Imbalance> best;
    qint64 bestGap = 0;
    for (const QString& currency : order) {
        std::vector<AccountBalance> group = groups.value(currency);
        if (group.size() < 2) continue;
        std::stable_sort(group.begin(), group.end(),
                         [](const AccountBalance& a, const AccountBalance& b) { return a.money() < b.money(); });
        const AccountBalance& poor = group.front();
        const AccountBalance& rich = group.back();
        const qint64 gap = rich.money() - poor.money();
        const bool tilted = poor.money() <= 0 || rich.money() >= 3 * poor.money();
        if (gap < 100'000 || !tilted) continue;
        if (!best || gap > bestGap) {
            best = Imbalance{rich, poor};
            bestGap = gap;
        }
    }
    return best;
}

QString majorText(qint64 amountMinor, const QString& currency) {
    const bool rub = currency == QLatin1String("RUB");
    const qint64 divisor = rub ? 100 : 1000;
    if (amountMinor % divisor == 0) return QString::number(amountMinor / divisor);
    return QString::number(double(amountMinor) / double(divisor), 'f', rub ? 2 : 3).replace(QLatin1Char('.'),
                                                                                               QLatin1Char(','));
}

std::optional<qint64> dailyTradeLimitOf(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty() || t.size() > 5) return std::nullopt;
    for (const QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
    return t.toLongLong();
}

}  // namespace quandrel
