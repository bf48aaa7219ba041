/*
 * Checks how Russian phrases about time become sales windows: a rolling count of days that ends
 * now, a single past day, or a span of calendar dates. Most slots work in pairs: a `_data` slot
 * fills a table of texts and expected results, and the slot of the same name fetches one row,
 * calls the function and compares. Calendar tests pass their own `now`, so the date of the run
 * does not matter. They do depend on the process time zone, which is set before the first test and
 * unset after the last.
 */
#include <QtTest>
#include <ctime>

#include "shell/words/periods.h"
#include "test_registry.h"
#include "utils/patterns.h"

using namespace quandrel;

namespace {
// Gives a local time, so the instant it names follows the zone set in initTestCase. Hour and
// minute default to midnight, which is where the calendar windows start and end.
QDateTime at(int y, int m, int d, int h = 0, int min = 0) { return QDateTime(QDate(y, m, d), QTime(h, min)); }
}  // namespace

class PeriodsTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A zone with a clock change, so a window across it shows whether days are counted on dates.
    void initTestCase() {
        qputenv("TZ", "Europe/Berlin");
        // Makes the C library take up the new TZ before local times are worked out.
        tzset();
    }
    void cleanupTestCase() {
        qunsetenv("TZ");
        tzset();
    }

    void rollingPeriods_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("days");
        QTest::addColumn<QString>("words");
        const auto row = [](const char* text, int days, const char* words) {
            QTest::newRow(text) << QString::fromUtf8(text) << days << QString::fromUtf8(words);
        };
        // A window that ends now must be two days long to take in yesterday, so the words name
        // today as well.
        row("продажи вчера", 2, "вчера и сегодня");
        row("продажи за сегодня", 1, "сутки");
        row("прибыль за день", 1, "сутки");
        // Zero does not give an empty window: it is raised to one day, and the words come out as
        // for "за 1 день".
        row("за 0 дней", 1, "сутки");
        row("за 1 день", 1, "сутки");
        // Two years would be 730 days, so the window is cut to 365 and the words change to «год»
        // to match what is really counted. "за 1 год" below fits exactly and keeps its typed
        // number.
        row("за 2 года", 365, "год");
        row("за 5 лет", 365, "год");
        row("за пару недель", 14, "2 недели");
        // 21 takes the singular «день» but 11 takes «дней»: the last digit picks the word form
        // except in the teens.
        row("за 21 день", 21, "21 день");
        row("за 11 дней", 11, "11 дней");
        // A month counts as 30 days, so 3 give 90 and 12 give 360. That is still under 365, so the
        // words keep the twelve months.
        row("за 3 месяца", 90, "3 месяца");
        row("за 12 месяцев", 360, "12 месяцев");
        row("за 1 год", 365, "1 год");
        row("за последние 5 дней", 5, "5 дней");
        row("за самые последние 4 недели", 28, "4 недели");
        // Twenty digits do not fit in 64 bits. The overflow ends at the upper limit of a year, not
        // at the one-day default.
        row("за 99999999999999999999 дней", 365, "год");
        row("продажи за неделю", 7, "неделю");
        row("за месяц", 30, "месяц");
        row("за год", 365, "год");
        // A day in the past is not a rolling window, so this text gets the same one-day default as
        // a text with no period. The daysAgo table reads the same phrase as 3.
        row("3 дня назад", 1, "сутки");
        row("продажи", 1, "сутки");
    }
    void rollingPeriods() {
        QFETCH(QString, text);
        QFETCH(int, days);
        QFETCH(QString, words);
        // The extra parentheses are needed: the preprocessor does not group by braces, so the
        // comma inside them would split the macro argument.
        QCOMPARE(salesPeriod(text), (SalesPeriod{days, words}));
    }

    void daysAgo_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("days");  // 0 for none
        const auto row = [](const char* text, int days) { QTest::newRow(text) << QString::fromUtf8(text) << days; };
        row("продажи вчера", 1);
        // Yesterday together with today, or "со вчера" as a starting point, is a window and not
        // one past day, so there is no result.
        row("вчера и сегодня", 0);
        row("со вчера", 0);
        // The word contains «вчера» but must give 2, not 1.
        row("позавчера", 2);
        row("неделю назад", 0);
        row("3 дня назад", 3);
        row("3дня назад", 3);
        // Counts stop at 60 days. The number below, too large for 64 bits, ends at the same limit.
        row("100 дней назад", 60);
        row("99999999999999999999 дней назад", 60);
        row("один день назад", 1);
        row("пару суток назад", 2);
        row("день назад", 1);
        row("продажи", 0);
    }
    void daysAgo() {
        QFETCH(QString, text);
        QFETCH(int, days);
        QCOMPARE(salesDaysAgo(text).value_or(0), days);
    }

    void daysAgoPhrases_data() {
        QTest::addColumn<int>("days");
        QTest::addColumn<QString>("words");
        // One and two days have words of their own. From three on the count is written out with
        // the form it needs: 3 дня, 5 дней, 21 день, and 12 дней although 22 takes «дня».
        QTest::newRow("1") << 1 << QStringLiteral("вчера");
        QTest::newRow("2") << 2 << QStringLiteral("позавчера");
        QTest::newRow("3") << 3 << QStringLiteral("3 дня назад");
        QTest::newRow("5") << 5 << QStringLiteral("5 дней назад");
        QTest::newRow("12") << 12 << QStringLiteral("12 дней назад");
        QTest::newRow("21") << 21 << QStringLiteral("21 день назад");
        QTest::newRow("22") << 22 << QStringLiteral("22 дня назад");
    }
    void daysAgoPhrases() {
        QFETCH(int, days);
        QFETCH(QString, words);
        QCOMPARE(daysAgoWords(days), words);
    }

    void numbers() {
        QCOMPARE(numberIn(QStringLiteral(" 7 ")), std::optional<qint64>(7));
        QCOMPARE(numberIn(QStringLiteral("пару")), std::optional<qint64>(2));
        QCOMPARE(numberIn(QStringLiteral("десять")), std::optional<qint64>(10));
        // The whole text must be a number: a digit followed by a letter is refused, not read as 7.
        QVERIFY(!numberIn(QStringLiteral("7к")));
        QVERIFY(!numberIn(QString()));
    }

    void calendar_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QDateTime>("from");
        QTest::addColumn<QDateTime>("to");  // invalid: up to now
        QTest::addColumn<QString>("phrase");
        // Days from the start to today on the calendar, with both ends counted: from 11 May to 13
        // May gives 3. `until` is the distance from `to` to today, so a window that ended on 11
        // May gives 2, and an open one gives 0.
        QTest::addColumn<int>("back");
        QTest::addColumn<int>("until");
        const QDateTime wednesday = at(2026, 5, 13, 15);
        const auto row = [](const char* name, const char* text, const QDateTime& now, const QDateTime& from,
                            const QDateTime& to, const char* phrase, int back, int until) {
            QTest::newRow(name) << QString::fromUtf8(text) << now << from << to << QString::fromUtf8(phrase) << back
                                << until;
        };
        row("since monday", "с понедельника", wednesday, at(2026, 5, 11), {}, "с понедельника", 3, 0);
        // Today's own weekday means today, not a week ago, while Thursday, still ahead this week,
        // goes back to 7 May. So `back` runs from 1 to 7 for weekdays.
        row("since today's weekday", "со среды", wednesday, at(2026, 5, 13), {}, "со среды", 1, 0);
        row("since thursday", "продажи с четверга", wednesday, at(2026, 5, 7), {}, "с четверга", 7, 0);
        row("since friday", "с пятницы", wednesday, at(2026, 5, 8), {}, "с пятницы", 6, 0);
        row("capitals and ё", "С ВОСКРЕСЕНЬЯ", wednesday, at(2026, 5, 10), {}, "с воскресенья", 4, 0);
        row("last week", "на прошлой неделе", wednesday, at(2026, 5, 4), at(2026, 5, 11), "на прошлой неделе", 10, 2);
        row("last week bare", "прошлую неделю", wednesday, at(2026, 5, 4), at(2026, 5, 11), "на прошлой неделе", 10, 2);
        row("this week bare", "эту неделю", wednesday, at(2026, 5, 11), {}, "на этой неделе", 3, 0);
        row("this month", "в этом месяце", wednesday, at(2026, 5, 1), {}, "в этом месяце", 13, 0);
        row("last month", "за прошлый месяц", wednesday, at(2026, 4, 1), at(2026, 5, 1), "в прошлом месяце", 43, 12);
        row("last month in january", "в прошлом месяце", at(2026, 1, 15, 12), at(2025, 12, 1), at(2026, 1, 1),
            "в прошлом месяце", 46, 14);
        // October has not come yet in May 2026, so the name means October 2025. January has
        // passed, so it stays in 2026.
        row("a month named", "продажи за октябрь", wednesday, at(2025, 10, 1), at(2025, 11, 1), "в октябре", 225, 193);
        row("a month this year", "прибыль в январе", wednesday, at(2026, 1, 1), at(2026, 2, 1), "в январе", 133, 101);
        row("this month named", "за май", wednesday, at(2026, 5, 1), {}, "в мае", 13, 0);
        row("weekend on saturday", "на выходных", at(2026, 5, 16, 9), at(2026, 5, 16), {}, "на выходных", 1, 0);
        row("weekend on sunday", "на выходных", at(2026, 5, 17, 12), at(2026, 5, 16), {}, "на выходных", 2, 0);
        // `to` is the first moment after the weekend, Monday at midnight. On Monday itself `until`
        // is therefore 0 although the window is closed, so 0 alone does not mean "up to now".
        row("weekend on monday", "на выходных", at(2026, 5, 18, 10), at(2026, 5, 16), at(2026, 5, 18), "на выходных", 3, 0);
        row("weekend on tuesday", "за выходные", at(2026, 5, 19, 10), at(2026, 5, 16), at(2026, 5, 18), "на выходных", 4, 1);
        row("weekend on wednesday", "в выходные", wednesday, at(2026, 5, 9), at(2026, 5, 11), "на выходных", 5, 2);
        // The clocks went forward on Sunday 29 March 2026: the day still starts at midnight.
        row("across the clock change", "с воскресенья", at(2026, 3, 30, 10), at(2026, 3, 29), {}, "с воскресенья", 2, 0);
        // From midnight on the 28th to midnight on the 30th only 47 hours pass. Dividing by 24
        // would give one whole day; dates give two, and counting today makes 3.
        row("weekend across the clock change", "на выходных", at(2026, 3, 30, 10), at(2026, 3, 28), at(2026, 3, 30),
            "на выходных", 3, 0);
    }
    void calendar() {
        QFETCH(QString, text);
        QFETCH(QDateTime, now);
        QFETCH(QDateTime, from);
        QFETCH(QDateTime, to);
        QFETCH(QString, phrase);
        QFETCH(int, back);
        QFETCH(int, until);
        const std::optional<CalendarSpan> span = calendarSpan(text, now);
        // A failed check leaves the slot here, so the empty optional is not read below.
        QVERIFY(span);
        QCOMPARE(span->phrase, phrase);
        QCOMPARE(span->from, from);
        QCOMPARE(span->upToNow, !to.isValid());
        QCOMPARE(span->to, to.isValid() ? to : now);
        QCOMPARE(span->back, back);
        QCOMPARE(span->until, until);
    }

    void noCalendarWindow_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("plain") << QStringLiteral("продажи за неделю");
        QTest::newRow("weekday without since") << QStringLiteral("в понедельник");
        // Words count only as a whole: neither «прошлую» inside a longer word nor «май» at the
        // start of «майке» may open a window.
        QTest::newRow("inside a word") << QStringLiteral("непрошлую неделю");
        QTest::newRow("a month inside a word") << QStringLiteral("в майке");
        QTest::newRow("a month without a preposition") << QStringLiteral("октябрь");
        QTest::newRow("empty") << QString();
    }
    void noCalendarWindow() {
        QFETCH(QString, text);
        QVERIFY(!calendarSpan(text, at(2026, 5, 13, 15)));
    }

    void textForm() {
        const auto span = calendarSpan(QStringLiteral("со среды"), at(2026, 5, 13, 15));
        QVERIFY(span);
        QCOMPARE(span->toString(),
                 QStringLiteral("CalendarSpan(со среды, 2026-05-13T00:00:00..2026-05-13T15:00:00, back 1, until 0)"));
    }

    void badInput() {
        // A number of 100000 digits, a long run of prepositions with nothing after them, and many
        // valid periods that end in half a surrogate pair. What the readers return is dropped;
        // they only have to finish in time.
        const QStringList texts = {QString(100000, QLatin1Char('9')), QStringLiteral("за ").repeated(20000),
                                   QStringLiteral("за 5 ").repeated(5000) + QChar(0xDBFF)};
        QElapsedTimer clock;
        clock.start();
        for (const QString& t : texts) {
            (void)salesPeriod(t);
            (void)salesDaysAgo(t);
            (void)calendarSpan(t, at(2026, 5, 13, 15));
        }
        QVERIFY2(clock.elapsed() < 3000, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(Patterns::failedTexts(), QStringList());
    }
};

QUANDREL_TEST(PeriodsTest);
#include "tst_periods.moc"
