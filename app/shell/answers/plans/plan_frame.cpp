/*
 * Reads a first buying request into a PlanFrame, makes edited copies of that frame and tests deal
 * rows against it. planFrameOf() cuts the text to the read limit, settles the budget, takes a
 * budget split out, and only then parses what is left for style, filters and price cap. Later
 * edits go through copyWith(), which returns a new frame and leaves the old one as it was.
 * listQuery() turns the frame into a deal search, while keeps() and restKeeps() apply exclusions,
 * speed, calm and split rules to single rows.
 */
#include "shell/answers/plans/plan_frame.h"

#include <QRegularExpression>
#include <cmath>

#include "l10n/plan_frame_texts.h"
#include "shell/answers/plans/budget_readers.h"
#include "shell/answers/plans/set_layout.h"
#include "shell/live/live_skin_data.h"
#include "shell/words/quality_filter.h"
#include "shell/words/venue_funds_said.h"
#include "utils/money_text.h"
#include "utils/patterns.h"

namespace quandrel {

namespace {

using namespace Qt::StringLiterals;

// The cheap, popular and dear stems match anywhere inside a word, so «дешев» also hits «дешевле».
// The careful and bold words carry a letter boundary on both sides instead, which keeps «смело»
// from matching inside «несмело».
struct FrameWords final {
    QRegularExpression veryCheap = rx(u"(очень дешев|совсем дешев|копеечн|за копейки|дешманск)"_s);
    QRegularExpression cheap = rx(u"(дешев|недорог|подешевле|мелк)"_s);
    QRegularExpression popular = rx(u"(ходов|быстр|ликвид|надежн|без риска|безопасн)"_s);
    QRegularExpression percent = rx(uR"((по процент|процент\p{L}* больш|маржин))"_s);
    QRegularExpression dear = rx(u"(дорог|крупн|мало позиций)"_s);
    QRegularExpression normalRisk = rx(
        uR"(((обычн\p{L}*|средн\p{L}*)\s+(риск\p{L}*|профил\p{L}*|режим\p{L}*)|как обычно по копиям|normal risk))"_s);
    QRegularExpression careful = rx(
        uR"((^|[^\p{L}])(осторожн\p{L}*|поосторожн\p{L}*|аккуратн\p{L}*|поаккуратн\p{L}*|консервативн\p{L}*|по.?минимуму копий|careful\p{L}*|cautious\p{L}*|обережн\p{L}*)(?![\p{L}]))"_s);
    QRegularExpression bold = rx(
        uR"((^|[^\p{L}])(смело|смелее|посмелее|смелый|агрессивн\p{L}*|бодрее|bold\p{L}*|aggressive\p{L}*|сміливо|сміливіше)(?![\p{L}]))"_s);
    QRegularExpression paced = rx(
        uR"(((^|[^\p{L}])(только\s+|лишь\s+)?в\s+темпе\s+(рынка|продаж)|(^|[^\p{L}])(не\s+спеш\p{L}*|без\s+спешки|не\s+торопи\p{L}*)(?![\p{L}])|не\s+больше\s*,?\s*чем\s+(рынок\s+)?прода\p{L}*|only\s+(at\s+)?(the\s+)?market.?s?\s+pace|в\s+темпі\s+ринку))"_s);
    QRegularExpression unpaced = rx(
        uR"(((без|не\s+смотри\s+на|игнорируй|забей\s+на)\s+(\p{L}+\s+)?(огранич\p{L}*|лимит\p{L}*|предел\p{L}*)?\s*(\p{L}+\s+)?(скорост\p{L}*|темп\p{L}*)(\s+продаж\p{L}*)?|бери\s+вс[её]\s*,?\s*что\s+выгодн\p{L}*|(пусть|пускай)\s+(\p{L}+\s+)?(дольше|долго|медленн\p{L}*)\s+(прода\p{L}*|уход\p{L}*|лежит)|(не\s+важно|неважно|без\s+разницы|плевать)\s*,?\s*(как\s+)?(быстро|скоро|долго)\s+(\p{L}+\s+)?прода\p{L}*|ignore\s+(the\s+)?(sales\s+)?pace|no\s+(sales\s+)?pace\s+limit))"_s);
    QRegularExpression wearBracket = rx(uR"(\(([^()]+)\)$)"_s);
};

const FrameWords& words() {
    static const FrameWords w;
    return w;
}

bool hits(const QRegularExpression& re, const QString& text) { return patternHits(re, text); }

// The very cheap cap is a fixed 10000 kopecks (100 roubles) whatever the budget. The cheap style
// allows a twentieth of the budget per item: 1,000,000 kopecks give a cap of 50,000. Other styles
// may put the whole budget into one item.
qint64 capFor(qint64 budget, bool veryCheap, const QString& style) {
    if (veryCheap) return 10000;
    if (style == u"cheap"_s) return budget / 20;
    return budget;
}

// The letters and digits of a lower-cased text.
QString alnumOf(const QString& lowered) {
    // Upper-case letters would be dropped too, so the text must be lower-cased first. "ak-47"
    // becomes "ak47", and a purely Cyrillic word becomes empty.
    QString out;
    out.reserve(lowered.size());
    for (QChar c : lowered) {
        if ((c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9')) out.append(c);
    }
    return out;
}

}  // namespace

const QRegularExpression& kPacedWords() { return words().paced; }
const QRegularExpression& kUnpacedWords() { return words().unpaced; }

// The listed kinds and agents have their own name tests. Any other kind is compared by letters and
// digits alone, so "ak 47" finds "AK-47 | Redline" and the StatTrak form of it as well.
bool nameIsKind(const QString& marketName, const QString& kind) {
    static const QStringList known = {u"knife"_s,    u"gloves"_s,   u"sticker"_s,  u"case"_s,  u"stattrak"_s,
                                      u"souvenir"_s, u"graffiti"_s, u"music"_s,    u"charm"_s};
    if (known.contains(kind)) return nameOfKind(marketName, kind);
    if (kind == u"agent"_s) return agentSideOf(marketName).has_value();
    const QString word = alnumOf(kind.toLower());
    // Every string contains the empty one, so without this a kind with no Latin letters or digits
    // would match every name.
    if (word.isEmpty()) return false;
    const QString lowered = marketName.toLower();
    const qsizetype bar = lowered.indexOf(u" | "_s);
    const QString head = bar >= 0 ? lowered.left(bar) : lowered;
    return alnumOf(head).contains(word);
}

QString planName(const QString& marketName) {
    static const QList<QPair<QString, QString>> wears = {{u"Factory New"_s, u"FN"_s},
                                                         {u"Minimal Wear"_s, u"MW"_s},
                                                         {u"Field-Tested"_s, u"FT"_s},
                                                         {u"Well-Worn"_s, u"WW"_s},
                                                         {u"Battle-Scarred"_s, u"BS"_s}};
    const QRegularExpressionMatch m = words().wearBracket.match(marketName);
    if (!m.hasMatch()) return marketName;
    for (const auto& [wear, code] : wears) {
        // The capture starts just after the opening bracket, so the left part keeps "(" and only
        // the closing one is added back: "AK-47 | Redline (Field-Tested)" gives "AK-47 | Redline
        // (FT)". A bracket holding anything else leaves the name unchanged.
        if (m.captured(1) == wear) return marketName.left(m.capturedStart(1)) + code + u")"_s;
    }
    return marketName;
}

// One sign is enough. A row without velocity data is judged by its other signs and does not count
// as jumping for that alone.
bool jumpy(const BuyRecommendation& row) {
    if (row.spike || row.pump) return true;
    if (row.velocity && row.velocity->demandMark == u"spike"_s) return true;
    return row.priceLevelKind == u"elevated"_s;
}

// The first match wins, so a text naming both a normal risk and a bold manner gives 10. The value
// 5 does more than set days: PlanFrame::paced() compares against it.
std::optional<int> coverDaysIn(const QString& text) {
    const FrameWords& w = words();
    if (hits(w.normalRisk, text)) return 10;
    if (hits(w.careful, text)) return 5;
    if (hits(w.bold, text)) return 14;
    return std::nullopt;
}

std::optional<PlanFrame> planFrameOf(const QString& text) {
    const FrameWords& w = words();
    const QString request = text.left(kRequestReadLimit);
    // When the text names funds and asks to buy with them, the later readers see only funds->rest.
    // A budget found there wins, and funds->budget() is used only if there is none.
    const std::optional<PlanFunds> funds = readPlanFunds(request);
    const bool withFunds = funds && asksToBuyWith(request);
    const QString working = withFunds ? funds->rest : request;

    std::optional<qint64> budget = budgetIn(working);
    if (!budget && withFunds) budget = funds->budget();
    if (!budget || *budget < 1) return std::nullopt;

    // The split's shares and counts are cut out before parseDeal(), so that a figure such as the 2
    // of "2 knives" is not left for it to read. Pace, risk days and copy limits are still read
    // from the uncut text.
    const std::optional<PlanMix> mix = planMixOf(working);
    const QString base = mix ? mix->leftover : working;
    const DealQuery deal = parseDeal(base);

    PlanFrame f;
    f.request = request;
    f.budget = *budget;
    f.veryCheap = hits(w.veryCheap, base);
    // The order decides when several words occur. Very cheap wording comes first because it also
    // contains the plain cheap stem, and a risky deal goes to "percent" even if the text says
    // cheap as well.
    if (f.veryCheap) f.style = u"cheap"_s;
    else if (deal.risky) f.style = u"percent"_s;
    else if (hits(w.cheap, base)) f.style = u"cheap"_s;
    else if (hits(w.popular, base)) f.style = u"popular"_s;
    else if (hits(w.percent, base)) f.style = u"percent"_s;
    else if (hits(w.dear, base)) f.style = u"dear"_s;

    if (deal.maxPrice) {
        // Roubles become kopecks by rounding, because 19.99 * 100 falls just below 1999 in
        // floating point and truncation would lose a kopeck. capSaid makes this cap survive later
        // budget edits.
        f.capMinor = std::llround(*deal.maxPrice * 100.0);
        f.capSaid = true;
    } else {
        f.capMinor = capFor(f.budget, f.veryCheap, f.style);
    }

    // With a split, the kind and words belong to its parts and must not filter the whole plan, so
    // an empty query is used as their source.
    const DealQuery source = !mix && mentionsThings(working) ? deal : DealQuery::empty();
    QStringList kept = source.words;
    // Wear and finish words still hold for the whole plan, so they are picked out of the parsed
    // deal even when its other words were refused.
    if (kept.isEmpty()) {
        static const QStringList allowed = {u"factory"_s, u"new"_s,    u"minimal"_s,  u"wear"_s,    u"field"_s,
                                            u"tested"_s,  u"well"_s,   u"worn"_s,     u"battle"_s,  u"scarred"_s,
                                            u"stattrak"_s, u"souvenir"_s, u"doppler"_s, u"gamma"_s};
        for (const QString& word : deal.words) {
            if (allowed.contains(word)) kept.append(word);
        }
    }
    const bool namesProfit = deal.risky || deal.minPercent || deal.maxPercent;
    const QString understood = namesProfit ? deal.label : (!mix ? source.label : QString());

    // The price cap and the venues are left out because the frame holds them itself, and
    // listQuery() adds them.
    DealQuery q;
    q.words = kept;
    q.kind = source.kind;
    q.minPercent = deal.minPercent;
    q.maxPercent = deal.maxPercent;
    q.risky = deal.risky;
    q.minPrice = deal.minPrice;
    q.quality = deal.quality;
    q.sort = u"best"_s;
    q.count = 5;
    q.label = understood;
    f.query = q;

    f.venues = deal.venues;
    f.kindsOut = deal.kindsOut;
    f.coverDays = coverDaysIn(working);
    f.mix = mix;
    f.copiesMax = copiesMaxIn(working);
    // A text that matches both patterns is not held to the pace here. The careful profile can
    // still make paced() true through coverDays.
    f.onlyPace = hits(w.paced, working) && !hits(w.unpaced, working);
    return f;
}

// Style, split, set and copy limit have no entry in Changes and carry over. An absent value means
// "keep", so copiesEach, coverDays and touched can be replaced here but not cleared.
PlanFrame PlanFrame::copyWith(const Changes& c) const {
    PlanFrame f = *this;
    if (c.budget) f.budget = *c.budget;
    if (c.calm) f.calm = *c.calm;
    // A given cap wins. Otherwise a new budget recalculates it unless the buyer named the cap: in
    // the cheap style, going from 1,000,000 to 2,000,000 kopecks moves it from 50,000 to 100,000.
    if (c.capMinor) f.capMinor = *c.capMinor;
    else if (c.budget && !capSaid) f.capMinor = capFor(*c.budget, veryCheap, style);
    if (c.copiesEach) f.copiesEach = c.copiesEach;
    if (c.coverDays) f.coverDays = c.coverDays;
    if (c.fast) f.fast = *c.fast;
    if (c.kindsOut) f.kindsOut = *c.kindsOut;
    if (c.namesOut) f.namesOut = *c.namesOut;
    if (c.onlyPace) f.onlyPace = *c.onlyPace;
    if (c.query) f.query = *c.query;
    if (c.touched) f.touched = c.touched;
    if (c.venues) f.venues = *c.venues;
    return f;
}

QString PlanFrame::how() const {
    using namespace planFrameTexts;
    const char* text = kHowBest;
    if (style == u"cheap"_s) text = kHowCheap;
    else if (style == u"popular"_s) text = kHowPopular;
    else if (style == u"percent"_s) text = kHowPercent;
    else if (style == u"dear"_s) text = kHowDear;
    return QString::fromUtf8(text).replace(u"{cap}"_s, moneyText(capMinor, u"RUB"_s));
}

DealQuery PlanFrame::listQuery() const {
    DealQuery q;
    q.words = query.words;
    q.kind = query.kind;
    q.minPercent = query.minPercent;
    q.maxPercent = query.maxPercent;
    q.risky = query.risky;
    q.minPrice = query.minPrice;
    q.label = query.label;
    q.container = query.container;
    q.quality = query.quality;
    // The query takes roubles, the frame holds kopecks. Left-out kinds and names are not passed
    // on, so the rows found must still go through keeps().
    q.maxPrice = double(capMinor) / 100.0;
    q.sort = style == u"percent"_s ? u"percent"_s : u"best"_s;
    q.count = 8;
    q.venues = venues;
    return q;
}

// The threshold is 200,000 roubles in kopecks. A paced plan stays at 500 rows however large its
// budget is.
int PlanFrame::rowsLimit() const { return paced() || budget < 20'000'000 ? 500 : 1000; }

bool PlanFrame::keeps(const BuyRecommendation& row) const {
    const QString& name = row.marketHashName;
    if (namesOut.contains(name)) return false;
    for (const QString& k : kindsOut) {
        if (nameIsKind(name, k)) return false;
    }
    // Known selling days decide alone, and exactly 7 still passes. Without them one weekly figure
    // of at least 7 is enough, so demand 3 with sales 7 stays.
    if (fast) {
        const std::optional<qint64> days = row.velocity ? row.velocity->sellDays : std::nullopt;
        if (days) {
            if (*days > 7) return false;
        } else if (row.demandPerWeek < 7 && row.salesPerWeek < 7) {
            return false;
        }
    }
    if (calm && jumpy(row)) return false;
    return qualityKeeps(query.quality, name, LiveSkinData::qualityNow(), row);
}

// Kinds that have their own part are barred from the rest, so the leftover money cannot buy more
// of them than the split asked for.
bool PlanFrame::restKeeps(const BuyRecommendation& row) const {
    if (!mix) return true;
    for (const PlanPart& part : mix->parts) {
        if (nameIsKind(row.marketHashName, part.kind)) return false;
    }
    return true;
}

}  // namespace quandrel
