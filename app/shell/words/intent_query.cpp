/*
 * Reads a typed request for deals into a DealQuery and tests market names against it. parseDeal
 * works on one lower-case string and takes things out of it as it goes: the collection phrase,
 * then the excluded kinds, then percentages, so that later patterns can't read the same words
 * again. Its order of steps is therefore part of the result. Item names come from tables whose
 * rows are tried from the top, with their patterns compiled once into rows9130 and pd.
 * DealQuery::keeps later applies the kinds through nameOfKind, while the with… methods hand back
 * changed copies and leave the query itself alone.
 */
#include "shell/words/intent_query.h"

#include <cmath>

#include "shell/words/venue_wish.h"
#include "shell/words/word_text.h"

using namespace Qt::StringLiterals;

namespace quandrel {
namespace {

// A kind of item that can be excluded. The word is the id that kindsOutIn returns and nameOfKind
// understands; the label is in the Russian form that follows "без".
struct KindRow {
    QString word;
    QString pattern;
    QString label;
    QRegularExpression whole;  // "^(?:pattern)$"
};

const QList<KindRow>& kindRows() {
    static const QList<KindRow> rows = [] {
        QList<KindRow> r = {
            {u"knife"_s, uR"~(нож\p{L}*|ножик\p{L}*|knife|knives)~"_s, u"ножей"_s, {}},
            {u"gloves"_s, uR"~(перчат\p{L}*|рукавиц\p{L}*|рукавичк\p{L}*|обмотк\p{L}*|gloves?|wraps)~"_s, u"перчаток"_s, {}},
            {u"sticker"_s, uR"~(стикер\p{L}*|стікер\p{L}*|наклеек|наклейк\p{L}*|наліпк\p{L}*|наліпок|stickers?)~"_s, u"наклеек"_s, {}},
            {u"case"_s, uR"~(кейс\p{L}*|cases?)~"_s, u"кейсов"_s, {}},
            {u"stattrak"_s, uR"~(стат\s?тр[еэ]к\p{L}*|стат(?:ов|ы|ах|ом|і|ів)?|stat\s?traks?|st)~"_s, u"StatTrak"_s, {}},
            {u"souvenir"_s, uR"~(сувенир\p{L}*|сувенір\p{L}*|souvenirs?)~"_s, u"сувениров"_s, {}},
            {u"agent"_s, uR"~(агент\p{L}*|agents?)~"_s, u"агентов"_s, {}},
            {u"graffiti"_s, uR"~(граффити|графити|graffiti)~"_s, u"граффити"_s, {}},
            {u"music"_s, uR"~(музык\p{L}*|music\s?kits?)~"_s, u"наборов музыки"_s, {}},
            {u"charm"_s, uR"~(брелок\p{L}*|брелк\p{L}*|брелоч\p{L}*|charms?)~"_s, u"брелоков"_s, {}},
        };
        // The pattern is a bare list of alternatives, so it needs the group: without it "^" would
        // bind to the first alternative and "$" to the last.
        for (KindRow& row : r) row.whole = rx(u"^(?:"_s + row.pattern + u")$"_s);
        return r;
    }();
    return rows;
}

// The first row that matches wins, so "m9" stands before "bayonet": "m9 bayonet" would otherwise
// be read as the plain bayonet. The stems are open on the right to take Russian endings.
const QList<QPair<QString, QString>>& knifeNames() {
    static const QList<QPair<QString, QString>> rows = {
        {u"керамб|карамб|керик|karambit"_s, u"karambit"_s},
        {u"бабоч|баттерфл|батерфл|butterfly"_s, u"butterfly"_s},
        {u"номад|nomad"_s, u"nomad"_s},
        {u"м9|m9"_s, u"m9 bayonet"_s},
        {u"штык|байонет|bayonet"_s, u"bayonet"_s},
        {u"флип|flip"_s, u"flip knife"_s},
        {u"гут|gut"_s, u"gut knife"_s},
        {u"хантсм|охотнич|huntsman"_s, u"huntsman"_s},
        {u"фальш|falchion"_s, u"falchion"_s},
        {u"боуи|bowie"_s, u"bowie"_s},
        {u"талон|talon"_s, u"talon"_s},
        {u"стилет|stiletto"_s, u"stiletto"_s},
        {u"урсус|ursus"_s, u"ursus"_s},
        {u"наваха|наваж|navaja"_s, u"navaja"_s},
        {u"скелет|skeleton"_s, u"skeleton"_s},
        {u"кукри|kukri"_s, u"kukri"_s},
        {u"паракорд|paracord"_s, u"paracord"_s},
        {u"выживан|сурвайв|survival"_s, u"survival"_s},
        {u"классическ|классик|classic"_s, u"classic knife"_s},
        {u"тычк|шэдоу|шедоу|shadow dagger"_s, u"shadow daggers"_s},
    };
    return rows;
}

// Several stems here, such as "спорт" and "клык", are everyday words. parseDeal tries them after a
// word for gloves or wraps was found, and mentionsThings leaves them out.
const QList<QPair<QString, QString>>& gloveNames() {
    static const QList<QPair<QString, QString>> rows = {
        {u"спорт|sport"_s, u"sport gloves"_s},
        {u"водител|driver"_s, u"driver gloves"_s},
        {u"обмотк|бинт|hand ?wraps?|wraps"_s, u"hand wraps"_s},
        {u"мото|moto"_s, u"moto gloves"_s},
        {u"специалист|specialist"_s, u"specialist gloves"_s},
        {u"гидр|hydra"_s, u"hydra gloves"_s},
        {u"бладхаунд|bloodhound"_s, u"bloodhound gloves"_s},
        {u"клык|broken ?fang"_s, u"broken fang gloves"_s},
    };
    return rows;
}

// Longer names stand before their beginnings: "м4а4" and "м4а1" are tried before the bare "м4",
// which stands for both. Short stems carry a lookahead so that they match as whole words, which
// keeps "мак" from being found in "максимум".
const QList<QPair<QString, QString>>& weaponNames() {
    static const QList<QPair<QString, QString>> rows = {
        {uR"~(калаш|калач|акаш|ак ?47|ак(?![\p{L}])|ak ?47|ak(?![\p{L}\p{N}]))~"_s, u"ak 47"_s},
        {u"авп|авик|авак|авап|слонобо|awp"_s, u"awp"_s},
        {u"м4а4|m4a4"_s, u"m4a4"_s},
        {u"м4а1|m4a1|глушак|эмка с глуш"_s, u"m4a1"_s},
        {u"м4|m4|эмк"_s, u"m4a"_s},
        {u"дигл|дигол|деагл|deagle|desert eagle|дезерт"_s, u"desert eagle"_s},
        {u"глок|glock"_s, u"glock"_s},
        {uR"~(юсп|усп(?![\p{L}])|usp)~"_s, u"usp"_s},
        {u"п2000|p2000|п2к|p2k"_s, u"p2000"_s},
        {u"п250|p250"_s, u"p250"_s},
        {uR"~(мак-? ?10|mac-? ?10|мак(?![\p{L}]))~"_s, u"mac 10"_s},
        {u"мп-?9|mp-?9"_s, u"mp9"_s},
        {u"мп-?7|mp-?7"_s, u"mp7"_s},
        {u"мп-?5|mp-?5"_s, u"mp5"_s},
        {u"фамас|famas"_s, u"famas"_s},
        {u"галил|galil"_s, u"galil"_s},
        {uR"~(сг ?553|sg ?553|сг(?![\p{L}])|криг|krieg)~"_s, u"sg 553"_s},
        {uR"~(ауг|aug(?![\p{L}]))~"_s, u"aug"_s},
        {u"скаут|scout|мух[аиуеоы]|ссг|ssg"_s, u"ssg 08"_s},
        {u"п90|p90|петух|петушок"_s, u"p90"_s},
        {u"умп|юмп|ump"_s, u"ump"_s},
        {uR"~(нова(?![\p{L}])|нову(?![\p{L}])|новы(?![\p{L}])|nova)~"_s, u"nova"_s},
        {uR"~(xm ?1014|хм ?1014|хмк|ксм|xm(?![\p{L}\p{N}]))~"_s, u"xm1014"_s},
        {uR"~(маг-? ?7|mag-? ?7|маг(?![\p{L}])|мага(?![\p{L}]))~"_s, u"mag 7"_s},
        {u"обрез|sawed"_s, u"sawed"_s},
        {u"негев|negev"_s, u"negev"_s},
        {u"м249|m249"_s, u"m249"_s},
        {uR"~(тек-? ?9|tec-? ?9|тек(?![\p{L}])|теч(?![\p{L}]))~"_s, u"tec 9"_s},
        {u"файв|фив ?севен|five ?seven"_s, u"five seven"_s},
        {uR"~(cz ?75|cz(?![\p{L}\p{N}])|цз|чешк)~"_s, u"cz75"_s},
        {u"р8|r8|револьвер|revolver"_s, u"r8"_s},
        {u"дуал|беретт|dual"_s, u"dual berettas"_s},
        {u"бизон|bizon"_s, u"bizon"_s},
        {u"g3sg1|автоснайп"_s, u"g3sg1"_s},
        {u"scar|скар"_s, u"scar 20"_s},
        {u"зевс|тазер|zeus"_s, u"zeus x27"_s},
    };
    return rows;
}

struct Wear9130 {
    QString pattern;
    QString wear;
    QString code;
};

// The wear is split into search words by parseDeal, the code goes into the label. "немного
// поношен" belongs to minimal wear here, while a bare "поношен" is handled apart in parseDeal as
// well worn.
const QList<Wear9130>& wearTable() {
    static const QList<Wear9130> rows = {
        {uR"~(fn(?![\p{L}])|фн(?![\p{L}])|фактори|прям\p{L}* с завод|заводск|factory[ -]new|новеньк)~"_s, u"factory new"_s, u"FN"_s},
        {uR"~(mw(?![\p{L}])|мв(?![\p{L}])|минималк|минимальн\p{L}* износ|немного поношен|minimal[ -]wear)~"_s, u"minimal wear"_s, u"MW"_s},
        {uR"~(ft(?![\p{L}])|фт(?![\p{L}])|филд|после полев\p{L}* испыт|после полев|field[ -]tested|полевы)~"_s, u"field tested"_s, u"FT"_s},
        {uR"~(ww(?![\p{L}])|вв(?![\p{L}])|well[ -]worn)~"_s, u"well worn"_s, u"WW"_s},
        {uR"~(bs(?![\p{L}])|бс(?![\p{L}])|батл|закал\p{L}* в бо|battle[ -]scarred|убит)~"_s, u"battle scarred"_s, u"BS"_s},
    };
    return rows;
}

// Guards the left side alone, so "гут" is not found inside "могут" but a stem may run on into any
// ending. A row that needs a right edge brings its own lookahead.
QRegularExpression wordRx(const QString& group) { return rx(uR"~((?:^|[^\p{L}\p{N}]))~"_s + group, true); }

// Each list runs parallel to its name table. parseDeal uses the index of a matching pattern to
// fetch the name, so rows must not be skipped, sorted or merged here.
struct Rows9130 {
    QList<QRegularExpression> knives, gloves, weapons, wears;
};

const Rows9130& rows9130() {
    static const Rows9130 r = [] {
        Rows9130 out;
        for (const auto& [p, name] : knifeNames()) out.knives.append(wordRx(u"("_s + p + u")"_s));
        for (const auto& [p, name] : gloveNames()) out.gloves.append(wordRx(u"("_s + p + u")"_s));
        for (const auto& [p, name] : weaponNames()) out.weapons.append(wordRx(u"("_s + p + u")"_s));
        for (const Wear9130& w : wearTable()) out.wears.append(wordRx(u"("_s + w.pattern + u")"_s));
        return out;
    }();
    return r;
}

struct Patterns9130 {
    QRegularExpression weaponKind, notCheaper, notDearer, kindsOutPre, kindsOutPost, kindWord, knife, glove,
        sticker, caseWord, graffiti, music, posh, stat, souvenir, percentRange, percentOne, percentCap, priceRangeA,
        priceRangeB, priceMax, priceMin, sortPercent, sortCheap, sortDear, sortPopular, veryCheap, perPiece, count,
        thousandsMarks, blanks, things;
};

const Patterns9130& pd() {
    static const Patterns9130 p = [] {
        Patterns9130 q;
        QStringList kinds;
        for (const KindRow& r : kindRows()) kinds.append(r.pattern);
        // Built from kindRows, so a kind added there is also recognised in the exclusion phrases
        // below.
        const QString kindAlt = u"(?:"_s + kinds.join(u'|') + u")"_s;
        q.weaponKind = rx(uR"~((?:^|[^\p{L}])(оруж\p{L}*|weapons?|guns?)(?![\p{L}]))~"_s);
        // The lookahead for a digit limits this to prices: "не дешевле 500" is rewritten, while
        // the same words without a number stay as they are.
        q.notCheaper = rx(uR"~((^|[^\p{L}])не\s+(?:дешевле|меньше|ниже)(?:\s+чем)?\s*(?=\d))~"_s);
        q.notDearer = rx(uR"~((^|[^\p{L}])не\s+(?:дороже|больше|выше)(?:\s+чем)?\s*(?=\d))~"_s);
        // Group 1 is the character before the phrase and group 2 the whole phrase, with every kind
        // in a chain such as "без ножей, перчаток и кейсов". kindsOutIn relies on both numbers,
        // and kindsOutPost keeps the same layout.
        q.kindsOutPre = rx(
            uR"~((^|[^\p{L}\p{N}])((?:без|безо|кроме|окромя|помимо|исключая|исключи(?!тельн)\p{L}*|убери|убрать|минус|не\s+(?:нужн\p{L}*|надо|хочу|бери|предлагай)|не|ни|окрім|крім|виключ\p{L}*|without|except|excluding|exclude|no|not|non-?|skip|remove)\s*(?:(?:всяких|никаких|этих|любых|всех|разных|any|the)\s+)?)~"_s +
            kindAlt + uR"~((?:\s*(?:,|и|или|та|й|and|or|/)\s*(?:(?:без|не|ни|кроме|no)\s+)?)~"_s + kindAlt +
            uR"~()*)(?![\p{L}\p{N}]))~"_s);
        q.kindsOutPost = rx(uR"~((^|[^\p{L}\p{N}])()~"_s + kindAlt + uR"~((?:\s*(?:,|и|или|and|or)\s*)~"_s + kindAlt +
                            uR"~()*\s+(?:не\s+(?:надо|нужн\p{L}*|хочу|предлага\p{L}*|предлож\p{L}*|бери|интерес\p{L}*|треба|пропонуй)|исключи\p{L}*|убери|мимо|no))(?![\p{L}]))~"_s);
        // The optional second part keeps "стат трек" and "music kit" together, because half of
        // such a name might not match its kind.
        q.kindWord = rx(uR"~(\p{L}+(?:\s?(?:трек|трэк|traks?|kits?))?)~"_s);
        q.knife = rx(u"(нож|knife|knives)"_s);
        q.glove = rx(u"(перчат|glove|обмотк)"_s);
        q.sticker = rx(u"(стикер|наклейк|sticker)"_s);
        q.caseWord = rx(uR"~((кейс|(?:^|[^\p{L}])case))~"_s);
        q.graffiti = rx(u"(граффити|graffiti)"_s);
        q.music = rx(u"(музык|music kit)"_s);
        q.posh = wordRx(u"(поношен)"_s);
        // The lookahead keeps "статистика" from being read as StatTrak.
        q.stat = wordRx(uR"~((стат(?!ист)|stattrak|st(?![\p{L}])))~"_s);
        q.souvenir = wordRx(u"(сувенир|souvenir)"_s);
        q.percentRange = rx(uR"~((?:от\s*)?(\d+(?:[.,]\d+)?)\s*%?\s*(?:-|–|—|до)\s*(\d+(?:[.,]\d+)?)\s*(%|процент))~"_s);
        q.percentOne = rx(uR"~((\d+(?:[.,]\d+)?)\s*(%|процент))~"_s);
        q.percentCap = rx(uR"~((?:^|[^\p{L}])(?:до|не больше|не более|не выше|меньше|ниже|максимум|макс|max)\s*$)~"_s);
        // The number is taken as short as possible, and the unit that follows refuses to start
        // before a blank and another digit. Together they make "10 000" one number instead of
        // stopping at "10".
        const QString number = uR"~((\d[\d\s]*?(?:[.,]\d+)?))~"_s;
        // Captures the mark for thousands and lets a currency word pass uncaptured. The last
        // lookahead turns down percentages, so "500%" is not a price. Number and unit bring one
        // group each, which is why the two ends of a range are groups 1 to 4.
        const QString unit = uR"~((?!\s\d)\s*(к|k|тыс\p{L}*)?\s*(?:руб\p{L}*|р\.?|₽|rub\p{L}*)?(?![\p{L}\d%]))~"_s;
        q.priceRangeA = rx(uR"~(от\s*)~"_s + number + unit + uR"~(\s*до\s*)~"_s + number + unit);
        q.priceRangeB = rx(number + unit + uR"~(\s*[-–]\s*)~"_s + number + unit);
        q.priceMax = rx(uR"~((?:до|дешевле|не дороже|меньше|max|макс\p{L}*)\s*)~"_s + number + unit);
        q.priceMin = rx(uR"~((?:от|дороже|больше|min|мин\p{L}*)\s*)~"_s + number + unit);
        q.sortPercent =
            rx(uR"~((по\s*процент|по\s*%|по\s*марж|процент\p{L}*\s*(выш|больш)|(больш|высок)\p{L}*\s*процент|маржинальн))~"_s);
        q.sortCheap = rx(u"(дешев|недорог|cheap)"_s);
        q.sortDear = rx(u"(дорог|дорож|expensive)"_s);
        q.sortPopular = rx(u"(ходов|популяр|быстр|ликвид|стабильн|надежн)"_s);
        q.veryCheap = rx(u"(очень дешев|совсем дешев|самые дешев|копеечн|за копейки|дешманск|до сотки)"_s);
        q.perPiece = rx(uR"~((?:по|до)?\s*)~"_s + number + unit +
                        uR"~(\s*(?:р\.?|₽)?\s*(?:за|на)\s*(?:одну\s+|один\s+)?(?:штук\p{L}*|шт|копи\p{L}*|скин|предмет|единиц\p{L}*|лот)(?![\p{L}]))~"_s);
        q.count = rx(uR"~((?:топ|top)\s*(\d+)|(\d+)\s*(?:штук|шт|сделок|позиц))~"_s);
        // Matches "10.000" and "1,250,000" but not "1.5", whose mark is a decimal one.
        q.thousandsMarks = rx(uR"~(^\d{1,3}([.,]\d{3})+$)~"_s);
        q.blanks = rx(uR"~(\s)~"_s);
        q.things = rx(u"(нож|knife|knives|перчат|glove|обмотк|стикер|наклейк|sticker|кейс|case|граффити|graffiti|музык|music kit)"_s);
        return q;
    }();
    return p;
}

bool hits(const QRegularExpression& re, const QString& text) { return re.match(text).hasMatch(); }

// Turns "m9 bayonet" into "M9 Bayonet". Empty pieces, which two blanks in a row would give, are
// passed over because they have no first letter.
QString capitalised(const QString& name) {
    QStringList words = name.split(u' ');
    for (QString& w : words) {
        if (!w.isEmpty()) w[0] = w[0].toUpper();
    }
    return words.join(u' ');
}

// Turns a captured number and its thousands mark into roubles: "10 000" gives 10000, and "1.5"
// with "к" gives 1500. No value comes back for a number that can't be read or is out of range, and
// the bound then stays unset.
std::optional<double> queryAmount(QString number, const QString& unit) {
    number.remove(pd().blanks);
    // Without a unit "1.500" is read as 1500. With one the mark is decimal, so "1.500" and "к"
    // also make 1500 rather than 1500000.
    if (unit.isEmpty() && hits(pd().thousandsMarks, number)) {
        number.remove(u'.');
        number.remove(u',');
    }
    std::optional<double> v = saidReal(number);
    if (!v) return std::nullopt;
    const QString u = unit.toLower();
    if (u.startsWith(u"к"_s) || u.startsWith(u'k') || u.startsWith(u"тыс"_s)) *v *= 1000;
    if (!isSaneSum(*v)) return std::nullopt;
    return v;
}

std::optional<double> percentOf(const QString& number) {
    const std::optional<double> v = saidReal(number);
    if (!v || !std::isfinite(*v)) return std::nullopt;
    return v;
}

}  // namespace

// Accepts both signs up to and including 1e13, and turns down infinity and NaN.
bool isSaneSum(double roubles) { return std::isfinite(roubles) && std::abs(roubles) <= 1e13; }

const QList<WearWord>& kWearWordRx() {
    static const QList<WearWord> list = [] {
        QList<WearWord> out;
        for (const Wear9130& w : wearTable()) {
            // Unlike wordRx, this also takes the letters after the stem, so a match covers the
            // whole word. Group 1 holds the character before it.
            out.append({rx(uR"~((^|[^\p{L}\p{N}])()~"_s + w.pattern + uR"~()\p{L}*)~"_s, true), w.wear, w.code});
        }
        return out;
    }();
    return list;
}

const QList<ThingWord>& kThingWordRx() {
    static const QList<ThingWord> list = [] {
        QList<ThingWord> out;
        // Knives come before weapons, and the order inside each table is kept, so the longer names
        // still stand ahead of their beginnings. Glove names are not included.
        for (const auto* rows : {&knifeNames(), &weaponNames()}) {
            for (const auto& [p, name] : *rows) {
                out.append({rx(uR"~((^|[^\p{L}\p{N}])()~"_s + p + uR"~()\p{L}*)~"_s, true), name});
            }
        }
        return out;
    }();
    return list;
}

const QRegularExpression& kRiskyDeals() {
    // The endings are spelled out so that adjectives match but the plain noun doesn't: "без риска"
    // is not a wish for risky deals. The outer group opens in the first literal and closes in the
    // second, so both have to be edited together.
    static const QRegularExpression re = rx(
        uR"~((рискованн?(ые|ых|ую|ая|ое|ой|ым|ыми)(?![\p{L}])|рисков(ые|ых|ая|ой|ую|ое)(?![\p{L}])|высокорисков\p{L}*|азартн(ые|ых)(?![\p{L}])|risky)~"_s
        // The superlative, the one-н slip and the English and Ukrainian forms are the same ask.
        uR"~(|рискованн?ейш\p{L}*|risk(ier|iest)|high.?risk|с\s+(высоким|большим|повышенным)\s+риском|риск\p{L}*\s+(выше|повыше|побольше)(?![\p{L}])|(най|високо)?ризикован(і|их|у|а|е|ий|им|ими)(?![\p{L}])|найризикованіш\p{L}*|ризиков(і|их)(?![\p{L}])))~"_s);
    return re;
}

// One shared instance that lives as long as the program, so the reference can be kept.
const DealQuery& DealQuery::empty() {
    static const DealQuery e;
    return e;
}

// Returns the excluded kinds in the order they were said and the text without those phrases. " без
// ножей и перчаток до 500" yields knife and gloves, and "до 500" is left for the price patterns.
QPair<QStringList, QString> kindsOutIn(const QString& text) {
    const auto& p = pd();
    QStringList kinds;
    QString t = matchableText(text);
    // Shared by both passes. Each word of the phrase is held against every kind in full; words
    // like "без" match none and drop out. The character before the phrase is put back so that
    // neighbouring words stay apart.
    const auto take = [&](const QRegularExpressionMatch& m) -> QString {
        auto words = p.kindWord.globalMatch(m.captured(2));
        while (words.hasNext()) {
            const QString word = words.next().captured(0);
            for (const KindRow& row : kindRows()) {
                if (row.whole.match(word).hasMatch()) addOnce(kinds, row.word);
            }
        }
        return m.captured(1) + u' ';
    };
    t = replaceMatches(t, p.kindsOutPre, take);
    t = replaceMatches(t, p.kindsOutPost, take);
    return {kinds, t};
}

DealQuery parseDeal(const QString& typed) {
    const QString request = readablePart(typed);
    const auto& p = pd();
    const auto& rows = rows9130();
    DealQuery q;
    QString t = u' ' + lowerWords(request) + u' ';
    // The quality and the venues are read from the request itself, not from t, which loses phrases
    // along the way.
    q.quality = readItemQuality(request);
    // A collection name may hold words that the item tables would take for a knife or a weapon, so
    // it has to go before they are tried.
    if (q.quality.collection) t = u' ' + withoutCollectionPhrase(t) + u' ';
    // Exclusions are cut out before the item is looked for; otherwise "без ножей" would set the
    // kind to knife.
    const auto [kindsOut, rest] = kindsOutIn(t);
    q.kindsOut = kindsOut;
    t = rest;
    QStringList labels;

    bool decided = false;
    // A knife model settles the kind without the word "нож": "бабочка" gives the word "butterfly",
    // the label "Butterfly" and the kind knife.
    for (qsizetype i = 0; i < rows.knives.size() && !decided; ++i) {
        if (!hits(rows.knives[i], t)) continue;
        const QString& name = knifeNames()[i].second;
        q.words += name.split(u' ');
        labels.append(capitalised(name));
        q.kind = u"knife"_s;
        decided = true;
    }
    if (!decided) {
        const bool knife = hits(p.knife, t), glove = hits(p.glove, t);
        if (knife && glove) {
            labels.append(u"ножи и перчатки"_s);
            // Both were asked for, and a single kind can't say that; keeps accepts any name that
            // starts with the star for this one.
            q.kind = u"starred"_s;
        } else if (knife) {
            labels.append(u"ножи"_s);
            q.kind = u"knife"_s;
        } else if (glove) {
            bool typed = false;
            for (qsizetype i = 0; i < rows.gloves.size(); ++i) {
                if (!hits(rows.gloves[i], t)) continue;
                const QString& name = gloveNames()[i].second;
                q.words += name.split(u' ');
                labels.append(capitalised(name));
                typed = true;
                break;
            }
            if (!typed) labels.append(u"перчатки"_s);
            q.kind = u"gloves"_s;
        } else if (hits(p.sticker, t) && !q.quality.withStickers) {
            q.words.append(u"sticker"_s);
            labels.append(u"стикеры"_s);
        } else if (hits(p.caseWord, t)) {
            q.words.append(u"case"_s);
            labels.append(u"кейсы"_s);
            q.kind = u"case"_s;
        } else if (hits(p.graffiti, t)) {
            q.words.append(u"graffiti"_s);
            labels.append(u"граффити"_s);
        } else if (hits(p.music, t)) {
            q.words += QStringList{u"music"_s, u"kit"_s};
            labels.append(u"наборы музыки"_s);
        } else {
            bool named = false;
            for (qsizetype i = 0; i < rows.weapons.size(); ++i) {
                if (!hits(rows.weapons[i], t)) continue;
                const QString& name = weaponNames()[i].second;
                q.words += name.split(u' ');
                QString label = name.toUpper();
                if (name.startsWith(u"ak"_s) || name.startsWith(u"mac"_s) || name.startsWith(u"mag"_s) ||
                    name.startsWith(u"tec"_s)) {
                    // Makes "AK 47" into "AK-47". A name with one of these beginnings must contain
                    // a blank, since its position is used without a check.
                    label.replace(label.indexOf(u' '), 1, u"-"_s);
                }
                labels.append(label);
                named = true;
                break;
            }
            // The general word counts when no model was named; a model is the narrower wish and is
            // carried by the search words.
            if (!named && hits(p.weaponKind, t)) {
                labels.append(u"оружие"_s);
                q.kind = u"weapon"_s;
            }
        }
    }

    for (qsizetype i = 0; i < rows.wears.size(); ++i) {
        if (!hits(rows.wears[i], t)) continue;
        q.words += wearTable()[i].wear.split(u' ');
        labels.append(wearTable()[i].code);
        break;
    }
    // "немного поношенное" matches both the minimal wear row and this stem, so the words already
    // found are checked to keep a second wear out.
    if (!q.words.contains(u"minimal"_s) && hits(p.posh, t) && !q.words.contains(u"well"_s)) {
        q.words += QStringList{u"well"_s, u"worn"_s};
        labels.append(u"WW"_s);
    }
    if (hits(p.stat, t)) {
        q.words.append(u"stattrak"_s);
        labels.append(u"StatTrak"_s);
    }
    if (hits(p.souvenir, t)) {
        q.words.append(u"souvenir"_s);
        labels.append(u"сувенир"_s);
    }

    // Percentages are read and cut out before prices. In "от 10% и до 500" the 10 becomes the
    // lowest percentage and the 500 is left over as the price ceiling.
    if (const auto m = p.percentRange.match(t); m.hasMatch()) {
        q.minPercent = percentOf(m.captured(1));
        q.maxPercent = percentOf(m.captured(2));
        t = t.left(m.capturedStart()) + u' ' + t.mid(m.capturedEnd());
    } else if (const auto one = p.percentOne.match(t); one.hasMatch()) {
        // A lone percentage right after "до", "не больше", "максимум"… is a ceiling.
        if (hits(p.percentCap, t.left(one.capturedStart()))) {
            q.maxPercent = percentOf(one.captured(1));
        } else {
            q.minPercent = percentOf(one.captured(1));
        }
        t = t.left(one.capturedStart()) + u' ' + t.mid(one.capturedEnd());
    }

    if (hits(kRiskyDeals(), t)) {
        q.risky = true;
        // Limits that were said win over the defaults: "рискованные от 30%" looks between 30 and
        // 100, the bare word between 50 and 100.
        if (!q.minPercent) q.minPercent = 50;
        if (!q.maxPercent) q.maxPercent = 100;
        labels.append(u"рискованные"_s);
    }

    // Has to run before the price patterns. "дешевле" on its own marks a ceiling and "дороже" a
    // floor, so "не дешевле 500" would come out the wrong way round.
    t = replaceWords(t, p.notCheaper, u" от "_s);
    t = replaceWords(t, p.notDearer, u" до "_s);

    // A range is tried first because it ties both ends together; "100-500" has no word that the
    // single patterns could hold on to. Without a range each bound is looked for alone, in
    // whichever order they were said.
    auto range = p.priceRangeA.match(t);
    if (!range.hasMatch()) range = p.priceRangeB.match(t);
    if (range.hasMatch()) {
        q.minPrice = queryAmount(range.captured(1), range.captured(2));
        q.maxPrice = queryAmount(range.captured(3), range.captured(4));
    } else {
        if (const auto m = p.priceMax.match(t); m.hasMatch()) q.maxPrice = queryAmount(m.captured(1), m.captured(2));
        if (const auto m = p.priceMin.match(t); m.hasMatch()) q.minPrice = queryAmount(m.captured(1), m.captured(2));
    }

    if (hits(p.sortPercent, t)) {
        q.sort = u"percent"_s;
    } else if (hits(p.sortCheap, t)) {
        q.sort = u"cheap"_s;
    } else if (hits(p.sortDear, t) && !q.minPrice) {
        q.sort = u"dear"_s;
    } else if (hits(p.sortPopular, t)) {
        q.sort = u"popular"_s;
    }
    if (hits(p.veryCheap, t)) {
        // The phrase sets a ceiling of 100 when no other was said, and its order replaces whatever
        // was chosen above.
        if (!q.maxPrice) q.maxPrice = 100;
        q.sort = u"cheap"_s;
    }
    // "500 за штуку" has no word for a limit, so it is taken as a ceiling when nothing else gave
    // one.
    if (!q.maxPrice) {
        if (const auto m = p.perPiece.match(t); m.hasMatch()) q.maxPrice = queryAmount(m.captured(1), m.captured(2));
    }
    // A phase implies the finish, which the user may not have typed; emerald also brings in
    // "gamma".
    if (q.quality.phase) {
        if (!q.words.contains(u"doppler"_s)) q.words.append(u"doppler"_s);
        if (*q.quality.phase == u"emerald"_s && !q.words.contains(u"gamma"_s)) q.words.append(u"gamma"_s);
    }
    // None of the branches above writes "best", so finding it here means no order was asked for.
    if (q.risky && q.sort == u"best"_s) q.sort = u"percent"_s;

    if (const auto m = p.count.match(t); m.hasMatch()) {
        bool ok = false;
        // Group 1 is the number after "топ", group 2 the one before "штук". A number too large for
        // an int falls back to 5, and the clamp turns "топ 50" into 15 and "топ 0" into 1.
        const int n = (m.capturedStart(1) >= 0 ? m.captured(1) : m.captured(2)).toInt(&ok);
        q.count = std::clamp(ok ? n : 5, 1, 15);
    } else {
        q.count = q.risky ? 15 : 5;
    }

    const VenueWish wish = readVenueWish(request);
    q.venues = wish.applyTo({});
    q.venuesSaid = wish.said();

    if (!q.kindsOut.isEmpty()) {
        QStringList forms;
        // The labels are already in the right form, so knife and gloves give "без ножей и
        // перчаток".
        for (const QString& kind : q.kindsOut) {
            for (const KindRow& row : kindRows()) {
                if (row.word == kind) forms.append(row.label);
            }
        }
        labels.append(u"без "_s + forms.join(u" и "_s));
    }
    q.label = labels.join(u" · "_s);
    return q;
}

// Many knives have no "knife" in their market name, so the models that go by another word are
// listed beside it. For other kinds, or none, the list is empty.
QStringList kindSearchWords(const std::optional<QString>& kind) {
    if (kind == u"knife"_s) return {u"knife"_s, u"karambit"_s, u"bayonet"_s, u"daggers"_s};
    if (kind == u"gloves"_s) return {u"gloves"_s, u"wraps"_s};
    return {};
}

bool nameOfKind(const QString& marketName, const QString& kind) {
    const QString n = marketName.toLower();
    // Knives and gloves both start with the star, so a knife is a starred name with neither
    // "gloves" nor "wraps" in it.
    if (kind == u"knife"_s) return n.startsWith(u"★"_s) && !n.contains(u"gloves"_s) && !n.contains(u"wraps"_s);
    if (kind == u"gloves"_s) return n.startsWith(u"★"_s) && (n.contains(u"gloves"_s) || n.contains(u"wraps"_s));
    if (kind == u"sticker"_s) return n.startsWith(u"sticker |"_s) || n.startsWith(u"sticker|"_s);
    if (kind == u"case"_s) {
        // The bar rules out skins: "AK-47 | Case Hardened" contains " case " but is no case, while
        // "Chroma 2 Case" passes by its ending.
        return !marketName.contains(u" | "_s) && (n.endsWith(u" case"_s) || n.contains(u" case "_s));
    }
    if (kind == u"stattrak"_s) return n.contains(u"stattrak"_s);
    if (kind == u"souvenir"_s) return n.startsWith(u"souvenir "_s);
    if (kind == u"graffiti"_s) return n.startsWith(u"sealed graffiti |"_s) || n.startsWith(u"graffiti |"_s);
    if (kind == u"music"_s) return n.contains(u"music kit |"_s);
    if (kind == u"charm"_s) return n.startsWith(u"charm |"_s);
    return false;
}

// Exclusions are checked first and beat the wanted kind: with knives wanted and StatTrak excluded,
// a StatTrak knife is dropped. Without a kind, whatever was not excluded stays.
bool DealQuery::keeps(const QString& marketName) const {
    for (const QString& k : kindsOut) {
        if (nameOfKind(marketName, k)) return false;
    }
    if (!kind) return true;
    if (*kind == u"knife"_s || *kind == u"gloves"_s || *kind == u"case"_s) return nameOfKind(marketName, *kind);
    if (*kind == u"starred"_s) return marketName.startsWith(u"★"_s);
    if (*kind == u"weapon"_s) {
        // These names also carry a bar, so having one is not enough to count as a weapon.
        static const QRegularExpression notWeapon = rx(u"^(sticker|patch|sealed graffiti|graffiti|charm|music kit) \\|"_s, true);
        return !marketName.startsWith(u"★"_s) && marketName.contains(u" | "_s) && !notWeapon.match(marketName).hasMatch();
    }
    return true;
}

// Tells whether the query limits which items are meant. The percentages, the order, the count and
// the venues don't count, as they choose among deals rather than items.
bool DealQuery::narrowed() const {
    return !words.isEmpty() || kind || minPrice || maxPrice || !kindsOut.isEmpty() || quality.filters();
}

DealQuery DealQuery::withContainer(const QString& name) const {
    DealQuery q = *this;
    q.container = name;
    // The name goes into the quality as well, so the container and the collection filter agree.
    // withQuality can drop the container for the same reason.
    q.quality = quality.withCollection(name);
    return q;
}

DealQuery DealQuery::withQuality(const ItemQuality& newQuality, bool dropContainer) const {
    DealQuery q = *this;
    q.quality = newQuality;
    if (dropContainer) q.container.reset();
    return q;
}

// Sets the lowest percentage, or removes it when given none; the highest one stays as it was.
DealQuery DealQuery::withBar(std::optional<double> bar) const {
    DealQuery q = *this;
    q.minPercent = bar;
    return q;
}

bool mentionsThings(const QString& text) {
    const QString t = lowerWords(text);
    const auto& p = pd();
    if (hits(p.things, t) || hits(p.weaponKind, t)) return true;
    const auto& rows = rows9130();
    // Names of models count too, so "керамб" is enough without the word for a knife. The patterns
    // accept the start of the text as an edge, so no padding is needed here.
    for (const auto* list : {&rows.knives, &rows.weapons}) {
        for (const QRegularExpression& re : *list) {
            if (hits(re, t)) return true;
        }
    }
    return false;
}

QString venueLabel(const QString& id) { return wishVenueLabel(id); }

}  // namespace quandrel
