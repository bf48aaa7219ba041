/*
 * Drives GuardCodesSheet against a fake server: which accounts get a row, in what order their
 * codes are asked for, and when a round is asked again. Each test loads accounts through the real
 * AccountsHolder, sets up answers for the code addresses, shows a sheet and then waits on its
 * codes, errors, countdown and the server's request counts. The length of a tick is static state
 * shared by all sheets, so init shortens it and cleanup puts it back. Answers have to be in place
 * before show(), since showing a sheet is what starts the asking.
 */
#include <QtTest>
#include <QElapsedTimer>
#include <QLabel>

#include "async_test.h"
#include "fake_server.h"
#include "network_wait.h"
#include "scope_fixture.h"
#include "services/client_errors_hook.h"
#include "state/accounts_controller.h"
#include "state/session_holders.h"
#include "test_registry.h"
#include "timer_wait.h"
#include "widgets/gates/guard_codes_sheet.h"

using namespace quandrel;
using namespace quandrel::test;

namespace {

// Builds an account as the server would send it: the fixed fields come from the literal, and only
// what the tests vary is set on top. The default role is the one that sees its codes, so a test
// names a role just where it matters.
Json account(const char* id, const char* label, bool guard, const char* role = "owner") {
    Json a = parseJson(QByteArray(R"({"currency":"RUB","useLegacyPing":true,"createdAt":"2026-09-14T12:40:00Z","running":false})"));
    a["id"] = id;
    a["label"] = label;
    a["steamGuardEnabled"] = guard;
    a["role"] = role;
    return a;
}

// The path has to match what the sheet asks for exactly, as answers and counts are both looked up
// by it: "a1" gives /accounts/a1/steam-guard/code.
QString codePath(const char* id) { return QStringLiteral("/accounts/%1/steam-guard/code").arg(QLatin1String(id)); }

}  // namespace

class TstGuardCodesSheet final : public QObject {
    Q_OBJECT

    std::unique_ptr<ScopeFixture> _f;
    std::unique_ptr<FakeServer> _server;

    // Replaces the answer for the account list and runs a real load, so the holder's state changes
    // the way it does in the app. Called again with a sheet already open, it is how a test changes
    // the list under that sheet. The size check catches an entry that was dropped in parsing.
    void loadAccounts(const Json& accounts) {
        _server->answerJson("GET", "/accounts", Json{{"accounts", accounts}});
        QVERIFY(settle(_f->scope->get<AccountsHolder>().controller().load()).ok());
        QCOMPARE(_f->scope->get<AccountsHolder>().state().accounts.size(), accounts.size());
    }

private Q_SLOTS:
    void initTestCase() {
        FakeServer::trustTestRoot();
        // Swallows reported errors, as some tests make requests fail on purpose.
        clientErrors::setReporterForTests([](std::exception_ptr) {});
    }
    void init() {
        _f = std::make_unique<ScopeFixture>();
        _server = std::make_unique<FakeServer>();
        holder<ServerUrlHolder>().set(_server->baseUrl());
        // A tick of 40 ms makes countdowns of several ticks pass within a test's wait; a test that
        // needs another pace sets its own before making the sheet.
        GuardCodesSheet::setTickMsForTests(40);
    }
    void cleanup() {
        // The tick outlives the sheet and the fixture, so it is put back here even after a failed
        // test.
        GuardCodesSheet::setTickMsForTests(1000);
        // The scope goes before the server, so whatever the scope holds never outlives the address
        // it talks to.
        _f.reset();
        _server.reset();
    }

    // Two conditions must both hold: the account has the guard on, and the role is not "viewer".
    // The "operator" row shows that ownership itself is not required.
    void shownAccounts_data() {
        QTest::addColumn<bool>("guard");
        QTest::addColumn<QString>("role");
        QTest::addColumn<bool>("shown");
        QTest::newRow("own with guard") << true << "owner" << true;
        QTest::newRow("own without guard") << false << "owner" << false;
        QTest::newRow("shared to look at") << true << "viewer" << false;
        QTest::newRow("other role with guard") << true << "operator" << true;
    }
    void shownAccounts() {
        QFETCH(bool, guard);
        QFETCH(QString, role);
        QFETCH(bool, shown);
        // The text behind qPrintable lives until the end of this full expression, which covers
        // both calls.
        const auto a = MarketAccount::fromJson(account("a1", "Основной", guard, qPrintable(role)));
        QCOMPARE(GuardCodesSheet::shownAccounts({a}).size(), std::size_t(shown ? 1 : 0));
    }

    void codesComeOneAfterAnother() {
        loadAccounts(Json::array({account("a1", "Основной", true), account("a2", "Долларовый", true),
                                  account("v1", "Аккаунт Дениса", true, "viewer"), account("a3", "Склад", true)}));
        QList<qint64> arrivals;
        QElapsedTimer clock;
        clock.start();
        for (const char* id : {"a1", "a2", "a3", "v1"}) {
            const QString code = QStringLiteral("C") + QLatin1String(id);
            // The code is captured by value because it ends with each pass of the loop; the list
            // and the clock are shared by all four handlers. The reply is held back 120 ms, which
            // spaces the arrivals if each request waits for the one before.
            _server->on("GET", codePath(id), [&arrivals, &clock, code](const RecordedRequest&) {
                arrivals << clock.elapsed();
                return Reply::json(Json{{"code", code.toStdString()}, {"expiresInSeconds", 30}}).after(120);
            });
        }
        // With ticks this long, a 30-second code cannot run out during the three replies of about
        // 360 ms, so exactly one round is counted.
        GuardCodesSheet::setTickMsForTests(1000);
        GuardCodesSheet sheet(_f->context());
        sheet.show();
        QTRY_VERIFY(sheet.codeOf("a1"));
        QVERIFY(!sheet.codeOf("a3"));  // still on its way
        // The empty Code stands in while there is no answer yet, so the comparison can be tried
        // over and over without reading an empty optional.
        QTRY_COMPARE(sheet.codeOf("a3").value_or(GuardCodesSheet::Code{}).code, QString("Ca3"));
        QCOMPARE(arrivals.size(), 3);  // the shared account is never asked
        QCOMPARE(_server->count("GET", codePath("v1")), 0);
        // Asked in turn, the requests arrive at about 0, 120 and 240 ms; asked together, they
        // would all arrive near 0. The bound of 100 leaves 20 ms for timer slack.
        for (int i = 1; i < arrivals.size(); ++i) QVERIFY2(arrivals[i] - arrivals[i - 1] >= 100, "asked in parallel");
        QCOMPARE(sheet.findChildren<QLabel*>("guard-code-value").size(), 3);
    }

    // A sheet closed while its round runs: the round still asks every account, and what comes
    // is kept nowhere.
    void aClosedSheetFinishesItsRound() {
        loadAccounts(Json::array({account("a1", "Основной", true), account("a2", "Долларовый", true)}));
        _server->answer("GET", codePath("a1"), Reply::json(Json{{"code", "K1"}, {"expiresInSeconds", 30}}).held("first"));
        _server->answerJson("GET", codePath("a2"), Json{{"code", "K2"}, {"expiresInSeconds", 30}});
        // Made on the heap because it has to be deleted halfway through its round, while the first
        // answer is still held.
        auto* sheet = new GuardCodesSheet(_f->context());
        sheet->show();
        QTRY_COMPARE(_server->heldCount("first"), 1);
        QVERIFY(sheet->refreshing());
        delete sheet;
        _server->release("first");
        // The second account is asked only once the first has answered, so this request proves
        // that the round went on without its sheet. The wait after it lets the last answer come in
        // with no sheet to take it.
        QTRY_COMPARE(_server->count("GET", codePath("a2")), 1);
        QVERIFY(passRequestsUnderWay());
    }

    void aFailureStaysOnItsRowAndIsRetriedTenTicksLater() {
        loadAccounts(Json::array({account("a1", "Основной", true), account("a2", "Долларовый", true)}));
        _server->answerJson("GET", codePath("a1"), Json{{"message", "Steam Guard не отвечает"}}, 502);
        _server->answerJson("GET", codePath("a2"), Json{{"code", "M9QX4"}, {"expiresInSeconds", 30}});
        GuardCodesSheet::setTickMsForTests(60);
        GuardCodesSheet sheet(_f->context());
        sheet.show();
        QTRY_VERIFY(!sheet.refreshing() && sheet.codeOf("a2"));
        QCOMPARE(sheet.errorOf("a1").value_or(""), QString("Steam Guard не отвечает"));
        QVERIFY(!sheet.codeOf("a1"));
        QCOMPARE(sheet.findChildren<QLabel*>("guard-code-error").size(), 1);
        QVERIFY(sheet.findChild<QWidget*>("guard-code-retry"));
        // The countdown may already have lost a tick or two by the time the first round is seen to
        // end, so the check allows 8 to 10 rather than exactly ten.
        QVERIFY(sheet.retryCountdown() > GuardCodesSheet::kRetryTicks - 3);
        // Five ticks counted down, well short of ten (a tick comes at most once per turn).
        QTRY_VERIFY(sheet.retryCountdown() <= GuardCodesSheet::kRetryTicks - 5);
        QVERIFY(sheet.retryCountdown() > 0);
        // Still one request while the countdown is above zero; the second comes only when it has
        // run out.
        QTRY_COMPARE(_server->count("GET", codePath("a1")), 1);
        QTRY_COMPARE(_server->count("GET", codePath("a1")), 2);
        // every account is asked again, not only the failed one
        QTRY_COMPARE(_server->count("GET", codePath("a2")), 2);
    }

    // The seconds come from the server, so zero, negative and extreme values have to be handled:
    // anything up to one second is asked again soon, and the largest value must not overflow into
    // the past.
    void expiry_data() {
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<bool>("askedAgainSoon");
        QTest::newRow("0 seconds") << qint64(0) << true;
        QTest::newRow("negative") << qint64(-3) << true;
        QTest::newRow("1 second") << qint64(1) << true;
        QTest::newRow("30 seconds") << qint64(30) << false;
        // counting down from the smallest value must not wrap round to the largest
        QTest::newRow("smallest 64-bit value") << std::numeric_limits<qint64>::min() << true;
        QTest::newRow("largest 64-bit value") << std::numeric_limits<qint64>::max() << false;
    }
    void expiry() {
        QFETCH(qint64, seconds);
        QFETCH(bool, askedAgainSoon);
        loadAccounts(Json::array({account("a1", "Основной", true)}));
        _server->answerJson("GET", codePath("a1"), Json{{"code", "R4T8M"}, {"expiresInSeconds", seconds}});
        GuardCodesSheet sheet(_f->context());
        sheet.show();
        QTRY_VERIFY(sheet.codeOf("a1"));
        if (askedAgainSoon) QTRY_VERIFY(_server->count("GET", codePath("a1")) >= 2);
        else QVERIFY(test::passTimersDueWithin(40 * 4));  // four ticks have fallen due
        // For the long-lived codes this is the real check: after four ticks there must still be
        // fewer than two requests.
        QTRY_COMPARE(_server->count("GET", codePath("a1")) >= 2, askedAgainSoon);
    }

    // An answer with no expiresInSeconds still counts as a code, not as an error, and is asked for
    // again.
    void withoutSecondsAsksAgain() {
        loadAccounts(Json::array({account("a1", "Основной", true)}));
        _server->answerJson("GET", codePath("a1"), Json{{"code", "R4T8M"}});
        GuardCodesSheet sheet(_f->context());
        sheet.show();
        QTRY_VERIFY(_server->count("GET", codePath("a1")) >= 2);
        QVERIFY(!sheet.errorOf("a1"));
    }

    void noAccountsSaysSo() {
        // Each account is left out for a different reason, one for having no guard and the other
        // for its role.
        loadAccounts(Json::array({account("a1", "Основной", false), account("v1", "Чужой", true, "viewer")}));
        GuardCodesSheet sheet(_f->context());
        sheet.show();
        QTRY_VERIFY(sheet.findChild<QLabel*>("guard-codes-empty"));
        QVERIFY(test::passRequestsUnderWay());
        QCOMPARE(_server->count("GET", codePath("v1")), 0);
    }

    void anAccountAddedLaterShowsAndIsAsked() {
        loadAccounts(Json::array({account("a1", "Основной", true)}));
        _server->answerJson("GET", codePath("a1"), Json{{"code", "R4T8M"}, {"expiresInSeconds", 3}});
        _server->answerJson("GET", codePath("a2"), Json{{"code", "M9QX4"}, {"expiresInSeconds", 30}});
        GuardCodesSheet sheet(_f->context());
        sheet.show();
        QTRY_VERIFY(sheet.codeOf("a1"));
        loadAccounts(Json::array({account("a1", "Основной", true), account("a2", "Долларовый", true)}));
        // Checked without waiting: the row has to be there as soon as the load has settled, while
        // its code may come later.
        QVERIFY(sheet.findChild<QWidget*>("guard-code-row-a2"));
        QTRY_VERIFY(sheet.codeOf("a2"));
    }
};

QUANDREL_TEST(TstGuardCodesSheet);
#include "tst_guard_codes_sheet.moc"
