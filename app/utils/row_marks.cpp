/*
 * Builds the small marks shown for a board row, each with an id, icon, label, explanation and
 * colour, and the short Russian texts they use. boardRowMarks goes through the optional findings
 * of a row, makes a mark for those present, directly or through the helper for that finding, and
 * passes the list to orderMarks. marksOnRow then cuts a list down to what fits on the row, taking
 * marks in the order given, so it relies on the sorting having been done. Nothing here keeps state
 * between calls.
 */
#include "utils/row_marks.h"
#include "services/server_hosts.h"

#include <algorithm>
#include <cmath>

#include "utils/money_text.h"

namespace quandrel {
namespace {
// Has no full stop at the end: it closes the explanations it is added to.
const QString kCaseTail = QStringLiteral(
    "Только отметка: двигают ли кейсы выкуп на маркете, ещё измеряется; цена, место и количество не меняются");

RowMark mark(const char* id, const char* icon, QString label, QString explanation, QRgb color) {
    RowMark m;
    m.id = QString::fromLatin1(id);
    m.icon = QString::fromLatin1(icon);
    m.label = std::move(label);
    m.explanation = std::move(explanation);
    // fromRgba reads the alpha byte as well, so a tone has to carry its opacity; with a zero top
    // byte the mark would be invisible.
    m.color = QColor::fromRgba(color);
    return m;
}

// Rounds half away from zero, so 2.5 gives "3", and writes the digits without grouping.
QString whole(double v) { return QString::number(qint64(std::llround(v))); }
}  // namespace

QList<RowMark> orderMarks(const QList<RowMark>& marks, const QStringList& order) {
    QList<QPair<qsizetype, qsizetype>> ranked;  // rank, input position
    for (qsizetype i = 0; i < marks.size(); ++i) {
        const qsizetype r = order.indexOf(marks.at(i).id);
        // An id missing from the order ranks after all the listed ones. The input position is both
        // the way back to the mark and the tie-breaker, which keeps equal ranks in input order
        // although std::sort is not stable. With the order a, b and the marks b, x, a the pairs
        // are (1,0), (2,1), (0,2), giving a, b, x.
        ranked.append({r < 0 ? order.size() : r, i});
    }
    std::sort(ranked.begin(), ranked.end());
    QList<RowMark> out;
    for (const auto& [rank, pos] : ranked) out << marks.at(pos);
    return out;
}

QList<RowMark> marksOnRow(const QList<RowMark>& marks) {
    QList<RowMark> out;
    for (const auto& m : marks) {
        if (!m.onRow) continue;
        out << m;
        // The row has room for two marks; those with onRow off are passed over without using up a
        // place.
        if (out.size() == 2) break;
    }
    return out;
}

QString figureText(double x) {
    // Rounding to tenths comes before the choice of form, so 9.96 becomes 10 and prints as "10",
    // not "10,0". 9.94 prints as "9,9", 3.04 as "3" and 12.4 as "12".
    const double v = std::round(x * 10) / 10;
    if (v < 10 && v != std::floor(v)) return decimalText(v);
    return whole(v);
}

QString deliveryText(double minutes) {
    if (minutes < 60) return QStringLiteral("~") + whole(minutes) + QStringLiteral(" мин");
    // From an hour up the figure is in hours: 90 minutes give "~1,5 ч", 120 give "~2 ч".
    return QStringLiteral("~") + figureText(minutes / 60) + QStringLiteral(" ч");
}

QString sentenceCase(const QString& t) {
    if (t.isEmpty()) return t;
    // Only the first character changes; the rest keeps its case, so names and abbreviations inside
    // the sentence survive.
    return t.left(1).toUpper() + t.mid(1);
}

QString venueName(const QString& id) {
    if (id == QLatin1String("tradeit")) return QStringLiteral("Tradeit");
    if (id == QLatin1String("lis-skins")) return QStringLiteral("Lis-skins");
    if (id == QLatin1String("waxpeer")) return QStringLiteral("Waxpeer");
    if (id == QLatin1String("avan")) return QStringLiteral("Avan");
    if (id == QLatin1String("aim-market")) return kAimMarketName;
    // An unknown id is shown as it is, so a venue without a display name still has a label.
    return id;
}

RowMark sweepEchoMark(const SweepEcho& echo) {
    return mark("sweepEcho", "replay_circle_filled",
                echo.daysToEcho < 1 ? QStringLiteral("эхо выкупа")
                                    : QStringLiteral("эхо выкупа через ") + QString::number(echo.daysToEcho) +
                                          QStringLiteral(" дн."),
                sentenceCase(echo.text) + QStringLiteral(". Только отметка: цена, место и количество не меняются"),
                mark_tone::amber);
}

RowMark cycleMark(const CycleMark& c) {
    // Any phase other than "low" is drawn as the high one: arrow up, amber.
    const bool low = c.phase == QLatin1String("low");
    return mark("cyclePhase", low ? "south" : "north", c.shortText,
                sentenceCase(c.text) + QStringLiteral(". Только отметка: цена и порог не меняются"),
                low ? mark_tone::cyan : mark_tone::amber);
}

// Gives none, one or two marks: the change, if sites entered or left, and the presence, if any
// sites are listed. The texts are expected without a final full stop, as one is added here.
QList<RowMark> casePresenceMarks(const CasePresence& p) {
    QList<RowMark> out;
    if (!p.enteredSites.isEmpty() || !p.leftSites.isEmpty()) {
        // Entered sites take precedence: when both lists are filled, the icon and label tell of
        // the entered ones, and the sites that left are not named in the label.
        const bool entered = !p.enteredSites.isEmpty();
        QStringList sentences;
        if (p.changeText) sentences << sentenceCase(*p.changeText) + QLatin1Char('.');
        sentences << sentenceCase(p.text) + QLatin1Char('.') << kCaseTail;
        out << mark("caseChange", entered ? "add_box" : "indeterminate_check_box",
                    entered ? QStringLiteral("добавили в кейсы: ") + p.enteredSites.join(QStringLiteral(", "))
                            : QStringLiteral("убрали из кейсов: ") + p.leftSites.join(QStringLiteral(", ")),
                    sentences.join(QLatin1Char(' ')), mark_tone::cyan);
    }
    if (!p.sites.isEmpty()) {
        RowMark m = mark("casePresence", "inventory_2",
                         QStringLiteral("в кейсах ") + (p.sites.size() == 1 ? QStringLiteral("1 сайта")
                                                                            : QString::number(p.sites.size()) +
                                                                                  QStringLiteral(" сайтов")),
                         sentenceCase(p.text) + QStringLiteral(". ") + kCaseTail, mark_tone::grey);
        // Kept off the row, so marksOnRow skips it and it takes neither of the two places.
        m.onRow = false;
        // The change mark above already carries the presence text in its explanation, so this one
        // goes into the block only when there was no change.
        m.inBlock = p.enteredSites.isEmpty() && p.leftSites.isEmpty();
        out << m;
    }
    return out;
}

QString wallShort(const WallTime& w) {
    const QString plus = w.atLeast ? QStringLiteral("+") : QString();
    // Tests whether a wait is known, not whether it is zero: a known wait of 0 goes on to "<1".
    // Without one the label falls back to the number of copies.
    if (!w.days) return QStringLiteral("стенка ") + QString::number(w.copies) + plus + QStringLiteral(" шт.");
    // A wait of 2.6 days that is only a lower bound gives "стенка ~3+ дн.".
    const QString d = *w.days >= 1 ? QStringLiteral("~") + whole(*w.days) : QStringLiteral("<1");
    return QStringLiteral("стенка ") + d + plus + QStringLiteral(" дн.");
}

QString wallLine(const WallTime& w) {
    const QString head = QStringLiteral("Стенка: под нашим порогом ") +
                         (w.atLeast ? QStringLiteral("не меньше ") : QString()) + QString::number(w.copies) +
                         QStringLiteral(" коп. конкурентов, их купят раньше наших");
    // The forecast needs both the wait and the pace; with either missing, the line ends by saying
    // the pace is unknown. The wait is taken as given, not worked out from copies and pace.
    if (w.days && w.perDay) {
        // A pace below one a day keeps a decimal, since 0.4 rounded to a whole number would read
        // as no purchases at all.
        const QString pace = *w.perDay >= 1 ? whole(*w.perDay) : decimalText(*w.perDay);
        const QString wait = *w.days >= 1 ? QStringLiteral("~") + whole(*w.days) + QStringLiteral(" дн.")
                                          : QStringLiteral("меньше дня");
        return head + QStringLiteral("; рынок берёт ~") + pace + QStringLiteral(" шт. в день — до нашей цены ") + wait +
               (w.atLeast ? QStringLiteral(" или больше") : QString()) +
               QStringLiteral(", если новых не выставят (по замеру продажа обычно приходит в разы позже: стенку "
                              "доливают).");
    }
    return head + QStringLiteral("; скорость покупок рынка неизвестна.");
}

QList<RowMark> boardRowMarks(const SkinBoardRow& row) {
    QList<RowMark> marks;
    if (row.whale) marks << mark("whale", "waves", QStringLiteral("крупный продавец"), row.whale->text, mark_tone::amber);
    if (row.sweepEcho) marks << sweepEchoMark(*row.sweepEcho);
    if (row.wall) {
        marks << mark("wall", "view_column", wallShort(*row.wall), wallLine(*row.wall), mark_tone::amber);
        // Sits inside the wall branch: the refill mark appears only beside a wall mark.
        if (row.wall->refillText)
            marks << mark("refill", "water_drop", QStringLiteral("стенку доливают"), *row.wall->refillText,
                          mark_tone::amber);
    }
    if (row.orderSupport)
        marks << mark("orderSupport", "front_hand", row.orderSupport->shortText, row.orderSupport->text,
                      row.orderSupport->covers ? mark_tone::green : mark_tone::cyan);
    if (row.cyclePhase) marks << cycleMark(*row.cyclePhase);
    if (row.saturating)
        marks << mark("saturating", "stacked_line_chart", QStringLiteral("рынок переполняется"),
                      row.saturating->explanation, mark_tone::amber);
    if (row.demand) {
        const bool burst = row.demand->burst();
        marks << mark("demand", burst ? "local_fire_department" : "ac_unit",
                      burst ? QStringLiteral("всплеск выкупа") : QStringLiteral("затишье выкупа"),
                      QStringLiteral("Радар спроса: ") + row.demand->text +
                          QStringLiteral(". Только отметка: бот цену из-за неё не меняет"),
                      burst ? mark_tone::green : mark_tone::amber);
    }
    if (row.fxText) marks << mark("fx", "currency_exchange", QStringLiteral("курс"), *row.fxText, mark_tone::amber);
    if (row.casePresence) marks << casePresenceMarks(*row.casePresence);
    // The rank decides which marks reach the row, as marksOnRow takes the first two that qualify.
    // A new mark needs its id here, spelled as in its mark call, or it sorts after all the others.
    static const QStringList order{"whale",      "sweepEcho",  "wall", "refill", "orderSupport", "cyclePhase",
                                   "saturating", "demand",     "fx",   "caseChange", "casePresence"};
    return orderMarks(marks, order);
}

}  // namespace quandrel
