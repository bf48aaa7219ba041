// The operator's office panels on the UI thread, over the fake server on loopback: the
// administration object over 500 customers at 1280 and 420 px, opened and painted (p50, aim ≤ 40
// ms), a search keystroke (≤ 16 ms) and a customer's detail opened (≤ 10 ms). Exits 1 when a
// figure misses its aim.
#include <QApplication>
#include <QLineEdit>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTest>

#include <time.h>

#include "bench_frame.h"
#include "objects/admin/admin_fixture.h"
#include "platform/paced_animation.h"

using namespace quandrel;
using bench::BenchPage;
using bench::frame;
using bench::p50;
using bench::report;
using bench::threadMs;
using bench::waitExposed;

namespace {

// Builds the 500 users from their index alone, so each run of the bench meets the same data. The
// moduli differ, so rows vary in accounts, issues, approval and name: user 0 has one account, no
// issues, a null display name and is not approved, while user 5 has three accounts, five issues, a
// name and approval.
std::vector<Json> officeUsers500() {
    std::vector<Json> users;
    for (int i = 0; i < 500; ++i) {
        const std::string id = "u" + std::to_string(i);
        const std::string email = "trader" + std::to_string(i) + "@mail.ru";
        Json accounts = Json::array();
        for (int k = 0; k < 1 + i % 3; ++k)
            accounts.push_back(test::adminAccountJson(("Аккаунт " + std::to_string(i) + "-" + std::to_string(k)).c_str(),
                                                      (i + k) % 4 != 0));
        // The seven-day profit runs from -50,000 up to at most 349,999, so losses appear as well:
        // user 1 gets 7,919 - 50,000 = -42,081. The thirty-day figure has no subtraction and stays
        // at zero or above. The largest product, 499 × 104,729, still fits an int.
        Json sales = Json::array({Json{{"currency", "RUB"},
                                       {"d7", Json{{"profitMinor", (i * 7919) % 400'000 - 50'000}, {"count", i % 17}}},
                                       {"d30", Json{{"profitMinor", (i * 104'729) % 1'600'000}, {"count", i % 60}}}}});
        Json issues = Json::array();
        for (int k = 0; k < i % 7; ++k)
            issues.push_back(Json{{"accountLabel", "Аккаунт " + std::to_string(i)}, {"message", "Нет ключа lis-skins"}});
        // Last seen steps back 97 seconds per user from the fixture's fixed time instead of the
        // real clock; user 499 was seen 48,403 seconds earlier, about 13.4 hours.
        Json board{{"lastSeenAt", test::kAdminNow.addSecs(-97 * i).toUTC().toString(Qt::ISODate).toStdString()},
                   {"sales", sales},
                   {"fees", Json::array({Json{{"currency", "RUB"}, {"owedMinor", i * 100}, {"settledMinor", i * 300}}})},
                   {"accounts", Json{{"issues", issues}}}};
        users.push_back(test::adminUserJson(id.c_str(), email.c_str(),
                                            Json{{"approved", i % 9 != 0},
                                                 {"displayName", i % 2 ? Json("Клиент " + std::to_string(i)) : Json(nullptr)},
                                                 {"accounts", accounts},
                                                 {"board", board}}));
    }
    return users;
}

}  // namespace

class BenchOfficeObjects final : public QObject {
    Q_OBJECT
    test::AdminPanels _f;

private Q_SLOTS:
    // The fixture must be up before the users are handed to it. This runs once, ahead of the test
    // slot, so both widths read the same answer.
    void initTestCase() {
        PacedAnimation::setMotionReduced(true);
        _f.up();
        _f.answerUsers(officeUsers500());
    }
    void cleanupTestCase() { _f.down(); }

    void admin() {
        for (int width : {1280, 420}) {
            BenchPage page(width);
            QScrollArea& area = page.area;
            std::vector<double> open;
            for (int i = 0; i < 11; ++i) {
                // takeWidget gives ownership back to the caller, hence the delete; on the first
                // pass it returns null and the delete does nothing. Tearing down the old panel and
                // draining events before the clock starts keeps that cost out of the next sample.
                delete area.takeWidget();
                QCoreApplication::processEvents();
                const double start = threadMs();
                auto* o = new AdminObject;
                // The spy is attached before the panel enters the scroll area. Its wait counts
                // only signals that arrive while it runs, so it relies on the panel settling from
                // the event loop and not inside setWidget.
                QSignalSpy settled(o, &AdminObject::settled);
                area.setWidget(o);
                QVERIFY(settled.wait(20000));
                frame(area);
                open.push_back(threadMs() - start);
            }
            report(QStringLiteral("admin, 500 users opened, UI thread, %1 px").arg(width), p50(open), 40);

            // The eleventh panel is still in the scroll area and serves the two remaining
            // measurements. The count check stops the test if they would run over fewer than 500
            // users.
            auto* o = static_cast<AdminObject*>(area.widget());
            QVERIFY(o->users() && o->users()->size() == 500);
            QLineEdit* field = o->searchField()->editor();
            field->setFocus();
            std::vector<double> keys;
            for (int i = 0; i < 24; ++i) {
                QElapsedTimer t;
                t.start();
                // Even passes type a 7 and odd passes delete it, so both narrowing and widening
                // the list are timed. The 24 keys end on a Backspace, which leaves the field as it
                // began before the rows are read below.
                QTest::keyClick(field, i % 2 ? Qt::Key_Backspace : Qt::Key_7);
                frame(area);
                keys.push_back(double(t.nsecsElapsed()) / 1e6);
            }
            report(QStringLiteral("admin, a search keystroke, %1 px").arg(width), p50(keys), 16);

            std::vector<double> details;
            // Indexing below is unchecked, so at least 12 rows must be shown here. The vector
            // holds bare pointers to users it does not own.
            const std::vector<const AdminUser*> rows = o->shown();
            for (int i = 0; i < 12; ++i) {
                // The row is found by object name, such as "user-u0", before the timer starts, so
                // the search through the widget tree is not counted.
                auto* row = o->findChild<ObjRow*>(QStringLiteral("user-") + rows[size_t(i)]->id);
                QVERIFY(row);
                QElapsedTimer t;
                t.start();
                row->tap();
                frame(area);
                details.push_back(double(t.nsecsElapsed()) / 1e6);
            }
            report(QStringLiteral("admin, a detail opened, %1 px").arg(width), p50(details), 10);
        }
    }
};

int main(int argc, char** argv) { return quandrel::bench::runBench<BenchOfficeObjects>(argc, argv); }
#include "bench_office_objects.moc"
