/*
 * Answers three kinds of question about a case or collection: what is inside, what it costs now
 * and how its price moved. The *Card functions return a waiting card at once and leave a `later`
 * task in it, which loads data from ShellLive and builds the full card. The tasks hold the store
 * by QPointer and fetch it anew through storeOrFail, so a store destroyed meanwhile raises an
 * exception. Each task first turns the asked texts into a catalogue name, because the later
 * lookups go by that name. The *Answer functions work on data already loaded and wait for nothing.
 */
#include "shell/answers/case_cards.h"

#include <QPointer>
#include <QSet>
#include <QUrl>
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "l10n/case_texts.h"
#include "shell/answers/market_words.h"
#include "shell/find_case.h"
#include "shell/shell_live.h"
#include "shell/skin_releases.h"
#include "shell/router/periods.h"
#include "utils/money_text.h"
#include "utils/ru_plural.h"
#include "utils/patterns.h"

namespace quandrel {
namespace {

constexpr QRgb kCaseViolet = 0xFF9D7BFF;
constexpr QRgb kCaseCyan = 0xFF2EE6F0;

QString caseText(const char* text) { return QString::fromUtf8(text); }

IntentAnswer caseShell(const QString& title, QRgb accent = kCaseViolet, const char* glyph = "skins") {
    IntentAnswer a;
    a.glyph = QString::fromLatin1(glyph);
    a.accent = accent;
    a.title = title;
    a.basis = AnswerBasis::figures;
    return a;
}

IntentStep askStep(const QString& label, const QString& ask, bool primary = false) {
    IntentStep s;
    s.label = label;
    s.ask = ask;
    s.primary = primary;
    return s;
}

// The pointer can turn null while a task is suspended. The returned reference holds only until the
// next co_await, so call this again after each one instead of keeping the result.
ShellLive& storeOrFail(const QPointer<ShellLive>& live) {
    if (!live) throw std::runtime_error("the live store is gone");
    return *live;
}

// The order of the texts is their priority: the first one that names a known case wins, and the
// rest are not tried.
std::optional<QString> caseOf(const QStringList& texts, const SkinOriginMap& origins) {
    for (const QString& text : texts)
        if (auto name = findCase(text, origins)) return name;
    return std::nullopt;
}

// ---- contents ----

struct RarityRow {
    const char* code;
    const char* label;
};

// The row order is the order of the lines on the contents card. A rarity code needs a row here, or
// its skins count in the title but get no line of their own.
constexpr RarityRow kRarityRows[] = {
    {"ct", caseTexts::kRarityContraband}, {"e", caseTexts::kRarityGloves},      {"co", caseTexts::kRarityCovert},
    {"cl", caseTexts::kRarityClassified}, {"r", caseTexts::kRarityRestricted},  {"m", caseTexts::kRarityMilSpec},
    {"i", caseTexts::kRarityIndustrial},  {"c", caseTexts::kRarityConsumer},
};

// "AK-47 | Redline" gives "AK-47"; a name without the bar comes back whole.
QString weaponPart(const QString& skin) {
    const qsizetype bar = skin.indexOf(QLatin1String(" | "));
    return bar < 0 ? skin : skin.left(bar);
}

// True for knives and gloves. Only the weapon part is tested, so a finish whose name contains one
// of these words does not count.
bool starred(const QString& skin) {
    static const QRegularExpression starredWeapon =
        Patterns::compile(QStringLiteral("(Knife|Karambit|Bayonet|Daggers|Gloves|Wraps)"), PatternCase::sensitive);
    return starredWeapon.match(weaponPart(skin)).hasMatch();
}

bool souvenirName(const QString& name) { return name.contains(QLatin1String("Souvenir")); }

void addDistinct(QStringList& list, const QString& value) {
    if (!list.contains(value)) list << value;
}

// "label (n): a, b, c, d, e и ещё 2"
QString groupLine(const QString& label, qsizetype count, const QStringList& entries, qsizetype shown) {
    // The count and the entries may differ: gloves pass the number of skins but list distinct
    // weapon names, so 24 skins may stand before four names.
    QString line = label + QStringLiteral(" (") + QString::number(count) + QStringLiteral("): ") +
                   entries.mid(0, shown).join(QStringLiteral(", "));
    // The tail counts entries, not skins: 8 entries show 5 and a remainder of 3. It is tied to a
    // limit of 5, so a caller with another limit gets no tail unless this line changes too.
    if (shown == 5 && entries.size() >= 6) line += caseText(caseTexts::kAndMore) + QString::number(entries.size() - 5);
    return line;
}

IntentAnswer unknownContents() {
    IntentAnswer a = caseShell(caseText(caseTexts::kUnknownCase));
    a.lines = {caseText(caseTexts::kUnknownContentsLine)};
    a.steps = {askStep(caseText(caseTexts::kStepRecoil), caseText(caseTexts::kAskRecoilContents)),
               askStep(caseText(caseTexts::kStepGamma2), caseText(caseTexts::kAskGamma2Contents))};
    return a;
}

// Finds the skins whose origin lists the name, sorts them into rarity groups, then builds lines,
// title and steps from those groups. The current time is passed in, so the same arguments give the
// same card.
IntentAnswer contentsCard(const QString& name, const SkinOriginMap& origins, const SkinRarities& rarities,
                          const SkinReleases& releases, const QDateTime& now) {
    QStringList skins;
    for (const auto& [skin, origin] : origins.entries())
        if (origin.cases.contains(name) || origin.collections.contains(name)) skins << skin;
    // Sorting here fixes the order inside the groups, and so which names are shown before a line
    // is cut and which skins become steps.
    std::sort(skins.begin(), skins.end());

    const std::optional<QDateTime> release = releases.of(name);
    const bool isCollection = name.contains(QLatin1String("Collection"));
    // Knives and gloves are left out, so they affect neither the source lines nor the StatTrak and
    // souvenir flags. The pointers lead into origins and are read without a null test, which
    // relies on each name having come from that same map.
    QList<const SkinOrigin*> kept;
    for (const QString& skin : std::as_const(skins))
        if (!starred(skin)) kept << origins.find(skin);

    QStringList others;
    QStringList packs;
    // A collection looks for the cases its skins drop from, with souvenir packages kept apart; a
    // case looks for the collections its skins belong to.
    for (const SkinOrigin* o : std::as_const(kept)) {
        if (isCollection) {
            for (const QString& c : o->cases) {
                if (souvenirName(c)) addDistinct(packs, c);
                else addDistinct(others, c);
            }
        } else {
            for (const QString& c : o->collections) addDistinct(others, c);
        }
    }

    QHash<QString, QStringList> groups;
    for (const QString& skin : std::as_const(skins)) {
        const QString rarity = rarities.value(skin);
        // Starred items with the rarity "e" go to the gloves row and other starred ones to
        // "knife", whatever their rarity. The rest keep their own code, or "?" when the rarity is
        // unknown, as it is for every skin after a failed rarity load.
        if (starred(skin)) groups[rarity == QLatin1String("e") ? QStringLiteral("e") : QStringLiteral("knife")] << skin;
        else groups[rarity.isEmpty() ? QStringLiteral("?") : rarity] << skin;
    }

    IntentAnswer a = caseShell(name);
    QList<AnswerLine> lines;
    if (release) {
        lines << ValueLine{caseText(isCollection ? caseTexts::kReleasedCollection : caseTexts::kReleasedCase),
                           releaseDate(*release), FigureKind::date, releaseAge(*release, now)};
    }
    // One source line at most: up to two names of cases or collections, else the number of
    // souvenir packages, else a plain "no" for a collection that has ordinary skins.
    if (!others.isEmpty()) {
        const char* label = !isCollection ? caseTexts::kCollection : others.size() == 1 ? caseTexts::kCase : caseTexts::kCases;
        lines << ValueLine{caseText(label), others.mid(0, 2).join(QStringLiteral(", ")), FigureKind::plain, std::nullopt};
    } else if (isCollection && !packs.isEmpty()) {
        lines << ValueLine{caseText(caseTexts::kSouvenirPacks), QString::number(packs.size()), FigureKind::plain,
                           std::nullopt};
    } else if (isCollection && !kept.isEmpty()) {
        lines << ValueLine{caseText(caseTexts::kCase), caseText(caseTexts::kNo), FigureKind::plain, std::nullopt};
    }
    // If none of the skins has wear data, the line is dropped, since a "no" for both would then be
    // a claim without data.
    const bool wearsKnown = std::any_of(kept.begin(), kept.end(), [](const SkinOrigin* o) { return o->wears != 0; });
    if (wearsKnown) {
        const bool statTrak = std::any_of(kept.begin(), kept.end(), [](const SkinOrigin* o) { return o->statTrak; });
        const bool souvenir = std::any_of(kept.begin(), kept.end(), [](const SkinOrigin* o) { return o->souvenir; });
        const auto said = [](bool yes) { return caseText(yes ? caseTexts::kHappens : caseTexts::kNo); };
        lines << ValueLine{caseText(caseTexts::kStatTrakSouvenir), said(statTrak) + QStringLiteral(" / ") + said(souvenir),
                           FigureKind::plain, std::nullopt};
    }
    if (const QStringList knives = groups.value(QStringLiteral("knife")); !knives.isEmpty()) {
        QStringList weapons;
        for (const QString& skin : knives) addDistinct(weapons, weaponPart(skin));
        // The number counts knife skins while the names are distinct knife types, cut to five with
        // the remainder added.
        QString line = caseText(caseTexts::kKnives) + QString::number(knives.size()) + QStringLiteral("): ") +
                       weapons.mid(0, 5).join(QStringLiteral(", "));
        if (weapons.size() >= 6) line += caseText(caseTexts::kAndMore) + QString::number(weapons.size() - 5);
        lines << line;
    }
    for (const RarityRow& row : kRarityRows) {
        const QStringList group = groups.value(QString::fromLatin1(row.code));
        if (group.isEmpty()) continue;
        QStringList entries;
        if (QLatin1String(row.code) == QLatin1String("e")) {
            for (const QString& skin : group) addDistinct(entries, weaponPart(skin));
        } else {
            entries = group;
        }
        lines << groupLine(caseText(row.label), group.size(), entries, 5);
    }
    if (const QStringList unknown = groups.value(QStringLiteral("?")); !unknown.isEmpty())
        lines << QString(caseText(caseTexts::kNoRarity) + QString::number(unknown.size()) + QStringLiteral("): ") +
                         unknown.mid(0, 3).join(QStringLiteral(", ")));
    a.lines = lines;

    if (skins.isEmpty()) {
        a.title = name + caseText(caseTexts::kEmptyInCatalogue);
    } else {
        a.title = name + QStringLiteral(": ") + QString::number(skins.size()) + QLatin1Char(' ') +
                  ShellLive::plural(skins.size(), caseText(caseTexts::kItemOne), caseText(caseTexts::kItemFew),
                                    caseText(caseTexts::kItemMany));
    }

    // Up to three skins, taken from covert, then classified, then restricted; the first is the
    // primary step. The break leaves only the inner loop, and the size test stops the later groups
    // in the same way.
    QList<IntentStep> steps;
    for (const char* code : {"co", "cl", "r"}) {
        for (const QString& skin : groups.value(QString::fromLatin1(code))) {
            if (steps.size() == 3) break;
            if (!starred(skin)) steps << askStep(skin, skin, steps.isEmpty());
        }
    }
    if (!skins.isEmpty()) {
        IntentStep arbitrage;
        arbitrage.label = caseText(caseTexts::kStepArbitrage);
        arbitrage.open = QStringLiteral("buying");
        // Limits the deals to this container and asks for the five best.
        DealQuery deal;
        deal.sort = QStringLiteral("best");
        deal.count = 5;
        deal.label = name;
        deal.container = name;
        arbitrage.deal = deal;
        steps << arbitrage;
    }
    a.steps = steps;
    return a;
}

// The parameters are taken by value because the task outlives the call that starts it; references
// could dangle after the first suspension.
QCoro::Task<IntentAnswer> buildContents(QPointer<ShellLive> live, QStringList texts) {
    const SkinOriginMap origins = co_await storeOrFail(live).skinOrigins();
    SkinRarities rarities;
    // Rarities and releases are extras, so a failure there costs only their part of the card,
    // while a failed origins load ends the task. These try blocks also catch the exception for a
    // lost store; the storeOrFail call in the final return still raises it.
    try {
        rarities = co_await storeOrFail(live).skinRarities();
    } catch (const std::exception&) {
        rarities.clear();  // every skin goes without a rarity
    }
    const std::optional<QString> name = caseOf(texts, origins);
    if (!name) co_return unknownContents();
    SkinReleases releases;
    try {
        releases = co_await storeOrFail(live).skinReleases();
    } catch (const std::exception&) {
        releases = {};  // no release line
    }
    co_return contentsCard(*name, origins, rarities, releases, storeOrFail(live).now());
}

// ---- price ----

// A venue address opens only over http(s).
std::optional<QString> webAddress(const QMap<QString, QString>& links, const char* key) {
    const QString link = links.value(QString::fromLatin1(key));
    if (link.isEmpty()) return std::nullopt;
    const QUrl url(link);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return std::nullopt;
    return link;
}

// A price the card can show: above zero.
std::optional<qint64> shownPrice(const std::optional<qint64>& minor) {
    if (minor && *minor > 0) return minor;
    return std::nullopt;
}

// An empty argument means no case was recognised. A name means the text matched a collection,
// which has no price of its own, so the card offers its contents instead.
IntentAnswer priceMiss(const std::optional<QString>& collection) {
    IntentAnswer a = caseShell(collection ? QString(*collection + caseText(caseTexts::kNotAnItem))
                                          : caseText(caseTexts::kUnknownCase));
    if (collection) {
        a.lines = {caseText(caseTexts::kCollectionNoPrice) + *collection + caseText(caseTexts::kCollectionNoPriceEnd)};
        a.steps << askStep(caseText(caseTexts::kStepWhatInside), caseText(caseTexts::kAskWhatDrops) + *collection, true);
    } else {
        a.lines = {caseText(caseTexts::kUnknownPriceLine)};
    }
    a.steps << askStep(caseText(caseTexts::kStepRecoil), caseText(caseTexts::kAskRecoilPrice))
            << askStep(caseText(caseTexts::kStepBestCases), caseText(caseTexts::kAskBestCases));
    return a;
}

}  // namespace

// Turns loaded facts into the price card. Each source gets a line only if its price is above zero,
// so a missing price never shows as 0.
IntentAnswer casePriceAnswer(const QString& name, const SkinFacts& facts, const ShellLive& live) {
    IntentAnswer a = caseShell(name);
    const std::optional<BuyRecommendation>& rec = facts.bestDeal;
    const std::optional<qint64> rival = facts.boardRow ? shownPrice(facts.boardRow->rivalPriceMinor) : std::nullopt;
    // The cheapest rival on the board comes first and the expected sale price is the fallback; the
    // label further down follows the same choice.
    const std::optional<qint64> market = rival ? rival : rec ? shownPrice(rec->expectedSaleMinor) : std::nullopt;
    const QString currency = rec && rec->currency ? *rec->currency : QStringLiteral("RUB");
    // The two market figures may be in different currencies: the rival price goes with
    // facts.currency, the expected sale with the recommendation's own, or RUB when it has none.
    const QString marketCurrency = rival ? facts.currency : currency;
    const std::optional<qint64> lis = shownPrice(facts.lisPriceMinor);
    const std::optional<qint64> steam = shownPrice(facts.steamPriceMinor);

    QList<AnswerLine> lines;
    if (lis) lines << ValueLine{caseText(caseTexts::kLis), live.money(*lis, QStringLiteral("RUB")), FigureKind::money, {}};
    if (market)
        lines << ValueLine{caseText(rival ? caseTexts::kMarketCheapestRival : caseTexts::kMarketSoldAt),
                           live.money(*market, marketCurrency), FigureKind::money, {}};
    if (steam) lines << ValueLine{caseText(caseTexts::kSteam), live.money(*steam, QStringLiteral("RUB")), FigureKind::money, {}};
    if (rec) {
        const std::optional<qint64> cost = shownPrice(rec->unitCostMinor);
        const std::optional<qint64> sale = shownPrice(rec->expectedSaleMinor);
        if (cost && sale) {
            double percent = rec->lisSkinsNetProfitPercent.value_or(0);
            // NaN or infinity would otherwise be printed as the percentage.
            if (!std::isfinite(percent)) percent = 0;
            lines << GainLine{caseText(caseTexts::kArbitrage),
                              live.money(*cost, currency) + QStringLiteral(" → ") + live.money(*sale, currency),
                              ShellLive::pct(percent), percent < 0};
        }
    }
    if (facts.boardRow) {
        // Negative counts become 0. The line shows held copies if there are any, otherwise listed
        // ones, never the sum: 2 held and 3 listed shows 2.
        const qint64 held = std::max<qint64>(0, facts.boardRow->held);
        const qint64 listed = std::max<qint64>(0, facts.boardRow->listed);
        if (held + listed > 0)
            lines << ValueLine{caseText(caseTexts::kYours), QString::number(held > 0 ? held : listed) + caseText(caseTexts::kPieces),
                               FigureKind::plain, {}};
    }
    // Cannot appear together with the arbitrage line, because that line needs a positive sale
    // price, which also sets market.
    if (!lis && !market && !steam) lines << caseText(caseTexts::kNoPrices);
    a.lines = lines;

    QList<IntentStep> steps;
    // Adds a step only when the link passes webAddress. Without a market link no step here is
    // primary.
    const auto linkStep = [&steps, &facts](const char* label, const char* key, bool primary) {
        if (const auto url = webAddress(facts.links, key)) {
            IntentStep s;
            s.label = caseText(label);
            s.url = url;
            s.primary = primary;
            steps << s;
        }
    };
    linkStep(caseTexts::kStepMarket, "market", true);
    linkStep(caseTexts::kLis, "lis", false);
    linkStep(caseTexts::kSteam, "steam", false);
    steps << askStep(caseText(caseTexts::kStepWhatDrops), caseText(caseTexts::kAskWhatDrops) + name);
    a.steps = steps;
    return a;
}

namespace {

QCoro::Task<IntentAnswer> buildCasePrice(QPointer<ShellLive> live, QStringList texts) {
    const SkinOriginMap origins = co_await storeOrFail(live).skinOrigins();
    const std::optional<QString> name = caseOf(texts, origins);
    // A collection is turned away before skinFacts is asked, and its name is passed on so that
    // priceMiss can offer the contents.
    if (!name || name->contains(QLatin1String("Collection"))) co_return priceMiss(name);
    const SkinFacts facts = co_await storeOrFail(live).skinFacts(*name);
    co_return casePriceAnswer(*name, facts, storeOrFail(live));
}

}  // namespace

IntentAnswer caseCard(const QStringList& texts, ShellLive& live) {
    IntentAnswer a = caseShell(caseText(caseTexts::kContentsWaiting));
    QPointer<ShellLive> store(&live);
    // The later task runs after this call has returned, so it holds its own copy of the texts and
    // a QPointer, not the references.
    const QStringList asked = texts;
    a.later = [store, asked] { return buildContents(store, asked); };
    return a;
}

IntentAnswer casePriceCard(const QStringList& texts, ShellLive& live) {
    IntentAnswer a = caseShell(caseText(caseTexts::kPriceWaiting));
    QPointer<ShellLive> store(&live);
    const QStringList asked = texts;
    a.later = [store, asked] { return buildCasePrice(store, asked); };
    return a;
}

namespace {

// ---- history ----

// The span a history question names: a month when no period is said, at most three months.
SalesPeriod caseSpan(const QString& heard) {
    static const QRegularExpression daySaid = Patterns::compile(
        QStringLiteral(R"((?:^|[^\p{L}])(сегодня|сутки|суток|за день|вчера))"), PatternCase::sensitive);
    const SalesPeriod period = salesPeriod(heard);
    // A one-day period counts only if the text has a day word; without one it becomes a month.
    if (period.days == 1 && !daySaid.match(matchableText(heard)).hasMatch()) return {30, QStringLiteral("месяц")};
    // 90 days pass with their own wording, while 365 become 90 and are worded as three months, so
    // that the title matches the data.
    if (period.days < 91) return period;
    return {90, QStringLiteral("3 месяца")};
}

QString caseSpanWords(int days) {
    switch (days) {
    case 1: return QStringLiteral("сутки");
    case 7: return QStringLiteral("неделю");
    case 30: return QStringLiteral("месяц");
    case 90: return QStringLiteral("3 месяца");
    default: return QString::number(days) + QLatin1Char(' ') +
                    ruPlural(days, QStringLiteral("день"), QStringLiteral("дня"), QStringLiteral("дней"));
    }
}

// Converts to local time first, so a moment near midnight shows the user's date and not the UTC
// one.
QString caseDay(const QDateTime& at) { return at.toLocalTime().toString(QStringLiteral("dd.MM")); }

// Cuts a long series to 48 points for the chart: the first value, 46 bucket medians and the last
// value, so both ends stay exact.
QList<double> caseThinned(const QList<double>& values) {
    const qsizetype n = values.size();
    if (n <= 48) return values;
    QList<double> out{values.first()};
    // Bucket width over the inner values: 94 values give 92 / 46 = 2, so the first bucket holds
    // indexes 1 and 2 and the last 91 and 92.
    const double x = static_cast<double>(n - 2) / 46.0;
    for (int i = 0; i < 46; ++i) {
        const qsizetype a = static_cast<qsizetype>(std::floor(i * x));
        const qsizetype b = static_cast<qsizetype>(std::floor((i + 1) * x));
        const qsizetype from = a + 1;
        // The upper bound keeps the last value out of the buckets, since it is added on its own
        // below.
        const qsizetype to = std::min(n - 1, std::max(a + 2, b + 1));
        QList<double> part = values.mid(from, to - from);
        std::sort(part.begin(), part.end());
        // The median keeps a lone spike from setting a larger bucket's value; of two values it
        // takes the higher.
        out << part.at(part.size() / 2);
    }
    out << values.last();
    return out;
}

struct CasePoint {
    QDateTime at;
    qint64 price = 0;
    QString currency;
};

// Picks one price source, reduces it to a clean series in one currency and builds the card from
// that. Fewer than two usable points give the "no history" card, which still carries the steps.
IntentAnswer historyAnswerOf(const QString& name, int days, const QString& words, const PriceHistory& history,
                               const ShellLive& live) {
    const auto fromSnapshots = [](const std::vector<PriceSnapshot>& list) {
        QList<CasePoint> out;
        for (const PriceSnapshot& p : list) out << CasePoint{p.capturedAt(), p.price(), p.currency()};
        return out;
    };
    QList<CasePoint> chosen = fromSnapshots(history.snapshots());
    QString source = QStringLiteral("самая дешёвая цена на маркете, не наша");
    // Sources are tried in order: market snapshots, the bot's own prices, then sales. A later one
    // replaces an earlier one only if the earlier has under two points and the later at least two;
    // they are never mixed.
    if (chosen.size() < 2 && history.ownPrices().size() >= 2) {
        chosen = fromSnapshots(history.ownPrices());
        source = QStringLiteral("цена, которую ставил бот");
    }
    const QString salesSource = QStringLiteral("ваши продажи");
    if (chosen.size() < 2 && history.sales().size() >= 2) {
        chosen.clear();
        for (const SalePoint& s : history.sales()) chosen << CasePoint{s.soldAt(), s.priceMinor(), s.currency()};
        source = salesSource;
    }
    // The last entry, in the order the source gave, sets the currency of the whole card.
    const QString currency = chosen.isEmpty() ? QStringLiteral("RUB") : chosen.last().currency;
    QList<CasePoint> series;
    for (const CasePoint& p : std::as_const(chosen))
        if (p.currency == currency && p.price > 0 && p.at.isValid()) series << p;
    // Entries with the same time keep their source order, which decides which of them counts as
    // first or last.
    std::stable_sort(series.begin(), series.end(), [](const CasePoint& a, const CasePoint& b) { return a.at < b.at; });

    QList<IntentStep> steps{askStep(QStringLiteral("Цены сейчас"), caseText(caseTexts::kAskPrice) + name, true)};
    IntentStep chart;
    chart.label = QStringLiteral("График продаж");
    chart.chart = name;
    steps << chart;
    // Offers the spans that were not asked for: a 30-day card gets 7 and 90, while a 14-day one
    // gets all three.
    for (int other : {7, 30, 90})
        if (other != days)
            steps << askStep(QStringLiteral("За ") + caseSpanWords(other),
                             caseText(caseTexts::kAskHistory) + name + QStringLiteral(" за ") + caseSpanWords(other));

    const auto money = [&live, &currency](qint64 minor) { return live.money(minor, currency); };
    IntentAnswer a = caseShell(QString(), kCaseCyan, "analytics");
    a.steps = steps;
    if (series.size() < 2) {
        a.title = QStringLiteral("По ") + name + QStringLiteral(" за ") + words + QStringLiteral(" истории нет");
        if (series.size() == 1)
            a.lines << QString(QStringLiteral("Есть один замер: ") + money(series.first().price) + QStringLiteral(" · ") +
                               caseDay(series.first().at));
        a.lines << QStringLiteral("Бот записывает цену скинов, которые торгует или отслеживает. Что он стоит сейчас — на карточке скина.");
        return a;
    }
    // These references and the low and high pointers lead into series, so it must not be changed
    // from here on.
    const CasePoint& first = series.first();
    const CasePoint& last = series.last();
    const CasePoint* low = &first;
    const CasePoint* high = &first;
    for (const CasePoint& p : std::as_const(series)) {
        // Strict comparisons keep the earliest point when several share the lowest or highest
        // price.
        if (p.price < low->price) low = &p;
        if (p.price > high->price) high = &p;
    }
    // Relative to the first point: 200 to 250 gives 25, and 250 to 200 gives -20.
    const double change = double(last.price - first.price) / double(first.price) * 100.0;
    const qint64 start = first.at.toMSecsSinceEpoch();
    const qint64 range = last.at.toMSecsSinceEpoch() - start;
    QStringList path;
    // Splits the time range, not the points, into five equal slices: 50 days give slices of 10
    // days. Each slice ends exactly where the next begins, so a point on a border is counted once.
    for (int i = 0; i < 5; ++i) {
        const qint64 from = start + range * i / 5;
        const qint64 to = start + range * (i + 1) / 5;
        QList<qint64> prices;
        for (const CasePoint& p : std::as_const(series)) {
            const qint64 t = p.at.toMSecsSinceEpoch();
            // Only the last slice includes its end; otherwise the newest point would fall into
            // none.
            if (t >= from && (t < to || (i == 4 && t <= to))) prices << p.price;
        }
        // A slice without points is skipped, so the path may have fewer than five steps.
        if (prices.isEmpty()) continue;
        std::sort(prices.begin(), prices.end());
        path << money(prices.at(prices.size() / 2));
    }
    QList<qint64> ownSales;
    for (const SalePoint& s : history.sales())
        if (s.currency() == currency) ownSales << s.priceMinor();

    a.title = name + QStringLiteral(": ") + percentText(change) + QStringLiteral(" за ") + words;
    a.lines << GainLine{caseDay(first.at) + QStringLiteral(" → сейчас"), money(first.price) + QStringLiteral(" → ") + money(last.price),
                        percentText(change), change < 0};
    QList<double> prices;
    for (const CasePoint& p : std::as_const(series)) prices << double(p.price);
    a.lines << ChartLine{caseThinned(prices),
                         QStringLiteral("Цена за ") + words + QStringLiteral(" · ") + caseDay(first.at) + QStringLiteral(" — ") +
                             caseDay(last.at),
                         false, {}};
    a.lines << ValueLine{QStringLiteral("Минимум"), money(low->price) + QStringLiteral(" · ") + caseDay(low->at), FigureKind::automatic, {}};
    a.lines << ValueLine{QStringLiteral("Максимум"), money(high->price) + QStringLiteral(" · ") + caseDay(high->at), FigureKind::automatic, {}};
    if (path.size() >= 3) a.lines << ValueLine{QStringLiteral("Путь цены"), path.join(QStringLiteral(" → ")), FigureKind::automatic, {}};
    // Left out when sales are already the source of the series, as it would repeat the same data.
    if (!ownSales.isEmpty() && source != salesSource) {
        qint64 sum = 0;
        for (qint64 p : std::as_const(ownSales)) sum += p;
        a.lines << ValueLine{QStringLiteral("Ваши продажи за ") + words,
                             QString::number(ownSales.size()) + QStringLiteral(" шт · в среднем ") + money(sum / ownSales.size()),
                             FigureKind::automatic, {}};
    }
    a.lines << QString(QStringLiteral("По данным: ") + source + QStringLiteral(" · ") + QString::number(series.size()) +
                       QLatin1Char(' ') +
                       ruPlural(series.size(), QStringLiteral("замер"), QStringLiteral("замера"), QStringLiteral("замеров")));
    return a;
}

IntentAnswer unknownHistory() {
    IntentAnswer a = caseShell(caseText(caseTexts::kUnknownCase), kCaseCyan, "analytics");
    a.lines = {caseText(caseTexts::kUnknownHistoryLine)};
    a.steps = {askStep(caseText(caseTexts::kStepRecoilMonth), caseText(caseTexts::kAskRecoilMonth))};
    return a;
}

QString historyCaseText(const QString& text, bool withoutTalk) {
    QString t = withoutTalk ? withoutTalkWords(text) : text;
    return bareCase(t);
}

QCoro::Task<IntentAnswer> buildCaseHistory(QPointer<ShellLive> live, QStringList texts, int days, QString words) {
    const SkinOriginMap origins = co_await storeOrFail(live).skinOrigins();
    std::optional<QString> name;
    // Each text is tried first without its talk words and then as it was said, in case the
    // cleaning removed a word that belongs to the name.
    for (const QString& text : std::as_const(texts)) {
        name = findCase(historyCaseText(text, true), origins);
        if (!name) name = findCase(historyCaseText(text, false), origins);
        if (name) break;
    }
    if (!name || name->contains(QLatin1String("Collection"))) co_return unknownHistory();
    const QString asked = *name;
    const PriceHistory history = co_await storeOrFail(live).priceHistory(asked, days);
    co_return historyAnswerOf(asked, days, words, history, storeOrFail(live));
}

}  // namespace

IntentAnswer caseHistoryCard(const QStringList& texts, const QString& heard, ShellLive& live) {
    // The span is settled before loading, so the waiting title, the request for prices and the
    // final card all use the same days and words.
    const SalesPeriod span = caseSpan(heard);
    IntentAnswer a = caseShell(caseText(caseTexts::kHistoryWaiting) + span.words + QStringLiteral("…"), kCaseCyan, "analytics");
    QPointer<ShellLive> store(&live);
    const QStringList asked = texts;
    const int days = span.days;
    const QString words = span.words;
    a.later = [store, asked, days, words] { return buildCaseHistory(store, asked, days, words); };
    return a;
}

// Gives callers outside this file a way into contentsCard, which is local to it; the data must
// already be loaded.
IntentAnswer caseContentsAnswer(const QString& name, const SkinOriginMap& origins, const SkinRarities& rarities,
                                const SkinReleases& releases, const QDateTime& now) {
    return contentsCard(name, origins, rarities, releases, now);
}

// The same kind of entry for the history card. The days only decide which other spans are offered
// and do not filter the history, so pass one already loaded for that span.
IntentAnswer caseHistoryAnswer(const QString& name, int days, const QString& words, const PriceHistory& history,
                               const ShellLive& live) {
    return historyAnswerOf(name, days, words, history, live);
}

}  // namespace quandrel
