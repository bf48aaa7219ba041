/*
 * Finds the skin a loosely typed Russian or English request means, and completes names while they
 * are typed. The constructor turns each catalogue finish into a key that spells its sound;
 * `resolve` strips weapon, wear and filler words from the request, passes the rest through the
 * same `englishSound` and `phonetic` pair, and takes the closest key by edit distance.
 * `startingWith` compares prefixes of the same keys. Any change to the sound rules must therefore
 * reach both the stored keys and the request, or the two stop meeting. `resolve` also remembers
 * its answers, including failures, in a bounded cache.
 */
#include "shell/words/skin_catalog.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "services/skin_data.h"
#include "shell/words/intent_query.h"
#include "shell/words/word_text.h"

using namespace Qt::StringLiterals;

namespace quandrel {
namespace {

// Holds lower-case letters only, because `phonetic` lower-cases before looking up. The hard and
// soft signs map to an empty string and so vanish from the key instead of splitting a word.
const QHash<QChar, QString>& letterTable() {
    static const QHash<QChar, QString> table = [] {
        QHash<QChar, QString> t;
        const QList<QPair<QString, QString>> rows = {
            {u"а"_s, u"a"_s}, {u"б"_s, u"b"_s}, {u"в"_s, u"v"_s},  {u"г"_s, u"g"_s},  {u"д"_s, u"d"_s},  {u"е"_s, u"e"_s},
            {u"ё"_s, u"e"_s}, {u"ж"_s, u"zh"_s}, {u"з"_s, u"z"_s}, {u"и"_s, u"i"_s},  {u"й"_s, u"i"_s},  {u"к"_s, u"k"_s},
            {u"л"_s, u"l"_s}, {u"м"_s, u"m"_s}, {u"н"_s, u"n"_s},  {u"о"_s, u"o"_s},  {u"п"_s, u"p"_s},  {u"р"_s, u"r"_s},
            {u"с"_s, u"s"_s}, {u"т"_s, u"t"_s}, {u"у"_s, u"u"_s},  {u"ф"_s, u"f"_s},  {u"х"_s, u"h"_s},  {u"ц"_s, u"ts"_s},
            {u"ч"_s, u"ch"_s}, {u"ш"_s, u"sh"_s}, {u"щ"_s, u"sh"_s}, {u"ъ"_s, QString()}, {u"ы"_s, u"i"_s},
            {u"ь"_s, QString()}, {u"э"_s, u"e"_s}, {u"ю"_s, u"iu"_s}, {u"я"_s, u"ia"_s}, {u"і"_s, u"i"_s},
            {u"ї"_s, u"i"_s}, {u"є"_s, u"e"_s}};
        for (const auto& [from, to] : rows) t.insert(from.at(0), to);
        return t;
    }();
    return table;
}

bool isKeyChar(QChar c) {
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9') || u == u' ';
}

bool isVowel(QChar c) {
    const char16_t u = c.unicode();
    return u == u'a' || u == u'e' || u == u'i' || u == u'o' || u == u'u';
}

// Lower is better: -1 for a finish on its signature weapon, 0 to 9 by place in the popular list,
// 99 for the rest. Redline on the AK-47 gets -1 and on the AWP 0. The rank settles equal scores in
// `resolveOnce` and leads the order in `startingWith`, so reordering the list changes answers.
int rankOf(const QString& weapon, const QString& finish) {
    static const QList<QPair<QString, QString>> signature = {{u"Redline"_s, u"AK-47"_s},
                                                             {u"Bloodsport"_s, u"AK-47"_s},
                                                             {u"Hyper Beast"_s, u"M4A1-S"_s},
                                                             {u"Printstream"_s, u"Desert Eagle"_s},
                                                             {u"Neo-Noir"_s, u"USP-S"_s}};
    static const QStringList popular = {u"AWP"_s,     u"AK-47"_s,    u"M4A4"_s,           u"M4A1-S"_s,
                                        u"Desert Eagle"_s, u"USP-S"_s, u"Glock-18"_s,     u"Karambit"_s,
                                        u"Butterfly Knife"_s, u"M9 Bayonet"_s};
    for (const auto& [f, w] : signature) {
        if (f == finish && w == weapon) return -1;
    }
    const qsizetype at = popular.indexOf(weapon);
    return at < 0 ? 99 : int(at);
}

struct CatalogPatterns {
    QRegularExpression knifeWord, gloves, posh, stat, souv, stop, ending, dealTalk, digits, typedWord, blanks,
        softC, silentE;
    QList<QPair<QRegularExpression, QString>> gloveKinds;
    QList<QPair<QRegularExpression, QString>> byMeaning;
};

const CatalogPatterns& cp() {
    static const CatalogPatterns p = [] {
        CatalogPatterns c;
        // Consumes the character before a word, or matches the start of the text. Digits count as
        // part of a word here, unlike in the `posh` pattern below.
        const QString edge = uR"~((^|[^\p{L}\p{N}]))~"_s;
        c.knifeWord = rx(edge + uR"~((нож\p{L}*|knife|knives)(?![\p{L}\p{N}]))~"_s, true);
        c.gloves = rx(edge + uR"~((перчат|рукавиц|glove|обмотк|wraps)\p{L}*)~"_s, true);
        const QList<QPair<QString, QString>> gloveRows = {
            {u"спорт|sport"_s, u"sport gloves"_s},          {u"водител|driver"_s, u"driver gloves"_s},
            {u"обмотк|бинт|hand ?wraps?|wraps"_s, u"hand wraps"_s}, {u"мото|moto"_s, u"moto gloves"_s},
            {u"специалист|specialist"_s, u"specialist gloves"_s}, {u"гидр|hydra"_s, u"hydra gloves"_s},
            {u"бладхаунд|bloodhound"_s, u"bloodhound gloves"_s}, {u"клык|broken ?fang"_s, u"broken fang gloves"_s}};
        // Each kind must occur inside a glove's lower-cased weapon name, since `passesKinds` tests
        // it by containment.
        for (const auto& [p, kind] : gloveRows) c.gloveKinds.append({rx(edge + u"("_s + p + uR"~()\p{L}*)~"_s, true), kind});
        c.posh = rx(uR"~((^|[^\p{L}])поношен\p{L}*)~"_s);
        // The `(?!ист)` lookahead keeps "статистика" from being read as StatTrak; the stop list
        // removes that word later.
        c.stat = rx(edge + uR"~((стат(?!ист)\p{L}*|stattrak\p{L}*|st)(?![\p{L}\p{N}]))~"_s, true);
        c.souv = rx(edge + uR"~((сувенир\p{L}*|souvenir)(?![\p{L}\p{N}]))~"_s, true);
        const QList<QPair<QString, QString>> meanings = {
            {u"вой"_s, u"howl"_s},
            {uR"~(красн\p{L}* лини\p{L}*)~"_s, u"redline"_s},
            {uR"~(огненн\p{L}* зме\p{L}*)~"_s, u"fire serpent"_s},
            {uR"~(кровав\p{L}* паутин\p{L}*)~"_s, u"crimson web"_s},
            {uR"~((зуб\p{L}* тигр\p{L}*|тигров\p{L}* зуб\p{L}*))~"_s, u"tiger tooth"_s},
            {uR"~(мраморн\p{L}* градиент\p{L}*)~"_s, u"marble fade"_s},
            {uR"~(градиент\p{L}*)~"_s, u"fade"_s},
            {uR"~(кровав\p{L}* спорт\p{L}*)~"_s, u"bloodsport"_s},
            {uR"~(убийств\p{L}* подтвержд\p{L}*)~"_s, u"kill confirmed"_s},
            {uR"~(неонов\p{L}* (гонщик|наездник)\p{L}*)~"_s, u"neon rider"_s},
            {uR"~((дракон\p{L}*|драконь\p{L}*) (знани\p{L}*|лор\p{L}*|легенд\p{L}*))~"_s, u"dragon lore"_s},
            {uR"~(скоростн\p{L}* зверь|гипер ?зверь)~"_s, u"hyper beast"_s}};
        // Row order counts: "мраморный градиент" has to become "marble fade" before the bare
        // "градиент" row can turn its second half into "fade".
        for (const auto& [p, words] : meanings) {
            c.byMeaning.append({rx(edge + u"("_s + p + uR"~()(?![\p{L}\p{N}]))~"_s), u" "_s + words + u" "_s});
        }
        const QStringList stops = {
            u"сколько"_s, u"стоит"_s, u"стоят"_s, u"стоимость"_s, u"цена"_s, u"цену"_s, u"цены"_s, u"ценник"_s,
            u"почем"_s, u"почём"_s, u"прайс"_s, u"price"_s, u"cost"_s, u"how"_s, u"much"_s, u"of"_s, u"the"_s,
            u"a"_s, u"an"_s, u"и"_s, u"а"_s, u"в"_s, u"во"_s, u"на"_s, u"за"_s, u"по"_s, u"для"_s, u"мне"_s,
            u"дай"_s, u"дайте"_s, u"покажи"_s, u"покажите"_s, u"найди"_s, u"скинь"_s, u"скиньте"_s, u"ссылка"_s,
            u"ссылку"_s, u"ссылки"_s, u"link"_s, u"links"_s, u"скин"_s, u"скина"_s, u"скины"_s, u"скинов"_s,
            u"шмотка"_s, u"шмотку"_s, u"шмотки"_s, u"предмет"_s, u"какая"_s, u"какой"_s, u"какие"_s, u"какую"_s,
            u"что"_s, u"это"_s, u"есть"_s, u"сейчас"_s, u"купить"_s, u"продать"_s, u"брать"_s, u"взять"_s,
            u"беру"_s, u"возьму"_s, u"закупить"_s, u"где"_s, u"лучше"_s, u"мой"_s, u"моя"_s, u"мои"_s, u"моих"_s,
            u"у"_s, u"меня"_s, u"лис"_s, u"лисе"_s, u"лисскинс"_s, u"маркет"_s, u"маркете"_s, u"маркета"_s,
            u"стим"_s, u"стиме"_s, u"стима"_s, u"steam"_s, u"market"_s, u"lis"_s, u"skins"_s, u"следи"_s,
            u"следить"_s, u"отслеживай"_s, u"избранное"_s, u"в избранное"_s, u"добавь"_s, u"уведоми"_s, u"за"_s,
            u"про"_s, u"о"_s, u"об"_s, u"инфа"_s, u"инфо"_s, u"информация"_s, u"по нему"_s, u"сравни"_s,
            u"сравнение"_s, u"разница"_s, u"арбитраж"_s, u"арбитраже"_s, u"сделка"_s, u"сделки"_s, u"сделок"_s,
            u"флоат"_s, u"float"_s, u"износ"_s, u"износе"_s, u"сравни"_s, u"узнай"_s, u"подскажи"_s,
            u"расскажи"_s, u"ты"_s, u"знаешь"_s, u"можешь"_s, uR"~(баланс\p{L}*)~"_s, uR"~(деньг\p{L}*)~"_s,
            u"денег"_s, uR"~(вывод\p{L}*)~"_s, u"вывести"_s, uR"~(портфел\p{L}*)~"_s, uR"~(настройк\p{L}*)~"_s,
            uR"~(отчет\p{L}*)~"_s, uR"~(сообщени\p{L}*)~"_s, uR"~(аккаунт\p{L}*)~"_s, uR"~(статистик\p{L}*)~"_s,
            uR"~(продаж\p{L}*)~"_s, uR"~(прибыл\p{L}*)~"_s, uR"~(комисси\p{L}*)~"_s, uR"~(сайт\p{L}*)~"_s,
            u"помощь"_s, u"привет"_s, u"спасибо"_s, u"когда"_s, u"будет"_s, u"будут"_s, u"станет"_s, u"станут"_s,
            u"дойдет"_s, u"достигнет"_s, u"выше"_s, u"ниже"_s, u"если"_s, u"сообщи"_s, u"напиши"_s, u"скажи"_s,
            u"от"_s, u"до"_s, uR"~(процент\p{L}*)~"_s, uR"~(рубл\p{L}*)~"_s, u"руб"_s, u"р"_s, uR"~(тыс\p{L}*)~"_s,
            u"к"_s};
        // The entries are pattern fragments matched as whole words. A plain entry removes just
        // that form, while one ending in `\p{L}*` also removes the inflected forms.
        c.stop = rx(edge + u"("_s + stops.join(u'|') + uR"~()(?![\p{L}\p{N}]))~"_s, true);
        // The stem is greedy and keeps at least four letters, so the shortest listed ending that
        // fits is cut: "редлайном" becomes "редлайн", while "синему" loses just its "у".
        c.ending = rx(u"([а-яё]{4,})(ыми|ими|ым|им|ом|ем|ой|ей|ого|его|ому|ему|ами|ями|ах|ях|ам|ям|а|у|е)(?![а-яё])"_s);
        // Has no word edges on purpose of its use: fragments such as "прибыл" must hit inside
        // longer words. It is matched against the padded request, before the stop words are taken
        // out.
        c.dealTalk =
            rx(u"(сдел(к|ок)|арбитр|выгод|прода|прибыл|выручк|заработ|купит|покуп|закуп|брать|взять|deal|sale|profit)"_s, true);
        c.digits = rx(uR"~([\d%]+)~"_s);
        c.typedWord = rx(uR"~(^\p{L}{3,}$)~"_s);
        c.blanks = rx(uR"~(\s+)~"_s);
        c.softC = rx(u"c(?=[eiy])"_s);
        // Covers a or i, one consonant and a final e. The letter c is missing from the consonants
        // because `englishSound` has already turned a soft c into s.
        c.silentE = rx(uR"~((^|[^aeiou])([ai])([bdfgklmnprstvz])e\b)~"_s);
        return c;
    }();
    return p;
}

bool isKnifeWeapon(const QString& weapon) {
    return weapon.contains(u"Knife"_s) || weapon.contains(u"Karambit"_s) || weapon.contains(u"Bayonet"_s) ||
           weapon.contains(u"Daggers"_s);
}

}  // namespace

// Respells English so that it meets the Russian transcription: "fade" becomes "feid", which is
// also what "фейд" maps to letter by letter. The soft c has to go first: "ice" turns into "ise",
// and only then does the silent e rule see it and give "ais".
QString englishSound(const QString& text) {
    const auto& c = cp();
    QString t = matchableText(text).toLower();
    t.replace(c.softC, u"s"_s);
    return replaceMatches(t, c.silentE, [](const QRegularExpressionMatch& m) -> QString {
        return m.captured(1) + (m.captured(2) == u"a"_s ? u"ei"_s : u"ai"_s) + m.captured(3);
    });
}

// Reduces text in either alphabet to a rough sound key of blank-separated words. "Asiimov" and
// "азимов" both end as "asimov": the first through the collapse of the double i, the second
// through z becoming s. The stages depend on each other's output, so their order is part of the
// key format.
QString phonetic(const QString& text) {
    const QString lower = text.toLower();
    const auto& table = letterTable();
    QString mapped;
    mapped.reserve(lower.size() + 8);
    for (const QChar ch : lower) {
        if (auto it = table.constFind(ch); it != table.constEnd()) {
            mapped += *it;
        } else {
            mapped += ch;
        }
    }
    // Runs of anything but a–z, 0–9 and the blank become one blank.
    QString s;
    s.reserve(mapped.size());
    bool inRun = false;
    for (const QChar ch : mapped) {
        if (isKeyChar(ch)) {
            s += ch;
            inRun = false;
        } else if (!inRun) {
            s += u' ';
            inRun = true;
        }
    }
    // "ow" before a consonant or the end sounds "au".
    QString w;
    w.reserve(s.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
        // Must run before the swaps, which turn every remaining w into v. "howl" becomes "haul",
        // as "хаул" does, while "tower" keeps its "ow" because a vowel follows and ends up with a
        // v.
        if (s.at(i) == u'o' && i + 1 < s.size() && s.at(i + 1) == u'w' && (i + 2 == s.size() || !isVowel(s.at(i + 2)))) {
            w += u"au"_s;
            ++i;
        } else {
            w += s.at(i);
        }
    }
    // Applied top to bottom, each row seeing the result of those above. "ay" first becomes "ai"
    // and then "i". "ch" becomes "kh" only after the "kh" row has run, so it stays distinct from a
    // plain h.
    static const QList<QPair<QString, QString>> swaps = {
        {u"ph"_s, u"f"_s}, {u"ck"_s, u"k"_s}, {u"kh"_s, u"h"_s}, {u"c"_s, u"k"_s},  {u"q"_s, u"k"_s},  {u"w"_s, u"v"_s},
        {u"x"_s, u"ks"_s}, {u"z"_s, u"s"_s}, {u"y"_s, u"i"_s},  {u"ee"_s, u"i"_s}, {u"ea"_s, u"i"_s}, {u"oo"_s, u"u"_s},
        {u"ai"_s, u"i"_s}, {u"ei"_s, u"i"_s}, {u"ou"_s, u"u"_s}, {u"j"_s, u"dj"_s}};
    for (const auto& [from, to] : swaps) w.replace(from, to);
    // Runs of one letter collapse; a word-final "f" sounds "v".
    QString d;
    d.reserve(w.size());
    for (qsizetype i = 0; i < w.size(); ++i) {
        const QChar ch = w.at(i);
        // Runs after the swaps so that doubles they create collapse too, such as "cc" turned into
        // "kk". Repeated digits are kept: "100" must not become "10".
        if (!d.isEmpty() && ch == d.back() && ch.unicode() >= u'a' && ch.unicode() <= u'z') continue;
        d += ch;
    }
    for (qsizetype i = 0; i < d.size(); ++i) {
        if (d.at(i) == u'f' && (i + 1 == d.size() || d.at(i + 1) == u' ')) d[i] = u'v';
    }
    QStringList pieces = d.split(u' ', Qt::SkipEmptyParts);
    for (QString& piece : pieces) {
        // Drops a final e that the silent e rule did not handle. Words of up to three letters keep
        // theirs, so "the" is unchanged.
        if (piece.size() > 3 && piece.endsWith(u'e')) piece.chop(1);
    }
    return pieces.join(u' ');
}

// Edit distance computed with two rows instead of a full table. A result above `limit` means only
// "too far" and need not be the true distance. The rows are kept per thread so that scanning the
// catalogue does not allocate for each pair.
int boundedLevenshtein(QStringView a, QStringView b, int limit) {
    const int n = int(a.size()), m = int(b.size());
    // The distance can never be smaller than the difference in length.
    if (std::abs(n - m) > limit) return limit + 1;
    thread_local std::vector<int> prev, cur;
    prev.resize(size_t(m) + 1);
    cur.resize(size_t(m) + 1);
    for (int j = 0; j <= m; ++j) prev[size_t(j)] = j;
    for (int i = 1; i <= n; ++i) {
        cur[0] = i;
        int least = i;
        const QChar ai = a[i - 1];
        for (int j = 1; j <= m; ++j) {
            const int v = std::min({prev[size_t(j)] + 1, cur[size_t(j) - 1] + 1,
                                    prev[size_t(j) - 1] + (ai == b[j - 1] ? 0 : 1)});
            cur[size_t(j)] = v;
            least = std::min(least, v);
        }
        // The smallest value of a row never falls from one row to the next, so once it exceeds the
        // limit the final distance must as well.
        if (least > limit) return limit + 1;
        std::swap(prev, cur);
    }
    // The swap at the end of each round leaves the finished row in `prev`, not in `cur`.
    return prev[size_t(m)];
}

bool SkinMatch::starred() const {
    return isKnifeWeapon(weapon) || weapon.contains(u"Gloves"_s) || weapon.contains(u"Wraps"_s);
}

// A wear passed in wins over the match's own; with neither there are no brackets. If both flags
// are set, StatTrak is shown and Souvenir is not.
QString SkinMatch::fullName(const std::optional<QString>& wearShown) const {
    QString name;
    if (starred()) name += u"★ "_s;
    if (statTrak) {
        name += u"StatTrak™ "_s;
    } else if (souvenir) {
        name += u"Souvenir "_s;
    }
    name += base();
    const std::optional<QString> shown = wearShown ? wearShown : wear;
    if (shown) name += u" ("_s + *shown + u")"_s;
    return name;
}

// Passing an empty value clears the wear in the copy. `fullName` cannot do that, as an empty
// argument there falls back to the stored wear.
SkinMatch SkinMatch::withWear(const std::optional<QString>& newWear) const {
    SkinMatch m = *this;
    m.wear = newWear;
    return m;
}

SkinCatalog::SkinCatalog(const QStringList& keys) {
    _skins.reserve(size_t(keys.size()));
    for (const QString& key : keys) {
        const qsizetype bar = key.indexOf(u" | "_s);
        // A name without the separator has no finish to match and is left out.
        if (bar < 0) continue;
        Skin s;
        s.weapon = key.left(bar);
        s.finish = key.mid(bar + 3);
        // A finish may itself contain the separator; the parts are joined by a blank so that they
        // become separate words of the key.
        s.key = phonetic(englishSound(s.finish.split(u" | "_s).join(u' ')));
        s.squashed = QString(s.key).remove(u' ');
        s.keyWords = s.key.split(u' ', Qt::SkipEmptyParts);
        for (const QString& w : s.keyWords) {
            // Only words of four or more sounds may later stand for the whole name on their own;
            // shorter ones would match too many requests.
            if (w.size() >= 4) s.longWords.append(w);
        }
        // Hyphens become blanks, so "AK-47" is stored as "ak 47" here and as "ak47" in the
        // squashed form. `passesKinds` tries both.
        s.weaponWords = s.weapon.toLower().replace(u'-', u' ');
        s.weaponWordsSquashed = QString(s.weaponWords).remove(u' ');
        s.isKnife = isKnifeWeapon(s.weapon);
        s.rank = rankOf(s.weapon, s.finish);
        _skins.push_back(std::move(s));
    }
}

// The first finished load is kept for the rest of the process and handed to later callers. `kept`
// is set only after the names have arrived, so an exception during the wait leaves it empty and
// the next call loads again.
QCoro::Task<std::shared_ptr<SkinCatalog>> SkinCatalog::load() {
    static std::shared_ptr<SkinCatalog> kept;
    if (kept) co_return kept;
    const QStringList names = co_await SkinData::shared().skinRarityNames();
    auto built = std::make_shared<SkinCatalog>(names);
    kept = built;
    co_return built;
}

// One fitting kind is enough. An empty list gives false, which is why callers test for emptiness
// first and treat it as no restriction.
bool SkinCatalog::passesKinds(const Skin& skin, const QStringList& kinds) const {
    for (const QString& kind : kinds) {
        if (skin.weaponWords.contains(kind)) return true;
        if (skin.weaponWordsSquashed.contains(QString(kind).remove(u' '))) return true;
    }
    return false;
}

namespace {
// Words typed around a name that belong to no name: a name that resolves only once they are
// dropped is still the name asked for.
const QRegularExpression& fillerWords() {
    static const QRegularExpression re = rx(
        uR"~((^|[^\p{L}\p{N}])(щас|ща|сейчас|ну|вот|короче|плиз|пж|пожалуйста|now|please|for|history|chart|истори\p{L}*|график\p{L}*|цен|після|польових|випробувань)(?![\p{L}\p{N}]))~"_s,
        true);
    return re;
}
}  // namespace

// Makes up to four attempts, from strict to lenient: the text as typed, with Russian case endings
// cut, without filler words, and with both. The earlier attempts go first so that a name which
// happens to contain a filler word or an ending is tried whole.
std::optional<SkinMatch> SkinCatalog::resolve(const QString& text) {
    if (auto it = _cacheIndex.find(text); it != _cacheIndex.end()) {
        // Moves the entry to the back as the most recently used. Splicing relinks the list node
        // without invalidating its iterator, so the index needs no update.
        _cache.splice(_cache.end(), _cache, it.value());
        return it.value()->second;
    }
    std::optional<SkinMatch> found = resolveOnce(text);
    if (!found) found = resolveOnce(text, true);
    if (!found) {
        const QString plain = replaceWords(u' ' + lowerWords(text) + u' ', fillerWords(), u" "_s);
        // If no filler was dropped, the text equals what was already tried and further attempts
        // could not differ.
        if (plain.simplified() != lowerWords(text).simplified()) {
            found = resolveOnce(plain);
            if (!found) found = resolveOnce(plain, true);
        }
    }
    if (_cache.size() >= size_t(kCacheLimit)) {
        // The front is the entry unused for longest. Its key is read from the list node, so the
        // index entry has to go before the node does.
        _cacheIndex.remove(_cache.front().first);
        _cache.pop_front();
    }
    // An empty result is stored too, which spares a repeated unknown text the full scan.
    _cache.emplace_back(text, found);
    _cacheIndex.insert(text, std::prev(_cache.end()));
    return found;
}

// Each recognised part is noted and blanked out in turn, until only the finish should remain in
// `t`. `padded` keeps the full request because the deal words tested further down are removed from
// `t` by the stop list. With `endings` set, case endings are cut before the sound key is built.
std::optional<SkinMatch> SkinCatalog::resolveOnce(const QString& text, bool endings) const {
    const auto& c = cp();
    const QString padded = u' ' + lowerWords(text) + u' ';
    QString t = padded;
    QStringList kinds;
    std::optional<QString> wear;
    for (const ThingWord& row : kThingWordRx()) {
        if (!row.re.match(t).hasMatch()) continue;
        addOnce(kinds, row.name);
        t = replaceWords(t, row.re, u" "_s);
    }
    bool knifeOnly = false;
    if (c.knifeWord.match(t).hasMatch()) {
        t = replaceWords(t, c.knifeWord, u" "_s);
        // The general word for a knife restricts the search only when no particular weapon was
        // named.
        knifeOnly = kinds.isEmpty();
    }
    if (c.gloves.match(t).hasMatch()) {
        t = replaceWords(t, c.gloves, u" "_s);
        bool typed = false;
        // The kinds are looked for only after a glove word was found. Otherwise "спорт" in
        // "кровавый спорт" would be taken for sport gloves instead of reaching the Bloodsport row.
        for (const auto& [re, kind] : c.gloveKinds) {
            if (!re.match(t).hasMatch()) continue;
            addOnce(kinds, kind);
            t = replaceWords(t, re, u" "_s);
            typed = true;
        }
        // Without a particular kind both words are needed, since the name "Hand Wraps" does not
        // contain "gloves".
        if (!typed) {
            addOnce(kinds, u"gloves"_s);
            addOnce(kinds, u"wraps"_s);
        }
    }
    static const QHash<QString, QString> wearNames = {{u"FN"_s, u"Factory New"_s},  {u"MW"_s, u"Minimal Wear"_s},
                                                      {u"FT"_s, u"Field-Tested"_s}, {u"WW"_s, u"Well-Worn"_s},
                                                      {u"BS"_s, u"Battle-Scarred"_s}};
    for (const WearWord& row : kWearWordRx()) {
        if (!row.re.match(t).hasMatch()) continue;
        // The first wear found wins, but the words of later ones are still removed so that they do
        // not spoil the key.
        if (!wear) wear = wearNames.value(row.code);
        t = replaceWords(t, row.re, u" "_s);
    }
    if (!wear && c.posh.match(t).hasMatch()) wear = u"Well-Worn"_s;
    t = replaceWords(t, c.posh, u" "_s);
    const bool statTrak = c.stat.match(t).hasMatch();
    t = replaceWords(t, c.stat, u" "_s);
    const bool souvenir = c.souv.match(t).hasMatch();
    t = replaceWords(t, c.souv, u" "_s);
    for (const auto& [re, words] : c.byMeaning) t = replaceWords(t, re, words);
    t = replaceWords(t, c.stop, u" "_s);
    t.replace(c.digits, u" "_s);
    if (endings) {
        const QString cut = replaceMatches(t, c.ending, [](const QRegularExpressionMatch& m) -> QString { return m.captured(1); });
        // With nothing to cut, this pass would repeat the one without `endings`.
        if (cut == t) return std::nullopt;
        t = cut;
    }
    const QString key = phonetic(englishSound(t));
    const QString req = QString(key).remove(u' ');
    const int n = int(req.size());
    if (n < 3) return std::nullopt;
    // False when a single word is left and the request speaks of deals. Then neither a prefix nor
    // one word of a name is enough, and only likeness to the whole finish counts.
    const bool loose = !(!key.contains(u' ') && c.dealTalk.match(padded).hasMatch());
    // A named weapon narrows the candidates, so a weaker likeness is accepted.
    const double threshold = (!kinds.isEmpty() || knifeOnly) ? 0.74 : 0.86;
    constexpr double eps = 0.000000001;
    const Skin* best = nullptr;
    double bestScore = 0;
    for (const Skin& s : _skins) {
        if (s.squashed.isEmpty()) continue;
        if (knifeOnly) {
            if (!s.isKnife) continue;
        } else if (!kinds.isEmpty() && !passesKinds(s, kinds)) {
            continue;
        }
        const double bar = std::max(threshold, bestScore);
        // A prefix scores exactly the stricter threshold: just enough to be accepted, yet any
        // closer likeness beats it.
        double score = loose && n >= 4 && s.squashed.startsWith(req) ? 0.86 : 0;
        const int m = int(s.squashed.size());
        const int big = std::max(n, m);
        // The lengths alone cap the score, so hopeless pairs skip the distance. The limit is
        // rounded up: with a bar of 0.86 and 10 letters it is 2, and a distance of 2 scores 0.8,
        // which the final threshold still turns down.
        if (1.0 - double(std::abs(n - m)) / big >= bar - eps) {
            const int d = boundedLevenshtein(req, s.squashed, int(std::ceil((1 - bar) * big)));
            score = std::max(score, 1.0 - double(d) / big);
        }
        if (loose && n >= 4) {
            for (const QString& w : s.longWords) {
                // A single word counts for at most 0.92, so an exact full name stays ahead. The
                // bar is divided by the same factor to compare on the word's own scale: 0.86
                // becomes about 0.935. Above 1 not even a perfect word could help.
                const double wordBar = std::max(score, bar) / 0.92;
                if (wordBar > 1) continue;
                const int len = int(w.size());
                const int h = std::max(n, len);
                if (1.0 - double(std::abs(n - len)) / h < wordBar - eps) continue;
                const int d = boundedLevenshtein(req, w, int(std::ceil((1 - wordBar) * h)));
                score = std::max(score, (1.0 - double(d) / h) * 0.92);
            }
        }
        if (score > bestScore + eps) {
            best = &s;
            bestScore = score;
        } else if (best && std::abs(score - bestScore) <= eps && score > 0 && s.rank < best->rank) {
            best = &s;
            bestScore = score;
        }
    }
    // `best` may hold a candidate below the threshold, because the first score above zero is
    // taken, so the check is needed here as well.
    if (!best || bestScore < threshold) return std::nullopt;
    return SkinMatch{best->weapon, best->finish, wear, statTrak, souvenir, bestScore};
}

// Completes only the word being typed, so text ending in a blank gives nothing. Earlier words
// serve just to narrow the weapon. The last word must consist of at least three letters, not be a
// stop word, and still have three sounds in its key.
QStringList SkinCatalog::startingWith(const QString& input) const {
    if (input.isEmpty() || input.back().isSpace()) return {};
    const auto& c = cp();
    const QStringList pieces = lowerWords(input).split(c.blanks, Qt::SkipEmptyParts);
    if (pieces.isEmpty()) return {};
    const QString word = pieces.back();
    if (!c.typedWord.match(word).hasMatch()) return {};
    if (c.stop.match(u' ' + word + u' ').hasMatch()) return {};
    const QString prefix = phonetic(englishSound(word)).remove(u' ');
    if (prefix.size() < 3) return {};
    const QString earlier = u' ' + pieces.mid(0, pieces.size() - 1).join(u' ') + u' ';
    QStringList kinds;
    for (const ThingWord& row : kThingWordRx()) {
        if (row.re.match(earlier).hasMatch()) addOnce(kinds, row.name);
    }
    std::vector<const Skin*> kept;
    for (const Skin& s : _skins) {
        if (!kinds.isEmpty() && !passesKinds(s, kinds)) continue;
        // The prefix may open the whole squashed name, running across its word breaks, or any
        // single word of it.
        const bool fits = s.squashed.startsWith(prefix) ||
                          std::any_of(s.keyWords.begin(), s.keyWords.end(), [&](const QString& w) { return w.startsWith(prefix); });
        if (fits) kept.push_back(&s);
    }
    // Better rank first, then the shorter finish, then the alphabet, so the three names offered do
    // not depend on catalogue order.
    std::stable_sort(kept.begin(), kept.end(), [](const Skin* a, const Skin* b) {
        if (a->rank != b->rank) return a->rank < b->rank;
        if (a->finish.size() != b->finish.size()) return a->finish.size() < b->finish.size();
        return (a->weapon + a->finish) < (b->weapon + b->finish);
    });
    QStringList names;
    for (const Skin* s : kept) {
        if (names.size() >= 3) break;
        const QString name = s->weapon + u" | "_s + s->finish;
        if (!names.contains(name)) names.append(name);
    }
    return names;
}

// Pairs each name with the whole input after accepting it: "сколько редл" offers "AK-47 | Redline"
// with the text "сколько AK-47 | Redline ". Everything up to the last blank is kept as typed, and
// the added blank ends the word, so the accepted text yields no further completions. A null
// catalogue gives an empty list.
QList<QPair<QString, QString>> skinCompletionsFor(const QString& input, const SkinCatalog* catalog) {
    if (!catalog) return {};
    QList<QPair<QString, QString>> out;
    qsizetype lastBlank = -1;
    for (qsizetype i = input.size() - 1; i >= 0; --i) {
        if (input.at(i).isSpace()) {
            lastBlank = i;
            break;
        }
    }
    const QString head = lastBlank < 0 ? QString() : input.left(lastBlank + 1);
    for (const QString& name : catalog->startingWith(input)) out.append({name, head + name + u' '});
    return out;
}

}  // namespace quandrel
