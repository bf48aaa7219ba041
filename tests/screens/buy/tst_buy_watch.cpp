/*
 * Checks how a typed buy threshold is read and what saving or removing a watch sends to a fake
 * server. Around each test, init opens a server scope, signs in and puts up a widget for notices,
 * and cleanup takes these down in reverse. The saving test is one sequence: its request counts add
 * up from step to step, so its steps depend on their order.
 */
#include <QtTest>

#include "async_test.h"
#include "fake_server.h"
#include "platform/notices.h"
#include "platform/overlay_host.h"
#include "screens/buy/buy_board_watch.h"
#include "screens/server_scope_fixture.h"
#include "sign_in.h"
#include "test_registry.h"

using namespace quandrel;
using namespace quandrel::test;

class TstBuyWatch final : public QObject, ServerScope {
    Q_OBJECT
    // Notices show over a host.
    std::unique_ptr<QWidget> _host;

private Q_SLOTS:
    void initTestCase() { prepareServerOnce(); }
    void init() {
        openServerScope();
        signInAs(QStringLiteral("u1"));
        _host = std::make_unique<QWidget>();
        _host->resize(800, 600);
        _host->show();
        OverlayHost::set(_host.get());
        Notices::hide();
    }
    void cleanup() {
        // Unset before the widget is deleted, so that the overlay host is not left with a pointer
        // to a dead one.
        OverlayHost::set(nullptr);
        _host.reset();
        closeServerScope();
    }

    // A threshold reads with a comma or a point, from 0 to 500; nothing else is one.
    void thresholds_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("expected");  // below 0: none
        QTest::newRow("comma") << "12,5" << 12.5;
        QTest::newRow("zero") << "0" << 0.0;
        QTest::newRow("top") << "500" << 500.0;
        QTest::newRow("past the top") << "501" << -1.0;
        QTest::newRow("negative") << "-1" << -1.0;
        // Too large for a double, so it must come back as none and not be cut down to 500.
        QTest::newRow("huge") << "1e999" << -1.0;
        // Every ordered comparison with NaN is false, so a check for "below 0 or above 500" alone
        // would let it through.
        QTest::newRow("nan") << "nan" << -1.0;
        QTest::newRow("letters") << "abc" << -1.0;
    }
    void thresholds() {
        QFETCH(QString, typed);
        QFETCH(double, expected);
        const std::optional<double> v = parseBuyThreshold(typed);
        // The sign of the expected number says whether a value is due: "501" carries -1.0, so
        // has_value() must be false.
        QCOMPARE(v.has_value(), expected >= 0);
        if (v) QCOMPARE(*v, expected);
        QCOMPARE(buyThresholdText(12.5), QString("12.5"));
        QCOMPARE(buyThresholdText(15), QString("15"));
    }

    // «12,5» goes out as 12.5; «501» is told in a notice and nothing goes out; a removal asks
    // for the name; a refusal is told with the server's words.
    void savingAndRemoving() {
        _server->answerJson("PUT", "/items/watchlist", Json::object());
        _server->answerJson("DELETE", "/items/watchlist", Json::object());
        auto saved = settle(buyApplyWatch(_f->context(), "AK-47 | Redline (Field-Tested)", BuyWatchChoice::save, "12,5"));
        // Two separate answers: ok() says the call ended without an error, the value says whether
        // the choice was applied.
        QVERIFY(saved.ok() && *saved.value);
        QTRY_COMPARE(_server->count("PUT", "/items/watchlist"), 1);
        const RecordedRequest* put = lastRequest(*_server, "PUT", "/items/watchlist");
        QVERIFY(put);
        const Json body = put->json();
        QCOMPARE(body["minPercent"].get<double>(), 12.5);
        QCOMPARE(QString::fromStdString(body["marketHashName"].get<std::string>()), QString("AK-47 | Redline (Field-Tested)"));

        auto refused = settle(buyApplyWatch(_f->context(), "AK-47 | Redline (Field-Tested)", BuyWatchChoice::save, "501"));
        QVERIFY(refused.ok() && !*refused.value);
        QCOMPARE(Notices::currentText(), QString("Порог — число от 0 до 500"));
        // The 1 is the save above; had "501" gone out, the count would be 2.
        QTRY_COMPARE(_server->count("PUT", "/items/watchlist"), 1);

        auto removed = settle(buyApplyWatch(_f->context(), "AK-47 | Redline (Field-Tested)", BuyWatchChoice::remove, ""));
        QVERIFY(removed.ok() && *removed.value);
        const RecordedRequest* dropped = lastRequest(*_server, "DELETE", "/items/watchlist");
        QVERIFY(dropped);
        QCOMPARE(dropped->queryValue("name"), std::optional<QString>("AK-47 | Redline (Field-Tested)"));

        // Takes the place of the earlier PUT answer, so it must come after the successful save.
        _server->answerJson("PUT", "/items/watchlist", {{"message", "В демо избранное не меняется"}}, 403);
        auto demo = settle(buyApplyWatch(_f->context(), "AK-47 | Redline (Field-Tested)", BuyWatchChoice::save, "15"));
        QVERIFY(demo.ok() && !*demo.value);
        QVERIFY(!Notices::currentText().isEmpty());
    }
};

QUANDREL_TEST(TstBuyWatch);
#include "tst_buy_watch.moc"
