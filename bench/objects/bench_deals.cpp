// The deals panel over a cached 500-row answer on the UI thread, at 1280 (the table) and 420 px
// (the cards): opened with 30 rows (p50, aim ≤ 40 ms), 20 rows more (≤ 25 ms), scrolled a frame at
// a time (≤ 8 ms) and «Сначала дешёвые» over the 500 rows (≤ 30 ms). Exits 1 when a figure misses
// its aim.
#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include "bench_frame.h"
#include "objects/deals/deals_fixture.h"
#include "objects/deals/deals_panel.h"
#include "platform/paced_animation.h"

using namespace quandrel;
using bench::BenchPage;
using bench::frame;
using bench::p50;
using bench::report;
using bench::waitExposed;

// One answer of 500 rows, set and warmed in initTestCase, serves both widths. Within a width the
// steps build on one another: the last panel opened is the one that grows, is scrolled and is then
// reordered.
class BenchDeals final : public QObject {
    Q_OBJECT
    test::DealsFixture _f;

    // The warm-up and the measured panels start from this same object, so that the panels ask for
    // what was cached.
    static DealsObject first30() {
        DealsObject d;
        d.first = 30;
        return d;
    }

private Q_SLOTS:
    void initTestCase() {
        PacedAnimation::setMotionReduced(true);
        _f.up();
        std::vector<Json> rows = test::manyDeals(500);
        // Profit runs from 100 to 599 and the expected sale from 20,000 to 21,497, both without
        // ties, so an order by either is fully determined.
        for (size_t i = 0; i < rows.size(); ++i) {
            rows[i]["netProfitMinor"] = 100 + qint64(i);
            rows[i]["expectedSaleMinor"] = 20'000 + qint64(i) * 3;
            // 167 rows (0, 3, … 498) are marked as arbitrage; the others keep what manyDeals()
            // gave them.
            if (i % 3 == 0) rows[i]["best"] = Json{{"kind", "arbitrage"}};
        }
        _f.server().answerJson("GET", test::kDealsPath, test::dealsAnswer(rows, 500));
        // The answer is cached once; every panel after opens from it.
        auto warm = _f.started(first30());
        QVERIFY(warm && warm->rows && warm->rows->size() == 500);
    }
    void cleanupTestCase() { _f.down(); }

    void deals() {
        for (int width : {1280, 420}) {
            BenchPage page(width);
            QScrollArea& area = page.area;
            std::vector<double> open;
            for (int i = 0; i < 11; ++i) {
                delete area.takeWidget();
                QCoreApplication::processEvents();
                // The wall clock fits here, as the open reads the cache and waits for nothing.
                QElapsedTimer t;
                t.start();
                auto* o = new DealsPanel(first30());
                area.setWidget(o);
                // Inside the clock on purpose: work the panel posts to the loop belongs to its
                // opening.
                QCoreApplication::processEvents();
                frame(area);
                open.push_back(double(t.nsecsElapsed()) / 1e6);
                // No wait comes before this check, so it also proves that the rows were there by
                // the first frame. It stands after the clock is read.
                QVERIFY(o->state().rows && o->state().rows->size() == 500);
            }
            report(QStringLiteral("deals, opened with 30 rows, %1 px").arg(width), p50(open), 40);

            auto* o = static_cast<DealsPanel*>(area.widget());
            // Turns the loop until the panel is idle, so that work left from the opening does not
            // land in a timed press.
            QTRY_VERIFY(!o->state().busy());
            std::vector<double> more;
            // At 20 rows a press, ten presses take the list from 30 rows to 230, so later presses
            // are measured on a longer list.
            for (int i = 0; i < 10; ++i) {
                QElapsedTimer t;
                t.start();
                o->showMore();
                frame(area);
                more.push_back(double(t.nsecsElapsed()) / 1e6);
            }
            report(QStringLiteral("deals, 20 rows more, %1 px").arg(width), p50(more), 25);
            // The new rows' heights reach the scroll bar over a few turns; the loop below needs
            // its final maximum.
            for (int i = 0; i < 5; ++i) {
                frame(area);
                QCoreApplication::processEvents();
            }
            std::vector<double> scroll;
            QScrollBar* bar = area.verticalScrollBar();
            // One frame for each 120 px: a maximum of 500 gives five, at 0 to 480. A maximum of 0
            // gives none, which the check below reports instead of a p50 of 0 that would meet the
            // aim.
            for (int y = 0; y < bar->maximum(); y += 120) {
                QElapsedTimer t;
                t.start();
                bar->setValue(y);
                frame(area);
                scroll.push_back(double(t.nsecsElapsed()) / 1e6);
            }
            QVERIFY2(!scroll.empty(), "the shown rows did not outgrow the view");
            report(QStringLiteral("deals, %1 rows scrolled, a frame, %2 px").arg(o->state().shown).arg(width), p50(scroll), 8);

            std::vector<double> cheap;
            for (int i = 0; i < 10; ++i) {
                QElapsedTimer t;
                t.start();
                // The two orders alternate, so that each round has to reorder the rows; picking
                // "cheap" twice running could leave nothing to do. The figure is thus the median
                // of both directions.
                o->state().chooseOrder(i % 2 ? QStringLiteral("dear") : QStringLiteral("cheap"));
                // Renders now, so that the rebuild falls inside the clock and not in a later turn.
                o->renderNow();
                frame(area);
                cheap.push_back(double(t.nsecsElapsed()) / 1e6);
            }
            report(QStringLiteral("deals, «Сначала дешёвые» over 500 rows, %1 px").arg(width), p50(cheap), 30);
        }
    }
};

int main(int argc, char** argv) { return quandrel::bench::runBench<BenchDeals>(argc, argv); }

#include "bench_deals.moc"
