// The venue deposits object on the UI thread, over the fake server on loopback: the ledger of 75
// top-ups opened and painted at 1280 and 420 px (p50, aim ≤ 30 ms), and a keystroke in the open
// form with its rate note (≤ 16 ms). Exits 1 when a figure misses its aim.
#include <QApplication>
#include <QLineEdit>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTest>

#include <time.h>

#include "bench_frame.h"
#include "objects/deposits/deposits_fixture.h"
#include "objects/deposits/deposits_object.h"

using namespace quandrel;
using bench::BenchPage;
using bench::frame;
using bench::p50;
using bench::report;
using bench::threadMs;
using bench::waitExposed;

namespace {

// Top-ups with every value worked out from i, so each run draws the same ledger: roubles from
// 500,000 to 1,504,846 minor units and dollars from 5,400 to 12,578 cents.
Json deposits75() {
    const char* const venues[] = {"lis-skins", "tradeit", "waxpeer", "avan", "aim-market", "csfloat"};
    Json rows = Json::array();
    for (int i = 0; i < 75; ++i) {
        // One top-up every three days back from the fixture's fixed now, the last 222 days before
        // it. Counting from the real clock would change the dates from run to run.
        const QDateTime at = test::kDepositsNow.addDays(-i * 3).toUTC();
        Json r{{"id", "dep-" + std::to_string(i)}, {"venue", venues[i % 6]},
               {"paidAt", at.toString(Qt::ISODateWithMs).toStdString()}, {"rubMinor", 500000 + i * 13579},
               {"usdCents", 5400 + i * 97}, {"cbrRate", 88.0 + (i % 7) * 0.37}};
        // Optional keys are left out, not sent empty. 25 rows have a note and 19 a rate; row 12
        // has both and row 1 neither, so all four forms of a row appear.
        if (i % 3 == 0) r["note"] = "из выписки банка";
        if (i % 4 == 0) r["rate"] = 92.5 + (i % 5) * 0.11;
        rows.push_back(std::move(r));
    }
    return rows;
}

}  // namespace

// The ledger is answered once and read afresh by each object opened; the cases type into the form
// but never submit it.
class BenchDepositsObject final : public QObject {
    Q_OBJECT
    test::DepositPanels _f;

private Q_SLOTS:
    void initTestCase() {
        _f.up();
        _f.answerDeposits(deposits75());
    }
    void cleanupTestCase() { _f.down(); }

    void ledger() {
        for (int width : {1280, 420}) {
            BenchPage page(width);
            QScrollArea& area = page.area;
            std::vector<double> open;
            for (int i = 0; i < 11; ++i) {
                delete area.takeWidget();
                QCoreApplication::processEvents();
                // CPU time of this thread, since the load below waits on the server.
                const double start = threadMs();
                auto* o = new DepositsObject;
                // The spy is in place before the loop turns, so the load cannot finish unseen. If
                // it never comes, wait() gives false after 20 s and the case fails.
                QSignalSpy loaded(o, &DepositsObject::loaded);
                area.setWidget(o);
                QVERIFY(loaded.wait(20000));
                frame(area);
                open.push_back(threadMs() - start);
            }
            report(QStringLiteral("deposits, 75 top-ups opened, UI thread, %1 px").arg(width), p50(open), 30);

            auto* o = static_cast<DepositsObject*>(area.widget());
            QVERIFY(o->rows() && o->rows()->size() == 75);
            // The form is opened and painted before the fields are looked up and before any key is
            // timed, so its first layout is not in the first keystroke. findChild() gives null for
            // a missing name, hence the check.
            o->setFormOpen(true);
            frame(area);
            QLineEdit* rub = o->findChild<QLineEdit*>(QStringLiteral("deposit-rub"));
            QLineEdit* usd = o->findChild<QLineEdit*>(QStringLiteral("deposit-usd"));
            QVERIFY(rub && usd);
            // Filled in outside the clock, so that each key typed in the other field has a rouble
            // amount to be set against.
            rub->setText(QStringLiteral("10000"));
            std::vector<double> keys;
            for (int i = 0; i < 12; ++i) {
                const double start = threadMs();
                // Key codes of the digits are consecutive, so i % 9 types 1 to 9 and then 1, 2, 3.
                // No key is 0, and the text is not cleared between rounds.
                QTest::keyClick(usd, Qt::Key(Qt::Key_1 + i % 9), Qt::NoModifier);
                frame(area);
                keys.push_back(threadMs() - start);
            }
            report(QStringLiteral("deposits, a keystroke in the form, UI thread, %1 px").arg(width), p50(keys), 16);
        }
    }
};

int main(int argc, char** argv) { return bench::runBench<BenchDepositsObject>(argc, argv); }
#include "bench_deposits_object.moc"
