// The trade-site table and the buying-cost table: which sites a request names, whether it asks
// for sites at all, which venue's cost a text gets, and that every site opens as a web page.
#include <QtTest>
#include <QUrl>

#include "shell/answers/market/venue_sites.h"
#include "test_registry.h"
#include "utils/server_hosts.h"

using namespace quandrel;

namespace {

// Keeps the order of the list, so comparing names also checks the order sitesFor returns.
QStringList siteNames(const QList<Site>& sites) {
    QStringList out;
    for (const Site& s : sites) out.append(s.name);
    return out;
}

}  // namespace

// Which sites a text names and whether it asks for sites are separate answers: "где купить" asks
// for them yet names none, so a caller can't take an empty list from sitesFor as "not asked".
class VenueSitesTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void sitesFor_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("names");
        // The text says buff first, but lis-skins stands earlier in the table and so comes first.
        QTest::newRow("two in table order") << QStringLiteral("ссылка на buff и lis") << QStringList{"lis-skins", "BUFF163"};
        QTest::newRow("steam alone") << QStringLiteral("steam") << QStringList{"Steam Market"};
        QTest::newRow("where to buy names none") << QStringLiteral("где купить") << QStringList{};
        // sitesFor ignores case, unlike asksForSites and buyVenueIn below.
        QTest::newRow("any case") << QStringLiteral("Сайт ТМ") << QStringList{kMarketHost};
        QTest::newRow("the market's host without its dot") << QStringLiteral("marketcsgo") << QStringList{kMarketHost};
        QTest::newRow("exchange site spoken") << QStringLiteral("кс мани") << QStringList{kExchangeSiteName};
        QTest::newRow("only at a word start") << QStringLiteral("ablis, xsteam") << QStringList{};
        // A digit counts as a word character, so "buff" doesn't start a word here.
        QTest::newRow("after a digit is no word start") << QStringLiteral("2buff") << QStringList{};
        // The two words bring in two sites. The order is the table's again, where kMarketHost is
        // the first entry.
        QTest::newRow("two words of one site") << QStringLiteral("флоат маркет") << QStringList{kMarketHost, "CSFloat"};
        QTest::newRow("nothing") << QString() << QStringList{};
    }
    void sitesFor() {
        QFETCH(QString, text);
        QFETCH(QStringList, names);
        QCOMPARE(siteNames(quandrel::sitesFor(text)), names);
    }

    void everySiteIsNamedByItsOwnNameAndOpensOnTheWeb() {
        const QList<Site>& sites = knownSites();
        // The size and both ends are fixed because the checks below pick sites by position. Adding
        // or moving an entry means going through those indexes too.
        QCOMPARE(sites.size(), 14);
        QCOMPARE(sites.first().name, kMarketHost);
        QCOMPARE(sites.last().name, QStringLiteral("CSGOStash"));
        const QStringList inApp = inAppBrowserHosts();
        for (const Site& site : sites) {
            // A site's name must find that site before others. If an earlier entry also matched
            // the name, first() would return that one and the check would fail.
            QVERIFY2(quandrel::sitesFor(site.name).first().name == site.name, qPrintable(site.name));
            QVERIFY2(!site.note.isEmpty(), qPrintable(site.name));
            const QUrl url(site.url);
            // isValid() alone accepts a URL with no scheme or host, so both are checked as well.
            QVERIFY2(url.isValid() && url.scheme() == QLatin1String("https") && !url.host().isEmpty(), qPrintable(site.url));
        }
        // The market and the buying venues open in the in-app browser.
        for (int i : {0, 1, 4, 5, 6, 7}) {
            const QString host = QUrl(sites[i].url).host();
            QVERIFY2(std::any_of(inApp.begin(), inApp.end(), [&](const QString& h) { return isHostOrUnder(host, h); }),
                     qPrintable(host));
        }
        QVERIFY(QUrl(sites[2].url).path() == QLatin1String("/market/search"));
        QCOMPARE(QUrl(sites[2].url).query(), QStringLiteral("appid=730"));
    }

    void asksForSites_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("asks");
        QTest::newRow("where to buy") << QStringLiteral("где купить") << true;
        QTest::newRow("trade sites") << QStringLiteral("сайты для торговли") << true;
        QTest::newRow("link to the market") << QStringLiteral("дай ссылку на маркет") << true;
        QTest::newRow("english") << QStringLiteral("links please") << true;
        // "ссылку" also stands in the market row above, so the word for a link isn't enough by
        // itself; what the link is to decides.
        QTest::newRow("a link to something else") << QStringLiteral("ссылку на скин") << false;
        QTest::newRow("a price question") << QStringLiteral("сколько стоит азимов") << false;
        // "сайты" in lower case is recognised and this is not, so the text has to be lowered
        // before the call.
        QTest::newRow("case-sensitive") << QStringLiteral("Сайт") << false;
    }
    void asksForSites() {
        QFETCH(QString, text);
        QFETCH(bool, asks);
        QCOMPARE(quandrel::asksForSites(text), asks);
    }

    // The factor is what a purchase is multiplied by: 1.06 is the price plus 6%. The fee text
    // can't stand in for it, because "1%" goes with both 1.01 and 1.0101010101010102, the latter
    // being 1 / 0.99.
    void buyVenueIn_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("venue");
        QTest::addColumn<double>("factor");
        QTest::addColumn<QString>("fee");
        QTest::newRow("tradeit named") << QStringLiteral("купил на tradeit за 1000 продам за 1300") << "Tradeit" << 1.06 << "6%";
        // A text that names no venue gets the lis-skins cost, not an empty result.
        QTest::newRow("none named") << QStringLiteral("купил за 1000 продам за 1300") << "lis-skins" << 1.0101010101010102 << "1%";
        QTest::newRow("table order, not the text's") << QStringLiteral("tradeit или lis") << "lis-skins" << 1.0101010101010102 << "1%";
        // The capital letter hides the venue, and the fallback then answers with another venue's
        // cost and no sign of the miss.
        QTest::newRow("case-sensitive") << QStringLiteral("Tradeit") << "lis-skins" << 1.0101010101010102 << "1%";
        QTest::newRow("russian spelling") << QStringLiteral("на тредите") << "Tradeit" << 1.06 << "6%";
        QTest::newRow("aim") << QStringLiteral("с аима") << kAimMarketName << 1.01 << "1%";
        QTest::newRow("avan") << QStringLiteral("avan") << "Avan" << 1.023 << "2,3%";
        QTest::newRow("waxpeer") << QStringLiteral("вакспир") << "Waxpeer" << 1.0790348276508375 << "≈7,9%";
        QTest::newRow("inside a word is no venue") << QStringLiteral("claim") << "lis-skins" << 1.0101010101010102 << "1%";
    }
    void buyVenueIn() {
        QFETCH(QString, text);
        QFETCH(QString, venue);
        QFETCH(double, factor);
        QFETCH(QString, fee);
        const BuyCost cost = quandrel::buyVenueIn(text);
        QCOMPARE(cost.venue, venue);
        // QCOMPARE on doubles allows a small relative difference, so plain == is used to catch a
        // change in the last digits.
        QVERIFY(cost.factor == factor);  // the exact double
        QCOMPARE(cost.feeText, fee);
    }
};

QUANDREL_TEST(VenueSitesTest);
#include "tst_venue_sites.moc"
