/*
 * Puts answer lines into plain text, sorts figures into kinds with their colours, and offers small
 * makers for cards and steps. `lineText` is the entry for text: it picks the form by the line's
 * type, hands the larger types to their own helpers and calls itself for the lines inside a fold.
 * Kinds are read from the written figure unless a line states its own, and `kindColor` maps them
 * to the palette. The functions keep no state between calls, so they can be called in whatever
 * order suits.
 */
#include "shell/cards/intent_answer.h"

#include "shell/cards/plan_session.h"
#include "l10n/answer_line_texts.h"
#include "theme/answer_line_style.h"
#include "utils/patterns.h"

namespace quandrel {

// The result is a reference, so a fold without lines needs a lasting empty list to point to; a
// temporary would be gone on return.
const QList<AnswerLine>& FoldLine::items() const {
    static const QList<AnswerLine> none;
    return lines ? *lines : none;
}

// An empty function leaves the answer's own `again` in place instead of erasing it.
IntentAnswer withAgain(IntentAnswer answer, std::function<QCoro::Task<std::optional<IntentAnswer>>()> again) {
    if (again) answer.again = std::move(again);
    return answer;
}

IntentAnswer withBasis(IntentAnswer answer, AnswerBasis basis) {
    answer.basis = basis;
    return answer;
}

namespace {

namespace lt = lineTexts;

// The constants hold Cyrillic and signs as UTF-8, so they must be decoded as such and not as
// Latin-1.
QString w(const char* text) { return QString::fromUtf8(text); }

// Money, gain, loss, percent and date texts, in the order the kind is decided.
FigureKind readKind(const QString& raw) {
    // The first match wins, so the order is part of the rule. A leading sign goes before currency
    // and percent: "+120 ₽" is profit and "−5%" is loss. Money and percent go before dates,
    // because "12.50 ₽" and "12.5%" also begin like a day and month.
    const QString text = raw.trimmed();
    if (text.isEmpty()) return FigureKind::plain;
    // Text without a digit is plain, even if it holds a currency sign or "руб".
    if (!rx(QStringLiteral("\\d")).match(text).hasMatch()) return FigureKind::plain;
    if (rx(QStringLiteral("^[≈~]?\\s*\\+\\s*\\d")).match(text).hasMatch()) return FigureKind::profit;
    // The sign has to come first, after an optional "≈" or "~". In "10–20 ₽" the dash is inside a
    // range, so the text goes on to be money.
    if (rx(QStringLiteral("^[≈~]?\\s*[−\\-–]\\s*\\d")).match(text).hasMatch()) return FigureKind::loss;
    if (rx(QStringLiteral("[₽$€]|руб")).match(text).hasMatch()) return FigureKind::money;
    if (rx(QStringLiteral("^[≈~]?\\s*\\d[\\d\\s,.]*%$")).match(text).hasMatch()) return FigureKind::percent;
    // The check for a following digit rejects longer fractions: "12.05" and "12.05.2024" are
    // dates, while "12.055" is plain. The second form wants a space and the start of a month's
    // name, as in "5 мая".
    if (rx(QStringLiteral("^\\d{1,2}\\.\\d{1,2}(\\.\\d{2,4})?(?!\\d)|"
                          "^\\d{1,2}\\s(янв|фев|мар|апр|ма[йя]|июн|июл|авг|сен|окт|ноя|дек)"))
            .match(text)
            .hasMatch())
        return FigureKind::date;
    return FigureKind::plain;
}

// "площадка" for one, "площадок" over four, else "площадки": the text form's own short rule.
QString venuesWord(qsizetype n) {
    if (n == 1) return w(lt::kVenueOne);
    return n > 4 ? w(lt::kVenueMany) : w(lt::kVenueFew);
}

// Writes a head, the venue rows, one line for the dearer venues, the gone ones, the figures and a
// note, leaving out what is absent. Copies and outlay belong to the head and are not written
// without a name. `sellableFrom` is not optional, so the figures line is present in each text.
QString buyText(const BuyLine& l) {
    QStringList out;
    if (l.name) {
        QString head = *l.name;
        if (l.copies) head += QStringLiteral(" × ") + QString::number(*l.copies);
        if (l.outlay) head += w(lt::kDash) + *l.outlay;
        out << head;
    }
    const QString in = w(lt::kIndent);
    for (const VenueRow& row : l.venues) out << in + venueRowText(venueRowOf(row));
    // Dearer venues are folded into one line with their number and names; their prices are left
    // out.
    if (!l.dearer.isEmpty()) {
        QStringList names;
        for (const VenueRow& row : l.dearer) names << venueRowOf(row).venue;
        out << in + w(lt::kMoreBefore) + QString::number(l.dearer.size()) + QLatin1Char(' ') +
                   venuesWord(l.dearer.size()) + w(lt::kMoreAfter) + names.join(QStringLiteral(", "));
    }
    for (const QString& gone : l.gone) out << in + gone;
    QStringList figures;
    if (l.sale) figures << w(lt::kSellWord) + *l.sale;
    if (l.profitEach) figures << *l.profitEach + w(lt::kEachAfterWithdraw);
    // A forecast changes the wording of the total: with one the total gets the `kByFact` words and
    // the forecast follows as its own figure, without one it gets `kForTwoWeeks`.
    if (l.profitTotal) figures << *l.profitTotal + (l.forecast ? w(lt::kByFact) : w(lt::kForTwoWeeks));
    if (l.forecast) figures << w(lt::kForecastWord) + *l.forecast;
    figures << w(lt::kSellableWord) + l.sellableFrom;
    out << in + figures.join(w(lt::kDot));
    if (l.note) out << in + *l.note;
    return out.join(QLatin1Char('\n'));
}

// Lead, profit percent and the amount left are optional, and each brings its own punctuation, so a
// missing one leaves no empty brackets or stray separators.
QString summaryText(const PlanSummaryLine& l) {
    QString out = l.lead ? *l.lead + QStringLiteral(". ") : QString();
    out += w(lt::kSpendWord) + l.spend + w(lt::kWithFees) + l.profit;
    if (l.profitPercent) out += QStringLiteral(" (") + *l.profitPercent + QLatin1Char(')');
    out += w(lt::kForecastPart) + l.forecast + w(lt::kCopiesPart) + QString::number(l.copies);
    if (l.left) out += w(lt::kLeftPart) + *l.left;
    return out;
}

// Joining lists keeps separators right when parts are missing: with a buy price but no sale price
// there is no arrow, and with neither there is no extra dash after the name.
QString dealText(const DealRowLine& l) {
    QStringList head{l.name};
    QStringList trade;
    if (l.buy) trade << w(lt::kBuyWord) + *l.buy;
    if (l.sale) trade << w(lt::kSellWord) + *l.sale;
    if (!trade.isEmpty()) head << trade.join(w(lt::kTradeArrow));
    if (l.profit) head << *l.profit;
    QStringList out{head.join(w(lt::kDash))};
    if (!l.chips.isEmpty() || !l.figures.isEmpty()) {
        // A copy of the chips, to which the labelled figures are added, so chips come first in the
        // second line.
        QStringList extra = l.chips;
        for (const auto& [label, value] : l.figures) extra << label + QLatin1Char(' ') + value;
        out << w(lt::kIndent) + extra.join(w(lt::kDot));
    }
    if (l.why) out << w(lt::kIndent) + *l.why;
    return out.join(QLatin1Char('\n'));
}

}  // namespace

// The enum's value is the index, so this list must follow the order of the enum. A kind added
// there without a name here would read past the end; the same goes for the two functions below.
QString enumText(FigureKind kind) {
    static const char* const names[] = {"auto", "money", "profit", "loss", "percent", "date", "plain"};
    return QStringLiteral("FigureKind.") + QLatin1String(names[static_cast<int>(kind)]);
}

QString enumText(NoteTone tone) {
    static const char* const names[] = {"info", "tip", "warn", "good", "alert"};
    return QStringLiteral("NoteTone.") + QLatin1String(names[static_cast<int>(tone)]);
}

QString enumText(AnswerBasis basis) {
    static const char* const names[] = {"figures", "reasoned", "knowledge", "loose", "talk"};
    return QStringLiteral("AnswerBasis.") + QLatin1String(names[static_cast<int>(basis)]);
}

FigureKind figureKindOf(const QString& text) { return readKind(text); }

// Percent, plain and a still undecided kind share the bright colour. Callers that want the colour
// of an automatic line should pass its `shownKind()`.
QRgb kindColor(FigureKind kind) {
    const AnswerPalette& c = style::answerPalette;
    switch (kind) {
    case FigureKind::money: return c.money;
    case FigureKind::profit: return c.gain;
    case FigureKind::loss: return c.loss;
    case FigureKind::date: return c.date;
    default: return c.bright;
    }
}

// A stated kind wins over the text. An automatic one is read anew on each call, so it follows a
// changed value.
FigureKind ValueLine::shownKind() const { return kind == FigureKind::automatic ? figureKindOf(value) : kind; }

// A formula without a result is read as empty text and comes out plain.
FigureKind FormulaLine::shownKind() const {
    return kind == FigureKind::automatic ? figureKindOf(result.value_or(QString())) : kind;
}

// The written return type keeps this a reference; without it the lambda would return a copy. Each
// alternative must be a `BuyVenueRow` or derive from it, and the result is valid only as long as
// `row` is.
const BuyVenueRow& venueRowOf(const VenueRow& row) {
    return std::visit([](const auto& r) -> const BuyVenueRow& { return r; }, row);
}

// A shelf price adds text in two places, after the limit and inside the brackets after the price
// to pay, so the two tests of `shown` belong together.
QString venueRowText(const BuyVenueRow& r) {
    QString out = r.venue + w(lt::kLimitWord) + r.limit;
    if (r.shown) out += w(lt::kOnShelf);
    out += w(lt::kPayOpen) + r.pay + w(lt::kPerCopy);
    if (r.shown) out += w(lt::kShelfAfter) + *r.shown;
    out += QLatin1Char(')');
    // A count that is not exact gets the `kAtLeast` words before it: 3 lots read as a lower bound,
    // not as the full number. `upToLimit` follows the same rule with its own flag.
    if (r.lots) out += w(lt::kLotsAtPrice) + (r.lotsExact ? QString() : w(lt::kAtLeast)) + QString::number(*r.lots);
    if (r.upToLimit)
        out += w(lt::kUpToLimit) + (r.upToLimitExact ? QString() : w(lt::kAtLeast)) + QString::number(*r.upToLimit);
    if (r.take) {
        out += w(lt::kTakeWord) + *r.take;
        if (r.takePay) out += w(lt::kTakePay) + *r.takePay;
    }
    if (r.note) out += w(lt::kDot) + *r.note;
    return out;
}

// The branch is chosen at compile time for each line type. The last one takes types not named
// above it, so a new type with a `title` falls in there without notice, while one lacking it does
// not compile.
QString lineText(const AnswerLine& line) {
    return std::visit(
        [](const auto& l) -> QString {
            using T = std::decay_t<decltype(l)>;
            if constexpr (std::is_same_v<T, QString>) {
                return l;
            } else if constexpr (std::is_same_v<T, DetailLine>) {
                return l.detail ? l.text + w(lt::kDash) + *l.detail : l.text;
            } else if constexpr (std::is_same_v<T, HeadingLine> || std::is_same_v<T, NoteLine> ||
                                 std::is_same_v<T, LeadLine>) {
                return l.text;
            } else if constexpr (std::is_same_v<T, BulletLine>) {
                return w(lt::kBulletMark) + l.text;
            } else if constexpr (std::is_same_v<T, ValueLine>) {
                QString out = l.label + w(lt::kDash) + l.value;
                if (l.note) out += QStringLiteral(" (") + *l.note + QLatin1Char(')');
                return out;
            } else if constexpr (std::is_same_v<T, GainLine>) {
                // Both parts are optional and independent: a change without a move follows the
                // label after a plain space.
                QString out = l.label;
                if (l.move) out += w(lt::kDash) + *l.move;
                if (l.change) out += QLatin1Char(' ') + *l.change;
                return out;
            } else if constexpr (std::is_same_v<T, TermLine>) {
                return l.term + w(lt::kDash) + l.meaning;
            } else if constexpr (std::is_same_v<T, ChartLine>) {
                return l.caption;
            } else if constexpr (std::is_same_v<T, StepLine>) {
                return QString::number(l.number) + QStringLiteral(". ") + l.text;
            } else if constexpr (std::is_same_v<T, FormulaLine>) {
                return l.label + QStringLiteral(": ") + l.formula + (l.result ? QStringLiteral(" = ") + *l.result : QString());
            } else if constexpr (std::is_same_v<T, BuyLine>) {
                return buyText(l);
            } else if constexpr (std::is_same_v<T, PlanSummaryLine>) {
                return summaryText(l);
            } else if constexpr (std::is_same_v<T, DealRowLine>) {
                return dealText(l);
            } else if constexpr (std::is_same_v<T, FoldLine>) {
                // Title with a colon, then each inner line on its own row. A fold within a fold is
                // written out the same way, without deeper indentation.
                QStringList parts{l.title + QLatin1Char(':')};
                for (const AnswerLine& inner : l.items()) parts << lineText(inner);
                return parts.join(QLatin1Char('\n'));
            } else {
                return l.title;
            }
        },
        line);
}

// Sets the basis to figures, which suits cards built on live data; a caller with another basis
// changes it through `withBasis`.
IntentAnswer figuresCard(const QString& glyph, QRgb accent, const QString& title) {
    IntentAnswer a;
    a.glyph = glyph;
    a.accent = accent;
    a.title = title;
    a.basis = AnswerBasis::figures;
    return a;
}

// The named fields have to stay in the order in which the struct declares them, or this does not
// compile. In chat-only mode `chatStep` replaces such a step with one that answers with a card,
// while ask and page steps pass through it unchanged.
IntentStep openStep(const QString& label, const QString& section, bool primary) {
    return {.label = label, .open = section, .primary = primary};
}

IntentStep askStep(const QString& label, const QString& ask, bool primary) {
    return {.label = label, .primary = primary, .ask = ask};
}

IntentStep pageStep(const QString& label, const QString& url, bool primary) {
    return {.label = label, .primary = primary, .url = url};
}

}  // namespace quandrel
