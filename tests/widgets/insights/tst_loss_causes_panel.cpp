/*
 * Runs LossCausesPanel against a local fake server and checks the texts, rows and requests that
 * result. The helpers build the report JSON from the inside out: causes go into a total or a
 * month, and those go into the report with the skins. A test that loads registers its answers on
 * _rest.server first, then builds the panel, then waits with the QTRY macros, since answers arrive
 * through the event loop. Widgets are looked up by object name, so the names in the panel and here
 * must stay the same. The last test hands the panel a finished report instead and expects no
 * request.
 */
#include <QtTest>
#include <QLabel>

#include "fake_server.h"
#include "network_wait.h"
#include "panel_fixture.h"
#include "test_registry.h"
#include "utils/money_text.h"
#include "widgets/insights/loss_causes_panel.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/money_lines.h"

using namespace quandrel;
using namespace quandrel::test;

namespace {

// One cause entry. The loss is given as a positive number of minor units; the panel shows it with
// a minus, so 2500 here is expected as moneyText(-2500).
Json lossCause(int count, qint64 loss, qint64 avoidable = 0) {
    return Json{{"count", count}, {"lossMinor", loss}, {"avoidableMinor", avoidable}};
}

// One currency's total. The loss is passed apart from the causes and is not their sum, so a test
// can set a total of 0 beside causes that have losses.
Json lossTotal(const char* currency, qint64 loss, Json causes, int estimated = 0) {
    return Json{{"currency", currency}, {"losingSales", 4}, {"lossMinor", loss}, {"estimatedCostSales", estimated},
                {"causes", std::move(causes)}};
}

// Makes n skins named "Skin 0" to "Skin n-1"; the history test relies on the first being "Skin 0".
Json lossSkins(int n) {
    Json list = Json::array();
    for (int i = 0; i < n; ++i)
        list.push_back(Json{{"marketHashName", "Skin " + std::to_string(i)}, {"losingSales", 1}, {"lossMinor", 1000},
                            {"mainCause", "purchase"}});
    return list;
}

// A month with one real cause and one with a count of 0 but a sum of 999, so a month line that
// looked at the sum instead of the count would be noticed.
Json lossMonth(const char* key) {
    return Json{{"month", key}, {"losingSales", 2}, {"lossMinor", 3000},
                {"causes", Json{{"fx", lossCause(2, 3000)}, {"purchase", lossCause(0, 999)}}}};
}

Json lossReport(Json totals, Json skinList = Json::array(), Json months = Json::array()) {
    return Json{{"totals", std::move(totals)}, {"skins", std::move(skinList)}, {"months", std::move(months)}};
}

// The plain report body for tests that only need something to show: 2500 and 7500 add up to the
// total of 10000.
Json lossOneTotal() { return Json::array({lossTotal("RUB", 10000, Json{{"fx", lossCause(1, 2500)}, {"purchase", lossCause(3, 7500)}})}); }

}  // namespace

// The loss causes panel against the loopback server: the window it asks, the total panels with
// their cause lines and shares, the folded skin list, the months, and reloads that keep the
// shown report.
class TstLossCausesPanel final : public QObject, SignedInPanels {
    Q_OBJECT

    MoneyLine* causeLine(QWidget& panel, const char* key) {
        // Null when no such line is shown. Tests check the pointer with QVERIFY before reading
        // config(), because a failed QVERIFY leaves the test function.
        return shownChild<MoneyLine>(&panel, QStringLiteral("loss-cause-") + QLatin1String(key));
    }

private Q_SLOTS:
    void initTestCase() { prepareOnce(); }
    // Qt Test runs init and cleanup around every data row as well as every plain test, so
    // signedInStart and signedInStop pair up per row.
    void init() { signedInStart(); }
    void cleanup() { signedInStop(); }

    void theWindowItAsks_data() {
        QTest::addColumn<int>("days");
        QTest::addColumn<QString>("asked");
        // Values from 1 to 90 are kept and anything else becomes 90. It is not a clamp to the
        // nearest end: 0 and -7 become 90, not 1.
        QTest::newRow("0 is 90") << 0 << QStringLiteral("90");
        QTest::newRow("negative is 90") << -7 << QStringLiteral("90");
        QTest::newRow("365 is 90") << 365 << QStringLiteral("90");
        QTest::newRow("1 stays") << 1 << QStringLiteral("1");
        QTest::newRow("90 stays") << 90 << QStringLiteral("90");
        QTest::newRow("91 is 90") << 91 << QStringLiteral("90");
    }
    void theWindowItAsks() {
        QFETCH(int, days);
        QFETCH(QString, asked);
        _rest.server->answerJson("GET", "/accounts/loss-causes", lossReport(Json::array()));
        LossCausesPanel panel(_f->context(), days);
        // Has to come before the next line, which dereferences the last request and needs one to
        // have been made.
        QTRY_VERIFY(!panel.loading());
        QCOMPARE(lastRequest(*_rest.server, "GET", "/accounts/loss-causes")->queryValue("days").value_or(QString()), asked);
        // The title shows the window that was asked, so a panel built with 365 says 90.
        QVERIFY(showsText(&panel, QStringLiteral("Где теряются деньги · ") + asked + QStringLiteral(" дн.")));
    }

    // 365 and 0 both ask for 90 days, yet going from one to the other loads again: the panel
    // compares the days it was given, not the window they turn into.
    void newDaysReloadEvenForTheSameWindow() {
        _rest.server->answerJson("GET", "/accounts/loss-causes", lossReport(lossOneTotal()));
        LossCausesPanel panel(_f->context(), 365);
        QTRY_VERIFY(!panel.loading());
        panel.setDays(0);
        QTRY_COMPARE(_rest.server->count("GET", "/accounts/loss-causes"), 2);
        QCOMPARE(lastRequest(*_rest.server, "GET", "/accounts/loss-causes")->queryValue("days").value_or(QString()), QStringLiteral("90"));
        panel.setDays(0);  // the same days ask nothing
        QTRY_VERIFY(!panel.loading());
        QTRY_COMPARE(_rest.server->count("GET", "/accounts/loss-causes"), 2);
    }

    void theShownReportStaysWhileTheNextLoads() {
        // The sequence gives one reply per request, in order: the first load gets a report, the
        // second gets none and stays under way for the checks below.
        _rest.server->answerSequence("GET", "/accounts/loss-causes",
                                     {Reply::json(lossReport(lossOneTotal())), Reply::hangUp()});
        LossCausesPanel panel(_f->context(), 30);
        QTRY_VERIFY(shownChild<QWidget>(&panel, "loss-total"));
        panel.setDays(7);
        // Waits until the second request has reached the server, so the checks after it look at
        // the panel in the middle of a load.
        QTRY_COMPARE(_rest.server->count("GET", "/accounts/loss-causes"), 2);
        QVERIFY(panel.loading());
        // The title changes to the new window at once, while the totals under it are still those
        // of the 30 day report.
        QVERIFY(showsText(&panel, QStringLiteral("Где теряются деньги · 7 дн.")));
        QVERIFY(shownChild<QWidget>(&panel, "loss-total"));
        QVERIFY(!shownChild<QWidget>(&panel, "loss-loading"));
    }

    void causeLinesAndShares_data() {
        QTest::addColumn<qint64>("totalLoss");
        QTest::addColumn<QString>("fxDetail");
        // The share is the cause's loss over the total's loss: 2500 of 10000 is 25%. With a total
        // of 0 there is nothing to divide by, so only the count is left.
        QTest::newRow("a quarter of the loss") << qint64(10000) << QStringLiteral("1 шт. · 25%");
        QTest::newRow("a total of 0 shows no share") << qint64(0) << QStringLiteral("1 шт.");
    }
    void causeLinesAndShares() {
        QFETCH(qint64, totalLoss);
        QFETCH(QString, fxDetail);
        // Two entries are there to be left out: lock_fall has a sum but no count, and avoidable is
        // a bare number where an object is expected.
        _rest.server->answerJson(
            "GET", "/accounts/loss-causes",
            lossReport(Json::array({lossTotal("RUB", totalLoss,
                                      Json{{"fx", lossCause(1, 2500)}, {"lock_fall", lossCause(0, 4000)}, {"avoidable", 7},
                                           {"purchase", lossCause(3, 7500)}})})));
        LossCausesPanel panel(_f->context(), 30);
        QTRY_VERIFY(shownChild<QWidget>(&panel, "loss-total"));
        QVERIFY(causeLine(panel, "fx"));
        QCOMPARE(*causeLine(panel, "fx")->config().extra, fxDetail);
        QCOMPARE(causeLine(panel, "fx")->config().amount, moneyText(-2500, QStringLiteral("RUB")));
        QVERIFY(causeLine(panel, "purchase"));
        QVERIFY(!causeLine(panel, "lock_fall"));  // a count of 0 has no line, whatever its sum
        QVERIFY(!causeLine(panel, "avoidable"));  // not an object: zeros
    }

    void twoCurrenciesTwoPanels() {
        // Each share is taken within its own currency: 1000 of the USD total of 4000 is 25%. Taken
        // over both totals it would be about 7%.
        _rest.server->answerJson(
            "GET", "/accounts/loss-causes",
            lossReport(Json::array({lossTotal("RUB", 10000, Json{{"fx", lossCause(1, 10000)}}),
                                lossTotal("USD", 4000, Json{{"purchase", lossCause(2, 1000, 0)}}, 1)})));
        LossCausesPanel panel(_f->context(), 30);
        QTRY_COMPARE(shownChildren<QWidget>(&panel, "loss-total").size(), 2);
        // Only the USD total has an estimated cost sale, so this note comes from that panel.
        QVERIFY(showsText(&panel, QStringLiteral("У 1 продаж закупка по оценке.")));
        // The purchase cause is in the USD total alone, so the first line found is the right one.
        QCOMPARE(*shownChildren<MoneyLine>(&panel, "loss-cause-purchase").first()->config().extra,
                 QStringLiteral("2 шт. · 25%"));
    }

    void avoidableNote() {
        // The avoidable sum of 15000 is larger than the loss of 10000 on purpose: the note prints
        // it whole and does not cap it at the loss.
        _rest.server->answerJson("GET", "/accounts/loss-causes",
                                 lossReport(Json::array({lossTotal("RUB", 10000, Json{{"avoidable", lossCause(1, 10000, 15000)}})})));
        LossCausesPanel panel(_f->context(), 30);
        QTRY_VERIFY(shownChild<QWidget>(&panel, "loss-total"));
        QVERIFY(showsText(&panel, QStringLiteral("Если бы дешёвые продажи прошли по цене, которую платили покупатели, "
                                                 "сохранилось бы ") +
                                      moneyText(15000, QStringLiteral("RUB")) + QLatin1Char('.')));
    }

    void noTotalsSaysNoLossesWhateverElse() {
        // Three skins and two months would be enough to draw both lists. An empty totals list wins
        // over them and leaves only the "loss-none" label.
        _rest.server->answerJson("GET", "/accounts/loss-causes", lossReport(Json::array(), lossSkins(3), Json::array({lossMonth("2026-10"), lossMonth("2026-11")})));
        LossCausesPanel panel(_f->context(), 30);
        QTRY_VERIFY(shownChild<QLabel>(&panel, "loss-none"));
        QVERIFY(shownChildren<QWidget>(&panel, "loss-skin").isEmpty());
        QVERIFY(shownChildren<QWidget>(&panel, "loss-month").isEmpty());
    }

    void theSkinListFoldsAfterEight_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("folded");
        QTest::addColumn<QString>("button");
        // Eight is the last length shown whole. The ninth skin brings the button, whose text
        // counts the whole list, not the hidden rest.
        QTest::newRow("eight, no button") << 8 << 8 << QString();
        QTest::newRow("nine") << 9 << 8 << QStringLiteral("Показать все 9");
    }
    void theSkinListFoldsAfterEight() {
        QFETCH(int, count);
        QFETCH(int, folded);
        QFETCH(QString, button);
        _rest.server->answerJson("GET", "/accounts/loss-causes", lossReport(lossOneTotal(), lossSkins(count)));
        LossCausesPanel panel(_f->context(), 30);
        QTRY_VERIFY(shownChild<QWidget>(&panel, "loss-total"));
        QCOMPARE(shownChildren<QWidget>(&panel, "loss-skin").size(), folded);
        auto* fold = shownChild<KitButton>(&panel, "loss-fold");
        // With no button both sides are an empty string, so one comparison serves both rows.
        QCOMPARE(fold ? fold->text() : QString(), button);
        if (!fold) return;
        QTest::mouseClick(fold, Qt::LeftButton);
        // Unfolding needs no request, so the rows are counted right after the click without
        // waiting.
        QCOMPARE(shownChildren<QWidget>(&panel, "loss-skin").size(), count);
        // The button is looked up anew, so the check does not depend on the old pointer outliving
        // the click.
        QCOMPARE(shownChild<KitButton>(&panel, "loss-fold")->text(), QStringLiteral("Свернуть"));
    }

    void monthsFromTwo() {
        // The first report has one month, the second has two; setDays below is what fetches the
        // second.
        _rest.server->answerSequence("GET", "/accounts/loss-causes",
                                     {Reply::json(lossReport(lossOneTotal(), Json::array(), Json::array({lossMonth("2026-11")}))),
                                      Reply::json(lossReport(lossOneTotal(), Json::array(),
                                                         Json::array({lossMonth("2026-10"), lossMonth("2026-11")})))});
        LossCausesPanel panel(_f->context(), 30);
        // Waiting for the total first gives the two absence checks meaning, since a panel still
        // loading would pass them too.
        QTRY_VERIFY(shownChild<QWidget>(&panel, "loss-total"));
        QVERIFY(!showsText(&panel, QStringLiteral("По месяцам:")));
        QVERIFY(shownChildren<MoneyLine>(&panel, "loss-month").isEmpty());
        panel.setDays(60);
        QTRY_COMPARE(shownChildren<MoneyLine>(&panel, "loss-month").size(), 2);
        QVERIFY(showsText(&panel, QStringLiteral("По месяцам:")));
        // The tooltip lists the causes with a count, not the purchase of count 0.
        QCOMPARE(*shownChildren<MoneyLine>(&panel, "loss-month").first()->config().tooltip,
                 QStringLiteral("Курс доллара: ") + moneyText(-3000, QStringLiteral("RUB")));
    }

    void aFailureBeforeAnyReportRetries() {
        // The first request fails with status 500 and the second, sent by the retry button, gets
        // the report.
        _rest.server->answerSequence("GET", "/accounts/loss-causes",
                                     {Reply::json(Json{{"message", "Нет связи с базой продаж"}}, 500),
                                      Reply::json(lossReport(lossOneTotal()))});
        LossCausesPanel panel(_f->context(), 30);
        QTRY_VERIFY(shownChild<QLabel>(&panel, "loss-error"));
        // Only the fixed beginning is compared; the reason after it is left open.
        QVERIFY(shownChild<QLabel>(&panel, "loss-error")->text().startsWith(QStringLiteral("Не удалось посчитать: ")));
        QTest::mouseClick(shownChild<KitButton>(&panel, "loss-retry"), Qt::LeftButton);
        QTRY_VERIFY(shownChild<QWidget>(&panel, "loss-total"));
    }

    void aFailureWhileAReportShowsKeepsIt() {
        _rest.server->answerSequence("GET", "/accounts/loss-causes",
                                     {Reply::json(lossReport(lossOneTotal())), Reply::json(Json{{"message", "x"}}, 500)});
        LossCausesPanel panel(_f->context(), 30);
        QTRY_VERIFY(shownChild<QWidget>(&panel, "loss-total"));
        panel.setDays(14);
        // The failure ends the load, but with a report on screen it neither clears the totals nor
        // puts up the error label.
        QTRY_VERIFY(!panel.loading());
        QVERIFY(shownChild<QWidget>(&panel, "loss-total"));
        QVERIFY(!shownChild<QLabel>(&panel, "loss-error"));
    }

    void aLateAnswerOfAnOldLoadIsDropped() {
        // The old report has only fx and the fresh one only purchase, so the visible cause line
        // tells which of the two is shown.
        Json old = lossReport(Json::array({lossTotal("RUB", 10000, Json{{"fx", lossCause(1, 10000)}})}));
        Json fresh = lossReport(Json::array({lossTotal("RUB", 20000, Json{{"purchase", lossCause(1, 20000)}})}));
        _rest.server->answerSequence("GET", "/accounts/loss-causes",
                                     {Reply::json(old).after(250), Reply::json(fresh)});
        LossCausesPanel panel(_f->context(), 30);
        // The first request must have arrived before the days change, so that it is the one to
        // take the delayed first reply.
        QTRY_COMPARE(_rest.server->count("GET", "/accounts/loss-causes"), 1);
        panel.setDays(7);
        QTRY_VERIFY(causeLine(panel, "purchase"));
        QVERIFY(test::passRequestsUnderWay());  // the old answer has come meanwhile
        // Checked again after the late answer, as the check before it could only speak for the
        // time before that answer came.
        QVERIFY(causeLine(panel, "purchase"));
        QVERIFY(!causeLine(panel, "fx"));
    }

    void aSkinRowOpensTheSkinsHistory() {
        _rest.server->answerJson("GET", "/accounts/loss-causes", lossReport(lossOneTotal(), lossSkins(1)));
        _rest.server->answer("GET", "/accounts/trade-rounds", Reply::hangUp());
        _rest.server->answer("GET", "/items/board/copies", Reply::hangUp());
        _rest.server->answer("GET", "/items/sales-chart", Reply::hangUp());
        // The host owns this panel as its parent, so there is no delete. It is also where the
        // opened sheet is searched for.
        auto* panel = new LossCausesPanel(_f->context(), 30, _host.get());
        panel->show();
        QTRY_VERIFY(shownChild<QWidget>(panel, "loss-skin"));
        QWidget* row = shownChild<QWidget>(panel, "loss-skin");
        // Clicks 4 pixels from the right edge, away from the text at the start, to show that the
        // row takes clicks along its whole width.
        QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(row->width() - 4, row->height() / 2));
        QTRY_VERIFY(_host->findChild<QWidget*>("skin-dive-sheet"));
        QTRY_VERIFY(lastRequest(*_rest.server, "GET", "/accounts/trade-rounds"));
        QCOMPARE(lastRequest(*_rest.server, "GET", "/accounts/trade-rounds")->queryValue("marketHashName").value_or(QString()),
                 QStringLiteral("Skin 0"));
    }

    void aFedPanelAsksNothing() {
        // With a report passed in, the totals are there right after construction, so no QTRY wait
        // is needed. A later setDays must not start a load either.
        LossCausesPanel panel(_f->context(), 30, LossCauseReport::fromJson(lossReport(lossOneTotal(), lossSkins(2))));
        QVERIFY(shownChild<QWidget>(&panel, "loss-total"));
        panel.setDays(7);
        // Lets work queued by setDays run before the requests are counted.
        QCoreApplication::processEvents();
        QCOMPARE(_rest.server->count("GET", "/accounts/loss-causes"), 0);
    }
};

// The moc include that follows is needed because the Q_OBJECT class is declared in this .cpp and
// not in a header.
QUANDREL_TEST(TstLossCausesPanel);
#include "tst_loss_causes_panel.moc"
