/*
 * Turns a free-text request for a weapon set into a SetAsk. setAskOf first decides whether the
 * text asks for a set at all, then fills in sides, theme, budget, venues, excluded kinds and
 * weapon changes. Most matching runs on the output of setFolded, which is lower case with ё turned
 * into е, so new patterns have to be spelt that way. Weapon changes take two steps:
 * setWeaponMentions finds where weapons are named, and setChangesOf judges the words in the gaps
 * between them. The pattern and word tables are built on first use and then shared read-only.
 */
#include "shell/answers/plans/plan_set.h"

#include <QHash>
#include <algorithm>
#include <cmath>

#include "shell/answers/plans/budget_readers.h"
#include "shell/words/intent_query.h"
#include "shell/words/venue_wish.h"
#include "shell/words/word_text.h"
#include "utils/patterns.h"

namespace quandrel {

using namespace Qt::StringLiterals;

namespace {

// The patterns fall into two groups: those searched for in the whole text, and those applied to
// the gap beside a weapon mention. In the second group, names with End are anchored to the end of
// the gap before a mention, outAfter to the start of the gap after it, and names with Between must
// match a whole gap.
struct SetAskPatterns final {
    QRegularExpression setWord, notSet, kitWord, ctWord, tWord, thousandRoubles, bothWord, fullWord, budget, mgWord;
    QRegularExpression outAfter, listBetween, outEnd, onBetween, swapVerbEnd, takeBetween, insteadEnd, insteadBetween;
    QRegularExpression collection, oneCollection, oneColour, statTrak;
};

const SetAskPatterns& setAskRx() {
    static const SetAskPatterns p = [] {
        SetAskPatterns q;
        q.setWord = rx(uR"~((^|[^\p{L}])(сет|сета|сету|сетом|сете|сеты|сетов|сетик|сетика|комплект\p{L}*|лоадаут\p{L}*|лодаут\p{L}*|loadout\p{L}*|set|sets|full ?set|фулл ?сет\p{L}*|фул ?сет\p{L}*|обвес\p{L}*|снаряг\p{L}*)(?![\p{L}]))~"_s);
        // Vetoes setWord where "set" or "сет" means something else, as in "set price" or "sticker
        // set".
        q.notSet = rx(uR"~((music kit|набор музык|набор граффити|сет\p{L}* (стикер|наклеек)|sticker set|набор стикер|набор наклеек|set (up|a |an |the |my |price|alert|remind|it)|reset|settings))~"_s);
        // These words are too general to mean a set by themselves, so setAskOf accepts them only
        // together with a side.
        q.kitWord = rx(uR"~((^|[^\p{L}])(набор\p{L}*|одеть|одену|приодеть|экипир\p{L}*|скины на вс\p{L}* оружи\p{L}*|на все оружи\p{L}*|на каждое оружи\p{L}*|все пушки|на все пушки)(?![\p{L}]))~"_s);
        q.ctWord = rx(uR"~((^|[^\p{L}\d])(кт|ct|ct-?side|контр\p{L}*|спецназ\p{L}*|counter\p{L}*|за кт|кэтэ|ка ?тэ)(?![\p{L}]))~"_s);
        q.tWord = rx(uR"~((^|[^\p{L}\d])(тт|т|t|t-?side|террор\p{L}*|терр\p{L}*|terror\p{L}*|за т|тэ|атак\p{L}*|бандит\p{L}*)(?![\p{L}]))~"_s);
        // In "50 т р" the lone т means thousands, yet tWord matches it; setAskOf uses this pattern
        // to cancel that reading as a side.
        q.thousandRoubles = rx(uR"~((^|[^\p{L}])т(?![\p{L}])\s*(р|руб|₽))~"_s);
        // "оба" only as a word of its own: inside "добавь" it would read as both sides.
        q.bothWord = rx(uR"~((обе сторон\p{L}*|обеих сторон|обе команд\p{L}*|обе\s*$|both sides|both teams|за обе|на обе|(?<![\p{L}])оба(?![\p{L}])|обидві сторони|обидві|обидва))~"_s);
        q.fullWord = rx(uR"~((полн\p{L}*|фулл|фул(?![\p{L}])|full|целиком|вс[её] оружи\p{L}*|все слоты|каждый слот|все пушки|повн\p{L}*|весь\s+(сет|набор|лоадаут)))~"_s);
        // Group 1 is the number, group 2 the thousands mark and group 3 the currency;
        // looseSetBudget relies on this numbering. The lookahead refuses a number with a percent
        // sign right behind it, such as "до 20%".
        q.budget = rx(uR"~((?:до|на|за|в|бюджет\p{L}*|в пределах|не дороже)\s*(\d[\d\s]*?(?:[.,]\d+)?)\s*(к|k|тыс\p{L}*)?(?![\p{L}\d%])\s*(руб\p{L}*|₽|р(?![\p{L}]))?)~"_s);
        q.mgWord = rx(uR"~((^|[^\p{L}])(пулем\p{L}*|machine ?guns?|lmg|кулемет\p{L}*))~"_s);
        q.outAfter = rx(uR"~(^\s*(не надо|не нужн\p{L}*|не бери|не берем|не беру|не ставь|убери|не хочу))~"_s);
        q.listBetween = rx(uR"~(^\s*(,|и|или|and|or|та|і)\s*$)~"_s);
        // The second alternative carries "без" or "кроме" across listed words that are not weapon
        // mentions, so in "без ножа и" the weapon that follows is still dropped.
        q.outEnd = rx(uR"~(((^|[^\p{L}])(без|кроме|минус|убери|убрать|выкинь|without|except|no|не бери|не надо|не нужн\p{L}*)\s*$|(^|[^\p{L}])(без|кроме)\s+(\p{L}+\s*(,|и)\s*)+$))~"_s);
        q.onBetween = rx(uR"~(^\s*(на|with|for)\s*$)~"_s);
        q.swapVerbEnd = rx(uR"~((^|[^\p{L}])(замени|заменить|поменяй|поменять|смени|сменить|заміни|поміняй|swap|replace)\s*$)~"_s);
        // Every part is optional, so a bare comma or an empty gap also passes; it means a swap
        // only when "вместо" stands before the first weapon.
        q.takeBetween = rx(uR"~(^\s*[,:—-]?\s*((возьми|бери|давай|поставь|поставить|хочу|пусть будет|будет|нужен|нужна|нужно|сделай|візьми|постав|take|use|put)\s*)?$)~"_s);
        q.insteadEnd = rx(uR"~((^|[^\p{L}])(вместо|заместо|замість|instead of|in place of)\s*$)~"_s);
        q.insteadBetween = rx(uR"~(^\s*(вместо|заместо|замість|instead of|in place of)\s*$)~"_s);
        q.collection = rx(uR"~((?:коллекци\p{L}*|collection)\s+(«[^»]+»|"[^"]+"|[\p{L}\d][\p{L}\d\s-]{2,30}))~"_s);
        q.oneCollection = rx(uR"~((одн\p{L}* коллекци|single collection|one collection|однієї колекції|одній колекції))~"_s);
        q.oneColour = rx(uR"~((одн\p{L}* цвет\p{L}*|в одном цвете|одноцветн\p{L}*|one colou?r|single colou?r|same colou?r|одного кольору|в одному кольорі))~"_s);
        // The lookahead keeps "статистика" from being read as StatTrak.
        q.statTrak = rx(uR"~((стат(?!ист)\p{L}*|stattrak|статтрек\p{L}*))~"_s);
        return q;
    }();
    return p;
}

bool setHits(const QRegularExpression& re, const QString& text) { return re.match(text).hasMatch(); }

// A colour stem's two tests: the stem as a word start, and the stem naming a rarity.
struct ColourStem final {
    QString key;
    QRegularExpression word;
    QRegularExpression rarityWord;
};

const QList<ColourStem>& colourStems() {
    static const QList<ColourStem> stems = [] {
        const QList<QPair<QString, QStringList>> table = {
            {u"red"_s, {u"красн"_s, u"алый"_s, u"red"_s, u"червон"_s}},
            {u"blue"_s, {u"син"_s, u"голуб"_s, u"blue"_s}},
            {u"green"_s, {u"зелен"_s, u"green"_s}},
            {u"black"_s, {u"черн"_s, u"black"_s, u"чорн"_s}},
            {u"white"_s, {u"бел"_s, u"white"_s, u"біл"_s}},
            {u"gold"_s, {u"золот"_s, u"желт"_s, u"gold"_s, u"yellow"_s, u"жовт"_s}},
            {u"purple"_s, {u"фиолет"_s, u"purple"_s}},
            {u"pink"_s, {u"розов"_s, u"pink"_s, u"рожев"_s}},
            {u"orange"_s, {u"оранж"_s, u"orange"_s, u"помаранч"_s}},
        };
        QList<ColourStem> out;
        for (const auto& [key, list] : table) {
            for (const QString& s : list) {
                // For the stem "красн", the first pattern finds any word starting with it, while
                // the second finds "красная редкость", where the word names a rarity and not a
                // colour.
                out.append({key, rx(u"(^|[^\\p{L}])"_s + s + u"\\p{L}*"_s), rx(s + u"\\p{L}*\\s+редк"_s)});
            }
        }
        return out;
    }();
    return stems;
}

struct RarityRow final {
    QString code;
    QString label;
    QRegularExpression re;
};

// setThemeOf takes the first row that matches, so the order decides when a text names two
// rarities. The code is what a theme stores; setRarityLabel turns it back into the label.
const QList<RarityRow>& rarityRows() {
    static const QList<RarityRow> rows = {
        {u"co"_s, u"тайное (Covert)"_s, rx(uR"~((тайн|covert|красн\p{L}* редк))~"_s)},
        {u"cl"_s, u"засекреченное (Classified)"_s, rx(uR"~((засекреч|classified|розов\p{L}* редк))~"_s)},
        {u"r"_s, u"запрещённое (Restricted)"_s, rx(uR"~((запрещ|restricted|фиолет\p{L}* редк))~"_s)},
        {u"m"_s, u"армейское (Mil-Spec)"_s, rx(uR"~((армейск|mil-spec|milspec|син\p{L}* редк))~"_s)},
    };
    return rows;
}

const QList<QPair<QRegularExpression, QString>>& wearRows() {
    static const QList<QPair<QRegularExpression, QString>> rows = [] {
        const QList<QPair<QString, QString>> table = {
            {uR"~(fn(?![\p{L}])|фн(?![\p{L}])|фактори|прям\p{L}* с завод|заводск|factory[ -]new|новеньк)~"_s, u"Factory New"_s},
            {uR"~(mw(?![\p{L}])|мв(?![\p{L}])|минималк|минимальн\p{L}* износ|немного поношен|minimal[ -]wear)~"_s, u"Minimal Wear"_s},
            {uR"~(ft(?![\p{L}])|фт(?![\p{L}])|филд|после полев\p{L}* испыт|после полев|field[ -]tested|полевы)~"_s, u"Field-Tested"_s},
            {uR"~(ww(?![\p{L}])|вв(?![\p{L}])|well[ -]worn)~"_s, u"Well-Worn"_s},
            {uR"~(bs(?![\p{L}])|бс(?![\p{L}])|батл|закал\p{L}* в бо|battle[ -]scarred|убит)~"_s, u"Battle-Scarred"_s},
        };
        QList<QPair<QRegularExpression, QString>> out;
        // The added prefix makes every alternative start a word, so "ft" inside "after" does not
        // count. Short forms carry their own lookahead in the table, because longer stems must
        // stay open at the end.
        for (const auto& [w, wear] : table) out.append({rx(u"(^|[^\\p{L}\\p{N}])("_s + w + u")"_s), wear});
        return out;
    }();
    return rows;
}

// Keys have to equal the names in kThingWordRx, since setWeaponMentions looks each one up here and
// skips a name without a row. A key may give several weapons: "m4a" does not settle which rifle is
// meant, so it gives both.
const QHash<QString, QStringList>& mentionTable() {
    static const QHash<QString, QStringList> table = {
        {u"ak 47"_s, {u"AK-47"_s}},
        {u"awp"_s, {u"AWP"_s}},
        {u"m4a4"_s, {u"M4A4"_s}},
        {u"m4a1"_s, {u"M4A1-S"_s}},
        {u"m4a"_s, {u"M4A4"_s, u"M4A1-S"_s}},
        {u"desert eagle"_s, {u"Desert Eagle"_s}},
        {u"glock"_s, {u"Glock-18"_s}},
        {u"usp"_s, {u"USP-S"_s}},
        {u"p2000"_s, {u"P2000"_s}},
        {u"p250"_s, {u"P250"_s}},
        {u"mac 10"_s, {u"MAC-10"_s}},
        {u"mp9"_s, {u"MP9"_s}},
        {u"mp7"_s, {u"MP7"_s}},
        {u"mp5"_s, {u"MP5-SD"_s}},
        {u"famas"_s, {u"FAMAS"_s}},
        {u"galil"_s, {u"Galil AR"_s}},
        {u"sg 553"_s, {u"SG 553"_s}},
        {u"aug"_s, {u"AUG"_s}},
        {u"ssg 08"_s, {u"SSG 08"_s}},
        {u"p90"_s, {u"P90"_s}},
        {u"ump"_s, {u"UMP-45"_s}},
        {u"nova"_s, {u"Nova"_s}},
        {u"xm1014"_s, {u"XM1014"_s}},
        {u"mag 7"_s, {u"MAG-7"_s}},
        {u"sawed"_s, {u"Sawed-Off"_s}},
        {u"negev"_s, {u"Negev"_s}},
        {u"m249"_s, {u"M249"_s}},
        {u"tec 9"_s, {u"Tec-9"_s}},
        {u"five seven"_s, {u"Five-SeveN"_s}},
        {u"cz75"_s, {u"CZ75-Auto"_s}},
        {u"r8"_s, {u"R8 Revolver"_s}},
        {u"dual berettas"_s, {u"Dual Berettas"_s}},
        {u"bizon"_s, {u"PP-Bizon"_s}},
        {u"g3sg1"_s, {u"G3SG1"_s}},
        {u"scar 20"_s, {u"SCAR-20"_s}},
        {u"zeus x27"_s, {u"Zeus x27"_s}},
    };
    return table;
}

// The first budget-pattern match only, read as the loose form of a sum ("до 600", "до 1,5к").
std::optional<qint64> looseSetBudget(const QString& folded) {
    const QRegularExpressionMatch m = setAskRx().budget.match(folded);
    if (!m.hasMatch()) return std::nullopt;
    const std::optional<double> value = saidPositive(m.captured(1));
    if (!value) return std::nullopt;
    // A group that took no part in the match has a start of -1, so this tells whether the mark was
    // written.
    const bool thousands = m.capturedStart(2) >= 0;
    const bool currency = m.capturedStart(3) >= 0;
    // A small bare number may be a count and not a sum: "до 300" gives none, while "до 300 р"
    // gives 30000 minor units and "до 600" gives 60000.
    if (!thousands && !currency && *value < 500) return std::nullopt;
    const double roubles = thousands ? *value * 1000 : *value;
    if (!isSaneSum(roubles)) return std::nullopt;
    // Rounds because a decimal times 100 can land just below the whole number, as 1.15 does. For
    // "до 1,5к" this is 1500 roubles, or 150000.
    const auto minor = static_cast<qint64>(std::round(roubles * 100));
    if (minor <= 0) return std::nullopt;
    return minor;
}

QStringList mentionWeapons(const QList<WeaponMention>& mentions, qsizetype i) { return mentions[i].weapons; }

}  // namespace

bool SetTheme::any() const {
    return colour || collection || rarity || wear || oneCollection || oneColour || statTrak;
}

QString SetTheme::words() const {
    QStringList parts;
    if (colour) {
        // A colour key without a row in setColours adds nothing to the words.
        if (const SetColour* c = setColourOf(*colour)) parts.append(u"цвет: "_s + c->name);
    }
    if (collection) parts.append(u"коллекция: "_s + *collection);
    // The general wish is worded only when no particular collection is named; the colour line
    // below follows the same rule.
    if (oneCollection && !collection) parts.append(u"из одной коллекции"_s);
    if (oneColour && !colour) parts.append(u"в одном цвете"_s);
    if (rarity) parts.append(u"редкость: "_s + setRarityLabel(*rarity));
    if (statTrak) parts.append(u"StatTrak™"_s);
    if (wear) parts.append(u"износ: "_s + *wear);
    return parts.join(u", "_s);
}

SetTheme SetTheme::withColour(const QString& key) const {
    SetTheme t = *this;
    t.colour = key;
    // A named colour replaces the open wish for any single colour, so the two are not both set;
    // setThemeOf keeps the same rule.
    t.oneColour = false;
    return t;
}

SetTheme SetTheme::withCollection(const QString& name) const {
    SetTheme t = *this;
    t.collection = name;
    t.oneCollection = false;
    return t;
}

QString SetAsk::sideWords() const {
    if (sides.size() >= 2) return u"на обе стороны"_s;
    // An empty list of sides reads as CT through the default value.
    return sides.value(0, CsSide::ct) == CsSide::ct ? u"на КТ"_s : u"на Т"_s;
}

SetAsk SetAsk::withTheme(const SetTheme& t) const {
    SetAsk a = *this;
    a.theme = t;
    return a;
}

SetAsk SetAsk::withBudget(std::optional<qint64> b) const {
    SetAsk a = *this;
    a.budgetMinor = b;
    return a;
}

// The keys must stay the same as those in colourStems: a theme stores a key found there, and
// setColourOf looks it up here.
const QList<SetColour>& setColours() {
    static const QList<SetColour> colours = {
        {u"red"_s, u"красный"_s, {u"red"_s, u"crimson"_s, u"ruby"_s, u"blood"_s, u"scarlet"_s, u"fire"_s, u"flame"_s, u"inferno"_s, u"redline"_s, u"cardinal"_s, u"magma"_s, u"lava"_s, u"ember"_s, u"hot rod"_s}},
        {u"blue"_s, u"синий"_s, {u"blue"_s, u"cobalt"_s, u"sapphire"_s, u"azure"_s, u"ocean"_s, u"ice"_s, u"frost"_s, u"cyan"_s, u"aquamarine"_s, u"navy"_s, u"tidal"_s, u"water"_s, u"glacier"_s, u"arctic"_s}},
        {u"green"_s, u"зелёный"_s, {u"green"_s, u"emerald"_s, u"jungle"_s, u"forest"_s, u"toxic"_s, u"acid"_s, u"poison"_s, u"nuclear"_s, u"venom"_s, u"jade"_s, u"moss"_s, u"lime"_s, u"boreal"_s}},
        {u"black"_s, u"чёрный"_s, {u"black"_s, u"dark"_s, u"night"_s, u"shadow"_s, u"obsidian"_s, u"noir"_s, u"onyx"_s, u"midnight"_s, u"carbon"_s}},
        {u"white"_s, u"белый"_s, {u"white"_s, u"ivory"_s, u"pearl"_s, u"snow"_s, u"winter"_s, u"blizzard"_s, u"ghost"_s, u"bone"_s, u"pale"_s}},
        {u"gold"_s, u"золотой"_s, {u"gold"_s, u"golden"_s, u"yellow"_s, u"sun"_s, u"amber"_s, u"lore"_s, u"brass"_s, u"bronze"_s, u"honey"_s}},
        {u"purple"_s, u"фиолетовый"_s, {u"purple"_s, u"violet"_s, u"ultraviolet"_s, u"amethyst"_s, u"magenta"_s, u"lilac"_s, u"orchid"_s, u"neon"_s}},
        {u"pink"_s, u"розовый"_s, {u"pink"_s, u"rose"_s, u"bubblegum"_s, u"sakura"_s, u"blossom"_s, u"flamingo"_s}},
        {u"orange"_s, u"оранжевый"_s, {u"orange"_s, u"tangerine"_s, u"rust"_s, u"copper"_s, u"autumn"_s, u"sunset"_s}},
    };
    return colours;
}

// The pointer leads into a static list and stays valid for the whole run; an unknown key gives
// null, which callers have to check.
const SetColour* setColourOf(const QString& key) {
    for (const SetColour& c : setColours()) {
        if (c.key == key) return &c;
    }
    return nullptr;
}

QString setRarityLabel(const QString& code) {
    for (const RarityRow& r : rarityRows()) {
        if (r.code == code) return r.label;
    }
    return {};
}

QString setFolded(const QString& text) {
    // The text is cut to the limit first, so the later patterns work on a bounded length.
    QString t = matchableText(text.left(kRequestReadLimit)).toLower();
    t.replace(u'ё', u'е');
    return t;
}

// Finds weapon names and returns them in text order without overlaps. The offsets count in the
// matchable form of the argument, and setChangesOf cuts its own folded text with them, so the two
// strings have to line up.
QList<WeaponMention> setWeaponMentions(const QString& lowered) {
    const QString text = matchableText(lowered);
    QList<WeaponMention> out;
    const auto overlaps = [&out](qsizetype start, qsizetype end) {
        for (const WeaponMention& m : out) {
            // Ranges are half-open, so mentions that merely touch do not overlap. A range already
            // taken stays with the pattern that ran earlier, which makes the order of kThingWordRx
            // a priority.
            if (start < m.end && m.start < end) return true;
        }
        return false;
    };
    const auto take = [&](const QRegularExpression& re, const QStringList& weapons) {
        auto it = re.globalMatch(text);
        while (it.hasNext()) {
            const QRegularExpressionMatch m = it.next();
            // Group 1 is treated as the character before the word, as in mgWord, and is left out
            // of the mention so that it stays in the gap before it.
            const qsizetype start = m.capturedStart(0) + m.capturedLength(1);
            const qsizetype end = m.capturedEnd(0);
            if (!overlaps(start, end)) out.append({start, end, weapons});
        }
    };
    const auto& table = mentionTable();
    for (const ThingWord& w : kThingWordRx()) {
        const auto found = table.constFind(w.name);
        if (found != table.cend()) take(w.re, *found);
    }
    // Runs last, so a general word for machine guns only takes places that no named weapon has
    // claimed, and it stands for both of them.
    take(setAskRx().mgWord, {u"Negev"_s, u"M249"_s});
    // Mentions were collected pattern by pattern; setChangesOf needs them in text order to pair
    // neighbours.
    std::stable_sort(out.begin(), out.end(), [](const WeaponMention& a, const WeaponMention& b) { return a.start < b.start; });
    return out;
}

// Walks the mentions from left to right and decides each from the words before and after it. A
// swap uses up two neighbouring mentions; any other mention becomes a drop or an add, so a weapon
// that is simply named counts as an add.
QList<SetChange> setChangesOf(const QString& text) {
    const QString folded = setFolded(text);
    const auto& p = setAskRx();
    const QList<WeaponMention> ms = setWeaponMentions(folded);
    enum class Mark { none, swap, drop, add };
    QList<Mark> marks(ms.size(), Mark::none);
    QList<SetChange> out;
    const auto gapAfter = [&](qsizetype i) {
        const qsizetype to = i + 1 < ms.size() ? ms[i + 1].start : folded.size();
        return folded.mid(ms[i].end, std::max<qsizetype>(0, to - ms[i].end));
    };
    const auto before = [&](qsizetype i) {
        const qsizetype from = i > 0 ? ms[i - 1].end : 0;
        return folded.mid(from, std::max<qsizetype>(0, ms[i].start - from));
    };
    for (qsizetype i = 0; i < ms.size(); ++i) {
        // This mention was already used as the second half of a swap.
        if (marks[i] != Mark::none) continue;
        const QString after = gapAfter(i);
        const QString ahead = before(i);
        if (i + 1 < ms.size()) {
            std::optional<SetChange> swap;
            if (setHits(p.insteadBetween, after)) {
                // In "A вместо B" the first weapon comes in and the second goes out. The incoming
                // weapons are the first list of a swap, the outgoing ones the second.
                swap = SetChange{SetChangeKind::swap, mentionWeapons(ms, i), mentionWeapons(ms, i + 1)};
            } else if ((setHits(p.insteadEnd, ahead) && setHits(p.takeBetween, after)) ||
                       (setHits(p.swapVerbEnd, ahead) && setHits(p.onBetween, after))) {
                // In "вместо A возьми B" and "замени A на B" the order in the text is reversed, so
                // the second mention goes into the first list.
                swap = SetChange{SetChangeKind::swap, mentionWeapons(ms, i + 1), mentionWeapons(ms, i)};
            }
            if (swap) {
                out.append(*swap);
                marks[i] = Mark::swap;
                marks[i + 1] = Mark::swap;
                continue;
            }
        }
        // A drop passes along a list: in "без A, B и C" the word "без" marks A, and the comma and
        // "и" carry the mark to B and then C. This reads the previous mark, so mentions have to be
        // handled in order. A phrase behind the weapon, as in "A не надо", drops it too.
        const bool drop = setHits(p.outEnd, ahead) ||
                          (i > 0 && marks[i - 1] == Mark::drop && setHits(p.listBetween, ahead)) ||
                          setHits(p.outAfter, after);
        marks[i] = drop ? Mark::drop : Mark::add;
        out.append({drop ? SetChangeKind::drop : SetChangeKind::add, ms[i].weapons, {}});
    }
    return out;
}

// Reads the theme from text that setFolded has already prepared. For colour, rarity and wear one
// value is kept, and the order of the tables, not of the text, decides which.
SetTheme setThemeOf(const QString& folded) {
    const auto& p = setAskRx();
    SetTheme theme;
    for (const ColourStem& s : colourStems()) {
        if (setHits(s.word, folded) && !setHits(s.rarityWord, folded)) {
            theme.colour = s.key;
            break;
        }
    }
    for (const RarityRow& r : rarityRows()) {
        if (setHits(r.re, folded)) {
            theme.rarity = r.code;
            break;
        }
    }
    // Also gives up the colour when "редк" stands elsewhere in the text, not right after the
    // colour word. It has to come before oneColour is set below, which depends on whether a colour
    // remains.
    if (theme.colour && folded.contains(u"редк"_s)) theme.colour.reset();
    theme.oneCollection = setHits(p.oneCollection, folded);
    // "Из одной коллекции" also contains the collection word, so without this check the words
    // after it could be taken for a name.
    if (!theme.oneCollection) {
        const QRegularExpressionMatch m = p.collection.match(folded);
        if (m.hasMatch()) {
            QString name = m.captured(1);
            name.remove(u'«').remove(u'»').remove(u'"');
            name = name.trimmed();
            // A first word under three characters is taken for a connecting word: "коллекция на
            // кт" captures "на кт" and sets no collection.
            if (name.split(u' ').value(0).size() >= 3) theme.collection = name;
        }
    }
    for (const auto& [re, wear] : wearRows()) {
        if (setHits(re, folded)) {
            theme.wear = wear;
            break;
        }
    }
    theme.oneColour = setHits(p.oneColour, folded) && !theme.colour;
    theme.statTrak = setHits(p.statTrak, folded);
    return theme;
}

// Gives none unless the text has a set word that is not vetoed, or a kit word together with a
// side. "Набор на кт" passes, while "набор" alone does not.
std::optional<SetAsk> setAskOf(const QString& text) {
    const QString folded = setFolded(text);
    const auto& p = setAskRx();
    const bool setWord = setHits(p.setWord, folded) && !setHits(p.notSet, folded);
    const bool ct = setHits(p.ctWord, folded);
    // With the veto, "сет за 50 т р" names no side and falls to the guess of both sides.
    const bool t = setHits(p.tWord, folded) && !setHits(p.thousandRoubles, folded);
    const bool both = setHits(p.bothWord, folded);
    if (!setWord && !(setHits(p.kitWord, folded) && (ct || t || both))) return std::nullopt;

    SetAsk ask;
    ask.text = text;
    // Both sides are taken when asked for, when each is named, or when neither is. Only the last
    // case sets sidesGuessed, so an assumption can be told from a stated wish.
    if (both || (ct && t) || (!ct && !t)) {
        ask.sides = {CsSide::ct, CsSide::t};
        ask.sidesGuessed = !both && !ct && !t;
    } else {
        ask.sides = {ct ? CsSide::ct : CsSide::t};
    }
    ask.theme = setThemeOf(folded);
    ask.budgetMinor = budgetIn(folded);
    // The looser reading is a fallback and never overrides a sum that budgetIn found.
    if (!ask.budgetMinor) ask.budgetMinor = looseSetBudget(folded);
    ask.full = setHits(p.fullWord, folded);
    // Venues are read from the unfolded text, cut to the same limit as the folded one.
    ask.venues = readVenueWish(text.left(kRequestReadLimit)).venues();
    // The added spaces give the first and last words a space on both sides, like the words in the
    // middle.
    ask.kindsOut = kindsOutIn(u' ' + folded + u' ').first;
    // setChangesOf folds its argument itself, so it works on raw text as well as on this folded
    // one.
    ask.changes = setChangesOf(folded);
    return ask;
}

}  // namespace quandrel
