/*
 * Recognises questions about when skins, cases and collections came out, and answers with cards of
 * the newest or oldest ones or of a single item. catalogIntent is the way in: it tries the
 * patterns in a fixed order and returns a card, or nothing when the question is not of this kind.
 * The newest and oldest cards start as waiting cards whose coroutines read origins and releases
 * from the live store. They then pass plain data to newestAnswer or oldestAnswer, which do not
 * touch the store themselves.
 */
#include "shell/answers/market/release_answers.h"

#include <QPointer>
#include <algorithm>
#include <stdexcept>

#include "l10n/release_texts.h"
#include "shell/answers/later_card.h"
#include "shell/answers/market/case_cards.h"
#include "shell/answers/market/market_words.h"
#include "shell/answers/market/origin_card.h"
#include "shell/live/shell_live.h"
#include "shell/words/find_case.h"
#include "shell/words/skin_releases.h"
#include "theme/app_theme.h"
#include "utils/patterns.h"
#include "utils/skin_name.h"

using namespace Qt::StringLiterals;

namespace quandrel {
namespace {

namespace rt = releaseTexts;

QString releaseWord(const char* text) { return QString::fromUtf8(text); }

constexpr int kOldestShown = 5;
// The collections come newest first and the oldest are taken from the tail, so this limit has to
// stay above the number of collections; a shorter read would cut off the very ones wanted.
constexpr int kOldestCollectionsRead = 400;
constexpr int kNewestCollections = 5;
constexpr int kNewestCases = 3;
// How many of the newest collections are looked through for those of the last year. It has to
// cover a year's releases, or some of the user's skins would be missed.
constexpr int kLastYearRead = 40;
constexpr qint64 kLastYearDays = 366;
constexpr qsizetype kYourSkinsShown = 4;

// Matches an adjective of newness, at most one word between, and a noun, as in "последние три
// кейса", or a phrase such as "что добавили". The static expression is built once and shared by
// reference.
const QRegularExpression& newWords() {
    static const QRegularExpression re = marketPattern(QStringLiteral(
        R"rx(((нов(ые|ых|ый|ая|ое|ую|ой|ом|ейш\p{L}*|еньк\p{L}*)|свеж\p{L}*|последн\p{L}*|недавн\p{L}*)\s+(\p{L}+\s+)?(скин\p{L}*|кейс\p{L}*|колл\p{L}*|коллекц\p{L}*|терминал\p{L}*|пушк\p{L}*|шмот\p{L}*)|недавно\s+(\p{L}+\s+)?(вышл|вышел|вышед|появил|добавил|выпустил)|что\s+(нового\s+)?(недавно\s+)?(вышло|вышли|появилось|появились|добавили|завезли)(?![\p{L}])|новинк|(latest|newest|new)\s+([\p{L}\p{N}]+\s+)?(skins?|cases?|collections?)|(нові|новий|нова|останн\p{L}*)\s+(скін\p{L}*|кейс\p{L}*|колекц\p{L}*)))rx"));
    return re;
}

const QRegularExpression& oldWords() {
    static const QRegularExpression re = marketPattern(QStringLiteral(
        R"rx(((стар(ые|ых|ый|ая|ое|ую|ейш\p{L}*|инн\p{L}*)|древн\p{L}*|перв(ые|ый|ая|ое|ых))\s+(\p{L}+\s+)?(скин\p{L}*|кейс\p{L}*|колл\p{L}*|коллекц\p{L}*)|сам(ый|ая|ое|ые|ых)\s+(стар|перв|древн)\p{L}*\s+(\p{L}+\s+)?(скин|кейс|колл|коллекц)|(oldest|first)\s+(cs2?\s+)?(cases?|collections?|skins?)))rx"));
    return re;
}

// Does not choose a card; it only decides whether the newest card carries the note about future
// releases.
const QRegularExpression& futureAsk() {
    static const QRegularExpression re =
        marketPattern(QStringLiteral(R"rx((выйд[её]т|выйдут|будет|будут|выпустят|появится|следующ|next|upcoming|вийде))rx"));
    return re;
}

// Words of money, trading or the user's own stock. A hit keeps catalogIntent from giving the
// newest or oldest card, so "какие новые кейсы купить" is not answered with a list of dates.
const QRegularExpression& priceAsk() {
    static const QRegularExpression re = marketPattern(QStringLiteral(
        R"rx((цен|дешев|дорож|упад|выраст|подорож|стоит ли|купить|продать|сколько стоит|почем|окуп|деньг|денег|холд|удержан|баланс|прода|прибыл|заработ|вывод|арбитраж|сделк|купил|куплен|покуп|закуп|(?:^|[^\p{L}])(мои|моих|у меня)(?![\p{L}])))rx"));
    return re;
}

// Questions about one item: when it came out, whether it exists as StatTrak or souvenir, which
// wears it has and how rare it is.
const QRegularExpression& releaseWords() {
    static const QRegularExpression re = marketPattern(QStringLiteral(
        R"rx(((когда|в каком году|в каком месяце|как давно)\s+(\p{L}+\s+){0,4}?(вышел|вышла|вышло|вышли|появил\p{L}*|добавил\p{L}*|выпустил\p{L}*|завезли)|(дата|год)\s+(выхода|релиза|выпуска)|(бывает|есть ли|существует|бывают)\s+(\p{L}+\s+){0,3}?(стат\s?трек|stat\s?trak|сувенир|souvenir)|(стат\s?трек|stattrak|сувенир\p{L}*|souvenir)\s+(\p{L}+\s+){0,2}?(бывает|бывают|есть|существует)|(какие|каких|в каких)\s+(\p{L}+\s+)?(износ\p{L}*|флоат\p{L}*|float)|(какая|какой|какого)\s+(\p{L}+\s+)?редкост|when\s+(was|did)\s+.{0,40}(released|come out)|(коли|в якому році)\s+(\p{L}+\s+){0,3}?(вийшов|вийшла)))rx"));
    return re;
}

// The question words to remove before a name is searched for. The character before a word is part
// of the match but the one after is only looked at, so in "когда вышел" the space is still there
// to open the second match.
const QRegularExpression& releaseTalk() {
    static const QRegularExpression re = marketPattern(QStringLiteral(
        R"rx((?:^|[^\p{L}\p{N}])(когда|в каком году|как давно|вышел|вышла|вышло|вышли|появил\p{L}*|добавил\p{L}*|выпустил\p{L}*|завезли|дата|выхода|релиз\p{L}*|году|давно|бывает|бывают|есть|существует|стат\s?трек\p{L}*|статтрек\p{L}*|stattrak|stat trak|сувенир\p{L}*|souvenir|какие|каких|износ\p{L}*|флоат\p{L}*|float|редкост\p{L}*|какая|какой|какого|ли|на|у|в|when|was|did|released|come|out|коли|вийшов|вийшла)(?![\p{L}\p{N}]))rx"));
    return re;
}

// Puts a space in place of each match, so the words on either side do not run together.
QString withoutReleaseTalk(const QString& text) {
    return replaceMatches(text, releaseTalk(), [](const QRegularExpressionMatch&) { return u" "_s; });
}

IntentStep dropsStep(const QString& name, bool primary) {
    IntentStep s;
    s.label = releaseWord(rt::kWhatIn) + name;
    s.ask = releaseWord(rt::kAskDrops) + name;
    s.primary = primary;
    return s;
}

// Opens the buying section with a query for the five best deals limited to this container.
IntentStep arbitrageStep(const QString& container) {
    DealQuery q;
    q.sort = u"best"_s;
    q.count = 5;
    q.label = container;
    q.container = container;
    IntentStep s;
    s.label = releaseWord(rt::kInArbitrage);
    s.open = u"buying"_s;
    s.deal = q;
    return s;
}

// The note under the date holds the age and, when more is given, that text after a dot.
ValueLine datedLine(const DatedName& row, const QDateTime& now, const std::optional<QString>& more = std::nullopt) {
    QString note = releaseAge(row.second, now);
    if (more) note += releaseWord(rt::kDot) + *more;
    return ValueLine{row.first, releaseDate(row.second), FigureKind::date, note};
}

// Either part may be empty after a failed read, and the card builders have to cope with that.
struct ReleaseData {
    SkinOriginMap origins;
    SkinReleases releases;
};

// Missing data reads as no data: the card then says that no dates are known.
QCoro::Task<ReleaseData> readReleaseData(QPointer<ShellLive> live) {
    ReleaseData d;
    // Each read has its own try, so a failure of one still leaves the data of the other.
    try {
        d.origins = co_await live->skinOrigins();
    } catch (const std::exception&) {
        d.origins = {};
    }
    // The store can be destroyed while the coroutine is suspended, so the pointer is tested again
    // after each await. The throw stands outside the try blocks; inside one it would be swallowed
    // and read as missing data.
    if (!live) throw std::runtime_error("the live store is gone");
    try {
        d.releases = co_await live->skinReleases();
    } catch (const std::exception&) {
        d.releases = {};
    }
    if (!live) throw std::runtime_error("the live store is gone");
    co_return d;
}

QCoro::Task<IntentAnswer> finishOldest(QPointer<ShellLive> live) {
    if (!live) throw std::runtime_error("the live store is gone");
    const ReleaseData d = co_await readReleaseData(live);
    // readReleaseData throws when the store is gone, which is why now() is called here without
    // another check.
    co_return oldestAnswer(d.origins, d.releases, live->now());
}

QCoro::Task<IntentAnswer> finishNewest(QPointer<ShellLive> live, bool future) {
    if (!live) throw std::runtime_error("the live store is gone");
    const ReleaseData d = co_await readReleaseData(live);
    std::optional<SkinBoard> board;
    // Probes for a single dated collection or case. With neither, newestAnswer returns the card
    // without dates whatever the board holds, so the board is not read.
    const bool dated = !newestCollections(d.releases, d.origins, 1).isEmpty() || !weaponCases(d.releases, 1).isEmpty();
    if (dated) {
        try {
            board = co_await live->board();
        } catch (const std::exception&) {
            board.reset();  // the card goes without the user's skins
        }
        if (!live) throw std::runtime_error("the live store is gone");
    }
    co_return newestAnswer(d.origins, d.releases, board, future, live->now());
}

}  // namespace

IntentAnswer noReleaseDatesCard() {
    IntentAnswer a = skinsCard(releaseWord(rt::kNoDates));
    a.lines = {DetailLine{releaseWord(rt::kNoDatesLine), std::nullopt}};
    return a;
}

// Names the container a collection's skins come from by walking all the origins. The first case
// that is not a souvenir one wins, in the order of the entries; souvenir containers only set a
// flag, which picks the wording when no other case is found.
QString fromWhat(const QString& collection, const SkinOriginMap& origins) {
    QStringList cases;
    bool souvenir = false;
    for (const auto& [name, origin] : origins.entries()) {
        if (!origin.collections.contains(collection)) continue;
        for (const QString& c : origin.cases) {
            if (c.contains(u"Souvenir"_s))
                souvenir = true;
            else if (!cases.contains(c))
                cases.append(c);
        }
    }
    if (!cases.isEmpty()) return cases.first();
    return releaseWord(souvenir ? rt::kSouvenirPacks : rt::kNoCase);
}

IntentAnswer oldestAnswer(const SkinOriginMap& origins, const SkinReleases& releases, const QDateTime& now) {
    const QList<DatedName> cases = weaponCases(releases, kOldestShown, true);
    // Read newest first, then reversed and cut: of 90 collections the five oldest remain, the
    // oldest of them at the front.
    QList<DatedName> collections = newestCollections(releases, origins, kOldestCollectionsRead);
    std::reverse(collections.begin(), collections.end());
    if (collections.size() > kOldestShown) collections.resize(kOldestShown);
    if (cases.isEmpty() && collections.isEmpty()) return noReleaseDatesCard();

    // A case takes the title when there is one. The return above ensures that collections is not
    // empty in the other branch.
    IntentAnswer a = skinsCard(!cases.isEmpty() ? releaseWord(rt::kOldestCase) + cases.first().first
                                                   : releaseWord(rt::kOldestCollection) + collections.first().first);
    if (!cases.isEmpty()) {
        a.lines.append(HeadingLine{releaseWord(rt::kOldestCasesHead)});
        for (const DatedName& c : cases) a.lines.append(datedLine(c, now));
    }
    if (!collections.isEmpty()) {
        a.lines.append(HeadingLine{releaseWord(rt::kOldestCollectionsHead)});
        for (const DatedName& c : collections) a.lines.append(datedLine(c, now, fromWhat(c.first, origins)));
    }
    a.lines.append(NoteLine{releaseWord(rt::kOldestNote), NoteTone::info});
    if (!cases.isEmpty()) a.steps = {dropsStep(cases.first().first, true), arbitrageStep(cases.first().first)};
    return a;
}

IntentAnswer newestAnswer(const SkinOriginMap& origins, const SkinReleases& releases,
                          const std::optional<SkinBoard>& board, bool future, const QDateTime& now) {
    const QList<DatedName> collections = newestCollections(releases, origins, kNewestCollections);
    const QList<DatedName> cases = weaponCases(releases, kNewestCases);
    if (cases.isEmpty() && collections.isEmpty()) return noReleaseDatesCard();

    QStringList lastYear;
    // Whole days, with the remainder dropped, so a collection 366 days and 20 hours old still
    // counts. A date after now gives a number of zero or less and counts too.
    for (const DatedName& c : newestCollections(releases, origins, kLastYearRead))
        if (c.second.secsTo(now) / 86400 <= kLastYearDays) lastYear.append(c.first);
    QStringList yours;
    if (board) {
        for (const SkinBoardRow& row : board->rows) {
            // Rows with nothing held and nothing listed are not the user's skins at the moment.
            if (row.held + row.listed < 1) continue;
            const SkinInfo info = SkinInfo::parse(row.marketHashName);
            if (!info.weapon || !info.finish) continue;
            // The key is weapon and finish alone, the form origins is searched by. Rows that parse
            // to the same pair therefore appear once in the list.
            const QString key = *info.weapon + u" | "_s + *info.finish;
            const SkinOrigin* origin = origins.find(key);
            if (!origin || yours.contains(key)) continue;
            // One collection from the last year is enough for a skin that belongs to several.
            if (std::any_of(origin->collections.begin(), origin->collections.end(),
                            [&](const QString& c) { return lastYear.contains(c); }))
                yours.append(key);
        }
    }

    // Here a collection comes before a case in the title, the reverse of the oldest card.
    IntentAnswer a = skinsCard(!collections.isEmpty()
                                      ? releaseWord(rt::kNewestCollection) + collections.first().first
                                      : releaseWord(rt::kNewestCase) + cases.first().first);
    if (future) a.lines.append(NoteLine{releaseWord(rt::kFutureNote), NoteTone::tip});
    if (!collections.isEmpty()) {
        a.lines.append(HeadingLine{releaseWord(rt::kNewestCollectionsHead)});
        for (const DatedName& c : collections) a.lines.append(datedLine(c, now, fromWhat(c.first, origins)));
    }
    if (!cases.isEmpty()) {
        a.lines.append(HeadingLine{releaseWord(rt::kNewestCasesHead)});
        for (const DatedName& c : cases) a.lines.append(datedLine(c, now));
    }
    if (!yours.isEmpty()) {
        a.lines.append(HeadingLine{releaseWord(rt::kYoursHead)});
        for (qsizetype i = 0; i < yours.size() && i < kYourSkinsShown; ++i) a.lines.append(BulletLine{yours.at(i)});
    }
    a.lines.append(NoteLine{releaseWord(rt::kNewestNote), NoteTone::info});
    // The newest collection supplies the primary step and the arbitrage step; the case adds only a
    // secondary one.
    if (!collections.isEmpty())
        a.steps << dropsStep(collections.first().first, true) << arbitrageStep(collections.first().first);
    if (!cases.isEmpty()) a.steps << dropsStep(cases.first().first, false);
    return a;
}

IntentAnswer oldestCard(ShellLive& live) {
    return withLater(skinsCard(releaseWord(rt::kOldestLooking)), &live, finishOldest);
}

IntentAnswer newestCard(ShellLive& live, bool future) {
    return withLater(skinsCard(releaseWord(rt::kNewestLooking)), &live, finishNewest, future);
}

// The order of the tests matters: newest, oldest, then questions about one item. A newest or
// oldest question that also speaks of money is not refused at once but falls through to the
// release words, and nothing is returned if those do not match either.
std::optional<IntentAnswer> catalogIntent(const QString& heard, const QString& raw, ShellLive& live) {
    const QString lowered = raw.toLower().replace(u'ё', u'е');
    // A pattern counts when it matches either form of the question, the one heard or the raw text
    // lowered with "ё" turned into "е".
    const auto hits = [&](const QRegularExpression& re) { return patternHits(re, heard) || patternHits(re, lowered); };
    if (hits(newWords()) && !hits(priceAsk())) return newestCard(live, hits(futureAsk()));
    if (hits(oldWords()) && !hits(priceAsk())) return oldestCard(live);
    if (!hits(releaseWords())) return std::nullopt;

    // The first search runs without the question words, so they cannot disturb the match. The
    // second uses the full text, in case a removed word was part of the name.
    std::optional<SkinMatch> skin = skinIn(withoutReleaseTalk(heard), live);
    if (!skin) skin = skinIn(heard, live);
    if (skin) return originCard(*skin, live, true);

    const QRegularExpression caseWords = rx(QStringLiteral(
        R"rx((кейс|коллекци|набор|контейнер|терминал|(?:^|[^\p{L}])case(?![\p{L}])|collection|package|terminal))rx"));
    // The spaces give a name at the very start or end of the text a neighbouring character, for
    // patterns that expect one.
    const QString padded = u" "_s + lowered + u" "_s;
    const bool namesCase =
        hits(caseWords) || std::any_of(caseRussianNames().begin(), caseRussianNames().end(),
                                       [&](const auto& entry) { return patternHits(entry.first, padded); });
    // Reached only when no skin was found, so a skin takes precedence over a case. Both forms are
    // passed on without their question words.
    if (namesCase) return caseCard({withoutReleaseTalk(heard), withoutReleaseTalk(lowered)}, live);
    return std::nullopt;
}

}  // namespace quandrel
