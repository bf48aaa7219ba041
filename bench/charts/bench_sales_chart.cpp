// The sales chart graph with a 720-bucket month chart and a 2,000-sale day chart at 1280 and
// 420 px: the paint of the line layer (p50), a cursor move with its repaint (p50) over 200 moves,
// and how often the line layer was drawn again while the cursor moved. Aims: paint ≤ 8 ms,
// cursor ≤ 1 ms, no line repaint; a missed aim makes the exit code 1.
#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "platform/paced_animation.h"
#include "widgets/skin_story/sales_chart_graph.h"

using namespace quandrel;

namespace {

const QDateTime kEnd(QDate(2026, 12, 15), QTime(6, 0));

SalesChart monthChart() {
    SalesChart c;
    c.period = ChartPeriod::month;
    c.from = kEnd.addDays(-30);
    c.to = kEnd;
    for (int i = 0; i < 720; ++i) {
        ChartBucket b;
        b.at = c.from.addSecs(qint64(i) * 3600);
        b.ms = 3600 * 1000;
        b.medianMinor = 230000 + (i * 37) % 4000;
        b.minMinor = b.medianMinor - 1800;
        b.maxMinor = b.medianMinor + 2100;
        b.count = 1 + i % 4;
        c.buckets.push_back(b);
    }
    c.ourAskMinor = 233900;
    c.rivalAskMinor = 233800;
    return c;
}

SalesChart dayChart() {
    SalesChart c;
    c.period = ChartPeriod::day;
    c.from = kEnd.addDays(-1);
    c.to = kEnd;
    for (int i = 0; i < 2000; ++i) c.sales.push_back({c.from.addMSecs(qint64(i) * 43200), 229000 + (i * 7919) % 6000});
    return c;
}

double p50(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    PacedAnimation::setMotionReduced(true);
    bool ok = true;
    const std::pair<const char*, SalesChart> charts[] = {{"month 720 buckets", monthChart()}, {"day 2000 sales", dayChart()}};
    for (const auto& [name, chart] : charts) {
        for (int width : {1280, 420}) {
            SalesChartGraph g(std::make_shared<const SalesChart>(chart), 210);
            g.resize(width, 230);
            g.show();
            // Measured only once the window is on screen: a paint before that is skipped.
            QElapsedTimer exposed;
            exposed.start();
            while ((!g.windowHandle() || !g.windowHandle()->isExposed()) && exposed.elapsed() < 5000)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            QCoreApplication::processEvents();
            std::vector<double> paint;
            for (int i = 0; i < 30; ++i) {
                g.setChart(std::make_shared<const SalesChart>(chart));  // a new object: the layer is drawn again
                QElapsedTimer t;
                t.start();
                g.repaint();
                paint.push_back(double(t.nsecsElapsed()) / 1e6);
            }
            const int before = g.linePaints();
            std::vector<double> cursor;
            for (int i = 0; i < 200; ++i) {
                const QPointF at(double(i * 7 % width), 80);
                QMouseEvent move(QEvent::MouseMove, at, g.mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
                QElapsedTimer t;
                t.start();
                QCoreApplication::sendEvent(&g, &move);
                QCoreApplication::sendPostedEvents();  // the pending partial repaints
                QCoreApplication::processEvents();
                cursor.push_back(double(t.nsecsElapsed()) / 1e6);
            }
            const int repaints = g.linePaints() - before;
            const double pp = p50(paint), cp = p50(cursor);
            std::printf("%-18s %5d px  paint p50 %6.2f ms  cursor p50 %6.3f ms  line repaints while moving %d\n", name,
                        width, pp, cp, repaints);
            ok = ok && pp <= 8 && cp <= 1 && repaints == 0;
        }
    }
    std::fflush(stdout);
    return ok ? 0 : 1;
}
