/*
 * Turns the optional signals on a board row or a buy recommendation into small labelled marks with
 * an icon, an explanation and a colour. boardRowMarks and buyRowMarks test each signal, build its
 * mark with texts filled from marks_texts, and pass the list through orderMarks, which sorts it by
 * a fixed list of ids. marksOnRow then takes the first two marks allowed on the row, so it has to
 * run after the sorting. The text helpers in between keep the wording of figures, waits and venue
 * records the same in both places.
 */
#include "models/row_marks.h"

#include <algorithm>
#include <cmath>

#include "l10n/marks_texts.h"
#include "utils/money_text.h"
#include "utils/ru_plural.h"
#include "utils/server_hosts.h"
#include "utils/strings.h"

namespace quandrel {
namespace M = marks_texts;
namespace {

// The id and icon are read as Latin-1, so they have to be plain ASCII names, while label and
// explanation arrive as finished text. fromRgba keeps the alpha byte, so a tone needs one that is
// not zero to be seen. inBlock and onRow stay at RowMark's own defaults until a caller changes
// them.
RowMark mark(const char* id, const char* icon, QString label, QString explanation, QRgb color) {
    RowMark m;
    m.id = QString::fromLatin1(id);
    m.icon = QString::fromLatin1(icon);
    m.label = std::move(label);
    m.explanation = std::move(explanation);
    m.color = QColor::fromRgba(color);
    return m;
}

// A text of marks_texts with its %1, %2… filled in one pass (the server's words may hold "%").
template <class... Args>
QString fill(const char* text, const Args&... args) {
    // This form of arg takes strings only, which is why callers pass numbers through num, whole or
    // figureText first.
    return u8(text).arg(args...);
}

// Written from the rounded real, so a figure beyond the 64-bit range stays defined.
QString whole(double v) { return QString::number(std::round(v) + 0.0, 'f', 0); }
QString num(qint64 n) { return QString::number(n); }
}  // namespace

// Marks whose id is missing from the order are kept and go last. With order {a, b} and marks b, x,
// a the pairs are (1,0), (2,1), (0,2), which sort to a, b, x.
QList<RowMark> orderMarks(const QList<RowMark>& marks, const QStringList& order) {
    QList<QPair<qsizetype, qsizetype>> ranked;  // rank, input position
    for (qsizetype i = 0; i < marks.size(); ++i) {
        const qsizetype r = order.indexOf(marks.at(i).id);
        ranked.append({r < 0 ? order.size() : r, i});
    }
    // The input position in each pair breaks ties, so marks of equal rank keep their order
    // although std::sort is not stable.
    std::sort(ranked.begin(), ranked.end());
    QList<RowMark> out;
    for (const auto& [rank, pos] : ranked) out << marks.at(pos);
    return out;
}

// Takes the first two allowed marks as they come, so a list that has not been through orderMarks
// would show the wrong pair. Marks with onRow false are passed over and do not use up a place.
QList<RowMark> marksOnRow(const QList<RowMark>& marks) {
    QList<RowMark> out;
    for (const auto& m : marks) {
        if (!m.onRow) continue;
        out << m;
        if (out.size() == 2) break;
    }
    return out;
}

QString figureText(double x) {
    const double v = std::round(x * 10) / 10;
    if (v < 10 && v != std::floor(v)) return decimalText(v);
    return whole(v);
}

// The unit changes at 60 minutes: 45 stays in minutes, 90 becomes 1.5 hours and 120 becomes 2
// hours.
QString deliveryText(double minutes) {
    if (minutes < 60) return fill(M::aboutMinutes, whole(minutes));
    return fill(M::aboutHours, figureText(minutes / 60));
}

// Just the first character changes, so names and abbreviations later in the text keep their case.
QString sentenceCase(const QString& t) {
    if (t.isEmpty()) return t;
    return t.left(1).toUpper() + t.mid(1);
}

// Shared by board and buy rows, so both word the signal alike. With less than one day to go the
// label drops the count instead of showing 0.
RowMark sweepEchoMark(const SweepEcho& echo) {
    return mark("sweepEcho", "replay_circle_filled",
                echo.daysToEcho < 1 ? u8(M::sweepEcho) : fill(M::sweepEchoIn, num(echo.daysToEcho)),
                fill(M::sweepEchoLine, sentenceCase(echo.text)), mark_tone::amber);
}

RowMark cycleMark(const CycleMark& c) {
    // Any phase other than "low" is drawn as the high one, with the north arrow and amber.
    const bool low = c.phase == QLatin1String("low");
    return mark("cyclePhase", low ? "south" : "north", c.shortText, fill(M::cycleLine, sentenceCase(c.text)),
                low ? mark_tone::cyan : mark_tone::amber);
}

// Gives no, one or two marks: a change mark when sites were entered or left, and a presence mark
// when the case is on any site. When there are both entered and left sites, the icon and label
// speak of the entered ones.
QList<RowMark> casePresenceMarks(const CasePresence& p) {
    QList<RowMark> out;
    if (!p.enteredSites.isEmpty() || !p.leftSites.isEmpty()) {
        const bool entered = !p.enteredSites.isEmpty();
        QStringList sentences;
        if (p.changeText) sentences << sentenceCase(*p.changeText) + QLatin1Char('.');
        sentences << sentenceCase(p.text) + QLatin1Char('.') << u8(M::casesTail);
        out << mark("caseChange", entered ? "add_box" : "indeterminate_check_box",
                    entered ? fill(M::casesAdded, p.enteredSites.join(QStringLiteral(", ")))
                            : fill(M::casesRemoved, p.leftSites.join(QStringLiteral(", "))),
                    sentences.join(QLatin1Char(' ')), mark_tone::cyan);
    }
    if (!p.sites.isEmpty()) {
        RowMark m = mark("casePresence", "inventory_2",
                         p.sites.size() == 1 ? u8(M::inCasesOfOne) : fill(M::inCasesOf, num(p.sites.size())),
                         sentenceCase(p.text) + QStringLiteral(". ") + u8(M::casesTail), mark_tone::grey);
        // Presence is background knowledge and never takes one of the two places on the row. It
        // also leaves the block when there is a change mark, whose explanation already carries the
        // same text.
        m.onRow = false;
        m.inBlock = p.enteredSites.isEmpty() && p.leftSites.isEmpty();
        out << m;
    }
    return out;
}

// Without an estimate in days the label falls back to the number of copies. Otherwise 12.6 days
// gives "~13" and 0.4 gives "<1", with "+" passed along when the figure is a lower bound.
QString wallShort(const WallTime& w) {
    const QString plus = w.atLeast ? QStringLiteral("+") : QString();
    if (!w.days) return fill(M::wallCopies, num(w.copies), plus);
    const QString d = *w.days >= 1 ? QStringLiteral("~") + whole(*w.days) : QStringLiteral("<1");
    return fill(M::wallDays, d, plus);
}

QString wallLine(const WallTime& w) {
    const QString head = fill(M::wallHead, w.atLeast ? u8(M::wallAtLeast) : QString(), num(w.copies));
    // Both values are needed for the full sentence. A wall with days but no perDay gets the line
    // for an unknown pace here, though wallShort still shows its days.
    if (w.days && w.perDay) {
        const QString pace = *w.perDay >= 1 ? whole(*w.perDay) : decimalText(*w.perDay);
        const QString wait = *w.days >= 1 ? fill(M::wallWaitDays, whole(*w.days)) : u8(M::wallUnderADay);
        return fill(M::wallPace, head, pace, wait, w.atLeast ? u8(M::wallOrMore) : QString());
    }
    return fill(M::wallPaceUnknown, head);
}

// Each signal is optional and adds its mark only when present. The order of the tests does not
// decide the order shown, as orderMarks sorts at the end; a new mark needs its id in the list
// below or it lands last.
QList<RowMark> boardRowMarks(const SkinBoardRow& row) {
    QList<RowMark> marks;
    if (row.whale) marks << mark("whale", "waves", u8(M::whale), row.whale->text, mark_tone::amber);
    if (row.sweepEcho) marks << sweepEchoMark(*row.sweepEcho);
    if (row.wall) {
        marks << mark("wall", "view_column", wallShort(*row.wall), wallLine(*row.wall), mark_tone::amber);
        // The refill text belongs to the wall, so this mark cannot appear without the wall mark.
        if (row.wall->refillText)
            marks << mark("refill", "water_drop", u8(M::refill), *row.wall->refillText, mark_tone::amber);
    }
    if (row.orderSupport)
        marks << mark("orderSupport", "front_hand", row.orderSupport->shortText, row.orderSupport->text,
                      row.orderSupport->covers ? mark_tone::green : mark_tone::cyan);
    if (row.cyclePhase) marks << cycleMark(*row.cyclePhase);
    if (row.saturating)
        marks << mark("saturating", "stacked_line_chart", u8(M::saturating), row.saturating->explanation(),
                      mark_tone::amber);
    if (row.demand) {
        // A demand signal that is not a burst is worded as a drought; there is no third state.
        const bool burst = row.demand->burst();
        marks << mark("demand", burst ? "local_fire_department" : "ac_unit",
                      u8(burst ? M::demandBurst : M::demandDrought), fill(M::boardDemandLine, row.demand->text),
                      burst ? mark_tone::green : mark_tone::amber);
    }
    if (row.fxText) marks << mark("fx", "currency_exchange", u8(M::fx), *row.fxText, mark_tone::amber);
    if (row.casePresence) marks << casePresenceMarks(*row.casePresence);
    static const QStringList order{"whale",      "sweepEcho",  "wall", "refill", "orderSupport", "cyclePhase",
                                   "saturating", "demand",     "fx",   "caseChange", "casePresence"};
    return orderMarks(marks, order);
}

// The median comes in minutes and lets deliveryText choose its unit, while the p90 figure is
// already in hours. lateShare is a fraction, so 0.2 is written as 20, and a share of 0 leaves the
// clause out.
QString venueDeliveryText(const VenueDelivery& d) {
    QString out = fill(M::deliveryHead, deliveryText(d.medianMinutes), figureText(d.p90Hours));
    if (d.lateShare > 0) out += fill(M::deliveryLate, whole(d.lateShare * 100));
    return out + fill(M::deliveryTail, num(d.pairs));
}

// The sign is written apart from the unsigned number, so a loss gets a true minus character and
// zero gets no sign at all.
QString venueRecordText(const VenueRecord& r, const QString& currency) {
    const QString sign = r.perThousand > 0 ? QStringLiteral("+") : r.perThousand < 0 ? QStringLiteral("−") : QString();
    QString out = fill(M::recordHead, sign, decimalText(std::fabs(r.perThousand)),
                       currency == QLatin1String("RUB") ? QStringLiteral("₽") : currency);
    if (r.unsoldAfter14Share) out += fill(M::recordUnsold, whole(*r.unsoldAfter14Share * 100));
    // costOverQuote is a ratio to the quoted price: 1.03 means the cost came out 3% above it, and
    // 0.98 gives −2%.
    if (r.costOverQuote) out += fill(M::recordCost, percentText((*r.costOverQuote - 1) * 100, 1));
    return out + fill(M::recordTail, countText(r.copies));
}

QString promiseRangeShort(const PromiseRange& r) { return percentText(r.low, 0) + QStringLiteral("…") + percentText(r.high, 0); }

QString promiseRangeLine(const PromiseRange& r, double promise) {
    // percentText adds the percent sign; bare takes it off again so the two bounds go in as
    // numbers alone.
    auto bare = [](double v) { return percentText(v, 0).remove(QLatin1Char('%')); };
    return fill(M::promiseRangeLine, percentText(promise, 0), bare(r.low), bare(r.high));
}

// Returns an empty string without per1000, even if soldPercent is set, so buyRowMarks can pass the
// result into its sentence without a test.
QString promiseMoneyClause(const PromiseRange& r) {
    if (!r.per1000) return {};
    QString out = fill(M::promiseMoney, *r.per1000 >= 0 ? QStringLiteral("+") : QStringLiteral("−"),
                       figureText(std::fabs(*r.per1000)));
    if (r.soldPercent) out += fill(M::promiseSold, num(*r.soldPercent));
    return out;
}

// The total goes in before the misses, so the first placeholder of the text stands for the total.
QString promiseMissesLine(const PromiseMisses& m) { return fill(M::promiseMissesLine, num(m.of), num(m.misses)); }

// Sets which marks win the two places on the row, since marksOnRow reads from the front. The ids
// have to match those passed to mark in buyRowMarks letter for letter; one that does not match
// sorts last. The list is built on the first call and the reference stays valid.
const QStringList& buyMarkOrder() {
    static const QStringList order{
        "ownLoss",      "spike",        "pressedAgo",  "unlockBar",    "unlockWave", "sweepEcho",  "fleetCrowd",
        "venueLosing",  "promiseMisses", "gem",        "lisPick",      "demand",     "orderSupport", "fx",
        "skinport",     "priceWar",     "alfaWeek",    "promiseRange", "cyclePhase", "family",     "rateEdge",
        "level",        "statTrakPair", "supply",      "oddSales",     "listAge",    "caseChange", "gapSource",
        "storePaid",    "venueRecord",  "delivery",    "owned",        "levelUsual", "levelUnknown", "casePresence"};
    return order;
}

// Tests the signals one by one, collects their marks and sorts them by buyMarkOrder. Marks that
// need a money amount in the row's currency are left out when the currency is unknown.
QList<RowMark> buyRowMarks(const BuyRecommendation& r) {
    using namespace mark_tone;
    QList<RowMark> m;
    // Sets both flags on the mark, overriding what it came with. Inside the lambda the parameter
    // hides the mark function, so marks are built in the caller's argument.
    auto add = [&m](RowMark mark, bool inBlock = true, bool onRow = true) {
        mark.inBlock = inBlock;
        mark.onRow = onRow;
        m << mark;
    };
    const std::optional<QString>& cur = r.currency;
    const QString recordCurrency = cur.value_or(QStringLiteral("RUB"));
    // The buy venue's offer: the last one of that venue.
    const VenueOffer* offer = nullptr;
    // Stays null when no offer matches the buy venue, so the marks on the venue's record and
    // delivery test it first. The pointer leads into r.venues and is valid as long as r is.
    for (const auto& o : r.venues)
        if (o.venue == r.buyVenue) offer = &o;
    const QString venue = venueDisplayName(r.buyVenue);

    // The test for a negative amount also guards the mid(1) below, which would cut a digit off a
    // positive one.
    if (cur && r.ownHistoryNetMinor && *r.ownHistoryNetMinor < 0 && r.ownHistoryCopies > 0) {
        // The loss unsigned: the money text of the negative amount without its minus.
        const QString amount = moneyText(*r.ownHistoryNetMinor, *cur).mid(1);
        add(mark("ownLoss", "warning_amber", fill(M::ownLoss, amount), ownLossLine(amount, r.ownHistoryCopies), red),
            false);
    }
    if (r.spike) add(mark("spike", "warning_amber", u8(M::spike), u8(M::spikeLine), amber), false);
    if (r.pressedAgo)
        add(mark("pressedAgo", "history_toggle_off", fill(M::pressedAgo, num(r.pressedAgo->hours)),
                 fill(M::pressedAgoLine, sentenceCase(r.pressedAgo->text)), amber));
    // Three states: true and unknown both give no mark, and just an explicit false does. The floor
    // price is an extra clause, added when both the amount and the currency are known.
    if (r.clearsFloorAtUnlock && !*r.clearsFloorAtUnlock) {
        QString e = u8(M::unlockBarHead);
        if (r.floorSaleMinor && cur) e += fill(M::unlockBarFloor, moneyText(*r.floorSaleMinor, *cur));
        e += u8(M::unlockBarTail);
        add(mark("unlockBar", "hourglass_bottom", u8(M::unlockBar), e, amber));
    }
    if (r.unlockWave)
        add(mark("unlockWave", "waves", u8(M::unlockWave),
                 fill(M::unlockWaveLine, num(r.unlockWave->copies), figureText(r.unlockWave->days)), amber));
    if (r.sweepEcho) add(sweepEchoMark(*r.sweepEcho));
    if (r.fleetCrowd)
        add(mark("fleetCrowd", "groups_2", fill(M::fleetCrowd, figureText(r.fleetCrowd->days)),
                 fill(M::fleetCrowdLine, num(r.fleetCrowd->copies), figureText(r.fleetCrowd->days)), amber));
    // A record below zero gives this amber mark; one at zero or above gives the grey venueRecord
    // mark further down, so the two do not appear together.
    if (offer && offer->record && offer->record->perThousand < 0)
        add(mark("venueLosing", "trending_down", fill(M::venueLosing, venue),
                 fill(M::venueLosingLine, venue, venueRecordText(*offer->record, recordCurrency)), amber));
    if (r.promiseMisses) {
        const qint64 misses = r.promiseMisses->misses;
        add(mark("promiseMisses", "history_toggle_off",
                 fill(M::promiseMisses, num(misses),
                      ruPlural(misses, u8(M::timesOne), u8(M::timesFew), u8(M::timesOne))),
                 promiseMissesLine(*r.promiseMisses), amber));
    }
    if (r.gem)
        add(mark("gem", "diamond", fill(M::gem, r.gem->phaseLabel, venueDisplayName(r.gem->venue)),
                 fill(M::gemLine, r.gem->text), green));
    if (r.lisPick)
        add(mark("lisPick", "filter_center_focus", r.lisPick->shortText,
                 fill(M::lisPickLine, sentenceCase(r.lisPick->text)), green));
    if (r.demand) {
        const bool burst = r.demand->burst();
        add(mark("demand", burst ? "local_fire_department" : "ac_unit", u8(burst ? M::demandBurst : M::demandDrought),
                 fill(M::buyDemandLine, r.demand->text), burst ? green : amber));
    }
    if (r.orderSupport)
        add(mark("orderSupport", "front_hand", r.orderSupport->shortText, r.orderSupport->text,
                 r.orderSupport->covers ? green : cyan));
    if (r.fxText) add(mark("fx", "currency_exchange", u8(M::fx), *r.fxText, amber));
    // Needs the over flag, the older average and a currency. The 30-day median is optional and
    // adds a clause between the head and the tail.
    if (r.skinport && r.skinport->over && r.skinport->olderAvgMinor && cur) {
        const auto& s = *r.skinport;
        QString e = fill(M::skinportOlder, moneyText(*s.olderAvgMinor, *cur), num(s.olderSales));
        if (s.median30dMinor) e += fill(M::skinportMedian, moneyText(*s.median30dMinor, *cur), num(s.volume30d));
        e += fill(M::skinportTail, decimalText(s.ratio));
        add(mark("skinport", "compare_arrows", fill(M::skinport, decimalText(s.ratio)), e, amber));
    }
    if (r.priceWar) add(mark("priceWar", "bolt", u8(M::priceWar), u8(M::priceWarLine), amber));
    if (r.alfaWeek)
        add(mark("alfaWeek", "storefront", fill(M::alfaWeek, percentText(r.alfaWeek->share * 100, 0, false)),
                 fill(M::alfaWeekLine, num(r.alfaWeek->alfaSales), num(r.alfaWeek->sales)), green));
    // The range is explained against the promised percent, so without that percent there is no
    // mark. The colour follows the low end: −2 to 9 is amber, 0 to 9 is cyan.
    if (r.promiseRange && r.lisSkinsNetProfitPercent) {
        const auto& pr = *r.promiseRange;
        add(mark("promiseRange", "straighten", fill(M::promiseRange, promiseRangeShort(pr)),
                 fill(M::promiseRangeMarkLine, promiseRangeLine(pr, *r.lisSkinsNetProfitPercent), countText(pr.rows),
                      percentText(pr.mid, 0), promiseMoneyClause(pr)),
                 pr.low >= 0 ? cyan : amber));
    }
    if (r.cyclePhase) add(cycleMark(*r.cyclePhase));
    if (r.family)
        add(mark("family", "north_east", fill(M::family, num(r.family->chancePercent)),
                 fill(M::familyLine, num(r.family->chancePercent), num(r.family->baseChancePercent)), green),
            false);
    if (r.rateEdgeText)
        add(mark("rateEdge", "currency_exchange", u8(M::rateEdge), fill(M::rateEdgeLine, sentenceCase(*r.rateEdgeText)),
                 green));
    // The kinds "elevated" and "dip" need a percent to show, and "usual" further down does not. An
    // absent kind gives levelUnknown, while a kind outside these three gives no level mark.
    if (r.priceLevelKind == QStringLiteral("elevated") && r.priceLevelPercent)
        add(mark("level", "north_east", fill(M::levelUp, percentText(*r.priceLevelPercent, 0)),
                 fill(M::levelUpLine, whole(*r.priceLevelPercent)), amber));
    // The label already says the price is down, so a level of −12 is written as 12.
    if (r.priceLevelKind == QStringLiteral("dip") && r.priceLevelPercent)
        add(mark("level", "south_east", fill(M::levelDown, whole(std::fabs(*r.priceLevelPercent))),
                 fill(M::levelDownLine, whole(std::fabs(*r.priceLevelPercent))), green));
    if (r.statTrakPair) {
        const auto& st = *r.statTrakPair;
        // The direction is told by a word and a colour, and the percent is unsigned: a deviation
        // of −8 reads as 8% cheaper and is green, since the item is being bought.
        const bool dearer = st.devPercent >= 0;
        add(mark("statTrakPair", "compare", u8(dearer ? M::pairDearer : M::pairCheaper),
                 fill(M::pairLine, st.pairName, decimalText(st.ratioNow, 2), decimalText(st.ratioUsual, 2),
                      percentText(std::fabs(st.devPercent), 0, false),
                      u8(dearer ? M::pairDearerWord : M::pairCheaperWord)),
                 dearer ? amber : green));
    }
    // Draining and filling share the id "supply" and so one place in the order. Neither goes in
    // the block.
    if (r.supplyFlow && r.supplyFlow->draining())
        add(mark("supply", "trending_down", u8(M::supplyDraining), u8(M::supplyDrainingLine), green), false);
    if (r.supplyFlow && r.supplyFlow->filling())
        add(mark("supply", "trending_up", u8(M::supplyFilling), u8(M::supplyFillingLine), amber), false);
    if (r.oddSales)
        add(mark("oddSales", "scatter_plot", u8(M::oddSales),
                 fill(M::oddSalesLine, num(r.oddSales->days), percentText(r.oddSales->overPercent, 0)), amber));
    if (r.listAgeDays && *r.listAgeDays > 0)
        add(mark("listAge", "event_repeat", fill(M::listAge, num(*r.listAgeDays)),
                 fill(M::listAgeLine, num(*r.listAgeDays)), grey));
    QList<RowMark> cases;
    if (r.casePresence) cases = casePresenceMarks(*r.casePresence);
    // Added straight to the list and not through add, which would overwrite the inBlock and onRow
    // flags that casePresenceMarks has set.
    for (const auto& c : cases)
        if (c.id == QLatin1String("caseChange")) m << c;
    // A "steady" source has nothing to tell. Of the rest, "market" is named as such and any other
    // value is worded as the venue's doing.
    if (r.gapSource && r.gapSource->source != QLatin1String("steady")) {
        const bool market = r.gapSource->source == QLatin1String("market");
        add(mark("gapSource", market ? "call_made" : "call_received", u8(market ? M::gapByMarket : M::gapByVenue),
                 fill(M::gapLine, num(r.gapSource->days), percentText(r.gapSource->valuationPercent),
                      percentText(r.gapSource->costPercent), u8(market ? M::gapOpenedByMarket : M::gapOpenedByVenue)),
                 grey));
    }
    if (r.storePaid) {
        const auto& sp = *r.storePaid;
        // This median is written in roubles whatever the row's currency is.
        const QString amount = moneyText(sp.medianMinor, QStringLiteral("RUB"));
        QString e = fill(M::storePaidLine, num(sp.days), amount, countText(sp.sales));
        if (sp.alfaSales >= 1) e += fill(M::storePaidAlfa, num(sp.alfaSales));
        // The closing bracket is added last so that the optional clause about alfaSales falls
        // inside it.
        add(mark("storePaid", "receipt_long", fill(M::storePaid, amount), e + QLatin1Char(')'), grey));
    }
    if (offer && offer->record && offer->record->perThousand >= 0)
        add(mark("venueRecord", "fact_check",
                 venue + QStringLiteral(" +") + decimalText(offer->record->perThousand) + QStringLiteral("/1000"),
                 fill(M::venueRecordLine, venue, venueRecordText(*offer->record, recordCurrency)), grey),
            false);
    if (offer && offer->delivery)
        add(mark("delivery", "local_shipping", fill(M::delivery, deliveryText(offer->delivery->medianMinutes)),
                 fill(M::deliveryLine, venue, venueDeliveryText(*offer->delivery)), grey),
            false);
    if (r.ownedCopies > 0)
        add(mark("owned", "account_balance_wallet", fill(M::owned, num(r.ownedCopies)),
                 fill(M::ownedLine, num(r.ownedCopies)), cyan),
            false);
    // The usual and unknown levels are shown in the block but kept off the row, so they never push
    // out a mark that calls for attention.
    if (r.priceLevelKind == QStringLiteral("usual"))
        add(mark("levelUsual", "horizontal_rule", u8(M::levelUsual), u8(M::levelUsualLine), green), true, false);
    if (!r.priceLevelKind)
        add(mark("levelUnknown", "help_outline", u8(M::levelUnknown), u8(M::levelUnknownLine), grey), true, false);
    for (const auto& c : cases)
        if (c.id == QLatin1String("casePresence")) m << c;
    return orderMarks(m, buyMarkOrder());
}

}  // namespace quandrel
