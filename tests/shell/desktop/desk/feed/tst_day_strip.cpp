// The day strip over the live store fed by the loopback fake server: its four figures before and
// after the day figures, the colour of the day's sign, the stale mark, the sales plural, the
// trace and what a tap opens.
#include <QtTest>

#include "feed_fixture.h"
#include "shell/desktop/desk/day_strip.h"
#include "test_registry.h"
#include "utils/money_text.h"
#include "widgets/kit/charts/light_trace.h"
#include "widgets/kit/neon_figures.h"

using namespace quandrel;
using namespace quandrel::test;

namespace {

// A missing key gives "none", so a failed comparison prints something readable.
QString stripValue(const QList<DayFigure>& figures, const char* key) {
    for (const DayFigure& f : figures)
        if (f.key == QLatin1String(key)) return f.value;
    return QStringLiteral("none");
}

// The result points into the list passed in, so it is valid only as long as that list lives.
const DayFigure* stripFigure(const QList<DayFigure>& figures, const char* key) {
    for (const DayFigure& f : figures)
        if (f.key == QLatin1String(key)) return &f;
    return nullptr;
}

}  // namespace

// init() gives each test row a fresh store with a full tick's answers queued but not loaded. A
// test may replace the sales answer with answerDay() and then has to tick before the store shows
// it.
class TstDayStrip final : public QObject {
    Q_OBJECT

    FeedFixture _f;
    FakeServer& server() { return _f.server(); }
    ShellLive& live() { return _f.store(); }

    // The count is passed twice, as the number of sales and as the number whose profit could be
    // worked out, so these answers cause no cost note. The tooltip test sets the two apart with 3
    // and 2.
    void answerDay(qint64 count, qint64 profit, const std::vector<Json>& recent = {}) {
        Json a = liveSales({liveTotal("RUB", count, 90000, profit, count, 0)});
        for (const Json& s : recent) a["recent"].push_back(s);
        server().answerJson("GET", "/accounts/sales/stats", a);
    }

private Q_SLOTS:
    void initTestCase() { RestFixture::prepareOnce(); }
    void init() { _f.fresh(); }
    void cleanup() { _f.done(); }

    // No tick has run at this point, so the store has no day figures. The strip still lists its
    // four entries, with a dash for each value and the muted colour for the profit.
    void beforeAnyFigures() {
        DayStrip strip(live(), {}, false, 60);
        const QList<DayFigure> figures = DayStrip::figures(live());
        QCOMPARE(figures.size(), 4);
        QCOMPARE(stripValue(figures, "day-profit"), QStringLiteral("—"));
        QCOMPARE(stripFigure(figures, "day-profit")->color.rgba(), tone::muted);
        QCOMPARE(stripValue(figures, "day-sales"), QStringLiteral("—"));
        QCOMPARE(stripFigure(figures, "day-sales")->label, QStringLiteral("продаж"));
        QCOMPARE(stripValue(figures, "day-balance"), QStringLiteral("—"));
        QCOMPARE(stripValue(figures, "day-hold"), QStringLiteral("—"));
        // No trace without the day's profit, whatever the height.
        QVERIFY(!strip.showsTrace());
    }

    // Russian picks the noun by the last digits: 1 and 21 take "продажа", 3 takes "продажи", and
    // 11 takes "продаж" although it ends in 1. A profit of zero is green, so red begins strictly
    // below zero.
    void profitSignAndSalesForm_data() {
        QTest::addColumn<qint64>("count");
        QTest::addColumn<qint64>("profit");
        QTest::addColumn<uint>("colour");
        QTest::addColumn<QString>("label");
        // The casts are needed because a row checks each value's type against its column, and a
        // plain int does not match a qint64 column.
        QTest::newRow("one sale at a loss") << qint64(1) << qint64(-8700) << uint(tone::red) << "продажа";
        QTest::newRow("three, nothing earned") << qint64(3) << qint64(0) << uint(tone::green) << "продажи";
        QTest::newRow("eleven in profit") << qint64(11) << qint64(55600) << uint(tone::green) << "продаж";
        QTest::newRow("twenty-one") << qint64(21) << qint64(100) << uint(tone::green) << "продажа";
    }
    void profitSignAndSalesForm() {
        QFETCH(qint64, count);
        QFETCH(qint64, profit);
        QFETCH(uint, colour);
        QFETCH(QString, label);
        answerDay(count, profit);
        _f.tick();
        const QList<DayFigure> figures = DayStrip::figures(live());
        QCOMPARE(stripValue(figures, "day-profit"), moneyText(profit, "RUB", {.showSign = true}));
        QCOMPARE(stripFigure(figures, "day-profit")->color.rgba(), QRgb(colour));
        QCOMPARE(stripValue(figures, "day-sales"), QString::number(count));
        QCOMPARE(stripFigure(figures, "day-sales")->label, label);
        // Balance and hold come from the fixture's standard tick answers, which answerDay() leaves
        // alone, so they are the same in each row.
        QCOMPARE(stripValue(figures, "day-balance"), moneyText(100000, "RUB"));
        QCOMPARE(stripValue(figures, "day-hold"), moneyText(0, "RUB"));
    }

    void staleFiguresSayTheirTime_data() {
        QTest::addColumn<int>("minutes");
        QTest::addColumn<QString>("label");
        QTest::newRow("fresh") << 9 << "за 24 часа";
        // The time is turned into local time as the label's is, so the expected text does not
        // depend on the zone of the machine running the test.
        QTest::newRow("fifteen minutes old")
            << 15 << QStringLiteral("за 24 часа · на ") + feedClock().toLocalTime().toString(QStringLiteral("HH:mm"));
    }
    void staleFiguresSayTheirTime() {
        QFETCH(int, minutes);
        QFETCH(QString, label);
        _f.tick();
        // Moving the clock without another tick ages the figures: the reading stays at 12:00 while
        // the present becomes 12:09 or 12:15. Nine minutes still count as fresh, fifteen do not.
        _f.clock = _f.clock.addSecs(minutes * 60);
        const QList<DayFigure> figures = DayStrip::figures(live());
        QCOMPARE(stripFigure(figures, "day-profit")->label, label);
    }

    void tooltipsTellWhatATapOpens() {
        answerDay(3, 12000);
        _f.tick();
        const QList<DayFigure> figures = DayStrip::figures(live());
        QCOMPARE(stripFigure(figures, "day-profit")->tooltip,
                 QStringLiteral("Чистая прибыль за последние 24 часа, после всех комиссий — открыть «Статистика продаж»"));
        QCOMPARE(stripFigure(figures, "day-hold")->tooltip,
                 QStringLiteral("Деньги продаж, которые маркет ещё держит — открыть «Балансы»"));
        // With part of the cost unknown, the profit tip carries the cost note.
        server().answerJson("GET", "/accounts/sales/stats", liveSales({liveTotal("RUB", 3, 90000, 12000, 2, 0)}));
        _f.tick();
        // The temporary list lives until the end of the full expression, so the pointer into it is
        // still valid when the tooltip is read.
        QVERIFY(stripFigure(DayStrip::figures(live()), "day-profit")->tooltip.contains(QStringLiteral(" (~ посчитано по 2 из 3")));
    }

    void tapOpensItsSection_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("opens");
        QTest::newRow("profit") << "day-profit" << "sales";
        QTest::newRow("sales") << "day-sales" << "sales";
        QTest::newRow("balance") << "day-balance" << "balances";
        QTest::newRow("hold") << "day-hold" << "balances";
        QTest::newRow("trace") << "day-trace" << "sales";
    }
    void tapOpensItsSection() {
        QFETCH(QString, key);
        QFETCH(QString, opens);
        answerDay(3, 12000);
        _f.tick();
        // Declared before the strip, since the strip's callback holds a reference to it and must
        // not outlive it.
        QStringList opened;
        DayStrip strip(live(), [&opened](const QString& id) { opened << id; }, false, 60);
        strip.resize(720, 200);
        strip.show();
        // Waits for the window to be exposed, so that the layout has given the parts their real
        // sizes before a centre is taken for the click.
        QVERIFY(QTest::qWaitForWindowExposed(&strip));
        auto* spot = strip.findChild<QWidget*>(key);
        QVERIFY(spot);
        QTest::mouseClick(spot, Qt::LeftButton, {}, spot->rect().center());
        QCOMPARE(opened, QStringList{opens});
    }

    void traceFollowsTheDayRun() {
        const QDateTime now = _f.clock;
        // The third sale is thirty hours old and falls outside the 24-hour window, so three sales
        // give two points.
        answerDay(3, 50000,
                  {feedSale("s1", "A", now.addSecs(-2 * 3600), 1000, 12000),
                   feedSale("s2", "B", now.addSecs(-20 * 3600), 1000, -2000),
                   feedSale("s3", "C", now.addSecs(-30 * 3600), 1000, 99999)});
        _f.tick();
        const TraceRun run = DayStrip::dayRun(live());
        QCOMPARE(run.points.size(), 2);
        // The part of the day the list does not show is where the line starts.
        QCOMPARE(run.baseMinor, 50000 - 12000 + 2000);
        // The run starts at 40000, drops to 38000 with the loss of 2000 twenty hours ago and rises
        // to 50000 with the gain of 12000, so it ends on the server's total for the day.
        QCOMPARE(run.lastMinor(), qint64(50000));
        QCOMPARE(run.from, now.addSecs(-24 * 3600));
        QCOMPARE(run.to, now);

        DayStrip strip(live(), {}, true, 48);
        QVERIFY(strip.showsTrace());
        QCOMPARE(strip.trace()->run().signature(), run.signature());
        // The profit is known here, so it is the height of 0 alone that leaves the trace out.
        DayStrip bare(live(), {}, false, 0);
        QVERIFY(!bare.showsTrace());
        QCOMPARE(DayStrip::traceLabels(), (QStringList{"−24 ч", "−18 ч", "−12 ч", "−6 ч", "сейчас"}));
    }

    // The desk keeps its strip when the plan's trace height changes: the trace is made anew at
    // the new height, as a new strip would make it, and goes at none.
    void traceTakesANewHeightInPlace() {
        answerDay(2, 3000);
        _f.tick();
        DayStrip strip(live(), {}, false, 40);
        QVERIFY(strip.showsTrace());
        strip.setTraceHeight(64);
        QCOMPARE(strip.traceHeight(), 64.0);
        QVERIFY(strip.showsTrace());
        DayStrip fresh(live(), {}, false, 64);
        QCOMPARE(strip.trace()->sizeHint(), fresh.trace()->sizeHint());
        // findChildren also finds hidden widgets and those waiting for deleteLater, so a count of
        // one shows that the old trace is really gone and not just out of sight.
        QCOMPARE(strip.findChildren<LightTrace*>().size(), 1);
        strip.setTraceHeight(0);
        QVERIFY(!strip.showsTrace());
        QVERIFY(!strip.findChild<LightTrace*>());
    }

    // The strip is made before any figures exist and must follow the store by itself: nothing here
    // calls the strip between the tick and the checks.
    void redrawsOnEveryNotice() {
        DayStrip strip(live(), {}, false, 40);
        QVERIFY(!strip.showsTrace());
        answerDay(2, 3000);
        _f.tick();
        QVERIFY(strip.showsTrace());
        auto* profit = strip.findChild<QWidget*>(QStringLiteral("day-profit"));
        QVERIFY(profit);
        QCOMPARE(profit->findChild<NeonFigure*>()->text(), moneyText(3000, "RUB", {.showSign = true}));
    }
};

QUANDREL_TEST(TstDayStrip);
#include "tst_day_strip.moc"
