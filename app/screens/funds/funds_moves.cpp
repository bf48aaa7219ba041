#include "screens/funds/funds_moves.h"

#include <QUrl>
#include <algorithm>
#include <cmath>

#include "screens/common/venue_pages.h"
#include "utils/patterns.h"
#include "utils/server_hosts.h"

namespace quandrel {
namespace {

QString fundsWord(const char* text) { return QString::fromUtf8(text); }

constexpr const char* kUnknownGeneral = "Ответ маркета не пришёл — перевод мог пройти. Проверьте баланс перед повтором.";
constexpr const char* kSamePress = " Повторное нажатие отправит этот же перевод, а не второй.";
constexpr const char* kWithdrawTitle = "Вывод — ";
constexpr qint64 kMoveCeilingMinor = 1'000'000'000'000'000;

}  // namespace

std::vector<AccountBalance> sweepSources(const std::vector<AccountBalance>& all, const QString& targetId) {
    const AccountBalance* target = nullptr;
    for (const AccountBalance& b : all)
        if (b.accountId() == targetId) target = &b;
    std::vector<AccountBalance> out;
    for (const AccountBalance& b : all) {
        if (b.accountId() == targetId) continue;
        if (target && b.currency() != target->currency()) continue;
        out.push_back(b);
    }
    return out;
}

std::vector<AccountBalance> transferRecipients(const std::vector<AccountBalance>& all, const AccountBalance& source) {
    std::vector<AccountBalance> out;
    for (const AccountBalance& b : all)
        if (b.accountId() != source.accountId() && b.currency() == source.currency()) out.push_back(b);
    return out;
}

QString transferUnknownText(const QString& message) {
    const QString lower = message.toLower();
    const bool tells = lower.contains(QStringLiteral("провер")) && lower.contains(QStringLiteral("баланс"));
    return (tells ? message : fundsWord(kUnknownGeneral)) + fundsWord(kSamePress);
}

QCoro::Task<> openMarketWithdraw(AppContext context, QWidget* from) {
    const QUrl page(kMarketAddress + QStringLiteral("/ru/usercab/balance/withdrawing"));
    if (!openVenueInApp(context, from, page, fundsWord(kWithdrawTitle) + kMarketHost)) openVenueTab(context, page);
    co_return;
}

std::vector<std::pair<QString, CurrencyTotals>> balanceTotalsByCurrency(const std::vector<AccountBalance>& all) {
    std::vector<std::pair<QString, CurrencyTotals>> out;
    for (const AccountBalance& b : all) {
        auto at = std::find_if(out.begin(), out.end(), [&b](const auto& e) { return e.first == b.currency(); });
        if (at == out.end()) at = out.insert(out.end(), {b.currency(), CurrencyTotals{}});
        CurrencyTotals& t = at->second;
        t.available += b.money();
        t.hold += b.hold();
        t.holdCount += b.holdCount();
        t.total += b.total().value_or(b.money() + b.hold());
        if (!b.pendingKnown()) ++t.holdUnknown;
    }
    return out;
}

QString holdUnknownSumText(qint64 count) {
    if (count == 1) return fundsWord("холд неизвестен у 1 аккаунта — в сумме без него");
    return fundsWord("холд неизвестен у ") + QString::number(count) + fundsWord(" аккаунтов — в сумме без них");
}

QString sweepUnknownText(const QStringList& labels) {
    return fundsWord("не пришёл ответ по ") + labels.join(QStringLiteral(", ")) +
           fundsWord(" — перевод мог пройти, проверьте баланс");
}

std::optional<BalanceImbalance> imbalanceSuggestion(const std::vector<AccountBalance>& all) {
    std::optional<BalanceImbalance> best;
    qint64 bestGap = 0;
    QStringList seen;
    for (const AccountBalance& first : all) {
        if (seen.contains(first.currency())) continue;
        seen << first.currency();
        std::vector<AccountBalance> group;
        for (const AccountBalance& b : all)
            if (b.currency() == first.currency()) group.push_back(b);
        if (group.size() < 2) continue;
        std::stable_sort(group.begin(), group.end(),
                         [](const AccountBalance& a, const AccountBalance& b) { return a.money() < b.money(); });
        const AccountBalance& poorer = group.front();
        const AccountBalance& richer = group.back();
        const qint64 gap = richer.money() - poorer.money();
        // three times the poorer, worked out in long double so no sum wraps
        const bool lopsided = poorer.money() <= 0 || (long double)richer.money() >= 3.0L * (long double)poorer.money();
        if (gap < 1000 || !lopsided) continue;
        if (best && gap <= bestGap) continue;
        best = BalanceImbalance{poorer, richer};
        bestGap = gap;
    }
    return best;
}

std::optional<qint64> typedTransferMinor(const QString& text, const QString& currency) {
    QString t = text.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    // a plain decimal: digits with at most one point, nothing else (no sign, no exponent, no blanks)
    if (!rx(QStringLiteral("^(\\d+\\.?\\d*|\\.\\d+)$")).match(t).hasMatch()) return std::nullopt;
    bool ok = false;
    const double value = t.toDouble(&ok);
    if (!ok || !std::isfinite(value) || value <= 0) return std::nullopt;
    const long double scaled = (long double)value * (currency == QLatin1String("RUB") ? 100.0L : 1000.0L);
    if (scaled > (long double)kMoveCeilingMinor) return std::nullopt;
    const auto minor = qint64(std::llround(scaled));
    if (minor <= 0) return std::nullopt;
    return minor;
}

}  // namespace quandrel
