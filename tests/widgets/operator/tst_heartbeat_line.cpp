/*
 * Checks a line that loads a report as soon as it is made and sums it up, and the sheet of rows
 * built from that report. Most tests go through line(), which sets the answer, makes the widget
 * and waits for its report; the sheet tests then pass that report to sheetContent() and inspect
 * the widget it returns. Tests of a failed load make the line directly, as there is no report to
 * wait for, and let the request finish before checking that nothing came.
 */
#include <QtTest>
#include <QLabel>

#include "fake_server.h"
#include "network_wait.h"
#include "operator_loaders.h"
#include "panel_fixture.h"
#include "test_registry.h"
#include "widgets/kit/icon_view.h"
#include "widgets/operator/heartbeat_line.h"

using namespace quandrel;
using namespace quandrel::test;

namespace {
// The label doubles as the id. A status or age that is not given is left out of the object, not
// written as null, which lets a test send a row without a status.
Json beat(const char* label, std::optional<const char*> status, std::optional<qint64> age = std::nullopt) {
    Json r{{"id", label}, {"label", label}};
    if (status) r["status"] = *status;
    if (age) r["ageMinutes"] = *age;
    return r;
}
}  // namespace

// The service pulse against the loopback server: the one load, the summary, the sheet's rows
// with their words, icons and ages, and the services the backend cannot see.
class TstHeartbeatLine final : public QObject, SignedInPanels {
    Q_OBJECT

    std::unique_ptr<HeartbeatLine> line(const Json& report) {
        // The answer has to be set before the line is made, because making it starts the load.
        // Pass only reports that can be read: if none arrives, the wait runs out and the line
        // comes back without the report that the sheet tests dereference.
        _rest.server->answerJson("GET", "/admin/heartbeats", report);
        auto l = std::make_unique<HeartbeatLine>(loadHeartbeats);
        QTest::qWaitFor([&] { return l->report().has_value(); });
        return l;
    }

private Q_SLOTS:
    void initTestCase() { prepareOnce(); }
    void init() { signedInStart(true); }
    void cleanup() { signedInStop(); }

    void theSummary_data() {
        QTest::addColumn<Json>("rows");
        QTest::addColumn<QString>("summary");
        QTest::newRow("all on time") << Json::array({beat("a", "ok"), beat("b", "ok")})
                                     << QStringLiteral("Пульс служб: всё по расписанию (2)");
        // Rows that never reported are left out of the total: four rows give 2 on schedule, with
        // the other 2 counted apart.
        QTest::newRow("never rows are not watched")
            << Json::array({beat("a", "ok"), beat("b", "ok"), beat("c", "never"), beat("d", "never")})
            << QStringLiteral("Пульс служб: всё по расписанию (2); ни разу: 2");
        // Five silent and three on time give 5 of 8. The summary names the first three silent ones
        // and puts an ellipsis in place of s4 and s5.
        Json five = Json::array();
        for (const char* l : {"s1", "s2", "s3", "s4", "s5"}) five.push_back(beat(l, "silent"));
        for (const char* l : {"o1", "o2", "o3"}) five.push_back(beat(l, "ok"));
        QTest::newRow("five silent of eight") << five << QStringLiteral("Пульс служб: молчат 5 из 8 — s1, s2, s3…");
    }
    void theSummary() {
        QFETCH(Json, rows);
        QFETCH(QString, summary);
        auto l = line(Json{{"rows", rows}});
        QVERIFY(showsText(l.get(), summary));
        QTRY_COMPARE(_rest.server->count("GET", "/admin/heartbeats"), 1);
    }

    void nothingOnAFailure() {
        _rest.server->answerJson("GET", "/admin/heartbeats", Json{{"message", "x"}}, 500);
        HeartbeatLine l(loadHeartbeats);
        QTRY_COMPARE(_rest.server->count("GET", "/admin/heartbeats"), 1);
        // The count above shows only that the request reached the server. Without this step the
        // checks below could pass simply because the answer had not been handled yet.
        QVERIFY(test::passRequestsUnderWay());
        QVERIFY(l.isHidden());
        QVERIFY(!l.report());
    }

    void theSheetsRows_data() {
        QTest::addColumn<Json>("row");
        QTest::addColumn<QString>("subtitle");
        QTest::addColumn<QString>("icon");
        QTest::newRow("pending: a grey check") << beat("p", "pending") << QStringLiteral("ещё не было с запуска")
                                               << QStringLiteral("heartbeat-check");
        // With no status in the row, the sheet falls back to the informational wording and the
        // check icon, not to an alert.
        QTest::newRow("no status reads as info") << beat("i", std::nullopt) << QStringLiteral("для сведения")
                                                 << QStringLiteral("heartbeat-check");
        // The next four rows sit on the edges between units. 59 stays in minutes and 60 becomes 1
        // hour; 2879 / 60 is about 47.98 and reads as 48 hours, so hours are rounded, not cut;
        // 2880 is two full days, where days take over.
        QTest::newRow("59 minutes") << beat("a", "ok", 59) << QStringLiteral("в срок · 59 мин назад")
                                    << QStringLiteral("heartbeat-check");
        QTest::newRow("60 minutes") << beat("a", "ok", 60) << QStringLiteral("в срок · 1 ч назад")
                                    << QStringLiteral("heartbeat-check");
        QTest::newRow("2879 minutes") << beat("a", "silent", 2879) << QStringLiteral("молчит дольше положенного · 48 ч назад")
                                      << QStringLiteral("heartbeat-alert");
        QTest::newRow("2880 minutes") << beat("a", "failing", 2880) << QStringLiteral("падает · 2 дн назад")
                                      << QStringLiteral("heartbeat-alert");
        // The note comes last, after the age, and a time ahead of the server's clock gets the
        // alert icon.
        Json noted = beat("a", "future", 5);
        noted["note"] = "часы сервера отстают";
        QTest::newRow("with a note") << noted << QStringLiteral("время впереди часов сервера · 5 мин назад · часы сервера отстают")
                                     << QStringLiteral("heartbeat-alert");
    }
    void theSheetsRows() {
        QFETCH(Json, row);
        QFETCH(QString, subtitle);
        QFETCH(QString, icon);
        auto l = line(Json{{"rows", Json::array({row})}});
        // The test owns the returned widget and deletes it at the end. The sheet needs only the
        // report, not the line it came from.
        std::unique_ptr<QWidget> sheet(HeartbeatLine::sheetContent(*l->report()));
        QCOMPARE(shownChild<QLabel>(sheet.get(), "heartbeat-subtitle")->text(), subtitle);
        QVERIFY(shownChild<IconView>(sheet.get(), icon));
        QVERIFY(!shownChild<QLabel>(sheet.get(), "heartbeat-deferred"));
    }

    void theDeferredServices() {
        // The bare 5 and the numeric label must not fail the load, unlike a bad entry in rows. The
        // report still has to arrive, with its one readable label listed.
        auto l = line(Json{{"rows", Json::array({beat("a", "ok")})},
                           {"deferred", Json::array({Json{{"label", "Бэкапы"}}, 5, Json{{"label", 3}}})}});
        std::unique_ptr<QWidget> sheet(HeartbeatLine::sheetContent(*l->report()));
        QVERIFY(shownChild<QLabel>(sheet.get(), "heartbeat-deferred"));
        QVERIFY(showsText(sheet.get(), QStringLiteral("• Бэкапы")));
    }

    void aRowThatIsNoObjectFailsTheLoad() {
        // A single entry of the wrong kind in rows costs the whole report, so the line ends up
        // with none instead of a shortened list.
        _rest.server->answerJson("GET", "/admin/heartbeats", Json{{"rows", Json::array({5})}});
        HeartbeatLine l(loadHeartbeats);
        QTRY_COMPARE(_rest.server->count("GET", "/admin/heartbeats"), 1);
        QVERIFY(test::passRequestsUnderWay());
        QVERIFY(!l.report());
    }
};

QUANDREL_TEST(TstHeartbeatLine);
#include "tst_heartbeat_line.moc"
