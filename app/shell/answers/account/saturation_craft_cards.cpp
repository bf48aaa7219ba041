// The saturation card (sellers gathering at or below the user's prices, from the skin board)
// and the craft card (trade-up contracts that would pay off, from the server's craft advisor).
#include <QPointer>
#include <algorithm>
#include <stdexcept>

#include "l10n/insight_texts.h"
#include "shell/answers/account/insight_cards.h"
#include "shell/answers/account/insight_readers.h"
#include "shell/answers/later_card.h"
#include "shell/live/shell_live.h"
#include "theme/app_theme.h"
#include "utils/money_text.h"
#include "utils/wide_math.h"

using namespace Qt::StringLiterals;

namespace quandrel {
namespace {

namespace itx = insightTexts;
using insight::word;

// Limits only the skins listed by name; the title still counts them all and an extra line tells
// how many were left out.
constexpr qsizetype kSaturationRows = 3;
constexpr qsizetype kCraftRows = 3;

// Copies out the rows that carry a saturation record. That filter is what allows the sort and the
// loop below to dereference r.saturating without testing it again.
IntentAnswer saturationAnswer(const SkinBoard& board) {
    QList<SkinBoardRow> rows;
    for (const SkinBoardRow& r : board.rows)
        if (r.saturating) rows.append(r);
    // Growth in the number of rivals, so 3 before and 9 now gives 6. The counts are widened before
    // the subtraction, so the difference is not limited by their own type.
    const auto growth = [](const SkinBoardRow& r) {
        return wide::Int(r.saturating->rivalsNow) - wide::Int(r.saturating->rivalsBefore);
    };
    // Largest growth first. The sort is stable, so skins with equal growth stay in the order of
    // the board.
    std::stable_sort(rows.begin(), rows.end(),
                     [&](const SkinBoardRow& a, const SkinBoardRow& b) { return growth(a) > growth(b); });
    const IntentStep skinsStep = openStep(word(itx::kStepSkins), u"skins"_s, true);
    if (rows.isEmpty()) {
        IntentAnswer a = figuresCard(u"skins"_s, tone::green, word(itx::kSatNone));
        a.lines = {insight::line(word(itx::kSatNoneLine))};
        a.steps = {skinsStep};
        return a;
    }
    const qsizetype n = rows.size();
    IntentAnswer a = figuresCard(u"skins"_s, tone::yellow, word(itx::kSatTitle) + insight::skins(n));
    for (qsizetype i = 0; i < n && i < kSaturationRows; ++i) {
        const SkinBoardRow& r = rows.at(i);
        const MarketSaturation& s = *r.saturating;
        // The last field is set when the price fell. A growing number of sellers alone does not
        // set it.
        a.lines.append(GainLine{r.marketHashName,
                                word(itx::kSatSellers) + QString::number(s.rivalsBefore) + word(itx::kArrow) +
                                    QString::number(s.rivalsNow),
                                percentText(s.priceChangePercent, 1, true), s.priceChangePercent < 0});
    }
    // With five saturated skins, three are listed and this line says 2.
    if (n > kSaturationRows)
        a.lines.append(insight::line(word(itx::kAndMore) + QString::number(n - kSaturationRows) + word(itx::kSatMoreTail)));
    a.lines.append(insight::line(word(itx::kSatClosing)));
    a.steps = {skinsStep};
    return a;
}

QCoro::Task<IntentAnswer> finishSaturation(QPointer<ShellLive> live) {
    std::optional<SkinBoard> board;
    std::exception_ptr failure;
    try {
        // Throwing here sends a vanished store down the same path as a failed board read, so both
        // end in one failure card.
        if (!live) throw std::runtime_error("the live store is gone");
        board = co_await live->board();
    } catch (...) {
        failure = std::current_exception();
    }
    // The board stays empty only when something was thrown, so failure is set whenever this branch
    // is taken.
    if (!board)
        co_return insight::failureCard(failure, word(itx::kSatName), u"skins"_s, u"skins"_s, word(itx::kStepSkins));
    co_return saturationAnswer(*board);
}

// Keeps a candidate together with the profit it was chosen by, so the sort, the title and the
// lines all use the same figure.
struct PayingContract {
    Json row;
    double profit = 0;
};

// Thousandths of a dollar, signed.
QString craftMoney(double profitUsd) {
    // 1.25 dollars becomes 1250 thousandths. When roundedWhole yields no whole number, the
    // placeholder text is shown in place of an amount.
    const auto minor = wide::roundedWhole(profitUsd * 1000);
    if (!minor) return noAmountText();
    return moneyText(*minor, u"USD"_s, MoneyStyle{false, true});
}

IntentAnswer craftAnswer(const Json& answer) {
    const IntentStep analyticsStep = openStep(word(itx::kStepAnalytics), u"analytics"_s, true);
    const Json& loaded = insight::at(answer, "datasetLoaded");
    // Only an explicit false means the dataset is still loading. A missing flag, or one that is
    // not a boolean, lets the card go on with the candidates it has.
    if (loaded.is_boolean() && !loaded.get<bool>()) return insight::empty(word(itx::kCraftLoading), u"analytics"_s);
    const std::vector<Json> candidates = insight::rows(answer, {"candidates"});
    QList<PayingContract> paying;
    for (const Json& c : candidates) {
        const auto profit = insight::dblOf(insight::at(c, "profitUsd"));
        // expectedMarginUsd is used only when profitUsd cannot be read. A readable profitUsd of -1
        // is final, even if the margin is positive, and a candidate with neither counts as 0 and
        // is dropped.
        const double p = profit ? *profit : insight::dblOf(insight::at(c, "expectedMarginUsd")).value_or(0);
        if (p > 0) paying.append({c, p});
    }
    // Highest profit first, with ties left in the server's order. The title takes its best figure
    // from the first element, so this has to happen before the card is built.
    std::stable_sort(paying.begin(), paying.end(),
                     [](const PayingContract& a, const PayingContract& b) { return a.profit > b.profit; });
    if (paying.isEmpty()) {
        IntentAnswer a = figuresCard(u"analytics"_s, tone::muted, word(itx::kCraftNone));
        // Two different reasons for an empty list: no candidates came at all, or some came and
        // none of them pays. The second text gives their number.
        a.lines = {insight::line(candidates.empty()
                                     ? word(itx::kCraftNoCopies)
                                     : word(itx::kCraftFromHead) + QString::number(qint64(candidates.size())) +
                                           word(itx::kCraftFromTail))};
        a.steps = {analyticsStep};
        return a;
    }
    const qsizetype n = paying.size();
    IntentAnswer a = figuresCard(u"analytics"_s, tone::yellow,
                                   insight::counted(n, itx::kCraftOne, itx::kCraftFew, itx::kCraftMany) +
                                       word(itx::kCraftBest) + craftMoney(paying.first().profit));
    for (qsizetype i = 0; i < n && i < kCraftRows; ++i) {
        const PayingContract& c = paying.at(i);
        std::optional<QString> owned;
        // Zero owned copies are still shown; only a missing or unreadable count leaves the detail
        // out.
        if (const auto copies = insight::intOf(insight::at(c.row, "ownedCopies")))
            owned = word(itx::kCraftOwned) + QString::number(*copies) + word(itx::kPieces);
        a.lines.append(GainLine{insight::nameOf(c.row).value_or(word(itx::kUnnamedSkin)) + word(itx::kCraftTimes),
                                owned, craftMoney(c.profit), false});
    }
    a.lines.append(insight::line(word(itx::kCraftClosing)));
    a.steps = {analyticsStep};
    return a;
}

QCoro::Task<IntentAnswer> finishCraft(QPointer<ShellLive> live) {
    // A single read without query parameters; a failure replaces the whole card, since there is no
    // second source to fall back on.
    const insight::ReadResult read = co_await insight::read(live, u"/items/craft-recommendations"_s);
    if (!read.ok())
        co_return insight::failureCard(read.failure, word(itx::kCraftName), u"analytics"_s, u"analytics"_s,
                                       word(itx::kStepAnalytics));
    co_return craftAnswer(*read.answer);
}

}  // namespace

// The waiting card is returned at once, and finishSaturation builds the result from the store's
// board.
IntentAnswer saturationCard(ShellLive& live) {
    return withLater(figuresCard(u"skins"_s, tone::violet, word(itx::kSatLooking)), &live, finishSaturation);
}

// Same arrangement as saturationCard, with finishCraft reading the server's answer.
IntentAnswer craftCard(ShellLive& live) {
    return withLater(figuresCard(u"analytics"_s, tone::yellow, word(itx::kCraftLooking)), &live, finishCraft);
}

}  // namespace quandrel
