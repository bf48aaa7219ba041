// The balances screen over 200 accounts in three currencies, over the fake server on loopback, at
// 1280 and 420 px: opened and painted, and reloaded with its list held (p50 of the UI thread's
// time, aim ≤ 16 ms each); the venue deposits ledger at 2,000 top-ups taking a keystroke in an
// amount field, the frame the window would paint after it (≤ 4 ms), with no top-up's card
// painted again. Exits 1 when a figure misses its aim.
#include <QApplication>
#include <QDateTime>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTimeZone>

#include <time.h>

#include "../objects/bench_frame.h"
#include "../signed_in_bench.h"
#include "fake_server.h"
#include "platform/launcher.h"
#include "platform/overlay_host.h"
#include "platform/paced_animation.h"
#include "scope_fixture.h"
#include "screens/funds/balances_screen.h"
#include "screens/funds/venue_deposits_screen.h"
#include "widgets/kit/text_field.h"
#include "services/client_errors_hook.h"
#include "sign_in.h"
#include "state/session_holders.h"

using namespace quandrel;
using bench::BenchPage;
using bench::frame;
using bench::p50;
using bench::report;
using bench::threadMs;

namespace {

// Builds the balances answer from the row index alone, so each run paints the same rows. The
// optional fields come at different steps (4, 5, 7, 9, 11), so they meet in many combinations: row
// 0 has a hold, an unknown pending sum, two awaited deliveries, an age and no pay password, while
// row 1 has only the plain fields.
Json balances200() {
    const char* const currencies[] = {"RUB", "USD", "EUR"};
    Json rows = Json::array();
    for (int i = 0; i < 200; ++i) {
        // The money goes from 10,000 at row 0 to 1,585,881 at row 199 (199 × 7,919 = 1,575,881).
        // The modulo does not wrap within 200 rows, so no two amounts are equal.
        Json b{{"accountId", "acc-" + std::to_string(i)},
               {"label", "Аккаунт " + std::to_string(i)},
               {"money", 10'000 + (i * 7919) % 5'000'000},
               {"currency", currencies[i % 3]},
               {"hasPayPassword", i % 7 != 0}};
        // Fifty rows carry a hold. Row 4, for instance, gets a hold of 1,148 (1,000 + 4 × 37) over
        // 5 items (1 + 4 % 5).
        if (i % 4 == 0) {
            b["hold"] = 1'000 + i * 37;
            b["holdCount"] = 1 + i % 5;
            b["nextSettlementAt"] = "2026-12-16T09:00:00Z";
        }
        if (i % 9 == 0) b["pendingKnown"] = false;
        // The comma joins both assignments into one statement, so the count is set only together
        // with its sum.
        if (i % 5 == 0) b["awaitingDelivery"] = 2'500, b["awaitingDeliveryCount"] = 2;
        if (i % 11 == 0) b["ageMs"] = 600'000;
        rows.push_back(b);
    }
    return Json{{"balances", rows}, {"failedAccounts", Json::array()}};
}

// Builds the ledger newest first: each row is 9,000 seconds (two and a half hours) older than the
// one before, so the 2,000 rows reach back about 208 days.
Json deposits2000() {
    const char* const venues[] = {"lis-skins", "tradeit", "waxpeer", "avan", "aim-market", "other"};
    const QDateTime last(QDate(2026, 12, 14), QTime(10, 0), QTimeZone::utc());
    Json rows = Json::array();
    for (int i = 0; i < 2000; ++i) {
        // The dollars stay between 5,000 and 94,999 cents, and the roubles follow at 92 for one
        // plus a remainder below 1,000. Row 1 has 5,613 cents and 516,433 kopecks (5,613 × 92 +
        // 37).
        const qint64 usd = 5'000 + (i * 613) % 90'000;
        Json r{{"id", "dep-" + std::to_string(i)},
               {"venue", venues[i % 6]},
               {"paidAt", last.addSecs(-qint64(i) * 9'000).toString(Qt::ISODate).toStdString()},
               {"rubMinor", usd * 92 + (i * 37) % 1'000},
               {"usdCents", usd},
               {"rate", 92.0 + (i % 40) / 10.0}};
        // The second rate and the note are left out of the other rows, so cards with and without
        // them are mixed through the list.
        if (i % 3 == 0) r["cbrRate"] = 90.5 + (i % 20) / 10.0;
        if (i % 4 == 0) r["note"] = "карта Тинькофф, перевод " + std::to_string(i);
        rows.push_back(r);
    }
    return Json{{"deposits", rows}, {"cbrToday", Json{{"rate", 92.5}}}};
}

// Counts the paint events, and those of widgets inside a top-up's card.
class PaintCounter final : public QObject {
public:
    // One paint event adds at most one here, however deep inside the card the painted widget sits.
    int cards = 0;
    // The cards' paint events are in this sum too. It shows that a frame painted something, even
    // when the cards' count stays at zero.
    int all = 0;
    // Installed on the application, this sees the events of its objects before they do. It returns
    // false so that each event still reaches its receiver and the painting goes on as usual.
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Paint) {
            ++all;
            // The walk starts at the receiver itself, so a card's own paint counts as well as that
            // of a label inside it.
            for (QObject* p = o; p; p = p->parent())
                if (p->objectName() == QLatin1String("deposit-card")) {
                    ++cards;
                    break;
                }
        }
        return false;
    }
};

// The frame the window paints after a change: layouts, then only what was marked dirty.
void dirtyFrame() {
    // Layouts go first because moving or resizing a widget can mark more of it dirty, and that has
    // to be in the same frame. Only these two kinds of event are sent; other posted work stays in
    // the queue and out of the keystroke's time.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
}

}  // namespace

// QTest runs initTestCase first, then the slots in the order declared, then cleanupTestCase, so
// both measurements share one signed-in session and one server.
class BenchFunds final : public QObject {
    Q_OBJECT
    std::unique_ptr<test::ScopeFixture> _f;
    std::unique_ptr<test::FakeServer> _server;

private Q_SLOTS:
    void initTestCase() {
        // Both pointers are passed in empty and filled by this call; the server is used on the
        // next line.
        bench::startSignedIn(_f, _server);
        _server->answerJson("GET", "/accounts/balances", balances200());
    }
    void cleanupTestCase() {
        _server.reset();
        _f.reset();
    }

    void balances() {
        for (int width : {1280, 420}) {
            BenchPage page(width);
            QScrollArea& area = page.area;
            // The host is set for the whole process and points at this pass's page, so it is
            // cleared below before the page goes out of scope.
            OverlayHost::set(&area);
            std::vector<double> open, reload;
            for (int i = 0; i < 11; ++i) {
                // takeWidget hands the last screen over to the caller, who must delete it; on the
                // first pass it is null and nothing happens. The old screen is torn down before
                // the clock starts, so its cost is not in the opening.
                delete area.takeWidget();
                QCoreApplication::processEvents();
                const double start = threadMs();
                auto* screen = new BalancesScreen(_f->context());
                // The spy is attached before control returns to the event loop, so an answer that
                // comes while waiting is caught.
                QSignalSpy loaded(screen, &BalancesScreen::loaded);
                area.setWidget(screen);
                QVERIFY(loaded.wait(20000));
                frame(area);
                open.push_back(threadMs() - start);
                // A figure taken over missing rows would mean nothing, so a short list stops the
                // slot here. The check stands between the two timed stretches.
                QCOMPARE(screen->balances().size(), std::size_t(200));
                const double again = threadMs();
                // The reload runs on the screen just opened, with its rows still there. The same
                // spy serves again, since wait looks for a new signal and not for one already
                // recorded.
                launch(screen->load(false));
                QVERIFY(loaded.wait(20000));
                frame(area);
                reload.push_back(threadMs() - again);
            }
            report(QStringLiteral("balances of 200, opened, UI thread, %1 px").arg(width), p50(open), 16);
            report(QStringLiteral("balances of 200, reloaded, UI thread, %1 px").arg(width), p50(reload), 16);
            OverlayHost::set(nullptr);
        }
    }

    void depositsKeystroke() {
        _server->answerJson("GET", "/accounts/venue-deposits", deposits2000());
        for (int width : {1280, 420}) {
            BenchPage page(width);
            QScrollArea& area = page.area;
            OverlayHost::set(&area);
            auto* screen = new VenueDepositsScreen(_f->context());
            QSignalSpy loaded(screen, &VenueDepositsScreen::loaded);
            area.setWidget(screen);
            QVERIFY(loaded.wait(20000));
            QCOMPARE(screen->deposits()->size(), 2000);
            // The work left over from opening is painted and finished here, so the first keystroke
            // does not pay for it.
            frame(area);
            bench::settle();
            QLineEdit* rub = screen->rubField()->edit();
            QLineEdit* usd = screen->usdField()->edit();
            rub->setFocus();
            // A rate needs both amounts, so both fields are filled before the keys are timed;
            // 8672,5 over 100 comes to 86.725.
            rub->setText(QStringLiteral("8672,5"));
            usd->setText(QStringLiteral("100"));
            frame(area);
            bench::settle();
            PaintCounter paints;
            // The filter goes in only now, after the cards were painted by the opening, so what it
            // counts comes from the keystrokes.
            qApp->installEventFilter(&paints);
            std::vector<double> keys;
            int framed = 0;
            // Even passes type a digit and odd passes take it back, so the text does not grow over
            // the 40 keys.
            const Qt::Key typed[] = {Qt::Key_0, Qt::Key_Backspace};
            for (int i = 0; i < 40; ++i) {
                const double start = threadMs();
                // a digit, then away again: the rate changes each time
                QTest::keyClick(rub, typed[i % 2]);
                // Read after the key is sent, so framed takes in only what dirtyFrame painted.
                const int before = paints.all;
                dirtyFrame();
                keys.push_back(threadMs() - start);
                framed += paints.all - before;
                // Work put off to later turns is done outside the clock, yet the filter is still
                // on: a card painted here counts against the aim of zero.
                bench::settle();
            }
            qApp->removeEventFilter(&paints);
            // Without a rate on screen the keystrokes would have skipped the work this slot
            // measures.
            QVERIFY(screen->typedRateText().has_value());
            // the field and the figure were painted: the frame is a real one
            QVERIFY2(framed >= 40, qPrintable(QString::number(framed)));
            report(QStringLiteral("deposits of 2,000, a keystroke in an amount field, a frame, %1 px").arg(width), p50(keys), 4);
            report(QStringLiteral("deposits of 2,000, top-up cards painted in 40 keystrokes, %1 px").arg(width), paints.cards, 0,
                   "");
            // The screen is deleted while its page and the overlay host are still there.
            delete area.takeWidget();
            QCoreApplication::processEvents();
            OverlayHost::set(nullptr);
        }
    }
};

int main(int argc, char** argv) { return quandrel::bench::runBench<BenchFunds>(argc, argv); }
#include "bench_funds.moc"
