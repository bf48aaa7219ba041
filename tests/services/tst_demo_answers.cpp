// Every GET operation of the areas whose own tests do not read the demo's answers: each reads
// its demo answer on a demo-mode client without failure, and nothing reaches the network. (The
// areas with their own demo rows: figures, Steam, keys and settings, administration, messages,
// team, items, reports, analytics, market data and sales analytics.)
#include <QtTest>

#include "async_test.h"
#include "demo_answers.h"
#include "fake_server.h"
#include "operation_rows.h"
#include "rest_fixture.h"
#include "services/api_client.h"
#include "services/demo_server.h"
#include "services/demo_transport_slot.h"
#include "test_registry.h"

using namespace quandrel;
using namespace quandrel::test;

// Works at two levels. The first test goes through a whole demo client, with the fixture's server
// standing by only to show that it is never asked; the others question DemoServer directly, where
// the choice of answer can be seen.
class TstDemoAnswers final : public QObject {
    Q_OBJECT

    RestFixture _rest;

private Q_SLOTS:
    void initTestCase() { RestFixture::prepareOnce(); }
    // Runs before each data row too, so the request count checked at the end of a row belongs to
    // that row alone.
    void init() { _rest.fresh(); }
    void cleanup() { _rest.done(); }

    // The text in a row's second argument is never compared; a row passes when the call succeeds
    // and sends nothing. What the values should be is not checked here.
    void everyGetReads_data() {
        QTest::addColumn<TextCall>("call");
        QTest::newRow("accounts") << OP_TEXT(c.getAccounts(), QString::number(v.size()));
        QTest::newRow("vacation") << OP_TEXT(c.vacation(), QString());
        QTest::newRow("goal") << OP_TEXT(c.goal(), QString());
        QTest::newRow("standing") << OP_TEXT(c.standing(), QString());
        QTest::newRow("onboarding") << OP_TEXT(c.onboarding(), QString());
        QTest::newRow("collaborators") << OP_TEXT(c.getCollaborators(), QString::number(v.size()));
        QTest::newRow("me") << OP_TEXT(c.me(), QString());
        QTest::newRow("recovery codes") << OP_TEXT(c.recoveryCodesLeft(), QString::number(v));
        QTest::newRow("terms") << OP_TEXT(c.serviceTerms(), QString());
        QTest::newRow("referral stats") << OP_TEXT(c.getReferralStats(), QString());
        QTest::newRow("chat poll") << OP_TEXT(c.oracleChatPollFull("demo-chat-1"), QString());
        QTest::newRow("screenshot reading") << OP_TEXT(c.oracleScreenshotAvailable(), QString());
        QTest::newRow("thread") << OP_TEXT(c.oracleThread(), QString::number(v.size()));
        QTest::newRow("lessons") << OP_TEXT(c.oracleLessons(), QString::number(v.size()));
        QTest::newRow("learned") << OP_TEXT(c.oracleLearned(), QString::number(v.size()));
        QTest::newRow("dislikes") << OP_TEXT(c.oracleDislikes(), QString());
        QTest::newRow("loss causes") << OP_TEXT(c.getLossCauses(30), QString());
        QTest::newRow("what-if sell") << OP_TEXT(c.getWhatIfSell(false), QString());
        QTest::newRow("pnl by account") << OP_TEXT(c.getPnlByAccount(), QString());
        QTest::newRow("steam set-up") << OP_TEXT(c.steamSetupStatus(), v.stage());
        QTest::newRow("guard code main") << OP_TEXT(c.getSteamGuardCode("acc-7f3a-main"), v.code);
        QTest::newRow("guard code usd") << OP_TEXT(c.getSteamGuardCode("acc-7f3a-usd"), v.code);
    }
    void everyGetReads() {
        QFETCH(TextCall, call);
        // The demo client gets the address of a live server on purpose: a call that slipped past
        // the demo answers would be recorded there instead of vanishing.
        auto demo = demoClient(_rest.server->baseUrl());
        const auto out = settle(call(*demo));
        if (!out.ok()) QFAIL(qPrintable(failureSaid(out)));
        QCOMPARE(int(_rest.server->requests().size()), 0);
    }

    // An answer about one skin is that skin's: the exact query first, then the skin's answer
    // closest to the rest of the query, and the plain answer only for a skin the file has none for.
    void skinAnswersFollowTheSkinAsked_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QStringList>("pairs");
        QTest::addColumn<QString>("from");
        using Q = QStringList;
        QTest::newRow("exact") << "/h" << Q{"hashName=A & B", "days=7"} << "a7";
        // Both answers for this skin miss days=14, and a30 is the expected pick. Closeness is
        // therefore not the distance between numbers, by which 7 would win over 30.
        QTest::newRow("the skin's other window") << "/h" << Q{"hashName=A & B", "days=14"} << "a30";
        // The stored answer has accountId=y, yet it is chosen for accountId=x: the skin must
        // match, the other pairs need not.
        QTest::newRow("the name in second place") << "/m" << Q{"accountId=x", "hashName=A & B"} << "ma";
        // "A" is also the beginning of "A & B", so comparing keys by their opening text would
        // wrongly give a7.
        QTest::newRow("a longer name is another skin") << "/h" << Q{"hashName=A", "days=7"} << "plain";
        QTest::newRow("a skin without answers") << "/h" << Q{"hashName=C", "days=7"} << "plain";
        // days=30 matches a30, but without a skin in the query an answer about one skin must not
        // be used.
        QTest::newRow("no skin named") << "/h" << Q{"days=30"} << "plain";
    }
    void skinAnswersFollowTheSkinAsked() {
        QFETCH(QString, path);
        QFETCH(QStringList, pairs);
        QFETCH(QString, from);
        QList<std::pair<QString, QString>> query;
        // Splits at the first "=" only: "hashName=A & B" becomes hashName and "A & B", and a value
        // with another "=" in it would stay whole.
        for (const QString& p : pairs) query.append({p.section(QLatin1Char('='), 0, 0), p.section(QLatin1Char('='), 1)});
        // The keys hold names unescaped, so "&" stands both inside "A & B" and between pairs.
        // Cutting a key at each "&" would break the name in two.
        const Json file = Json::parse(R"({"answers":{"GET /h":{"from":"plain"},
            "GET /h?hashName=A & B&days=7":{"from":"a7"},"GET /h?hashName=A & B&days=30":{"from":"a30"},
            "GET /h?hashName=B&days=7":{"from":"b7"},"GET /m":{"from":"plain"},
            "GET /m?accountId=y&hashName=A & B":{"from":"ma"}}})");
        const auto [status, body] = DemoServer::fromJson(file)->answer(QStringLiteral("GET"), path, query);
        QCOMPARE(status, 200);
        QCOMPARE(toQString(body.at("from")), from);
    }

    // The copies and the Steam price of every skin on the demo board are that skin's.
    void everyBoardSkinHasItsOwnAnswers() {
        const auto server = DemoServer::fromJson(demoFile());
        int checked = 0;
        for (const Json& row : demoAnswers().at("GET /items/board").at("rows")) {
            const QString name = toQString(row.at("marketHashName"));
            const auto copies = server->answer(QStringLiteral("GET"), QStringLiteral("/items/board/copies"),
                                               {{QStringLiteral("marketHashName"), name}});
            // The name inside the answer is the proof: a fallback to the plain answer or to
            // another skin's would carry a different one.
            QCOMPARE(toQString(copies.second.at("marketHashName")), name);
            const auto steam = server->answer(QStringLiteral("GET"), QStringLiteral("/items/steam-market-price"),
                                              {{QStringLiteral("marketHashName"), name}, {QStringLiteral("currency"), QStringLiteral("RUB")}});
            // A board row whose steamPriceMinor is null or absent has no Steam price to show, so
            // its answer need not name the skin.
            if (!row.value("steamPriceMinor", Json()).is_null()) QCOMPARE(toQString(steam.second.at("marketHashName")), name);
            ++checked;
        }
        // Without this an empty board would pass, as the loop would check nothing. It is a lower
        // bound, so skins can be added to the board freely.
        QVERIFY(checked >= 10);
        const auto unknown = server->answer(QStringLiteral("GET"), QStringLiteral("/items/steam-market-price"),
                                            {{QStringLiteral("marketHashName"), QStringLiteral("★ Gut Knife | Doppler (Minimal Wear)")},
                                             {QStringLiteral("currency"), QStringLiteral("RUB")}});
        // A skin without its own answer gets a null price, not the price of some other skin. The
        // field itself must be present, since at() throws on a missing key.
        QVERIFY(unknown.second.at("price").is_null());
    }
};

QUANDREL_TEST(TstDemoAnswers);
#include "tst_demo_answers.moc"
