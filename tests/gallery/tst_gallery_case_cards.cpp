// The case answers as the conversation shows them: what a shipped case and a collection hold,
// a case's prices, its price history, and the cards for a name not found, light and dark at
// 1280 and 420 px. Saved as PNGs under gallery/.
#include <QtTest>

#include "async_test.h"
#include "card_pages.h"
#include "gallery_support.h"
#include "scope_fixture.h"
#include "services/api_client.h"
#include "services/skin_data.h"
#include "shell/answers/market/case_cards.h"
#include "shell/conversation/oracle_thread.h"
#include "shell/chat/current/oracle_view.h"
#include "shell/live/shell_live.h"
#include "test_registry.h"
#include "theme/app_theme.h"
#include "theme/fonts.h"

using namespace quandrel;

namespace {
using quandrel::test::galleryDir;
using quandrel::test::hasContent;

// Hand-made facts for the price card, with money in minor units: a unit cost of 9010 is 90.10 RUB.
// The 17.2 percent is a literal too and doesn't follow from the two prices, whose plain gap is
// 2230 on 9010, about 24.8 percent, so changing a price leaves it as it is.
SkinFacts caseFacts() {
    SkinFacts f;
    f.lisPriceMinor = 9400;
    f.steamPriceMinor = 13150;
    BuyRecommendation rec;
    rec.marketHashName = QStringLiteral("Dreams & Nightmares Case");
    rec.currency = QStringLiteral("RUB");
    rec.unitCostMinor = 9010;
    rec.expectedSaleMinor = 11240;
    rec.lisSkinsNetProfitPercent = 17.2;
    f.bestDeal = rec;
    SkinBoardRow row;
    // Copied from the recommendation so that the deal and the board row speak of the same item.
    row.marketHashName = rec.marketHashName;
    row.rivalPriceMinor = 11500;
    row.held = 36;
    row.listed = 12;
    f.boardRow = row;
    f.links.insert(QStringLiteral("market"), QStringLiteral("https://market.csgo.com/item/dreams-nightmares-case"));
    f.links.insert(QStringLiteral("steam"), QStringLiteral("https://steamcommunity.com/market/listings/730/x"));
    return f;
}

Json caseHistoryJson(const QDateTime& now) {
    Json list = Json::array();
    const qint64 prices[] = {10400, 10650, 10500, 10900, 11200, 11050, 11300, 11700, 11550, 11900, 12100, 11800};
    // Integer division spreads twelve readings over 29 days, 2 or 3 days apart: i = 0 gives -29, i
    // = 1 gives 29 / 11 - 29 = -27, i = 2 gives -24, and i = 11 lands on now. All of them fit the
    // 30 days the history card is asked for.
    for (int i = 0; i < 12; ++i)
        list.push_back(Json{{"price", prices[i]},
                            {"currency", "RUB"},
                            {"capturedAt", fromQString(now.addDays(i * 29 / 11 - 29).toUTC().toString(Qt::ISODateWithMs))}});
    return Json{{"snapshots", list}};
}

// Turns a page name into finished answers. The three reference tables are loaded for every page
// and dereferenced at once, so they must load even where the page makes no use of them.
QList<IntentAnswer> caseGalleryCards(ShellLive& live, const QString& which) {
    const SkinOriginMap origins = *test::settle(SkinData::shared().skinOrigins()).value;
    const SkinRarities rarities = *test::settle(SkinData::shared().skinRarities()).value;
    const SkinReleases releases = *test::settle(SkinData::shared().skinReleases()).value;
    // Read once, so that the history ends at the very moment the releases are measured against.
    const QDateTime now = live.now();
    if (which == QLatin1String("contents"))
        return {caseContentsAnswer(QStringLiteral("Gamma 2 Case"), origins, rarities, releases, now),
                caseContentsAnswer(QStringLiteral("The Mirage Collection"), origins, rarities, releases, now)};
    if (which == QLatin1String("price")) {
        const PriceHistory history = PriceHistory::fromJson(caseHistoryJson(now));
        return {casePriceAnswer(QStringLiteral("Dreams & Nightmares Case"), caseFacts(), live),
                caseHistoryAnswer(QStringLiteral("Dreams & Nightmares Case"), 30, QStringLiteral("месяц"), history, live)};
    }
    // The finished cards for names that are not found, through their builders.
    QList<IntentAnswer> out;
    // These builders return an answer that is still waiting; settling its later() runs the lookup
    // to the end, and the shot gets the finished card in place of the waiting one.
    for (const IntentAnswer& waiting :
         {caseCard({QStringLiteral("что в кейсе абракадабра")}, live),
          casePriceCard({QStringLiteral("коллекция мираж")}, live),
          caseHistoryCard({QStringLiteral("как менялась цена кейса абракадабра")}, QStringLiteral("как менялась цена"), live)})
        out << *test::settle(waiting.later()).value;
    return out;
}
}  // namespace

class GalleryCaseCardsTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Keeps the text widths, and with them the line breaks, independent of the fonts installed on
    // the machine.
    void initTestCase() { useBundledFontsOnly(); }

    void cards_data() {
        // "contents" and "price" are compared by name in caseGalleryCards; "unknown" is simply
        // what is left over, so a misspelt page name would also draw the not-found cards.
        test::cardPageRows({"contents", "price", "unknown"});
    }
    void cards() {
        QFETCH(QString, which);
        QFETCH(QString, look);
        QFETCH(int, width);
        test::ScopeFixture scope;
        // A loopback address with no server started for it in this test: the price and history
        // cards take their figures from the helpers above.
        auto client = ApiClient::create(QStringLiteral("https://127.0.0.1:9"), "ru", QStringLiteral("t"));
        ShellLive live(client, [client] { return client; });

        OracleThread thread;
        for (const IntentAnswer& card : caseGalleryCards(live, which)) thread.append(OracleEntry::answer(card));
        test::saveCardPage(&live, thread, QStringLiteral("case-cards"), which, look, width, 1700);
    }
};

QUANDREL_TEST(GalleryCaseCardsTest);
#include "tst_gallery_case_cards.moc"
