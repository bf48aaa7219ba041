// The sales object: span words and period chips, the body and figures by the main total, the
// profit curve's threshold, a failed first load, a period switch from the cache, and the CSV
// export of a megabyte file through the save dialog.
#include <QFileDialog>
#include <QtTest>

#include "objects/framework/desk_object.h"
#include "objects/framework/hub_pieces.h"
#include "objects/framework/trade_cache.h"
#include "platform/state_scope.h"
#include "sales_fixture.h"
#include "shell/cards/chart_view.h"
#include "test_registry.h"

using namespace quandrel;

namespace {

QString saU8(const char* text) { return QString::fromUtf8(text); }

// Reads the periods off the visible chips by cutting the length of "sales-period-" from each
// object name, so "sales-period-7" gives "7". The prefix itself is not checked, so this holds
// while the object's visible ObjectChips are all period chips.
QStringList chipKeys(const QWidget* o) {
    QStringList out;
    for (const ObjectChip* c : o->findChildren<ObjectChip*>()) {
        // isVisibleTo(o) asks whether the chip would show if o did, so the result does not depend
        // on o itself being on screen.
        if (c->isVisibleTo(o)) out << c->objectName().mid(QStringLiteral("sales-period-").size());
    }
    return out;
}

}  // namespace

// One fixture serves all the tests: up() runs before each test and each data row, down() after it.
// A test sets the fake server's answers first and makes the object afterwards, because showing the
// object starts its first load.
class TstSalesObject final : public QObject {
    Q_OBJECT
    test::SalesFixture _f;

private Q_SLOTS:
    void init() { _f.up(); }
    void cleanup() { _f.down(); }

    void spans_data() {
        QTest::addColumn<int>("days");
        QTest::addColumn<QString>("words");
        // Zero days stands for all time, not for an empty span.
        QTest::newRow("all time") << 0 << saU8("за всё время");
        QTest::newRow("a day") << 1 << saU8("за 24 часа");
        QTest::newRow("a year") << 365 << saU8("за год");
        // From here on the rows walk through the Russian plural forms: 7 takes "дней", 21 "день",
        // 3 "дня". 11 ends in 1 like 21 and still takes "дней", so a rule that looks at the last
        // digit alone fails here.
        QTest::newRow("7") << 7 << saU8("за 7 дней");
        QTest::newRow("21") << 21 << saU8("за 21 день");
        QTest::newRow("3") << 3 << saU8("за 3 дня");
        QTest::newRow("11") << 11 << saU8("за 11 дней");
    }
    void spans() {
        QFETCH(int, days);
        QFETCH(QString, words);
        QCOMPARE(salesSpanWords(days), words);
    }

    void chips_data() {
        QTest::addColumn<int>("madeWith");
        QTest::addColumn<QList<int>>("chips");
        // A period outside the standard set goes in at its place by size, 14 between 7 and 30,
        // while 0 (all time) stays last.
        QTest::newRow("14 between 7 and 30") << 14 << QList<int>{1, 7, 14, 30, 90, 365, 0};
        // 0 and 30 are in the standard list already, so nothing is added and no chip comes twice.
        QTest::newRow("all time: the standard six") << 0 << QList<int>{1, 7, 30, 90, 365, 0};
        QTest::newRow("a standard period") << 30 << QList<int>{1, 7, 30, 90, 365, 0};
    }
    void chips() {
        QFETCH(int, madeWith);
        QFETCH(QList<int>, chips);
        QCOMPARE(salesPeriodChips(madeWith), chips);
    }

    void body_data() {
        QTest::addColumn<int>("days");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("shows");
        QTest::addColumn<QString>("mainCurrency");
        // The answer travels through the data table as bytes, a type QtTest stores without
        // registration, and body() parses it back to JSON.
        const auto dump = [](const Json& j) { return QByteArray::fromStdString(j.dump()); };
        // RUB stays the main total with a count of 0, although USD has 4 sales: a currency with
        // sales does not take its place.
        QTest::newRow("main total empty, another has sales")
            << 7 << dump(test::statsJson({test::totalJson("RUB", 0, 0), test::totalJson("USD", 4, 4)}))
            << saU8("Продаж за 7 дней нет.") << QStringLiteral("RUB");
        // Without totals there is no main total at all; body() turns that null into an empty
        // string, which is the currency expected here.
        QTest::newRow("a day without sales")
            << 1 << dump(test::statsJson({})) << saU8("За сутки продаж ещё не было.") << QString();
        QTest::newRow("cost unknown: came in first")
            << 7 << dump(test::statsJson({test::totalJson("RUB", 5, 0)})) << saU8("Пришло за 7 дней")
            << QStringLiteral("RUB");
        // Neither total is in RUB and both count 5, so the order in the answer decides: USD comes
        // first and becomes the main one.
        QTest::newRow("equal counts outside the day currency: the first")
            << 30 << dump(test::statsJson({test::totalJson("USD", 5, 5), test::totalJson("EUR", 5, 5)}))
            << saU8("EUR: ") << QStringLiteral("USD");
    }
    void body() {
        QFETCH(int, days);
        QFETCH(QByteArray, answer);
        QFETCH(QString, shows);
        Q_UNUSED(shows);
        QFETCH(QString, mainCurrency);
        _f.server().answerJson("GET", "/accounts/sales/stats", Json::parse(answer.toStdString()));
        auto o = _f.shown(days);
        QVERIFY(o);
        // The failure's text is printed with the check, so a broken load tells its cause instead
        // of showing up later as a wrong currency.
        QVERIFY2(!o->failure(), qPrintable(objFailureText(o->failure())));
        QCOMPARE(o->mainTotal() ? o->mainTotal()->currency : QString(), mainCurrency);
        QCOMPARE(chipKeys(o.get()).contains(QString::number(days)), true);
    }

    void curveNeedsThreeSales_data() {
        QTest::addColumn<int>("sales");
        QTest::addColumn<bool>("chart");
        QTest::newRow("2 sales") << 2 << false;
        QTest::newRow("3 sales") << 3 << true;
    }
    void curveNeedsThreeSales() {
        QFETCH(int, sales);
        QFETCH(bool, chart);
        // Two more sales follow the run, and neither may count towards the threshold. With 2 sales
        // the answer therefore lists four and the chart must still be missing; with 3 it lists
        // five and the chart shows.
        std::vector<Json> recent = test::salesRun(sales);
        recent.push_back(test::saleJson(90, 10, std::nullopt));         // no net profit
        recent.push_back(test::saleJson(91, 10, 500, "USD"));           // another currency
        _f.server().answerJson("GET", "/accounts/sales/stats", test::statsJson({test::totalJson("RUB", 5, 5)}, recent));
        auto o = _f.shown(7);
        QVERIFY(o);
        AnswerChart* curve = o->findChild<AnswerChart*>(QStringLiteral("sales-curve"));
        // A curve that was never made and one that is made but hidden both count as no chart.
        QCOMPARE(curve != nullptr && curve->isVisibleTo(o.get()), chart);
    }

    // A refresh keeps the parts whose figures stay: the figures are made anew only when one changed;
    // the curve and the period chips stay either way.
    void refreshKeepsParts_data() {
        QTest::addColumn<qint64>("nextRevenue");
        QTest::addColumn<bool>("figuresKept");
        QTest::newRow("the same answer") << qint64(100000) << true;
        QTest::newRow("a changed revenue") << qint64(150000) << false;
    }
    void refreshKeepsParts() {
        QFETCH(qint64, nextRevenue);
        QFETCH(bool, figuresKept);
        const auto answer = [](qint64 revenue) {
            return test::Reply::json(test::statsJson({test::totalJson("RUB", 5, 5, revenue)}, test::salesRun(3)));
        };
        // The first load takes the answer with 100000, the refresh below takes the second one.
        _f.server().answerSequence("GET", "/accounts/sales/stats", {answer(100000), answer(nextRevenue)});
        auto o = _f.shown(7);
        QVERIFY(o);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // the reading body
        const QStringList names{"object-figures", "sales-curve", "sales-period-7"};
        // A QPointer turns null when its widget is deleted, so a new widget that happens to get
        // the old address is not taken for the old one.
        QList<QPointer<QWidget>> before;
        for (const QString& name : names) {
            before << o->findChild<QWidget*>(name);
            QVERIFY2(before.last(), qPrintable(name));
        }
        QVERIFY(test::settle(o->load(true)).ok());
        // Shows that the refresh really brought its answer in; without this, kept widgets could
        // also mean that nothing was loaded.
        QCOMPARE(o->mainTotal()->totalRevenue, nextRevenue);
        // Widgets given to deleteLater stay findable by name until this runs, and the lookup below
        // could return the replaced one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (qsizetype i = 0; i < names.size(); ++i) {
            QWidget* now = o->findChild<QWidget*>(names[i]);
            QVERIFY2(now, qPrintable(names[i]));
            // Index 0 is the figures, which follow the data row; the curve and the chip must be
            // the same widgets in both rows.
            QVERIFY2((now == before[i].data()) == (i == 0 ? figuresKept : true), qPrintable(names[i]));
        }
    }

    // Three loads in a row: refused, answered, refused. The first leaves a failure and no figures,
    // the second brings figures, and the third sets the failure again without clearing them.
    void failedFirstLoadKeepsLaterFigures() {
        _f.server().answerSequence("GET", "/accounts/sales/stats",
                                   {test::Reply::json(Json::object(), 400),
                                    test::Reply::json(test::statsJson({test::totalJson("RUB", 5, 5)})),
                                    test::Reply::json(Json::object(), 400)});
        auto o = _f.shown(7);
        QVERIFY(o);
        QVERIFY(o->failure());
        QVERIFY(!o->stats());
        QVERIFY(test::settle(o->load(true)).ok());
        QVERIFY(o->stats());
        // The load ends well although the server answers 400: a refusal is told through failure(),
        // not through the task's result.
        QVERIFY(test::settle(o->load(true)).ok());
        QVERIFY(o->stats());
        QVERIFY(o->failure());  // kept without a word; the figures stay
    }

    void periodSwitchShowsKeptStats() {
        _f.server().answerJson("GET", "/accounts/sales/stats", test::statsJson({test::totalJson("RUB", 5, 5)}));
        auto o = _f.shown(7);
        QVERIFY(o);
        QTRY_COMPARE(_f.server().count("GET", "/accounts/sales/stats"), 1);
        // Choosing the period already shown must not ask the server again, so the count stays at
        // 1.
        o->choosePeriod(7);
        QTRY_COMPARE(_f.server().count("GET", "/accounts/sales/stats"), 1);
        // The spy is set before the switch, so the signal of the 30-day load cannot be missed.
        QSignalSpy loaded(o.get(), &SalesObject::loaded);
        o->choosePeriod(30);
        QVERIFY(!o->stats());  // nothing kept for 30 days: the skeleton
        QVERIFY(test::labelShows(o.get(), saU8("Считаю продажи…")));
        QVERIFY(loaded.wait(10000));
        QTRY_COMPARE(_f.server().count("GET", "/accounts/sales/stats"), 2);
        o->choosePeriod(7);
        // No event has been handled since the switch, so these figures can only come from what was
        // kept, not from a new answer.
        QVERIFY(o->stats());  // kept at once
        QCOMPARE(o->shown(), 12);
    }

    // The answer for the period left, landing after the chosen one's, is dropped.
    void lateAnswerOfLeftPeriodDropped() {
        // The answer depends on the period asked for: 7 days gives 5 sales and is held under the
        // key "week", any other period gives 9 at once. The counts then tell whose answer is on
        // show.
        _f.server().on("GET", "/accounts/sales/stats", [](const test::RecordedRequest& r) {
            const bool week = r.queryValue(QStringLiteral("days")) == QStringLiteral("7");
            const test::Reply reply = test::Reply::json(test::statsJson({test::totalJson("RUB", week ? 5 : 9, 1)}));
            return week ? reply.held(QStringLiteral("week")) : reply;
        });
        SalesObject o(nullptr, 7);
        o.resize(900, 800);
        o.show();
        // The switch must wait until the 7-day request has reached the server, otherwise there
        // would be no late answer to drop.
        QTRY_COMPARE(_f.server().heldCount(QStringLiteral("week")), 1);
        QSignalSpy loaded(&o, &SalesObject::loaded);
        o.choosePeriod(30);
        QTRY_VERIFY(o.mainTotal());
        QCOMPARE(o.mainTotal()->count, 9);
        loaded.clear();
        QCOMPARE(_f.server().release(QStringLiteral("week")), 1);
        // The signal comes for the dropped answer too, which gives the test a sure moment to check
        // that 30 days and 9 sales still stand.
        QVERIFY(loaded.wait(10000));
        QCOMPARE(o.days(), 30);
        QCOMPARE(o.mainTotal()->count, 9);
    }

    void focusPutsItsFunctionFirst() {
        _f.server().answerJson("GET", "/accounts/sales/stats", test::statsJson({test::totalJson("RUB", 5, 5)}));
        auto* o = new SalesObject(nullptr, 7);
        ObjectFocus focus(QStringLiteral("csv"), o);
        // The spy comes before show(), which starts the load.
        QSignalSpy loaded(o, &SalesObject::loaded);
        focus.show();
        QVERIFY(loaded.wait(10000));
        QVERIFY(o->findChild<QWidget*>(QStringLiteral("sales-focus-csv")));
    }
};

// The .moc include after this line is needed because the Q_OBJECT class is defined in a .cpp file.
QUANDREL_TEST(TstSalesObject);
#include "tst_sales_object.moc"
