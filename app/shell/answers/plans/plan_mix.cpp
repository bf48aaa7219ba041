/*
 * Reads how a request splits its budget between kinds of item and words that reading back to the
 * buyer. mixWords() first brings the text to one lower-case, mostly Russian form, on which the
 * patterns rely. planMixOf() then scans it twice, for shares and for counts, ties each figure to a
 * kind word in the same clause and merges findings of one kind into one part. The matched figures
 * are blanked in a separate leftover text, which the caller parses for the remaining filters.
 * copiesMaxIn() reads the limit on repeats independently, and mixUnderstood() joins both results
 * into one sentence.
 */
#include "shell/answers/plans/plan_mix.h"

#include <QHash>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

#include "l10n/plan_mix_texts.h"
#include "shell/words/intent_query.h"
#include "shell/words/word_text.h"
#include "utils/patterns.h"
#include "utils/ru_plural.h"

using namespace Qt::StringLiterals;

namespace quandrel {
namespace {

namespace pmt = planMixTexts;

QString mixWord(const char* text) { return QString::fromUtf8(text); }

struct MixPatterns {
    QRegularExpression insults, blanks, spaces, share, barBefore, barAfter, restThing, count, notCount, decimal,
        numberBefore, priceBefore, negation, restWords, noRepeats, diverse, repeatsOk, pairThree, twoOr, pairExact,
        clauseCut, word;
    // Foreign phrases, longest first, with their Russian counterparts.
    QList<QPair<QRegularExpression, QString>> foreign;
};

// Built once on first use and then shared read-only. planMixOf() and rangeOf() address captures by
// number, so adding a capturing group to share or count shifts what they read.
const MixPatterns& mixPatterns() {
    static const MixPatterns p = [] {
        MixPatterns m;
        m.insults = rx(
            uR"~((^|[^\p{L}])(сук[аи]|сучк\p{L}*|бля\p{L}*|блят\p{L}*|бляд\p{L}*|нахуй|нахер|нафиг|похуй|пох(?![\p{L}])|хуй\p{L}*|хуе\p{L}*|хуи\p{L}*|пизд\p{L}*|еба\p{L}*|ебу\p{L}*|епт\p{L}*|ептить|тупой|тупая|тупо(?![\p{L}])|тупица|тупишь|тупит\p{L}*|дебил\p{L}*|идиот\p{L}*|дурак\p{L}*|дура(?![\p{L}])|дурень|долбо\p{L}*|придур\p{L}*|мудак\p{L}*|мудил\p{L}*|кретин\p{L}*|дибил\p{L}*|чмо|лох(?![\p{L}])|fuck\p{L}*|shit|stupid|idiot|dumb|wtf|бляха|блин)(?![\p{L}]))~"_s);
        m.blanks = rx(uR"~([ \t]{2,})~"_s);
        m.spaces = rx(uR"~(\s+)~"_s);
        // Group 2 is the whole phrase, 3 and 4 are the sides of a fraction, 5 is a percent figure
        // and 7 a share in words. Group 1 only holds the character before the phrase.
        m.share = rx(
            uR"~((^|[^\p{L}\p{N}])((\d{1,2})\s*/\s*(\d{1,2})(?![\p{N}%])|(\d{1,3}(?:[.,]\d+)?)\s*(%|процент\p{L}*)|(половин\p{L}*|пол\s*бюджета|полбюджета|две трети|треть\p{L}*|третью|четверт\p{L}*)))~"_s);
        // A percent after such a word, or before a profit word as in the next pattern, is a profit
        // bar and no share: «от 10%» and «10% прибыли» are both passed over.
        m.barBefore = rx(
            uR"~((^|[^\p{L}])(от|с|со|больше|выше|свыше|минимум|не меньше|не ниже|под|до|меньше|ниже|около|примерно|>|>=)\s*$)~"_s);
        m.barAfter = rx(
            uR"~(^\s*(%|процент\p{L}*)?\s*(прибыл\p{L}*|профит\p{L}*|марж\p{L}*|навар\p{L}*|доход\p{L}*|годов\p{L}*|за\s+(две|2)\s+недел\p{L}*|в\s+недел\p{L}*))~"_s);
        // General goods or money right after a share. planMixOf() then does not look backwards for
        // a kind.
        m.restThing = rx(
            uR"~(^(портфел|бюджет|денег|деньг|суммы|сумм|остальн|скин|шмот|предмет|позици|лучш|выгодн|крут|топ|ходов|любы|разн|всего|на остальн|на лучш|на скин|на шмот|что угодно))~"_s);
        // Alternatives are tried from left to right, so pairs and ranges stand before the single
        // words and digits they begin with. Otherwise «два или три» would be read as a plain
        // «два». Groups 3 and 4 are filled only by a range in figures.
        m.count = rx(
            uR"~((^|[^\p{L}\p{N}])(пар[уаы]\s*[-–—]?\s*(?:тройк\p{L}*|трех|трёх|трое)|(?:два|две|2)\s*(?:[-–—]|или|or)\s*(?:три|3)|(\d{1,2})\s*(?:[-–—]|или|or)\s*(\d{1,2})|парочк\p{L}*|пар[уа]|тройк\p{L}*|несколько|немного|один|одну|одного|одна|два|две|двух|три|трех|четыре|пять|шесть|\d{1,2})(?![\p{L}\p{N}]))~"_s);
        // Units that turn a figure into money, a percentage or a time: the 5 in «5 тысяч» or «5
        // дней» counts no items.
        m.notCount = rx(
            uR"~(^\s*(к|k|тыс\p{L}*|т(?![\p{L}])|руб\p{L}*|р(?![\p{L}])|₽|%|процент\p{L}*|косар\p{L}*|штук\p{L}*\s+руб|ч(?![\p{L}])|час\p{L}*|дн\p{L}*|день|недел\p{L}*|мин\p{L}*))~"_s);
        m.decimal = rx(uR"~(^\s*[.,]\d)~"_s);
        // The second number of «2,5» or «1/2» counts nothing.
        m.numberBefore = rx(uR"~(\d(?:[.,]|\s*/\s*)$)~"_s);
        m.priceBefore = rx(uR"~((^|[^\p{L}])(на|за|до|от|по|под|свыше|больше|меньше|выше|ниже)\s*$)~"_s);
        m.negation = rx(uR"~((^|[^\p{L}])(ни|не|без)\s*$)~"_s);
        m.restWords = rx(
            uR"~((^|[^\p{L}])(остальн\p{L}*|остаток|остатки|в остальном|в целом|на (твой|ваш|свой|твое|ваше) (вкус|выбор|усмотрени\p{L}*)|на (твое|ваше|свое) усмотрени\p{L}*|на выбор бота|что угодно|плюс лучш\p{L}*|а дальше (сам|сама|на выбор)|сам[аи]? (подбер|выбер)\p{L}*)(?![\p{L}]))~"_s);
        m.noRepeats = rx(
            uR"~((без\s+(\p{L}+\s+)?(повтор\p{L}*|дубл\p{L}*)|по одной (копии|штуке)\s+каждого|не\s+(надо|нужно)\s+(\p{L}+\s+)?(повтор\p{L}*|дубл\p{L}*)))~"_s);
        m.diverse = rx(
            uR"~((разнообраз\p{L}*|поразнообраз\p{L}*|диверсиф\p{L}*|побольше разн\p{L}*|больше разн\p{L}*\s+(скин|позици|предмет|шмот)\p{L}*|разные\s+(скин|позици|предмет|шмот)\p{L}*|не\s+(все\s+)?в\s+одн(у|ом|ой)\s+(позици|скин|шмот)\p{L}*|різноманіт\p{L}*))~"_s);
        m.repeatsOk = rx(
            uR"~(((не\s+против|можно|допуска\p{L}*|ок|окей|норм\p{L}*|пусть будут|разреша\p{L}*)\s+(и\s+)?(\p{L}+\s+)?(повтор\p{L}*|дубл\p{L}*|одинаков\p{L}*)|(повтор\p{L}*|дубл\p{L}*)\s+(можно|ок|норм\p{L}*|допустим\p{L}*|не страшн\p{L}*)))~"_s);
        m.pairThree = rx(uR"~(^пар[уаы]\s*[-–—]?\s*(тройк|трех|трёх|трое))~"_s);
        m.twoOr = rx(uR"~(^(два|две|2)\s*([-–—]|или|or))~"_s);
        m.pairExact = rx(uR"~(^пар[уа]$)~"_s);
        // A clause ends at punctuation or at a free-standing «а», «но» or «и». This keeps a figure
        // from claiming a kind named in the neighbouring clause.
        m.clauseCut = rx(uR"~([,.;!?:()]|\s(а|но|и)\s)~"_s);
        m.word = rx(uR"~([\p{L}\p{N}-]+)~"_s);

        struct Phrase {
            const char16_t* text;
            const char16_t* russian;
        };
        static constexpr Phrase kPhrases[] = {
            {u"a couple of", u"пару"},
            {u"couple of", u"пару"},
            {u"a pair of", u"пару"},
            {u"a few", u"несколько"},
            {u"several", u"несколько"},
            {u"кілька", u"несколько"},
            {u"декілька", u"несколько"},
            {u"two or three", u"2-3"},
            {u"two to three", u"2-3"},
            {u"two-three", u"2-3"},
            {u"two", u"два"},
            {u"three", u"три"},
            {u"four", u"четыре"},
            {u"five", u"пять"},
            {u"the rest your choice", u"остальное на твой вкус"},
            {u"the rest is up to you", u"остальное на твой вкус"},
            {u"rest up to you", u"остальное на твой вкус"},
            {u"the rest", u"остальное"},
            {u"rest", u"остальное"},
            {u"решта", u"остальное"},
            {u"решту", u"остальное"},
            {u"решті", u"остальное"},
            {u"your choice", u"на твой вкус"},
            {u"up to you", u"на твой вкус"},
            {u"your call", u"на твой вкус"},
            {u"your taste", u"на твой вкус"},
            {u"whatever you like", u"на твой вкус"},
            {u"на твій смак", u"на твой вкус"},
            {u"на твій вибір", u"на твой вкус"},
            {u"на твій розсуд", u"на твой вкус"},
            {u"half", u"половину"},
            {u"половину", u"половину"},
            {u"a third", u"треть"},
            {u"one third", u"треть"},
            {u"третину", u"треть"},
            {u"a quarter", u"четверть"},
            {u"чверть", u"четверть"},
            {u"percent", u"%"},
            {u"diverse", u"разнообразнее"},
            {u"diversified", u"разнообразнее"},
            {u"різноманітніше", u"разнообразнее"},
        };
        QList<Phrase> ordered(std::begin(kPhrases), std::end(kPhrases));
        // Longer phrases must be replaced first. If "two" went before "two or three", the latter
        // would become «два or три», and "rest" would break up "the rest is up to you". The stable
        // sort keeps table order among equal lengths.
        std::stable_sort(ordered.begin(), ordered.end(), [](const Phrase& a, const Phrase& b) {
            return QStringView(a.text).size() > QStringView(b.text).size();
        });
        for (const Phrase& ph : ordered)
            m.foreign.append({rx(u"(^|[^\\p{L}])"_s + escapedPattern(QString::fromUtf16(ph.text)) + u"(?![\\p{L}])"_s, true),
                              QString::fromUtf16(ph.russian)});
        return m;
    }();
    return p;
}

// The text after a position up to the end of its clause, and the text before it from the clause's start.
QString clauseAfter(const QString& s, qsizetype from) {
    const QString tail = s.mid(from);
    const QRegularExpressionMatch m = mixPatterns().clauseCut.match(tail);
    return m.hasMatch() ? tail.left(m.capturedStart()) : tail;
}

// The last cut before the position marks the start of the clause. With no cut the whole head is
// returned, and a cut directly before the position gives an empty text.
QString clauseBefore(const QString& s, qsizetype to) {
    const QString head = s.left(to);
    qsizetype start = 0;
    for (auto it = mixPatterns().clauseCut.globalMatch(head); it.hasNext();) start = it.next().capturedEnd();
    return head.mid(start);
}

// A hyphen counts as part of a word, so "ak-47" stays one word and does not begin with a digit.
QStringList mixWordsOf(const QString& text) {
    QStringList out;
    for (auto it = mixPatterns().word.globalMatch(text); it.hasNext();) out << it.next().captured();
    return out;
}

// kind is the key that parts are merged and rows are matched by. label is filled only for names
// taken from the deal reader; the general kinds leave it empty and get their wording from the noun
// table.
struct MixKind {
    QString kind;
    QString label;
};

// General kinds are recognised by their stems, and other words go through parseDeal(). The result
// is none for words that name no item, so callers can try one word after another.
std::optional<MixKind> readMixKind(const QString& word) {
    static const QRegularExpression knife =
        rx(uR"~(^(нож|knife|knives|кнайф|керамб|карамб|керик|бабоч|баттерфл|штык|байонет|bayonet|karambit|butterfly))~"_s);
    static const QRegularExpression gloves = rx(uR"~(^(перчат|перчаточ|перчи|перчик|glove|обмотк|рукавиц|рукавич))~"_s);
    static const QRegularExpression sticker = rx(uR"~(^(стикер|наклейк|наклеек|наклееч|наліпк|наліпок|sticker))~"_s);
    static const QRegularExpression caseWord = rx(uR"~(^(кейс|cases?$))~"_s);
    static const QRegularExpression agent = rx(uR"~(^(агент|agent))~"_s);
    static const QStringList family{u"sticker"_s, u"case"_s, u"graffiti"_s, u"music"_s};
    static const QStringList wearOrRarity{u"factory"_s, u"new"_s,    u"minimal"_s, u"wear"_s,     u"field"_s,    u"tested"_s,
                                          u"well"_s,    u"worn"_s,   u"battle"_s,  u"scarred"_s, u"stattrak"_s, u"souvenir"_s};
    const QString w = word.toLower();
    if (knife.match(w).hasMatch()) {
        // A knife word that names a model keeps that model as its kind, so the part asks for it
        // alone. If the deal reader finds no words of its own, the part means knives in general.
        const DealQuery q = parseDeal(w);
        if (q.kind == u"knife"_s && !q.words.isEmpty()) return MixKind{q.words.join(u' '), q.label};
        return MixKind{u"knife"_s, QString()};
    }
    if (gloves.match(w).hasMatch()) return MixKind{u"gloves"_s, QString()};
    if (sticker.match(w).hasMatch()) return MixKind{u"sticker"_s, QString()};
    if (caseWord.match(w).hasMatch()) return MixKind{u"case"_s, QString()};
    if (agent.match(w).hasMatch()) return MixKind{u"agent"_s, QString()};
    if (w.size() < 2) return std::nullopt;
    const DealQuery q = parseDeal(w);
    // A word the deal reader assigns to a kind of its own is refused here, because only weapon or
    // skin words are wanted from this point on.
    if (q.kind || q.words.isEmpty()) return std::nullopt;
    for (const QString& s : q.words)
        if (family.contains(s)) return std::nullopt;
    QStringList kept;
    // Only the words before the first wear or rarity word form the kind. If such a word comes
    // first nothing is left, and the result is none.
    for (const QString& s : q.words) {
        if (wearOrRarity.contains(s)) break;
        kept << s;
    }
    if (kept.isEmpty()) return std::nullopt;
    // The label may carry further details after the dot separator. Only the name before it is kept
    // for the part.
    const qsizetype dot = q.label.indexOf(u" · "_s);
    return MixKind{kept.join(u' '), dot < 0 ? q.label : q.label.left(dot)};
}

// The kind of one word; the deal reader is dear, so words are kept once read.
std::optional<MixKind> mixKindOf(const QString& word) {
    // Words without a kind are stored too, so ordinary filler is not parsed again. The table is
    // static and has no lock, so calls must stay on one thread. Past 4000 entries it is emptied
    // whole, which bounds its size; results are returned by value and outlive that.
    static QHash<QString, std::optional<MixKind>> known;
    if (const auto it = known.constFind(word); it != known.constEnd()) return *it;
    if (known.size() > 4000) known.clear();
    const std::optional<MixKind> kind = readMixKind(word);
    known.insert(word, kind);
    return kind;
}

std::optional<MixKind> firstKindIn(const QStringList& words, qsizetype limit, bool digitStops) {
    for (qsizetype i = 0; i < std::min(limit, words.size()); ++i) {
        if (digitStops && words[i].front().isDigit()) return std::nullopt;
        if (auto k = mixKindOf(words[i])) return k;
    }
    return std::nullopt;
}

// The position of the first word of `words` whose kind is found, or -1.
qsizetype kindWordIndex(const QStringList& words, qsizetype limit) {
    // A digit ends the search, because a kind after another figure belongs to that figure. In «3
    // или лучше 2 ножа» the 3 must not claim the knives.
    for (qsizetype i = 0; i < std::min(limit, words.size()); ++i) {
        if (words[i].front().isDigit()) return -1;
        if (mixKindOf(words[i])) return i;
    }
    return -1;
}

// Expects the lower-case form from mixWords(). Zero means the word is no share, and planMixOf()
// skips it.
double fractionOf(const QString& word) {
    if (word.startsWith(u"пол"_s)) return 0.5;  // "половину", "пол бюджета", "полбюджета"
    if (word == u"две трети"_s) return 2.0 / 3.0;
    if (word.startsWith(u"трет"_s)) return 1.0 / 3.0;
    if (word.startsWith(u"четверт"_s)) return 0.25;
    return 0;
}

struct MixRange {
    int from = 0;
    int to = 0;
};

std::optional<MixRange> rangeOf(const QRegularExpressionMatch& m) {
    const MixPatterns& p = mixPatterns();
    const QString phrase = m.captured(2);
    // A range in figures must be handled first. «2-4» also fits the twoOr pattern below, which
    // would turn it into 2 to 3. Reversed ends are put in order, so «5-4» gives 4 to 5.
    if (m.capturedLength(3) > 0 && m.capturedLength(4) > 0) {
        const int a = m.captured(3).toInt(), b = m.captured(4).toInt();
        return MixRange{std::min(a, b), std::max(a, b)};
    }
    if (p.pairThree.match(phrase).hasMatch()) return MixRange{2, 3};
    if (p.twoOr.match(phrase).hasMatch()) return MixRange{2, 3};
    if (phrase.startsWith(u"пароч"_s) || phrase == u"пару"_s || phrase == u"пара"_s || phrase == u"двух"_s ||
        phrase == u"два"_s || phrase == u"две"_s)
        return MixRange{2, 2};
    if (phrase.startsWith(u"тройк"_s) || phrase == u"три"_s || phrase == u"трех"_s) return MixRange{3, 3};
    // Vague words become small ranges: «несколько» is 2 to 3 and «немного» is 1 to 2.
    if (phrase == u"несколько"_s) return MixRange{2, 3};
    if (phrase == u"немного"_s) return MixRange{1, 2};
    if (phrase.startsWith(u"одн"_s) || phrase == u"один"_s) return MixRange{1, 1};
    if (phrase == u"четыре"_s) return MixRange{4, 4};
    if (phrase == u"пять"_s) return MixRange{5, 5};
    if (phrase == u"шесть"_s) return MixRange{6, 6};
    bool ok = false;
    // toInt() reports failure through ok, so a phrase that is neither a known word nor a number
    // gives none and not a count of 0.
    const int n = phrase.toInt(&ok);
    if (ok && phrase.size() <= 2) return MixRange{n, n};
    return std::nullopt;
}

// Keeps the list to one part per kind. «половину на ножи, 2 ножа» gives a single knife part with
// share 0.5 and count 2.
void addPart(QList<PlanPart>& parts, const PlanPart& part) {
    for (PlanPart& p : parts)
        if (p.kind == part.kind) {
            p = p.merged(part);
            return;
        }
    parts.append(part);
}

// A space takes the phrase's place so that the words around it do not run together. Only the first
// occurrence goes, and a phrase already cut is passed over.
void cutFirst(QString& leftover, const QString& phrase) {
    const qsizetype at = leftover.indexOf(phrase);
    if (at >= 0) leftover.replace(at, phrase.size(), u" "_s);
}

qint64 wholePercent(double share) { return std::llround(share * 100); }

// A named buying way goes before resale, and resale before the general wording. The bots flag only
// chooses between the two general phrases.
QString restWord(const QString& way, bool resale, bool bots) {
    if (way == u"popular"_s) return mixWord(pmt::kRestPopular);
    if (way == u"cheap"_s) return mixWord(pmt::kRestCheap);
    if (way == u"dear"_s) return mixWord(pmt::kRestDear);
    if (way == u"percent"_s) return mixWord(pmt::kRestPercent);
    if (resale) return mixWord(pmt::kRestResale);
    return mixWord(bots ? pmt::kRestBots : pmt::kRestBest);
}

// Points into the shared noun table. Null means the kind has no nouns there, and callers fall back
// to the part's label or its upper-case kind.
const pmt::KindNouns* nounsOf(const QString& kind) {
    for (const pmt::KindNouns& n : pmt::kKindNouns)
        if (kind == QLatin1String(n.kind)) return &n;
    return nullptr;
}

QString otherKindName(const PlanPart& part) { return part.label.isEmpty() ? part.kind.toUpper() : part.label; }

// The length is cut before any pattern runs, which bounds the matching work on a very long
// message.
QString readPart(const QString& text) { return matchableText(text.left(kRequestReadLimit)); }

}  // namespace

// Values already present win, and the other part only fills gaps: a count of 2 stays 2 when a
// later mention of the same kind says 3.
PlanPart PlanPart::merged(const PlanPart& other) const {
    PlanPart p = *this;
    if (p.label.isEmpty()) p.label = other.label;
    if (!p.countFrom) p.countFrom = other.countFrom;
    if (!p.countTo) p.countTo = other.countTo;
    if (!p.share) p.share = other.share;
    return p;
}

// Gives a compact form such as "knife 2-3 50%". Equal ends print as one number, and a missing
// lower end is taken as the upper one.
QString PlanPart::text() const {
    QString t = kind;
    if (countTo) {
        const int from = countFrom.value_or(*countTo);
        t += u' ' + (from == *countTo ? QString::number(*countTo) : QString::number(from) + u'-' + QString::number(*countTo));
    }
    if (share) t += u' ' + QString::number(wholePercent(*share)) + u'%';
    return t;
}

bool PlanMix::hasShare() const {
    return std::any_of(parts.begin(), parts.end(), [](const PlanPart& p) { return p.share.has_value(); });
}

QString PlanMix::text() const {
    QStringList texts;
    for (const PlanPart& p : parts) texts << p.text();
    QString t = texts.join(u" + "_s);
    if (rest) t += u" + rest"_s;
    return t;
}

QString withoutInsults(const QString& text) {
    const MixPatterns& p = mixPatterns();
    QString t = replaceWords(text, p.insults, u" "_s);
    return t.replace(p.blanks, u" "_s);
}

// The order matters. Case and «ё» are settled first because later patterns are written in lower
// case with «е», then insults go, then foreign phrases are translated. Spaces are collapsed last,
// since the replacements can leave gaps.
QString mixWords(const QString& text) {
    const MixPatterns& p = mixPatterns();
    QString t = readPart(text).toLower();
    t.replace(u'ё', u'е');
    t = withoutInsults(t);
    for (const auto& [re, russian] : p.foreign) t = replaceWords(t, re, russian);
    t.replace(p.spaces, u" "_s);
    return t.trimmed();
}

std::optional<PlanMix> planMixOf(const QString& text) {
    const MixPatterns& p = mixPatterns();
    // Both passes match against s, which never changes, so their positions stay valid while only
    // leftover is being cut. The added spaces give words at either end a neighbour.
    const QString s = u' ' + mixWords(text) + u' ';
    QString leftover = s;
    QList<PlanPart> parts;
    bool restByShare = false;

    for (auto it = p.share.globalMatch(s); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const qsizetype phraseAt = m.capturedStart(2);
        const QString before = s.left(phraseAt);
        const QString after = s.mid(m.capturedEnd());
        std::optional<double> share;
        if (m.capturedLength(3) > 0) {
            // «70/30» splits a hundred; «1/2», «2/3» are fractions of the budget.
            const int a = m.captured(3).toInt(), b = m.captured(4).toInt();
            // «70/30» on knives gives 0.7, and the second number is not assigned to any kind.
            // «24/7» is neither a split of a hundred nor a fraction below one, so it is skipped.
            if (a + b == 100)
                share = a / 100.0;
            else if (a > 0 && a < b && b <= 10)
                share = double(a) / b;
            else
                continue;
        } else if (m.capturedLength(5) > 0) {
            if (p.barBefore.match(before).hasMatch() || p.barAfter.match(after).hasMatch()) continue;
            const double v = saidReal(m.captured(5)).value_or(0);
            // 0% and 100% split nothing and are skipped, as is a figure that cannot be read, which
            // arrives here as 0.
            if (!(v > 0 && v < 100)) continue;
            share = v / 100;
        } else {
            share = fractionOf(m.captured(7));
            if (*share <= 0) continue;
        }
        const QString clause = clauseAfter(s, m.capturedEnd());
        const QStringList afterWords = mixWordsOf(clause);
        // The kind is sought in the four words after the share («50% на ножи»), then in the two
        // words before it, nearest first («ножи 50%»). The backward search is skipped when general
        // goods follow, since the share then belongs to those.
        std::optional<MixKind> kind = firstKindIn(afterWords, 4, false);
        if (!kind && !p.restThing.match(clause.trimmed()).hasMatch()) {
            QStringList beforeWords = mixWordsOf(clauseBefore(s, phraseAt));
            std::reverse(beforeWords.begin(), beforeWords.end());
            kind = firstKindIn(beforeWords, 2, false);
        }
        cutFirst(leftover, m.captured(2));
        // A share without a kind makes no part. Only the fact that it was said is kept, as a sign
        // that money is meant for the rest; its size is not stored.
        if (!kind) {
            restByShare = true;
            continue;
        }
        PlanPart part;
        part.kind = kind->kind;
        part.label = kind->label;
        part.share = share;
        addPart(parts, part);
    }

    for (auto it = p.count.globalMatch(s); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString phrase = m.captured(2);
        const QString before = s.left(m.capturedStart(2));
        const QString after = s.mid(m.capturedEnd());
        // Units, decimals and price words are checked only for figures; a count written as a word
        // skips these tests. The second number of «1/2» is stopped here too, so a fraction does
        // not come back as a count.
        if (phrase.front().isDigit()) {
            if (p.notCount.match(after).hasMatch() || p.decimal.match(after).hasMatch() ||
                p.numberBefore.match(before).hasMatch() || p.priceBefore.match(before).hasMatch())
                continue;
        }
        // «ни одного ножа» or «без двух ножей» must not ask for knives.
        if (p.negation.match(before).hasMatch()) continue;
        const QStringList afterWords = mixWordsOf(clauseAfter(s, m.capturedEnd()));
        const qsizetype at = kindWordIndex(afterWords, 3);
        if (at < 0) continue;
        const MixKind kind = *mixKindOf(afterWords[at]);
        std::optional<MixRange> range = rangeOf(m);
        if (!range) continue;
        // Gloves are sold by the pair, so «пару перчаток» means one item. In «пару пар перчаток»
        // the extra word for pairs shows that two are meant, and the range stays 2.
        if (kind.kind == u"gloves"_s && p.pairExact.match(phrase).hasMatch()) {
            bool pairWord = false;
            for (qsizetype i = 0; i < at; ++i) pairWord = pairWord || afterWords[i].startsWith(u"пар"_s);
            if (!pairWord) range = MixRange{1, 1};
        }
        // Counts outside 1 to 15 are refused. This also drops model numbers that look like counts,
        // such as the 47 of "ak-47".
        if (range->to < 1 || range->to > 15) continue;
        PlanPart part;
        part.kind = kind.kind;
        part.label = kind.label;
        part.countFrom = range->from;
        part.countTo = range->to;
        addPart(parts, part);
        cutFirst(leftover, phrase);
    }

    if (parts.isEmpty()) return std::nullopt;
    double total = 0;
    for (const PlanPart& part : parts) total += part.share.value_or(0);
    // Shares may exceed the whole by five points to allow for rounding. 60% and 50% together make
    // 1.1, and the entire split is then given up.
    if (total > 1.05) return std::nullopt;
    PlanMix mix;
    mix.parts = parts;
    // With shares short of the whole, the remaining money goes to the rest even if the text does
    // not say so. Counts alone leave a rest only if it was mentioned: «2 ножа» means just the
    // knives.
    if (total < 0.95)
        mix.rest = p.restWords.match(s).hasMatch() || restByShare ||
                   std::any_of(parts.begin(), parts.end(), [](const PlanPart& x) { return x.share.has_value(); });
    mix.resale = s.contains(u"перепрод"_s);
    mix.leftover = leftover.trimmed();
    return mix;
}

// Refusing repeats is tested first and gives one copy each. A wish for variety gives 2, or 3 when
// repeats are also allowed. Allowing repeats without asking for variety sets no limit.
std::optional<int> copiesMaxIn(const QString& text) {
    const MixPatterns& p = mixPatterns();
    const QString t = mixWords(text);
    if (p.noRepeats.match(t).hasMatch()) return 1;
    if (p.diverse.match(t).hasMatch()) return p.repeatsOk.match(t).hasMatch() ? 3 : 2;
    return std::nullopt;
}

QString kindWord(const PlanPart& part, qint64 number) {
    if (const pmt::KindNouns* n = nounsOf(part.kind))
        return ruPlural(number, mixWord(n->one), mixWord(n->few), mixWord(n->many));
    return otherKindName(part);
}

QString kindPlural(const PlanPart& part) {
    if (const pmt::KindNouns* n = nounsOf(part.kind)) return mixWord(n->plural);
    return otherKindName(part);
}

// The noun follows the upper end of a range, so 2–3 takes the form that goes with 3. Missing ends
// count as 1.
QString partCountWords(const PlanPart& part) {
    const int from = part.countFrom.value_or(1), to = part.countTo.value_or(1);
    const QString count = from == to ? QString::number(to) : QString::number(from) + u'–' + QString::number(to);
    return count + u' ' + kindWord(part, to);
}

// Builds the echo from up to two items, the split and the copy limit. With neither there is
// nothing to confirm and the string is empty.
QString mixUnderstood(const std::optional<PlanMix>& mix, const QString& way, std::optional<int> copiesMax) {
    QStringList items;
    if (mix && !mix->parts.isEmpty()) {
        QStringList texts;
        double total = 0;
        for (const PlanPart& part : mix->parts) {
            // A part with both a share and a count is echoed by its share alone. Only shares enter
            // total, so it stays 0 for a split made of counts.
            if (part.share) {
                texts << QString::number(wholePercent(*part.share)) + mixWord(pmt::kShareOn) + kindPlural(part);
                total += *part.share;
            } else {
                texts << partCountWords(part);
            }
        }
        const QString joined = texts.join(u", "_s);
        // The rest gets a percentage only when shares were said: parts of 50% and 20% leave 30%.
        // With counts alone no figure can be given, and a phrase stands in its place.
        if (mix->rest && total > 0) {
            items << joined + u", "_s + QString::number(wholePercent(1 - total)) + u'%' + mixWord(pmt::kRestDash) +
                         restWord(way, mix->resale, false);
        } else if (mix->rest) {
            const QString word = restWord(way, mix->resale, true);
            // The general bots phrase joins on directly, while the other phrases need a dash
            // before them. Comparing the text shows which one restWord() chose.
            const bool bots = word == mixWord(pmt::kRestBots);
            items << joined + mixWord(pmt::kRestPlus) + (bots ? QString() : mixWord(pmt::kRestPlusDash)) + word;
        } else {
            // The singular wording needs exactly one part with a count of one.
            const bool one = mix->parts.size() == 1 && mix->parts.front().countTo.value_or(1) == 1;
            items << joined + mixWord(pmt::kOnly) + mixWord(one ? pmt::kOnlyOne : pmt::kOnlyMany) + mixWord(pmt::kTopUp);
        }
    }
    if (copiesMax) {
        QString copies;
        if (*copiesMax == 1) {
            copies = mixWord(pmt::kCopiesOne);
        } else {
            // Russian uses the singular form after 1, 21 or 31 but not after 11, hence both
            // remainders.
            const bool one = *copiesMax % 10 == 1 && *copiesMax % 100 != 11;
            copies = QString::number(*copiesMax) + u' ' + mixWord(one ? pmt::kCopyFew : pmt::kCopyMany);
        }
        QString item = mixWord(pmt::kCopiesHead) + copies + mixWord(pmt::kCopiesTail);
        // From two copies on the same item may occur again, so the echo says that repeats are
        // accepted.
        if (*copiesMax >= 2) item += mixWord(pmt::kRepeatsOk);
        items << item;
    }
    if (items.isEmpty()) return QString();
    return mixWord(pmt::kEchoHead) + items.join(mixWord(pmt::kEchoJoin)) + mixWord(pmt::kEchoTail);
}

}  // namespace quandrel
