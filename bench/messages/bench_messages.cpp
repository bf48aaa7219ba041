// The messages screen at 1280 and 420 px: a thread of 500 messages opened until its end is
// painted (aim ≤ 33 ms of the UI thread, two frames) and scrolled 120 px a frame to its top
// (≤ 8 ms a frame), with the rows alive at most three screens; the chats list of 1,000
// conversations opened (≤ 33 ms). Prints each p50; exits 1 when a figure misses its aim.
#include <QApplication>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include "../objects/bench_frame.h"
#include "../signed_in_bench.h"
#include "fake_server.h"
#include "platform/launcher.h"
#include "platform/navigator.h"
#include "platform/paced_animation.h"
#include "platform/state_scope.h"
#include "scope_fixture.h"
#include "screens/messages/messages_screen.h"
#include "screens/messages/thread_screen.h"
#include "services/client_errors_hook.h"
#include "sign_in.h"
#include "state/messages_controller.h"
#include "state/session_holders.h"
#include "widgets/kit/lazy_rows.h"

using namespace quandrel;
using bench::frame;
using bench::settle;
using bench::timedFrame;
using bench::p50;
using bench::report;
using bench::threadMs;
using bench::waitExposed;

namespace {

// Messages are 90 seconds apart, oldest first: the first at 09:00 and number 499 at 21:28:30 the
// same day. The ids m0, m1 and so on are what the row count in thread() looks up, so the two must
// change together.
Json benchThread(int count) {
    Json list = Json::array();
    const QDateTime start(QDate(2026, 12, 1), QTime(9, 0), Qt::UTC);
    for (int i = 0; i < count; ++i) {
        Json m = Json::object();
        m["id"] = QStringLiteral("m%1").arg(i).toStdString();
        m["fromMe"] = i % 3 == 0;
        m["text"] = QStringLiteral("Сообщение %1: AK-47 | Redline ещё продаёшь? Могу взять два по твоей цене, "
                                   "если скинешь пару процентов.")
                        .arg(i)
                        .toStdString();
        // Every seventh message carries a skin's name. The others send an explicit null, so the
        // field is there in each of them.
        m["marketHashName"] = i % 7 == 0 ? Json("AK-47 | Redline (Field-Tested)") : Json(nullptr);
        m["createdAt"] = start.addSecs(qint64(i) * 90).toString(Qt::ISODate).toStdString();
        list.push_back(m);
    }
    return Json{{"displayName", "skinhunter_ekb"}, {"messages", list}};
}

// The people differ by id and name while the last text and time are the same. Unread goes from 0
// to 3 and every other person is online, so rows with and without these marks are mixed.
Json benchConversations(int count) {
    Json list = Json::array();
    for (int i = 0; i < count; ++i)
        list.push_back(Json{{"otherUserId", QStringLiteral("u-%1").arg(i).toStdString()},
                            {"displayName", QStringLiteral("Человек %1").arg(i).toStdString()},
                            {"lastText", "Договорились, заберу завтра после обеда."},
                            {"lastAt", "2026-12-14T14:37:12.000Z"},
                            {"unread", i % 4},
                            {"online", i % 2 == 0}});
    return Json{{"conversations", list}};
}

}  // namespace

class BenchMessages final : public QObject {
    Q_OBJECT
    std::unique_ptr<test::ScopeFixture> _f;
    std::unique_ptr<test::FakeServer> _server;

private Q_SLOTS:
    void initTestCase() {
        bench::startSignedIn(_f, _server);
        // The user id in this path has to be the one thread() opens its screen with, otherwise the
        // screen would get no messages.
        _server->answerJson("GET", "/messages/with/u-8e02", benchThread(500));
        _server->answerJson("GET", "/messages/conversations", benchConversations(1000));
    }
    void cleanupTestCase() {
        _f.reset();
        _server.reset();
    }

    void thread() {
        for (int width : {1280, 420}) {
            const QString at = QStringLiteral("500 messages, %1 px").arg(width);
            std::vector<double> opened, scrolls;
            // Holds the worst run, not a p50, since the limit on live rows should hold each time.
            double screens = 0;
            for (int run = 0; run < 5; ++run) {
                // A new window for each run, so no rows from the run before are reused. It is
                // shown and exposed before the clock starts, and its own opening stays out of the
                // figure.
                Navigator nav;
                nav.resize(width, 900);
                nav.show();
                waitExposed(nav);
                const double before = threadMs();
                auto* t = new ThreadScreen(_f->context(&nav), QStringLiteral("u-8e02"), QStringLiteral("skinhunter_ekb"));
                QSignalSpy loaded(t, &ThreadScreen::loaded);
                nav.push(t, QStringLiteral("ThreadScreen"));
                if (!loaded.wait(10000)) QFAIL("no thread");
                // The settle is inside the timed stretch: work the screen puts off to later turns
                // is part of reaching the painted end. Thread time is read, so waiting for the
                // answer adds little.
                settle();
                frame(nav);
                opened.push_back(threadMs() - before);
                LazyRows* rows = t->rows();
                QScrollBar* bar = rows->scroll()->verticalScrollBar();
                // The scroll below starts from wherever the bar stands, so a thread not opened at
                // its end would be scrolled over a shorter way.
                if (bar->value() != bar->maximum()) QFAIL("not at the end");
                // The last step may ask for a value below zero, which the bar clamps to its
                // minimum: from 50 it is asked for -70 and stops at 0.
                for (int v = bar->value(); v > 0; v -= 120) {
                    QElapsedTimer clock;
                    clock.start();
                    bar->setValue(v - 120);
                    frame(nav);
                    scrolls.push_back(double(clock.nsecsElapsed()) / 1e6);
                    // Work put off between frames is finished outside the clock, so each sample
                    // covers the bar's move and its own frame.
                    settle();
                }
                // After the scroll, the heights of the rows that still have a widget are added up;
                // a row without one gives null and is passed over. Rows of 2,250 px over a window
                // of 900 make 2.5 screens. The 900 is the window's height set above.
                int made = 0;
                for (int i = 0; i < 500; ++i)
                    if (QWidget* w = rows->rowWidget(QStringLiteral("m%1").arg(i))) made += w->height();
                screens = std::max(screens, double(made) / 900);
            }
            report(at + " opened to its end", p50(opened), 33);
            report(at + " scroll 120 px a frame", p50(scrolls), 8);
            report(at + " screens of rows alive", screens, 3, "");
        }
    }

    void chats() {
        for (int width : {1280, 420}) {
            std::vector<double> opened;
            for (int run = 0; run < 5; ++run) {
                // The list is loaded into the shared controller before the screen exists, so the
                // figure holds the building and painting of the rows and not the request or the
                // parsing.
                launch(holder<MessagesController>().load());
                if (!QTest::qWaitFor([] { return !holder<MessagesController>().state().loading; }, 10000))
                    QFAIL("no conversations");
                Navigator nav;
                nav.resize(width, 900);
                nav.show();
                waitExposed(nav);
                const double before = threadMs();
                auto* screen = new MessagesScreen(_f->context(&nav));
                nav.push(screen, QStringLiteral("MessagesScreen"));
                // Here the clock stops at the first frame, and the settle comes after it, unlike
                // in thread().
                frame(nav);
                opened.push_back(threadMs() - before);
                settle();
            }
            report(QStringLiteral("1,000 conversations, %1 px opened").arg(width), p50(opened), 33);
        }
    }
};

int main(int argc, char** argv) { return bench::runBench<BenchMessages>(argc, argv); }
#include "bench_messages.moc"
