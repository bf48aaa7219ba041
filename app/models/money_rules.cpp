/*
 * Filters balances by the user's rights, turns typed text into minor units and picks the words for
 * what is refused or not known. Typed text goes through one reader that gives either an amount or
 * a refusal, and that refusal then picks the words under the field. Recipients and sweep sources
 * each come in two forms, with rights or for balances filtered beforehand, over one shared helper.
 * Both imbalance hints run the same search and differ only in the least gap. No function here
 * keeps state between calls.
 */
#include "models/money_rules.h"

#include <algorithm>

#include "l10n/money_rule_texts.h"
#include "utils/decimal_reading.h"

namespace quandrel {
namespace {

namespace mrt = moneyRuleTexts;

// Takes each currency once, pairs its poorest account with its richest and keeps the widest pair
// that passes both tests. With a least gap of 1000, balances of 1000 and 3000 pass: the gap is
// 2000 and the richer has three times as much. Balances of 5000 and 9000 do not: the gap of 4000
// is enough, but 9000 is below 15000. Gaps of different currencies are compared as bare minor
// units, with no conversion.
std::optional<BalanceImbalance> widestImbalance(const std::vector<AccountBalance>& all, qint64 leastGap) {
    std::optional<BalanceImbalance> best;
    wide::Int bestGap = 0;
    QStringList seen;
    for (const AccountBalance& first : all) {
        if (seen.contains(first.currency())) continue;
        seen << first.currency();
        std::vector<AccountBalance> group;
        for (const AccountBalance& b : all)
            if (b.currency() == first.currency()) group.push_back(b);
        if (group.size() < 2) continue;
        // Stable, so among equal balances the poorer is the first in the given order and the
        // richer the last.
        std::stable_sort(group.begin(), group.end(),
                         [](const AccountBalance& a, const AccountBalance& b) { return a.money() < b.money(); });
        const AccountBalance& poorer = group.front();
        const AccountBalance& richer = group.back();
        // Widened before the subtraction: a negative balance against one near the qint64 limit
        // would overflow 64 bits, and so could the tripling below.
        const wide::Int gap = wide::Int(richer.money()) - wide::Int(poorer.money());
        const bool lopsided = poorer.money() <= 0 || wide::Int(richer.money()) >= 3 * wide::Int(poorer.money());
        if (gap < leastGap || !lopsided) continue;
        if (best && gap <= bestGap) continue;
        best = BalanceImbalance{poorer, richer};
        bestGap = gap;
    }
    return best;
}

}  // namespace

bool mayMoveMoney(const QString& accountId, const AccountRights& rights) { return rights.mayAct(accountId); }

std::vector<AccountBalance> movableBalances(const std::vector<AccountBalance>& all, const AccountRights& rights) {
    std::vector<AccountBalance> out;
    for (const AccountBalance& b : all)
        if (mayMoveMoney(b.accountId(), rights)) out.push_back(b);
    return out;
}

namespace {

// With null rights no account is checked, not even the source; the caller answers for that.
std::vector<AccountBalance> recipientsAmong(const std::vector<AccountBalance>& all, const AccountBalance& source,
                                            const AccountRights* rights) {
    std::vector<AccountBalance> out;
    if (rights && !mayMoveMoney(source.accountId(), *rights)) return out;
    for (const AccountBalance& b : all)
        if (b.accountId() != source.accountId() && b.currency() == source.currency() &&
            (!rights || mayMoveMoney(b.accountId(), *rights)))
            out.push_back(b);
    return out;
}

std::vector<AccountBalance> sweepSourcesAmong(const std::vector<AccountBalance>& all, const QString& targetId,
                                              const AccountRights* rights) {
    std::vector<AccountBalance> out;
    if (rights && !mayMoveMoney(targetId, *rights)) return out;
    // Looked up in a pass of its own, as sources may stand before the target in the list. The
    // pointer leads into `all` and is used only within this call.
    const AccountBalance* target = nullptr;
    for (const AccountBalance& b : all)
        if (b.accountId() == targetId) target = &b;
    for (const AccountBalance& b : all) {
        if (b.accountId() == targetId || (rights && !mayMoveMoney(b.accountId(), *rights))) continue;
        // When the target has no balance in the list its currency is not known here, so this test
        // is skipped and currencies may mix.
        if (target && b.currency() != target->currency()) continue;
        out.push_back(b);
    }
    return out;
}

}  // namespace

std::vector<AccountBalance> transferRecipients(const std::vector<AccountBalance>& all, const AccountBalance& source,
                                               const AccountRights& rights) {
    return recipientsAmong(all, source, &rights);
}

std::vector<AccountBalance> transferRecipients(const std::vector<AccountBalance>& all, const AccountBalance& source) {
    return recipientsAmong(all, source, nullptr);
}

std::vector<AccountBalance> sweepSources(const std::vector<AccountBalance>& all, const QString& targetId,
                                         const AccountRights& rights) {
    return sweepSourcesAmong(all, targetId, &rights);
}

std::vector<AccountBalance> sweepSources(const std::vector<AccountBalance>& all, const QString& targetId) {
    return sweepSourcesAmong(all, targetId, nullptr);
}

QString amountUnreadText() { return tx(mrt::amountUnread); }

QString viewerNoMovesText() { return tx(mrt::viewerNoMoves); }

QString accountsUnreadText() { return tx(mrt::accountsUnread); }

namespace {

// The words for a bar other than watching, which the money and listing forms share.
QString barText(AccountRights::Bar bar) {
    // Both callers handle `watched` before they come here. `none` ends at the unread-list words as
    // well, so ask for words only when the account is barred.
    switch (bar) {
        case AccountRights::Bar::notInList:
            return tx(mrt::accountNotInList);
        case AccountRights::Bar::noRole:
            return tx(mrt::accountNoRole);
        case AccountRights::Bar::none:
        case AccountRights::Bar::watched:
        case AccountRights::Bar::listUnread:
            break;
    }
    return accountsUnreadText();
}

}  // namespace

QString noMovesText(const QString& accountId, const AccountRights& rights) {
    const AccountRights::Bar bar = rights.barOf(accountId);
    return bar == AccountRights::Bar::watched ? viewerNoMovesText() : barText(bar);
}

QString noListingText(const QString& accountId, const AccountRights& rights) {
    const AccountRights::Bar bar = rights.barOf(accountId);
    return bar == AccountRights::Bar::watched ? tx(mrt::viewerNoListing) : barText(bar);
}

namespace {

// groupLike: a comma and exactly three decimals after one to three digits not "0" is refused,
// since it reads as a thousands group as readily as a fraction.
TypedAmount readTypedAt(const QString& typed, int places, bool groupLikeRefused) {
    // The marks are judged first, because the digits are dereferenced without a check and only
    // `plain` gets that far.
    const TypedDigits read = readTypedDigits(typed);
    switch (read.marks) {
        case TypedMarks::mixed:
            return {std::nullopt, TypedRefusal::mixedMarks, places};
        case TypedMarks::negative:
            return {std::nullopt, TypedRefusal::negative, places};
        case TypedMarks::unreadable:
            return {std::nullopt, TypedRefusal::notAmount, places};
        case TypedMarks::plain:
            break;
    }
    const DecimalDigits& d = *read.digits;
    // Where the check is on, "1,500" is refused. "0,500" passes for its leading zero, "1500,250"
    // for its four whole digits and "1.500" for having no comma.
    const bool groupLike = groupLikeRefused && typed.contains(QLatin1Char(',')) && d.fraction.size() == 3 &&
                           d.whole.size() <= 3 && !d.whole.startsWith(QLatin1Char('0'));
    if (groupLike) return {std::nullopt, TypedRefusal::ambiguous, places};
    const DecimalAmount amount = minorOfDigitsAt(d, places);
    switch (amount.refusal) {
        case AmountRefusal::none:
            return {amount.minor, TypedRefusal::none, places};
        case AmountRefusal::zero:
            return {std::nullopt, TypedRefusal::zero, places};
        case AmountRefusal::decimals:
            return {std::nullopt, TypedRefusal::decimals, places};
        case AmountRefusal::tooLarge:
            return {std::nullopt, TypedRefusal::tooLarge, places};
        case AmountRefusal::notAmount:
            break;
    }
    return {std::nullopt, TypedRefusal::notAmount, places};
}

}  // namespace

// The group check is on only for three decimals, where a thousands group has just as many digits
// as a full fraction. With two, the digits go straight on to the count of decimals.
TypedAmount readTypedAmount(const QString& typed, const QString& currency) {
    const int places = currencyDecimals(currency);
    // "1,500" of dollars: fifteen hundred to some, one and a half to others; neither is guessed.
    return readTypedAt(typed, places, places == 3);
}

std::optional<qint64> minorOfTyped(const QString& typed, const QString& currency) {
    return readTypedAmount(typed, currency).minor;
}

TypedAmount readTypedCents(const QString& typed) { return readTypedAt(typed, 2, false); }

// Reads the text both ways and takes the comma only if amount and refusal agree. "12.34" of
// dollars is 12340 either way and becomes "12,34"; "12.345" reads as 12345 with the point but is
// ambiguous with the comma, so the point stays. Text refused alike in both forms gets the comma.
QString amountFieldText(const QString& pointText, const QString& currency) {
    QString comma = pointText;
    comma.replace(QLatin1Char('.'), QLatin1Char(','));
    const TypedAmount asComma = readTypedAmount(comma, currency);
    const TypedAmount asPoint = readTypedAmount(pointText, currency);
    return asComma.minor == asPoint.minor && asComma.refusal == asPoint.refusal ? comma : pointText;
}

// `typed` must be the text `amount` was read from, since the ambiguous case quotes it back to the
// user.
std::optional<QString> typedAmountRefusal(const TypedAmount& amount, const QString& typed) {
    switch (amount.refusal) {
        case TypedRefusal::negative:
            return tx(mrt::amountNegative);
        case TypedRefusal::mixedMarks:
            return tx(mrt::amountMixed);
        case TypedRefusal::ambiguous:
            return tx(mrt::amountAmbiguousBefore) + typed.trimmed() + tx(mrt::amountAmbiguousAfter);
        case TypedRefusal::zero:
            return tx(mrt::amountZero);
        case TypedRefusal::decimals:
            return tx(mrt::amountDecimalsBefore) + QString::number(amount.places) + tx(mrt::amountDecimalsAfter);
        case TypedRefusal::tooLarge:
            return tx(mrt::amountTooLarge);
        case TypedRefusal::none:
        case TypedRefusal::notAmount:
            break;
    }
    return std::nullopt;
}

std::vector<std::pair<QString, CurrencyTotals>> balanceTotalsByCurrency(const std::vector<AccountBalance>& all) {
    std::vector<std::pair<QString, CurrencyTotals>> out;
    for (const AccountBalance& b : all) {
        auto at = std::find_if(out.begin(), out.end(), [&b](const auto& e) { return e.first == b.currency(); });
        // The iterator is taken anew from the insert, which may move the vector's storage; `t`
        // below is used only until the next insert.
        if (at == out.end()) at = out.insert(out.end(), {b.currency(), CurrencyTotals{}});
        CurrencyTotals& t = at->second;
        t.available += b.money();
        t.hold += b.hold();
        t.holdCount += b.holdCount();
        // The server's total wins even where it differs from the parts. Without one, money 700 and
        // hold 300 count as 1000, each widened before the addition.
        t.total += b.total() ? wide::Int(*b.total()) : wide::Int(b.money()) + wide::Int(b.hold());
        // Such an account's hold() was still added above; this count is what tells that the hold
        // sum may be incomplete.
        if (!b.pendingKnown()) ++t.holdUnknown;
    }
    return out;
}

// 1000 minor units are 10 roubles, or 1 unit of a currency with three decimals.
std::optional<BalanceImbalance> imbalanceSuggestion(const std::vector<AccountBalance>& all) {
    return widestImbalance(all, 1000);
}

// The widest gap wins in both forms, so when this one finds a pair, imbalanceSuggestion finds the
// same pair in the same balances.
std::optional<BalanceImbalance> moneyImbalance(const std::vector<AccountBalance>& all) {
    return widestImbalance(all, 100'000);
}

QString transferUnknownText(const QString& message) {
    const QString lower = message.toLower();
    // Both words must come from the same language. The Russian one is a stem, so its various
    // endings match; a message with "check" but no "balance" gets the general words.
    const bool tells = (lower.contains(QStringLiteral("провер")) && lower.contains(QStringLiteral("баланс"))) ||
                       (lower.contains(QStringLiteral("check")) && lower.contains(QStringLiteral("balance")));
    return (tells ? message : tx(mrt::unknownGeneral)) + tx(mrt::unknownSameTransfer);
}

// The ending about the same transfer would be untrue after a fresh key, as the next press sends a
// new transfer; hence the bare message.
QString unconfirmedTransferText(const QString& message, bool newKeyUnsent) {
    return newKeyUnsent ? message : transferUnknownText(message);
}

QString sweepUnknownText(const QStringList& labels) {
    return tx(mrt::sweepUnknownBefore) + labels.join(QStringLiteral(", ")) + tx(mrt::sweepUnknownAfter);
}

}  // namespace quandrel
