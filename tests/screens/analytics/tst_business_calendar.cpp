// The business report's profit calendar: where the days stand in the weeks, the cell size, the
// colour of a day, the scale, the best and worst day, the bars and their caption, what hovering
// a day shows, and calendars the server should never send (unreadable days, 10 000 days, odd
// currency codes).
#include <QHelpEvent>
#include <QToolTip>
#include <QtTest>

#include "report_screen_support.h"
#include "screens/analytics/business_calendar.h"
#include "shell/cards/chart_view.h"
#include "theme/app_theme.h"
#include "utils/money_text.h"

using namespace quandrel;
using namespace quandrel::test;

namespace {

// Consecutive days from an ISO date; profits and sales by index.
std::vector<CalendarDay> calDays(const QString& first, int count, const std::function<qint64(int)>& profit = {},
                                 const std::function<qint64(int)>& sold = {}) {
    // A function left out gives every day zero profit and one sale, so by default each day counts
    // as a day with sales. A count of 0 gives an empty calendar, and addDays carries the dates
    // over month ends.
    std::vector<CalendarDay> out;
    const QDate start = QDate::fromString(first, Qt::ISODate);
    for (int i = 0; i < count; ++i) {
        CalendarDay d;
        d.day = start.addDays(i).toString(Qt::ISODate);
        d.profitMinor = profit ? profit(i) : 0;
        d.sold = sold ? sold(i) : 1;
        out.push_back(d);
    }
    return out;
}

// Takes a complete demo report and replaces only its calendar and currency, so a test varies just
// these two. The days are taken by value and moved in, which lets a caller pass a temporary or
// keep its own copy.
BusinessReport calReport(std::vector<CalendarDay> days, const QString& currency = QStringLiteral("RUB")) {
    BusinessReport r = BusinessReport::fromJson(demoAnswer("GET /accounts/business"));
    r.calendar = std::move(days);
    r.currency = currency;
    return r;
}

// Turns the UTF-8 Cyrillic literals of the expected texts into QString.
QString calU(const char* s) { return QString::fromUtf8(s); }
// Expected amounts go through moneyText as well, so these tests check which amount stands in a
// text and that it carries a sign, not how digits are grouped. It is fixed to roubles, the default
// currency of calReport.
QString calSm(qint64 minor) { return moneyText(minor, QStringLiteral("RUB"), {.showSign = true}); }

}  // namespace

// One section is alive at a time, held by _section. The heat map and chart pointers that the tests
// use belong to it as children, so they are valid only until the next show() or the cleanup after
// the test. The slots ending in _data supply the rows for the slot of the same name.
class TstBusinessCalendar final : public QObject {
    Q_OBJECT

    std::unique_ptr<QWidget> _section;

    // Builds the section, gives it a size, shows it and returns its heat map. The result is null
    // both when no section was built and when the section has no heat map, so a test that needs
    // the map verifies it first.
    BusinessHeatmap* show(const BusinessReport& r, int width = 600) {
        // The new section is built before reset destroys the previous one. Pointers taken from an
        // earlier show() dangle from here on.
        _section.reset(businessCalendar(r));
        if (!_section) return nullptr;
        _section->resize(width, 600);
        _section->show();
        // QVERIFY returns without a value when it fails, which does not compile in a function
        // returning a pointer, hence the void lambda. A failure is still recorded, but show()
        // itself carries on.
        [&] { QVERIFY(QTest::qWaitForWindowExposed(_section.get())); }();
        return _section->findChild<BusinessHeatmap*>(QStringLiteral("biz-heatmap"));
    }

private Q_SLOTS:
    void initTestCase() {
        prepareReportsOnce();
        // Set before any section is built; dayColours takes its expected colours from this same
        // current theme.
        AppTheme::setCurrent(AppTheme::dark());
    }
    // Qt Test runs this after every test function and data row, also after a failed check, so no
    // window is left for the next one.
    void cleanup() { _section.reset(); }

    // The weeks a calendar needs and which cells of the first and last column stay blank.
    void grid_data() {
        QTest::addColumn<QString>("first");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("weekday");
        QTest::addColumn<int>("weeks");
        QTest::addColumn<int>("blankBefore");
        QTest::addColumn<int>("blankAfter");
        // 2026-03-02 is a Monday, 2026-03-01 a Sunday.
        QTest::newRow("30 from a Monday") << "2026-03-02" << 30 << 1 << 5 << 0 << 5;
        // The worst case for a short calendar: a Sunday is the seventh row, so 6 blanks + 30 days
        // = 36 cells, which need 6 columns of 7, and 42 - 36 leaves 6 blank at the end.
        QTest::newRow("30 from a Sunday") << "2026-03-01" << 30 << 7 << 6 << 6 << 6;
        // Exactly one full week must not open a second, empty column.
        QTest::newRow("7 from a Monday") << "2026-03-02" << 7 << 1 << 1 << 0 << 0;
        QTest::newRow("1 on a Wednesday") << "2026-03-04" << 1 << 3 << 1 << 2 << 4;
        // 3 blanks before Thursday + 90 days = 93 cells, so 14 columns with 98 cells and 5 left
        // over.
        QTest::newRow("90 from a Thursday") << "2026-09-17" << 90 << 4 << 14 << 3 << 5;
    }
    void grid() {
        QFETCH(QString, first);
        QFETCH(int, count);
        QFETCH(int, weekday);
        QFETCH(int, weeks);
        QFETCH(int, blankBefore);
        QFETCH(int, blankAfter);
        const auto g = heatmapGrid(calDays(first, count));
        QVERIFY(g);
        QCOMPARE(g->firstWeekday, weekday);
        QCOMPARE(g->weeks, weeks);
        int before = 0;
        // Counts down from the top of the first column to the first cell with a day. The bound of
        // 7 ends the loop even if the column is wholly blank.
        for (int r = 0; r < 7 && !g->dayAt(0, r, count); ++r) ++before;
        int after = 0;
        // The same count upwards from the bottom of the last column.
        for (int r = 6; r >= 0 && !g->dayAt(weeks - 1, r, count); --r) ++after;
        QCOMPARE(before, blankBefore);
        QCOMPARE(after, blankAfter);
        // Every day has exactly one cell, in calendar order down the columns.
        int next = 0;
        for (int w = 0; w < weeks; ++w)
            for (int r = 0; r < 7; ++r)
                if (const auto i = g->dayAt(w, r, count)) QCOMPARE(*i, next++);
        // The walk above catches a gap or a repeated day, but would pass if the last days had no
        // cell; reaching the count rules that out.
        QCOMPARE(next, count);
    }

    void cellSize_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("weeks");
        QTest::addColumn<int>("cell");
        // The room left for each week would be under 8 pixels, so the lower bound decides and the
        // columns may run past the width.
        QTest::newRow("very narrow stays at 8") << 60 << 5 << 8;
        QTest::newRow("very wide stops at 30") << 4000 << 5 << 30;
        // The width is 137: less 22, and less 3 for each of the 5 weeks, 100 remain, which is 20 a
        // week.
        QTest::newRow("in between") << 22 + 5 * 3 + 5 * 20 << 5 << 20;
        // 420 - 22 - 14 × 3 = 356, and 356 / 14 is about 25.4: the size is rounded down, so the
        // columns still fit.
        QTest::newRow("90 days at 420") << 420 << 14 << 25;
        // The gaps alone, 1430 × 3, exceed the width, so the remainder is negative; the lower
        // bound must hold here too.
        QTest::newRow("10 000 days") << 1280 << 1430 << 8;
    }
    void cellSize() {
        QFETCH(int, width);
        QFETCH(int, weeks);
        QFETCH(int, cell);
        QCOMPARE(heatmapCellSize(width, weeks), cell);
    }

    // Opacity 0.18 + 0.72 × intensity, the intensity at least 0.12 for a day with sales.
    void opacity_data() {
        QTest::addColumn<qint64>("profit");
        QTest::addColumn<qint64>("scale");
        QTest::addColumn<double>("opacity");
        // Intensity 0 is raised to 0.12: 0.18 + 0.72 × 0.12 = 0.2664, so a day that sold without
        // profit stays visible.
        QTest::newRow("zero profit, faintest") << qint64(0) << qint64(5000) << 0.2664;
        QTest::newRow("the largest, full") << qint64(5000) << qint64(5000) << 0.9;
        QTest::newRow("the largest loss, full") << qint64(-5000) << qint64(5000) << 0.9;
        QTest::newRow("half") << qint64(2500) << qint64(5000) << 0.18 + 0.72 * 0.5;
        // 9000 / 5000 is 1.8, capped at 1, which keeps the opacity at 0.9.
        QTest::newRow("past the scale") << qint64(9000) << qint64(5000) << 0.9;
        // The least qint64 has no positive counterpart, so negating it in 64 bits would overflow.
        // The result must still be the full opacity.
        QTest::newRow("the least amount there is") << std::numeric_limits<qint64>::min()
                                                   << std::numeric_limits<qint64>::max() << 0.9;
    }
    void opacity() {
        QFETCH(qint64, profit);
        QFETCH(qint64, scale);
        QFETCH(double, opacity);
        QVERIFY(qAbs(heatmapOpacity(profit, scale) - opacity) < 1e-9);
    }

    void scale_data() {
        QTest::addColumn<QList<qint64>>("profits");
        QTest::addColumn<qint64>("scale");
        // With no profit at all the scale is 1 and not 0, so it can always be divided by.
        QTest::newRow("all zero") << QList<qint64>{0, 0, 0} << qint64(1);
        QTest::newRow("a loss is the largest") << QList<qint64>{1200, -3400, 900} << qint64(3400);
        // The magnitude of the least qint64 is one more than the largest can hold, so the scale
        // stops at the largest.
        QTest::newRow("the least amount") << QList<qint64>{std::numeric_limits<qint64>::min(), 5}
                                          << std::numeric_limits<qint64>::max();
    }
    void scale() {
        QFETCH(QList<qint64>, profits);
        QFETCH(qint64, scale);
        const auto days = calDays("2026-03-02", int(profits.size()), [&](int i) { return profits[i]; });
        QCOMPARE(heatmapScale(days), scale);
    }

    // A day without sales is the empty track whatever its profit; a day with sales is green or red.
    void dayColours() {
        // Zero, gain and loss with sales, then the largest profit on a day that sold nothing.
        auto days = calDays("2026-03-02", 4, [](int i) { return QList<qint64>{0, 5000, -2500, 7000}[i]; },
                            [](int i) { return QList<qint64>{3, 2, 1, 0}[i]; });
        BusinessHeatmap* map = show(calReport(days));
        QVERIFY(map);
        const AppTheme& t = AppTheme::current();
        // The scale is 7000, from the day without sales: the scale looks at profit alone, and only
        // the colour depends on sales.
        QCOMPARE(map->scale(), qint64(7000));
        QColor gain = t.shown(tone::green);
        gain.setAlphaF(0.2664);
        // rgb() leaves the alpha out, so the hue is compared here and the opacity on its own
        // below, with room for the rounding of a stored alpha. Zero profit counts as green.
        QCOMPARE(map->cellColor(0).rgb(), gain.rgb());
        QVERIFY(qAbs(map->cellColor(0).alphaF() - 0.2664) < 0.01);
        QCOMPARE(map->cellColor(2).rgb(), t.shown(tone::red).rgb());
        QCOMPARE(map->cellColor(3), t.role(t.surfaceContainerHighest));
    }

    // Hovering a day names it with its sales and profit, or says it had none.
    void hoverTips() {
        auto days = calDays("2026-05-03", 3, [](int i) { return QList<qint64>{1250, 0, -870}[i]; },
                            [](int i) { return QList<qint64>{2, 0, 1}[i]; });
        BusinessHeatmap* map = show(calReport(days));
        QVERIFY(map);
        QCOMPARE(map->tipFor(0), calU("3 мая: 2 прод., ") + calSm(1250));
        QCOMPARE(map->tipFor(1), calU("4 мая: продаж не было"));
        QCOMPARE(map->tipFor(2), calU("5 мая: 1 прод., ") + moneyText(-870, "RUB", {.showSign = true}));
        // The point is asked from the map instead of being written as pixels, so the test holds
        // for whatever cell size the width gives. dayAtPoint must lead back to the same day.
        const QPoint at = map->cellCentre(2);
        QCOMPARE(map->dayAtPoint(at), std::optional<int>(2));
        QCOMPARE(map->dayAtPoint(QPoint(2, 2)), std::nullopt);  // the label column
        // Sent directly, so the test need not wait for a real mouse to rest. The event carries the
        // place both within the map and on the screen.
        QHelpEvent help(QEvent::ToolTip, at, map->mapToGlobal(at));
        QCoreApplication::sendEvent(map, &help);
        QTRY_COMPARE(QToolTip::text(), map->tipFor(2));
    }

    // The bars: one per day in major units, captioned with the currency's sign.
    void chart_data() {
        QTest::addColumn<QString>("currency");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<double>("first");
        // 1250 minor units are 12.5 roubles at a factor of 100, but 1.25 in the currencies below,
        // whose factor is 1000.
        QTest::newRow("roubles") << "RUB" << calU("Прибыль по дням, ₽") << 12.5;
        QTest::newRow("dollars") << "USD" << calU("Прибыль по дням, $") << 1.25;
        QTest::newRow("euros") << "EUR" << calU("Прибыль по дням, €") << 1.25;
        // A code without a known sign is captioned with the code itself.
        QTest::newRow("another code") << "KZT" << calU("Прибыль по дням, KZT") << 1.25;
    }
    void chart() {
        QFETCH(QString, currency);
        QFETCH(QString, caption);
        QFETCH(double, first);
        // The heat map is not needed here; the chart is looked up in the section that show()
        // leaves in _section.
        show(calReport(calDays("2026-03-02", 3, [](int) { return 1250; }), currency));
        auto* bars = _section->findChild<AnswerChart*>(QStringLiteral("biz-calendar-chart"));
        QVERIFY(bars);
        QVERIFY(bars->line().bars);
        QCOMPARE(bars->line().caption, caption);
        QVERIFY(bars->line().labels.isEmpty());
        QCOMPARE(bars->line().points.size(), 3);
        QCOMPARE(bars->line().points.first(), first);
    }

    // The line under the bars: the best day (the earliest of equal ones), the worst only when it
    // lost, and how many days had sales.
    void bestAndWorst_data() {
        QTest::addColumn<QList<qint64>>("profits");
        QTest::addColumn<QList<qint64>>("sold");
        QTest::addColumn<QString>("best");
        QTest::addColumn<QString>("worst");
        QTest::addColumn<QString>("count");
        QTest::newRow("every day earned") << QList<qint64>{1000, 3000, 2000} << QList<qint64>{1, 1, 1}
                                          << calU("Лучший день: 3 мар, ") + calSm(3000) << QString()
                                          << calU("Дней с продажами: 3 из 3");
        // The best day can be a loss: -1000 on 2 March is the highest of the three.
        QTest::newRow("all lost") << QList<qint64>{-1000, -3000, -2000} << QList<qint64>{1, 1, 1}
                                  << calU("Лучший день: 2 мар, ") + calSm(-1000) << calU("Худший: 3 мар, ") + calSm(-3000)
                                  << calU("Дней с продажами: 3 из 3");
        QTest::newRow("two equal best, the earlier") << QList<qint64>{3000, -500, 3000} << QList<qint64>{1, 2, 1}
                                                     << calU("Лучший день: 2 мар, ") + calSm(3000)
                                                     << calU("Худший: 3 мар, ") + calSm(-500)
                                                     << calU("Дней с продажами: 3 из 3");
        // The loss of 9000 would be the worst day, but that day sold nothing, so only 3 March is
        // considered and no worst day is named.
        QTest::newRow("a day without sales is neither") << QList<qint64>{-9000, 1000, 0} << QList<qint64>{0, 1, 0}
                                                        << calU("Лучший день: 3 мар, ") + calSm(1000) << QString()
                                                        << calU("Дней с продажами: 1 из 3");
        // Without a day with sales all three labels are expected to be empty.
        QTest::newRow("no sales at all") << QList<qint64>{0, 0} << QList<qint64>{0, 0} << QString() << QString()
                                         << QString();
        // A sold count of -3 is treated like 0, so one day of two had sales.
        QTest::newRow("negative counts are no sales") << QList<qint64>{500, 700} << QList<qint64>{-3, 1}
                                                      << calU("Лучший день: 3 мар, ") + calSm(700) << QString()
                                                      << calU("Дней с продажами: 1 из 2");
    }
    void bestAndWorst() {
        QFETCH(QList<qint64>, profits);
        QFETCH(QList<qint64>, sold);
        QFETCH(QString, best);
        QFETCH(QString, worst);
        QFETCH(QString, count);
        BusinessHeatmap* map = show(calReport(calDays("2026-03-02", int(profits.size()), [&](int i) { return profits[i]; },
                                                      [&](int i) { return sold[i]; })));
        QCOMPARE(shownLabel(_section.get(), "biz-best-day"), best);
        QCOMPARE(shownLabel(_section.get(), "biz-worst-day"), worst);
        QCOMPARE(shownLabel(_section.get(), "biz-days-with-sales"), count);
        // Heat map and bars stay whatever the line shows.
        QVERIFY(map);
        QVERIFY(_section->findChild<AnswerChart*>(QStringLiteral("biz-calendar-chart")));
    }

    // A null result tells the caller to add nothing; show() passes the same null on.
    void emptyCalendarTakesNoRoom() { QVERIFY(!businessCalendar(calReport({}))); }

    // A first day that does not read as a date leaves the heat map out, the bars and the line stay;
    // an unreadable later day keeps its place as a cell.
    void unreadableDays() {
        auto days = calDays("2026-03-02", 5, [](int i) { return 100 * (i + 1); });
        // The first day decides the weekday that the grid starts on, so without it no cell can be
        // placed.
        days[0].day = QStringLiteral("someday");
        show(calReport(days));
        QVERIFY(!_section->findChild<BusinessHeatmap*>());
        auto* bars = _section->findChild<AnswerChart*>(QStringLiteral("biz-calendar-chart"));
        QVERIFY(bars);
        QCOMPARE(bars->line().points.size(), 5);
        // Profits are 100 to 500, so the fifth day, 6 March, is best; an unreadable neighbour does
        // not disturb the line.
        QCOMPARE(shownLabel(_section.get(), "biz-best-day"), calU("Лучший день: 6 мар, ") + calSm(500));
        days = calDays("2026-03-02", 5, [](int i) { return 100 * (i + 1); });
        // Shaped like an ISO date, but month 13 does not exist. Places are counted from the first
        // day, so this cell stays third and its tip shows the text as received.
        days[2].day = QStringLiteral("2026-13-40");
        BusinessHeatmap* map = show(calReport(days));
        QVERIFY(map);
        QCOMPARE(map->grid().weeks, 1);
        QCOMPARE(map->tipFor(2), calU("2026-13-40: 1 прод., ") + calSm(300));
    }

    // Ten thousand days make a heat map of narrowest cells that paints, columns past the width not
    // drawn; the bars have one point a day.
    void tenThousandDays() {
        BusinessHeatmap* map = show(calReport(calDays("2000-01-03", 10000, [](int i) { return (i % 7 - 3) * 1000; })), 1280);
        QVERIFY(map);
        // 2000-01-03 is a Monday, so no cell is blank before it: 10 000 / 7 is 1428.6, rounded up
        // to 1429 columns.
        QCOMPARE(map->grid().weeks, 1429);
        QCOMPARE(map->cellSize(), 8);
        // The columns would need over 11 000 pixels; the section must not grow to hold them.
        QVERIFY(_section->width() <= 1280);
        // grab() paints the map at once, so the drawing code really runs over this calendar.
        QImage shot = map->grab().toImage();
        QVERIFY(!shot.isNull());
        QCOMPARE(_section->findChild<AnswerChart*>(QStringLiteral("biz-calendar-chart"))->line().points.size(), 10000);
    }

    // Fifty currency codes the app does not know: each builds, captioned with its own code.
    void manyCurrencies() {
        for (int i = 0; i < 50; ++i) {
            // Padded to two digits, C00 to C49, so every round has a different code.
            const QString code = QStringLiteral("C%1").arg(i, 2, 10, QLatin1Char('0'));
            // Never shown and owned by the loop, so each section is gone before the next is built.
            std::unique_ptr<QWidget> section(businessCalendar(calReport(calDays("2026-03-02", 7, [](int) { return 10; }), code)));
            QVERIFY(section);
            auto* bars = section->findChild<AnswerChart*>(QStringLiteral("biz-calendar-chart"));
            QCOMPARE(bars->line().caption, calU("Прибыль по дням, ") + code);
        }
    }
};

QUANDREL_TEST(TstBusinessCalendar);
#include "tst_business_calendar.moc"
