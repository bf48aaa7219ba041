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

class TstDemoAnswers final : public QObject {
    Q_OBJECT

    RestFixture _rest;

private Q_SLOTS:
    void initTestCase() { RestFixture::prepareOnce(); }
    void init() { _rest.fresh(); }
    void cleanup() { _rest.done(); }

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
        auto demo = demoClient(_rest.server->baseUrl());
        const auto out = settle(call(*demo));
        if (!out.ok()) QFAIL(qPrintable(failureSaid(out)));
        QCOMPARE(int(_rest.server->requests().size()), 0);
    }
};

QUANDREL_TEST(TstDemoAnswers);
#include "tst_demo_answers.moc"
