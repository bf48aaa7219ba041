// The "my results" object: the Moscow month asked for «Этот месяц», a late answer of the other
// month dropped, the goal editor's reading and refusals, the vacation's last day and its end,
// the standing and goal rows, and failed loads before and after the first success.
#include <QCalendarWidget>
#include <QLineEdit>
#include <QTimeZone>
#include <QtTest>
#include <time.h>

#include "../accounts/account_fixture.h"
#include "objects/framework/desk_object.h"
#include "objects/framework/obj_pieces.h"
#include "objects/settings/my_results_object.h"
#include "platform/notices.h"
#include "test_registry.h"
#include "widgets/insights/customer_lines.h"

using namespace quandrel;

namespace {

QString mrU8(const char* text) { return QString::fromUtf8(text); }

// Sets the time zone of the whole process; tzset() makes the C library read TZ again. A null zone
// removes the variable, it does not bring back a value that was set before the tests.
void resultsZone(const char* zone) {
    if (zone) qputenv("TZ", zone);
    else qunsetenv("TZ");
    tzset();
}

// The 7 among the lines is no text on purpose; ratingLineOnlyWithReasons looks for it on the
// screen. The extra keys go to the top level beside "report" and replace equal ones, which is how
// monthlySwitch turns sendsMonthly to false.
Json reportAnswer(const char* title, Json extra = Json::object()) {
    Json a{{"report", {{"title", title}, {"lines", Json::array({"Прибыль 1 200 ₽", 7})}, {"month", "2026-11"}}},
           {"sendsMonthly", true}};
    for (auto it = extra.begin(); it != extra.end(); ++it) a[it.key()] = it.value();
    return a;
}

}  // namespace

// init() gives every read a good answer, and a test replaces the ones it is about, before open()
// for the first load or after it for what follows. The tests run in New York's time zone, so a
// month or a day taken from the local clock instead of Moscow's shows up as a wrong value.
class TstMyResultsObject final : public QObject {
    Q_OBJECT
    test::AccountPanels _f;

    // An empty standing or vacation means "take the usual one", so an empty object cannot be
    // served through here. The goal is different: its default null is sent as it is and means that
    // no goal is set.
    void answerAll(Json goal = Json(nullptr), Json standing = Json::object(), Json vacation = Json::object()) {
        _f.server().answerJson("GET", "/accounts/goal", Json{{"goal", goal}});
        if (standing.empty())
            standing = Json{{"available", true}, {"betterThanPercent", 73}, {"line", "Вы в верхней трети."}};
        _f.server().answerJson("GET", "/accounts/standing", Json{{"standing", standing}});
        _f.server().answerJson("GET", "/accounts/monthly-report", reportAnswer("Ноябрь"));
        if (vacation.empty()) vacation = Json{{"active", false}};
        _f.server().answerJson("GET", "/accounts/vacation", vacation);
    }
    // Shows the object and waits until its first load has settled, which a failed load does too.
    // The result of the wait is not looked at, so after a timeout the checks of the calling test
    // are what fails.
    std::unique_ptr<MyResultsObject> open() {
        auto o = std::make_unique<MyResultsObject>();
        QSignalSpy settled(o.get(), &MyResultsObject::settled);
        o->resize(700, 1000);
        o->show();
        settled.wait();
        return o;
    }
    // A missing row or label gives an empty string, so a comparison fails with a readable
    // difference instead of a null pointer being used.
    QString rowTitle(const MyResultsObject& o, const char* key) {
        auto* row = test::shownChild<ObjRow>(&o, QString::fromLatin1(key));
        if (!row) return {};
        auto* title = row->findChild<QLabel*>(QStringLiteral("obj-row-title"));
        return title ? title->text() : QString();
    }
    // Searches the widgets of the whole application, not only the children of the object, because
    // the calendar is looked for without knowing its parent. Hidden widgets with the same name are
    // passed over.
    template <class T>
    T* shownAnywhere(const char* name) {
        for (QWidget* w : QApplication::allWidgets())
            if (w->objectName() == QLatin1String(name) && w->isVisible())
                if (auto* t = qobject_cast<T*>(w)) return t;
        return nullptr;
    }
    QStringList moreKeys(const MyResultsObject& o) {
        QStringList keys;
        for (const ObjAct& a : o.frame()->object().more) keys << a.key;
        return keys;
    }

private Q_SLOTS:
    // New York is behind UTC and Moscow ahead of it, so around the turn of a month the two are on
    // different dates.
    void initTestCase() { resultsZone("America/New_York"); }
    void cleanupTestCase() { resultsZone(nullptr); }
    void init() {
        _f.up();
        answerAll();
    }
    void cleanup() {
        // The notice is hidden before the fixture goes down, so that it does not stay for the next
        // test.
        Notices::hide();
        _f.down();
    }

    void monthKey_data() {
        QTest::addColumn<QDateTime>("moment");
        QTest::addColumn<QString>("key");
        // Moscow is three hours ahead of UTC: 22:00 on 31 December is 01:00 on 1 January there, so
        // the year changes along with the month.
        QTest::newRow("31 Dec 22:00 UTC is January in Moscow")
            << QDateTime(QDate(2026, 12, 31), QTime(22, 0), Qt::UTC) << "2027-01";
        // One minute before the border: 20:59 UTC is 23:59 in Moscow.
        QTest::newRow("31 Dec 20:59 UTC is still December")
            << QDateTime(QDate(2026, 12, 31), QTime(20, 59), Qt::UTC) << "2026-12";
        // Given without a zone, so it is local time and relies on initTestCase having set New
        // York: 18:00 there is 23:00 UTC and 02:00 on 1 March in Moscow.
        QTest::newRow("local evening, Moscow's next month")
            << QDateTime(QDate(2026, 2, 28), QTime(18, 0)) << "2026-03";  // 23:00 UTC in New York's winter
        QTest::newRow("March") << QDateTime(QDate(2026, 3, 15), QTime(12, 0), Qt::UTC) << "2026-03";
    }
    void monthKey() {
        QFETCH(QDateTime, moment);
        QFETCH(QString, key);
        QCOMPARE(resultsMonthKey(moment), key);
    }

    void thisMonthAsksMoscowMonth() {
        // The clock hands out local time, 17:00 on 31 December in New York. The month of that date
        // is December, so the request for 2027-01 proves that it was converted.
        setObjectClock([] { return QDateTime(QDate(2026, 12, 31), QTime(22, 0), Qt::UTC).toLocalTime(); });
        const auto o = open();
        // The first load names no month; the parameter is added once «Этот месяц» is picked.
        QVERIFY(!test::lastRequest(_f.server(), "GET", "/accounts/monthly-report")->queryValue("month"));
        QSignalSpy settled(o.get(), &MyResultsObject::settled);
        o->pickMonth(true);
        QVERIFY(settled.wait());
        QCOMPARE(test::lastRequest(_f.server(), "GET", "/accounts/monthly-report")->queryValue("month").value_or(QString()),
                 QStringLiteral("2027-01"));
        // The month shown again asks nothing.
        const int asked = _f.server().count("GET", "/accounts/monthly-report");
        o->pickMonth(true);
        QTRY_COMPARE(_f.server().count("GET", "/accounts/monthly-report"), asked);
    }

    // Last month's answer comes after this month's: the chip chosen keeps its own report.
    void lateAnswerOfTheOtherMonthDropped() {
        // The request without a month is held back for 400 ms and the one with a month is answered
        // at once, so the answers arrive in the opposite order to the requests.
        _f.server().on("GET", "/accounts/monthly-report", [](const test::RecordedRequest& r) {
            if (r.queryValue(QStringLiteral("month"))) return test::Reply::json(reportAnswer("Декабрь"));
            return test::Reply::json(reportAnswer("Ноябрь")).after(400);
        });
        auto o = std::make_unique<MyResultsObject>();
        QSignalSpy settled(o.get(), &MyResultsObject::settled);
        o->resize(700, 1000);
        o->show();
        // Picked right after show(), while the first load is still running; open() would have
        // waited for that load to end.
        o->pickMonth(true);
        // Two settled signals mean that the late answer has been dealt with as well. Checking
        // after the first one would pass before the late answer could do harm.
        QTRY_COMPARE_WITH_TIMEOUT(settled.count(), 2, 10000);
        QVERIFY(o->thisMonth());
        QCOMPARE(jr::lenString(*o->report(), "title").value_or(QString()), mrU8("Декабрь"));
        QVERIFY(!o->loading());
        QVERIFY(test::showsText(o.get(), mrU8("Декабрь")));
    }

    // The sum is typed in whole roubles and sent in hundredths: 20000 * 100 = 2000000. Blanks
    // between the digits are dropped; a fraction or an exponent is refused, not rounded or worked
    // out.
    void goalTyped_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<qint64>("sent");  // 0: refused
        QTest::newRow("20000") << "20000" << qint64(2'000'000);
        QTest::newRow("blank inside") << "20 000" << qint64(2'000'000);
        QTest::newRow("thin and no-break blanks") << mrU8("1\u202F000\u00A0000") << qint64(100'000'000);
        QTest::newRow("zero") << "0" << qint64(0);
        QTest::newRow("negative") << "-5" << qint64(0);
        QTest::newRow("decimal comma") << "20 000,5" << qint64(0);
        QTest::newRow("exponent") << "1e9" << qint64(0);
        // The number itself fits into 64 bits, but times 100 it would not, so it has to be refused
        // before it is turned into hundredths.
        QTest::newRow("19 digits") << "1234567890123456789" << qint64(0);
        QTest::newRow("empty") << "" << qint64(0);
    }
    void goalTyped() {
        QFETCH(QString, typed);
        QFETCH(qint64, sent);
        const auto o = open();
        // The answer is there for the refused rows too, so the count of 0 below shows that no
        // request was made.
        _f.server().answerJson("PUT", "/accounts/goal", Json{{"goal", {{"goalMinor", sent}}}});
        o->startEditGoal();
        QVERIFY(o->goalField()->text().isEmpty());
        QCOMPARE(o->frame()->object().primary->key, QStringLiteral("results-goal-save"));
        o->goalField()->setText(typed);
        // A refused sum still ends as ok: what was typed wrong is told through goalError() and the
        // note at the field, not through the result of saveGoal().
        QVERIFY(test::settle(o->saveGoal()).ok());
        QTRY_COMPARE(_f.server().count("PUT", "/accounts/goal"), sent ? 1 : 0);
        if (sent) {
            const Json body = test::lastRequest(_f.server(), "PUT", "/accounts/goal")->json();
            // The goal is sent as monthlyMinor, while the server's answers carry it as goalMinor.
            QCOMPARE(body["monthlyMinor"].get<qint64>(), sent);
            QCOMPARE(body["currency"], Json("RUB"));
            QVERIFY(!o->editingGoal());
        } else {
            QCOMPARE(o->goalError().value_or(QString()), mrU8("Введите сумму в рублях, например 20000"));
            QCOMPARE(o->goalField()->shownNote(), mrU8("Введите сумму в рублях, например 20000"));
            QVERIFY(o->editingGoal());
            QCOMPARE(o->goalField()->text(), typed);
        }
    }

    void goalShown_data() {
        QTest::addColumn<QString>("goal");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("primary");
        QTest::addColumn<double>("bar");
        // A bar of -1 stands for "no bar to look for"; the other rows give the share after it has
        // been limited to 0..1.
        QTest::newRow("none") << "null" << "" << mrU8("Поставить цель") << -1.0;
        // A share of 1.7 is drawn as a full bar: it is cut to 1.0.
        QTest::newRow("20 000 ₽, over the top") << R"({"goalMinor":2000000,"share":1.7,"line":"Уже 34 000 ₽"})"
                                                << "20000" << mrU8("Изменить цель") << 1.0;
        // The editor takes whole roubles, so the stored 150050 hundredths, 1500.50, appear in it
        // rounded as 1501. The share of -0.2 is drawn as 0.
        QTest::newRow("below zero") << R"({"goalMinor":150050,"share":-0.2})" << "1501" << mrU8("Изменить цель")
                                    << 0.0;
    }
    void goalShown() {
        QFETCH(QString, goal);
        QFETCH(QString, field);
        QFETCH(QString, primary);
        QFETCH(double, bar);
        answerAll(Json::parse(goal.toStdString()));
        const auto o = open();
        QCOMPARE(o->frame()->object().primary->label, primary);
        const bool has = bar >= 0;
        QCOMPARE(moreKeys(*o).contains(QStringLiteral("results-goal-clear")), has);
        // The list is asked for being empty first, because first() needs an element.
        QCOMPARE(!o->frame()->object().figures.isEmpty() &&
                     o->frame()->object().figures.first().label == mrU8("Цель месяца"),
                 has);
        QCOMPARE(rowTitle(*o, "results-goal"), has ? mrU8("Цель месяца") : mrU8("Цель месяца не поставлена"));
        if (has) {
            auto* row = test::shownChild<ObjRow>(o.get(), QStringLiteral("results-goal"));
            QWidget* drawn = row->findChild<QWidget*>(QStringLiteral("results-goal-bar"));
            QVERIFY(drawn);
            // The bar is drawn over its whole width at a full share, not at all below zero.
            QImage image(drawn->size(), QImage::Format_ARGB32);
            // The image starts transparent, so a pixel the bar does not paint keeps alpha 0.
            image.fill(Qt::transparent);
            // Empty render flags leave out the window background and the children, so an opaque
            // pixel can come only from what the bar itself paints.
            drawn->render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
            // A point near the right end but not on its very edge; a bar that is not full does not
            // reach it with solid colour.
            const QColor right = image.pixelColor(drawn->width() - 3, 2);
            QCOMPARE(right.alpha() == 255, bar >= 1.0);
        }
        o->startEditGoal();
        QCOMPARE(o->goalField()->text(), field);
    }

    void standing_data() {
        QTest::addColumn<QString>("standing");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("figure");
        QTest::newRow("available") << R"({"available":true,"betterThanPercent":73,"line":"Вы в верхней трети."})"
                                   << mrU8("Лучше 73% пользователей") << true;
        // The percentage is there, but available is false: the flag decides, and neither the title
        // nor the figure may use the number.
        QTest::newRow("not available") << R"({"available":false,"betterThanPercent":73})"
                                       << mrU8("Среди пользователей") << false;
    }
    void standing() {
        QFETCH(QString, standing);
        QFETCH(QString, title);
        QFETCH(bool, figure);
        answerAll(Json(nullptr), Json::parse(standing.toStdString()));
        const auto o = open();
        QCOMPARE(rowTitle(*o, "results-standing"), title);
        // Stays false when the figure is missing and also when it shows another value, so the
        // "available" row needs both the label and the 73%.
        bool shown = false;
        for (const ObjFigure& f : o->frame()->object().figures)
            if (f.label == mrU8("Лучше пользователей")) shown = f.value == QStringLiteral("73%");
        QCOMPARE(shown, figure);
    }

    void ratingLineOnlyWithReasons_data() {
        QTest::addColumn<bool>("reasons");
        QTest::newRow("no ratingChoices") << false;
        QTest::newRow("with reasons") << true;
    }
    void ratingLineOnlyWithReasons() {
        QFETCH(bool, reasons);
        Json extra = Json::object();
        // One of the reasons is a number, not a text; the rating line has to appear in spite of
        // it.
        if (reasons) extra["ratingChoices"] = Json{{"reasons", {{"slow", "Медленно"}, {"n", 5}}}};
        _f.server().answerJson("GET", "/accounts/monthly-report", reportAnswer("Ноябрь", extra));
        const auto o = open();
        QCOMPARE(!o->findChildren<MonthRatingLine*>().isEmpty(), reasons);
        // Report lines that are no text show as their JSON text.
        QVERIFY(test::showsText(o.get(), QStringLiteral("7")));
    }

    void vacationLastDay() {
        // Noon on 1 March in New York is 20:00 the same day in Moscow, so the expected dates do
        // not depend on which of the two zones is used.
        setObjectClock([] { return QDateTime(QDate(2027, 3, 1), QTime(12, 0)); });
        answerAll();
        const auto o = open();
        _f.server().answerJson("PUT", "/accounts/vacation", Json{{"active", true}});
        // startVacation() waits for a day to be picked, so it is started without waiting for it
        // and the calendar is handled while it runs.
        auto starting = test::start(o->startVacation());
        QTRY_VERIFY(shownAnywhere<QCalendarWidget>("results-vacation-calendar"));
        auto* calendar = shownAnywhere<QCalendarWidget>("results-vacation-calendar");
        // Counted from 1 March: the first day on offer is tomorrow, the last is 59 days ahead (30
        // days to 31 March and 29 more), and the day marked at first is a week ahead.
        QCOMPARE(calendar->minimumDate(), QDate(2027, 3, 2));
        QCOMPARE(calendar->maximumDate(), QDate(2027, 4, 29));
        QCOMPARE(calendar->selectedDate(), QDate(2027, 3, 8));
        calendar->setSelectedDate(QDate(2027, 3, 10));
        auto* pick = shownAnywhere<QAbstractButton>("results-vacation-pick");
        QVERIFY(pick);
        pick->click();
        QTRY_VERIFY(starting->done);
        const auto* put = test::lastRequest(_f.server(), "PUT", "/accounts/vacation");
        QVERIFY(put);
        const std::optional<QDateTime> until = parseIsoTime(toQString(put->json()["until"]));
        QVERIFY(until);
        // The vacation lasts through the picked day in Moscow: 23:59:59 on 10 March there is
        // 20:59:59 UTC. The end of the day in New York would be a different moment.
        QCOMPARE(until->toUTC(), QDateTime(QDate(2027, 3, 10), QTime(20, 59, 59), Qt::UTC));
        QVERIFY(toQString(put->json()["until"]).endsWith(QLatin1Char('Z')));
    }

    void vacationRow_data() {
        QTest::addColumn<QString>("vacation");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("button");
        QTest::newRow("off") << R"({"active":false})" << mrU8("Режим «отпуск»") << "results-vacation-start";
        // 20:59:59 UTC is the last second of 10 March in Moscow, hence 10.03 in the title.
        QTest::newRow("on until a day") << R"({"active":true,"until":"2027-03-10T20:59:59Z"})"
                                        << mrU8("В отпуске до 10.03") << "results-vacation-end";
        // An end that cannot be read takes the date out of the title, but the vacation is still
        // on, so the button offers to end it.
        QTest::newRow("on, unreadable until") << R"({"active":true,"until":"скоро"})" << mrU8("Режим «отпуск»")
                                              << "results-vacation-end";
        // The text "yes" is not the boolean true and counts as off, so the button offers to start
        // a vacation.
        QTest::newRow("active not exactly true") << R"({"active":"yes"})" << mrU8("Режим «отпуск»")
                                                 << "results-vacation-start";
    }
    void vacationRow() {
        QFETCH(QString, vacation);
        QFETCH(QString, title);
        QFETCH(QString, button);
        answerAll(Json(nullptr), Json::object(), Json::parse(vacation.toStdString()));
        const auto o = open();
        QCOMPARE(rowTitle(*o, "results-vacation"), title);
        QVERIFY(test::shownChild<ObjButton>(o.get(), button));
    }

    void endingVacationShowsItsReport() {
        answerAll(Json(nullptr), Json::object(), Json{{"active", true}, {"until", "2027-03-10T20:59:59Z"}});
        const auto o = open();
        _f.server().answerJson("DELETE", "/accounts/vacation", Json{{"report", "Пока вас не было: 12 продаж"}});
        // Replaced before the vacation is ended, so that reading it again afterwards cannot bring
        // back the old state.
        _f.server().answerJson("GET", "/accounts/vacation", Json{{"active", false}});
        QVERIFY(test::settle(o->endVacation()).ok());
        QTRY_COMPARE(_f.server().count("DELETE", "/accounts/vacation"), 1);
        QCOMPARE(o->returnReport().value_or(QString()), mrU8("Пока вас не было: 12 продаж"));
        QVERIFY(test::showsText(o.get(), mrU8("Пока вас не было: 12 продаж")));
        QCOMPARE(rowTitle(*o, "results-vacation"), mrU8("Режим «отпуск»"));
    }

    void monthlySwitch() {
        const auto o = open();
        _f.server().answerJson("PUT", "/accounts/monthly-report/settings", Json{{"sendsMonthly", false}});
        // The report's answer carries the switch too. It is changed along with the PUT, so that a
        // new read does not turn the switch on again.
        _f.server().answerJson("GET", "/accounts/monthly-report", reportAnswer("Ноябрь", Json{{"sendsMonthly", false}}));
        QVERIFY(test::settle(o->setMonthly(false)).ok());
        // The setting is sent as "enabled" but read back as "sendsMonthly".
        QCOMPARE(test::lastRequest(_f.server(), "PUT", "/accounts/monthly-report/settings")->json()["enabled"],
                 Json(false));
        QVERIFY(!o->sendsMonthly());
    }

    void failedLoads() {
        // One failed read out of four is enough: the object does not count as loaded, although the
        // goal, the report and the vacation were answered.
        _f.server().answer("GET", "/accounts/standing", test::Reply::json(Json{{"message", "Сервер занят"}}, 503));
        const auto o = open();
        QVERIFY(!o->loaded());
        QVERIFY(test::showsPart(o.get(), mrU8("Сервер занят")));
        QVERIFY(!o->frame()->object().primary);
        // Puts good answers back for the four reads, so the retry can succeed and has to clear the
        // error.
        answerAll();
        QSignalSpy settled(o.get(), &MyResultsObject::settled);
        launchRetry(*o);
        QVERIFY(settled.wait());
        QVERIFY(o->loaded());
        QVERIFY(!o->error());
        // A later failure keeps the data and says so in red.
        _f.server().answer("GET", "/accounts/goal", test::Reply::json(Json{{"message", "Сбой"}}, 500));
        launchRetry(*o);
        QVERIFY(settled.wait());
        QVERIFY(o->loaded());
        QVERIFY(test::shownChild<QWidget>(o.get(), QStringLiteral("results-error")));
        QCOMPARE(rowTitle(*o, "results-standing"), mrU8("Лучше 73% пользователей"));
    }

private:
    // Retries through the frame's refresh action, as a user would. It relies on that action being
    // set after a failed first load as well as after a good one.
    void launchRetry(MyResultsObject& o) { o.frame()->object().onRefresh(); }
};

QUANDREL_TEST(TstMyResultsObject);
#include "tst_my_results_object.moc"
