// The results page: four loads together, the month chips with the Moscow month, the goal dialog
// in whole roubles, clearing the goal, the monthly switch, the vacation to the end of the Moscow
// day and back, and failures of a load and of an action.
#include <QCalendarWidget>
#include <QtTest>

#include "platform/date_sheets.h"
#include "report_test_support.h"
#include "screens/analytics/my_results_screen.h"
#include "widgets/kit/switch_row.h"

using namespace quandrel;
using namespace quandrel::test;

namespace {

const QString kGoal = QStringLiteral("/accounts/goal");
const QString kStanding = QStringLiteral("/accounts/standing");
const QString kReport = QStringLiteral("/accounts/monthly-report");
const QString kVacation = QStringLiteral("/accounts/vacation");

// Amounts travel in minor units: goalJson(2000000, 1.4, true) is a goal of 20 000 roubles,
// reached, at 1.4 of the mark. The same shape answers both GET and PUT.
Json goalJson(qint64 minor, double share, bool reached = false) {
    return Json{{"goal", Json{{"goalMinor", minor}, {"currency", "RUB"}, {"share", share}, {"reached", reached},
                              {"line", "Уже 12 000 ₽, в темпе"}}}};
}

}  // namespace

class TstMyResultsScreen final : public QObject {
    Q_OBJECT

    std::unique_ptr<EntryWorld> _world;
    // A QPointer turns null when its widget is destroyed, so the delete in cleanup() does nothing
    // for a screen that is already gone or was never opened.
    QPointer<MyResultsScreen> _screen;

    // Must run before open(), because the screen starts its loads as it opens and needs an answer
    // for all four. The answers are fixed: a DELETE or PUT does not change what a later GET
    // returns, so a test that needs new state registers a new answer over the old one.
    void answerAll(Json goal = Json{{"goal", nullptr}}, Json vacation = Json{{"active", false}, {"what", "Сводка утром"}}) {
        _world->server->answerJson("GET", kGoal, goal);
        _world->server->answerJson("GET", kStanding,
                                   Json{{"standing", Json{{"available", true}, {"betterThanPercent", 73}, {"line", "Вы в верхней трети"}}}});
        _world->server->answerJson("GET", kReport,
                                   Json{{"report", Json{{"month", "2026-02"}, {"title", "Февраль"}, {"lines", Json::array({"Продано 5"})}}},
                                        {"sendsMonthly", false}});
        _world->server->answerJson("GET", kVacation, vacation);
    }
    void open() {
        _screen = new MyResultsScreen(_world->context());
        _world->show(_screen.data(), QStringLiteral("MyResultsScreen"));
        // The vacation request serves as the counter of loads: one per load, so the first load
        // makes it 1 and waitReloads(2) means one reload since then.
        QTRY_COMPARE(_world->server->count("GET", kVacation), 1);
        QTRY_VERIFY(_screen->findChild<QWidget*>("results-vacation"));
    }
    // Waits for the reload that an action or a choice starts.
    void waitReloads(int vacationLoads) { QTRY_COMPARE(_world->server->count("GET", kVacation), vacationLoads); }
    // A request that was counted may still be unanswered, so this waits until the screen is idle
    // and its vacation panel is built.
    void settle() { QTRY_VERIFY(!_screen->busy() && _screen->findChild<QWidget*>("results-vacation")); }

private Q_SLOTS:
    void initTestCase() {
        prepareFundsOnce();
        // 23:30 in Moscow on 31 March, still March in UTC until 21:00.
        MyResultsScreen::setClockForTests([] { return QDateTime(QDate(2026, 3, 31), QTime(21, 30), Qt::UTC); });
    }
    // The clock belongs to the class and would outlast these tests; an empty function takes it
    // away.
    void cleanupTestCase() { MyResultsScreen::setClockForTests({}); }
    void init() { _world = fundsWorld(); }
    void cleanup() {
        delete _screen.data();
        _world.reset();
    }

    void panelsAndMonths() {
        // A share of 1.4 is past the goal, and the bar below must stop at 1.0 instead of running
        // over.
        answerAll(goalJson(2000000, 1.4, true));
        open();
        for (const char* name : {"results-goal", "results-standing", "results-report", "results-vacation"})
            QVERIFY2(_screen->findChild<QWidget*>(name), name);
        QTRY_COMPARE(_world->server->count("GET", kGoal), 1);
        QTRY_COMPARE(_world->server->count("GET", kStanding), 1);
        QVERIFY(!lastRequest(*_world->server, "GET", kReport)->queryValue("month"));
        QCOMPARE(labelTexts(_screen, "results-standing-head"), QStringList{u8("Лучше 73% пользователей")});
        QCOMPARE(_screen->findChild<QWidget*>("results-goal-bar")->property("share").toDouble(), 1.0);
        QVERIFY(!_screen->sendsMonthly());
        QVERIFY(!_screen->findChild<SwitchRow*>("results-monthly")->isOn());
        // The chosen chip again asks nothing; this month is the Moscow one.
        _screen->pickMonth(false);
        // The count is already 1, so the check below would pass at once; running the event loop
        // first gives a request that pickMonth(false) might have started the chance to be counted.
        QCoreApplication::processEvents();
        QTRY_COMPARE(_world->server->count("GET", kReport), 1);
        _screen->pickMonth(true);
        QTRY_COMPARE(_world->server->count("GET", kReport), 2);
        // 21:30 UTC on 31 March is 00:30 on 1 April in Moscow (UTC+3), so this month is 2026-04; a
        // month taken from the UTC date would send 2026-03.
        QCOMPARE(lastRequest(*_world->server, "GET", kReport)->queryValue("month").value_or(QString()), QStringLiteral("2026-04"));
        settle();
    }

    // Another month reads everything again: the panels whose figures came back the same stay the
    // widgets they were, the report with its month chips is made anew.
    void monthKeepsTheSamePanels() {
        answerAll(goalJson(2000000, 0.4));
        open();
        settle();
        // The pointers do not keep the widgets alive: each turns null when its panel is destroyed,
        // which is how the test tells a panel kept from one rebuilt under the same name.
        QHash<QString, QPointer<QWidget>> before;
        for (const char* name : {"results-goal", "results-standing", "results-report", "results-vacation"})
            before.insert(QString::fromLatin1(name), _screen->findChild<QWidget*>(name));
        _screen->pickMonth(true);
        waitReloads(2);
        settle();
        QTRY_VERIFY(!before.value("results-report"));
        for (const char* name : {"results-goal", "results-standing", "results-vacation"}) {
            QVERIFY2(before.value(QString::fromLatin1(name)), name);
            QCOMPARE(_screen->findChild<QWidget*>(name), before.value(QString::fromLatin1(name)).data());
        }
        QVERIFY(_screen->findChild<QWidget*>("results-report"));
    }

    void goalTyped_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<qint64>("sent");  // 0: nothing sent
        // Spaces of three kinds are accepted as grouping: 20 000 roubles times 100 is 2000000
        // minor units.
        QTest::newRow("space") << u8("20 000") << qint64(2000000);
        QTest::newRow("non-breaking space") << u8("20\u00A0000") << qint64(2000000);
        QTest::newRow("narrow space") << u8(" 20\u202F000 ") << qint64(2000000);
        // Refused, not rounded: an amount with kopecks sends nothing, even though it is a valid
        // number.
        QTest::newRow("decimal part") << u8("20000,50") << qint64(0);
        QTest::newRow("zero") << u8("0") << qint64(0);
        QTest::newRow("negative") << u8("-5") << qint64(0);
        QTest::newRow("empty") << QString() << qint64(0);
        QTest::newRow("letters") << u8("двадцать") << qint64(0);
    }
    void goalTyped() {
        QFETCH(QString, typed);
        QFETCH(qint64, sent);
        // 1999950 minor units are 19 999,50 roubles, so the field must open with 20000; cutting
        // off the half would give 19999.
        answerAll(goalJson(1999950, 0.3));
        _world->server->answerJson("PUT", kGoal, goalJson(sent, 0.3));
        open();
        // Started without waiting for its end, because the dialog it opens needs the typing and
        // the tap below.
        launch(_screen->editGoal());
        QTRY_VERIFY(fundsShown("results-goal-dialog"));
        // Whole roubles, half a rouble up.
        QCOMPARE(fundsShown<TextField>("results-goal-field")->text(), QStringLiteral("20000"));
        typeShown("results-goal-field", typed);
        tapShown("results-goal-save");
        // The dialog closes on a refused value too, so its closing says nothing about a request;
        // the PUT count does.
        QTRY_VERIFY(!fundsShown("results-goal-dialog"));
        if (sent) {
            QTRY_COMPARE(_world->server->count("PUT", kGoal), 1);
            const Json body = lastBody(*_world->server, "PUT", kGoal);
            QCOMPARE(body["monthlyMinor"].get<qint64>(), sent);
            QCOMPARE(body["currency"].get<std::string>(), std::string("RUB"));
            waitReloads(2);
        } else {
            // A refused value leaves no event to wait for, so the event loop runs once before the
            // check for zero requests.
            QCoreApplication::processEvents();
            QCOMPARE(_world->server->count("PUT", kGoal), 0);
        }
        settle();
    }

    void clearGoalAndSwitch() {
        answerAll(goalJson(500000, 0.5));
        _world->server->answerJson("DELETE", kGoal, Json{{"ok", true}});
        _world->server->answerJson("PUT", "/accounts/monthly-report/settings", Json{{"sendsMonthly", true}});
        open();
        tapShown("results-goal-clear");
        QTRY_COMPARE(_world->server->count("DELETE", kGoal), 1);
        waitReloads(2);
        settle();
        // Until now GET still answered with the goal of 500000, so the reload after the DELETE
        // kept the clear button. The reload that follows the switch is the first to see no goal,
        // and the button goes.
        _world->server->answerJson("GET", kGoal, Json{{"goal", nullptr}});
        launch(_screen->setMonthly(true));
        QTRY_COMPARE(_world->server->count("PUT", "/accounts/monthly-report/settings"), 1);
        QVERIFY(lastBody(*_world->server, "PUT", "/accounts/monthly-report/settings")["enabled"].get<bool>());
        waitReloads(3);
        settle();
        QVERIFY(!_screen->findChild<QWidget*>("results-goal-clear"));
    }

    // The picked day ends at 23:59:59 Moscow time.
    void vacationToEndOfMoscowDay() {
        answerAll();
        _world->server->answerJson("PUT", kVacation, Json{{"active", true}, {"until", "2026-03-31T20:59:59.000Z"}});
        open();
        tapShown("results-vacation-start");
        QTRY_VERIFY(fundsShown<DatePickerCard>("date-picker"));
        auto* card = fundsShown<DatePickerCard>("date-picker");
        // Today is 1 April in Moscow, so the earliest day is today, the offered one is six days on
        // and the last one 58 days on.
        QCOMPARE(card->calendar()->minimumDate(), QDate(2026, 4, 1));
        QCOMPARE(card->calendar()->selectedDate(), QDate(2026, 4, 7));
        QCOMPARE(card->calendar()->maximumDate(), QDate(2026, 5, 29));
        QVERIFY(readsText(card, u8("До какого дня отпуск")));
        // QCalendarWidget keeps its selection inside its range, so the range is widened before 31
        // March, a day under the minimum, can be chosen.
        card->calendar()->setDateRange(QDate(2026, 3, 1), QDate(2026, 5, 29));
        card->calendar()->setSelectedDate(QDate(2026, 3, 31));
        QTest::mouseClick(card->chooseButton(), Qt::LeftButton);
        QTRY_COMPARE(_world->server->count("PUT", kVacation), 1);
        // 23:59:59 at UTC+3 is 20:59:59 UTC on the same date.
        QCOMPARE(lastBody(*_world->server, "PUT", kVacation)["until"].get<std::string>(),
                 std::string("2026-03-31T20:59:59.000Z"));
        waitReloads(2);
        settle();
    }

    void vacationShownAndEnded_data() {
        QTest::addColumn<QString>("until");
        QTest::addColumn<bool>("report");
        QTest::newRow("readable, with a report") << QStringLiteral("2026-04-10T20:59:59Z") << true;
        // A date that cannot be parsed drops the line with the end of the vacation, yet the button
        // that ends it must stay usable.
        QTest::newRow("unreadable, no report") << QStringLiteral("скоро") << false;
    }
    void vacationShownAndEnded() {
        QFETCH(QString, until);
        QFETCH(bool, report);
        answerAll(Json{{"goal", nullptr}},
                  Json{{"active", true}, {"until", until.toStdString()}, {"what", "Сводка утром"}});
        Json ended{{"active", false}};
        if (report) ended["report"] = "Пока вас не было: 12 продаж";
        _world->server->answerJson("DELETE", kVacation, ended);
        open();
        QCOMPARE(labelTexts(_screen, "results-vacation-until"),
                 report ? QStringList{u8("Вы в отпуске до 10.04")} : QStringList{});
        tapShown("results-vacation-end");
        QTRY_COMPARE(_world->server->count("DELETE", kVacation), 1);
        // The reload is awaited while the welcome dialog may still be open: it must not depend on
        // the dialog being closed.
        waitReloads(2);
        if (report) {
            QTRY_VERIFY(fundsShown("results-welcome"));
            QCOMPARE(shownText("results-welcome-text"), u8("Пока вас не было: 12 продаж"));
            tapShown("results-welcome-close");
            QTRY_VERIFY(!fundsShown("results-welcome"));
        }
        settle();
        QVERIFY(!fundsShown("results-welcome"));
    }

    // A failed load is told above the panels that keep their last answers; a failed action is a
    // notice, and no reload follows it.
    void failures() {
        answerAll(goalJson(500000, 0.5));
        open();
        // Only this answer changes, so the second load has one failure among four and the goal
        // panel must keep its amount.
        _world->server->answerJson("GET", kStanding, errorJson("down", "Нет связи"), 502);
        launch(_screen->load());
        QTRY_COMPARE(labelTexts(_screen, "results-error"), QStringList{u8("Нет связи")});
        QVERIFY(_screen->findChild<QWidget*>("results-goal-amount"));
        _world->server->answerJson("DELETE", kGoal, errorJson("no", "Цель не снять"), 409);
        const int loads = _world->server->count("GET", kVacation);
        tapShown("results-goal-clear");
        QTRY_COMPARE(Notices::currentText(), u8("Цель не снять"));
        settle();
        QTRY_COMPARE(_world->server->count("GET", kVacation), loads);
    }
};

QUANDREL_TEST(TstMyResultsScreen);
#include "tst_my_results_screen.moc"
