/*
 * Turns the words of a plan edit into values the edits can use: a bare phrase, a kind, a count, a
 * sum in minor units or a deal query. whatOf strips a clause down to the thing it names, and
 * kindNamed classifies such words for namesThing, thingWord and addQueryOf. addQueryOf joins that
 * kind with the parsed deal, a catalog match and the price limits into the query that finds rows.
 * The sum readers work on matches made by their callers and give no value when in doubt. The
 * patterns are shared by all of these and are not changed after they are built.
 */
#include "shell/answers/plans/plan_readers.h"

#include <QStringList>
#include <cmath>

#include "l10n/plan_edit_texts.h"
#include "shell/live/shell_live.h"
#include "shell/words/word_text.h"
#include "utils/patterns.h"

namespace quandrel {

namespace {

using namespace Qt::StringLiterals;
namespace pet = planEditTexts;

QString readerText(const char* text) { return QString::fromUtf8(text); }

struct ReaderWords final {
    QRegularExpression anything = planRx(u"что.?(нибудь|то|либо)|что угодно|something|anything"_s);
    QRegularExpression planPlace = planRx(
        uR"((^|[^\p{L}])(в|во|из|к|до|у)\s+(этот\s+|мой\s+|прошл\p{L}*\s+|тот\s+)?(список|списк\p{L}*|план\p{L}*|закупк\p{L}*|подборк\p{L}*|корзин\p{L}*|сет\p{L}*)(?![\p{L}]))"_s);
    // The character before a word is consumed, but the one after it is only looked at. In «ну
    // давай» the space is therefore still there to open the second match.
    QRegularExpression filler = planRx(
        uR"((^|[^\p{L}\p{N}])(туда|сюда|можешь|можно|пожалуйста|плиз|пж|ну|давай|еще|тоже|также|мне|нам|пожалуй|хочу|я|бы|ли|а|и|один|одну|одного|два|две|пару|три|четыре|пять|несколько|\d{1,2}|какой|какую|какие|лучший|лучшую|лучшие|самый|самую|выгодн\p{L}*|the|a|an|some|please)(?![\p{L}\d]))"_s);
    QRegularExpression preposition = planRx(uR"((^|[^\p{L}])(на|за|до|в|во|по|с|со|из|к|от|для)(?![\p{L}]))"_s);
    QRegularExpression marks = planRx(u"[,.!?;:/]+"_s);
    QRegularExpression blanks = planRx(uR"(\s+)"_s);
    QRegularExpression knife = planRx(u"(нож|knife|knives|керамб|карамб|бабоч|штык|байонет)"_s);
    QRegularExpression gloves = planRx(u"(перчат|glove|обмотк|рукавиц)"_s);
    QRegularExpression sticker = planRx(u"(стикер|наклейк|sticker)"_s);
    // The Russian word matches anywhere, while «case» has to start a word, so «showcase» is not a
    // case.
    QRegularExpression caseWord = planRx(uR"((кейс|(^|[^\p{L}])case))"_s);
    QRegularExpression agent = planRx(uR"((агент\p{L}*|agent))"_s);
    // The lookahead keeps «статистика» from being read as StatTrak.
    QRegularExpression statTrak = planRx(uR"((стат(?!ист)\p{L}*|stattrak|статтрек\p{L}*))"_s);
    QRegularExpression souvenir = planRx(u"(сувенир|souvenir)"_s);
    // A count never starts inside a decimal or a fraction: «2,5 ножа» is no five knives.
    QRegularExpression addCount = planRx(
        uR"((^|[^\p{L}\d.,/])(\d{1,2}|один|одну|одного|два|две|пару|три|четыре|пять|несколько)\s+(\p{L}+\s+)?(нож|ножа|ножей|перчат|пар|скин|шмот|наклеек|наклейки|стикер|кейс|awp|авп|калаш|ак|m4|м4|\p{L}{3,}))"_s);
    QRegularExpression plural = planRx(
        uR"((^|[^\p{L}])(ножи|ножей|ножики|ножиков|скины|скинов|наклейки|наклеек|стикеры|стикеров|кейсы|кейсов|шмотки|шмоток|перчаток|knives|skins|stickers)(?![\p{L}]))"_s);
    QRegularExpression onBefore = planRx(uR"((^|[^\p{L}])на(\s+(все|всё|целых|сразу|уже))?\s*$)"_s);
    QRegularExpression whole = planRx(uR"(^\d+$)"_s);
    QRegularExpression wearSplit = planRx(uR"([\s-]+)"_s);
};

const ReaderWords& readerWords() {
    // Compiled on the first call and kept, since building this many expressions for each clause
    // would be wasteful. C++ makes the first construction of a local static safe across threads.
    static const ReaderWords w;
    return w;
}

bool readerHit(const QRegularExpression& re, const QString& text) { return patternHits(re, text); }

const QStringList& wearStops() {
    static const QStringList stops = {u"factory"_s, u"new"_s,  u"minimal"_s, u"wear"_s,   u"field"_s,    u"tested"_s,
                                      u"well"_s,    u"worn"_s, u"battle"_s,  u"scarred"_s, u"stattrak"_s, u"souvenir"_s};
    return stops;
}

}  // namespace

PlanResolver planResolverOf(ShellLive* live) {
    // Without a catalog the resolver is empty, so callers test it before calling.
    if (!live || !live->catalog) return {};
    // The resolver may outlive the ShellLive it came from. QPointer turns null when that object is
    // destroyed, and the resolver then answers with no match.
    QPointer<ShellLive> held = live;
    return [held](const QString& words) -> std::optional<SkinMatch> {
        if (!held || !held->catalog || words.trimmed().isEmpty()) return std::nullopt;
        return held->catalog->resolve(words);
    };
}

QString whatOf(const QString& clause) {
    const ReaderWords& w = readerWords();
    const PlanPatterns& p = planPatterns();
    QString t = u' ' + clause + u' ';
    t.replace(w.anything, u" что-нибудь "_s);
    t = replaceWords(t, p.addVerb, u" "_s);
    t = replaceWords(t, p.removeVerb, u" "_s);
    t = replaceWords(t, p.replaceVerb, u" "_s);
    // Has to run before the prepositions are cut, because the pattern needs its preposition: «мне
    // нож в план» becomes «нож», while cutting «в» first would leave «план» behind.
    t.replace(w.planPlace, u" "_s);
    t = replaceWords(t, w.filler, u" "_s);
    t.replace(p.sum, u" "_s);
    t = replaceWords(t, w.preposition, u" "_s);
    t.replace(w.marks, u" "_s);
    t.replace(w.blanks, u" "_s);
    return t.trimmed();
}

// The order of the tests decides mixed phrases: «сувенирный кейс» is a case because cases are
// tested before souvenirs. The result is either a fixed kind or the words of a name, so callers
// have to handle both.
std::optional<QString> kindNamed(const QString& words) {
    const ReaderWords& w = readerWords();
    if (readerHit(w.knife, words)) {
        const DealQuery q = parseDeal(words);
        // A particular knife keeps its own words; only a knife in general gives the plain kind.
        if (q.kind == u"knife"_s && !q.words.isEmpty()) return q.words.join(u' ');
        return u"knife"_s;
    }
    if (readerHit(w.gloves, words)) return u"gloves"_s;
    if (readerHit(w.sticker, words)) return u"sticker"_s;
    if (readerHit(w.caseWord, words)) return u"case"_s;
    if (readerHit(w.agent, words)) return u"agent"_s;
    if (readerHit(w.statTrak, words)) return u"stattrak"_s;
    if (readerHit(w.souvenir, words)) return u"souvenir"_s;
    const DealQuery q = parseDeal(words);
    if (!q.words.isEmpty() && !q.kind && !q.words.contains(u"sticker"_s) && !q.words.contains(u"case"_s)) {
        QStringList head;
        for (const QString& word : q.words) {
            // The name ends at the first wear word, so the words awp, asiimov, field, tested give
            // «awp asiimov». If a wear word comes first, nothing is left and no kind is returned.
            if (wearStops().contains(word)) break;
            head.append(word);
        }
        if (!head.isEmpty()) return head.join(u' ');
    }
    return std::nullopt;
}

bool namesThing(const QString& words, const PlanResolver& resolve) {
    if (words.isEmpty()) return false;
    if (kindNamed(words)) return true;
    if (!parseDeal(words).label.isEmpty()) return true;
    if (resolve && resolve(words)) return true;
    return readerHit(planPatterns().anyThing, u' ' + words + u' ');
}

QString thingWord(const QString& words) {
    const std::optional<QString> kind = kindNamed(words);
    if (kind == u"knife"_s) return readerText(pet::kKnife);
    if (kind == u"gloves"_s) return readerText(pet::kGloves);
    if (kind == u"sticker"_s) return readerText(pet::kSticker);
    if (kind == u"case"_s) return readerText(pet::kCase);
    if (kind == u"agent"_s) return readerText(pet::kAgent);
    // StatTrak, souvenir and named skins have no word of their own here and are shown as the
    // user's words.
    if (!words.isEmpty()) return words;
    return readerText(pet::kSkin);
}

std::optional<qint64> countOf(const QString& word) {
    bool digits = false;
    const qint64 n = word.toLongLong(&digits);
    // Digits are returned as they are, zero and negatives included; addCount checks the range.
    if (digits) return n;
    // Catches the other forms of one, such as «одна». «один» has a different stem and needs its
    // place in the table.
    if (word.startsWith(u"одн"_s)) return 1;
    static const QList<QPair<QStringList, qint64>> words = {
        {{u"один"_s, u"одну"_s, u"одного"_s, u"одной"_s, u"одному"_s}, 1},
        {{u"два"_s, u"две"_s, u"пару"_s, u"паре"_s, u"пара"_s}, 2},
        {{u"три"_s}, 3},
        {{u"четыре"_s}, 4},
        {{u"пять"_s}, 5},
        {{u"несколько"_s}, 3}};
    for (const auto& [list, value] : words) {
        if (list.contains(word)) return value;
    }
    return std::nullopt;
}

qint64 addCount(const QString& clause) {
    const ReaderWords& w = readerWords();
    const QRegularExpressionMatch m = w.addCount.match(clause);
    if (m.hasMatch()) {
        const std::optional<qint64> n = countOf(m.captured(2));
        // A count outside 1 to 15 is dropped and the plural test decides: «20 ножей» gives 3, the
        // same as «ножей» alone.
        if (n && *n >= 1 && *n <= 15) return *n;
    }
    return readerHit(w.plural, clause) ? 3 : 1;
}

std::optional<qint64> sumMoney(const QRegularExpressionMatch& m) {
    std::optional<double> value = saidPositive(m.captured(2));
    if (!value) return std::nullopt;
    const bool thousands = !m.captured(3).isEmpty();
    if (thousands) *value *= 1000;
    // A bare number under 100, with groups 3 and 4 both empty, is not taken as a sum: 50 gives
    // nothing, 100 gives 10,000 minor units.
    if (!thousands && m.captured(4).isEmpty() && *value < 100) return std::nullopt;
    const double minor = std::round(*value * 100);
    // Sums past 10^13 minor units are no money anyone plans with.
    if (!std::isfinite(minor) || minor > 1e13 || minor < 1) return std::nullopt;
    // The range test has to come before this cast, since converting a double outside the range of
    // qint64 is undefined.
    return qint64(minor);
}

// Reads a short number after «на» as thousands, judged by the present budget. With a budget of
// 3,000,000 minor units, «на 50» gives 5,000,000.
std::optional<qint64> shortThousands(const QRegularExpressionMatch& m, const QString& before,
                                     std::optional<qint64> budgetNow) {
    if (!budgetNow || *budgetNow < 100'000) return std::nullopt;
    if (!m.captured(3).isEmpty() || !m.captured(4).isEmpty()) return std::nullopt;
    const QString number = m.captured(2);
    if (!readerHit(readerWords().whole, number)) return std::nullopt;
    const qint64 n = number.toLongLong();
    if (n < 1 || n > 999) return std::nullopt;
    if (!readerHit(readerWords().onBefore, before)) return std::nullopt;
    const qint64 sum = n * 100'000;
    // The sum must lie within 20 times the budget either way: «на 5» gives 500,000, too little for
    // a budget of 20,000,000. Doubles keep the products from overflowing.
    if (double(sum) > 20.0 * double(*budgetNow) || double(sum) * 20.0 < double(*budgetNow)) return std::nullopt;
    return sum;
}

QString sumWords(qint64 minor) {
    QString text = QString::number(minor / 100);
    const qint64 kopecks = std::abs(minor % 100);
    if (kopecks != 0) {
        // The tail is padded to two digits before a last zero is cut: 12,350 gives «123,5», 12,305
        // gives «123,05» and 12,300 has no tail.
        QString tail = QStringLiteral("%1").arg(kopecks, 2, 10, QChar(u'0'));
        if (tail.endsWith(u'0')) tail.chop(1);
        text += u',' + tail;
    }
    return text;
}

std::pair<DealQuery, std::optional<SkinMatch>> addQueryOf(const QString& words, const PlanFrame& frame, ShellLive* live,
                                                          qint64 room, std::optional<qint64> cheaperThan) {
    std::optional<SkinMatch> match;
    if (!words.isEmpty()) {
        if (const PlanResolver resolve = planResolverOf(live)) match = resolve(words);
    }
    const DealQuery deal = parseDeal(words);
    const std::optional<QString> kind = kindNamed(words);
    std::optional<double> most = deal.maxPrice;
    // The room only lowers a limit the words gave. With no room left it sets none, so the thing
    // can still be found and its price told.
    if (room > 0 && (!most || *most > double(room) / 100.0)) most = double(room) / 100.0;
    // Keeps the price strictly below cheaperThan: a room of 50,000 and a bar of 30,000 give
    // 299.99.
    if (cheaperThan && (!most || *most >= double(*cheaperThan) / 100.0)) most = double(*cheaperThan - 1) / 100.0;

    QStringList kinds;
    if (words.isEmpty()) {
        kinds = frame.query.words;
    } else if (match) {
        // The weapon is split at hyphens as well as blanks, so AK-47 gives «ak» and «47»; the
        // finish is split at blanks only and keeps its hyphens.
        for (const QString& part : match->weapon.toLower().split(readerWords().wearSplit, Qt::SkipEmptyParts)) kinds.append(part);
        for (const QString& part : match->finish.toLower().split(readerWords().blanks, Qt::SkipEmptyParts)) kinds.append(part);
    } else {
        kinds = deal.words;
    }
    // A catalog match needs no kind, as its weapon and finish words already name the skin.
    std::optional<QString> one;
    if (words.isEmpty()) one = frame.query.kind;
    else if (match) one = std::nullopt;
    else if (kind == u"knife"_s || kind == u"gloves"_s) one = kind;
    else one = deal.kind;

    DealQuery q;
    q.words = kinds;
    q.kind = one;
    q.minPrice = deal.minPrice;
    q.maxPrice = most;
    q.sort = u"best"_s;
    q.count = 8;
    q.label = deal.label;
    q.venues = frame.venues;
    return {q, match};
}

}  // namespace quandrel
