// The settings pages on the UI thread, over the fake server on loopback: an operator's settings
// page opened at 1280 and 420 px until its six reads have landed (p50, aim ≤ 33 ms), and the
// service fee page over 100 charges opened (≤ 33 ms) and scrolled a frame at a time (≤ 8 ms), the
// audit log over 100 entries opened and scrolled, and the notification history over 100 opened.
// Exits 1 when a figure misses its aim.
#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <cstdio>

#include "../objects/bench_frame.h"
#include "demo_answers.h"
#include "fake_server.h"
#include "platform/paced_animation.h"
#include "rest_fixture.h"
#include "scope_fixture.h"
#include "screens/common/settings_screen.h"
#include "screens/settings/audit_log_screen.h"
#include "screens/settings/notification_history_screen.h"
#include "screens/settings/service_fee_screen.h"
#include "screens/settings/settings_telegram.h"
#include "state/auth_controller.h"
#include "state/session_holders.h"
#include "widgets/gates/message_kinds.h"

using namespace quandrel;
using bench::frame;
using bench::p50;
using bench::report;
using bench::threadMs;
using bench::waitExposed;

namespace {
// A shown window of the given width whose one column takes the page.
struct BsHost {
    // Declared before layout because members are built in this order, and the layout's initialiser
    // takes the widget's address.
    QWidget widget;
    // Owned by the widget, which deletes it along with any page still in it when the host goes.
    QVBoxLayout* layout;
    explicit BsHost(int width) : layout(new QVBoxLayout(&widget)) {
        widget.resize(width, 900);
        // Without this the style's margins would narrow the page, and a 420 px case would lay out
        // less than 420 px.
        layout->setContentsMargins(0, 0, 0, 0);
        widget.show();
        // The window is waited for here, so its first showing stays out of the timed openings.
        waitExposed(widget);
    }
};

// Takes the demo's statement and swaps only its charges, so the page's other figures stay as the
// demo has them and need not add up to the hundred charges.
Json bsFeeStatement() {
    Json statement = test::demoAnswers().at("GET /accounts/service-fee");
    Json charges = Json::array();
    const char* const states[] = {"accrued", "settled", "waived", "sending"};
    // The four states come round in turn, 25 charges each, and the two names alternate: charge 0
    // is an accrued AWP, charge 1 a settled AK-47. The received amount grows by one minor unit a
    // charge, from 1140000 to 1140099.
    for (int i = 0; i < 100; ++i)
        charges.push_back(Json{{"id", "ch-" + std::to_string(i)},
                               {"marketHashName", i % 2 ? "AK-47 | Redline (Field-Tested)" : "AWP | Asiimov (Field-Tested)"},
                               {"receivedMinor", 1140000 + i},
                               {"costMinor", 1000000},
                               {"profitMinor", 72900},
                               {"commissionMinor", 11400},
                               {"currency", "RUB"},
                               {"soldAt", "2026-12-14T10:00:00Z"},
                               {"status", states[i % 4]}});
    statement["charges"] = charges;
    return statement;
}

// A hundred entries of a list answer, the demo's own entries over and over, each a minute older.
Json bsHundred(const char* answer, const char* list, bool withId) {
    Json body = test::demoAnswers().at(answer);
    // A copy, so the entries can still be read while the new list is built. It must hold at least
    // one entry, since its size is the divisor below.
    const Json seed = body.at(list);
    Json entries = Json::array();
    for (int i = 0; i < 100; ++i) {
        Json e = seed.at(std::size_t(i) % seed.size());
        // Repeated entries would otherwise share the ids of the ones they were copied from.
        if (withId) e["id"] = "bench-" + std::to_string(i);
        char at[32];
        // Newest first, with minutes counting down inside each hour: entry 0 is 23:59, entry 59 is
        // 23:00, entry 60 is 22:59 and entry 99 is 22:20. The text takes 24 characters and its
        // terminator, within the 32 of the buffer.
        std::snprintf(at, sizeof at, "2026-12-14T%02d:%02d:00.000Z", 23 - i / 60, 59 - i % 60);
        e["createdAt"] = at;
        entries.push_back(e);
    }
    body[list] = entries;
    return body;
}

// Opens a page 11 times in a fresh host of the width until `landed` holds; the median, and the
// last page, left shown.
template <class Page, class Landed>
double bsOpened(const AppContext& context, QWidget& host, QVBoxLayout* layout, Page*& page, Landed landed) {
    std::vector<double> open;
    for (int i = 0; i < 11; ++i) {
        // takeAt hands over the layout item, and deleting that item does not delete its widget, so
        // both go by hand. On the first run the layout is empty and nothing happens.
        while (QLayoutItem* item = layout->takeAt(0)) {
            delete item->widget();
            delete item;
        }
        // Events left by the old page's removal are handled before the clock starts, so they are
        // not charged to the new page.
        QCoreApplication::processEvents();
        const double start = threadMs();
        // Written through the caller's pointer, which is good until the next run deletes this
        // page; after the last run it stays valid as long as the host does.
        page = new Page(context);
        layout->addWidget(page);
        frame(host);
        // QTRY_VERIFY leaves the enclosing function with a bare return, which a function returning
        // double cannot have; the lambda gives it a void one. It also runs the event loop while it
        // waits, which lets the answers arrive. On a timeout the test is marked failed, but only
        // the lambda is left, so the loop goes on.
        [&] { QTRY_VERIFY(landed(page)); }();
        // Paints what the landed answers changed, so the figure covers the filled page and not
        // just its first frame.
        frame(host);
        open.push_back(threadMs() - start);
    }
    return p50(open);
}

// Scrolls the page's list a step a frame down to its end; the median frame.
double bsScrolled(QWidget& host, QScrollArea* area) {
    std::vector<double> scrolls;
    QScrollBar* bar = area->verticalScrollBar();
    // A range of 300 gives three steps, at 0, 120 and 240. The cap of 200 ends a very long list at
    // 23880 px, and a list that fits its window gives no step at all.
    for (int v = 0; v < bar->maximum() && scrolls.size() < 200; v += 120) {
        // Elapsed time, whereas the openings are taken with threadMs; the two kinds of figure are
        // not directly comparable.
        QElapsedTimer t;
        t.start();
        bar->setValue(v);
        frame(host);
        scrolls.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    return p50(scrolls);
}

}  // namespace

class BenchSettings final : public QObject {
    Q_OBJECT
    std::unique_ptr<test::ScopeFixture> _f;
    test::RestFixture _rest;

private Q_SLOTS:
    // Qt Test runs this once before the tests. The scope is made before the first holder is asked
    // for, and the server's address is read only after fresh().
    void initTestCase() {
        PacedAnimation::setMotionReduced(true);
        test::RestFixture::prepareOnce();
        _f = std::make_unique<test::ScopeFixture>();
        _rest.fresh();
        holder<ServerUrlHolder>().set(_rest.server->baseUrl());
        // The demo's answers are keyed by method and path, such as "GET /settings/telegram". These
        // are the six reads the settings page is timed over.
        for (const char* path : {"/settings/telegram", "/settings/webhook", "/settings/lis-skins", "/settings/csfloat",
                                 "/settings/api-key", "/settings/message-kinds"})
            _rest.server->answerJson("GET", path, test::demoAnswers().at(std::string("GET ") + path));
        _rest.server->answerJson("GET", "/accounts/service-fee", bsFeeStatement());
        _rest.server->answerJson("GET", "/accounts/activity", bsHundred("GET /accounts/activity", "entries", false));
        _rest.server->answerJson("GET", "/accounts/notifications",
                                 bsHundred("GET /accounts/notifications", "notifications", true));
        Json user = test::demoAnswers().at("GET /auth/me").at("user");
        // Set before the user is parsed, because the pages see the parsed AppUser and not this
        // Json.
        user["isOperator"] = true;
        AuthState s;
        s.token = "tok-bench";
        s.user = AppUser::fromJson(user);
        // The state is put in directly, so signing in costs no request here.
        holder<AuthController>().setState(s);
    }
    void cleanupTestCase() {
        // Taken down in the reverse order of the set-up: the server fixture first, then the scope.
        _rest.done();
        _f.reset();
    }

    void settingsOpened() {
        for (int width : {1280, 420}) {
            BsHost bs(width);
            QWidget& host = bs.widget;
            QVBoxLayout* layout = bs.layout;
            std::vector<double> open;
            // The same steps as bsOpened, but written in the slot itself: the slot returns void,
            // so a failed wait ends the test here and no figure is reported.
            for (int i = 0; i < 11; ++i) {
                while (QLayoutItem* item = layout->takeAt(0)) {
                    delete item->widget();
                    delete item;
                }
                QCoreApplication::processEvents();
                const double start = threadMs();
                auto* s = new SettingsScreen(_f->context(), true, false);
                layout->addWidget(s);
                frame(host);
                // Checked left to right, so form() is asked only once the section exists; the wait
                // ends when Telegram shows as linked and the message kinds have their form.
                QTRY_VERIFY(s->telegram()->linked() && s->findChild<MessageKindsSection*>() &&
                            s->findChild<MessageKindsSection*>()->form());
                frame(host);
                open.push_back(threadMs() - start);
            }
            report(QStringLiteral("operator's settings, six reads landed, UI thread, %1 px").arg(width), p50(open), 33);
        }
    }

    void feeOpenedAndScrolled() {
        for (int width : {1280, 420}) {
            BsHost bs(width);
            QWidget& host = bs.widget;
            QVBoxLayout* layout = bs.layout;
            std::vector<double> open;
            // Kept outside the loop because the scrolling below uses the page from the last
            // opening.
            ServiceFeeScreen* s = nullptr;
            for (int i = 0; i < 11; ++i) {
                while (QLayoutItem* item = layout->takeAt(0)) {
                    delete item->widget();
                    delete item;
                }
                QCoreApplication::processEvents();
                const double start = threadMs();
                s = new ServiceFeeScreen(_f->context());
                layout->addWidget(s);
                frame(host);
                QTRY_VERIFY(s->statement().has_value());
                frame(host);
                open.push_back(threadMs() - start);
            }
            report(QStringLiteral("service fee, 100 charges, opened, UI thread, %1 px").arg(width), p50(open), 33);
            auto* area = s->findChild<QScrollArea*>();
            // Ends the test before the null pointer is used if the page has no scroll area.
            QVERIFY(area);
            std::vector<double> scrolls;
            QScrollBar* bar = area->verticalScrollBar();
            for (int v = 0; v < bar->maximum() && scrolls.size() < 200; v += 120) {
                QElapsedTimer t;
                t.start();
                bar->setValue(v);
                frame(host);
                scrolls.push_back(double(t.nsecsElapsed()) / 1e6);
            }
            // A page too short to scroll would leave no samples, and so no median to judge.
            QVERIFY(!scrolls.empty());
            report(QStringLiteral("service fee, a scroll frame, %1 px").arg(width), p50(scrolls), 8);
        }
    }

    void auditLogOpenedAndScrolled() {
        for (int width : {1280, 420}) {
            BsHost bs(width);
            QWidget& host = bs.widget;
            QVBoxLayout* layout = bs.layout;
            AuditLogScreen* s = nullptr;
            const double open = bsOpened(_f->context(), host, layout, s, [](AuditLogScreen* p) {
                // Having the entries is not enough: the page must also have switched to its list,
                // or the opening would be timed without the rows.
                return p->entries().has_value() && p->shownState() == QLatin1String("list");
            });
            report(QStringLiteral("audit log, 100 entries, opened, UI thread, %1 px").arg(width), open, 33);
            auto* area = s->findChild<QScrollArea*>();
            QVERIFY(area);
            report(QStringLiteral("audit log, a scroll frame, %1 px").arg(width), bsScrolled(host, area), 8);
        }
    }

    void notificationsOpened() {
        for (int width : {1280, 420}) {
            BsHost bs(width);
            QWidget& host = bs.widget;
            QVBoxLayout* layout = bs.layout;
            NotificationHistoryScreen* s = nullptr;
            const double open = bsOpened(_f->context(), host, layout, s, [](NotificationHistoryScreen* p) {
                // The same condition as for the audit log; here only the opening is measured, with
                // no scrolling after it.
                return p->entries().has_value() && p->shownState() == QLatin1String("list");
            });
            report(QStringLiteral("notification history, 100, opened, UI thread, %1 px").arg(width), open, 33);
        }
    }
};

int main(int argc, char** argv) { return quandrel::bench::runBench<BenchSettings>(argc, argv); }

#include "bench_settings.moc"
