/*
 * Turns typed Russian, Ukrainian or English text into an ItemQuality and turns that back into
 * short Russian phrases. Tables of word patterns are compiled once into a shared set of
 * expressions on first use; readItemQuality runs them over the text, and a match's table row gives
 * the key or grade to store. A colour word can mean either the paint or the rarity grade, so
 * negation and context are worked out before it is stored. merge lays a newer request over an
 * older one, said words the result, and the two without… functions cut the same phrases out of the
 * text.
 */
#include "shell/words/item_quality.h"

#include <algorithm>

#include "shell/words/word_text.h"

using namespace Qt::StringLiterals;

namespace quandrel {
namespace {

// key is what ItemQuality stores, name is what the reader sees. alt is a bare alternation with no
// group around it, so each pattern that uses it has to add its own brackets, or its "|" would
// split the whole expression.
struct ColourRow {
    QString key;
    QString name;
    QString alt;
};

// Row positions matter: the compiled colour patterns are kept in the same order and a match refers
// to its row by number. The lookaheads keep out longer unrelated words, so "redline" is not red
// and "черновик" is not black. Yellow words are folded into gold.
const QList<ColourRow>& colourTable() {
    static const QList<ColourRow> rows = {
        {u"red"_s, u"красный"_s, uR"~(красн|красняк|краснот|червон|алы[йхе]|red(?![a-z]))~"_s},
        {u"blue"_s, u"синий"_s, uR"~(син[иеяюйь]|голуб|блакит|blue(?![a-z]))~"_s},
        {u"green"_s, u"зелёный"_s, uR"~(зел[её]н|зелэн|green(?![a-z]))~"_s},
        {u"black"_s, u"чёрный"_s, uR"~(ч[её]рн(?!ов|ил|ик)|чорн|black(?![a-z]))~"_s},
        {u"white"_s, u"белый"_s,
         uR"~(бел(?:ы|ая|ое|ого|ой|ом|ую|еньк|осн|о-|о(?![\p{L}]))|бiл(?!ьш)|біл(?!ьш)|white(?![a-z]))~"_s},
        {u"gold"_s, u"золотой"_s, uR"~(золот|ж[её]лт|жовт|gold(?![a-z])|golden|yellow)~"_s},
        {u"purple"_s, u"фиолетовый"_s, uR"~(фиолет|фіолет|purple|violet(?![a-z]))~"_s},
        {u"pink"_s, u"розовый"_s, uR"~(розов|рожев|pink(?![a-z]))~"_s},
        {u"orange"_s, u"оранжевый"_s, uR"~(оранж|помаранч|orange(?![a-z]))~"_s},
        {u"grey"_s, u"серый"_s,
         uR"~(сер(?:ы|ая|ое|ого|ой|ом|ую|еньк|о-|о(?![\p{L}]))|сір(?!ник)|gr[ae]y(?![a-z]))~"_s},
    };
    return rows;
}

struct RarityRow {
    QString code;
    QString label;
    QString alt;  // empty: never read from a word
};

// The row with the empty pattern must stay last. It gets no compiled expression, so an empty row
// placed higher would shift the numbers of the rows below it and matches would be given the wrong
// code.
const QList<RarityRow>& rarityTable() {
    static const QList<RarityRow> rows = {
        {u"co"_s, u"тайное (Covert)"_s, u"тайн|таємн|covert|красняк|краснот"_s},
        {u"cl"_s, u"засекреченное (Classified)"_s, u"засекреч|classified"_s},
        {u"r"_s, u"запрещённое (Restricted)"_s, u"запрещ|заборон|restricted"_s},
        {u"m"_s, u"армейское (Mil-Spec)"_s, u"армейск|армійськ|mil-?spec"_s},
        {u"i"_s, u"промышленное (Industrial)"_s, u"промышлен|industrial"_s},
        {u"c"_s, u"ширпотреб (Consumer)"_s, u"ширпотреб|consumer"_s},
        {u"star"_s, u"★ ножи и перчатки"_s, QString()},
    };
    return rows;
}

struct Row {
    QRegularExpression re;
    QString value;
};

// Word lists compiled once, each with its own boundary.
QList<Row> compiledRows(const QList<QPair<QString, QString>>& rows, const QString& before, const QString& after) {
    // before opens a group that after has to close, so the boundary applies to each alternative of
    // the pattern and not just to its first or last one.
    QList<Row> out;
    for (const auto& [pattern, value] : rows) out.append({rx(before + pattern + after), value});
    return out;
}

// The closing boundary refuses a following letter or digit, so "p250" is not taken for phase 2:
// "p2" matches but the "5" after it rejects it.
const QList<Row>& phaseRows() {
    static const QList<Row> rows = compiledRows(
        {{uR"~(рубин\p{L}*|ruby)~"_s, u"ruby"_s},
         {uR"~(сапфир\p{L}*|sapphire)~"_s, u"sapphire"_s},
         {uR"~(изумруд\p{L}*|смарагд\p{L}*|emerald)~"_s, u"emerald"_s},
         {uR"~((?:ч[её]рн\p{L}*\s+)?жемчуг\p{L}*|black pearl|перлин\p{L}*)~"_s, u"black pearl"_s},
         {uR"~((?:фаз\p{L}*|phase|p)\s*1)~"_s, u"p1"_s},
         {uR"~((?:фаз\p{L}*|phase|p)\s*2)~"_s, u"p2"_s},
         {uR"~((?:фаз\p{L}*|phase|p)\s*3)~"_s, u"p3"_s},
         {uR"~((?:фаз\p{L}*|phase|p)\s*4)~"_s, u"p4"_s}},
        uR"~((?:^|[^\p{L}])(?:)~"_s, uR"~()(?![\p{L}\d]))~"_s);
    return rows;
}

// The reader takes the first row that matches, so narrow classes come before broad ones.
// "пистолет-пулемёт" also fits the pistol and mg rows, and "снайперская винтовка" also fits the
// rifle row.
const QList<Row>& weaponClassRows() {
    static const QList<Row> rows = compiledRows(
        {{uR"~(пистолет\p{L}*[- ]пулем\p{L}*|пп(?![\p{L}])|smgs?|пистолеты-пулеметы|пістолет\p{L}*-кулемет\p{L}*)~"_s, u"smg"_s},
         {uR"~(пистолет\p{L}*|пистол(?![\p{L}])|пестик\p{L}*|pistols?|пістолет\p{L}*|секундар\p{L}*)~"_s, u"pistol"_s},
         {uR"~(снайпер\p{L}*|снайперк\p{L}*|снайпа\p{L}*|снайп(?![\p{L}])|snipers?|sniper rifles?)~"_s, u"sniper"_s},
         {uR"~(винтовк\p{L}*|автомат(?:ы|ов|ам|ами|ах|ики|ик)?(?![\p{L}])|штурмов\p{L}*|rifles?|гвинтівк\p{L}*)~"_s, u"rifle"_s},
         {uR"~(дробовик\p{L}*|шотган\p{L}*|shotguns?|дробовик)~"_s, u"shotgun"_s},
         {uR"~(пулем[её]т\p{L}*|пулики|machine ?guns?|кулемет\p{L}*)~"_s, u"mg"_s}},
        uR"~((?:^|[^\p{L}])(?:)~"_s, u")"_s);
    return rows;
}

// MW has to stand above WW: "немного поношенное" contains "поношен", which the WW row would
// otherwise claim, and the first matching row wins.
const QList<Row>& wearRows() {
    static const QList<Row> rows = compiledRows(
        {{uR"~(fn(?![\p{L}])|фн(?![\p{L}])|фактори|прям\p{L}* с завод|заводск|factory[ -]new)~"_s, u"FN"_s},
         {uR"~(mw(?![\p{L}])|мв(?![\p{L}])|минималк|немного поношен|minimal[ -]wear)~"_s, u"MW"_s},
         {uR"~(ft(?![\p{L}])|фт(?![\p{L}])|филд|после полев|field[ -]tested)~"_s, u"FT"_s},
         {uR"~(ww(?![\p{L}])|вв(?![\p{L}])|well[ -]worn|поношен)~"_s, u"WW"_s},
         {uR"~(bs(?![\p{L}])|бс(?![\p{L}])|батл|закал\p{L}* в бо|battle[ -]scarred)~"_s, u"BS"_s}},
        uR"~((?:^|[^\p{L}])(?:)~"_s, u")"_s);
    return rows;
}

// The expressions that reading and phrase removal share, built together in pq() and not changed
// afterwards.
struct Patterns8101 {
    QRegularExpression collection, stickers, floatMax, floatLow, beauty, itemWord, thingNamed, ageNew, ageOld,
        rarityWord, pairColour, inColour, colourContext, idiom, oneColour, negBefore, negCarry, keepNegated,
        floatRange, blue, thanks, caseWord, quotes, notNameChar, statOut, statIn, souvOut, souvIn, anyColours,
        blanks;
    QList<QRegularExpression> rarityWords;  // table order, "star" left out
    QList<QRegularExpression> colourWords;  // table order
    QList<QRegularExpression> removals;     // withoutQualityWords, in order
    QRegularExpression detail;
};

// A number with its unit, such as "10к" or "20%". The unit may not run on into another letter, so
// "5 кейсов" is not read as five thousand.
const QString& amountPattern() {
    static const QString p = uR"~(\d[\d\s.,]*(?:к|k|тыс|руб|р|₽|%)(?![\p{L}]))~"_s;
    return p;
}

const Patterns8101& pq() {
    static const Patterns8101 p = [] {
        Patterns8101 q;
        const QString& alt = colourAlt();
        // A collection name is matched lazily and ends at punctuation, at a linking word or at an
        // amount. In "из коллекции gamma 10к" the amount stops the name at "gamma".
        const QString amount = amountPattern();
        // The letter boundary in front keeps "з" from matching the end of "без".
        q.collection = rx(
            uR"~((?:^|[^\p{L}])(?:из|з|from)\s+(?:кейс\p{L}*|коллекци\p{L}*|колекці\p{L}*|case|collection|the)\s+(«[^»]+»|"[^"]+"|[\p{L}\d&\x27 .-]{3,40}?)(?=$|[,.!?;]|\s+(?:до|от|на|за|по|с|и|не|без|дешевле|дороже|выгодн\p{L}*|под|)~"_s +
            amount +
            uR"~())|(?:кейс\p{L}*|коллекци\p{L}*)\s+(«[^»]+»|"[^"]+"|[a-z\d&\x27 .-]{3,40}?)(?=$|[,.!?;]|\s+(?:до|от|на|за|по|с|и|)~"_s +
            amount + u"))"_s);
        q.stickers = rx(
            uR"~((?:^|[^\p{L}])(?:с|со|з|with|в)\s+(?:\p{L}+\s+)?(?:наклейк\p{L}*|наклеек|стикер\p{L}*|наліпк\p{L}*|stickers?)|(?:наклейк\p{L}*|стикер\p{L}*|stickers?)\s+на\s+(?:скин|них|оружи))~"_s);
        // Group 2 holds the number, which has to start with "0." or "0,". The word between may be
        // absent, so "флоат 0.07" and "флоат до 0,07" both match.
        q.floatMax = rx(
            uR"~((флоат\p{L}*|флот\p{L}*|float)\s*(?:до|меньше|ниже|не выше|не больше|<|<=|under|below)?\s*(0[.,]\d+))~"_s);
        q.floatLow = rx(
            uR"~(((низк|маленьк|мал|минимальн|хорош)\p{L}*\s+флоат\p{L}*|флоат\p{L}*\s+(пониже|поменьше|низк\p{L}*|маленьк\p{L}*)|лоу.?флоат\p{L}*|low.?float\p{L}*|низьк\p{L}*\s+флоат\p{L}*|лоу.?флот\p{L}*))~"_s);
        q.beauty = rx(
            uR"~((красив\p{L}*|красивенн\p{L}*|симпатичн\p{L}*|стильн\p{L}*|эстетичн\p{L}*|beautiful|pretty|good-?looking|nice-?looking|гарн\p{L}*|красиві))~"_s);
        q.itemWord = rx(uR"~((скин|скін|шмот|вещ|предмет|item|skin|пушк|оруж|ствол|сделк|угод|закуп|лот|позиц))~"_s);
        // Item names that show the request is about a concrete thing. They make a colour word mean
        // paint and let a word such as "красивый" count as a wish about items.
        q.thingNamed = rx(
            uR"~((?:^|[^\p{L}])(?:нож|knife|knives|керамб|карамб|керик|бабоч|штык|байонет|перчат|перчи|рукавиц|рукавичк|glove|обмотк|калаш|ак-?47|ak-?47|авп|awp|авик|м4|m4|дигл|deagle|глок|glock|юсп|usp|п250|p250|фамас|famas|галил|galil|мак-?10|mac-?10|мп-?\d|mp-?\d|п90|p90|ump|умп|ssg|мух[аиуе]|скаут|scout|ауг|aug|сг ?553|sg ?553|nova|нов[ау](?![\p{L}])|xm1014|маг-?7|mag-?7|обрез|sawed|негев|negev|тек-?9|tec-?9|файв|five|cz75|р8|r8|револьвер|беретт|бизон|bizon|зевс|zeus))~"_s);
        // One other word may stand between the adjective and the item, as in "новые красивые
        // скины". The lookahead keeps "новичок" from counting as new; the pattern for old things
        // shuts out "старт" in the same way.
        q.ageNew = rx(
            uR"~((?:^|[^\p{L}])(?:нов(?!ич|ичк)\p{L}*|новеньк\p{L}*|свеж\p{L}*|недавн\p{L}*|new|newest|fresh|нові|новенькі)\s+(?:\p{L}+\s+)?(?:скин|скін|шмот|вещ|предмет|нож|перчат|кейс|коллекц|item|skin|knives|gloves|калаш|авп|awp))~"_s);
        q.ageOld = rx(
            uR"~((?:^|[^\p{L}])(?:стар(?!т)\p{L}*|олдов\p{L}*|old|oldest|старі)\s+(?:\p{L}+\s+)?(?:скин|скін|шмот|вещ|предмет|нож|перчат|кейс|коллекц|item|skin|knives|gloves|калаш|авп|awp))~"_s);
        q.rarityWord = rx(uR"~(редк\p{L}*|рідкіс\p{L}*|rarity|grade)~"_s);
        q.colourContext =
            rx(uR"~((цвет\p{L}*|тон\p{L}*|оттен\p{L}*|расцвет\p{L}*|раскрас\p{L}*|кольор\p{L}*|colou?r\p{L}*|shade\p{L}*))~"_s);
        q.inColour = rx(uR"~((?:^|[^\p{L}])(?:в|во|у)\s+(?:)~"_s + alt + uR"~()\p{L}*(?![\p{L}]))~"_s);
        q.pairColour = rx(u"(?:"_s + alt + uR"~()\p{L}*-(?:)~"_s + alt + uR"~()\p{L}*)~"_s);
        // Set phrases in which a colour is not a colour, such as "чёрный список". One of them
        // anywhere in the text switches off colour reading for the whole request.
        q.idiom = rx(
            uR"~((золот\p{L}*\s+середин|ч[её]рн\p{L}*\s+(список|рынок|день|пятниц)|бел\p{L}*\s+(список|шум)|зел[её]н\p{L}*\s+(на балансе|есть|бумаж|свет)|син\p{L}*\s+экран|сер\p{L}*\s+(зон|схем)|красн\p{L}*\s+(ошибк|цен|строк|флаг|зон|кнопк|надпис|минус)|(цен\p{L}*|ошибк\p{L}*|строк\p{L}*)\s+(\p{L}+\s+)?красн))~"_s);
        q.oneColour = rx(
            uR"~((одн\p{L}* цвет\p{L}*|в одном цвете|одноцветн\p{L}*|one colou?r|single colou?r|same colou?r|одного кольору|в одному кольорі))~"_s);
        // Applied to the text cut off just before a matched word, so the negation has to be the
        // last word there.
        q.negBefore = rx(uR"~((?:^|[^\p{L}])(не|кроме|без|окрім|крім|not|no|except)\s*$)~"_s);
        // Applied to the gap between two matches. " и " or ", " passes the negation on, while ", а
        // " does not, so "не красный, а синий" leaves out red and still asks for blue.
        q.negCarry = rx(uR"~(^[\s,]*(?:(?:и|или|либо|та|чи|й|and|or|,)\s*)?(?:не\s+|без\s+)?$)~"_s);
        // A double negative: "убери не красные" asks to keep the red ones.
        q.keepNegated = rx(uR"~((убери|убрать|убирай|выкинь|без)\s+не\s*$)~"_s);
        q.floatRange = rx(uR"~(^\s*(?:-|–|—|до|to)\s*(0[.,]\d+))~"_s);
        q.blue = rx(u"(голуб|блакит)"_s);
        q.thanks = rx(u"(спасиб|сделал|оформ|ответ|написал|получилось)"_s);
        q.caseWord = rx(u"(кейс|case)"_s);
        q.quotes = rx(u"[«»\"]"_s);
        q.notNameChar = rx(uR"~([^\p{L}\d])~"_s);
        // The lookahead after "стат" keeps "статистика" from being read as StatTrak.
        const QString stat = uR"~((?:стат\s?тр[еэ]к\p{L}*|стат(?!ист)\p{L}*|stat\s?trak|st)(?![\p{L}]))~"_s;
        q.statOut = rx(uR"~((?:^|[^\p{L}])(?:без|не|кроме|no|non-?|without)\s+)~"_s + stat);
        q.statIn = rx(uR"~((?:^|[^\p{L}]))~"_s + stat);
        q.souvOut = rx(uR"~((?:^|[^\p{L}])(?:без|не|кроме|no|without)\s+(?:сувенир\p{L}*|souvenir\p{L}*))~"_s);
        q.souvIn = rx(uR"~((?:^|[^\p{L}])(?:сувенир\p{L}*|souvenir\p{L}*))~"_s);
        // Colours joined by "и" are treated like those joined by "или": "красный и чёрный" accepts
        // either one. A hyphenated pair is recognised separately and needs both.
        q.anyColours = rx(u"(?:"_s + alt + uR"~()\p{L}*\s+(?:и|или|or|and|либо|та|чи)\s+(?:)~"_s + alt + u")"_s);
        q.blanks = rx(uR"~(\s+)~"_s);
        for (const RarityRow& r : rarityTable()) {
            // Rows without a pattern are skipped, since an empty alternative would match at every
            // word boundary.
            if (!r.alt.isEmpty()) q.rarityWords.append(rx(uR"~((?:^|[^\p{L}])()~"_s + r.alt + uR"~()\p{L}*)~"_s));
        }
        for (const ColourRow& c : colourTable()) {
            q.colourWords.append(rx(uR"~((?:^|[^\p{L}])()~"_s + c.alt + uR"~()\p{L}*)~"_s));
        }
        // Copies of stickers, floatLow, floatMax and beauty are stored here, so those must be
        // assigned earlier. The patterns run one after another, each on the text the previous one
        // left.
        q.removals = {
            rx(uR"~((?:^|[^\p{L}])(?:(?:и|или|либо|and|or)\s+)?(?:не\s+|кроме\s+|без\s+)?(?:)~"_s + alt +
               uR"~()\p{L}*(?:-(?:)~"_s + alt + uR"~()\p{L}*)?(?:\s+(?:цвет\p{L}*|тон\p{L}*|оттенк\p{L}*|редкост\p{L}*))?)~"_s),
            rx(uR"~((?:^|[^\p{L}])(?:в|во)\s+(?:одном\s+)?цвет\p{L}*)~"_s),
            rx(uR"~((?:^|[^\p{L}])(?:(?:и|или|либо|and|or)\s+)?(?:кроме\s+|без\s+)?(?:тайн|засекреч|запрещ|армейск|промышлен|ширпотреб|covert|classified|restricted)\p{L}*)~"_s),
            q.stickers,
            q.floatLow,
            q.floatMax,
            rx(uR"~((?:^|[^\p{L}])(?:нов|новеньк|свеж|стар|олдов)\p{L}*(?=\s))~"_s),
            q.beauty,
        };
        // One combined pattern for callers of kQualityDetailRx; readItemQuality does not use it.
        q.detail = rx(
            u"(?:(?:не|кроме|без)\\s+)?(?:"_s + alt + uR"~()\p{L}*(?:-(?:)~"_s + alt +
            uR"~()\p{L}*)?(?:\s+(?:цвет\p{L}*|тон\p{L}*|редкост\p{L}*))?|(?:в|во)\s+(?:)~"_s + alt +
            uR"~()\p{L}*|(?:тайн|засекреч|запрещ|армейск|covert|classified|restricted|таємн)\p{L}*|(?:с|со|with)\s+(?:наклейк\p{L}*|наклеек|стикер\p{L}*|stickers?)|(?:низк\p{L}*\s+)?флоат\p{L}*|лоу.?флоат\p{L}*|low.?float|рубин\p{L}*|сапфир\p{L}*|изумруд\p{L}*|(?:фаз\p{L}*|phase)\s*\d|(?:новые|новых|новенькие|свежие|свежих|старые|старых)(?![\p{L}]))~"_s);
        return q;
    }();
    return p;
}

// start points at the character before the word, because the patterns consume that boundary, and
// end is one past the last letter. Matches from different rows may overlap.
struct WordMatch {
    qsizetype start = 0;
    qsizetype end = 0;
    int row = 0;  // table row
    QString matched;
    bool negated = false;
};

// Matches of each table row, in text order (stable among equal starts).
QList<WordMatch> rowMatches(const QList<QRegularExpression>& rows, const QString& text) {
    QList<WordMatch> out;
    for (int i = 0; i < rows.size(); ++i) {
        auto it = rows[i].globalMatch(text);
        while (it.hasNext()) {
            const auto m = it.next();
            out.append({m.capturedStart(), m.capturedEnd(), i, m.captured(0), false});
        }
    }
    // Negation is carried from one match to the next, so text order is required. Rows were added
    // in table order, and the stable sort keeps that order for matches with equal starts.
    std::stable_sort(out.begin(), out.end(), [](const WordMatch& a, const WordMatch& b) { return a.start < b.start; });
    return out;
}

// Needs matches sorted by position, since each one may look at the finished flag of the one
// before. In " не красный и синий " red starts at 3 and the text before its word ends in "не", so
// it is negated; the gap from 11 to 14 is " и ", so blue is negated too.
void negateInTurn(QList<WordMatch>& matches, const QString& text) {
    const auto& p = pq();
    for (qsizetype i = 0; i < matches.size(); ++i) {
        WordMatch& m = matches[i];
        // One past start skips the boundary character, giving the position of the word's first
        // letter.
        const qsizetype upTo = std::min<qsizetype>(m.start + 1, text.size());
        if (p.negBefore.match(text.left(upTo)).hasMatch()) {
            m.negated = true;
        } else if (i > 0 && matches[i - 1].negated) {
            const WordMatch& prev = matches[i - 1];
            // A match that starts inside the previous one (бело-синий) takes that match's negation.
            m.negated = upTo <= prev.end || p.negCarry.match(text.mid(prev.end, upTo - prev.end)).hasMatch();
        }
    }
}

// Tries 1 to 17 significant digits and stops at the first text that reads back equal. 0.07 gives
// "0,07", where 17 digits would show 0.070000000000000007. Seventeen digits are enough to restore
// a double.
QString shortestDecimal(double v) {
    QString t = QString::number(v, 'g', 17);
    // The shortest text that reads back to the same value.
    for (int digits = 1; digits <= 17; ++digits) {
        const QString s = QString::number(v, 'g', digits);
        if (s.toDouble() == v) {
            t = s;
            break;
        }
    }
    // The 'g' format switches to an exponent for very small or large values; those are shown with
    // six decimals instead.
    if (t.contains(u'e')) t = QString::number(v, 'f', 6);
    t.replace(u'.', u',');
    return t;
}

}  // namespace

// Joined without an outer group, so callers must bracket it. Being a function-local static, it is
// ready whenever pq() first asks for it, whatever the start-up order.
const QString& colourAlt() {
    static const QString alt = [] {
        QStringList parts;
        for (const ColourRow& c : colourTable()) parts.append(c.alt);
        return parts.join(u'|');
    }();
    return alt;
}

// An unknown key comes back unchanged, so the caller still has something to show; rarityLabel does
// the same with codes.
QString colourName(const QString& key) {
    for (const ColourRow& c : colourTable()) {
        if (c.key == key) return c.name;
    }
    return key;
}

QString rarityLabel(const QString& code) {
    for (const RarityRow& r : rarityTable()) {
        if (r.code == code) return r.label;
    }
    return code;
}

// The grade a colour word stands for when nothing shows that paint is meant. Green, black and
// orange have none, so they are read as paint. White and grey share one grade.
std::optional<QString> colourGrade(const QString& colourKey) {
    static const QHash<QString, QString> grades = {{u"red"_s, u"co"_s},   {u"pink"_s, u"cl"_s},  {u"purple"_s, u"r"_s},
                                                   {u"blue"_s, u"m"_s},   {u"gold"_s, u"star"_s}, {u"white"_s, u"c"_s},
                                                   {u"grey"_s, u"c"_s}};
    if (auto it = grades.constFind(colourKey); it != grades.constEnd()) return *it;
    return std::nullopt;
}

const ItemQuality& ItemQuality::empty() {
    static const ItemQuality e;
    return e;
}

// The optionals are tested for presence, not value, so "без StatTrak" counts as something said.
// colourRarities, allColours and collectionIsCase are left out because they only qualify other
// fields.
bool ItemQuality::isEmpty() const {
    return colours.isEmpty() && notColours.isEmpty() && rarities.isEmpty() && notRarities.isEmpty() && !oneColour &&
           !lowFloat && !withStickers && !beauty && !maxFloat && !phase && !weaponKind && !collection && !age &&
           !wear && !statTrak && !souvenir;
}

// A wish for beautiful items names nothing to test by itself, so without a colour it filters only
// when a grade came with it.
bool ItemQuality::filters() const {
    if (isEmpty()) return false;
    if (beauty && colours.isEmpty()) return !rarities.isEmpty();
    return true;
}

std::optional<QString> ItemQuality::rarity() const {
    if (rarities.isEmpty()) return std::nullopt;
    return rarities.first();
}

// Gives the colour word's key, not the grade: the pairs hold the grade first and the colour it was
// taken from second.
std::optional<QString> ItemQuality::rarityFromColour() const {
    if (colourRarities.isEmpty()) return std::nullopt;
    return colourRarities.first().second;
}

// True when the request does nothing but leave out StatTrak or souvenir copies. An unset optional
// equals neither true nor false, so silence counts on neither side.
bool ItemQuality::onlyCopiesOut() const {
    const bool someOut = statTrak == false || souvenir == false;
    const bool someIn = statTrak == true || souvenir == true;
    if (!someOut || someIn) return false;
    // Clears the two copy flags and the qualifying fields on a copy, then asks isEmpty(). A field
    // added to isEmpty() is thereby covered here as well.
    ItemQuality rest = *this;
    rest.statTrak.reset();
    rest.souvenir.reset();
    rest.colourRarities.clear();
    rest.allColours = true;
    rest.collectionIsCase = false;
    return rest.isEmpty();
}

// Replaces the name alone; collectionIsCase keeps its old value. Passing nullopt drops the
// collection.
ItemQuality ItemQuality::withCollection(const std::optional<QString>& name) const {
    ItemQuality q = *this;
    q.collection = name;
    return q;
}

// This object is the older request and newer is laid over it. Single values and wanted lists are
// replaced when newer has them, while exclusions add up.
ItemQuality ItemQuality::merge(const ItemQuality& newer) const {
    ItemQuality q;
    q.colours = newer.colours.isEmpty() ? colours : newer.colours;
    q.notColours = notColours;
    for (const QString& c : newer.notColours) addOnce(q.notColours, c);
    // Asking for a colour lifts an earlier ban: "не красный" followed by a request for red paint
    // takes red off the excluded list. Grades are handled the same way below.
    q.notColours.removeIf([&](const QString& c) { return newer.colours.contains(c); });
    if (!newer.rarities.isEmpty()) {
        q.rarities = newer.rarities;
        // Moves together with rarities, since its pairs explain where those grades came from.
        q.colourRarities = newer.colourRarities;
    } else if (!newer.colours.isEmpty()) {
        // New paint colours without a grade drop the older grades. An earlier "красные" may have
        // been stored as a grade, and keeping it would narrow the new colour request.
        q.rarities.clear();
        q.colourRarities.clear();
    } else {
        q.rarities = rarities;
        q.colourRarities = colourRarities;
    }
    q.notRarities = notRarities;
    for (const QString& r : newer.notRarities) addOnce(q.notRarities, r);
    q.notRarities.removeIf([&](const QString& r) { return newer.rarities.contains(r); });
    // These flags can be switched on by a newer request but not off, because false also means that
    // nothing was said.
    q.oneColour = newer.oneColour || oneColour;
    q.lowFloat = newer.lowFloat || lowFloat;
    q.withStickers = newer.withStickers || withStickers;
    q.maxFloat = newer.maxFloat ? newer.maxFloat : maxFloat;
    q.phase = newer.phase ? newer.phase : phase;
    q.weaponKind = newer.weaponKind ? newer.weaponKind : weaponKind;
    q.age = newer.age ? newer.age : age;
    q.wear = newer.wear ? newer.wear : wear;
    q.statTrak = newer.statTrak ? newer.statTrak : statTrak;
    q.souvenir = newer.souvenir ? newer.souvenir : souvenir;
    if (newer.collection) {
        q.collection = newer.collection;
        q.collectionIsCase = newer.collectionIsCase;
    } else {
        q.collection = collection;
        q.collectionIsCase = collectionIsCase;
    }
    // Not inherited: the wish for beautiful items lasts for one request.
    q.beauty = newer.beauty;
    // Follows whichever colour list was kept, as it tells whether that list means all of its
    // colours or any one of them.
    q.allColours = newer.colours.isEmpty() ? allColours : newer.allColours;
    return q;
}

// Steps build on earlier ones: grades come before colours, colours before the phase clean-up, and
// the float limit before the low-float flag. With wearAndStat false, wear, StatTrak and souvenir
// stay unset.
ItemQuality readItemQuality(const QString& typed, bool wearAndStat) {
    const auto& p = pq();
    // The leading space gives the first word a boundary character to consume, so start + 1 is the
    // word's first letter even at the beginning of the text.
    const QString text = u' ' + lowerWords(typed) + u' ';
    ItemQuality q;

    // Grade words.
    QList<WordMatch> grades = rowMatches(p.rarityWords, text);
    negateInTurn(grades, text);
    for (const WordMatch& m : grades) {
        const QString& code = rarityTable()[m.row].code;
        // The first mention of a grade decides whether it is wanted or left out; later mentions
        // are ignored.
        if (q.rarities.contains(code) || q.notRarities.contains(code)) continue;
        (m.negated ? q.notRarities : q.rarities).append(code);
    }
    const bool gradeInWords = !q.rarities.isEmpty();
    const bool namesAThing = p.thingNamed.match(text).hasMatch();

    // Colour words.
    QList<WordMatch> colours = rowMatches(p.colourWords, text);
    negateInTurn(colours, text);
    for (WordMatch& m : colours) {
        if (m.negated && p.keepNegated.match(text.left(std::min<qsizetype>(m.start + 1, text.size()))).hasMatch()) {
            m.negated = false;
        }
    }
    if (!colours.isEmpty() && !p.idiom.match(text).hasMatch()) {
        // Context means that the colour describes the skin: a word such as "цвет", the form "в
        // синем", a hyphenated pair or a named item. "красный калаш" gives the paint red, while
        // "красные" alone gives the grade "co".
        bool context = p.colourContext.match(text).hasMatch() || p.inColour.match(text).hasMatch() ||
                       p.pairColour.match(text).hasMatch() || namesAThing;
        if (!context) {
            QStringList named;
            for (const WordMatch& m : colours) {
                if (!m.negated) addOnce(named, colourTable()[m.row].key);
            }
            // With two or more wanted colours, one that has no grade makes them all paint.
            // "красный и зелёный" is paint because green has no grade; "красный и синий" stays two
            // grades.
            if (named.size() >= 2) {
                context = std::any_of(named.begin(), named.end(), [](const QString& c) { return !colourGrade(c); });
            }
        }
        const bool rarityWord = p.rarityWord.match(text).hasMatch();
        for (const WordMatch& m : colours) {
            const QString& key = colourTable()[m.row].key;
            std::optional<QString> grade = colourGrade(key);
            // Light blue and blue share one colour key but are different grades: "голубой" gives
            // "i" and "синий" gives "m".
            if (key == u"blue"_s && p.blue.match(m.matched).hasMatch()) grade = u"i"_s;
            // A word such as "редкость" settles the meaning as grade, even beside a named item.
            // Colours without a grade fall through to the later branches.
            if (rarityWord && grade) {
                addOnce(m.negated ? q.notRarities : q.rarities, *grade);
            } else if (key == u"grey"_s) {
                // Grey is taken as a grade even when the context speaks of paint, so it does not
                // reach the colour lists.
                addOnce(m.negated ? q.notRarities : q.rarities, u"c"_s);
            } else if (m.negated) {
                // A negated colour excludes paint, not a grade, unless a rarity word was present:
                // "не красные" fills notColours.
                addOnce(q.notColours, key);
            } else if (!context && grade) {
                const bool wasThere = q.rarities.contains(*grade);
                addOnce(q.rarities, *grade);
                // The source colour is noted only for a grade that the colour word itself brought
                // in and only when no wanted grade was spelled out. said() uses it to explain the
                // reading.
                if (!wasThere && !gradeInWords) q.colourRarities.append({*grade, key});
            } else {
                addOnce(q.colours, key);
            }
        }
    }
    // A grade that ended up both wanted and left out stays wanted.
    q.notRarities.removeIf([&](const QString& r) { return q.rarities.contains(r); });
    q.oneColour = q.colours.isEmpty() && p.oneColour.match(text).hasMatch();

    for (const Row& r : phaseRows()) {
        if (r.re.match(text).hasMatch()) {
            q.phase = r.value;
            break;
        }
    }
    if (q.phase == u"emerald"_s) q.colours.removeAll(u"green"_s);
    // In "чёрный жемчуг" the adjective is part of the phase name and was already stored as paint,
    // so it is taken back here.
    if (q.phase == u"black pearl"_s) q.colours.removeAll(u"black"_s);

    for (const Row& r : weaponClassRows()) {
        if (r.re.match(text).hasMatch()) {
            q.weaponKind = r.value;
            break;
        }
    }

    if (const auto m = p.floatMax.match(text); m.hasMatch()) {
        // For a range the upper end is the limit: "флоат 0.15-0.38" first matches 0.15, then
        // "-0.38" directly after it replaces that with 0.38.
        const auto range = p.floatRange.match(text.mid(m.capturedEnd()));
        q.maxFloat = saidReal(range.hasMatch() ? range.captured(1) : m.captured(2));
    }
    // A stated number makes the vague "низкий флоат" unnecessary, so maxFloat must be read first.
    q.lowFloat = !q.maxFloat && p.floatLow.match(text).hasMatch();

    if (const auto m = p.collection.match(text); m.hasMatch()) {
        // The pattern has two forms with a name group each; a group that took no part has start
        // -1.
        QString name = m.capturedStart(1) >= 0 ? m.captured(1) : m.captured(2);
        name.remove(p.quotes);
        name = name.trimmed();
        q.collectionIsCase = p.caseWord.match(m.captured(0)).hasMatch();
        QString core = name;
        core.remove(p.notNameChar);
        // A name needs at least three letters or digits once spaces and punctuation are ignored; a
        // shorter one leaves collection unset.
        if (core.size() >= 3) q.collection = name;
    }

    if (p.ageNew.match(text).hasMatch()) {
        q.age = u"new"_s;
    } else if (p.ageOld.match(text).hasMatch()) {
        q.age = u"old"_s;
    }

    // Praise is not a wish: "красиво" counts only near an item word or item name, and words such
    // as "спасибо" or "сделал" cancel it.
    q.beauty = p.beauty.match(text).hasMatch() && (p.itemWord.match(text).hasMatch() || namesAThing) &&
               !p.thanks.match(text).hasMatch();

    if (wearAndStat) {
        for (const Row& r : wearRows()) {
            if (r.re.match(text).hasMatch()) {
                q.wear = r.value;
                break;
            }
        }
        // The negative form is tested first, because "без статтрек" also contains the plain form.
        // Souvenirs below follow the same order.
        if (p.statOut.match(text).hasMatch()) {
            q.statTrak = false;
        } else if (p.statIn.match(text).hasMatch()) {
            q.statTrak = true;
        }
        if (p.souvOut.match(text).hasMatch()) {
            q.souvenir = false;
        } else if (p.souvIn.match(text).hasMatch()) {
            q.souvenir = true;
        }
    }

    // A pair such as "красно-чёрный" wants both colours, while a list joined by "и" or "или"
    // accepts any of them. With a single colour the value stays true.
    q.allColours = p.pairColour.match(text).hasMatch() || !p.anyColours.match(text).hasMatch();
    q.withStickers = p.stickers.match(text).hasMatch();
    return q;
}

// Returns the text as matchableText gives it, not as it was typed. The trailing space is needed by
// the age pattern, which removes a word only when a blank follows it.
QString withoutQualityWords(const QString& text) {
    const auto& p = pq();
    QString t = u' ' + matchableText(text) + u' ';
    // Each match is replaced by a space, since it also swallowed the character before it and the
    // neighbouring words would otherwise run together.
    for (const QRegularExpression& re : p.removals) t.replace(re, u" "_s);
    t.replace(p.blanks, u" "_s);
    return t.trimmed();
}

// Cuts out the first collection phrase, found by the pattern readItemQuality uses, and leaves a
// space in its place. Without a match the text comes back whole, in matchableText form.
QString withoutCollectionPhrase(const QString& text) {
    const QString t = matchableText(text);
    const auto m = pq().collection.match(t);
    if (!m.hasMatch()) return t;
    return t.left(m.capturedStart()) + u' ' + t.mid(m.capturedEnd());
}

const QRegularExpression& kQualityDetailRx() { return pq().detail; }

// Lists the phrases in a fixed order, one per kind of condition. beauty gets no phrase, so a
// request holding nothing else yields an empty list.
QStringList ItemQuality::said() const {
    static const QHash<QString, QString> gradeWord = {{u"co"_s, u"красная"_s},  {u"cl"_s, u"розовая"_s},
                                                      {u"r"_s, u"фиолетовая"_s}, {u"m"_s, u"синяя"_s},
                                                      {u"i"_s, u"голубая"_s},    {u"star"_s, u"золотая"_s},
                                                      {u"c"_s, u"серая"_s}};
    static const QHash<QString, QString> phaseName = {
        {u"ruby"_s, u"рубин"_s},   {u"sapphire"_s, u"сапфир"_s}, {u"emerald"_s, u"изумруд"_s},
        {u"black pearl"_s, u"чёрная жемчужина"_s}, {u"p1"_s, u"фаза 1"_s}, {u"p2"_s, u"фаза 2"_s},
        {u"p3"_s, u"фаза 3"_s},    {u"p4"_s, u"фаза 4"_s}};
    static const QHash<QString, QString> kindName = {
        {u"pistol"_s, u"пистолеты"_s}, {u"rifle"_s, u"винтовки"_s}, {u"sniper"_s, u"снайперские винтовки"_s},
        {u"smg"_s, u"пистолеты-пулемёты"_s}, {u"shotgun"_s, u"дробовики"_s}, {u"mg"_s, u"пулемёты"_s}};
    // Drops the bracketed English name: "тайное (Covert)" becomes "тайное". A label without " ("
    // is kept whole.
    const auto shortLabel = [](const QString& code) {
        const QString label = rarityLabel(code);
        const qsizetype cut = label.indexOf(u" ("_s);
        return cut < 0 ? label : label.left(cut);
    };
    QStringList out;
    if (!rarities.isEmpty()) {
        QStringList parts;
        if (colourRarities.isEmpty()) {
            for (const QString& r : rarities) parts.append(rarityLabel(r));
            out.append(u"редкость: "_s + parts.join(u", "_s));
        } else {
            for (const QString& r : rarities) {
                const bool fromColour = std::any_of(colourRarities.begin(), colourRarities.end(),
                                                    [&](const auto& e) { return e.first == r; });
                // Shows how a colour word was understood, as in "тайное (красная редкость)". The
                // adjective comes from the grade, not from the typed word, so "белый" is shown as
                // "серая".
                parts.append(fromColour ? shortLabel(r) + u" ("_s + gradeWord.value(r) + u" редкость)"_s
                                        : rarityLabel(r));
            }
            out.append(parts.join(u", "_s));
        }
    }
    if (!notRarities.isEmpty()) {
        QStringList parts;
        for (const QString& r : notRarities) parts.append(u"не "_s + shortLabel(r));
        out.append(parts.join(u", "_s));
    }
    if (!colours.isEmpty()) {
        QStringList names;
        for (const QString& c : colours) names.append(colourName(c));
        // "и" or "или" repeats the all-or-any meaning worked out while reading.
        out.append(u"цвет скина: "_s + names.join(allColours ? u" и "_s : u" или "_s));
    }
    if (wear) out.append(u"износ "_s + *wear);
    if (statTrak) out.append(*statTrak ? u"StatTrak™"_s : u"без StatTrak™"_s);
    if (souvenir) out.append(*souvenir ? u"сувенирные"_s : u"без сувениров"_s);
    if (!notColours.isEmpty()) {
        QStringList names;
        for (const QString& c : notColours) names.append(colourName(c));
        out.append(u"не "_s + names.join(u", не "_s));
    }
    if (oneColour && colours.isEmpty()) out.append(u"в одном цвете"_s);
    if (lowFloat) out.append(u"низкий флоат"_s);
    if (maxFloat) out.append(u"флоат до "_s + shortestDecimal(*maxFloat));
    if (withStickers) out.append(u"с наклейками"_s);
    // An unknown phase code is shown as it stands; weapon classes below do the same.
    if (phase) out.append(u"допплер: "_s + phaseName.value(*phase, *phase));
    if (weaponKind) out.append(kindName.value(*weaponKind, *weaponKind));
    if (collection) out.append(u"из «"_s + *collection + u"»"_s);
    if (age == u"new"_s) out.append(u"новые скины (вышли за последний год)"_s);
    if (age == u"old"_s) out.append(u"старые скины (вышли до 2017)"_s);
    return out;
}

}  // namespace quandrel
