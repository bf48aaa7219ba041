/*
 * Turns a typed request into a VenueWish and applies that wish to a list of venues.
 * normalVenueText evens out the spelling, tokensOf cuts the text into place names, words and
 * punctuation, and readVenueWish judges each run of place names by the words just before and after
 * it; feeWishOf then adds what the text says about fees. VenueWish resolves its three lists
 * through leftOf, where an excluded venue beats the other two. The word tables and patterns are
 * function statics, built on first use and only read afterwards. An empty venue list stands for
 * all venues, both going into applyTo and coming out of it.
 */
#include "shell/words/venue_wish.h"

#include <algorithm>
#include <cmath>

#include "shell/words/word_text.h"
#include "utils/server_hosts.h"

using namespace Qt::StringLiterals;

namespace quandrel {
namespace {

// One way of writing a place name. A weak row is a short stem, so a mention found by it counts in
// readVenueWish only when the words around it or the rest of the text support it.
struct VenueWordRow {
    QString pattern;
    QString id;  // "market" for the market rows
    bool weak = false;
    QRegularExpression re;
};

// ".com" of "lis-skins.com": the ending a row accepts after a venue's name.
QString endingOf(const QString& host) {
    const qsizetype dot = host.lastIndexOf(u'.');
    // The ending is escaped so that its dot matches a dot and nothing else. A host without a dot
    // gives an empty string, which leaves the optional group in the row's pattern with nothing to
    // add.
    return dot < 0 ? QString() : QRegularExpression::escape(host.mid(dot));
}

// Rows of one venue run from full names to weak stems, and several may hit the same stretch of
// text. acceptLongest settles that by length, and at equal length the earlier row wins, so row
// order matters for ties.
const QList<VenueWordRow>& venueRows() {
    static const QList<VenueWordRow> rows = [] {
        const QString lisEnd = u"(?:"_s + endingOf(kLisSkinsHost) + u"|"_s + endingOf(kLisSkinsSecondHost) + u")?"_s;
        const QString tradeEnd = u"(?:"_s + endingOf(kTradeitHost) + u")?"_s;
        QList<VenueWordRow> r = {
            {uR"~(l[iy]s{1,2}[\s\-_.]?s?k[iy]ns?)~"_s + lisEnd, u"lis-skins"_s, false, {}},
            {uR"~(л[иі]с{1,2}[\s\-]?с?к[иі]н\p{L}*)~"_s, u"lis-skins"_s, false, {}},
            {uR"~(скин[\s\-]?лис\p{L}*|skin[\s\-]?lis\p{L}*)~"_s, u"lis-skins"_s, false, {}},
            {uR"~(л[иіт]с{1,2}[\s\-]?с?к[иіт]н\p{L}*)~"_s, u"lis-skins"_s, false, {}},
            {u"lis"_s + lisEnd, u"lis-skins"_s, true, {}},
            {uR"~(лис(?:а|е|у|ом|ке|ка|ки|ику|ик|ы|ах|ку)?)~"_s, u"lis-skins"_s, true, {}},
            {uR"~(ліс(?:а|і|у|ом|ку|ці|ка)?)~"_s, u"lis-skins"_s, true, {}},
            {uR"~((?:trade[\s\-]?it)~"_s + tradeEnd + uR"~(|tradit|treidit|trejdit))~"_s, u"tradeit"_s, false, {}},
            {uR"~(тр[еэ]йд[\s\-]?[иі]т(?:а|е|у|ом|ы|і|еі)?(?:\.(?:gg|гг))?)~"_s, u"tradeit"_s, false, {}},
            {uR"~(тр[еэ]д[иі]т(?:а|е|у|ом|і)?)~"_s, u"tradeit"_s, false, {}},
            {uR"~(тр[еэ]йдик(?:а|е|у|ом|и|і)?|тредик(?:а|е|у|ом)?)~"_s, u"tradeit"_s, false, {}},
            {uR"~(wax[\s\-]?pe{1,2}r|vax[\s\-]?pe{1,2}r)~"_s, u"waxpeer"_s, false, {}},
            {uR"~(вакс[\s\-]?п[иіе]{1,2}р\p{L}*|ваксп\p{L}+)~"_s, u"waxpeer"_s, false, {}},
            {u"wax"_s, u"waxpeer"_s, true, {}},
            {uR"~(вакс(?:а|е|у|ом|ик|і)?)~"_s, u"waxpeer"_s, true, {}},
            {uR"~(aim[\s\-.]?market)~"_s, u"aim-market"_s, false, {}},
            {uR"~((?:аим|аім|эйм|ейм|айм)[\s\-.]?маркет\p{L}*)~"_s, u"aim-market"_s, false, {}},
            {u"aim"_s, u"aim-market"_s, true, {}},
            {uR"~((?:аим|аім)(?:а|е|у|ом|і)?)~"_s, u"aim-market"_s, true, {}},
            {uR"~((?:эйм|ейм|айм)(?:а|е|у|ом|і)?)~"_s, u"aim-market"_s, true, {}},
            {uR"~(avan(?:[\s\-.]?market)?)~"_s, u"avan"_s, false, {}},
            {uR"~(аван(?:а|е|у|ом|і)?(?:[\s\-.]?маркет\p{L}*)?)~"_s, u"avan"_s, false, {}},
        };
        for (VenueWordRow& row : r) {
            // Group 1 takes the character before the name and group 2 the name itself, so spansOf
            // must start at group 2. The look-ahead refuses a name that runs on into more letters
            // or digits, which keeps «лис» from being found inside «лист».
            row.re = rx(uR"~((^|[^\p{L}\p{N}])()~"_s + row.pattern + uR"~()(?![\p{L}\p{N}]))~"_s, true);
        }
        return r;
    }();
    return rows;
}

const QList<VenueWordRow>& marketRows() {
    static const QList<VenueWordRow> rows = [] {
        QString host = kMarketHost;
        const qsizetype dot = host.lastIndexOf(u'.');
        const QString withoutEnd = QRegularExpression::escape(host.left(dot));
        // The host is split at its last dot so that the ending can be optional: the address is
        // recognised with or without it.
        const QString address = withoutEnd + u"(?:"_s + QRegularExpression::escape(host.mid(dot)) + u")?"_s;
        QList<VenueWordRow> r = {
            {u"(?:"_s + address + uR"~(|csgo\.?market|market\s?cs(?:go|2)?|cs\s?go\s?tm|csgotm))~"_s, u"market"_s, false, {}},
            {uR"~(маркет(?:а|е|у|ом|ы|і)?(?:\s(?:кс|ксго|csgo|cs|кс2|cs2))?|маркет\s?кс\p{L}*)~"_s, u"market"_s, false, {}},
            {u"market"_s, u"market"_s, true, {}},
            {u"тм|tm"_s, u"market"_s, true, {}},
        };
        for (VenueWordRow& row : r) {
            // Unlike the venue rows, a dot right after the name also blocks the match, so "market"
            // in "market.foo" is no mention of the market. placesIn blanks sentence-ending dots
            // first because of this rule.
            row.re = rx(uR"~((^|[^\p{L}\p{N}])()~"_s + row.pattern + uR"~()(?![\p{L}\p{N}.]))~"_s, true);
        }
        return r;
    }();
    return rows;
}

// The outer group keeps the "|" of the rows together. Without it, the lead words that phraseOf
// puts in front would belong to the first alternative alone.
QString joinedAlt(const QList<VenueWordRow>& rows) {
    QStringList parts;
    for (const VenueWordRow& r : rows) parts.append(r.pattern);
    return u"(?:"_s + parts.join(u'|') + u")"_s;
}

// Matches a whole detail around the names: a lead word and a preposition before each name, names
// chained by commas or conjunctions, and one closing word. Cutting «без лиса и авана» thus takes
// «без» and «и» along instead of leaving them stranded in the text.
QString phraseOf(const QString& alt) {
    const QString lead =
        uR"~((?:без|безо|кроме|исключая|исключи\p{L}*|убери|убрать|удали\p{L}*|верни\p{L}*|добавь|включи\p{L}*|не|ни|только|лишь|можно и|давай и|и|without|except|excluding|exclude|no|not|only|just|add|include|тільки|лише|крім|окрім|додай|поверни))~"_s;
    const QString prep = uR"~((?:на|с|со|у|через|из|from|on|at|via|з|зі|із))~"_s;
    const QString tail =
        uR"~((?:не\s+\p{L}+|тоже(?:\s+можно)?|можно|обратно|снова|мимо|исключи\p{L}*|убери|too|also|back|теж|знову))~"_s;
    return u"(?:"_s + lead + uR"~(\s+)?(?:)~"_s + prep + uR"~(\s+)?)~"_s + alt + uR"~((?:\s*(?:,|и|или|ни|and|or)\s*(?:)~"_s +
           lead + uR"~(\s+)?(?:)~"_s + prep + uR"~(\s+)?)~"_s + alt + uR"~()*(?:\s+)~"_s + tail + u")?"_s;
}

// Serves the phrases that are found or cut as a whole; whether a wish is for any venue is decided
// by the separate anyVenue pattern in vw(). A new wording has to go into both to be read and cut
// alike.
const QString& anyVenuePhrase() {
    static const QString p =
        uR"~((?:(?:на|по)\s+(?:любой|любом|любых|всех|всем|других|остальных)\s+(?:площадк\p{L}*|сайт\p{L}*)|(?:други\p{L}*|остальн\p{L}*|прочи\p{L}*|все)\s+площадк\p{L}*|other venues|везде|всюду|где угодно|anywhere|everywhere|on any venue|any venue|all venues|усюди|скрізь))~"_s;
    return p;
}

// Takes the number and its percent sign too, so cutting «с комиссией до 2%» leaves no stray "2%"
// behind. The meaning of the fee is read by feeWishOf with patterns of its own.
const QString& feePhrase() {
    static const QString p =
        uR"~((?:(?:без\s+)?(?:площадок\s+)?(?:с|где|with)\s+(?:\p{L}+\s+)?(?:комисси\p{L}*|fees?)(?:\s+(?:поменьше|пониже|меньше|ниже|больше|выше|от|до|under|below|over))?(?:\s*\d+(?:[.,]\d+)?\s*%)?|без\s+(?:\p{L}+\s+)?комисси\p{L}*(?:\s*\d+(?:[.,]\d+)?\s*%)?))~"_s;
    return p;
}

struct VenueWords {
    QRegularExpression weakOk, onlyPre, backPre, backPost, negPre, negPost, fillPre, prep, conj, buying, selling,
        permission, politeness, want, wantChain, negation, anyVenue, feeWord, feeNumber, withoutFee, highFee, lowFee,
        feeOver, minimal, strictlyLess, phrase, phraseAll, letterRun, cyrillic, latin, wordPiece, wordStart, endDot,
        blanks;
};

// Patterns that begin with ^ and end with $ are tested against one token, those that only begin
// with ^ against the words after a group, and the unanchored ones against the whole text. Moving a
// word between these kinds changes what it is compared with.
const VenueWords& vw() {
    static const VenueWords w = [] {
        VenueWords v;
        // The weak spellings that a buying request alone is enough to confirm. "aim", "market",
        // «тм» and «эйм» are weak too but absent here, so they need a word next to them.
        v.weakOk = rx(uR"~(^(лис\p{L}*|lis\S*|ліс\p{L}*|вакс\p{L}*|wax|аим\p{L}*|аім\p{L}*)$)~"_s);
        v.onlyPre = rx(uR"~(^(только|лишь|исключительно|чисто|сугубо|only|just|exclusively|solely|тільки|лише|виключно)$)~"_s);
        v.backPre = rx(
            uR"~(^(верн\p{L}*|обратно|добав\p{L}*|включи\p{L}*|подключи\p{L}*|поверни\p{L}*|повернути|додай|додати|увімкни|including|include|add|re-?add|bring|включая|в том числе)$)~"_s);
        v.backPost = rx(uR"~(^(тоже|тож|также|обратно|снова|опять|back|too|also|теж|знову|назад)(?![\p{L}]))~"_s);
        // The look-ahead after «исключи» lets «исключительно» through to onlyPre; without it,
        // asking for one venue exclusively would exclude that venue.
        v.negPre = rx(
            uR"~(^(без|безо|кроме|окромя|помимо|исключая|исключи(?!тельн)\p{L}*|исключить|убери|убрать|уберите|удали\p{L}*|выкин\p{L}*|минус|не|ни|окрім|крім|виключ\p{L}*|прибери|прибрати|without|except|excluding|exclude|no|not|nor|skip|remove|minus|w/o)$)~"_s);
        v.negPost = rx(
            uR"~(^((не|ні)\s+(надо|нужн\p{L}*|предлага\p{L}*|предлож\p{L}*|бер\p{L}*|бери|брать|используй|советуй|показыва\p{L}*|показывай|учитыва\p{L}*|хочу|рассматрива\p{L}*|подходит|катит|вариант|работаю|покупаю|закупаюсь|торгую|трогай|смотри|включай|доверяю|люблю|треба|пропонуй|бери)|исключи\p{L}*|убери|убрать|выкинь|мимо|нельзя|отпада\p{L}*|долой|нафиг|в бан|no thanks|not|excluded|skip it|не надо|не нужно)(?![\p{L}]))~"_s);
        v.fillPre = rx(
            uR"~(^(на|с|со|у|через|из|от|в|во|по|з|із|зі|від|from|on|at|via|in|the|площадк\p{L}*|площадок|сайт\p{L}*|майданчик\p{L}*|venues?|sites?|маркетплейс\p{L}*|бери|берите|брать|покупа\p{L}*|купи|закупа\p{L}*|закупк\p{L}*|предлага\p{L}*|use|buy|buying|сделки|скины|скинов|площадки)$)~"_s);
        v.prep = rx(uR"~(^(на|с|со|у|через|из|от|з|із|зі|from|on|at|via)$)~"_s);
        v.conj = rx(uR"~(^(и|или|либо|ни|та|й|чи|and|or|nor|\+|/|&)$)~"_s);
        // A sum after «на» is enough to make a text a buying one: «лис на 5000» has no verb, yet
        // its weak «лис» counts.
        v.buying = rx(
            uR"~((закуп\p{L}*|купи\p{L}*|куплю|покупк\p{L}*|сделк\p{L}*|сделок|арбитраж\p{L}*|потрат\p{L}*|вложи\p{L}*|план\p{L}*|buy|spend|deals?|(?:^|[^\p{L}])на\s+\d))~"_s);
        v.selling = rx(u"(прода|продам|продав|продаст|выстав|sell|selling|продаж|продати|продам)"_s);
        v.permission = rx(uR"~(^(можно|давай|ещё|еще|пусть|also|можна|давай)$)~"_s);
        v.politeness = rx(uR"~(^(вообще|пожалуйста|плиз|please|plz|мне|нам|я|ты|там|бот|бота|точно|уже)$)~"_s);
        v.want = rx(
            uR"~(^(хочу|хотел\p{L}*|хочется|надо|нужно|нужн\p{L}*|буду|будем|стоит|покуп\p{L}*|купи\p{L}*|брать|бери|закуп\p{L}*|want|need|buy)$)~"_s);
        v.wantChain = rx(uR"~(^(хочу|хотел\p{L}*|хочется|надо|нужно|буду|будем|стоит|я|мне|бы|want|need|to|i)$)~"_s);
        v.negation = rx(uR"~(^(не|not|ні|dont|don.t)$)~"_s);
        v.anyVenue = rx(
            uR"~(((на|по)\s+(любой|любом|любых|всех|всем|любому)\s+(площадк\p{L}*|площадках|сайт\p{L}*|маркетплейс\p{L}*)|(?:^|[^\p{L}])(везде|всюду|где угодно|где-угодно|anywhere|everywhere|усюди|скрізь)(?![\p{L}])|все площадки|(?:^|[^\p{L}])(?:други\p{L}*|остальн\p{L}*|прочи\p{L}*)\s+площадк\p{L}*|(на|по)\s+(других|остальных)\s+площадк\p{L}*|other venues|всі майданчики|на будь-?якому\s+майданчику|any venue|all venues|every venue|on any site))~"_s);
        v.feeWord = rx(uR"~((комисси\p{L}*|комісі\p{L}*|fees?(?![\p{L}])|commission))~"_s);
        v.feeNumber = rx(uR"~((\d+(?:[.,]\d+)?)\s*(%|процент\p{L}*|percent))~"_s);
        v.withoutFee = rx(
            uR"~((без|кроме|исключи\p{L}*|убери|не\s+(бери|надо|нужн\p{L}*)|without|except|no|exclude|крім|окрім)\s+(\p{L}+\s+){0,3}?(комисси|комісі|fee|commission|больш\p{L}*\s+комисси|высок\p{L}*\s+комисси))~"_s);
        v.highFee = rx(
            uR"~((больш\p{L}*|высок\p{L}*|бешен\p{L}*|жирн\p{L}*|огромн\p{L}*|конск\p{L}*|high|big|huge|великою|високою)\s+(комисси|комісі|fee|commission))~"_s);
        v.lowFee = rx(
            uR"~((маленьк\p{L}*|низк\p{L}*|минимальн\p{L}*|небольш\p{L}*|поменьше|меньш\p{L}*|самой низкой|low|lowest|small|minimal|cheapest|мінімальн\p{L}*|низьк\p{L}*|меншою)\s+(комисси|комісі|fees?|commission)|(комисси\p{L}*|комісі\p{L}*|fees?)\s+(поменьше|пониже|меньше|ниже|до|не больше|не выше|under|below|less than|менше|нижче))~"_s);
        v.feeOver = rx(
            uR"~((комисси\p{L}*|комісі\p{L}*|fees?|commission)\s+(больше|выше|свыше|от|более|over|above|more than|більше|вище))~"_s);
        v.minimal = rx(u"(минимальн|самой низкой|lowest|minimal|cheapest|мінімальн)"_s);
        v.strictlyLess = rx(u"(меньше|ниже|under|below|less than|менше|нижче)"_s);
        const QString venueAlt = joinedAlt(venueRows());
        const QString marketAlt = joinedAlt(marketRows());
        // phrase knows venue names only, while phraseAll below also knows the market's names. Both
        // keep the boundary in group 1 and the phrase in group 2, as the rows do.
        v.phrase = rx(uR"~((^|[^\p{L}\p{N}])()~"_s + phraseOf(venueAlt) + u"|"_s + anyVenuePhrase() + u"|"_s + feePhrase() +
                          uR"~()(?![\p{L}\p{N}]))~"_s,
                      true);
        v.phraseAll = rx(uR"~((^|[^\p{L}\p{N}])()~"_s + phraseOf(u"(?:"_s + venueAlt + u"|"_s + marketAlt + u")"_s) + u"|"_s +
                             anyVenuePhrase() + u"|"_s + feePhrase() + uR"~()(?![\p{L}\p{N}]))~"_s,
                         true);
        v.letterRun = rx(uR"~([\p{L}]+)~"_s);
        v.cyrillic = rx(u"[а-яіїє]"_s);
        v.latin = rx(u"[a-z]"_s);
        v.wordPiece = rx(uR"~([\p{L}\p{N}%]+(?:[\-.][\p{L}\p{N}]+)*|[^\s\p{L}\p{N}])~"_s);
        v.wordStart = rx(uR"~(^[\p{L}\p{N}%])~"_s);
        v.endDot = rx(uR"~(\.(?=\s|$))~"_s);
        v.blanks = rx(uR"~(\s+)~"_s);
        return v;
    }();
    return w;
}

// Fees in percent, the unit feeWishOf reads from the text. Every id of buyingVenues needs an
// entry, since a missing one reads as 0 and would pass each low-fee bound.
const QHash<QString, double>& venueFees() {
    static const QHash<QString, double> fees = {{u"lis-skins"_s, 1.0}, {u"tradeit"_s, 6.0}, {u"waxpeer"_s, 7.9},
                                                {u"aim-market"_s, 1.0}, {u"avan"_s, 2.3}};
    return fees;
}

// A half-open stretch of the normalised text, so two spans that merely touch do not overlap.
struct Span {
    qsizetype start = 0;
    qsizetype end = 0;
    QString id;
    bool weak = false;
    bool market = false;
};

// Collects the hits of all rows, overlapping ones included; they mean nothing until acceptLongest
// has chosen among them.
QList<Span> spansOf(const QList<VenueWordRow>& rows, const QString& s, bool market) {
    QList<Span> out;
    for (const VenueWordRow& row : rows) {
        auto it = row.re.globalMatch(s);
        while (it.hasNext()) {
            const auto m = it.next();
            // The match also holds the character before the name, so the start comes from group 2:
            // in «на лисе» the match starts at 2, the span at 3, and it ends at 7. The look-ahead
            // takes no characters, so the match ends where the name does.
            out.append({m.capturedStart(2), m.capturedEnd(), row.id, row.weak, market});
        }
    }
    return out;
}

// Longest first (stable), each taken unless it overlaps one already taken.
void acceptLongest(QList<Span> candidates, QList<Span>& accepted) {
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Span& a, const Span& b) { return a.end - a.start > b.end - b.start; });
    for (const Span& c : candidates) {
        // Spans accepted by an earlier call take part as well, which is how tokensOf gives venues
        // precedence over the market.
        const bool overlaps = std::any_of(accepted.begin(), accepted.end(),
                                          [&](const Span& a) { return c.start < a.end && a.start < c.end; });
        if (!overlaps) accepted.append(c);
    }
}

// One piece of the text in reading order. A market token has an empty id and is told apart by its
// kind, so code that reads id must check for a venue first.
struct Tok {
    enum Kind { venue, market, word, punct } kind = word;
    QString text;
    QString id;
    bool weak = false;
    [[nodiscard]] bool isPlace() const { return kind == venue || kind == market; }
    [[nodiscard]] bool isWord() const { return kind == word; }
};

// Cuts the text between two names into words and single punctuation marks and drops blanks.
// Hyphens and dots inside a word hold it together, and a percent sign counts as part of a word, so
// "5%" stays one token.
void addPieces(QList<Tok>& tokens, const QString& stretch) {
    const auto& v = vw();
    auto it = v.wordPiece.globalMatch(stretch);
    while (it.hasNext()) {
        const QString piece = it.next().captured(0);
        tokens.append({v.wordStart.match(piece).hasMatch() ? Tok::word : Tok::punct, piece, QString(), false});
    }
}

QList<Tok> tokensOf(const QString& s) {
    QList<Span> spans;
    // Venues are settled before the market is looked at. In "aim market" the venue span covers 0
    // to 10, so both the shorter "aim" and the market's own "market" overlap it and are dropped.
    // In the other order that text would name the market.
    acceptLongest(spansOf(venueRows(), s, false), spans);
    acceptLongest(spansOf(marketRows(), s, true), spans);
    std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.start < b.start; });
    QList<Tok> tokens;
    qsizetype at = 0;
    for (const Span& span : spans) {
        addPieces(tokens, s.mid(at, span.start - at));
        tokens.append({span.market ? Tok::market : Tok::venue, s.mid(span.start, span.end - span.start),
                       span.market ? QString() : span.id, span.weak});
        at = span.end;
    }
    addPieces(tokens, s.mid(at));
    return tokens;
}

bool matches(const QRegularExpression& re, const QString& text) { return re.match(text).hasMatch(); }

// What the text says about fees, already turned into venues: to be excluded when out is set,
// otherwise the ones to keep.
struct FeeWish {
    bool out = false;
    QStringList venues;
    QString sentence;
};

QString numberText(double n) {
    // The size check comes before the cast because a double beyond the range of qint64 must not be
    // converted. 6 gives "6%" and 7.9 gives "7,9%".
    if (n == std::floor(n) && std::abs(n) < 1e15) return QString::number(qint64(n)) + u'%';
    return QString::number(n, 'g', 15).replace(u'.', u',') + u'%';
}

QString labelsOf(const QStringList& ids) {
    QStringList labels;
    for (const QString& id : ids) labels.append(wishVenueLabel(id));
    return labels.join(u", "_s);
}

// Gives nothing when fees are not mentioned, when they are mentioned without a wish for low or
// against high ones, or when the wish fits no venue.
std::optional<FeeWish> feeWishOf(const QString& s) {
    const auto& v = vw();
    if (!matches(v.feeWord, s)) return std::nullopt;
    std::optional<double> number;
    if (const auto m = v.feeNumber.match(s); m.hasMatch()) number = saidReal(m.captured(1));
    const bool low = matches(v.lowFee, s);
    bool out = false;
    // A text that matches both highFee and lowFee is read as a wish for low fees, unless
    // withoutFee also matches, which settles it as an exclusion.
    if (matches(v.withoutFee, s) || (matches(v.highFee, s) && !low)) {
        out = true;
    } else if (!low) {
        return std::nullopt;
    }
    const auto& fees = venueFees();
    FeeWish wish;
    wish.out = out;
    if (!out) {
        // Without a number, "minimal" wording means at most 1 %, which keeps lis-skins and
        // aim-market, and other low wording at most 2.5 %, which adds avan. The sentence below can
        // compare bound with 1.0 exactly because, without a number, it is one of these two
        // literals.
        const double bound = number ? *number : (matches(v.minimal, s) ? 1.0 : 2.5);
        const bool strict = number && matches(v.strictlyLess, s);
        for (const QString& id : buyingVenues()) {
            const double fee = fees.value(id);
            // The small margin keeps rounding from dropping a fee equal to the bound. «комиссия до
            // 2%» keeps the two 1 % venues; with a word such as «меньше» the next check also drops
            // a fee equal to the number.
            if (fee > bound + 1e-9) continue;
            if (strict && !(fee < *number)) continue;
            wish.venues.append(id);
        }
        if (wish.venues.isEmpty()) return std::nullopt;
        wish.sentence = u"с комиссией "_s +
                        (number ? u"меньше "_s + numberText(*number) : (bound == 1.0 ? u"минимальной"_s : u"поменьше"_s)) +
                        u": "_s + labelsOf(wish.venues);
        return wish;
    }
    if (!number) {
        for (const QString& id : buyingVenues()) {
            // With no number given, a high fee is one above 5 %, which with the present table
            // means tradeit and waxpeer.
            if (fees.value(id) > 5.0) wish.venues.append(id);
        }
        wish.sentence = u"без площадок с большой комиссией: "_s + labelsOf(wish.venues);
        return wish;
    }
    const bool over = matches(v.feeOver, s);
    for (const QString& id : buyingVenues()) {
        const double fee = fees.value(id);
        // «без комиссии 6%» excludes from 5.95 up, so tradeit at 6 and waxpeer at 7.9 both go;
        // «без комиссии больше 6%» is strict and excludes waxpeer alone.
        if (over ? fee > *number : fee >= *number - 0.05) wish.venues.append(id);
    }
    if (wish.venues.isEmpty()) return std::nullopt;
    wish.sentence = u"без площадок с комиссией "_s + (over ? u"больше"_s : u"от"_s) + u' ' + numberText(*number) + u": "_s +
                    labelsOf(wish.venues);
    return wish;
}

}  // namespace

// The order here is the order of applyTo's result and of the names in answers. The size matters
// too, since applyTo compares with it to recognise "all venues". A venue added here also needs
// rows in venueRows and an entry in venueFees.
const QStringList& buyingVenues() {
    static const QStringList venues = {u"lis-skins"_s, u"tradeit"_s, u"waxpeer"_s, u"aim-market"_s, u"avan"_s};
    return venues;
}

QString wishVenueLabel(const QString& id) {
    if (id == u"aim-market"_s) return kAimMarketName;
    if (id == u"tradeit"_s) return u"Tradeit"_s;
    if (id == u"waxpeer"_s) return u"Waxpeer"_s;
    if (id == u"avan"_s) return u"Avan"_s;
    return id;  // "lis-skins" is written as its id
}

// Gives the spelling that wordsFor puts into a request. The ids returned as they stand are each
// matched by a strong row of venueRows, which lets the words be read back.
QString wishVenueWord(const QString& id) {
    if (id == u"aim-market"_s) return kAimMarketName.toLower();
    return id;
}

QString normalVenueText(const QString& text) {
    static const QHash<QChar, QChar> lookAlike = {
        {u'a', QChar(0x0430)}, {u'e', QChar(0x0435)}, {u'o', QChar(0x043E)}, {u'c', QChar(0x0441)},
        {u'p', QChar(0x0440)}, {u'x', QChar(0x0445)}, {u'k', QChar(0x043A)}, {u'y', QChar(0x0443)},
        {u'm', QChar(0x043C)}, {u't', QChar(0x0442)}, {u'h', QChar(0x043D)}, {u'b', QChar(0x0432)},
        {u'i', QChar(0x0456)}};
    const auto& v = vw();
    QString s = lowerWords(text);
    auto it = v.letterRun.globalMatch(s);
    QList<QPair<qsizetype, qsizetype>> mixed;
    while (it.hasNext()) {
        const auto m = it.next();
        const QString run = m.captured(0);
        // Only runs that mix both scripts are changed, so a wholly Latin "tradeit" keeps its
        // letters while «cкин» typed with a Latin "c" becomes fully Cyrillic.
        if (matches(v.cyrillic, run) && matches(v.latin, run)) mixed.append({m.capturedStart(), m.capturedEnd()});
    }
    for (const auto& [from, to] : mixed) {
        for (qsizetype i = from; i < to; ++i) {
            // One character replaces one character, so the collected positions stay valid
            // throughout the loop. Latin letters without an entry stay, and "i" becomes the
            // Ukrainian «і», which many Cyrillic rows accept beside «и».
            if (auto c = lookAlike.constFind(s.at(i)); c != lookAlike.constEnd()) s[i] = *c;
        }
    }
    return s;
}

// Goes through the tokens group by group: gathers names that belong together, reads the words on
// both sides, and files the whole group under out, back or only. The fee wish is merged in last,
// and an exclusion wins over the rest.
VenueWish readVenueWish(const QString& text) {
    const auto& v = vw();
    const QString s = normalVenueText(text);
    const QList<Tok> t = tokensOf(s);
    const bool selling = matches(v.selling, s);
    const bool buying = matches(v.buying, s);
    VenueWish wish;
    const qsizetype n = t.size();
    qsizetype i = 0;
    while (i < n) {
        if (!t[i].isPlace()) {
            ++i;
            continue;
        }
        QList<qsizetype> group = {i};
        qsizetype after = i + 1;
        while (true) {
            qsizetype j = after;
            bool sawConj = false, sawComma = false, sawPrep = false;
            while (j < n && !t[j].isPlace()) {
                if (matches(v.conj, t[j].text)) {
                    sawConj = true;
                } else if (t[j].text == u","_s) {
                    sawComma = true;
                } else if (t[j].isWord() && matches(v.prep, t[j].text)) {
                    sawPrep = true;
                } else {
                    break;
                }
                ++j;
            }
            // Names join when adjacent, linked by a conjunction, or split by a comma without a
            // preposition. In «без лиса, на аване» the comma and «на» start a new group, so «без»
            // excludes lis-skins alone and avan goes to only; «без лиса и на аване» is one group
            // and excludes both.
            if (j < n && t[j].isPlace() && (j == after || sawConj || (sawComma && !sawPrep))) {
                group.append(j);
                after = j + 1;
                continue;
            }
            break;
        }
        // The word before the group, past the fillers.
        bool filler = false;
        // Steps back over prepositions and buying words to the one that carries the meaning: in
        // «не бери на лисе» it passes «на» and «бери» and stops at «не». Punctuation or another
        // name ends the search with no lead word at all.
        qsizetype k = group.first() - 1;
        while (k >= 0 && t[k].isWord() && matches(v.fillPre, t[k].text)) {
            filler = true;
            --k;
        }
        const qsizetype lead = k >= 0 && t[k].isWord() ? k : -1;
        const QString leadText = lead >= 0 ? t[lead].text : QString();
        // Covers «можно и на лисе», where the lead word is just «и» and the permission stands one
        // word earlier.
        const bool permission = lead >= 1 && matches(v.conj, leadText) && t[lead - 1].isWord() &&
                                matches(v.permission, t[lead - 1].text);
        QStringList afterWords;
        for (qsizetype j = after; j < n && afterWords.size() < 3 && t[j].isWord(); ++j) {
            // Polite and empty words are skipped only until the first real one is found, so «на
            // лисе пожалуйста не надо» still begins with «не надо», as the anchored patterns
            // require.
            if (afterWords.isEmpty() && matches(v.politeness, t[j].text)) continue;
            afterWords.append(t[j].text);
        }
        const QString wordsAfter = afterWords.join(u' ');
        bool negated = false;
        // In «не хочу на лисе» the lead word is «хочу», so the negation has to be looked for
        // further back, past at most two words of the wanting chain.
        if (lead >= 0 && matches(v.want, leadText)) {
            qsizetype b = lead - 1;
            for (int passed = 0; passed < 2 && b >= 0 && t[b].isWord() && matches(v.wantChain, t[b].text); ++passed) --b;
            negated = b >= 0 && t[b].isWord() && matches(v.negation, t[b].text);
        }
        if (!negated) {
            const bool leadNeg = lead >= 0 && matches(v.negPre, leadText);
            negated = leadNeg || (!wordsAfter.isEmpty() && matches(v.negPost, wordsAfter));
        }
        // An exclusion is decided first and rules this out, so a group is never filed as both
        // excluded and brought back.
        const bool back = !negated && (permission || (lead >= 0 && matches(v.backPre, leadText)) ||
                                       (!wordsAfter.isEmpty() && matches(v.backPost, wordsAfter)));
        const bool only = lead >= 0 && matches(v.onlyPre, leadText);
        bool counts = true;
        const bool allWeak = std::all_of(group.begin(), group.end(), [&](qsizetype g) { return t[g].weak; });
        // A group made of weak names alone needs support. «план лис» counts, because the text is
        // about buying and weakOk knows the spelling; «план aim» does not. One strong name in the
        // group is enough to skip this test.
        if (allWeak && !filler && !negated && !back && !only) {
            counts = buying &&
                     std::all_of(group.begin(), group.end(), [&](qsizetype g) { return matches(v.weakOk, t[g].text); });
        }
        if (counts) {
            for (qsizetype g : group) {
                if (t[g].kind == Tok::venue) {
                    // A venue simply named goes to only as well, even without a word like
                    // «только»; that word matters for weak names and for the market.
                    addOnce(negated ? wish.out : back ? wish.back : wish.only, t[g].id);
                } else if (negated || only || !selling) {
                    // In a text that speaks of selling, a plain market mention is not recorded:
                    // «закуп на лисе, продам на маркете» leaves market false.
                    wish.market = true;
                }
            }
        }
        i = after;
    }
    // Checked before the fee wish is merged, so «на любой площадке с комиссией до 2%» keeps
    // anyVenue and also gets the low-fee venues in only.
    wish.anyVenue = matches(v.anyVenue, s) && wish.out.isEmpty() && wish.only.isEmpty();
    if (const auto fee = feeWishOf(s)) {
        if (fee->out) {
            for (const QString& id : fee->venues) addOnce(wish.out, id);
        } else if (wish.only.isEmpty()) {
            wish.only = fee->venues;
        } else {
            // Venues named in the text and a low-fee wish narrow each other: only those that
            // satisfy both remain.
            wish.only.removeIf([&](const QString& id) { return !fee->venues.contains(id); });
        }
        wish.feeNote = fee->sentence;
    }
    // Runs after the fee merge because fees can add exclusions too; a venue both wanted and
    // excluded ends up excluded.
    wish.only.removeIf([&](const QString& id) { return wish.out.contains(id); });
    return wish;
}

namespace {
// The order decides conflicts: the starting list comes first, back adds to it, and out is removed
// last and so beats both. With avan given, «верни tradeit» yields avan and tradeit. An empty only
// sets no limit, and anyVenue discards the given list in favour of all venues.
QStringList leftOf(const VenueWish& w, const QStringList& given) {
    QStringList base = !w.only.isEmpty() ? w.only : (given.isEmpty() || w.anyVenue) ? buyingVenues() : given;
    for (const QString& id : w.back) addOnce(base, id);
    base.removeIf([&](const QString& id) { return w.out.contains(id); });
    return base;
}
}  // namespace

// Reveals the case that applyTo hides: when the wish leaves nothing, applyTo hands the given list
// back unchanged.
bool VenueWish::emptiesFrom(const QStringList& venues) const { return leftOf(*this, venues).isEmpty(); }

QStringList VenueWish::applyTo(const QStringList& venues) const {
    const QStringList left = leftOf(*this, venues);
    if (left.isEmpty()) return venues;
    QStringList out;
    // Walking the fixed list restores its order whatever order the text used, and drops ids that
    // are not buying venues.
    for (const QString& id : buyingVenues()) {
        if (left.contains(id)) out.append(id);
    }
    // All venues together are returned as an empty list, so callers must read an empty result as
    // no limit, not as no venue.
    if (out.size() == buyingVenues().size()) return {};
    return out;
}

QString VenueWish::said() const {
    if (feeNote && !out.isEmpty() && only.isEmpty()) return *feeNote;
    const QStringList allowed = venues();
    // An empty list means no limit here, which is worth a phrase only if the user asked for any
    // venue or wanted one back.
    if (allowed.isEmpty()) return anyVenue || !back.isEmpty() ? u"на любой площадке"_s : QString();
    QStringList excluded;
    for (const QString& id : buyingVenues()) {
        if (!allowed.contains(id)) excluded.append(wishVenueLabel(id));
    }
    // Takes the shorter way to say it: with two venues excluded the answer is «без Tradeit и
    // Waxpeer», with three excluded it names the two that remain. A wish that came from named
    // venues is always told by naming them.
    if (only.isEmpty() && excluded.size() < allowed.size()) return u"без "_s + excluded.join(u" и "_s);
    QStringList labels;
    for (const QString& id : allowed) labels.append(wishVenueLabel(id));
    return u"на "_s + labels.join(u" и "_s);
}

QString VenueWish::wordsFor(const QStringList& venues) {
    // An empty list stands for all venues, so there is no limit to put into words.
    if (venues.isEmpty()) return QString();
    QStringList words;
    for (const QString& id : venues) words.append(wishVenueWord(id));
    return u"только "_s + words.join(u" и "_s);
}

// feeNote is left out, so wishes that differ only in it give the same string, and a wish with
// nothing set gives an empty one.
QString VenueWish::toString() const {
    QStringList parts;
    if (!only.isEmpty()) parts.append(u"only:"_s + only.join(u','));
    if (!out.isEmpty()) parts.append(u"out:"_s + out.join(u','));
    if (!back.isEmpty()) parts.append(u"back:"_s + back.join(u','));
    if (anyVenue) parts.append(u"any"_s);
    if (market) parts.append(u"market"_s);
    return parts.join(u' ');
}

// Positions refer to the normalised text, so a caller that cuts by them must use
// normalVenueText(text), not the text as typed.
QList<VenuePlace> placesIn(const QString& text) {
    QString s = normalVenueText(text);
    // A closing dot would stop the market rows from matching «маркет.» at the end of a sentence.
    // It is replaced by a blank rather than removed, so the positions do not shift.
    s.replace(vw().endDot, u" "_s);
    QList<Span> all = spansOf(venueRows(), s, false);
    all += spansOf(marketRows(), s, true);
    QList<Span> accepted;
    // Venue and market spans compete in a single pass, so the longest wins whichever kind it is;
    // tokensOf instead settles venues first.
    acceptLongest(all, accepted);
    std::sort(accepted.begin(), accepted.end(), [](const Span& a, const Span& b) { return a.start < b.start; });
    QList<VenuePlace> out;
    for (const Span& span : accepted) out.append({span.start, span.end, span.market ? u"market"_s : span.id, span.weak});
    return out;
}

// Returns the normalised text, not the user's spelling. Market phrases stay in because phrase does
// not know them, and each cut leaves a blank, so the words around it do not run together before
// the blanks are collapsed.
QString withoutVenueWords(const QString& text) {
    QString s = replaceWords(normalVenueText(text), vw().phrase, u" "_s);
    s.replace(vw().blanks, u" "_s);
    return s.trimmed();
}

// The wider pattern, which finds market phrases as well as what withoutVenueWords cuts. The
// reference stays valid because it points into a function static.
const QRegularExpression& kVenuePhraseRx() { return vw().phraseAll; }

}  // namespace quandrel
