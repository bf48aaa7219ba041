/*
 * Walks each record's fields in a fixed order, turns those that are set into short tagged parts
 * and joins the parts with spaces. Tests compare the resulting strings whole, so the tags, their
 * order and the number format are all part of what the tables expect. A separate helper gathers
 * the patterns that failed to compile into one text.
 */
#pragma once
// One-line readings of the word readers' records, so a table row can state what a typed
// request must read as. Only what differs from the empty record is written.
#include <QString>
#include <QStringList>
#include <optional>

#include "shell/words/deal_math.h"
#include "shell/words/intent_query.h"
#include "shell/words/item_quality.h"
#include "shell/words/venue_wish.h"
#include "utils/patterns.h"

namespace quandrel::test {

inline QString realText(double v) { return QString::number(v, 'g', 12); }

// Values go in unescaped, so one that contains a space keeps it and looks like two parts.
inline QString qualityReading(const ItemQuality& q) {
    QStringList parts;
    const auto list = [&](const char* name, const QStringList& l) {
        if (!l.isEmpty()) parts.append(QString::fromLatin1(name) + QLatin1Char(':') + l.join(QLatin1Char(',')));
    };
    list("colours", q.colours);
    list("notColours", q.notColours);
    if (q.oneColour) parts.append(QStringLiteral("oneColour"));
    list("rarities", q.rarities);
    list("notRarities", q.notRarities);
    if (!q.colourRarities.isEmpty()) {
        QStringList pairs;
        // Pairs follow the container's own order, grade first, as in "fromColour:grade=colour".
        for (const auto& [grade, colour] : q.colourRarities) pairs.append(grade + QLatin1Char('=') + colour);
        parts.append(QStringLiteral("fromColour:") + pairs.join(QLatin1Char(',')));
    }
    if (q.lowFloat) parts.append(QStringLiteral("lowFloat"));
    if (q.maxFloat) parts.append(QStringLiteral("maxFloat:") + realText(*q.maxFloat));
    if (q.withStickers) parts.append(QStringLiteral("stickers"));
    if (q.phase) parts.append(QStringLiteral("phase:") + *q.phase);
    if (q.weaponKind) parts.append(QStringLiteral("weaponKind:") + *q.weaponKind);
    if (q.collection) parts.append(QStringLiteral("collection:") + *q.collection);
    if (q.collectionIsCase) parts.append(QStringLiteral("isCase"));
    if (q.age) parts.append(QStringLiteral("age:") + *q.age);
    if (q.beauty) parts.append(QStringLiteral("beauty"));
    // The flag is reported when it is off, the reverse of its neighbours, because on is the silent
    // state: two colours with it off read "colours:a,b anyColour".
    if (!q.allColours) parts.append(QStringLiteral("anyColour"));
    if (q.wear) parts.append(QStringLiteral("wear:") + *q.wear);
    // Three cases: unset writes nothing, true writes the name and false writes the "no" form. The
    // condition tests presence, not the value.
    if (q.statTrak) parts.append(*q.statTrak ? QStringLiteral("statTrak") : QStringLiteral("noStatTrak"));
    if (q.souvenir) parts.append(*q.souvenir ? QStringLiteral("souvenir") : QStringLiteral("noSouvenir"));
    return parts.join(QLatin1Char(' '));
}

inline QString dealReading(const DealQuery& q) {
    QStringList parts;
    if (!q.words.isEmpty()) parts.append(QStringLiteral("words:") + q.words.join(QLatin1Char(',')));
    if (q.kind) parts.append(QStringLiteral("kind:") + *q.kind);
    // Presence decides here and for the prices below, so a limit set to 0 is still written, as
    // "min%:0".
    if (q.minPercent) parts.append(QStringLiteral("min%:") + realText(*q.minPercent));
    if (q.maxPercent) parts.append(QStringLiteral("max%:") + realText(*q.maxPercent));
    if (q.risky) parts.append(QStringLiteral("risky"));
    if (q.minPrice) parts.append(QStringLiteral("from:") + realText(*q.minPrice));
    if (q.maxPrice) parts.append(QStringLiteral("to:") + realText(*q.maxPrice));
    // "best" and the count of 5 below stand for an untouched record. If the defaults of DealQuery
    // change, these must follow, or every plain reading gains a part.
    if (q.sort != QLatin1String("best")) parts.append(QStringLiteral("sort:") + q.sort);
    if (q.count != 5) parts.append(QStringLiteral("count:") + QString::number(q.count));
    if (!q.kindsOut.isEmpty()) parts.append(QStringLiteral("out:") + q.kindsOut.join(QLatin1Char(',')));
    if (!q.venues.isEmpty()) parts.append(QStringLiteral("venues:") + q.venues.join(QLatin1Char(',')));
    if (!q.label.isEmpty()) parts.append(QStringLiteral("label:") + q.label);
    return parts.join(QLatin1Char(' '));
}

inline QString sumsReading(const DealSums& s) {
    QStringList parts;
    if (s.buy) parts.append(QStringLiteral("buy:") + realText(*s.buy));
    if (s.sell) parts.append(QStringLiteral("sell:") + realText(*s.sell));
    if (s.sale) parts.append(QStringLiteral("sale:") + realText(*s.sale));
    if (s.withdraw) parts.append(QStringLiteral("withdraw:") + realText(*s.withdraw));
    if (s.wholeBalance) parts.append(QStringLiteral("whole"));
    // The currency comes last and without a tag: a purchase at 100 and a sale at 150 in roubles
    // read "buy:100 sell:150 RUB".
    if (s.currency) parts.append(*s.currency);
    return parts.join(QLatin1Char(' '));
}

// Every reader leaves no pattern that failed to compile behind it.
inline QString failedPatterns() { return Patterns::failedTexts().join(QStringLiteral(" ‖ ")); }

}  // namespace quandrel::test
