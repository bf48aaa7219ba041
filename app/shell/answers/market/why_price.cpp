/*
 * Explains why a skin stands at its current price, on a card that is filled in later. whyPriceCard
 * returns a waiting card at once and hands finishWhyPrice to withLater. That coroutine reads the
 * board, narrows it to the skin's rows and ends in one of three cards: not held, several variants
 * to choose from, or one row explained. For one row it also fetches decisions and, where useful,
 * reasons, which whyPriceAnswer joins with the lines of explainPrice. The live store can disappear
 * while the coroutine is suspended, so it is checked again before its next use.
 */
#include "shell/answers/market/why_price.h"

#include <QPointer>
#include <stdexcept>

#include "l10n/skin_answer_texts.h"
#include "shell/answers/later_card.h"
#include "shell/answers/market/market_words.h"
#include "shell/answers/market/skin_cards.h"
#include "shell/live/shell_live.h"
#include "theme/app_theme.h"

using namespace Qt::StringLiterals;

namespace quandrel {
namespace {

QString whyWord(const char* text) { return QString::fromUtf8(text); }

// How many rows of several wears get a step of their own.
constexpr qsizetype kWhyRowSteps = 5;
// Caps on the decisions and on the additional reasons shown, which keep the card short however
// much arrives.
constexpr qsizetype kWhyDecisions = 4;
constexpr qsizetype kWhyAlsoTrue = 2;

// A negative amount counts as unknown, the same as a missing one. Zero is kept as a real price.
std::optional<qint64> whyPrice(const std::optional<qint64>& minor) {
    if (!minor || *minor < 0) return std::nullopt;
    return minor;
}

// Reasons are asked only where the skin does not sell or the bot holds it back.
bool needsReasons(const SkinBoardRow& row) {
    // A row in the leading state with three sales this month answers false, which saves
    // finishWhyPrice a request.
    return row.soldMonth == 0 || row.state == SkinState::stuck || row.state == SkinState::undercut ||
           row.state == SkinState::blocked || row.state == SkinState::paused;
}

QString wearShortOf(const QString& marketName) {
    // Looks for the wear in brackets at the very end, as in "(Field-Tested)". A name without one
    // comes back whole, so the button that uses it still has a label.
    for (const QString& wear : skinWearNames())
        if (marketName.endsWith(u"("_s + wear + u")"_s)) return wearCodeOf(wear);
    return marketName;
}

QString stateText(const SkinBoardRow& row, const ShellLive& live, const QString& currency) {
    const auto ours = whyPrice(row.ourPriceMinor);
    const auto rival = whyPrice(row.rivalPriceMinor);
    // Each state returns from its own case. The return after the switch serves only a value
    // outside the listed ones.
    switch (row.state) {
    case SkinState::paused: return whyWord(skinTexts::kStatePaused);
    case SkinState::blocked: return whyWord(skinTexts::kStateBlocked);
    case SkinState::noStock: return whyWord(skinTexts::kStateNoStock);
    case SkinState::undercut:
        // The detailed wording needs both the rival's price and a floor above zero. If either is
        // missing the plain sentence is used, so no empty amount is printed.
        if (rival && row.floorMinor > 0)
            return whyWord(skinTexts::kUndercutAt) + live.money(*rival, currency) + whyWord(skinTexts::kUndercutFloor) +
                   live.money(row.floorMinor, currency) + whyWord(skinTexts::kUndercutTail);
        return whyWord(skinTexts::kUndercutPlain);
    case SkinState::stuck: {
        QString t = whyWord(skinTexts::kStuck);
        // Zero days is a valid count and is printed. A missing or negative count just leaves the
        // number out of the sentence.
        if (row.daysListed && *row.daysListed >= 0)
            t += u" "_s + QString::number(*row.daysListed) + u" "_s +
                 ShellLive::plural(*row.daysListed, u"день"_s, u"дня"_s, u"дней"_s);
        return t + whyWord(skinTexts::kStuckTail);
    }
    case SkinState::unknown: return whyWord(skinTexts::kStateUnknown);
    case SkinState::leading:
        // The difference is taken only when ours is lower, so it is positive: 950 against 1000
        // shows 50 minor units.
        if (ours && rival && *ours < *rival)
            return whyWord(skinTexts::kLeadingBelow) + live.money(*rival - *ours, currency) +
                   whyWord(skinTexts::kLeadingBelowTail);
        if (ours && rival && *ours > *rival) return whyWord(skinTexts::kLeadingAbove);
        if (ours && !rival) return whyWord(skinTexts::kLeadingAlone);
        // Reached when both prices are equal or when our own price is unknown.
        return whyWord(skinTexts::kLeadingHolds);
    }
    return whyWord(skinTexts::kLeadingHolds);
}

bool atFloor(const SkinBoardRow& row) {
    const auto ours = whyPrice(row.ourPriceMinor);
    // A floor below 1 means there is none to compare with. An undercut row is left out because its
    // state text already speaks of the floor.
    if (!ours || row.floorMinor < 1 || row.state == SkinState::undercut) return false;
    // Counts as at the floor up to about one percent above it: with a floor of 1000, a price of
    // 1005 qualifies and 1020 does not. Working in long double keeps the product from overflowing
    // an integer.
    return static_cast<long double>(*ours) <= static_cast<long double>(row.floorMinor) * 1.01L;
}

}  // namespace

IntentAnswer whyPriceAnswer(const SkinBoardRow& row, const ShellLive& live, const QString& currency,
                            const std::optional<WhyNotSelling>& reasons, const std::optional<QStringList>& decisions) {
    const QString& name = row.marketHashName;
    // Without a usable price the title switches to a wording that names only the skin.
    const auto ours = whyPrice(row.ourPriceMinor);
    IntentAnswer a = skinsCard(ours ? QString(name + u": "_s + live.money(*ours, currency))
                                    : QString(whyWord(skinTexts::kPriceOf) + name));
    a.lines = explainPrice(row, live, currency, reasons);
    a.lines.append(whyPriceDecisionLines(decisions));
    IntentStep skins;
    skins.label = whyWord(skinTexts::kStepSkins);
    skins.open = u"skins"_s;
    skins.primary = true;
    IntentStep history;
    history.label = whyWord(skinTexts::kStepHistory);
    // The question carries the full market name, wear included, so the follow-up concerns this row
    // and not the whole skin.
    history.ask = whyWord(skinTexts::kAskHistory) + name + whyWord(skinTexts::kAskHistoryTail);
    a.steps = {skins, history};
    return a;
}

namespace {

// The parameters are taken by value because the coroutine outlives the call that starts it;
// references could dangle after the first suspension.
QCoro::Task<IntentAnswer> finishWhyPrice(QPointer<ShellLive> live, SkinMatch skin) {
    if (!live) throw std::runtime_error("the live store is gone");
    const SkinBoard board = co_await live->board();
    // QPointer turns null when the object is destroyed, which may happen during the await above.
    if (!live) throw std::runtime_error("the live store is gone");

    QList<SkinBoardRow> rows;
    for (const SkinBoardRow& row : board.rows)
        if (sameSkin(row.marketHashName, skin)) rows.append(row);
    // Rows with listed copies win over rows that are only held. Of three rows with one listed,
    // that one is explained directly; if none is listed, all three stay and the user chooses.
    if (rows.size() > 1) {
        QList<SkinBoardRow> listed;
        for (const SkinBoardRow& row : rows)
            if (row.listed > 0) listed.append(row);
        if (!listed.isEmpty()) rows = listed;
    }

    const QString full = skin.fullName();
    if (rows.isEmpty()) {
        IntentAnswer a = skinsCard(whyWord(skinTexts::kNotYours) + full);
        a.lines = {whyWord(skinTexts::kNotYoursLine)};
        IntentStep prices;
        prices.label = whyWord(skinTexts::kStepPrices);
        prices.ask = priceAskOf(skin);
        prices.primary = true;
        a.steps = {prices};
        co_return a;
    }
    if (rows.size() > 1) {
        IntentAnswer a = skinsCard(full + whyWord(skinTexts::kSeveralYours) + QString::number(rows.size()) +
                                  whyWord(skinTexts::kSeveralTail));
        a.lines = {whyWord(skinTexts::kWhichOne)};
        for (const SkinBoardRow& row : rows) {
            // A row without a known price shows how many copies are held in place of the amount.
            const auto ours = whyPrice(row.ourPriceMinor);
            a.lines.append(DetailLine{row.marketHashName, ours ? live->money(*ours, board.currency)
                                                               : QString(QString::number(row.held) + whyWord(skinTexts::kPieces))});
        }
        // The lines above name every row, but only the first five get a button: seven rows give
        // seven lines and five steps.
        for (qsizetype i = 0; i < rows.size() && i < kWhyRowSteps; ++i) {
            IntentStep s;
            s.label = wearShortOf(rows.at(i).marketHashName);
            s.ask = whyWord(skinTexts::kAskWhyPrice) + rows.at(i).marketHashName;
            a.steps.append(s);
        }
        co_return a;
    }

    const SkinBoardRow row = rows.first();
    // Both go out before either is awaited; the reasons only where they can say something.
    auto decisionsAsked = live->whyPriceDecisions(row.marketHashName);
    // Stays empty when the question is not worth asking, and explainPrice then adds no reason
    // lines.
    std::optional<WhyNotSelling> reasons;
    if (needsReasons(row)) reasons = co_await live->whyNotSelling(row.marketHashName);
    const std::optional<QStringList> decisions = co_await std::move(decisionsAsked);
    // Two awaits may have passed since the last check, and the next line dereferences the pointer.
    if (!live) throw std::runtime_error("the live store is gone");
    co_return whyPriceAnswer(row, *live, board.currency, reasons, decisions);
}

}  // namespace

QList<AnswerLine> explainPrice(const SkinBoardRow& row, const ShellLive& live, const QString& currency,
                               const std::optional<WhyNotSelling>& reasons) {
    // The order is figures first, then the state sentence, then remarks on floor, mode and note,
    // and the server's reasons last. Figures that are unknown are skipped.
    QList<AnswerLine> lines;
    const auto ours = whyPrice(row.ourPriceMinor);
    const auto rival = whyPrice(row.rivalPriceMinor);
    const auto cost = whyPrice(row.costMinor);
    // An unknown price is mentioned only if copies are listed. For an unlisted row there is no
    // price to miss, so the line is dropped.
    if (ours) {
        lines.append(DetailLine{whyWord(skinTexts::kOurPrice), live.money(*ours, currency)});
    } else if (row.listed > 0) {
        lines.append(DetailLine{whyWord(skinTexts::kOurPrice), whyWord(skinTexts::kNotRead)});
    }
    if (rival) lines.append(DetailLine{whyWord(skinTexts::kRivalPrice), live.money(*rival, currency)});
    if (row.floorMinor > 0) lines.append(DetailLine{whyWord(skinTexts::kFloor), live.money(row.floorMinor, currency)});
    if (cost)
        lines.append(DetailLine{whyWord(skinTexts::kCost),
                                live.money(*cost, currency) + (row.costEstimated ? whyWord(skinTexts::kEstimated) : QString())});
    // The last field is true only below zero, so a sale that breaks even is not marked as a loss.
    if (row.profitPerSaleMinor)
        lines.append(GainLine{whyWord(skinTexts::kOneSale), std::nullopt,
                              live.signedMoney(*row.profitPerSaleMinor, currency), *row.profitPerSaleMinor < 0});
    // Held copies are enough to show the line, which then starts with zero listed. Locked and sold
    // counts are added only from 1 up.
    if (row.listed > 0 || row.held > 0) {
        QString copies = QString::number(row.listed) + whyWord(skinTexts::kListedTail);
        if (row.locked >= 1) copies += u" · "_s + QString::number(row.locked) + whyWord(skinTexts::kInLock);
        if (row.soldMonth >= 1) copies += whyWord(skinTexts::kSoldMonth) + QString::number(row.soldMonth);
        lines.append(DetailLine{whyWord(skinTexts::kCopies), copies});
    }
    lines.append(stateText(row, live, currency));
    if (atFloor(row)) lines.append(whyWord(skinTexts::kAtFloor));
    if (row.aggressive) lines.append(whyWord(skinTexts::kAggressive));
    // Trimming first means a note made of spaces adds no line; the explanation and the suggestion
    // below are treated the same way.
    if (const QString note = row.note.trimmed(); !note.isEmpty()) lines.append(whyWord(skinTexts::kBotNote) + note);
    if (reasons) {
        if (const QString why = reasons->explanation.trimmed(); !why.isEmpty())
            lines.append(whyWord(skinTexts::kWhyNot) + why);
        for (qsizetype i = 0; i < reasons->alsoTrue.size() && i < kWhyAlsoTrue; ++i)
            lines.append(whyWord(skinTexts::kAlso) + reasons->alsoTrue.at(i));
        if (reasons->suggestion) {
            if (const QString todo = reasons->suggestion->trimmed(); !todo.isEmpty())
                lines.append(whyWord(skinTexts::kTodo) + todo);
        }
    }
    return lines;
}

QList<AnswerLine> whyPriceDecisionLines(const std::optional<QStringList>& texts) {
    if (!texts) return {};
    QStringList kept;
    for (const QString& t : *texts) {
        // Headings are dropped before anything is counted, so they take no place in the limit: two
        // headings followed by six decisions still give four decisions, in the order received.
        if (t.startsWith(whyWord(skinTexts::kDecisionsSkip1)) || t.startsWith(whyWord(skinTexts::kDecisionsSkip2)))
            continue;
        kept << t;
        if (kept.size() == kWhyDecisions) break;
    }
    // Returns before the heading is added, so it never stands alone.
    if (kept.isEmpty()) return {};
    QList<AnswerLine> lines{whyWord(skinTexts::kDecisionsHead)};
    for (const QString& t : kept) lines.append(u"• "_s + t);
    return lines;
}

IntentAnswer whyPriceCard(const SkinMatch& skin, ShellLive& live) {
    IntentAnswer a = skinsCard(whyWord(skinTexts::kWhyLooking) + skin.fullName() + whyWord(skinTexts::kWhyLookingTail));
    // The topic and subject go on the waiting card, so it already names the skin before the board
    // has been read.
    a.topic = u"skin"_s;
    a.subject = skin;
    return withLater(std::move(a), &live, finishWhyPrice, skin);
}

}  // namespace quandrel
