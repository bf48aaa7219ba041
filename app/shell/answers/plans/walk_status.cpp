/*
 * Turns one step of a page walk into a status sentence. walkStatus takes the pages between the two
 * walks' next positions as the ones just opened, then lists them by venue or, through skinsText,
 * grouped by skin. Page labels have the form "Venue: skin", and shortSkin shortens the names used
 * as group keys.
 */
#include "shell/answers/plans/walk_status.h"

#include <QList>
#include <QRegularExpression>
#include <QStringList>

#include "l10n/plan_venue_texts.h"
#include "utils/patterns.h"

namespace quandrel {
namespace {

namespace vt = planVenueTexts;

QString walkWord(const char* text) { return QString::fromUtf8(text); }

// Venue and skin of a page label "Venue: skin"; without ": " the whole label is the skin.
std::pair<QString, QString> walkLabelParts(const QString& label) {
    const qsizetype at = label.indexOf(QStringLiteral(": "));
    if (at < 0) return {QString(), label};
    return {label.left(at), label.mid(at + 2)};
}

// Labels "A: X" and "B: X" become "X — A, B". Groups keep the order in which their skins first
// appear.
QString skinsText(const QList<ActionPage>& opened) {
    struct Group {
        QString skin;
        QStringList venues;
    };
    QList<Group> groups;
    for (const ActionPage& page : opened) {
        const auto [venue, skin] = walkLabelParts(page.label);
        const QString shortName = shortSkin(skin);
        Group* group = nullptr;
        for (Group& g : groups)
            if (g.skin == shortName) group = &g;
        if (!group) {
            groups.append(Group{shortName, {}});
            // The pointer is used before the next append, which may move the list's elements.
            group = &groups.last();
        }
        if (!venue.isEmpty()) group->venues.append(venue);
    }
    QStringList parts;
    for (const Group& g : groups)
        parts << (g.venues.isEmpty() ? g.skin : g.skin + QStringLiteral(" — ") + g.venues.join(QStringLiteral(", ")));
    return parts.join(QStringLiteral("; "));
}

}  // namespace

// With 5 pages and next going from 2 to 4, the third and fourth pages are listed and the count
// reads 4 of 5, because b is the position reached and not the size of the step.
QString walkStatus(const PageWalk& before, const PageWalk& after, const QString& what, bool skins) {
    const QList<ActionPage>& pages = after.pages();
    const qsizetype n = pages.size();
    qsizetype a = before.next();
    if (a >= before.pages().size() || a < 0) a = 0;  // a finished walk starts again
    const qsizetype b = qMin<qsizetype>(after.next(), n);
    // No progress between the two walks is reported as blocked pop-ups. It also keeps the slice
    // below from being empty.
    if (b - a < 1) return walkWord(vt::kPopupsBlocked);

    const QList<ActionPage> opened = pages.mid(a, b - a);
    QString text;
    if (skins) {
        text = skinsText(opened);
    } else {
        QStringList venues;
        for (const ActionPage& page : opened) {
            const qsizetype at = page.label.indexOf(QStringLiteral(": "));
            // A label without a separator is shown whole here, whereas walkLabelParts would treat
            // it as a skin without a venue.
            venues << (at < 0 ? page.label : page.label.left(at));
        }
        text = venues.join(QStringLiteral(", "));
    }
    // The caller's own wording in what fits just one case: a step that began at the first page and
    // reached the last.
    if (b < n || a != 0)
        return walkWord(vt::kOpened) + QString::number(b) + walkWord(vt::kOf) + QString::number(n) +
               QStringLiteral(": ") + text + QLatin1Char('.');
    return walkWord(vt::kOpened) + what + QStringLiteral(": ") + text + QLatin1Char('.');
}

QString shortSkin(const QString& marketName) {
    static const QRegularExpression wearEnd = rx(QStringLiteral("\\(([^()]+)\\)$"));
    QString name = marketName;
    // The 10 is the length of "StatTrak™ " with its space, in UTF-16 units; the star and its space
    // below take 2.
    if (const qsizetype st = name.indexOf(QStringLiteral("StatTrak™ ")); st >= 0)
        name.replace(st, 10, QStringLiteral("ST "));
    if (const qsizetype star = name.indexOf(QStringLiteral("★ ")); star >= 0) name.remove(star, 2);
    // Matched after the edits above, since capturedStart must be an offset into the shortened
    // name. "AK-47 | Redline (Field-Tested)" ends up with "(FT)"; a bracketed ending that is not a
    // known wear stays as it is.
    const QRegularExpressionMatch m = wearEnd.match(name);
    if (m.hasMatch()) {
        static const QList<std::pair<QString, QString>> wears{{QStringLiteral("Factory New"), QStringLiteral("FN")},
                                                              {QStringLiteral("Minimal Wear"), QStringLiteral("MW")},
                                                              {QStringLiteral("Field-Tested"), QStringLiteral("FT")},
                                                              {QStringLiteral("Well-Worn"), QStringLiteral("WW")},
                                                              {QStringLiteral("Battle-Scarred"), QStringLiteral("BS")}};
        for (const auto& [wear, code] : wears)
            if (m.captured(1) == wear)
                return name.left(m.capturedStart(0)) + QLatin1Char('(') + code + QLatin1Char(')');
    }
    return name;
}

}  // namespace quandrel
