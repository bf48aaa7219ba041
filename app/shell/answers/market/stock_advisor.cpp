/*
 * Builds the advice card on what to sell, hold or check. advisorCard reads the wording of the
 * question only to choose which group comes first, then returns a waiting card with finishAdvisor
 * as its deferred builder. That coroutine fetches the board, narrows it to one skin when one was
 * named, and lets sortStock place the rows. The three groups hold the same rows whatever the
 * question was; only their order on the card changes.
 */
#include "shell/answers/market/stock_advisor.h"

#include <QPointer>
#include <algorithm>
#include <stdexcept>

#include "shell/answers/later_card.h"
#include "shell/answers/market/holdings_words.h"
#include "shell/answers/market/market_words.h"
#include "shell/answers/market/skin_cards.h"
#include "shell/answers/market/stock_sort.h"
#include "shell/live/shell_live.h"
#include "theme/app_theme.h"

namespace quandrel {
namespace {

namespace ht = holdingsTexts;
using holdings::answerStep;
using holdings::word;

// Caps the rows printed per group, not the counts: a group of 7 shows 7 in its heading, 4 rows,
// and a closing line with the remaining 3.
constexpr qsizetype kGroupRowsShown = 4;

enum class AdvisorOrder { notSelling, hold, usual };

const QRegularExpression& holdAsked() {
    static const QRegularExpression re = marketPattern(QStringLiteral("(держать|оставить|придержать)"));
    return re;
}
// Cancels holdAsked in advisorCard: "продать или держать" names holding too, but weighs both
// sides, so it gets the usual order.
const QRegularExpression& sellOrAsked() {
    static const QRegularExpression re = marketPattern(QStringLiteral("(продать|продавать)\\s+или"));
    return re;
}
const QRegularExpression& notSellingAsked() {
    static const QRegularExpression re = marketPattern(QStringLiteral("(не\\s+прода|залежал|застрял|висит|висят)"));
    return re;
}

IntentAnswer advisorShell(const QString& title) { return figuresCard(QStringLiteral("skins"), tone::violet, title); }

// An empty group adds nothing, so the card has no heading with a zero count.
void addAdvisorGroup(QList<AnswerLine>& lines, const char* title, const QList<StockReason>& group) {
    if (group.isEmpty()) return;
    lines << word(title) + QStringLiteral(" (") + QString::number(group.size()) + QStringLiteral("):");
    for (qsizetype i = 0; i < std::min(group.size(), kGroupRowsShown); ++i)
        lines << DetailLine{group[i].row.marketHashName, group[i].reason};
    if (group.size() > kGroupRowsShown) lines << word(ht::kGroupMore) + QString::number(group.size() - kGroupRowsShown);
}

// Parameters are taken by value because the coroutine can outlive its caller; references would
// dangle after the first suspension.
QCoro::Task<IntentAnswer> finishAdvisor(QPointer<ShellLive> live, std::optional<SkinMatch> skin, AdvisorOrder order) {
    if (!live) throw std::runtime_error("the live store is gone");
    const SkinBoard board = co_await live->board();
    // The store may be destroyed while the board is awaited, and live->now() is still needed
    // below, so the pointer is tested again.
    if (!live) throw std::runtime_error("the live store is gone");
    QList<SkinBoardRow> rows;
    if (skin) {
        for (const SkinBoardRow& row : board.rows)
            if (sameSkin(row.marketHashName, *skin)) rows << row;
        // False for an empty list too, so a skin missing from the board and one whose rows count
        // zero copies get the same card.
        const bool any = std::any_of(rows.begin(), rows.end(), [](const SkinBoardRow& r) {
            return holdings::sumHeld(r.held, r.listed) > 0;
        });
        if (!any) {
            IntentAnswer none = advisorShell(word(ht::kYouHaveNo) + skin->fullName());
            none.lines << word(ht::kNeitherListedNorHeld);
            none.steps = {answerStep(ht::kStepPrices, std::nullopt, askFor(*skin, skin->wear.value_or(skin->fullName())), true)};
            co_return none;
        }
    } else {
        rows = board.rows;
    }
    const SortedStock sorted = sortStock(rows, board.currency, live->now());
    if (sorted.check.isEmpty() && sorted.hold.isEmpty() && sorted.sell.isEmpty()) {
        // Tells an empty board from one whose rows fit no rule in sortStock. With a named skin the
        // board has rows here, since one of them matched above.
        IntentAnswer empty = advisorShell(word(board.rows.isEmpty() ? ht::kNothingOnSaleOrHeld : ht::kNothingToAdvise));
        if (!board.rows.isEmpty()) empty.lines << word(ht::kNoKnownProfit);
        empty.steps = {answerStep(ht::kStepSkins, QStringLiteral("skins"), std::nullopt, true)};
        co_return empty;
    }
    IntentAnswer a = advisorShell(word(ht::kAdvisorSell) + QString::number(sorted.sell.size()) + word(ht::kAdvisorHold) +
                                  QString::number(sorted.hold.size()) + word(ht::kAdvisorCheck) +
                                  QString::number(sorted.check.size()));
    switch (order) {
    case AdvisorOrder::notSelling:
        addAdvisorGroup(a.lines, ht::kGroupCheck, sorted.check);
        addAdvisorGroup(a.lines, ht::kGroupSell, sorted.sell);
        addAdvisorGroup(a.lines, ht::kGroupHold, sorted.hold);
        break;
    case AdvisorOrder::hold:
        addAdvisorGroup(a.lines, ht::kGroupHold, sorted.hold);
        addAdvisorGroup(a.lines, ht::kGroupCheck, sorted.check);
        addAdvisorGroup(a.lines, ht::kGroupSell, sorted.sell);
        break;
    case AdvisorOrder::usual:
        addAdvisorGroup(a.lines, ht::kGroupSell, sorted.sell);
        addAdvisorGroup(a.lines, ht::kGroupCheck, sorted.check);
        addAdvisorGroup(a.lines, ht::kGroupHold, sorted.hold);
        break;
    }
    a.lines << word(ht::kBotPrices);
    a.steps = {answerStep(ht::kStepSkins, QStringLiteral("skins"), std::nullopt, true)};
    // sortStock puts the largest key first, so the question names the skin at the top of the check
    // group.
    if (!sorted.check.isEmpty())
        a.steps << answerStep(ht::kStepWhyPrice, std::nullopt, word(ht::kAskWhyPrice) + sorted.check.front().row.marketHashName, false);
    if (!sorted.hold.isEmpty()) a.steps << answerStep(ht::kStepInLock, std::nullopt, word(ht::kAskInLock), false);
    co_return a;
}

}  // namespace

IntentAnswer advisorCard(const QString& heard, ShellLive& live, const std::optional<SkinMatch>& skin, bool check) {
    const bool holdQuestion = holdAsked().match(heard).hasMatch() && !sellOrAsked().match(heard).hasMatch();
    // Outranks a hold question: "не продается, держать?" matches both and lists the check group
    // first.
    const bool notSelling = check || notSellingAsked().match(heard).hasMatch();
    const AdvisorOrder order = notSelling ? AdvisorOrder::notSelling : holdQuestion ? AdvisorOrder::hold : AdvisorOrder::usual;
    IntentAnswer a = advisorShell(skin ? word(ht::kLooking) + skin->fullName() + word(ht::kEllipsis) : word(ht::kAdvisorWaiting));
    return withLater(std::move(a), &live, finishAdvisor, skin, order);
}

}  // namespace quandrel
