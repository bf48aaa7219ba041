/*
 * Reads short Russian, Ukrainian and English chat phrases with one shared set of patterns, built
 * on first use. The readers first bring the text to a comparable form, then either look for known
 * words or erase them and judge by what is left. Follow-ups are completed from the remembered skin
 * or the last question, and the same detail patterns that recognise a new period or price bound
 * also remove the old one it replaces. Account names are tried as whole labels, then in declined
 * forms, then by parts, and the first stage that settles it ends the search.
 */
#include <algorithm>
#include "shell/answers/market/router_readers.h"

#include <QRegularExpression>
#include <array>

#include "shell/answers/account/order_accounts.h"
#include "shell/words/intent_query.h"
#include "shell/words/item_quality.h"
#include "shell/live/live_figures.h"
#include "shell/words/venue_wish.h"
#include "shell/words/word_text.h"
#include "utils/decimal_reading.h"
#include "utils/patterns.h"
#include "utils/skin_name.h"

using namespace Qt::StringLiterals;

namespace quandrel {
namespace {

// The positions in `details` are a contract: `detailRx` hands them out by number and `merged`
// walks them by number, so a pattern can't be moved without changing both.
struct ReaderPatterns {
    QRegularExpression greetingLead, followWord, littleWords, wordRun, leftovers, moreOf, statWord,
        sum, stopWords, stopFiller, nonWord, blanks;
    std::array<QRegularExpression, 7> details;
};

// Compiled once, on the first call; the language guarantees a single initialisation even with
// several threads. The references handed out stay valid until the program ends.
const ReaderPatterns& rp() {
    static const ReaderPatterns p = [] {
        ReaderPatterns r;
        // The check for a following letter keeps short greetings from biting into longer words:
        // "ку" is not cut from "купить". Punctuation and blanks after the greeting go with it.
        r.greetingLead = rx(uR"~(^\s*(привет\p{L}*|прив|здравствуй\p{L}*|здрасьте|здаров\p{L}*|здорово|хай|хаюшки|салют|хелло\p{L}*|хеллоу|хэллоу|добр\p{L}*\s+(день|утро|вечер|ночи|времени\s+суток)|доброго\s+(дня|утра|вечера|времени(\s+суток)?)|салам|hello|hi|hey|good\s+(morning|afternoon|evening)|привіт|вітаю|добрий\s+(день|вечір|ранок)|пожалуйста|пожалуйсто|плиз|пж|please|слушай(те)?|слухай|короче|итак|так вот|эй|йо|ку|спасибо(\s+заранее)?|спс|заранее спасибо)(?![\p{L}])[\s,!.)…:;-]*)~"_s,
                            true);
        r.followWord = rx(uR"~(^(а|и|ну|ещё|еще|теперь|тогда|а если|а для|а что если|what about|and|also)(?![\p{L}])\s*)~"_s);
        // The character before a word is consumed but the one after is only looked at, so in " а
        // за " both words match, each with the space in front of it.
        r.littleWords = rx(uR"~((^|[^\p{L}])(а|и|ну|ещё|еще|теперь|тогда|если|для|за|на|в|во|по|от|до|только|с|со|что|покажи|давай|топ|штук|шт|больше|стат\p{L}*|stattrak|сувенир\p{L}*|стим\p{L}*|steam|лис\p{L}*|маркет\p{L}*|а что|какие|какая|какой)(?![\p{L}]))~"_s);
        r.wordRun = rx(uR"~([\p{L}\p{N}]+)~"_s);
        r.leftovers = rx(uR"~([\d\s%.,?!:-]+)~"_s);
        // Anchored at both ends: "ещё" alone asks for more, "ещё ножи" does not.
        r.moreOf = rx(uR"~(^(ещё|еще|больше|покажи (ещё|еще|больше)|more)$)~"_s);
        r.statWord = rx(uR"~((стат|stattrak))~"_s);
        // The whole number with its blanks and marks, never a tail of one ("1,500.50", "1e3").
        r.sum = rx(uR"~((?<![\p{L}\d.,])(\d(?:\d|\s(?=\d)|[.,](?=\d))*)(?!\d|[.,]\d|\s\d)\s*(к|k|тыс\p{L}*)?\s*(?:руб\p{L}*|р\.?|₽|rub\p{L}*)?(?![\p{L}\d]))~"_s);
        // The hyphen in the closing check keeps "стоп-лосс" from being read as an order to stop.
        r.stopWords = rx(uR"~((?:^|[^\p{L}])(?:останови(?:ть|те)?|остановись|стоп|выключи(?:ть|те)?|stop)(?![\p{L}\-]))~"_s);
        r.stopFiller = rx(uR"~((?:^|[^\p{L}])(?:бот\p{L}*|bot|все|всё|всех|везде|полностью|целиком|аккаунты|аккаунтов|аккаунтах|акки|торговл\p{L}*|работу|продажи|пожалуйста|плиз|please|мне|давай|давайте|срочно|сейчас|быстро|на|в|у|по|the|all|everything|now|accounts|trading)(?![\p{L}]))~"_s);
        r.nonWord = rx(uR"~([^\p{L}\p{N}]+)~"_s);
        r.blanks = rx(uR"~(\s+)~"_s);
        // A number in digits or in words up to ten. It is built apart because the period pattern
        // uses it twice.
        const QString count = uR"~((?:\d+|(?:один|одну|одни|два|две|пару|пара|три|четыре|пять|шесть|семь|восемь|девять|десять)(?![\p{L}])))~"_s;
        // The count is optional both before "назад" and after "за", so "3 дня назад", "день
        // назад", "за 2 недели" and "за неделю" all match.
        r.details[0] = rx(uR"~((?:за|в|во)\s+(?:январ[ьяе]|феврал[ьяе]|март[ае]?|апрел[ьяе]|ма[йяе]|июн[ьяе]|июл[ьяе]|август[ае]?|сентябр[ьяе]|октябр[ьяе]|ноябр[ьяе]|декабр[ьяе])(?![\p{L}])|на этой неделе|за эту неделю|с начала недели|на прошлой неделе|за прошлую неделю|прошлую неделю|на выходных|в выходные|за выходные|в прошлом месяце|за прошлый месяц|в этом месяце|за этот месяц|с начала месяца|(?:с|со)\s+(?:понедельник\p{L}*|вторник\p{L}*|сред[ыуа]|четверг\p{L}*|пятниц\p{L}*|суббот\p{L}*|воскресень\p{L}*)|позавчера|(?:)~"_s +
                          count + uR"~(\s*)?(?:дн\p{L}*|день|сут\p{L}*)\s+назад|за\s*)~"_s + count +
                          uR"~(?\s*(дн\p{L}*|день|сутки|недел\p{L}*|месяц\p{L}*|год\p{L}*)|сегодня|вчера)~"_s);
        // The closing check refuses a number that goes on into a percent: "до 20%" is no price
        // bound and is left to the next pattern.
        r.details[1] = rx(uR"~((до|от|дешевле|дороже|не дороже|меньше|больше|max|макс\p{L}*|min|мин\p{L}*)\s*\d[\d\s]*(?:[.,]\d+)?\s*(к|k|тыс\p{L}*)?\s*(?:руб\p{L}*|р\.?|₽)?(?![\p{L}\d.,%]|\s*(?:%|процент)))~"_s);
        r.details[2] = rx(uR"~(\d+(?:[.,]\d+)?\s*(%|процент\p{L}*))~"_s);
        r.details[3] = rx(uR"~((дешев\p{L}*|недорог\p{L}*|дорог\p{L}*|ходов\p{L}*|популярн\p{L}*|ликвидн\p{L}*|(по)?быстр\p{L}*(\s+продающ\p{L}*)?|лучш\p{L}*|по\s*процент\p{L}*))~"_s);
        r.details[4] = rx(uR"~((нож\p{L}*|перчат\p{L}*|обмотк\p{L}*|стикер\p{L}*|наклейк\p{L}*|кейс\p{L}*|граффити))~"_s);
        r.details[5] = kVenuePhraseRx();
        r.details[6] = kQualityDetailRx();
        return r;
    }();
    return p;
}

// An unrecognised wear text comes back unchanged, so it is never lost from a composed question.
QString shortWear(const QString& wear) {
    for (const SkinExterior e : {SkinExterior::factoryNew, SkinExterior::minimalWear, SkinExterior::fieldTested,
                                 SkinExterior::wellWorn, SkinExterior::battleScarred})
        if (wear == exteriorLabel(e)) return exteriorCode(e);
    return wear;
}

bool anyThingWord(const QString& text) {
    for (const ThingWord& w : kThingWordRx())
        if (w.re.match(text).hasMatch()) return true;
    return false;
}

bool anyWearWord(const QString& text) {
    for (const WearWord& w : kWearWordRx())
        if (w.re.match(text).hasMatch()) return true;
    return false;
}

QString withoutThingWords(QString text) {
    for (const ThingWord& w : kThingWordRx()) text = replaceWords(text, w.re, u" "_s);
    return text;
}

// Labels this short or this common turn up in ordinary phrases and would match by accident.
// Expects the label already in lower case.
bool neverNamesAccount(const QString& label) {
    return label.size() < 3 || label == u"бот"_s || label == u"bot"_s || label == u"акк"_s || label == u"main"_s;
}

}  // namespace

const QRegularExpression& followWordRx() { return rp().followWord; }
const QRegularExpression& littleWordsRx() { return rp().littleWords; }
// A kind out of range takes the nearest pattern: -1 gives 0 and 9 gives 6.
const QRegularExpression& detailRx(int kind) { return rp().details[static_cast<size_t>(std::clamp(kind, 0, 6))]; }

// Each pass peels one greeting, up to three, so "привет, слушай, покажи ножи" ends as "покажи
// ножи". A pass that would leave fewer than two words is not applied: "привет ножи" stays whole.
QString withoutGreeting(const QString& text) {
    QString current = text;
    for (int pass = 0; pass < 3; ++pass) {
        const auto m = rp().greetingLead.match(matchableText(current));
        if (!m.hasMatch() || m.capturedLength() == 0) break;
        // The offset was found in the matchable form but cuts the original text, so this relies on
        // `matchableText` keeping character positions.
        const QString rest = current.mid(m.capturedEnd()).trimmed();
        qsizetype words = 0;
        for (auto it = rp().wordRun.globalMatch(rest); it.hasNext() && words < 2; it.next()) ++words;
        if (words < 2) break;
        current = rest;
    }
    return current;
}

// Erases each known detail and checks that nothing is left. A bare number, or a text with nothing
// readable in it, therefore also gives true.
bool onlyDetail(const QString& text) {
    const ReaderPatterns& p = rp();
    QString t = u" "_s + matchableText(readablePart(text)) + u" "_s;
    // The details must go before the little words. Those include "за" and "до", and without them
    // "неделю" or "500" would no longer be recognised as a period or a bound.
    for (const QRegularExpression& d : p.details) t.replace(d, u" "_s);
    t = withoutThingWords(t);
    for (const WearWord& w : kWearWordRx()) t = replaceWords(t, w.re, u" "_s);
    t = replaceWords(t, p.littleWords, u" "_s);
    t.remove(p.leftovers);
    return t.isEmpty();
}

// Two ways to complete a follow-up: with a remembered skin under the "skin" or "history" topic a
// new question is composed from the skin's parts; otherwise the last question is edited and the
// addition put at its end.
std::optional<QString> merged(const FollowUpMemory& memory, const QString& text) {
    const ReaderPatterns& p = rp();
    QString addition = matchableText(readablePart(text));
    if (const auto m = p.followWord.match(addition); m.hasMatch()) addition.remove(m.capturedStart(), m.capturedLength());
    addition = addition.trimmed();

    const std::optional<QString>& topic = memory.topic;
    if ((topic == u"skin"_s || topic == u"history"_s) && memory.lastSkin) {
        const SkinMatch& skin = *memory.lastSkin;
        const bool thing = anyThingWord(addition);
        const bool wear = anyWearWord(addition);
        const bool statTrak = skin.statTrak || p.statWord.match(addition).hasMatch();
        // A wear named in the follow-up wins; the remembered one is filled in only when none is
        // said.
        const QString wearWords = wear || !skin.wear ? QString() : u" "_s + shortWear(*skin.wear);
        const QString prefix = QString(statTrak ? u"stattrak "_s : QString()) + (skin.souvenir ? u"souvenir "_s : QString());
        const bool period = p.details[0].match(addition).hasMatch();
        if (!period && (topic == u"skin"_s || thing)) {
            // The named thing takes the weapon's place while the finish stays, which asks for the
            // same finish on something else.
            if (thing) return QString(prefix + addition + u" "_s + skin.finish + wearWords);
            return QString(prefix + skin.weapon + u" "_s + skin.finish + wearWords + u" "_s + addition);
        }
        // Reached when a period is said, even under the "skin" topic, or when a history follow-up
        // names no thing. The period comes from the addition, else from the last question, else it
        // is a month.
        QString out = u"как менялась цена "_s + prefix + skin.weapon + u" "_s + skin.finish + wearWords + u" "_s + addition;
        if (!period) {
            const auto said = memory.lastQuestion ? p.details[0].match(*memory.lastQuestion) : QRegularExpressionMatch();
            out += u" "_s + (said.hasMatch() ? said.captured(0) : u"за месяц"_s);
        }
        return out;
    }
    if (!memory.lastQuestion) return std::nullopt;
    QString last = *memory.lastQuestion;
    // "ещё" alone is itself a follow word, so the drop above leaves nothing to test.
    const bool more = p.moreOf.match(addition).hasMatch() ||
                      (addition.isEmpty() && p.moreOf.match(matchableText(text).trimmed()).hasMatch());
    if (more) return QString(last + u" топ 10"_s);

    const VenueWish wish = readVenueWish(addition);
    if (!wish.isEmpty()) {
        // The old venues must be read before the next line strips them from the question. The
        // resulting list is then written once, into the addition, so the joined text does not name
        // venues twice.
        const QStringList venues = wish.applyTo(parseDeal(last).venues);
        last = withoutVenueWords(last);
        addition = QString(withoutVenueWords(addition) + u" "_s + VenueWish::wordsFor(venues)).trimmed();
    }
    if (readItemQuality(addition).isNotEmpty()) last = withoutQualityWords(last);
    QString work = addition;
    // A matched detail is erased from `work` so that a later pattern can't claim the same words.
    // "лучшие до 1000" followed by "дешевле 500" gives "лучшие дешевле 500": the bound takes
    // "дешевле" first, so the sort pattern finds nothing and the old "лучшие" survives. `addition`
    // itself stays whole for the join.
    for (const int i : {2, 0, 1, 3, 4, 5}) {
        const QRegularExpression& d = p.details[static_cast<size_t>(i)];
        if (!d.match(work).hasMatch()) continue;
        last.replace(d, u" "_s);
        work.replace(d, u" "_s);
    }
    if (mentionsThings(addition)) last = withoutThingWords(last);
    last.replace(p.blanks, u" "_s);
    return QString(last.trimmed() + u" "_s + addition).trimmed();
}

QString skinWords(const SkinMatch& skin) {
    QString out;
    if (skin.statTrak) out += u"stattrak "_s;
    if (skin.souvenir) out += u"souvenir "_s;
    out += skin.weapon + u" "_s + skin.finish;
    if (skin.wear) out += u" "_s + shortWear(*skin.wear);
    return out;
}

// In the first stage the first account in store order wins if several labels are said. The
// declined forms are looser, so there the match has to be unique.
std::optional<MarketAccount> accountNamed(const QString& heard, const LiveFigures& live) {
    const QString text = lowerWords(readablePart(heard));
    // A label must stand as a whole word, so "склад" is not found inside "склада"; that form is
    // left to the declined names.
    const QString before = u"(?:^|[^\\p{L}\\p{N}_])"_s;
    const QString after = u"(?![\\p{L}\\p{N}_])"_s;
    for (const MarketAccount& account : live.accounts) {
        const QString label = lowerWords(account.label);
        if (neverNamesAccount(label)) continue;
        if (rx(before + escapedPattern(label) + after).match(text).hasMatch()) return account;
    }
    // Case forms of a label («на долларовом», «со склада кейсов»); two accounts said alike name neither.
    AccountRefs refs;
    for (const MarketAccount& account : live.accounts) refs.append(AccountRef{account.id, account.label});
    std::optional<MarketAccount> declined;
    for (const MarketAccount& account : live.accounts) {
        if (neverNamesAccount(lowerWords(account.label))) continue;
        const QList<QRegularExpression> names = _declinedNamesOf(AccountRef{account.id, account.label}, refs);
        if (!std::any_of(names.cbegin(), names.cend(), [&](const QRegularExpression& n) { return n.match(text).hasMatch(); }))
            continue;
        // Leaving here also skips the search by parts, so an ambiguous name isn't settled by a
        // weaker match.
        if (declined) return std::nullopt;
        declined = account;
    }
    if (declined) return declined;
    // The pieces of a label name an account too; a label refused above stays refused.
    std::optional<MarketAccount> byPart = accountByPart(heard, live);
    if (byPart && neverNamesAccount(lowerWords(byPart->label))) return std::nullopt;
    return byPart;
}

std::optional<double> sumIn(const QString& text) {
    const auto m = rp().sum.match(matchableText(readablePart(text)));
    if (!m.hasMatch()) return std::nullopt;
    const std::optional<DecimalDigits> digits = readDecimalDigits(m.captured(1), SingleMark::guess);
    if (!digits) return std::nullopt;
    QString whole = digits->whole;
    QString fraction = digits->fraction;
    // "1,5 тыс": the thousands move the mark, so no rounding creeps in.
    if (m.capturedLength(2) > 0) {
        // Padding to three digits and moving them over multiplies by 1000 in text. Whole 1 and
        // fraction 5 become 1500; 2 and 3456 become 2345 with 6 left as the fraction; 15 without a
        // fraction becomes 15000.
        const QString moved = fraction.leftJustified(3, u'0');
        whole += moved.left(3);
        fraction = moved.mid(3);
    }
    bool ok = false;
    const double value = (fraction.isEmpty() ? whole : whole + u'.' + fraction).toDouble(&ok);
    if (!ok) return std::nullopt;
    return value;
}

// "останови всех ботов" leaves nothing and gives true; "останови склад" leaves "склад" and gives
// false. No stop word is required, so "все" alone also gives true: the caller must already know it
// is a stop order.
bool stopsEverything(const QString& heard) {
    QString t = matchableText(readablePart(heard));
    t.replace(rp().stopWords, u" "_s);
    t.replace(rp().stopFiller, u" "_s);
    t.replace(rp().nonWord, u" "_s);
    return t.trimmed().isEmpty();
}

}  // namespace quandrel
