/*
 * Decides whether an item, known by its market name, fits the wishes in an ItemQuality, and words
 * the replies about them. qualityKeeps strips the name down with qualityBase and uses the result,
 * or the finish taken from it, as the key into the QualityData tables; each wish can only reject.
 * The float and sticker wishes also look at the lis-skins pick when there is one. The remaining
 * functions build Russian texts: a line saying what was understood, and labels with rewritten
 * requests for the other reading of a colour word, as a grade or as a skin colour. Nothing here
 * changes its input or keeps state beyond constant tables.
 */
#include "shell/words/quality_filter.h"

#include <QHash>
#include <QTimeZone>

#include "shell/words/word_text.h"

using namespace Qt::StringLiterals;

namespace quandrel {
namespace {

// Written by class for easy editing, then turned round into weapon to class for the lookup in
// qualityKeeps. The weapon names must match the part of a market name before " | " exactly.
const QHash<QString, QString>& weaponClasses() {
    static const QHash<QString, QString> table = [] {
        QHash<QString, QString> t;
        const QList<QPair<QString, QStringList>> rows = {
            {u"pistol"_s,
             {u"Glock-18"_s, u"USP-S"_s, u"P2000"_s, u"P250"_s, u"Five-SeveN"_s, u"Tec-9"_s, u"CZ75-Auto"_s,
              u"Desert Eagle"_s, u"R8 Revolver"_s, u"Dual Berettas"_s, u"Zeus x27"_s}},
            {u"rifle"_s, {u"AK-47"_s, u"M4A4"_s, u"M4A1-S"_s, u"FAMAS"_s, u"Galil AR"_s, u"AUG"_s, u"SG 553"_s}},
            {u"sniper"_s, {u"AWP"_s, u"SSG 08"_s, u"SCAR-20"_s, u"G3SG1"_s}},
            {u"smg"_s, {u"MAC-10"_s, u"MP9"_s, u"MP7"_s, u"MP5-SD"_s, u"UMP-45"_s, u"P90"_s, u"PP-Bizon"_s}},
            {u"shotgun"_s, {u"Nova"_s, u"XM1014"_s, u"MAG-7"_s, u"Sawed-Off"_s}},
            {u"mg"_s, {u"Negev"_s, u"M249"_s}},
        };
        for (const auto& [kind, weapons] : rows) {
            for (const QString& w : weapons) t.insert(w, kind);
        }
        return t;
    }();
    return table;
}

QString wearName(const QString& code) {
    if (code == u"FN"_s) return u"Factory New"_s;
    if (code == u"MW"_s) return u"Minimal Wear"_s;
    if (code == u"FT"_s) return u"Field-Tested"_s;
    if (code == u"WW"_s) return u"Well-Worn"_s;
    if (code == u"BS"_s) return u"Battle-Scarred"_s;
    // An unknown code comes back unchanged, so the wear check then looks for that code in
    // brackets.
    return code;
}

// The grades "c" and "star" have no word here, which makes otherRarityAsk offer nothing for them.
std::optional<QString> pluralGradeWord(const QString& code) {
    if (code == u"co"_s) return u"тайные"_s;
    if (code == u"cl"_s) return u"засекреченные"_s;
    if (code == u"r"_s) return u"запрещённые"_s;
    if (code == u"m"_s) return u"армейские"_s;
    if (code == u"i"_s) return u"промышленные"_s;
    return std::nullopt;
}

QString colourGradeWord(const QString& code) {
    static const QHash<QString, QString> words = {{u"co"_s, u"красная"_s},  {u"cl"_s, u"розовая"_s},
                                                  {u"r"_s, u"фиолетовая"_s}, {u"m"_s, u"синяя"_s},
                                                  {u"i"_s, u"голубая"_s},    {u"star"_s, u"золотая"_s},
                                                  {u"c"_s, u"серая"_s}};
    return words.value(code);
}

// The colours whose words were read as grades; they are what the other reading would ask for.
QStringList readingColours(const ItemQuality& q) {
    QStringList colours;
    for (const auto& entry : q.colourRarities) addOnce(colours, entry.second);
    return colours;
}

}  // namespace

// "★ StatTrak™ Karambit | Doppler (Factory New)" becomes "Karambit | Doppler". Keys in
// rarityByName, containersByName and releaseByName have to be in this form to be found.
QString qualityBase(const QString& marketName) {
    QString base = marketName;
    for (const QString& prefix : {u"★ "_s, u"StatTrak™ "_s, u"Souvenir "_s}) {
        const qsizetype at = base.indexOf(prefix);
        if (at >= 0) base.remove(at, prefix.size());
    }
    const qsizetype cut = base.indexOf(u" ("_s);
    if (cut >= 0) base.truncate(cut);
    return base.trimmed();
}

std::optional<QString> finishOf(const QString& marketName) {
    const QString base = qualityBase(marketName);
    const qsizetype at = base.indexOf(u" | "_s);
    if (at < 0) return std::nullopt;
    // Skips the three characters of " | ".
    return base.mid(at + 3).trimmed();
}

std::optional<QString> qualityWeaponOf(const QString& marketName) {
    // Starred items have no weapon class, so a weaponKind wish rejects them.
    if (marketName.startsWith(u"★"_s)) return std::nullopt;
    const QString base = qualityBase(marketName);
    const qsizetype at = base.indexOf(u" | "_s);
    if (at < 0) return std::nullopt;
    return base.left(at);
}

bool qualityKeeps(const ItemQuality& q, const QString& name, const QualityData& data,
                  const std::optional<LisPick>& pick) {
    // The wishes below are joined by "and": the first one that fails rejects the item. Data that
    // is absent rejects a positive wish but passes a negative one.
    if (!q.filters()) return true;
    const QString base = qualityBase(name);
    if (!q.rarities.isEmpty() || !q.notRarities.isEmpty()) {
        std::optional<QString> grade;
        // The star in the name decides before the table is asked, so starred items need no rarity
        // entry.
        if (name.startsWith(u"★"_s)) {
            grade = u"star"_s;
        } else if (auto it = data.rarityByName.constFind(base); it != data.rarityByName.constEnd()) {
            grade = *it;
        }
        // With an unknown grade, a wanted grade fails here, while an excluded grade on the next
        // line lets the item through.
        if (!q.rarities.isEmpty() && (!grade || !q.rarities.contains(*grade))) return false;
        if (!q.notRarities.isEmpty() && grade && q.notRarities.contains(*grade)) return false;
    }
    if (!q.colours.isEmpty() || !q.notColours.isEmpty()) {
        QStringList has;
        if (const auto finish = finishOf(name)) {
            if (auto it = data.finishColours.constFind(*finish); it != data.finishColours.constEnd()) has = it->colours;
        }
        if (!q.colours.isEmpty()) {
            const auto owned = [&](const QString& c) { return has.contains(c); };
            // For two wanted colours and a finish that has just one of them, allColours rejects
            // the item and the looser mode keeps it. An unknown finish has no colours and fails
            // both.
            const bool ok = q.allColours ? std::all_of(q.colours.begin(), q.colours.end(), owned)
                                         : std::any_of(q.colours.begin(), q.colours.end(), owned);
            if (!ok) return false;
        }
        for (const QString& c : q.notColours) {
            if (has.contains(c)) return false;
        }
    }
    if (q.wear && !name.endsWith(u"("_s + wearName(*q.wear) + u")"_s)) return false;
    // An unset wish accepts both kinds; false is a wish of its own and keeps only items without
    // StatTrak. The souvenir check works the same way.
    if (q.statTrak && name.contains(u"StatTrak"_s) != *q.statTrak) return false;
    if (q.souvenir && name.startsWith(u"Souvenir "_s) != *q.souvenir) return false;
    // The name doesn't show the phase of a copy, so this narrows only to the Doppler family, and
    // for emerald to Gamma Doppler. qualityLine tells the user to look at the copy itself.
    if (q.phase) {
        if (!name.contains(u"Doppler"_s)) return false;
        if (*q.phase == u"emerald"_s && !name.contains(u"Gamma Doppler"_s)) return false;
    }
    if (q.weaponKind) {
        const auto weapon = qualityWeaponOf(name);
        if (!weapon) return false;
        // A weapon absent from the table yields an empty string, which differs from the class
        // names and so rejects the item. This also drops names such as "Sticker | …".
        if (weaponClasses().value(*weapon) != *q.weaponKind) return false;
    }
    if (q.collection) {
        const QString wanted = q.collection->toLower();
        // An item with no known containers gives an empty list, for which none_of is true, so it
        // is rejected.
        const QStringList containers = data.containersByName.value(base);
        if (std::none_of(containers.begin(), containers.end(),
                         [&](const QString& c) { return c.toLower().contains(wanted); })) {
            return false;
        }
    }
    if (q.age) {
        const auto it = data.releaseByName.constFind(base);
        if (it == data.releaseByName.constEnd()) return false;
        if (*q.age == u"new"_s) {
            // "New" is measured from the newest known release rather than from today, if the data
            // has one. The window is 31536000 seconds, or 365 days, and its edge still counts as
            // new.
            const QDateTime newest = data.newest ? *data.newest : QDateTime::currentDateTimeUtc();
            if (*it < newest.addSecs(-31536000)) return false;
        } else if (*q.age == u"old"_s) {
            if (!(*it < QDateTime(QDate(2017, 1, 1), QTime(0, 0)))) return false;
        }
    }
    if (q.withStickers && (!pick || pick->stickered < 1)) return false;
    // Requests without a float wish leave here, so a check that applies to all requests belongs
    // above this line.
    if (!q.lowFloat && !q.maxFloat) return true;
    // An explicit maximum wins over the general wish for a low float.
    const double limit = q.maxFloat ? *q.maxFloat : 0.07;
    if (pick && pick->bestFloat) return *pick->bestFloat <= limit;
    // Without a known float the wear in the name stands in for it. With a limit of 0.10, Factory
    // New passes and Minimal Wear fails; from 0.15 on both pass.
    return name.contains(u"(Factory New)"_s) || (limit >= 0.15 && name.contains(u"(Minimal Wear)"_s));
}

bool qualityKeeps(const ItemQuality& quality, const QString& marketName, const QualityData& data,
                  const BuyRecommendation& row) {
    return qualityKeeps(quality, marketName, data, row.lisPick);
}

// The flag chooses between two notes about where the colours came from; coloursByName answers that
// question for a list of names.
QString qualityLine(const ItemQuality& q, bool coloursGuessedByName) {
    QStringList notes;
    if (!q.colours.isEmpty() || !q.notColours.isEmpty()) {
        notes.append(coloursGuessedByName ? u"цвет — по названию скина"_s : u"цвет — по отделке скина"_s);
    }
    if (q.lowFloat || q.maxFloat) notes.append(u"флоат — лучшей копии на lis-skins, иначе по износу"_s);
    if (q.withStickers) notes.append(u"наклейки — копии с наклейками по той же цене на lis-skins"_s);
    if (q.phase) notes.append(u"фаза — у каждой копии своя, смотрите копию на площадке"_s);
    QString line = u"Поняла: "_s + q.said().join(u" · "_s);
    if (!notes.isEmpty()) line += u" ("_s + notes.join(u"; "_s) + u")"_s;
    return line + u"."_s;
}

bool coloursByName(const ItemQuality& q, const QStringList& names, const QualityData& data) {
    if (q.colours.isEmpty() && q.notColours.isEmpty()) return false;
    for (const QString& name : names) {
        const auto finish = finishOf(name);
        if (!finish) continue;
        // One finish whose colours weren't taken from the finish itself is enough for true. Names
        // without a finish or without colour data have no say.
        if (auto it = data.finishColours.constFind(*finish); it != data.finishColours.constEnd() && !it->byFinish) {
            return true;
        }
    }
    return false;
}

std::optional<QPair<QString, QString>> otherRarityAsk(const ItemQuality& q, const QString& request) {
    // Offered only when the colour word was the whole wish: a single wanted colour and no wanted
    // grade beside it.
    if (q.colours.size() != 1 || !q.rarities.isEmpty()) return std::nullopt;
    const auto grade = colourGrade(q.colours.first());
    if (!grade) return std::nullopt;
    const auto plural = pluralGradeWord(*grade);
    if (!plural) return std::nullopt;
    // For "red" the grade is "co" and "тайное (Covert)" is cut to "тайное", giving the label
    // "Нужна красная редкость (тайное)" and a request that ends in "тайные".
    QString label = rarityLabel(*grade);
    if (const qsizetype cut = label.indexOf(u" ("_s); cut >= 0) label.truncate(cut);
    // The request is lower-cased first because withoutQualityWords expects that. The trim removes
    // the joining space if no other words are left.
    const QString ask = QString(withoutQualityWords(lowerWords(request)) + u' ' + *plural).trimmed();
    return QPair<QString, QString>(u"Нужна "_s + colourGradeWord(*grade) + u" редкость ("_s + label + u")"_s, ask);
}

// Meant for a quality with at least one colour read as a grade; otherReadingAsk returns none when
// there isn't one.
QString otherReadingLabel(const ItemQuality& q) {
    const QStringList colours = readingColours(q);
    QStringList names;
    for (const QString& c : colours) names.append(colourName(c));
    if (names.size() == 1) return u"Нужен "_s + names.first() + u" цвет скина"_s;
    return u"Нужен цвет скина: "_s + names.join(u" или "_s);
}

std::optional<QString> otherReadingAsk(const ItemQuality& q, const QString& request) {
    const QStringList colours = readingColours(q);
    if (colours.isEmpty()) return std::nullopt;
    QStringList names;
    for (const QString& c : colours) names.append(colourOf(c));
    // Naming "цвета" outright makes the new request speak of a colour, as in "красного цвета",
    // where the bare word had been read as a grade.
    return QString(withoutQualityWords(lowerWords(request)) + u' ' + names.join(u" или "_s) + u" цвета"_s).trimmed();
}

QString colourOf(const QString& colourKey) {
    QString name = colourName(colourKey);
    // Soft endings must be tried first: "синий" becomes "синего" here, while the "ий" rule below
    // would make it "синого". The general rule turns "красный" into "красного", and a name with
    // another ending stays as it is.
    if (name.endsWith(u"ний"_s)) return name.left(name.size() - 3) + u"него"_s;
    for (const QString& end : {u"ый"_s, u"ий"_s, u"ой"_s}) {
        if (name.endsWith(end)) return name.left(name.size() - 2) + u"ого"_s;
    }
    return name;
}

}  // namespace quandrel
