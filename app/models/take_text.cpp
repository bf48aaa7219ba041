/*
 * Turns the inputs of one take recommendation into the four texts and the tone of a TakeText.
 * takeTextOf chooses the path: without a verdict takeOlderServer works from the suggested
 * quantity, "skip" goes to takeSkip, and every other verdict text goes to takeVerdict. The paths
 * share small helpers that format counts, percents and days and fill the templates of take_texts.
 * The sentence helpers return an empty text when they have nothing to say, and takeTips leaves
 * such texts out of the tooltip.
 */
#include "models/take_text.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "l10n/take_texts.h"
#include "utils/money_text.h"
#include "utils/strings.h"
#include "utils/wide_math.h"

namespace quandrel {
namespace {

template <class... Args>
QString takeFill(const char* text, const Args&... args) {
    // All values go into one arg call, which fills the markers in a single pass, so a marker-like
    // "%1" inside one value is not replaced by the next. This works only while every argument is a
    // QString.
    return u8(text).arg(args...);
}

QString takeCount(qint64 n) { return countText(n); }

// A real rounded to a whole number, half away from zero.
QString takeWhole(double x) {
    // A real for which roundedWhole has no whole number is still printed, by decimalText without
    // decimals.
    if (const auto w = wide::roundedWhole(x)) return countText(*w);
    return decimalText(x, 0);
}

// "+5%", "+7,5%".
QString takeBar(double bar) {
    // Infinity equals its own truncation, so the finite test is what keeps it out of the
    // whole-number form. 5 is printed without decimals, 7.5 with one.
    const bool whole = std::isfinite(bar) && bar == std::trunc(bar);
    return QStringLiteral("+") + decimalText(bar, whole ? 0 : 1) + QLatin1Char('%');
}

// From 10 a whole number, below it one decimal.
QString takeAmount(double x) { return x >= 10 ? takeWhole(x) : decimalText(x, 1); }

// 364 is the last number of days spelled out; from 365 the text only says that it is over a year.
// No value means the pace was not measured.
QString takeDays(std::optional<qint64> days) {
    if (!days) return u8(take_texts::paceUnmeasured);
    if (*days < 365) return takeFill(take_texts::aboutDays, takeCount(*days));
    return u8(take_texts::overAYear);
}

// Keeps the same 365-day limit as takeDays, with shorter wording for the unknown and over-a-year
// cases. Change the limit in both, or the chip and the sentence will disagree.
QString takeShortDays(std::optional<qint64> days) {
    if (!days) return u8(take_texts::shortUnknownDays);
    if (*days < 365) return takeFill(take_texts::aboutDays, takeCount(*days));
    return u8(take_texts::shortOverAYear);
}

bool takeHas(const QStringList& reasons, const char* code) { return reasons.contains(QLatin1String(code)); }

// The weekly sales are stated in every case; the other two parts appear only when velocity carries
// their value. clearShare is a fraction, so 0.42 is shown as 42.
QString takeMarketSentence(const TakeInputs& in) {
    QString s = takeFill(take_texts::market, takeAmount(in.weeklySales));
    if (in.velocity && in.velocity->clearShare)
        s += takeFill(take_texts::marketClear, takeBar(in.barPercent), takeWhole(*in.velocity->clearShare * 100));
    if (in.velocity && in.velocity->creditedWeekly)
        s += takeFill(take_texts::marketCredited, takeAmount(*in.velocity->creditedWeekly));
    return s;
}

QString takeQueueSentence(const TakeInputs& in) {
    // The own count of the velocity record wins over ownedCopies. Without velocity the total
    // equals the own count, so the part about other users drops out.
    const qint64 own = (in.velocity && in.velocity->ownQueueCopies) ? *in.velocity->ownQueueCopies : in.ownedCopies;
    const qint64 total = in.velocity ? in.velocity->queueCopies : own;
    if (total < 1) return {};
    // The subtraction is done in the wide type so that it cannot overflow, and is held at 0 when
    // the own count exceeds the total. With 7 in the queue and 3 own, 4 belong to others; with 3
    // and 5, none do.
    const wide::Int others = std::max<wide::Int>(0, wide::Int(total) - own);
    QString s = takeFill(take_texts::queueHead, takeCount(total), takeCount(own));
    if (others >= 1) s += takeFill(take_texts::queueOthers, takeCount(wide::narrow(others).value_or(std::numeric_limits<qint64>::max())));
    return s + u8(take_texts::queueTail);
}

// An inexact count is a lower bound, and the plus sign after the number says so.
QString takePlus(const TakeInputs& in) { return in.exact ? QString() : QStringLiteral("+"); }

// Callers dereference beyondCopies without another test once this is true, so it has to keep
// checking for presence as well as for at least 1.
bool takeHasBeyond(const TakeInputs& in) { return in.beyondCopies && *in.beyondCopies >= 1; }

QString takeBeyondSentence(const TakeInputs& in) {
    if (!takeHasBeyond(in)) return {};
    QString s = takeFill(take_texts::beyondHead, takeCount(*in.beyondCopies), takePlus(in), takeBar(in.barPercent));
    // Returning here means takeDays below always gets a value, and its unmeasured wording never
    // appears in this sentence.
    if (!in.beyondDays) return s + u8(take_texts::beyondUnknown);
    return s + takeFill(take_texts::beyondDays, takeDays(in.beyondDays));
}

QString takeTips(std::initializer_list<QString> sentences) {
    QStringList kept;
    for (const QString& s : sentences)
        if (!s.isEmpty()) kept << s;
    return kept.join(QLatin1Char('\n'));
}

TakeText takeSkip(const TakeInputs& in) {
    // When both reasons are present, the lack of sales takes precedence over the bar. The badge,
    // the short badge and the line all follow that order.
    const bool noSales = takeHas(in.reasons, "no_sales_at_break_even");
    const bool belowBar = takeHas(in.reasons, "below_bar");
    const QString reason = noSales    ? u8(take_texts::skipNoSales)
                           : belowBar ? takeFill(take_texts::skipBelowBar, takeBar(in.barPercent))
                                      : u8(take_texts::skipNothing);
    TakeText t;
    t.badge = takeFill(take_texts::skipBadge, reason);
    t.shortBadge = noSales    ? u8(take_texts::skipShortNoSales)
                   : belowBar ? takeFill(take_texts::skipShortBelowBar, takeBar(in.barPercent))
                              : u8(take_texts::skipShort);
    t.line = takeFill(take_texts::skipLine, reason);
    t.tips = takeTips({t.line, takeMarketSentence(in), takeQueueSentence(in)});
    t.tone = TakeTone::skip;
    return t;
}

// Only codes listed here have a sentence. An unknown code gives none, and the caller then leaves
// the explanation out rather than showing the raw code.
std::optional<QString> takeExplanation(const std::optional<QString>& first, double bar) {
    if (!first) return std::nullopt;
    if (*first == QLatin1String("in_pace")) return takeFill(take_texts::explainInPace, takeBar(bar));
    if (*first == QLatin1String("stock")) return u8(take_texts::explainStock);
    if (*first == QLatin1String("caution")) return u8(take_texts::explainCaution);
    if (*first == QLatin1String("queue_own")) return u8(take_texts::explainQueueOwn);
    if (*first == QLatin1String("queue_fleet")) return u8(take_texts::explainQueueFleet);
    if (*first == QLatin1String("slow_at_bar")) return takeFill(take_texts::explainSlowAtBar, takeBar(bar));
    if (*first == QLatin1String("pace_unknown")) return u8(take_texts::explainPaceUnknown);
    return std::nullopt;
}

TakeText takeVerdict(const TakeInputs& in) {
    // A missing pace falls back to the suggested quantity and then to 0, so the tests below need
    // no separate case for absence.
    const qint64 pace = in.paceCopies ? *in.paceCopies : in.suggestedCopies.value_or(0);
    const std::optional<QString> first =
        in.reasons.isEmpty() ? std::nullopt : std::optional<QString>(in.reasons.first());
    const bool beyond = takeHasBeyond(in);

    // An empty optional never equals a text, so a verdict without reasons gets the plain pace
    // chip.
    const char* paceChipText = first == QStringLiteral("stock")     ? take_texts::paceChipStock
                               : first == QStringLiteral("caution") ? take_texts::paceChipCaution
                                                                    : take_texts::paceChip;
    const QString paceChip = takeFill(paceChipText, takeCount(pace));
    const QString beyondChip =
        beyond ? takeFill(take_texts::beyondChip, takeCount(*in.beyondCopies), takePlus(in), takeDays(in.beyondDays)) : QString();

    TakeText t;
    QStringList chips;
    // A pace of 0 is hidden only when there are copies beyond it: pace 0 with 4 beyond shows the
    // beyond chip alone. With neither, the pace chip stays, so the badge always has a chip.
    if (!(pace < 1 && beyond)) chips << paceChip;
    if (beyond) chips << beyondChip;
    t.badge = chips.join(u8(take_texts::chipJoin));

    if (pace >= 1)
        t.shortBadge = beyond ? takeFill(take_texts::shortPaceBeyond, takeCount(pace), takeCount(*in.beyondCopies))
                              : takeFill(take_texts::shortPace, takeCount(pace));
    else if (!beyond)
        t.shortBadge = u8(take_texts::shortNothing);
    else
        t.shortBadge = takeFill(take_texts::shortBeyond, takeCount(*in.beyondCopies), takeShortDays(in.beyondDays));

    const auto explanation = takeExplanation(first, in.barPercent);
    t.line = pace < 1 ? u8(take_texts::lineNothing) : takeFill(take_texts::lineTake, takeCount(pace));
    // The beyond part continues the same sentence, so it has to be added before the full stop. The
    // explanation follows as a sentence of its own.
    if (beyond) t.line += takeFill(take_texts::lineBeyond, takeCount(*in.beyondCopies), takePlus(in), takeDays(in.beyondDays));
    t.line += QLatin1Char('.');
    if (explanation) t.line += QLatin1Char(' ') + *explanation;

    t.tips = takeTips({explanation.value_or(QString()), takeBeyondSentence(in), takeMarketSentence(in),
                       takeQueueSentence(in)});
    // The pace is tested before the reason, so "caution" sets its tone only when there is at least
    // one copy to take.
    t.tone = pace < 1 ? TakeTone::more : first == QStringLiteral("caution") ? TakeTone::caution : TakeTone::take;
    return t;
}

// Only the first letter changes, so that a reason written as a sentence can stand inside another
// one.
QString takeLowered(const QString& s) { return s.isEmpty() ? s : s.left(1).toLower() + s.mid(1); }

std::optional<TakeText> takeOlderServer(const TakeInputs& in) {
    if (!in.suggestedCopies) return std::nullopt;
    const qint64 copies = *in.suggestedCopies;
    const QString why = in.suggestedWhy.value_or(QString());
    // The mere presence of velocity selects the queue wording, and only for the "held" reason and
    // the default one.
    const bool queue = in.velocity.has_value();
    const QString reason = why == QLatin1String("held")      ? u8(queue ? take_texts::olderHeldQueue : take_texts::olderHeld)
                           : why == QLatin1String("stock")   ? u8(take_texts::olderStock)
                           : why == QLatin1String("caution") ? u8(take_texts::olderCaution)
                                                             : u8(queue ? take_texts::olderPaceQueue : take_texts::olderPace);
    TakeText t;
    // The tooltip keeps the reason with its capital letter; the line uses the lowered form.
    t.tips = reason;
    // Zero and negative quantities both read as having enough, whatever the reason is.
    if (copies < 1) {
        t.badge = u8(take_texts::olderEnoughBadge);
        t.shortBadge = u8(take_texts::skipShort);
        t.line = takeFill(take_texts::skipLine, takeLowered(reason));
        t.tone = TakeTone::skip;
        return t;
    }
    t.badge = takeFill(take_texts::olderTakeBadge, takeCount(copies));
    if (why == QLatin1String("stock")) t.badge += u8(take_texts::olderAll);
    else if (why == QLatin1String("caution")) t.badge += u8(take_texts::olderTrial);
    t.shortBadge = takeFill(take_texts::olderTakeShort, takeCount(copies));
    t.line = takeFill(take_texts::olderTakeLine, takeCount(copies), takeLowered(reason));
    t.tone = why == QLatin1String("caution") ? TakeTone::caution : TakeTone::take;
    return t;
}

}  // namespace

std::optional<TakeText> takeTextOf(const TakeInputs& in) {
    if (!in.verdict) return takeOlderServer(in);
    if (*in.verdict == QLatin1String("skip")) return takeSkip(in);
    return takeVerdict(in);
}

}  // namespace quandrel
