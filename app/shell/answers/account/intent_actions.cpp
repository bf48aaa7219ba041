/*
 * Turns a typed or heard order into a card, and answers two questions about orders for the
 * conversation. Both paths rest on readAction, which sorts the text into an ActionKind with the
 * help of the known account names. A recognised kind goes to the card that handles it or to a
 * refusal card, and sums below one are stopped before a transfer or withdrawal card is built. The
 * two yes-or-no checks read the text again by themselves and share no state with the card path.
 */
#include "shell/answers/account/intent_actions.h"

#include <cmath>

#include "l10n/order_answer_texts.h"
#include "shell/answers/account/order_card_parts.h"
#include "shell/answers/account/order_accounts.h"
#include "shell/answers/account/transfer_plan.h"
#include "shell/answers/market/router_readers.h"
#include "shell/answers/plans/budget_readers.h"
#include "shell/answers/plans/plan_edits.h"
#include "shell/live/shell_live.h"
#include "theme/app_theme.h"
#include "utils/patterns.h"

namespace quandrel {
namespace {

IntentAnswer iaRefusalCard(ActionKind kind) {
    namespace t = orderTexts;
    // Two kinds have their own card, and whatever else is passed gets the "only now" card at the
    // end. A new refusal kind therefore needs its own branch here.
    if (kind == ActionKind::notOffered) {
        IntentAnswer a = figuresCard(QStringLiteral("balances"), tone::yellow, orderParts::word(t::kNotOfferedTitle));
        a.lines = {orderParts::word(t::kNotOfferedLine)};
        return a;
    }
    if (kind == ActionKind::itemsNotMoved) {
        IntentAnswer a = figuresCard(QStringLiteral("skins"), tone::violet, orderParts::word(t::kItemsTitle));
        a.lines = {orderParts::word(t::kItemsLine)};
        a.steps = {openStep(orderParts::word(t::kItemsStep), QStringLiteral("skins"), true)};
        return a;
    }
    IntentAnswer a = figuresCard(QStringLiteral("balances"), tone::yellow, orderParts::word(t::kOnlyNowTitle));
    a.lines = {orderParts::word(t::kOnlyNowLine), orderParts::word(t::kOnlyNowLater)};
    a.steps = {openStep(orderParts::word(t::kBalancesStep), QStringLiteral("balances"), true)};
    return a;
}

// A sum under one unit once read as no sum and moved whole balances; it is asked again instead.
IntentAnswer iaSumBelowOneCard() {
    IntentAnswer a = figuresCard(QStringLiteral("balances"), tone::yellow, orderParts::word(orderTexts::kSumBelowOne));
    a.steps = {openStep(orderParts::word(orderTexts::kBalancesStep), QStringLiteral("balances"), true)};
    return a;
}

// A missing sum is not below one, so orders without a sum pass. The negated comparison also
// catches NaN, which a plain "< 1" would let through. 0.5 gives true, 1 gives false.
bool iaBelowOne(const std::optional<double>& sum) { return sum && !(*sum >= 1); }

}  // namespace

std::optional<IntentAnswer> actionIntent(const QString& heard, const QString& raw, ShellLive* live) {
    if (!live) return std::nullopt;
    const AccountRefs accounts = knownAccounts(*live);
    // The typed text is tried first, and the heard one counts only when the typed one gives no
    // order.
    std::optional<ActionRead> read = readAction(raw, accounts);
    if (!read) read = readAction(heard, accounts);
    if (!read) return std::nullopt;
    switch (read->kind) {
    case ActionKind::transfer:
        // Account names are taken out first, so that digits in a name are not read as the sum. An
        // order for half the balance skips this check.
        if (!read->half && iaBelowOne(orderSumIn(_withoutAccounts(raw, accounts)))) return iaSumBelowOneCard();
        return transferCard(raw, *read, *live);
    case ActionKind::spend:
        return newPlanCard(heard, live);
    case ActionKind::openOffers:
        return openOffersCard(heard, *read, *live);
    case ActionKind::hideIssues:
        return hideIssuesCard(raw, *live);
    case ActionKind::withdraw: {
        // The sum already read and the sum found in the typed text are both checked, since the
        // order may have been read from the heard text instead.
        if (iaBelowOne(read->amount) || iaBelowOne(orderSumIn(_withoutAccounts(raw, accounts))))
            return iaSumBelowOneCard();
        WithdrawAsk ask;
        ask.account = accountNamed(heard, *live);
        ask.currency = withdrawCurrencyIn(raw, accounts);
        return withdrawCard(read->amount, *live, ask);
    }
    case ActionKind::notOffered:
    case ActionKind::itemsNotMoved:
    case ActionKind::onlyNow:
        return iaRefusalCard(read->kind);
    }
    return std::nullopt;
}

bool plansAction(const QString& text, const std::optional<AccountRefs>& accounts) {
    const std::optional<ActionRead> read = readAction(text, accounts);
    if (!read) return false;
    // A spending order counts only when a budget can be read from it. Orders of the other kinds
    // count as they are, including those answered with a refusal.
    if (read->kind == ActionKind::spend) return budgetIn(plainOrder(text)).has_value();
    return true;
}

bool lessonMayAnswer(const QString& text, const AccountRefs& accounts) {
    // A second reading without account names catches orders that the first one did not recognise.
    std::optional<ActionRead> read = readAction(text, accounts);
    if (!read) read = readAction(text);
    // Spending and opening offers do not rule a lesson out here, but they still have to pass the
    // word test below.
    if (read && read->kind != ActionKind::spend && read->kind != ActionKind::openOffers) return false;
    // Built once and kept apart from the shared cache, which may empty itself.
    static const QRegularExpression never = rx(QStringLiteral(
        "(?:^|[^\\p{L}])(?:останов\\p{L}*|стоп|выключ\\p{L}*|запуст\\p{L}*|включ\\p{L}*|пауз\\p{L}*|удали\\p{L}*|"
        "удален\\p{L}*|выйд\\p{L}*|выйти|выход\\p{L}*|разлогин\\p{L}*|переведи|перевед\\p{L}*|перевод\\p{L}*|"
        "перекин\\p{L}*|скинь|отправ\\p{L}*|выведи|вывод\\p{L}*|вывест\\p{L}*|сними|снять|смени\\p{L}*|"
        "замени\\p{L}*|скрой|скрыть|спрячь|stop|start|pause|delete|remove|logout|log out|sign out|transfer|send|"
        "withdraw|hide|зупин\\p{L}*|запуст\\p{L}*|видал\\p{L}*|переказ\\p{L}*|вивед\\p{L}*|сховай)(?![\\p{L}])"));
    // The letter checks on both sides keep words whole: "start" stops a lesson, "restart" does
    // not. Stems followed by \p{L}* accept any ending.
    return !patternHits(never, plainOrder(text));
}

}  // namespace quandrel
