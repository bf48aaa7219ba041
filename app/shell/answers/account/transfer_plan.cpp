/*
 * Turns a request to move money between accounts into a card that asks for what is lacking,
 * explains a refusal or shows the planned transfers for confirmation. transferCard reads the text
 * and, once the target is known, transferToCard returns a waiting card and passes the order to
 * buildTransfer. That coroutine reads the balances, lets planTransfer choose sources and amounts,
 * and ends in confirmCard, a payment password card or a refusal. runTransfer is called only from
 * the confirm button, with the plan the card showed. Plan amounts are minor units of the target's
 * currency.
 */
#include "shell/answers/account/transfer_plan.h"

#include <QPointer>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>

#include "l10n/transfer_texts.h"
#include "models/money_rules.h"
#include "services/money_transfers.h"
#include "shell/answers/account/intent_actions.h"
#include "shell/answers/account/order_accounts.h"
#include "shell/answers/later_card.h"
#include "shell/answers/market/router_readers.h"
#include "shell/cards/plan_runner.h"
#include "shell/live/shell_live.h"
#include "state/accounts_controller.h"
#include "utils/money_text.h"
#include "utils/patterns.h"

using namespace Qt::StringLiterals;

namespace quandrel {
namespace {

namespace tt = transferTexts;

QString planWord(const char* text) { return QString::fromUtf8(text); }

constexpr QRgb kPlanMoney = 0xFFF2E35C;
constexpr QRgb kPlanFailure = 0xFFFF4F73;
constexpr QRgb kPlanNothing = 0xFFA3B0C2;
constexpr int kTargetChoices = 6;

IntentAnswer planCard(const QString& title, QRgb accent = kPlanMoney) {
    return figuresCard(u"balances"_s, accent, title);
}

QString currencyName(const QString& code) {
    if (code == "RUB"_L1) return planWord(tt::kRubles);
    if (code == "USD"_L1) return planWord(tt::kDollars);
    if (code == "EUR"_L1) return planWord(tt::kEuros);
    return code;
}

// What the builder needs of the order, copied so it outlives the typed request.
struct TransferOrder final {
    // Unset means that the sources are picked among the other accounts in the balance list.
    std::optional<AccountRef> from;
    AccountRef to;
    // In major units, such as 12.5; unset means whole balances, or half of each when half is set.
    std::optional<double> sum;
    std::optional<QString> currency;
    // Counts only when sum is unset; planTransfer ignores it beside a sum.
    bool half = false;
};

// Arguments are taken by value because a coroutine keeps them in its own frame, while the lambda
// that called it may be gone before the transfer ends. The store is checked again since it can be
// destroyed between showing the card and the press.
QCoro::Task<IntentAnswer> pressTransfer(TransferPlan plan, QPointer<ShellLive> live, PlanRunner runner) {
    if (!live) throw std::runtime_error("the live store is gone");
    co_return co_await runTransfer(std::move(plan), *live, std::move(runner));
}

// Expects a plan without a problem: target is dereferenced unchecked, and planTransfer leaves it
// unset when the account is not in the list.
IntentAnswer confirmCard(const TransferPlan& plan, const TransferOrder& order, ShellLive& live,
                         const QList<AnswerLine>& leftOut, const std::optional<QString>& usual) {
    const AccountBalance& target = *plan.target;
    const QString currency = target.currency();
    // Whole balances near the integer limit sum past 64 bits: no figure then, never a wrapped one.
    const std::optional<qint64> sum = wide::narrow(plan.total());
    const QString total = sum ? live.money(*sum, currency) : noAmountText();
    IntentAnswer a = planCard(planWord(tt::kTransfer) + total + planWord(tt::kToQuote) + order.to.label +
                              planWord(tt::kQuestionEnd));
    for (const TransferLeg& leg : plan.legs) {
        GainLine line;
        line.label = leg.from.label() + planWord(tt::kArrow) + order.to.label;
        line.move = live.money(leg.amountMinor, currency);
        if (leg.amountMinor == leg.from.money()) line.change = planWord(tt::kWholeNote);
        a.lines.append(line);
    }
    a.lines.append(leftOut);
    a.lines.append(DetailLine{planWord(tt::kNowOn) + order.to.label + planWord(tt::kCloseQuote),
                              live.money(target.money(), currency)});
    if (usual) a.lines.append(DetailLine{*usual, std::nullopt});
    a.lines.append(DetailLine{planWord(tt::kPlanNote), std::nullopt});

    IntentStep run;
    run.label = planWord(tt::kTransfer) + total;
    run.primary = true;
    const QPointer<ShellLive> store(&live);
    // The lambda keeps the whole plan, idempotency keys included, so a second press passes the
    // same keys to runTransfer and not new ones. The store is held as a QPointer because the card
    // may outlive it.
    run.plan = [plan, store](PlanRunner runner) { return pressTransfer(plan, store, std::move(runner)); };
    a.steps.append(run);
    IntentStep cancel;
    cancel.label = planWord(tt::kCancel);
    cancel.action = StepAction{StepAction::Kind::dismiss, {}};
    a.steps.append(cancel);
    return a;
}

QCoro::Task<IntentAnswer> buildTransfer(QPointer<ShellLive> live, TransferOrder order) {
    if (!live) throw std::runtime_error("the live store is gone");
    std::vector<AccountBalance> balances;
    // Tells a failed read from a successful one with no accounts: the latter goes on to planning,
    // which reports the target as missing, and does not fall back to the list in the store.
    bool read = false;
    try {
        balances = co_await live->readBalances();
        read = true;
    } catch (...) {
    }
    // The store may have been destroyed during the wait, so the pointer is checked after each
    // co_await before it is used again.
    if (!live) throw std::runtime_error("the live store is gone");
    if (!read) {
        if (live->balances.empty()) {
            IntentAnswer a = planCard(planWord(tt::kNoBalances), kPlanFailure);
            a.lines.append(planWord(tt::kNoBalancesLine));
            a.steps.append(openStep(planWord(tt::kStepBalances), u"balances"_s, false));
            co_return a;
        }
        // The fresh read failed, so the plan is made on the balances the store already holds.
        balances = live->balances;
    }
    const auto targetBalance = std::find_if(balances.begin(), balances.end(),
                                            [&](const AccountBalance& b) { return b.accountId() == order.to.id; });
    // A currency named in the order must be the target's own: 100 USD to an account in RUB stops
    // with this card. A target absent from the list passes on to planTransfer, which words that
    // refusal.
    if (order.currency && targetBalance != balances.end() && targetBalance->currency() != *order.currency) {
        const QString theirs = currencyName(targetBalance->currency());
        IntentAnswer a = planCard(planWord(tt::kQuote) + targetBalance->label() + planWord(tt::kCountsIn) + theirs +
                                  planWord(tt::kNamedIn) + currencyName(*order.currency));
        a.lines.append(planWord(tt::kNoExchange) + theirs + planWord(tt::kDot));
        a.steps.append(openStep(planWord(tt::kStepBalances), u"balances"_s, true));
        co_return a;
    }
    const TransferPlan plan =
        planTransfer(balances, order.sum, order.from ? std::optional<QString>(order.from->id) : std::nullopt,
                     order.from ? order.from->label : QString(), order.half, order.to.id, order.to.label,
                     heldAccountRights());
    QList<AnswerLine> leftOut;
    if (!plan.skipped.isEmpty()) {
        leftOut.append(planWord(tt::kLeftOut));
        for (const auto& [label, reason] : plan.skipped) leftOut.append(DetailLine{label, reason});
    }
    // Must come before plan.target is read below, because a plan with a problem may have no
    // target. Accounts already left out are still listed with their reasons.
    if (plan.problem) {
        IntentAnswer a = planCard(*plan.problem);
        a.lines = leftOut;
        a.steps.append(openStep(planWord(tt::kStepBalances), u"balances"_s, true));
        co_return a;
    }
    const QString currency = plan.target->currency();
    // A destination the market still treats as foreign takes the payment password, which only
    // the money panel's form asks for.
    const auto account = std::find_if(live->accounts.begin(), live->accounts.end(),
                                      [&](const MarketAccount& m) { return m.id == order.to.id; });
    if (account != live->accounts.end() && !plan.legs.isEmpty()) {
        // An invalid date is passed on as unset, so the check sees an unknown age and not a
        // meaningless date.
        const std::optional<QDateTime> created =
            account->createdAt.isValid() ? std::optional<QDateTime>(account->createdAt) : std::nullopt;
        if (transferNeedsPayPassword(created, false, live->now())) {
            QStringList more;
            // The password card takes the amount and source of the first leg only, so the loop
            // starts at 1 to collect the labels of the other sources.
            for (qsizetype i = 1; i < plan.legs.size(); ++i) more << plan.legs[i].from.label();
            const TransferLeg& first = plan.legs.front();
            co_return payPasswordTransferCard(*live, currency, first.from.accountId(), first.amountMinor, order.to.id,
                                              order.to.label, more);
        }
    }
    std::optional<Json> usualAnswer;
    // A total that does not fit qint64 cannot be asked about, so the query is skipped and the card
    // gets no line on the usual sum.
    if (const std::optional<qint64> sum = wide::narrow(plan.total())) usualAnswer = co_await live->transferUsual(*sum, currency);
    if (!live) throw std::runtime_error("the live store is gone");
    // The usual sum is told in the target's currency, as the plan is.
    const std::optional<QString> usual = usualTransferLine(
        usualAnswer, [currency](qint64 minor, const QString&) { return moneyText(minor, currency); });
    co_return confirmCard(plan, order, *live, leftOut, usual);
}

// Why a sum is no amount of the currency, as a plan's problem.
QString sumRefusalText(AmountRefusal refusal, const QString& currency) {
    switch (refusal) {
        case AmountRefusal::decimals:
            return planWord(tt::kSumDecimalsA) + QString::number(currencyDecimals(currency)) + planWord(tt::kSumDecimalsB);
        case AmountRefusal::tooLarge:
            return planWord(tt::kSumTooLarge);
        case AmountRefusal::none:
        case AmountRefusal::notAmount:
        case AmountRefusal::zero:
            break;
    }
    return planWord(tt::kSumAboveZero);
}

QString sourcePart(const std::optional<AccountRef>& from) {
    return from ? planWord(tt::kFrom) + from->label : QString();
}

}  // namespace

// Added up in a wider type, since legs that each fit qint64 may not fit together: 6e18 twice is
// 1.2e19, above the limit of about 9.22e18. Callers narrow the result and must handle a total that
// does not fit.
wide::Int TransferPlan::total() const {
    wide::Int sum = 0;
    for (const TransferLeg& leg : legs) sum += leg.amountMinor;
    return sum;
}

// Drops the reason for a refusal; planTransfer calls minorOfReal itself because its text needs
// that reason.
std::optional<qint64> minorOf(const QString& currency, double sum) { return minorOfReal(sum, currency).minor; }


std::optional<QString> namedCurrency(const QString& text) {
    // Rows are tried from the top and the first hit wins, so text naming both dollars and euros
    // gives USD. Currency words need the start of the text or a non-letter before them. A lone р
    // counts only after a digit and with no letter behind it, so "500 р" is rubles and "500 раз"
    // is not.
    static const char* const kPatterns[][2] = {
        {R"(\$|(?:^|[^\p{L}])(?:usd|долл\p{L}*|долар\p{L}*|бакс\p{L}*|dollar\p{L}*)(?![\p{L}]))", "USD"},
        {R"(€|(?:^|[^\p{L}])(?:eur|евро|євро|euro\p{L}*)(?![\p{L}]))", "EUR"},
        {R"(₽|(?:^|[^\p{L}])(?:руб\p{L}*|rub\p{L}*)(?![\p{L}])|\d\s*р\.?(?![\p{L}]))", "RUB"},
    };
    for (const auto& [pattern, code] : kPatterns) {
        if (patternHits(rx(QString::fromUtf8(pattern)), text)) return QString::fromLatin1(code);
    }
    return std::nullopt;
}

QString transferSumWords(const std::optional<QString>& currency, double sum) {
    QString out;
    // Below 9e15 a double holds each whole number exactly (the limit is 2^53, about 9.007e15), so
    // the cast loses nothing and 5000.0 reads "5000".
    if (std::isfinite(sum) && sum == std::trunc(sum) && std::abs(sum) < 9e15) {
        out = QString::number(static_cast<qint64>(sum));
    } else {
        char buffer[64];
        // Without a precision, to_chars writes the shortest text that reads back as the same
        // double, with a point whatever the locale. It adds no closing zero, so the length comes
        // from res.ptr.
        const auto res = std::to_chars(buffer, buffer + sizeof buffer, sum);
        out = QString::fromLatin1(buffer, res.ptr - buffer);
    }
    if (currency == "USD"_L1) out += u'$';
    else if (currency == "EUR"_L1) out += u"€"_s;
    else if (currency == "RUB"_L1) out += planWord(tt::kRub);
    return out;
}

std::optional<QString> usualTransferLine(const std::optional<Json>& answer, const MoneyTextFn& money) {
    if (!answer || !answer->is_object()) return std::nullopt;
    const auto unusual = answer->find("unusual");
    // Only an explicit true yields a line; a missing field or one of another type counts as
    // nothing unusual. The type is tested before get, which would throw on a mismatch.
    if (unusual == answer->end() || !unusual->is_boolean() || !unusual->get<bool>()) return std::nullopt;
    std::optional<qint64> usual;
    if (const auto u = answer->find("usualMinor"); u != answer->end() && u->is_number_integer()) {
        usual = u->get<qint64>();
    }
    qint64 count = 0;
    if (const auto c = answer->find("count"); c != answer->end() && c->is_number_integer()) count = c->get<qint64>();
    // The usual sum is quoted only from a count of 5 on: a count of 4 gives the other text even
    // with a usualMinor present. A missing count stays 0 and falls under the same rule.
    if (!usual || count < 5) return planWord(tt::kNeverSent);
    QString currency = u"RUB"_s;
    if (const auto c = answer->find("currency"); c != answer->end() && c->is_string()) currency = toQString(*c);
    return planWord(tt::kAboveUsual) + money(*usual, currency) + planWord(tt::kAboveUsualEnd);
}

TransferPlan planTransfer(const std::vector<AccountBalance>& balances, std::optional<double> sum,
                          const std::optional<QString>& fromId, const QString& fromLabel, bool half,
                          const QString& targetId, const QString& targetLabel, const AccountRights& rights) {
    TransferPlan plan;
    auto failed = [&plan](QString problem) {
        // A refusal drops the legs but keeps target and skipped, so the caller can still list what
        // was left out.
        plan.legs.clear();
        plan.whole = false;
        plan.half = false;
        plan.problem = std::move(problem);
        return plan;
    };
    const auto target = std::find_if(balances.begin(), balances.end(),
                                     [&](const AccountBalance& b) { return b.accountId() == targetId; });
    if (target == balances.end()) {
        return failed(planWord(tt::kTargetUnread) + targetLabel + planWord(tt::kTargetUnreadEnd));
    }
    plan.target = *target;
    if (fromId && *fromId == targetId) {
        return failed(planWord(tt::kSameAccount) + target->label() + planWord(tt::kSameAccountEnd));
    }
    if (!mayMoveMoney(targetId, rights)) {
        if (!rights.watched(targetId)) return failed(noMovesText(targetId, rights));
        return failed(planWord(tt::kQuote) + target->label() + planWord(tt::kViewOnlyTo));
    }
    // A named source the list does not hold is left out below, with the reason.
    if (fromId && rights.watched(*fromId)) return failed(planWord(tt::kQuote) + fromLabel + planWord(tt::kViewOnlyFrom));
    const QString currency = target->currency();
    auto money = [&currency](qint64 minor) { return moneyText(minor, currency); };

    std::vector<AccountBalance> candidates;
    for (const AccountBalance& b : balances) {
        if (fromId ? b.accountId() == *fromId : b.accountId() != targetId) candidates.push_back(b);
    }
    if (candidates.empty()) {
        return failed(fromId ? planWord(tt::kTargetUnread) + fromLabel + planWord(tt::kSourceUnreadEnd)
                             : planWord(tt::kNoOthers));
    }
    std::vector<AccountBalance> sources;
    // Each candidate lands either in sources or in skipped, with only the first reason that
    // applies: an empty account in another currency is listed for its currency.
    for (const AccountBalance& b : candidates) {
        if (!mayMoveMoney(b.accountId(), rights)) {
            plan.skipped.append({b.label(), rights.watched(b.accountId()) ? planWord(tt::kViewOnly) : noMovesText(b.accountId(), rights)});
        } else if (b.currency() != currency) {
            plan.skipped.append({b.label(), planWord(tt::kOtherCurrency) + b.currency() + planWord(tt::kOtherCurrencyEnd)});
        } else if (!b.hasPayPassword()) {
            plan.skipped.append({b.label(), planWord(tt::kNoPayPassword)});
        } else if (b.money() > 0) {
            sources.push_back(b);
        } else {
            plan.skipped.append({b.label(), planWord(tt::kZero)});
        }
    }
    if (sources.empty()) return failed(planWord(tt::kNoSource));

    if (!sum) {
        for (const AccountBalance& b : sources) {
            // Integer halving rounds down: 101 minor units give 50, while a balance of 1 gives 0
            // and so no leg.
            const qint64 amount = half ? b.money() / 2 : b.money();
            if (amount > 0) plan.legs.append(TransferLeg{b, amount, newIdempotencyKey()});
        }
        if (plan.legs.isEmpty()) return failed(planWord(tt::kNothing));
        plan.whole = true;
        plan.half = half;
        return plan;
    }

    // A said sum below one unit is refused rather than read as "everything".
    const DecimalAmount exact = *sum < 1 ? DecimalAmount{std::nullopt, AmountRefusal::zero} : minorOfReal(*sum, currency);
    if (!exact.minor) return failed(sumRefusalText(exact.refusal, currency));
    const qint64 amount = *exact.minor;
    if (!fromId) {
        // Taking the largest first keeps the number of transfers small; the stable sort leaves
        // equal balances in list order.
        std::stable_sort(sources.begin(), sources.end(),
                         [](const AccountBalance& a, const AccountBalance& b) { return a.money() > b.money(); });
        qint64 left = amount;
        wide::Int held = 0;
        for (const AccountBalance& b : sources) {
            held += b.money();
            // This is no break, because held must add up every source for the refusal below. With
            // balances of 700, 500 and 200, an amount of 1000 takes 700 and 300 and leaves the
            // last alone. An amount of 1500 takes all 1400, still lacks 100 and is refused with
            // 1400 as the sum held.
            if (left <= 0) continue;
            const qint64 take = std::min(b.money(), left);
            plan.legs.append(TransferLeg{b, take, newIdempotencyKey()});
            left -= take;
        }
        if (left > 0) {
            return failed(planWord(tt::kOthersOnly) + wideMoneyText(held, currency) + planWord(tt::kLessThan) + money(amount) +
                          planWord(tt::kDot));
        }
        return plan;
    }
    // The candidates were narrowed to the named account and sources is not empty, so the first
    // entry is that account. It must cover the amount alone; no other account fills a gap.
    const AccountBalance& source = sources.front();
    if (source.money() >= amount) {
        plan.legs.append(TransferLeg{source, amount, newIdempotencyKey()});
        return plan;
    }
    plan.skipped.append({fromLabel, planWord(tt::kOnlyOnBalance) + money(source.money())});
    return failed(planWord(tt::kOn) + fromLabel + planWord(tt::kOnly) + money(source.money()) +
                  planWord(tt::kLessThan) + money(amount) + planWord(tt::kDot));
}

IntentAnswer transferCard(const QString& raw, const ActionRead& read, ShellLive& live) {
    const AccountRefs accounts = knownAccounts(live);
    const TransferEnds ends = resolveTransfer(raw, accounts, true);
    // Sum and currency are looked up in clean and not in raw, so that a number or currency word in
    // an account's name is not taken for part of the order.
    const QString clean = _withoutAccounts(raw, accounts);
    std::optional<double> sum = read.half ? std::nullopt : sumIn(clean);
    const std::optional<QString> currency = namedCurrency(clean);

    if (accounts.isEmpty()) {
        IntentAnswer a = planCard(planWord(tt::kNoAccounts), kPlanNothing);
        a.steps.append(openStep(planWord(tt::kStepAccounts), u"accounts"_s, true));
        return a;
    }
    // A said sum below one unit, or digits that make no sum, would otherwise read as no sum and
    // move whole balances.
    const bool unread = !sum && !read.half && patternHits(rx(u"\\d"_s), clean);
    if ((sum && *sum < 1) || unread) {
        IntentAnswer a = planCard(planWord(unread ? tt::kSumUnread : tt::kSumAboveZero));
        a.steps.append(openStep(planWord(tt::kStepBalances), u"balances"_s, true));
        return a;
    }
    const QString from = sourcePart(ends.from);
    // A part was asked for without an amount, so the card asks and does not let the unset sum
    // stand for whole balances. The offers of all and half need a target to complete their
    // sentence; without one only the balances step is shown.
    if (read.part && !sum) {
        IntentAnswer a = planCard(ends.to ? planWord(tt::kAskSumTo) + ends.to->label + planWord(tt::kAskSumEnd)
                                          : planWord(tt::kAskSumNoTarget));
        a.lines.append(planWord(tt::kAskSumLine) + from +
                       (ends.to ? planWord(tt::kTo) + ends.to->label : planWord(tt::kToExample)) +
                       planWord(tt::kAskSumLineEnd));
        if (!ends.to) {
            a.steps.append(openStep(planWord(tt::kStepBalances), u"balances"_s, true));
        } else {
            a.steps.append(askStep(planWord(tt::kStepAll),
                                       planWord(tt::kAskAll) + from + planWord(tt::kTo) + ends.to->label));
            a.steps.append(askStep(planWord(tt::kStepHalf),
                                       planWord(tt::kAskHalf) + from + planWord(tt::kTo) + ends.to->label));
            a.steps.append(openStep(planWord(tt::kStepBalances), u"balances"_s, false));
        }
        return a;
    }
    if (!ends.to) {
        IntentAnswer a = planCard(planWord(tt::kAskTarget));
        a.lines.append(planWord(tt::kAskTargetLine));
        const QString what = sum ? transferSumWords(currency, *sum)
                                 : planWord(read.half ? tt::kHalfMoney : tt::kAllMoney);
        const AccountRights rights = heldAccountRights();
        for (const AccountRef& account : accounts) {
            if (a.steps.size() >= kTargetChoices) break;
            // The named source and accounts that may not move money are passed over without using
            // up one of the limited places.
            if ((ends.from && account == *ends.from) || !mayMoveMoney(account.id, rights)) continue;
            a.steps.append(askStep(account.label, planWord(tt::kTransferVerb) + what + from + planWord(tt::kTo) +
                                                          account.label));
        }
        return a;
    }
    return transferToCard(live, ends.from, *ends.to, sum, currency, read.half);
}

IntentAnswer transferToCard(ShellLive& live, const std::optional<AccountRef>& from, const AccountRef& to,
                            std::optional<double> sum, const std::optional<QString>& currency, bool half) {
    IntentAnswer a = planCard(planWord(tt::kLooking) + to.label + planWord(tt::kLookingEnd));
    // The order holds copies, since from and to are the caller's references and may be gone when
    // buildTransfer resumes after a wait.
    TransferOrder order{from, to, sum, currency, half};
    return withLater(std::move(a), &live, buildTransfer, order);
}

}  // namespace quandrel
