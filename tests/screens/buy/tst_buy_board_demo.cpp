// The buy board's controls act on the demo's answers as on the server's: a control set gives
// its first rows and count, in the wide table with its filter column.
#include <QtTest>
#include <QLineEdit>

#include "demo_answers.h"
#include "screens/buy/buy_board_state.h"
#include "screens/buy/buy_board_view.h"
#include "screens/server_scope_fixture.h"
#include "services/demo_server.h"
#include "services/demo_transport_slot.h"
#include "sign_in.h"
#include "test_registry.h"

using namespace quandrel;
using namespace quandrel::test;

namespace {

// Each value names one way of touching the board, and the switch in controlsAct turns it into
// clicks or typing. With none the board stays as loaded, which gives the other rows their
// baseline.
enum class BuyDemoControl { none, sortChips, weeklyHead, aimMarketCard, priceFrom };

// Takes at most n names from the top, in shown order. With fewer rows the list comes out shorter,
// so the comparison fails and prints the names instead of reading past the end.
QStringList buyDemoFirst(const BuyingOpportunitiesScreen& screen, int n) {
    QStringList out;
    for (const BuyRecommendation& r : screen.shownRows()) {
        if (out.size() == n) break;
        out << r.marketHashName;
    }
    return out;
}

// QVERIFY returns from this helper alone: a missing widget is recorded as a failure here, and the
// caller still runs its next check.
void buyDemoClick(QWidget* w) {
    QVERIFY(w);
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}

}  // namespace

// Lets the enum travel in a QVariant, as addColumn and QFETCH need. The macro specializes a Qt
// template, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(BuyDemoControl)

class TstBuyBoardDemo final : public QObject, ServerScope {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { prepareServerOnce(); }
    void init() {
        // Runs before each data row, so every row gets a demo server built anew from the file. The
        // slot is filled before signing in, and cleanup empties it before the scope closes.
        openServerScope();
        DemoTransportSlot::install(DemoServer::fromJson(demoFile()));
        signInAs(QStringLiteral("u1"));
    }
    void cleanup() {
        DemoTransportSlot::clear();
        closeServerScope();
    }

    void controlsAct_data() {
        QTest::addColumn<BuyDemoControl>("control");
        QTest::addColumn<QStringList>("first");
        QTest::addColumn<int>("count");
        // Sorting rows keep the count at 34 and change the order alone; the card and the price
        // bound narrow it to 5 and 19. The total of 212 stays the same throughout.
        QTest::addColumn<QString>("status");  // the matched part of the status line
        QTest::newRow("as opened") << BuyDemoControl::none
                                   << QStringList{"SSG 08 | Dragonfire (Field-Tested)", "P90 | Asiimov (Field-Tested)",
                                                  "USP-S | Cortex (Field-Tested)"}
                                   << 34 << "34 из 212";
        QTest::newRow("week's profit and sells faster, best off")
            << BuyDemoControl::sortChips
            << QStringList{"AWP | Asiimov (Field-Tested)", "AK-47 | Redline (Field-Tested)", "AK-47 | Vulcan (Field-Tested)"}
            << 34 << "34 из 212";
        QTest::newRow("«В неделю» head") << BuyDemoControl::weeklyHead
                                         << QStringList{"AWP | Asiimov (Field-Tested)",
                                                        "M4A1-S | Printstream (Field-Tested)",
                                                        "★ Gut Knife | Doppler (Factory New)"}
                                         << 34 << "34 из 212";
        QTest::newRow("Aim Market card") << BuyDemoControl::aimMarketCard
                                         << QStringList{"AUG | Momentum (Field-Tested)", "AWP | Asiimov (Field-Tested)",
                                                        "AK-47 | Redline (Field-Tested)"}
                                         << 5 << "5 из 212";
        QTest::newRow("price from 1000") << BuyDemoControl::priceFrom
                                         << QStringList{"SSG 08 | Dragonfire (Field-Tested)",
                                                        "AK-47 | Bloodsport (Field-Tested)",
                                                        "Desert Eagle | Code Red (Field-Tested)"}
                                         << 19 << "19 из 212";
    }
    void controlsAct() {
        QFETCH(BuyDemoControl, control);
        QFETCH(QStringList, first);
        QFETCH(int, count);
        QFETCH(QString, status);
        BuyBoardState::setIntervalsForTests(BuyBoardState::Intervals{.numberMs = 20});
        BuyingOpportunitiesScreen screen(_f->context());
        screen.resize(1600, 900);
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        // The opening list has to be in before the spy below is made, so that an ending it counts
        // comes from the control and not from the first load.
        QTRY_COMPARE(screen.shownRows().size(), 34);
        BuyBoardState& state = screen.state();
        QSignalSpy ended(&state, &BuyBoardState::loadEnded);
        switch (control) {
        case BuyDemoControl::none: break;
        case BuyDemoControl::sortChips:
            buyDemoClick(screen.findChild<QWidget*>("arbitrage-sort-weekly"));
            buyDemoClick(screen.findChild<QWidget*>("arbitrage-sort-fastest"));
            // The second chip adds to the first instead of replacing it, and the set must hold
            // exactly these two.
            QCOMPARE(state.fields().sorts, (QSet<QString>{"weekly", "fastest"}));
            break;
        case BuyDemoControl::weeklyHead:
            buyDemoClick(screen.findChild<QWidget*>("arbitrage-head-weekly"));
            QCOMPARE(state.fields().sorts, QSet<QString>{"weekly"});
            // The label is looked up again on every try, so the check holds even if the heading is
            // made anew after the click.
            QTRY_VERIFY(screen.findChild<QLabel*>("arbitrage-head-weekly")->text().endsWith(u"↓"));
            break;
        case BuyDemoControl::aimMarketCard:
            buyDemoClick(screen.findChild<QWidget*>("arbitrage-venue-card-aim-market"));
            QCOMPARE(state.fields().venues, QSet<QString>{"aim-market"});
            break;
        case BuyDemoControl::priceFrom: {
            auto* from = screen.findChild<QLineEdit*>("arbitrage-min-price");
            QVERIFY(from);
            from->setFocus();
            // 1000 typed equals 100000 in unitCostMinor, so a row at 99999 must be gone already. A
            // row without a cost counts as 0 and would fail too.
            QTest::keyClicks(from, "1000");
            // The bound acts at once on the rows shown, before its request goes out.
            for (const BuyRecommendation& r : screen.shownRows())
                QVERIFY2(r.unitCostMinor.value_or(0) >= 100000, qPrintable(r.marketHashName));
            break;
        }
        }
        // With none nothing was touched, so there is no load to wait for.
        if (control != BuyDemoControl::none) QTRY_VERIFY(!ended.isEmpty());
        // Polled because one ended load may not be the last: two chips are two changes. Once the
        // leading names match, the count is read without waiting.
        QTRY_COMPARE(buyDemoFirst(screen, int(first.size())), first);
        QCOMPARE(int(screen.shownRows().size()), count);
        auto* line = screen.findChild<QLabel*>("arbitrage-status");
        QVERIFY(line);
        QTRY_VERIFY2(line->text().contains(status), qPrintable(line->text()));
        BuyBoardState::setIntervalsForTests(std::nullopt);
    }
};

QUANDREL_TEST(TstBuyBoardDemo);
#include "tst_buy_board_demo.moc"
