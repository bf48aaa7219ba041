// The demo's dates move with the day it is opened on: each date form its texts use moves by
// whole days, and the shipped answers read the same on any day (fixed clocks, never today).
#include <QTimeZone>
#include <QtTest>

#include "demo_answers.h"
#include "services/demo_dates.h"
#include "services/demo_server.h"
#include "test_registry.h"
#include "utils/patterns.h"

using namespace quandrel;
using namespace quandrel::test;

namespace {

// Expected dates in this file are worked out from this constant; everyShippedDayMovesAlike checks
// that the shipped file names the same day.
const QDate kStoryDay(2026, 12, 15);

// 10800 seconds is UTC+3. A fixed offset keeps the tests independent of the machine's own zone and
// of its time zone database.
QDateTime moscowAt(QDate day, QTime time) { return QDateTime(day, time, QTimeZone(10800)); }

// Every ISO day written in a JSON value, in document order.
void isoDaysIn(const Json& value, QList<QDate>& days) {
    if (value.is_string()) {
        // The guards refuse a match that follows a digit or a dot or runs on into another digit,
        // so a piece of a longer number is not taken for a day; a time after the day, as in
        // 2026-12-15T09:00, is accepted.
        auto it = rx(QStringLiteral("(?<![\\d.])(\\d{4})-(\\d{2})-(\\d{2})(?!\\d)")).globalMatch(toQString(value));
        while (it.hasNext()) {
            const auto m = it.next();
            days << QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
        }
    } else if (value.is_structured()) {
        // Iterating an object gives its values, so dates written in keys are not collected.
        for (const Json& element : value) isoDaysIn(element, days);
    }
}

// Walks a value and its shifted copy side by side, comparing each text with what the date
// patterns make of it when every one of them is run: "00." and a control character before the
// text let it past any quick look without touching its dates.
void compareTexts(const Json& before, const Json& after, const DemoDates& dates, int& seen) {
    if (before.is_string()) {
        const QString text = toQString(before);
        // The prefix is four characters long, which is what mid(4) takes off again; changing one
        // means changing the other.
        const QString expected = dates.shiftText(QStringLiteral("00.\x01") + text).mid(4);
        // QFAIL returns from this call only, so the walk goes on with the neighbouring values and
        // can report further mismatches in the same run.
        if (toQString(after) != expected) QFAIL(qPrintable(text + " -> " + toQString(after)));
        ++seen;
    } else if (before.is_object()) {
        for (auto it = before.begin(); it != before.end(); ++it) compareTexts(*it, after.at(it.key()), dates, seen);
    } else if (before.is_array()) {
        for (std::size_t i = 0; i < before.size(); ++i) compareTexts(before.at(i), after.at(i), dates, seen);
    }
}

Json answerFor(const DemoServer& server, const QString& path, QList<std::pair<QString, QString>> query = {}) {
    const auto [status, body] = server.answer(QStringLiteral("GET"), path, query);
    // A failed lookup is logged and its body still returned, so the caller's comparison decides
    // whether the test fails.
    if (status != 200) qWarning() << path << status;
    return body;
}

}  // namespace

class TstDemoDates final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void offsetIsTheMoscowDay_data() {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<int>("days");
        QTest::newRow("the story's day") << moscowAt(kStoryDay, QTime(10, 30)) << 0;
        // 22:30 UTC is 01:30 on 16 December in Moscow, hence one day although the UTC date is
        // still the story's.
        QTest::newRow("late on the story's day in UTC is the next Moscow day")
            << QDateTime(kStoryDay, QTime(22, 30), Qt::UTC) << 1;
        QTest::newRow("a year on") << moscowAt(QDate(2027, 12, 15), QTime(0, 5)) << 365;
        QTest::newRow("before the story") << moscowAt(QDate(2026, 12, 1), QTime(12, 0)) << -14;
        // An invalid clock gives no shift, which leaves the dates as written.
        QTest::newRow("no clock") << QDateTime() << 0;
    }
    void offsetIsTheMoscowDay() {
        QFETCH(QDateTime, now);
        QFETCH(int, days);
        QCOMPARE(DemoDates::offsetDays(kStoryDay, now), days);
    }

    void textDatesMove_data() {
        QTest::addColumn<int>("days");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("moved");
        QTest::newRow("time with zone") << 3 << "2026-12-16T09:00:00.000Z" << "2026-12-19T09:00:00.000Z";
        QTest::newRow("time with offset") << 1 << "2026-12-15T04:12:09.000+03:00" << "2026-12-16T04:12:09.000+03:00";
        QTest::newRow("day across the year") << 20 << "2026-12-20" << "2027-01-09";
        QTest::newRow("day backwards") << -15 << "2026-12-15 08:41:12" << "2026-11-30 08:41:12";
        // Months move by the months the story day itself crosses: 15 December plus 20 days is 4
        // January, one month on, so November becomes December. Ten days end on 25 December and
        // leave months alone.
        QTest::newRow("month with the story's month") << 20 << "2026-11" << "2026-12";
        QTest::newRow("month unmoved within the month") << 10 << "2026-12" << "2026-12";
        // 15 December plus 80 days is 5 March 2027, three months on.
        QTest::newRow("month in a query") << 80 << "GET /accounts/monthly-report?month=2026-12"
                                          << "GET /accounts/monthly-report?month=2027-03";
        QTest::newRow("months in a table") << 31 << "2026-09;RUB;14\r\n2026-12;RUB;3"
                                           << "2026-10;RUB;14\r\n2027-01;RUB;3";
        QTest::newRow("iso week") << 14 << "2026-W49" << "2026-W51";
        // 28 days are four weeks, and 2026 has 53 ISO weeks: week 51 plus 4 is 55, less 53 gives
        // week 2 of 2027.
        QTest::newRow("iso week across the year") << 28 << "2026-W51" << "2027-W02";
        QTest::newRow("dotted day with year") << 17 << "Обмен принят: 15.12.2026 04:12:09 МСК"
                                              << "Обмен принят: 01.01.2027 04:12:09 МСК";
        // Without a year, the time after it marks "15.12" as a day; "12.14" among the figures
        // below has none and stays.
        QTest::newRow("dotted day before a time") << 2 << "15.12 05:12 — конкурент выставил 2 318 ₽"
                                                  << "17.12 05:12 — конкурент выставил 2 318 ₽";
        QTest::newRow("said day") << 30 << "стоит с 3 декабря из-за" << "стоит с 2 января из-за";
        // The space or line break between day and month has to survive the rewrite as it was, not
        // become a plain space.
        QTest::newRow("said day after a no-break space") << 30 << "с 3\u00a0декабря" << "с 2\u00a0января";
        QTest::newRow("said day after a line break") << 30 << "с 3\nдекабря" << "с 2\nянваря";
        QTest::newRow("said day with year") << 2 << "Редакция от 1 сентября 2026 года." << "Редакция от 3 сентября 2026 года.";
        QTest::newRow("figures stay") << 40 << "salesPerWeek 12.14, 0.43 в день, 2 318 ₽"
                                      << "salesPerWeek 12.14, 0.43 в день, 2 318 ₽";
        QTest::newRow("versions and ids stay") << 40 << "версия 2026.12.12-2, acc-7f3a-main, 76561198087654321"
                                               << "версия 2026.12.12-2, acc-7f3a-main, 76561198087654321";
        QTest::newRow("not a date") << 40 << "2026-13-45 и 1999-12-01" << "2026-13-45 и 1999-12-01";
        QTest::newRow("no move") << 0 << "2026-12-16T09:00:00.000Z" << "2026-12-16T09:00:00.000Z";
    }
    void textDatesMove() {
        QFETCH(int, days);
        QFETCH(QString, text);
        QFETCH(QString, moved);
        QCOMPARE(DemoDates(kStoryDay, days).shiftText(text), moved);
    }

    // The key decides, not the number: the same value moves under created and stays under
    // priceMinor. Seconds and milliseconds are told apart, so two days add 172800 to one and
    // 172800000 to the other.
    void epochTimesUnderTimeKeysMove() {
        Json value = parseJson(R"({"created": 1797073531, "sentAt": 1797073531000, "priceMinor": 1797073531,
                                   "rows": [{"createdAt": 1797073531}]})");
        DemoDates(kStoryDay, 2).shiftJson(value);
        QCOMPARE(value["created"].get<qint64>(), 1797073531LL + 2 * 86400);
        QCOMPARE(value["sentAt"].get<qint64>(), 1797073531000LL + 2 * 86400000LL);
        QCOMPARE(value["priceMinor"].get<qint64>(), 1797073531LL);
        QCOMPARE(value["rows"][0]["createdAt"].get<qint64>(), 1797073531LL + 2 * 86400);
    }

    // Each text of the shipped answers is moved as the patterns move it, none skipped.
    void everyShippedTextMovesAsThePatternsSay_data() {
        QTest::addColumn<int>("days");
        QTest::newRow("a few days") << 3;
        QTest::newRow("into the next month") << 20;
        QTest::newRow("backwards") << -40;
    }
    void everyShippedTextMovesAsThePatternsSay() {
        QFETCH(int, days);
        const DemoDates dates(kStoryDay, days);
        Json moved = demoFile();
        dates.shiftJson(moved);
        int seen = 0;
        compareTexts(demoFile(), moved, dates, seen);
        // Guards against a walk that found next to nothing and so passed without comparing.
        QVERIFY(seen > 10000);
        // With a shift other than zero the file must change somewhere; otherwise a shift that did
        // nothing could agree with itself.
        QVERIFY(moved != demoFile());
    }

    // Every day the shipped answers write moves by the same days, whatever day it is.
    void everyShippedDayMovesAlike_data() {
        QTest::addColumn<QDateTime>("now");
        QTest::newRow("the story's day") << moscowAt(kStoryDay, QTime(10, 30));
        QTest::newRow("two days on") << moscowAt(QDate(2026, 12, 17), QTime(8, 0));
        // This clock is 441 days after the story day, on 29 February, a minute before midnight in
        // Moscow.
        QTest::newRow("into a leap year") << moscowAt(QDate(2028, 2, 29), QTime(23, 59));
        QTest::newRow("a month before") << moscowAt(QDate(2026, 11, 15), QTime(9, 0));
    }
    void everyShippedDayMovesAlike() {
        QFETCH(QDateTime, now);
        QCOMPARE(QDate::fromString(toQString(demoFile().at("storyDay")), Qt::ISODate), kStoryDay);
        // The expected shift is counted here from the two dates, not taken from
        // DemoDates::offsetDays, so the test doesn't lean on the code under test.
        const int days = int(kStoryDay.daysTo(now.toTimeZone(QTimeZone(10800)).date()));
        // Built without a clock, this server gives the dates as the file writes them, and serves
        // as the reference for the moved one.
        const auto asWritten = DemoServer::fromJson(demoFile());
        const auto moved = DemoServer::fromJson(demoFile(), now);
        int seen = 0;
        for (auto it = demoAnswers().begin(); it != demoAnswers().end(); ++it) {
            const QString key = QString::fromStdString(it.key());
            if (key.contains(QStringLiteral("month="))) continue;  // their keys move: below
            // The key's query goes in with the path, so the lookup meets the key as written; a day
            // in the query (a report's period) moves with the answers.
            const QString path = key.mid(4);
            QList<QDate> before;
            QList<QDate> after;
            isoDaysIn(answerFor(*asWritten, path), before);
            isoDaysIn(answerFor(*moved, DemoDates(kStoryDay, days).shiftText(path)), after);
            // The lengths are compared first because the loop below indexes both lists with one
            // counter.
            QCOMPARE(after.size(), before.size());
            for (qsizetype i = 0; i < before.size(); ++i) {
                if (before[i].daysTo(after[i]) != days) QFAIL(qPrintable(key + ": " + before[i].toString(Qt::ISODate)));
                ++seen;
            }
        }
        QVERIFY(seen > 500);
    }

    // Settlement days stay ahead, and the month asked for is the one now.
    void theStoryReadsTheSameLater() {
        // 4 March is 79 days after the story day and three months on, so the story's December has
        // to answer as 2027-03.
        const QDateTime now = moscowAt(QDate(2027, 3, 4), QTime(10, 30));
        const auto moved = DemoServer::fromJson(demoFile(), now);
        const Json settlements = answerFor(*moved, "/accounts/settlements");
        const QDateTime next = parseIsoTime(toQString(settlements["settlements"][0]["nextAt"])).value_or(QDateTime());
        // A time that can't be read becomes an invalid date, whose distance is 0, so it fails here
        // rather than passing unseen.
        QCOMPARE(now.date().daysTo(next.date()), 1);
        const auto [status, report] = moved->answer("GET", "/accounts/monthly-report", {{"month", "2027-03"}});
        QCOMPARE(status, 200);
        QCOMPARE(toQString(report["report"]["month"]), QString("2027-03"));
    }
};

QUANDREL_TEST(TstDemoDates);
#include "tst_demo_dates.moc"
