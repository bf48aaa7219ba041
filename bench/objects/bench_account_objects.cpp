// One account's panels on the UI thread, over the fake server on loopback, which answers on a
// thread of its own: its TLS and JSON are not the app's time (ACCOUNT_BENCH_SERVER_HERE=1 keeps it
// on the UI thread, as the other benches have it, to see its share). The inventory of
// 2,000 groups and 300 locked skins at 1280 and 420 px: opened and painted (p50, aim ≤ 40 ms), a
// search keystroke (≤ 8 ms), a filter switch (≤ 10 ms), forty rows more (≤ 16 ms); the account
// log of 200 lines opened (≤ 30 ms) and a level switch (≤ 8 ms); a Guard code clock tick with its
// view (≤ 2 ms), and a hidden clock over 60 ticks: no request, no repaint. Exits 1 when a figure
// misses its aim.
#include <QApplication>
#include <QLineEdit>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <time.h>

#include "bench_frame.h"
#include "objects/accounts/account_fixture.h"
#include "objects/accounts/account_log_object.h"
#include "objects/accounts/inventory_object.h"
#include "objects/steam/code_clock.h"
#include "platform/paced_animation.h"

using namespace quandrel;
using bench::BenchPage;
using bench::frame;
using bench::p50;
using bench::report;
using bench::threadMs;
using bench::waitExposed;

namespace {

// The moduli in skinName are the lengths of these three arrays (8, 7 and 5). Change a length and
// its modulo together, or an index could run past the end.
const char* const kWeapons[] = {"AK-47", "M4A1-S", "AWP", "USP-S", "Glock-18", "Desert Eagle", "P250", "MP9"};
const char* const kFinishes[] = {"Redline", "Asiimov", "Slate", "Fade", "Printstream", "Kill Confirmed", "Neo-Noir"};
const char* const kWears[] = {"Factory New", "Minimal Wear", "Field-Tested", "Well-Worn", "Battle-Scarred"};

// The index is part of the name, so no two names are equal. Index 9 gives "M4A1-S | Asiimov 9
// (Battle-Scarred)": weapon 9 % 8 = 1, finish 9 / 8 = 1, wear 9 % 5 = 4.
std::string skinName(int i) {
    return std::string(kWeapons[i % 8]) + " | " + kFinishes[(i / 8) % 7] + " " + std::to_string(i) + " (" +
           kWears[i % 5] + ")";
}

// The groups take the same names as the rows of board2000, index for index, so each group has a
// board row to be matched with.
Json inventory2000() {
    Json items = Json::array();
    for (int i = 0; i < 2000; ++i) {
        const int total = 1 + i % 9;
        Json assets = Json::array();
        // A group has at most nine copies, so ten ids to a group never overlap: group 12 has four,
        // 38000000120 to 38000000123. The LL suffix matters, since the base does not fit in a
        // 32-bit int.
        for (int k = 0; k < total; ++k) assets.push_back(std::to_string(38'000'000'000LL + i * 10 + k));
        // Three kinds of group come out, so each filter has something to show: row 3 has all 4
        // copies unlisted, row 1 has 1 of 2, and row 2 has none of 3.
        items.push_back(Json{{"marketHashName", skinName(i)}, {"total", total}, {"unlisted", i % 3 == 0 ? total : i % 2},
                             {"assetIds", assets}});
    }
    return Json{{"items", items}};
}

// Every eleventh row is not selling, and prices lie between 15,000 and 914,999. Row 200 gets
// 698,800: 200 × 7,919 is 1,583,800, less 900,000, plus 15,000.
Json board2000() {
    Json rows = Json::array();
    for (int i = 0; i < 2000; ++i)
        rows.push_back(Json{{"marketHashName", skinName(i)}, {"selling", i % 11 != 0},
                            {"ourPriceMinor", 15'000 + (i * 7919) % 900'000}, {"soldMonth", i % 13}, {"locked", i % 4}});
    return Json{{"currency", "RUB"}, {"rows", rows}};
}

// Names start at index 3000, clear of the 2,000 in the inventory, so a locked skin is never also
// one of its groups.
Json locked300() {
    Json skins = Json::array();
    // Times are counted from the fixture's fixed now and not from the machine's clock, so the
    // first unlock is an hour ahead of it on any day the bench is run.
    const QDateTime at = test::kAccountsNow.addSecs(3600);
    for (int i = 0; i < 300; ++i) {
        Json unlocks = Json::array();
        // One to four unlocks, a day apart and one copy each, so their number equals the skin's
        // count.
        for (int k = 0; k < 1 + i % 4; ++k)
            unlocks.push_back(Json{{"at", at.addDays(k).toUTC().toString(Qt::ISODate).toStdString()}, {"count", 1}});
        skins.push_back(Json{{"marketHashName", skinName(3000 + i)}, {"count", 1 + i % 4}, {"unlocks", unlocks},
                             {"undated", i % 5 == 0 ? 1 : 0}});
    }
    return Json{{"skins", skins}};
}

// Lines go back one minute at a time, newest first. "info" stands twice among the four levels,
// which gives 100 info lines, 50 warnings and 50 errors.
Json log200() {
    Json logs = Json::array();
    const char* const levels[] = {"info", "warn", "error", "info"};
    for (int i = 0; i < 200; ++i)
        logs.push_back(Json{{"id", "l" + std::to_string(i)}, {"type", "bot"}, {"level", levels[i % 4]},
                            {"message", "Выставлено " + skinName(i) + " за " + std::to_string(1000 + i) + " ₽"},
                            {"createdAt", test::kAccountsNow.addSecs(-60 * i).toUTC().toString(Qt::ISODate).toStdString()}});
    return Json{{"logs", logs}};
}

// Paint events of a widget tree.
class PaintCount final : public QObject {
public:
    int paints = 0;
    // The filter goes on the root and on the descendants it has at this moment. A child made later
    // is not counted, so call this once the tree is complete.
    void watch(QWidget* root) {
        root->installEventFilter(this);
        for (QWidget* w : root->findChildren<QWidget*>()) w->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++paints;
        return false;
    }
};

}  // namespace

// The panels' fixture is a plain member that exists before the first slot; up() and down() start
// and end what it holds.
class BenchAccountObjects final : public QObject {
    Q_OBJECT
    test::AccountPanels _f;

private Q_SLOTS:
    void initTestCase() {
        // Animations would add frames of their own to the times, and motion is reduced before any
        // panel is made.
        PacedAnimation::setMotionReduced(true);
        // The choice of thread has to be made before up(), after which the server is already in
        // use.
        _f._rest.serverOnOwnThread = !qEnvironmentVariableIsSet("ACCOUNT_BENCH_SERVER_HERE");
        _f.up();
        // The account's answer is in place before the accounts are asked for. Its id, a1, is the
        // one in the paths below and in the panels opened later.
        _f.answerAccounts({test::accountJson("a1", "Main")});
        _f.loadAccounts();
        _f.server().answerJson("GET", "/accounts/a1/inventory", inventory2000());
        _f.server().answerJson("GET", "/items/board", board2000());
        _f.server().answerJson("GET", "/accounts/a1/locked-copies", locked300());
        _f.server().answerJson("GET", "/accounts/a1/logs", log200());
    }
    void cleanupTestCase() { _f.down(); }

    // One pass is a chain: the panel left by the last opening is the one searched, filtered and
    // then extended, so the order of the parts matters.
    void inventory() {
        for (int width : {1280, 420}) {
            BenchPage page(width);
            QScrollArea& area = page.area;
            std::vector<double> open;
            for (int i = 0; i < 11; ++i) {
                delete area.takeWidget();
                QCoreApplication::processEvents();
                // The opening is measured in the UI thread's own time, while the keystrokes,
                // switches and added rows below are on the wall clock. They wait for no answer, so
                // the two are close in meaning.
                const double start = threadMs();
                auto* o = new InventoryObject(QStringLiteral("a1"));
                QSignalSpy loaded(o, &InventoryObject::loaded);
                area.setWidget(o);
                QVERIFY(loaded.wait(20000));
                frame(area);
                open.push_back(threadMs() - start);
            }
            report(QStringLiteral("inventory, opened, UI thread, %1 px").arg(width), p50(open), 40);

            // The loop deletes a panel only at the start of the next pass, so the eleventh is
            // still in the area and the cast is to the type put there.
            auto* o = static_cast<InventoryObject*>(area.widget());
            QVERIFY(o->groups() && o->groups()->size() == 2000);
            auto* field = o->findChild<QLineEdit*>(QStringLiteral("inventory-search"));
            QVERIFY(field);
            // A body made whole is shown a turn after the frame that made it: the keystrokes,
            // switches and rows more below are timed over a body on screen.
            bench::settle();
            frame(area);
            QVERIFY(field->isVisible());
            field->setFocus();
            std::vector<double> keys;
            for (int i = 0; i < 24; ++i) {
                QElapsedTimer t;
                t.start();
                // The letter is typed and then deleted, so twelve frames narrow the list to a
                // search and twelve bring the whole of it back.
                QTest::keyClick(field, i % 2 ? Qt::Key_Backspace : Qt::Key_A);
                frame(area);
                keys.push_back(double(t.nsecsElapsed()) / 1e6);
            }
            report(QStringLiteral("inventory, a search keystroke, %1 px").arg(width), p50(keys), 8);

            std::vector<double> filters;
            // Each pick differs from the one before, so no pass is a switch to the filter already
            // on. Twenty-four passes end on "all", which leaves the full list for the next part.
            const QString picks[] = {QStringLiteral("listed"), QStringLiteral("unlisted"), QStringLiteral("all")};
            for (int i = 0; i < 24; ++i) {
                QElapsedTimer t;
                t.start();
                o->pick(picks[i % 3]);
                frame(area);
                filters.push_back(double(t.nsecsElapsed()) / 1e6);
            }
            report(QStringLiteral("inventory, a filter switch, %1 px").arg(width), p50(filters), 10);

            std::vector<double> more;
            // Ten calls add 400 rows at 40 each, well within the 2,000 groups, so no call runs out
            // of rows. The body gets longer with each one.
            for (int i = 0; i < 10; ++i) {
                QElapsedTimer t;
                t.start();
                o->more();
                frame(area);
                more.push_back(double(t.nsecsElapsed()) / 1e6);
            }
            report(QStringLiteral("inventory, 40 rows more, %1 px").arg(width), p50(more), 16);
            // The slowest of the ten is printed for information only; it has no aim and cannot
            // fail the bench.
            qInfo("%-58s %9.3f ms", qPrintable(QStringLiteral("inventory, 40 rows more, the slowest, %1 px").arg(width)),
                  *std::max_element(more.begin(), more.end()));
        }
    }

    void accountLog() {
        for (int width : {1280, 420}) {
            BenchPage page(width);
            QScrollArea& area = page.area;
            // Opened, and opened until its lines are shown and painted (what is left to the next
            // turns done too).
            const auto opened = [&area](bool shown) {
                std::vector<double> open;
                for (int i = 0; i < 11; ++i) {
                    delete area.takeWidget();
                    QCoreApplication::processEvents();
                    const double start = threadMs();
                    auto* o = new AccountLogObject(QStringLiteral("a1"));
                    QSignalSpy loaded(o, &AccountLogObject::loaded);
                    area.setWidget(o);
                    // QVERIFY leaves by a plain return, which a lambda giving back a double cannot
                    // do, so a failed load ends the process here.
                    if (!loaded.wait(20000)) qFatal("the account log did not load");
                    // Only the second figure waits for the work left to later turns; the first
                    // stops at the frame right after the answer.
                    if (shown) bench::settle();
                    frame(area);
                    open.push_back(threadMs() - start);
                    if (shown && !(o->rows() && o->rows()->isVisible())) qFatal("the account log's lines are not shown");
                }
                return p50(open);
            };
            report(QStringLiteral("account log, 200 lines opened, UI thread, %1 px").arg(width), opened(false), 30);
            // This call comes second on purpose for what follows: its last panel stays in the area
            // with its lines shown, and the switches below are timed on it.
            report(QStringLiteral("account log, 200 lines opened and shown, UI thread, %1 px").arg(width), opened(true), 30);

            auto* o = static_cast<AccountLogObject*>(area.widget());
            QVERIFY(o->entries() && o->entries()->size() == 200);
            std::vector<double> levels;
            // Twelve passes end on "all", so the second round of switches starts from the same
            // level as the first one ended on.
            const QString picks[] = {QStringLiteral("error"), QStringLiteral("warn"), QStringLiteral("all")};
            for (int i = 0; i < 12; ++i) {
                // The spy is made before the pick, since the pick is what starts the load waited
                // for.
                QSignalSpy loaded(o, &AccountLogObject::loaded);
                const double start = threadMs();
                o->pick(picks[i % 3]);
                QVERIFY(loaded.wait(20000));
                frame(area);
                levels.push_back(threadMs() - start);
            }
            report(QStringLiteral("account log, a level switch, UI thread, %1 px").arg(width), p50(levels), 8);

            // What the user waits for: the new lines shown and painted, with what the switch left
            // to the event loop's next turns (a body shown later, deferred deletes) done as well.
            std::vector<double> shown;
            for (int i = 0; i < 12; ++i) {
                QSignalSpy loaded(o, &AccountLogObject::loaded);
                const double start = threadMs();
                o->pick(picks[i % 3]);
                QVERIFY(loaded.wait(20000));
                bench::settle();
                frame(area);
                shown.push_back(threadMs() - start);
                // The lines must be on screen after the settle, otherwise the sample would be that
                // of an empty body.
                QVERIFY(o->rows() && o->rows()->isVisible());
            }
            report(QStringLiteral("account log, a level switch shown, UI thread, %1 px").arg(width), p50(shown), 8);
        }
    }

    void codeClock() {
        // A tick of an hour keeps the clock's own timer from firing during the slot, so each tick
        // is one the loops below make.
        CodeClock::setTickMsForTests(3'600'000);  // ticked by hand
        // Counts how often the clock asks for a code. The clock's function holds it by reference,
        // so it is declared first and outlives the clock.
        int asked = 0;
        CodeClock clock([&asked]() -> QCoro::Task<SteamGuardCode> {
            ++asked;
            co_return SteamGuardCode{QStringLiteral("K7WQ2"), 30};
        });
        bool active = true;
        // The clock asks this test whether it is in view. The flag is read by reference, so
        // setting it to false below hides the clock without touching the widgets.
        clock.setActiveTest([&active] { return active; });
        // Declared after the clock and so destroyed before it, together with the view inside,
        // which holds a pointer to the clock.
        QWidget host;
        host.resize(420, 200);
        auto* view = new CodeView(&clock, QStringLiteral("bench-code"), &host);
        host.show();
        waitExposed(host);
        clock.start();
        // The first code comes from a coroutine. Ticks timed before it would paint a view without
        // a code.
        QTRY_VERIFY(clock.code());
        std::vector<double> ticks;
        for (int i = 0; i < 25; ++i) {
            QElapsedTimer t;
            t.start();
            clock.tick();
            frame(host);
            ticks.push_back(double(t.nsecsElapsed()) / 1e6);
        }
        report(QStringLiteral("code clock, a tick with its view"), p50(ticks), 2);

        active = false;
        // What the last shown tick asked for is painted before the count starts.
        for (int i = 0; i < 5; ++i) {
            frame(host);
            QCoreApplication::processEvents();
        }
        // The counter is put on the view only now, after the shown ticks, so it starts from zero
        // with nothing left to paint.
        PaintCount paints;
        paints.watch(view);
        // The clock has already asked for its first code by now, so only the requests beyond this
        // number count as made while hidden.
        const int before = asked;
        for (int i = 0; i < 60; ++i) {
            clock.tick();
            // Posted repaints arrive only when events run, so each tick is followed by a turn;
            // without it a repaint asked for could be missed.
            QCoreApplication::processEvents();
        }
        report(QStringLiteral("code clock hidden, 60 ticks: requests"), asked - before, 0, "  ");
        report(QStringLiteral("code clock hidden, 60 ticks: repaints"), paints.paints, 0, "  ");
        // The clock is stopped while the view and the captured variables are still alive.
        clock.dispose();
        CodeClock::setTickMsForTests(0);
    }
};

int main(int argc, char** argv) { return quandrel::bench::runBench<BenchAccountObjects>(argc, argv); }
#include "bench_account_objects.moc"
