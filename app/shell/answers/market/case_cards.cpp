/*
 * Answers three asks about a case or collection: its contents, its price and its price history.
 * Each entry point returns a waiting card at once and hands withLater a coroutine that reads the
 * skin origins, finds the name in the ask, reads the remaining figures and builds the finished
 * card. The store may be destroyed while a coroutine is suspended, so it is held by QPointer and
 * looked up again through storeOrFail for each use. The builders that take ready data do no
 * reading of their own.
 */
#include "shell/answers/market/case_cards.h"

#include "shell/answers/market/price_history.h"

#include <QPointer>
#include <QSet>
#include <QUrl>
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "l10n/case_texts.h"
#include "shell/answers/later_card.h"
#include "shell/answers/market/market_words.h"
#include "shell/words/find_case.h"
#include "shell/live/shell_live.h"
#include "shell/words/skin_releases.h"
#include "shell/words/periods.h"
#include "theme/app_theme.h"
#include "utils/money_text.h"
#include "utils/ru_plural.h"
#include "utils/patterns.h"

namespace quandrel {
namespace {

QString caseText(const char* text) { return QString::fromUtf8(text); }

IntentAnswer caseShell(const QString& title, QRgb accent = tone::violet, const char* glyph = "skins") {
    return figuresCard(QString::fromLatin1(glyph), accent, title);
}

// The reference is good only until the next co_await. Call this again after each suspension
// instead of keeping the result; a store that is gone ends the coroutine with the exception.
ShellLive& storeOrFail(const QPointer<ShellLive>& live) {
    if (!live) throw std::runtime_error("the live store is gone");
    return *live;
}

// The first text that names a case wins, so the order of texts is their priority.
std::optional<QString> caseOf(const QStringList& texts, const SkinOriginMap& origins) {
    for (const QString& text : texts)
        if (auto name = findCase(text, origins)) return name;
    return std::nullopt;
}

// ---- contents ----

struct CaseRarityRow {
    const char* code;
    const char* label;
};

// The order of the rows is the order of the lines on the card. The codes are the keys contentsCard
// groups by, so a rarity code needs a row here for its group to be listed.
constexpr CaseRarityRow kRarityRows[] = {
    {"ct", caseTexts::kRarityContraband}, {"e", caseTexts::kRarityGloves},      {"co", caseTexts::kRarityCovert},
    {"cl", caseTexts::kRarityClassified}, {"r", caseTexts::kRarityRestricted},  {"m", caseTexts::kRarityMilSpec},
    {"i", caseTexts::kRarityIndustrial},  {"c", caseTexts::kRarityConsumer},
};

// "AK-47 | Redline" gives "AK-47"; a name without the bar is returned whole.
QString weaponPart(const QString& skin) {
    const qsizetype bar = skin.indexOf(QLatin1String(" | "));
    return bar < 0 ? skin : skin.left(bar);
}

// Only the part before the bar is tested, so a finish whose name contains one of these words does
// not make an ordinary weapon starred.
bool starred(const QString& skin) {
    static const QRegularExpression starredWeapon =
        Patterns::compile(QStringLiteral("(Knife|Karambit|Bayonet|Daggers|Gloves|Wraps)"), PatternCase::sensitive);
    return starredWeapon.match(weaponPart(skin)).hasMatch();
}

bool souvenirName(const QString& name) { return name.contains(QLatin1String("Souvenir")); }

// Keeps the order of first appearance, which a set would lose.
void addDistinct(QStringList& list, const QString& value) {
    if (!list.contains(value)) list << value;
}

// "label (n): a, b, c, d, e и ещё 2"
QString groupLine(const QString& label, qsizetype count, const QStringList& entries, qsizetype shown) {
    // count and entries may differ: for gloves, count is the number of skins and entries are the
    // distinct glove types.
    QString line = label + QStringLiteral(" (") + QString::number(count) + QStringLiteral("): ") +
                   entries.mid(0, shown).join(QStringLiteral(", "));
    // The tail counts the entries left out, not the skins: 12 glove skins of 7 types show "(12)",
    // five types and a remainder of 2.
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

// Collects the skins of the container, groups them by rarity and turns the groups into lines and
// buttons. It serves cases and collections alike; the word "Collection" in the name decides which
// wording and which cross-references are used.
IntentAnswer contentsCard(const QString& name, const SkinOriginMap& origins, const SkinRarities& rarities,
                          const SkinReleases& releases, const QDateTime& now) {
    QStringList skins;
    for (const auto& [skin, origin] : origins.entries())
        if (origin.cases.contains(name) || origin.collections.contains(name)) skins << skin;
    // The sorted order carries over to the groups, the related containers and the buttons, so
    // equal data gives an equal card.
    std::sort(skins.begin(), skins.end());

    const std::optional<QDateTime> release = releases.of(name);
    const bool isCollection = name.contains(QLatin1String("Collection"));
    // These point into origins, so they are valid only while that map is alive and unchanged.
    // Knives and gloves are left out, which keeps their other containers and their flags from
    // speaking for the whole case.
    QList<const SkinOrigin*> kept;
    for (const QString& skin : std::as_const(skins))
        if (!starred(skin)) kept << origins.find(skin);

    QStringList others;
    QStringList packs;
    for (const SkinOrigin* o : std::as_const(kept)) {
        // The cross-reference runs the opposite way to the name: a collection lists the cases its
        // skins drop from, with souvenir packs kept apart, and a case lists the collections its
        // skins belong to.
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
        // The name is checked before the rarity: a Karambit with rarity "co" goes under "knife",
        // not among the covert skins. A starred skin counts as gloves only when its rarity is "e".
        // Other skins without a rarity gather under "?".
        if (starred(skin)) groups[rarity == QLatin1String("e") ? QStringLiteral("e") : QStringLiteral("knife")] << skin;
        else groups[rarity.isEmpty() ? QStringLiteral("?") : rarity] << skin;
    }

    IntentAnswer a = caseShell(name);
    QList<AnswerLine> lines;
    if (release) {
        lines << ValueLine{caseText(isCollection ? caseTexts::kReleasedCollection : caseTexts::kReleasedCase),
                           releaseDate(*release), FigureKind::date, releaseAge(*release, now)};
    }
    // At most one of these three lines appears. Ordinary cases come first, and at most two are
    // named; souvenir packs are only counted, and only when there is no ordinary case.
    if (!others.isEmpty()) {
        const char* label = !isCollection ? caseTexts::kCollection : others.size() == 1 ? caseTexts::kCase : caseTexts::kCases;
        lines << ValueLine{caseText(label), others.mid(0, 2).join(QStringLiteral(", ")), FigureKind::plain, std::nullopt};
    } else if (isCollection && !packs.isEmpty()) {
        lines << ValueLine{caseText(caseTexts::kSouvenirPacks), QString::number(packs.size()), FigureKind::plain,
                           std::nullopt};
    } else if (isCollection && !kept.isEmpty()) {
        // "No case" is said only when the collection has ordinary skins to judge by, so an empty
        // result does not turn into a claim.
        lines << ValueLine{caseText(caseTexts::kCase), caseText(caseTexts::kNo), FigureKind::plain, std::nullopt};
    }
    // With wears at 0 for all the kept skins the line is left out, so unset flags are not reported
    // as a "no".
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
        // The number on the line counts knife skins, while the list names each weapon once: ten
        // skins of two knives show 10 and two names.
        for (const QString& skin : knives) addDistinct(weapons, weaponPart(skin));
        QString line = caseText(caseTexts::kKnives) + QString::number(knives.size()) + QStringLiteral("): ") +
                       weapons.mid(0, 5).join(QStringLiteral(", "));
        if (weapons.size() >= 6) line += caseText(caseTexts::kAndMore) + QString::number(weapons.size() - 5);
        lines << line;
    }
    for (const CaseRarityRow& row : kRarityRows) {
        const QStringList group = groups.value(QString::fromLatin1(row.code));
        if (group.isEmpty()) continue;
        QStringList entries;
        // Gloves are listed by type and the other rarities by full skin name, but the number in
        // brackets counts skins in both cases.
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

    // Replaces the bare name set by caseShell. A name that was found but has no skins gets its own
    // wording instead of a count of 0.
    if (skins.isEmpty()) {
        a.title = name + caseText(caseTexts::kEmptyInCatalogue);
    } else {
        a.title = name + QStringLiteral(": ") + QString::number(skins.size()) + QLatin1Char(' ') +
                  ShellLive::plural(skins.size(), caseText(caseTexts::kItemOne), caseText(caseTexts::kItemFew),
                                    caseText(caseTexts::kItemMany));
    }

    QList<IntentStep> steps;
    // Fills up to three buttons, rarest group first. The break leaves only the inner loop, but the
    // size check stops the later groups too.
    for (const char* code : {"co", "cl", "r"}) {
        for (const QString& skin : groups.value(QString::fromLatin1(code))) {
            if (steps.size() == 3) break;
            if (!starred(skin)) steps << askStep(skin, skin, steps.isEmpty());
        }
    }
    // This button comes on top of the three skins. It opens the buying page with a query for five
    // deals limited to this container, so it is left out when the container has no skins.
    if (!skins.isEmpty()) {
        IntentStep arbitrage;
        arbitrage.label = caseText(caseTexts::kStepArbitrage);
        arbitrage.open = QStringLiteral("buying");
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

// The parameters are taken by value because the coroutine frame must own them across suspensions.
// Origins are required, so their failure ends the read; rarities and releases are extras, and the
// card is built without them.
QCoro::Task<IntentAnswer> buildContents(QPointer<ShellLive> live, QStringList texts) {
    const SkinOriginMap origins = co_await storeOrFail(live).skinOrigins();
    SkinRarities rarities;
    // A store that is gone is caught here as well, along with a failed read; for a known name the
    // last storeOrFail below still throws for it.
    try {
        rarities = co_await storeOrFail(live).skinRarities();
    } catch (const std::exception&) {
        rarities.clear();  // every skin goes without a rarity
    }
    const std::optional<QString> name = caseOf(texts, origins);
    // Checked before the releases are read, so an unknown name costs no further request.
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
    // A missing key gives an empty string and so no address. A link without a host is refused too,
    // and an accepted one is returned exactly as stored.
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

// An empty argument means no name was found. A value means the name is a collection, which is not
// sold as one item, so the card offers its contents instead.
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

IntentAnswer casePriceAnswer(const QString& name, const SkinFacts& facts, const ShellLive& live) {
    IntentAnswer a = caseShell(name);
    const std::optional<BuyRecommendation>& rec = facts.bestDeal;
    const std::optional<qint64> rival = facts.boardRow ? shownPrice(facts.boardRow->rivalPriceMinor) : std::nullopt;
    // The cheapest rival on the board is preferred; the expected sale price of the best deal is
    // the fallback. A rival price of 0 has already become "none" in shownPrice, so it does not
    // block the fallback.
    const std::optional<qint64> market = rival ? rival : rec ? shownPrice(rec->expectedSaleMinor) : std::nullopt;
    const QString currency = rec && rec->currency ? *rec->currency : QStringLiteral("RUB");
    // The currency must follow the same choice as the price, since the two sources carry separate
    // currencies. The label below switches on rival for the same reason.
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
        // Both ends are needed to show a move from cost to sale; with one missing the line is left
        // out.
        if (cost && sale) {
            double percent = rec->lisSkinsNetProfitPercent.value_or(0);
            // A NaN or infinite percentage would be printed as such, so it is shown as 0.
            if (!std::isfinite(percent)) percent = 0;
            lines << GainLine{caseText(caseTexts::kArbitrage),
                              live.money(*cost, currency) + QStringLiteral(" → ") + live.money(*sale, currency),
                              ShellLive::pct(percent), percent < 0};
        }
    }
    if (facts.boardRow) {
        // Negative counts are raised to 0 first, so one of them cannot cancel out the other in the
        // sum. The line shows held when there is any and listed otherwise, not the total: held 2
        // and listed 3 show 2.
        const qint64 held = std::max<qint64>(0, facts.boardRow->held);
        const qint64 listed = std::max<qint64>(0, facts.boardRow->listed);
        if (held + listed > 0)
            lines << ValueLine{caseText(caseTexts::kYours), QString::number(held > 0 ? held : listed) + caseText(caseTexts::kPieces),
                               FigureKind::plain, {}};
    }
    // Cannot stand beside the arbitrage line, because a positive expected sale price also fills
    // market.
    if (!lis && !market && !steam) lines << caseText(caseTexts::kNoPrices);
    a.lines = lines;

    QList<IntentStep> steps;
    // Adds a button only when the address passes webAddress. If the market address is absent, no
    // other link becomes primary in its place.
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
    // A collection is turned away before skinFacts is asked for. The same name, empty or not,
    // tells priceMiss which of its two cards to build.
    if (!name || name->contains(QLatin1String("Collection"))) co_return priceMiss(name);
    const SkinFacts facts = co_await storeOrFail(live).skinFacts(*name);
    co_return casePriceAnswer(*name, facts, storeOrFail(live));
}

}  // namespace

// Returns without waiting for a read. The texts are copied into the finish, so the caller's list
// need not outlive this call.
IntentAnswer caseCard(const QStringList& texts, ShellLive& live) {
    IntentAnswer a = caseShell(caseText(caseTexts::kContentsWaiting));
    return withLater(std::move(a), &live, buildContents, texts);
}

IntentAnswer casePriceCard(const QStringList& texts, ShellLive& live) {
    IntentAnswer a = caseShell(caseText(caseTexts::kPriceWaiting));
    return withLater(std::move(a), &live, buildCasePrice, texts);
}

namespace {

// ---- history ----

QString casePriceAsk(const QString& name) { return caseText(caseTexts::kAskPrice) + name; }
QMap<int, QString> casePeriodAsks(const QString& name) {
    QMap<int, QString> asks;
    // The key is the span in days and the value is the full question for that span.
    for (const int n : {7, 30, 90})
        asks.insert(n, caseText(caseTexts::kAskHistory) + name + QStringLiteral(" за ") + historySpanWords(n));
    return asks;
}

IntentAnswer unknownHistory() {
    IntentAnswer a = caseShell(caseText(caseTexts::kUnknownCase), tone::cyan, "analytics");
    a.lines = {caseText(caseTexts::kUnknownHistoryLine)};
    a.steps = {askStep(caseText(caseTexts::kStepRecoilMonth), caseText(caseTexts::kAskRecoilMonth))};
    return a;
}

// bareCase runs on both forms; the flag only decides whether talk words are taken out beforehand.
QString historyCaseText(const QString& text, bool withoutTalk) {
    QString t = withoutTalk ? withoutTalkWords(text) : text;
    return bareCase(t);
}

QCoro::Task<IntentAnswer> buildCaseHistory(QPointer<ShellLive> live, QStringList texts, int days, QString words) {
    const SkinOriginMap origins = co_await storeOrFail(live).skinOrigins();
    std::optional<QString> name;
    // Each text is tried without its talk words and then with them, in case the name itself needs
    // one of those words. Both forms of an earlier text come before a later text.
    for (const QString& text : std::as_const(texts)) {
        name = findCase(historyCaseText(text, true), origins);
        if (!name) name = findCase(historyCaseText(text, false), origins);
        if (name) break;
    }
    // Refused before the history is read, with one card for both an unknown name and a collection.
    if (!name || name->contains(QLatin1String("Collection"))) co_return unknownHistory();
    const QString asked = *name;
    const PriceHistory history = co_await storeOrFail(live).priceHistory(asked, days);
    co_return historyAnswer(asked, days, words, history, casePriceAsk(asked), casePeriodAsks(asked));
}

}  // namespace

IntentAnswer caseHistoryCard(const QStringList& texts, const QString& heard, ShellLive& live) {
    // The span is worked out once from what was heard, so the waiting card and the finished card
    // speak of the same period.
    const HistorySpan span = historySpan(heard);
    IntentAnswer a = caseShell(caseText(caseTexts::kHistoryWaiting) + span.words + QStringLiteral("…"), tone::cyan, "analytics");
    return withLater(std::move(a), &live, buildCaseHistory, texts, span.days, span.words);
}

// Gives callers outside this file access to contentsCard, which has internal linkage.
IntentAnswer caseContentsAnswer(const QString& name, const SkinOriginMap& origins, const SkinRarities& rarities,
                                const SkinReleases& releases, const QDateTime& now) {
    return contentsCard(name, origins, rarities, releases, now);
}

IntentAnswer caseHistoryAnswer(const QString& name, int days, const QString& words, const PriceHistory& history,
                               const ShellLive& live) {
    (void)live;
    // Builds the follow-up questions with the same helpers as buildCaseHistory, so equal figures
    // give the same card by either way.
    return historyAnswer(name, days, words, history, casePriceAsk(name), casePeriodAsks(name));
}

}  // namespace quandrel
