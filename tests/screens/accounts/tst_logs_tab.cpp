// The logs tab over the account's detail holder: its four states, the local time of day, the
// level of a line, a failed reload keeping the lines, a live line at the top, and the menu and
// the long press asking for the same explanation, and a line rewritten under its id painted anew.
#include <QtTest>
#include <QMenu>

#include "accounts_test_support.h"
#include "screens/accounts/logs_tab.h"
#include "state/account_detail_controller.h"
#include "test_registry.h"
#include "widgets/items/explain_line.h"

using namespace quandrel;
using namespace quandrel::test;
using namespace quandrel::test::acct;

namespace logsTabTest {

// The level key is always written, as JSON null when no level is given. The entries in
// levelsAndTimes_data cover the other form, where the key is missing altogether.
Json line(const char* id, const char* message, const char* at, std::optional<const char*> level = std::nullopt) {
    Json l{{"id", id}, {"type", "cycle"}, {"message", message}, {"createdAt", at}};
    l["level"] = level ? Json(*level) : Json(nullptr);
    return l;
}

}  // namespace logsTabTest

using namespace logsTabTest;

// Each test, and each data row, gets its own AccountsWorld from init, so server answers and
// request counts start afresh. Tests set the server's answers first, then drive the tab, then read
// back its rows or the requests the server recorded.
class TstLogsTab final : public QObject {
    Q_OBJECT
    std::unique_ptr<AccountsWorld> _w;

    // Resolves the controller through the same scope the tab is built on. A load started here
    // therefore shows up in the tab, which statesBeforeAndAfterTheFirstRead relies on.
    std::shared_ptr<AccountDetailController> detail() const {
        return _w->world.fixture->scope->get<AccountDetailHolder>().controller("acc-1");
    }

private Q_SLOTS:
    // The times expected below are UTC plus three hours, for example 06:05:03Z shown as 09:05:03.
    void initTestCase() { useMoscowTime(); }
    void init() {
        clientErrorsQuiet();
        _w = std::make_unique<AccountsWorld>();
        _w->signIn(false);
    }
    void cleanup() { _w.reset(); }

    void levelsAndTimes_data() {
        QTest::addColumn<QByteArray>("entry");
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("time");
        // A stored level is taken as it is; the word "error" in the message does not raise it.
        QTest::newRow("info wins over the word")
            << QByteArray(R"({"id":"a","type":"x","message":"error in text","createdAt":"2026-12-15T06:05:03Z","level":"info"})")
            << int(LogLevel::info) << "09:05:03";
        // With no stored level the message decides, and the Russian word counts even with a
        // capital letter. The time is the last second before local midnight: 20:59:59Z gives
        // 23:59:59.
        QTest::newRow("ошибка without a level")
            << QByteArray(R"({"id":"a","type":"x","message":"Ошибка маркета","createdAt":"2026-12-31T20:59:59Z"})")
            << int(LogLevel::error) << "23:59:59";
        // The floor phrase alone makes a warning. 21:00:00Z is midnight of the next local day and
        // must print as 00:00:00, not 24:00:00.
        QTest::newRow("holding at floor")
            << QByteArray(R"({"id":"a","type":"x","message":"AWP: Holding at floor 950","createdAt":"2026-12-15T21:00:00Z"})")
            << int(LogLevel::warn) << "00:00:00";
    }
    void levelsAndTimes() {
        QFETCH(QByteArray, entry);
        QFETCH(int, level);
        QFETCH(QString, time);
        const LogEntry e = LogEntry::fromJson(Json::parse(entry.toStdString()));
        QCOMPARE(int(e.level()), level);
        QCOMPARE(LogLinesView::timeText(e.createdAt), time);
    }

    void statesBeforeAndAfterTheFirstRead() {
        // The reply is held back so that the loading state lasts long enough to be seen; released,
        // it is a 500 and the first read fails.
        _w->server().answer("GET", "/accounts/acc-1/logs", heldReply("logs", Json::object(), 500));
        AccountLogsTab tab(_w->world.context(), "acc-1");
        // Building the tab does not put it into the loading state; that comes with the load below.
        QCOMPARE(tab.shownState(), QString("empty"));
        // Started without waiting for it, so the state can be checked while the request is still
        // open.
        auto reading = start(detail()->load());
        QCOMPARE(tab.shownState(), QString("loading"));
        releaseWhenHeld(_w->server(), "logs");
        QTRY_VERIFY(reading->done);
        // The failure is shown here because there are no earlier lines to keep, unlike the failed
        // reload at the end of this test.
        QCOMPARE(tab.shownState(), QString("failed"));
        _w->server().answerJson("GET", "/accounts/acc-1/logs",
                                Json{{"logs", Json::array({line("l1", "Цикл завершён", "2026-12-15T06:05:03Z")})}});
        QVERIFY(settle(tab.reload()).ok());
        QCOMPARE(tab.shownState(), QString("lines"));
        QCOMPARE(tab.rowCount(), 1);
        // A failed reload keeps the lines and shows no failure.
        _w->server().answerJson("GET", "/accounts/acc-1/logs", Json::object(), 500);
        // The outcome is ok although the server answered 500: a failed read is absorbed and does
        // not reach the caller of reload.
        QVERIFY(settle(tab.reload()).ok());
        QCOMPARE(tab.shownState(), QString("lines"));
        QCOMPARE(tab.rowCount(), 1);
    }

    void aLiveLineGoesOnTop() {
        _w->server().answerJson("GET", "/accounts/acc-1/logs",
                                Json{{"logs", Json::array({line("l1", "Цикл завершён", "2026-12-15T06:05:03Z")})}});
        AccountLogsTab tab(_w->world.context(), "acc-1");
        tab.resize(600, 400);
        tab.show();
        QVERIFY(settle(tab.reload()).ok());
        // The event must wait for the socket: text sent before a client has connected would reach
        // nobody, and the row count would stay at 1.
        QTRY_COMPARE_WITH_TIMEOUT(_w->server().wsConnections().size(), 1, 10000);
        const QString event = QString::fromUtf8(R"({"type":"sold","accountId":"acc-1","price":234500})");
        _w->server().sendText(event);
        // Delivery over the socket is asynchronous, so the count is polled.
        QTRY_COMPARE(tab.rowCount(), 2);
        // The event carries neither an id nor a message, yet it becomes a line, and that line's id
        // must differ from the one that was read.
        QVERIFY(tab.lines()->entry(0).id != QString("l1"));
        QCOMPARE(tab.lines()->entry(1).id, QString("l1"));
    }

    // The view keeps each line laid out by its id; a line the holder rewrote under the same id
    // (its text, level or time) is measured and painted exactly as a view that never saw the
    // old line paints it.
    void aRewrittenLineIsLaidOutAnew_data() {
        // Each row keeps the id and changes one thing: the text, the level or the time. In the
        // last one the shown time goes from 09:05:03 to 10:15:00.
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("after");
        QTest::newRow("longer text")
            << QByteArray(R"({"id":"a","type":"x","message":"Цикл завершён","createdAt":"2026-12-15T06:05:03Z","level":"info"})")
            << QByteArray(R"({"id":"a","type":"x","message":"Цикл завершён: 40 лотов проверено, 3 цены изменены, AWP | Asiimov (Field-Tested) держится на пороге","createdAt":"2026-12-15T06:05:03Z","level":"info"})");
        QTest::newRow("level")
            << QByteArray(R"({"id":"a","type":"x","message":"Маркет ответил","createdAt":"2026-12-15T06:05:03Z","level":"info"})")
            << QByteArray(R"({"id":"a","type":"x","message":"Маркет ответил","createdAt":"2026-12-15T06:05:03Z","level":"error"})");
        QTest::newRow("time")
            << QByteArray(R"({"id":"a","type":"x","message":"Маркет ответил","createdAt":"2026-12-15T06:05:03Z"})")
            << QByteArray(R"({"id":"a","type":"x","message":"Маркет ответил","createdAt":"2026-12-15T07:15:00Z"})");
    }
    void aRewrittenLineIsLaidOutAnew() {
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, after);
        const LogEntry old = LogEntry::fromJson(Json::parse(before.toStdString()));
        const LogEntry rewritten = LogEntry::fromJson(Json::parse(after.toStdString()));
        LogLinesView seen;
        seen.resize(360, 200);
        seen.setEntries({old});
        // Grabbing here makes the view lay out and paint the old line, so there is something stale
        // to replace. Without this step the test would not exercise a line already laid out.
        const QImage first = seen.grab().toImage();
        seen.setEntries({rewritten});
        LogLinesView fresh;
        // Both views need the same size, or the pixel comparison below would differ for reasons
        // unrelated to the line.
        fresh.resize(360, 200);
        fresh.setEntries({rewritten});
        QCOMPARE(seen.heightForWidth(360), fresh.heightForWidth(360));
        const QImage shown = seen.grab().toImage();
        // Two checks work together: the picture must differ from the old one, which proves the
        // change is visible at all, and must equal the one from a view that never held the old
        // line.
        QVERIFY(shown != first);
        QCOMPARE(shown, fresh.grab().toImage());
    }

    void menuAndLongPressAskTheSameExplanation() {
        _w->server().answerJson("GET", "/accounts/acc-1/logs",
                                Json{{"logs", Json::array({line("l1", "Holding at floor 950 RUB", "2026-12-15T06:05:03Z"),
                                                           line("l0", "Цикл завершён", "2026-12-15T06:00:00Z")})}});
        _w->server().answerJson("GET", "/oracle/explain-line", Json{{"explanation", Json{{"title", "Цена на полу"}}}});
        AccountLogsTab tab(_w->world.context(), "acc-1");
        tab.resize(600, 400);
        tab.show();
        QVERIFY(settle(tab.reload()).ok());
        QMenu* menu = tab.lines()->openMenu(0);
        QVERIFY(menu);
        QCOMPARE(menu->objectName(), QString("log-row-menu"));
        QCOMPARE(menu->actions().size(), 1);
        QCOMPARE(menu->actions().front()->text(), QString("Объяснить"));
        QCOMPARE(menu->actions().front()->data().toString(), QString("explain"));
        // Triggering the action stands in for choosing it in the menu; the request follows
        // asynchronously, so its count is polled.
        menu->actions().front()->trigger();
        QTRY_COMPARE(_w->server().count("GET", "/oracle/explain-line"), 1);
        // A long press on the second row asks for that row's line.
        const QRect second = tab.lines()->rowRect(1);
        QTest::mousePress(tab.lines(), Qt::LeftButton, {}, second.center() - QPoint(40, 0));
        // The second request must arrive while the button is still down, so the press acts by
        // being held and not on release. Polling keeps the event loop running, which lets the hold
        // time pass.
        QTRY_COMPARE(_w->server().count("GET", "/oracle/explain-line"), 2);
        QTest::mouseRelease(tab.lines(), Qt::LeftButton, {}, second.center() - QPoint(40, 0));
        // Overwritten on each match, so it ends up with the text of the latest request, the one
        // from the long press. The menu asked about row 0, so the wrong row would give "Holding at
        // floor 950 RUB". With no match it stays empty and the comparison fails.
        std::optional<QString> sent;
        for (const RecordedRequest& r : _w->server().requests())
            if (r.path == "/oracle/explain-line") sent = r.queryValue("text");
        QCOMPARE(sent, std::optional<QString>("Цикл завершён"));
    }
};

QUANDREL_TEST(TstLogsTab);
#include "tst_logs_tab.moc"
