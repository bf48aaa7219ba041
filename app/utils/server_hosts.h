#pragma once
// Hosts and brand words in one place; nothing else in the app spells them.
#include <QString>

namespace quandrel {

// The built-in server address: the default of "server_url" and of error reports before restore.
inline const QString kDefaultServerUrl = QStringLiteral("https://api.vovuzuro.app");

// The loopback hosts, the only ones plain http is taken for (the server address, pictures).
[[nodiscard]] inline bool isLoopbackHost(const QString& host) {
    return host == QLatin1String("localhost") || host == QLatin1String("127.0.0.1") || host == QLatin1String("::1");
}

}  // namespace quandrel

namespace quandrel {

// The maker's download site, which publishes the update manifest, its signature and the installer.
inline const QString kUpdateSiteUrl = QStringLiteral("https://vovuzuro.app");

// The web cabinet of the VPN app Zodorov.
inline const QString kVpnCabinetUrl = QStringLiteral("https://cabinet.zodorov.app/");

}  // namespace quandrel

namespace quandrel {

// The market's site: its host as the failure texts name it, and its address.
inline const QString kMarketHost = QStringLiteral("market.csgo.com");
inline const QString kMarketAddress = QStringLiteral("https://market.csgo.com");
// The display name of the venue whose id is "aim-market".
inline const QString kAimMarketName = QStringLiteral("Aim Market");

// The display names of the buying venues, by the ids the server gives them; an unknown id is
// shown as it is.
[[nodiscard]] inline QString venueDisplayName(const QString& id) {
    if (id == QLatin1String("tradeit")) return QStringLiteral("Tradeit");
    if (id == QLatin1String("lis-skins")) return QStringLiteral("Lis-skins");
    if (id == QLatin1String("waxpeer")) return QStringLiteral("Waxpeer");
    if (id == QLatin1String("avan")) return QStringLiteral("Avan");
    if (id == QLatin1String("aim-market")) return kAimMarketName;
    return id;
}

}  // namespace quandrel

namespace quandrel {

// The venue sites a skin's pages open on.
inline const QString kLisSkinsAddress = QStringLiteral("https://lis-skins.com");
inline const QString kSteamCommunityAddress = QStringLiteral("https://steamcommunity.com");

}  // namespace quandrel

#include <QStringList>
#include <optional>
#include <QUrl>

namespace quandrel {

// The hosts of the sites whose item links name a skin, in this order: Steam Community, the
// market, Lis-skins (two domains), Tradeit, Waxpeer, CS Money, the aim-market venue, Avan,
// CSFloat, Skinport.
inline const QString kSteamCommunityHost = QStringLiteral("steamcommunity.com");
inline const QString kLisSkinsHost = QStringLiteral("lis-skins.com");
inline const QString kLisSkinsSecondHost = QStringLiteral("lis-skins.ru");
inline const QString kTradeitHost = QStringLiteral("tradeit.gg");
inline const QString kWaxpeerHost = QStringLiteral("waxpeer.com");
inline const QString kCsMoneyHost = QStringLiteral("cs.money");
inline const QString kAimMarketHost = QStringLiteral("aim.market");
inline const QString kAvanHost = QStringLiteral("avan.market");
inline const QString kCsFloatHost = QStringLiteral("csfloat.com");
inline const QString kSkinportHost = QStringLiteral("skinport.com");
[[nodiscard]] inline QStringList skinLinkHosts() {
    return {kSteamCommunityHost, kMarketHost,  kLisSkinsHost, kLisSkinsSecondHost, kTradeitHost, kWaxpeerHost,
            kCsMoneyHost,        kAimMarketHost, kAvanHost,   kCsFloatHost,        kSkinportHost};
}

}  // namespace quandrel

namespace quandrel {

// The service's own web site, whose look-alikes the link check reports.
inline const QString kOwnSiteHost = QStringLiteral("vovuzuro.app");

// The domains the link check takes as genuine, a host equal to one or under one never reported:
// Steam's community, store, static content, user content, games site, TV site and short links,
// the market's parent domain, Lis-skins (both), Tradeit, Waxpeer, Avan, the aim-market venue,
// Skinport, CSFloat and the service's own site.
[[nodiscard]] inline QStringList officialDomains() {
    return {kSteamCommunityHost,
            QStringLiteral("steampowered.com"),
            QStringLiteral("steamstatic.com"),
            QStringLiteral("steamusercontent.com"),
            QStringLiteral("steamgames.com"),
            QStringLiteral("steam.tv"),
            QStringLiteral("s.team"),
            QStringLiteral("csgo.com"),
            kLisSkinsHost,
            kLisSkinsSecondHost,
            kTradeitHost,
            kWaxpeerHost,
            kAvanHost,
            kAimMarketHost,
            kSkinportHost,
            kCsFloatHost,
            kOwnSiteHost};
}

}  // namespace quandrel

namespace quandrel {

// Steam's public web API, where its web authentication service answers.
inline const QString kSteamWebApiAddress = QStringLiteral("https://api.steampowered.com");

}  // namespace quandrel

#include <QList>
#include <utility>

namespace quandrel {

// The venue web sites whose outgoing links carry the service's partner parameters, each host
// without a leading www label, with the venue id the server names it by.
[[nodiscard]] inline QList<std::pair<QString, QString>> partnerVenueHosts() {
    return {{kLisSkinsHost, QStringLiteral("lis-skins")},
            {kAimMarketHost, QStringLiteral("aim-market")},
            {kTradeitHost, QStringLiteral("tradeit")},
            {kWaxpeerHost, QStringLiteral("waxpeer")},
            {kAvanHost, QStringLiteral("avan")}};
}

}  // namespace quandrel

namespace quandrel {

// The host is the domain itself or one of its sub-domains (both already lower-cased).
[[nodiscard]] inline bool isHostOrUnder(const QString& host, const QString& domain) {
    return host == domain || (host.size() > domain.size() && host.endsWith(domain) &&
                              host.at(host.size() - domain.size() - 1) == QLatin1Char('.'));
}

}  // namespace quandrel

namespace quandrel {

// The buying venue whose site an address is on (its id, as the server names it); none for any
// other address.
[[nodiscard]] inline std::optional<QString> buyVenueOfPage(const QUrl& page) {
    const QString host = page.host().toLower();
    if (host.isEmpty()) return std::nullopt;
    if (isHostOrUnder(host, kLisSkinsSecondHost)) return QStringLiteral("lis-skins");
    for (const auto& [domain, id] : partnerVenueHosts())
        if (isHostOrUnder(host, domain)) return id;
    return std::nullopt;
}

// The hosts the in-app venue browser opens (each with its sub-domains): the market, the buying
// venues, Steam Community (its market row and the venues' Steam sign-in) and the VPN cabinet.
// Any other address goes to the system browser.
[[nodiscard]] inline QStringList inAppBrowserHosts() {
    return {kMarketHost,      kLisSkinsHost, kLisSkinsSecondHost, kTradeitHost,
            kWaxpeerHost,     kAvanHost,     kAimMarketHost,      kSteamCommunityHost,
            QUrl(kVpnCabinetUrl).host()};
}

}  // namespace quandrel

namespace quandrel {

// The other trade sites the assistant's site card links to (price, catalogue and trading sites
// the bot does not use), and a site's home page. The skin-exchange site is shown by its host.
inline const QString kDmarketHost = QStringLiteral("dmarket.com");
inline const QString kBuffHost = QStringLiteral("buff.163.com");
inline const QString kPricempireHost = QStringLiteral("pricempire.com");
inline const QString kCsgoStashHost = QStringLiteral("csgostash.com");
inline const QString kExchangeSiteName = kCsMoneyHost;
[[nodiscard]] inline QString homePage(const QString& host) { return QStringLiteral("https://") + host; }

}  // namespace quandrel

namespace quandrel {

// The setup answers' pages: the Waxpeer profile where its API key is shown, Steam's trade-offer
// privacy page with the trade link, and the Telegram bot that makes bots.
inline const QString kAimMarketAddress = QStringLiteral("https://") + kAimMarketHost;
inline const QString kWaxpeerAddress = QStringLiteral("https://") + kWaxpeerHost;
inline const QString kWaxpeerProfileAddress = kWaxpeerAddress + QStringLiteral("/profile/user");
inline const QString kSteamTradePrivacyAddress = kSteamCommunityAddress + QStringLiteral("/my/tradeoffers/privacy");
inline const QString kTelegramLinkHost = QStringLiteral("t.me");
inline const QString kBotFatherAddress = QStringLiteral("https://") + kTelegramLinkHost + QStringLiteral("/BotFather");

}  // namespace quandrel

namespace quandrel {

// The outside pages the warning help opens: the market's API-key page and the Steam profile's
// own settings, where the inventory's privacy is set.
inline const QString kMarketApiKeyAddress = kMarketAddress + QStringLiteral("/ru/api");
inline const QString kSteamProfileSettingsAddress = kSteamCommunityAddress + QStringLiteral("/my/edit/settings");

}  // namespace quandrel

namespace quandrel {

// The maker's web site (the same host as the download site): the full newcomer guide, the
// guide's video clips and the Android package of the VPN app.
inline const QString kMakerSiteName = kOwnSiteHost;
inline const QString kGuidePageAddress = kUpdateSiteUrl + QStringLiteral("/guide.html");
inline const QString kGuideClipsAddress = kUpdateSiteUrl + QStringLiteral("/download/guide/");
inline const QString kVpnAppDownloadAddress = kUpdateSiteUrl + QStringLiteral("/download/zodorov.apk");
// The service's web app.
inline const QString kWebAppAddress = QStringLiteral("https://app.") + kOwnSiteHost;
// Steam's sign-up page on its shop.
inline const QString kSteamJoinAddress = QStringLiteral("https://store.steampowered.com/join/");
// The venues' home pages the guide and the venue sites open.
inline const QString kTradeitAddress = QStringLiteral("https://") + kTradeitHost;
inline const QString kAvanAddress = QStringLiteral("https://") + kAvanHost;

}  // namespace quandrel

namespace quandrel {

// The outside skin market an opened deal links to (the bot has no prices from it): its name and
// address; its search page is "/market/buy/?search=<name>".
inline const QString kDealOutsideMarketName = QStringLiteral("DMarket");
inline const QString kDealOutsideMarketAddress = QStringLiteral("https://") + kDmarketHost;

}  // namespace quandrel
