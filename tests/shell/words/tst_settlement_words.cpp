#include <QtTest>
#include <ctime>

#include "shell/words/settlement_words.h"
#include "test_registry.h"

using namespace quandrel;

namespace {

QString dayU8(const char* text) { return QString::fromUtf8(text); }
QDateTime local(int y, int m, int d, int h = 0, int min = 0) { return QDateTime(QDate(y, m, d), QTime(h, min)); }
QDateTime utc(int y, int m, int d, int h = 0, int min = 0) {
    return QDateTime(QDate(y, m, d), QTime(h, min), Qt::UTC);
}

struct Day {
    QDateTime date;
    int tag = 0;
};

void setZone(const char* zone) {
    qputenv("TZ", zone);
    tzset();
}

}  // namespace

class SettlementWordsTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { setZone("Europe/Moscow"); }
    void cleanupTestCase() {
        qunsetenv("TZ");
        tzset();
    }

    // Moscow is three hours ahead of UTC: at 01:00 on the 18th it is still the 17th in UTC. A
    // local day is read against the local date, so the night's own date is today.
    void words_data() {
        QTest::addColumn<QDateTime>("day");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QString>("word");
        const QDateTime night = local(2026, 12, 18, 1, 0);
        QTest::newRow("the night's own date is today") << local(2026, 12, 18) << night << dayU8("Сегодня");
        QTest::newRow("the next local date is tomorrow") << local(2026, 12, 19) << night << dayU8("Завтра");
        QTest::newRow("the local previous date is yesterday, by name") << local(2026, 12, 17) << night << dayU8("17 декабря");
        QTest::newRow("a moment later that day") << local(2026, 12, 18, 23, 30) << night << dayU8("Сегодня");
        QTest::newRow("far ahead") << local(2027, 3, 5) << night << dayU8("5 марта");
        QTest::newRow("earlier days by day and month") << local(2026, 1, 9) << night << dayU8("9 января");
        QTest::newRow("a UTC day against the UTC date") << utc(2026, 12, 17, 23) << night << dayU8("Сегодня");
        QTest::newRow("a UTC day the next UTC date") << utc(2026, 12, 18, 2) << night << dayU8("Завтра");
        QTest::newRow("a UTC day named by its UTC date") << utc(2026, 12, 21, 22, 30) << night << dayU8("21 декабря");
        QTest::newRow("now given in UTC") << local(2026, 12, 18) << night.toUTC() << dayU8("Сегодня");
    }
    void words() {
        QFETCH(QDateTime, day);
        QFETCH(QDateTime, now);
        QFETCH(QString, word);
        QCOMPARE(settlementDayWord(day, now), word);
    }

    // Local midnights across a clock change lie 23 or 25 hours apart and are still one day.
    void clockChange_data() {
        QTest::addColumn<QDateTime>("day");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QString>("word");
        QTest::newRow("spring forward") << local(2026, 3, 29) << local(2026, 3, 28, 12) << dayU8("Завтра");
        QTest::newRow("fall back") << local(2026, 10, 25) << local(2026, 10, 24, 12) << dayU8("Завтра");
        QTest::newRow("two days over the change") << local(2026, 3, 30) << local(2026, 3, 28, 23, 59) << dayU8("30 марта");
    }
    void clockChange() {
        setZone("Europe/Berlin");
        QFETCH(QDateTime, day);
        QFETCH(QDateTime, now);
        QFETCH(QString, word);
        QCOMPARE(settlementDayWord(day, now), word);
    }

    void ahead() {
        const QDateTime night = local(2026, 12, 18, 1, 0);
        const QList<Day> days{{local(2026, 12, 20), 1}, {local(2026, 12, 17), 2}, {local(2026, 12, 18), 3},
                              {local(2026, 12, 16), 4}, {local(2026, 12, 19), 5}};
        QList<int> kept;
        for (const Day& d : settlementDaysAhead(days, night)) kept << d.tag;
        QCOMPARE(kept, (QList<int>{1, 3, 5}));
        QVERIFY(settlementDaysAhead(QList<Day>{}, night).isEmpty());
    }
};

QUANDREL_TEST(SettlementWordsTest);
#include "tst_settlement_words.moc"
