/*
 * Turns one buy recommendation into finished display strings and colours, and words a sales period
 * in days. DealFigureTexts::of does the main work: it fills one field group after another from the
 * row, leaning on the small formatters above it, and joins the remaining facts into one notes
 * line. Figures the row lacks leave their optional texts empty. Nothing is shared between calls,
 * so the result depends on the row and the wording tables.
 */
#include "shell/words/deal_figures.h"
#include "theme/app_theme.h"

#include <QStringList>
#include <cmath>

#include "l10n/deal_words_texts.h"
#include "models/take_text.h"
#include "shell/words/venue_wish.h"
#include "utils/money_text.h"

namespace quandrel {
namespace {

namespace dwt = dealWordsTexts;
using dwt::dw;

// "$12.30", "$0.50", "$0.123": cents from a dollar up, a tenth of a cent below it.
QString dollarsText(double usd) {
    if (!std::isfinite(usd)) return QStringLiteral("—");
    // The test uses the unrounded amount, so 0.9996 counts as small and ends as "$1.00". Just one
    // zero is cut: 0.5 gives "0.500", then "0.50".
    const bool small = std::fabs(usd) < 1;
    QString body = QString::number(std::fabs(usd), 'f', small ? 3 : 2);
    if (small && body.endsWith(QLatin1Char('0'))) body.chop(1);
    return (usd < 0 ? QString(QChar(0x2212)) : QString()) + QStringLiteral("$") + body;
}

// A skip verdict shares the muted fallback with values outside the enum.
QRgb toneColor(TakeTone tone) {
    switch (tone) {
    case TakeTone::take: return tone::green;
    case TakeTone::caution: return tone::yellow;
    case TakeTone::more: return tone::cyan;
    case TakeTone::skip: break;
    }
    return tone::muted;
}

QPair<QString, QRgb> kindChip(const QString& kind) {
    if (kind == QLatin1String("pump")) return {dw(dwt::kKindPump), tone::cyan};
    if (kind == QLatin1String("cycle")) return {dw(dwt::kKindCycle), tone::green};
    if (kind == QLatin1String("sweep")) return {dw(dwt::kKindSweep), tone::red};
    if (kind == QLatin1String("flip")) return {dw(dwt::kKindFlip), tone::yellow};
    if (kind == QLatin1String("swap")) return {dw(dwt::kKindSwap), tone::violet};
    return {dw(dwt::kKindOther), tone::green};
}

// A missing, NaN or infinite percentage does not count as a loss.
bool below0(std::optional<double> v) { return v && std::isfinite(*v) && *v < 0; }

}  // namespace

QString unbrokenWords(const QString& text) {
    QString t = text;
    t.replace(QLatin1Char('-'), QChar(0x2011));
    return t;
}

DealFigureTexts DealFigureTexts::of(const BuyRecommendation& row) {
    DealFigureTexts t;
    // An exact cost needs its currency; a cost without one falls through to the dollar price, and
    // with neither the text stays unset.
    if (row.unitCostMinor && row.currency) {
        t.priceText = moneyText(*row.unitCostMinor, *row.currency, MoneyStyle{.exact = true});
    } else if (row.unitPriceUsd) {
        t.priceText = dollarsText(*row.unitPriceUsd);
    }
    // Presence decides, not size: an expected sale of zero still wins over today's sale.
    const std::optional<qint64> sale = row.expectedSaleMinor ? row.expectedSaleMinor : row.saleTodayMinor;
    if (sale && row.currency) t.saleText = moneyText(*sale, *row.currency);
    if (row.netProfitMinor && row.currency) {
        t.profitText = moneyText(*row.netProfitMinor, *row.currency, MoneyStyle{.showSign = true});
    }
    // Either figure alone marks a loss, and no currency is needed, so loses can be true while
    // profitText is empty.
    t.loses = (row.netProfitMinor && *row.netProfitMinor < 0) || below0(row.lisSkinsNetProfitPercent);
    if (row.lisSkinsNetProfitPercent) t.profitPercentText = percentText(*row.lisSkinsNetProfitPercent, 0, true);

    if (const std::optional<TakeText> take = takeTextOf(takeInputsOf(row))) {
        t.verdict = take->shortBadge;
        // section returns the whole line when it holds no line break.
        t.verdictHeadline = take->line.section(QLatin1Char('\n'), 0, 0);
        t.verdictColor = toneColor(take->tone);
    }
    if (row.bestKind) t.kind = kindChip(*row.bestKind);

    // The demand the row counts on: its weekly demand, else its weekly sales.
    const double demand = row.demandPerWeek != 0 ? row.demandPerWeek : row.salesPerWeek;
    // Demand below ten keeps one decimal, where rounding to a whole number would distort it most.
    const bool fine = !std::isfinite(demand) || demand < 10;
    const QString demandWords = decimalText(demand, fine ? 1 : 0);
    t.demandText = dw(dwt::kDemandLead) + demandWords;

    QStringList notes;
    if (row.bestScore) notes << dw(dwt::kScoreLead) + percentText(*row.bestScore, 0, true) + dw(dwt::kScoreTail);
    notes << dw(dwt::kDemandLead) + demandWords + dw(dwt::kDemandTail);
    // Velocity data takes precedence: the cycle length is used just when the row has no velocity
    // at all.
    if (row.velocity) {
        if (const std::optional<QString> perDay = row.velocity->perDayText()) notes << *perDay;
        notes << row.velocity->sellText();
        const std::optional<QString>& mark = row.velocity->demandMark;
        if (mark == QLatin1String("spike")) notes << dw(dwt::kSpike);
        else if (mark == QLatin1String("falling")) notes << dw(dwt::kFalling);
    } else if (row.cycleDays && std::isfinite(*row.cycleDays)) {
        notes << dw(dwt::kCashLead) + QString::number(qint64(std::round(*row.cycleDays))) + dw(dwt::kCashTail);
    }
    notes << unbrokenWords(wishVenueLabel(row.buyVenue));
    t.notes = notes.join(dw(dwt::kNoteJoin));
    return t;
}

QString salesPeriodWords(int days) {
    switch (days) {
    case 1: return dw(dwt::kPeriodDay);
    case 7: return dw(dwt::kPeriodWeek);
    case 30: return dw(dwt::kPeriodMonth);
    case 365: return dw(dwt::kPeriodYear);
    default: break;
    }
    const qint64 n = days;
    // Remainders taken non-negative: -1 reads like 9.
    const qint64 m10 = ((n % 10) + 10) % 10;
    // The last two digits single out the teens: 21 takes the "one" form and 22 the "few" form,
    // while 11 and 112 take "many".
    const qint64 m100 = ((n % 100) + 100) % 100;
    const char* noun = dwt::kDayMany;
    if (m10 == 1 && m100 != 11) noun = dwt::kDayOne;
    else if (m10 >= 2 && m10 <= 4 && (m100 < 12 || m100 > 14)) noun = dwt::kDayFew;
    return dw(dwt::kPeriodLead) + QString::number(n) + QLatin1Char(' ') + dw(noun);
}

}  // namespace quandrel
