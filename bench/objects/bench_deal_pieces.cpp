// The deals object's pieces on the UI thread: the opened row of the demo's richest deal built and
// painted at 1280 and 420 px (p50, aim ≤ 15 ms), and the stories and facts of 500 recommendations
// (≤ 20 ms). Exits 1 when a figure misses its aim.
#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QVBoxLayout>

#include "bench_frame.h"
#include "demo_answers.h"
#include "objects/deals/deal_opened.h"
#include "objects/deals/deal_pieces_fixture.h"
#include "screens/buy/deal_stories.h"
#include "platform/paced_animation.h"

using namespace quandrel;
using bench::frame;
using bench::p50;
using bench::report;
using bench::waitExposed;

namespace {

// The demo's deals, copied under new names until there are n.
QList<BuyRecommendation> bdpDeals(int n) {
    const auto result = BuyRecommendationsResult::fromJson(test::demoAnswers().at("GET /items/buy-recommendations"));
    QList<BuyRecommendation> out;
    // Goes round the demo's deals until there are n: had it 7, i = 7 would take the first again.
    // An empty answer ends the loop at once and gives an empty list.
    for (int i = 0; out.size() < n && !result.recommendations.isEmpty(); ++i) {
        BuyRecommendation r = result.recommendations.at(i % result.recommendations.size());
        // i is never reused, so the copies of one deal still have different names.
        r.marketHashName += QStringLiteral(" #") + QString::number(i);
        out << r;
    }
    return out;
}

}  // namespace

// init() and cleanup() run around each test function and each of its data rows, so 1280 and 420 px
// each get a fixture freshly brought up.
class BenchDealPieces final : public QObject {
    Q_OBJECT
    test::DealPieces _f;

private Q_SLOTS:
    void initTestCase() { PacedAnimation::setMotionReduced(true); }
    void init() { _f.up(); }
    void cleanup() { _f.down(); }

    void rowOpened_data() {
        // QFETCH looks the column up by this name and type; both must match there.
        QTest::addColumn<int>("width");
        QTest::newRow("1280") << 1280;
        QTest::newRow("420") << 420;
    }
    void rowOpened() {
        QFETCH(int, width);
        // Enough to search the whole demo while it holds no more than 30 deals.
        const QList<BuyRecommendation> deals = bdpDeals(30);
        // Points into deals, which is const and outlives the runs, so the pointer stays good.
        const BuyRecommendation* richest = &deals.first();
        // Venues and vanished ones weigh the same: 4 and 2 beat 5 and 0. On a tie the earlier deal
        // stays, so the choice is the same each run.
        for (const auto& r : deals)
            if (r.venues.size() + r.vanished.size() > richest->venues.size() + richest->vanished.size()) richest = &r;
        QWidget window;
        window.resize(width, 1000);
        auto* column = new QVBoxLayout(&window);
        // The window is on screen before the first clock starts, so its own show is not in any
        // run.
        window.show();
        waitExposed(window);
        std::vector<double> runs;
        for (int i = 0; i < 15; ++i) {
            QElapsedTimer t;
            t.start();
            // 1280 px passes true here and 420 px false, so the two data rows measure two forms of
            // the row.
            QWidget* row = dealOpenedRow(*_f.state, *richest, width >= 720, &window);
            column->addWidget(row);
            // A child made after its parent is on screen starts hidden; without this the frame
            // might have no row to paint.
            row->show();
            frame(window);
            runs.push_back(double(t.nsecsElapsed()) / 1e6);
            // Deleted after the time is taken, which also takes it out of the layout: each run
            // starts from an empty column, and the teardown is not counted.
            delete row;
        }
        report(QStringLiteral("a row opened at %1 px, p50").arg(width), p50(runs), 15);
    }

    void storiesAndFacts() {
        const QList<BuyRecommendation> deals = bdpDeals(500);
        QVERIFY(deals.size() == 500);
        std::vector<double> runs;
        // Adds up the sizes of what was built, so that the check at the end fails if the deals
        // yielded no text at all.
        qsizetype told = 0;
        // A run is one pass over all 500 deals, so the aim of 20 ms leaves 0.04 ms for each.
        for (int i = 0; i < 15; ++i) {
            QElapsedTimer t;
            t.start();
            for (const BuyRecommendation& r : deals) {
                told += dealStories(r).size();
                told += dealFactsOf(r, true).salesLine.size();
            }
            runs.push_back(double(t.nsecsElapsed()) / 1e6);
        }
        QVERIFY(told > 0);
        report(QStringLiteral("stories and facts of 500 recommendations, p50"), p50(runs), 20);
    }
};

int main(int argc, char** argv) { return quandrel::bench::runBench<BenchDealPieces>(argc, argv); }

#include "bench_deal_pieces.moc"
