/*
 * Recognises trading sites and buying venues in free text and answers with their table entries.
 * Both tables are built once, on first use, and handed out by reference, so the patterns are
 * compiled a single time. sitesFor and buyVenueIn first pass the text through matchableText and
 * then try the entries in table order, the former collecting every hit and the latter stopping at
 * the first. asksForSites is a separate test for the wording of the question and does not look at
 * either table.
 */
#include "shell/answers/market/venue_sites.h"

#include <algorithm>

#include "l10n/market_answer_texts.h"
#include "utils/patterns.h"
#include "utils/server_hosts.h"

namespace quandrel {

namespace {

namespace mat = marketAnswerTexts;

QString siteText(const char* text) { return QString::fromUtf8(text); }

// A site's words, each taken at the start of the text or after a character that is neither a
// letter nor a digit; any case.
QRegularExpression siteWords(const QString& words) {
    // The words go into the pattern as they are, so a literal host has to be escaped before it
    // gets here. Only the start is anchored: "стим" also accepts "стиме", while "tm" is not found
    // inside "atm".
    return Patterns::compile(QStringLiteral("(?:^|[^\\p{L}\\p{N}])(?:") + words + QLatin1Char(')'),
                             PatternCase::insensitive);
}

// The first two labels of a host, with or without the dot between them: "market.csgo", "marketcsgo".
QString hostWords(const QString& host) {
    // "market.csgo.com" splits into three labels and gives market\.?csgo, dropping the last. A
    // host without a dot has no second label to read and is matched whole.
    const QStringList labels = host.split(QLatin1Char('.'));
    if (labels.size() < 2) return escapedPattern(host);
    return escapedPattern(labels[0]) + QStringLiteral("\\.?") + escapedPattern(labels[1]);
}

// The empty check comes first because at(0) needs at least one character.
QString capitalisedName(const QString& name) { return name.isEmpty() ? name : name.at(0).toUpper() + name.mid(1); }

}  // namespace

const QList<Site>& knownSites() {
    // The order here is the order of sitesFor's result, so moving an entry moves it in the answers
    // too.
    static const QList<Site> sites = [] {
        const QString trade = siteText(mat::kSiteTrade);
        return QList<Site>{
            {siteWords(QStringLiteral("маркет|tm|тм|") + hostWords(kMarketHost)), kMarketHost, kMarketAddress,
             siteText(mat::kSiteMarket)},
            {siteWords(QStringLiteral("лис|lis")), QStringLiteral("lis-skins"), homePage(kLisSkinsHost),
             siteText(mat::kSiteLis)},
            {siteWords(QStringLiteral("стим|steam")), QStringLiteral("Steam Market"),
             homePage(kSteamCommunityHost) + QStringLiteral("/market/search?appid=730"),
             siteText(mat::kSiteSteam)},
            {siteWords(QStringLiteral("csfloat|ксфлоат|флоат маркет")), QStringLiteral("CSFloat"), homePage(kCsFloatHost),
             siteText(mat::kSiteFloat)},
            {siteWords(QStringLiteral("tradeit|трейдит")), QStringLiteral("Tradeit"), homePage(kTradeitHost),
             siteText(mat::kSiteTradeit)},
            {siteWords(QStringLiteral("waxpeer|вакспир")), QStringLiteral("Waxpeer"), homePage(kWaxpeerHost), trade},
            {siteWords(QStringLiteral("aim|аим")), capitalisedName(kAimMarketName), homePage(kAimMarketHost), trade},
            {siteWords(QStringLiteral("avan|аван")), QStringLiteral("Avan"), homePage(kAvanHost), trade},
            {siteWords(QStringLiteral("skinport|скинпорт")), QStringLiteral("Skinport"), homePage(kSkinportHost), trade},
            {siteWords(QStringLiteral("dmarket|дмаркет")), QStringLiteral("DMarket"), homePage(kDmarketHost), trade},
            {siteWords(QStringLiteral("buff|бафф|баф")), QStringLiteral("BUFF163"), homePage(kBuffHost),
             siteText(mat::kSiteBuff)},
            {siteWords(QStringLiteral("кс ?мани|") + hostWords(kExchangeSiteName)), kExchangeSiteName,
             homePage(kCsMoneyHost), siteText(mat::kSiteExchange)},
            {siteWords(QStringLiteral("pricempire|прайсемпайр")), QStringLiteral("Pricempire"), homePage(kPricempireHost),
             siteText(mat::kSitePrices)},
            {siteWords(QStringLiteral("csgostash|стэш|стеш|база скинов")), QStringLiteral("CSGOStash"),
             homePage(kCsgoStashHost), siteText(mat::kSiteCatalogue)},
        };
    }();
    return sites;
}

QList<Site> sitesFor(const QString& text) {
    const QString t = matchableText(text);
    // One text can name several sites, and each entry is added at most once however often its
    // words occur. With no hit the list is empty.
    QList<Site> found;
    for (const Site& site : knownSites())
        if (site.pattern.match(t).hasMatch()) found.append(site);
    return found;
}

bool asksForSites(const QString& text) {
    // The stems carry no word boundary, so they also match inside longer words. "ссылк" takes any
    // ending, but it counts only when "на" and one of the listed targets follow.
    static const QRegularExpression re = Patterns::compile(QStringLiteral(
        "(сайт|площадк|биржи|маркетплейс|где (купить|продать|торговать|закупать)|где дешевле|"
        "ссылк\\p{L}* на (сайт|маркет|лис|стим|площад)|links?|sites?)"));
    return re.match(matchableText(text)).hasMatch();
}

const QList<std::pair<QRegularExpression, BuyCost>>& venueBuyCosts() {
    static const QList<std::pair<QRegularExpression, BuyCost>> table = [] {
        // Only a letter in front blocks a match here, whereas siteWords is also stopped by a
        // digit: "5лис" names the venue in this table but not the site in the other.
        const auto venue = [](const char* words) {
            return Patterns::compile(QStringLiteral("(?:^|[^\\p{L}])(") + QString::fromUtf8(words) + QLatin1Char(')'));
        };
        // With a factor of 1.06 a listed price of 100 costs 106. The first entry doubles as the
        // default of buyVenueIn, so it must stay first and the table must not be empty.
        return QList<std::pair<QRegularExpression, BuyCost>>{
            {venue("лис|lis"), {QStringLiteral("lis-skins"), 1.0101010101010102, QStringLiteral("1%")}},
            {venue("трейдит|тредит|tradeit"), {QStringLiteral("Tradeit"), 1.06, QStringLiteral("6%")}},
            {venue("аим|aim"), {kAimMarketName, 1.01, QStringLiteral("1%")}},
            {venue("аван|avan"), {QStringLiteral("Avan"), 1.023, QStringLiteral("2,3%")}},
            {venue("вакспир|waxpeer"), {QStringLiteral("Waxpeer"), 1.0790348276508375, QStringLiteral("≈7,9%")}},
        };
    }();
    return table;
}

BuyCost buyVenueIn(const QString& text) {
    const QString t = matchableText(text);
    const auto& table = venueBuyCosts();
    // Table order decides: a text with "avan" before "tradeit" still yields Tradeit, whose entry
    // comes earlier.
    const auto hit = std::find_if(table.begin(), table.end(), [&](const auto& entry) { return entry.first.match(t).hasMatch(); });
    return hit != table.end() ? hit->second : table.first().second;
}

}  // namespace quandrel
