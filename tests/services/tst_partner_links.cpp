// The partner tags: which answers give which tags, which links get them and how, and that the
// tags are fetched through the first REST client of the run and never again.
#include <QtTest>

#include "async_test.h"
#include "fake_server.h"
#include "network_wait.h"
#include "scope_fixture.h"
#include "services/client_errors_hook.h"
#include "services/partner_links.h"
#include "services/server_reach.h"
#include "state/api_client_holder.h"
#include "state/session_holders.h"
#include "test_registry.h"

using namespace quandrel;
using namespace quandrel::test;

namespace {

// The tags as "venue:name=value,name=value; venue:…".
QString tagsShown(const PartnerLinks& links) {
    // Parameters keep the order in which PartnerLinks holds them, and an empty set of tags gives
    // an empty string, which the rows below use for "nothing accepted".
    QStringList venues;
    for (auto it = links.tags().cbegin(); it != links.tags().cend(); ++it) {
        QStringList params;
        for (const auto& [name, value] : *it) params << name + "=" + value;
        venues << it.key() + ":" + params.join(",");
    }
    return venues.join("; ");
}

}  // namespace

// Works on the PartnerLinks of a scope of its own. The table tests feed it parsed answers
// directly, while the last two let it be filled by a real request to a fake server.
class TstPartnerLinks final : public QObject {
    Q_OBJECT

    std::unique_ptr<ScopeFixture> _f;
    // Looked up on each call and not stored, because the scope behind it is replaced between
    // tests.
    PartnerLinks& links() { return holder<PartnerLinks>(); }

private Q_SLOTS:
    // Qt Test runs init() and cleanup() around each data row too, so tags set by one row cannot
    // reach the next.
    void init() { _f = std::make_unique<ScopeFixture>(); }
    void cleanup() { _f.reset(); }

    void answersGiveTags_data() {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("tags");
        QTest::newRow("kept in order") << QByteArray(R"({"partners":{"lis-skins":{"ref":"vz","sub":"a.b-c_1"}}})")
                                       << "lis-skins:ref=vz,sub=a.b-c_1";
        // The answer names tradeit first, yet the expected text begins with aim-market: venues
        // come out sorted by key, whatever their order in the answer.
        QTest::newRow("every known venue")
            << QByteArray(R"({"partners":{"tradeit":{"aff":"1"},"waxpeer":{"r":"2"},"avan":{"p":"3"},"aim-market":{"q":"4"}}})")
            << "aim-market:q=4; avan:p=3; tradeit:aff=1; waxpeer:r=2";
        // Together with the next row this pins the limit on a name: 32 characters pass, 33 do not.
        // A venue left without parameters does not show up at all.
        QTest::newRow("a name of 33 characters") << QByteArray(R"({"partners":{"lis-skins":{"abcdefghijabcdefghijabcdefghijabc":"v"}}})")
                                                 << "";
        QTest::newRow("a name of 32 characters") << QByteArray(R"({"partners":{"lis-skins":{"abcdefghijabcdefghijabcdefghijab":"v"}}})")
                                                 << "lis-skins:abcdefghijabcdefghijabcdefghijab=v";
        QTest::newRow("a value with a blank") << QByteArray(R"({"partners":{"lis-skins":{"ref":"a b"}}})") << "";
        // The raw literal hands the two characters \n to the JSON parser, which turns them into a
        // real line end. This case needs its own row because a "$" in a regular expression also
        // matches just before a final line end.
        QTest::newRow("a value with a line end") << QByteArray(R"({"partners":{"lis-skins":{"ref":"ab\n"}}})") << "";
        QTest::newRow("a value of 65 characters")
            << QByteArray(R"({"partners":{"lis-skins":{"ref":"abcdefghijabcdefghijabcdefghijabcdefghijabcdefghijabcdefghijabcde"}}})") << "";
        // Only the number is dropped; the venue keeps its other parameter. A value is not
        // converted to text.
        QTest::newRow("a value that is no text") << QByteArray(R"({"partners":{"lis-skins":{"ref":5,"ok":"y"}}})")
                                                 << "lis-skins:ok=y";
        QTest::newRow("a bad parameter dropped, the good kept")
            << QByteArray(R"({"partners":{"lis-skins":{"a&b":"x","ref":"x"}}})") << "lis-skins:ref=x";
        QTest::newRow("an unknown venue ignored") << QByteArray(R"({"partners":{"csmoney":{"ref":"x"},"avan":{"r":"y"}}})")
                                                  << "avan:r=y";
        QTest::newRow("a venue without an object") << QByteArray(R"({"partners":{"lis-skins":"ref=x"}})") << "";
        QTest::newRow("partners not an object") << QByteArray(R"({"partners":[1]})") << "";
        QTest::newRow("not an object") << QByteArray(R"([1,2])") << "";
        QTest::newRow("a text") << QByteArray(R"("partners")") << "";
    }
    void answersGiveTags() {
        QFETCH(QByteArray, answer);
        QFETCH(QString, tags);
        // The earlier tag makes the rows that expect nothing meaningful: if a useless answer left
        // the old tags standing, "tradeit:old=1" would show up here.
        links().setFromJson(parseJson(R"({"partners":{"tradeit":{"old":"1"}}})"));
        links().setFromJson(parseJson(answer));  // replaces whatever was there
        QCOMPARE(tagsShown(links()), tags);
    }

    void linksTagged_data() {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("tagged");
        QTest::newRow("no query") << "https://lis-skins.com/market/csgo/ak-47-redline"
                                  << "https://lis-skins.com/market/csgo/ak-47-redline?ref=vz";
        // The tag is joined with "&" since the link already has a query; without one, as in the
        // row above, it starts with "?".
        QTest::newRow("after the link's own query") << "https://lis-skins.com/market?page=2"
                                                    << "https://lis-skins.com/market?page=2&ref=vz";
        // A parameter the link already carries wins over the tag, and it is not added a second
        // time either.
        QTest::newRow("its own value kept") << "https://lis-skins.com/market?ref=mine" << "https://lis-skins.com/market?ref=mine";
        QTest::newRow("names compared exactly") << "https://lis-skins.com/market?REF=mine"
                                                << "https://lis-skins.com/market?REF=mine&ref=vz";
        // The expected host is in lower case because QUrl normalises it while parsing.
        QTest::newRow("host in upper case") << "https://LIS-SKINS.COM/market" << "https://lis-skins.com/market?ref=vz";
        // The www label is ignored for the comparison only and stays in the link. The next row
        // shows that other sub-domains are not treated this way.
        QTest::newRow("a leading www label") << "https://www.lis-skins.com/market" << "https://www.lis-skins.com/market?ref=vz";
        QTest::newRow("another sub-domain") << "https://api.lis-skins.com/market" << "https://api.lis-skins.com/market";
        QTest::newRow("plain http") << "http://lis-skins.com/" << "http://lis-skins.com/?ref=vz";
        QTest::newRow("another scheme") << "ftp://lis-skins.com/market" << "ftp://lis-skins.com/market";
        QTest::newRow("a venue without tags") << "https://waxpeer.com/item" << "https://waxpeer.com/item";
        // The venue's host is only the beginning of this one, so comparing by prefix would wrongly
        // tag it.
        QTest::newRow("another site") << "https://lis-skins.com.evil.example/" << "https://lis-skins.com.evil.example/";
        // Two things must survive: the encoded blank stays %20, and the tag goes before "#", since
        // whatever follows that sign is no longer part of the query.
        QTest::newRow("fragment stays last") << "https://lis-skins.com/m?a=%20b#top" << "https://lis-skins.com/m?a=%20b&ref=vz#top";
    }
    void linksTagged() {
        QFETCH(QString, link);
        QFETCH(QString, tagged);
        links().setFromJson(parseJson(R"({"partners":{"lis-skins":{"ref":"vz"}}})"));
        // FullyEncoded keeps the escapes in the text, so a change in the encoding of the link
        // would show up as well.
        QCOMPARE(links().tag(QUrl(link)).toString(QUrl::FullyEncoded), tagged);
    }

    void noTagsLeaveEveryLinkAlone() {
        const QUrl link(QStringLiteral("https://lis-skins.com/market"));
        QCOMPARE(links().tag(link), link);
        links().setFromJson(parseJson(R"({"partners":{"lis-skins":{"ref":"vz"}}})"));
        // Tags are set first so that the empty answer has something to remove; the link must then
        // come back as it was given.
        links().setFromJson(Json::object());  // an empty answer removes every tag
        QCOMPARE(links().tag(link), link);
    }

    // The first REST client of the run fetches the tags; later builds and a failed fetch ask
    // nothing more.
    void fetchedOnceThroughTheFirstClient() {
        FakeServer::trustTestRoot();
        // The failing fetch is intended, so whatever is reported during this test is taken here
        // and dropped.
        clientErrors::setReporterForTests([](std::exception_ptr) {});
        FakeServer server;
        holder<ServerReach>().resetForTests();
        // The address has to be set before the holder is first asked for a client, as that request
        // is what sets off the fetch.
        holder<ServerUrlHolder>().set(server.baseUrl());
        server.answerJson("GET", "/public/venue-partners", Json{{"error", "internal"}}, 500);
        (void)holder<ApiClientHolder>().get();
        QTRY_COMPARE(server.count("GET", "/public/venue-partners"), 1);
        // From here on the server would give usable tags. A second fetch would therefore be seen
        // twice over: in the request count and in tags that are no longer empty.
        server.answerJson("GET", "/public/venue-partners", Json{{"partners", Json{{"avan", Json{{"r", "y"}}}}}});
        // A changed locale makes the holder build another client at the next get(), which the
        // build count of 2 confirms.
        holder<LocaleHolder>().set(QStringLiteral("en"));
        (void)holder<ApiClientHolder>().get();
        QCOMPARE(holder<ApiClientHolder>().builds(), 2);
        // Lets requests already started come through first. Without this the next check would
        // succeed at once on the count of 1, before a late second request could arrive.
        QVERIFY(test::passRequestsUnderWay());
        QTRY_COMPARE(server.count("GET", "/public/venue-partners"), 1);
        QVERIFY(links().tags().isEmpty());
    }

    void fetchedTagsApply() {
        FakeServer::trustTestRoot();
        FakeServer server;
        holder<ServerReach>().resetForTests();
        holder<ServerUrlHolder>().set(server.baseUrl());
        server.answerJson("GET", "/public/venue-partners", Json{{"partners", Json{{"avan", Json{{"r", "y"}}}}}});
        (void)holder<ApiClientHolder>().get();
        // get() returns before the answer has been applied, so the tags are polled until they
        // appear.
        QTRY_COMPARE(tagsShown(links()), QString("avan:r=y"));
    }
};

QUANDREL_TEST(TstPartnerLinks);
#include "tst_partner_links.moc"
