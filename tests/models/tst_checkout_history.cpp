// The market's withdrawal history: its forgiving amount and time readers and the status text.
#include <QtTest>
#include <ctime>

#include "models/item_records.h"
#include "record_test_types.h"
#include "test_registry.h"
#include "test_values.h"

using namespace quandrel;
using quandrel::test::jsonOf;
using quandrel::test::OptInt;
using quandrel::test::OptText;

namespace {

// A value written as JSON text, so a table can hold any kind.
Json checkoutValue(const QByteArray& text) { return jsonOf(text); }

// Moscow time while it lives, then the time zone the test ran in.
class MoscowTime final {
public:
    // Saves the old TZ before line by line replacing it; the member is set in the initialiser
    // list, ahead of the body that overwrites the variable.
    MoscowTime() : _was(qgetenv("TZ")) {
        qputenv("TZ", "Europe/Moscow");
        // Changing the variable isn't enough by itself: tzset makes the C library read TZ again,
        // so it has to follow qputenv.
        tzset();
    }
    ~MoscowTime() {
        qputenv("TZ", _was);
        tzset();
    }

private:
    QByteArray _was;
};

}  // namespace

class TstCheckoutHistory final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The form of the value decides its unit. A whole number is already in minor units, so 150
    // stays 150. A number with a fraction is in whole currency units and is multiplied: 1.5 gives
    // 150 for RUB but 1500 for USD, which is counted in thousandths here.
    void amounts_data() {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QString>("currency");
        QTest::addColumn<OptInt>("minor");
        QTest::newRow("whole number") << QByteArray("150") << "RUB" << OptInt(150);
        // A negative sum is accepted as a whole number, but the rows below refuse one written as a
        // real or as text with a fraction.
        QTest::newRow("negative whole number") << QByteArray("-150") << "RUB" << OptInt(-150);
        QTest::newRow("real") << QByteArray("1.5") << "RUB" << OptInt(150);
        QTest::newRow("real in dollars") << QByteArray("1.5") << "USD" << OptInt(1500);
        // A real zero is a proper amount. It must stay apart from the empty OptInt that stands for
        // an unreadable value.
        QTest::newRow("real 0.0") << QByteArray("0.0") << "RUB" << OptInt(0);
        QTest::newRow("real -2.5") << QByteArray("-2.5") << "RUB" << OptInt();
        // This is 0.1 of a kopeck, which would round to zero. It is refused, so that a positive
        // sum isn't reported as nothing.
        QTest::newRow("real below a kopeck") << QByteArray("0.001") << "RUB" << OptInt();
        // Multiplying by 100 leaves the range of a double, so there is no amount to give.
        QTest::newRow("real 1e308") << QByteArray("1e308") << "RUB" << OptInt();
        // In text the comma serves as a decimal sign just like the point, and the fraction makes
        // the value whole currency units: "1,50" gives 150.
        QTest::newRow("text with a comma") << QByteArray(R"("1,50")") << "RUB" << OptInt(150);
        QTest::newRow("text with a point") << QByteArray(R"(" 24250.00 ")") << "RUB" << OptInt(2425000);
        // Text without a decimal sign follows the rule of whole numbers and is taken as minor
        // units.
        QTest::newRow("text of minor units") << QByteArray(R"("150")") << "RUB" << OptInt(150);
        QTest::newRow("text zero with a point") << QByteArray(R"("0.00")") << "RUB" << OptInt(0);
        QTest::newRow("text negative real") << QByteArray(R"("-2,5")") << "RUB" << OptInt();
        QTest::newRow("text that is no number") << QByteArray(R"("abc")") << "RUB" << OptInt();
        // As a comma is a decimal sign and not a separator of thousands, this text holds two
        // decimal signs and is no number.
        QTest::newRow("text with two points") << QByteArray(R"("1,000.50")") << "RUB" << OptInt();
        QTest::newRow("text beyond 64 bits") << QByteArray(R"("99999999999999999999")") << "RUB" << OptInt();
        QTest::newRow("blank text") << QByteArray(R"("  ")") << "RUB" << OptInt();
        QTest::newRow("null") << QByteArray("null") << "RUB" << OptInt();
        QTest::newRow("a flag") << QByteArray("true") << "RUB" << OptInt();
        QTest::newRow("a list") << QByteArray("[1.5]") << "RUB" << OptInt();
        // The value is 2^64 − 1. A plain cast to a signed 64-bit number would turn it into −1, so
        // it has to be refused before any conversion.
        QTest::newRow("integer beyond 64 bits") << QByteArray("18446744073709551615") << "RUB" << OptInt();
    }
    void amounts() {
        QFETCH(QByteArray, value);
        QFETCH(QString, currency);
        QFETCH(OptInt, minor);
        QCOMPARE(checkoutMinor(checkoutValue(value), currency), minor);
    }

    void times_data() {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QDateTime>("time");
        // This is the moment that 1797073531 seconds after the epoch stand for. It is written out
        // by date so that the expected value doesn't rest on the same conversion as the tested
        // one.
        const QDateTime utcNoon(QDate(2026, 12, 12), QTime(11, 5, 31), QTimeZone::utc());
        QTest::newRow("seconds") << QByteArray("1797073531") << utcNoon;
        // The fraction is rounded to milliseconds: .4996 s is 499.6 ms and becomes 500.
        QTest::newRow("seconds as real") << QByteArray("1797073531.4996") << utcNoon.addMSecs(500);
        QTest::newRow("seconds as text") << QByteArray(R"(" 1797073531 ")") << utcNoon;
        // Zero and negative seconds mean that there is no time; they aren't read as 1970 or
        // earlier.
        QTest::newRow("zero") << QByteArray("0") << QDateTime();
        QTest::newRow("negative") << QByteArray("-5") << QDateTime();
        QTest::newRow("text zero") << QByteArray(R"("0")") << QDateTime();
        QTest::newRow("too many seconds") << QByteArray("1e300") << QDateTime();
        QTest::newRow("seconds beyond 64 bits") << QByteArray("18446744073709551615") << QDateTime();
        // The offset is honoured: 05:41:12 at +03:00 is 02:41:12 in UTC.
        QTest::newRow("offset kept") << QByteArray(R"("2026-12-15T05:41:12+03:00")")
                                     << QDateTime(QDate(2026, 12, 15), QTime(2, 41, 12), QTimeZone::utc());
        QTest::newRow("not a time") << QByteArray(R"("вчера")") << QDateTime();
        QTest::newRow("empty") << QByteArray(R"("")") << QDateTime();
        QTest::newRow("a flag") << QByteArray("false") << QDateTime();
        QTest::newRow("null") << QByteArray("null") << QDateTime();
    }
    void times() {
        QFETCH(QByteArray, value);
        QFETCH(QDateTime, time);
        const auto read = checkoutDate(checkoutValue(value));
        // An invalid QDateTime in the table means that no time is expected. The instants are then
        // compared in UTC, so the zone that the reader leaves on its result doesn't matter.
        QCOMPARE(read.has_value(), time.isValid());
        if (read) QCOMPARE(read->toUTC(), time);
    }

    // A time without an offset is the computer's own: the same text is another instant elsewhere.
    void timesWithoutOffsetAreLocal() {
        // The guard needs a name, because an unnamed object would be destroyed at the end of this
        // statement. A failing QVERIFY returns early, and the destructor still runs then, so the
        // later cases don't inherit Moscow time.
        const MoscowTime moscow;
        const auto blank = checkoutDate(checkoutValue(R"("2024-05-01 10:00:00")"));
        QVERIFY(blank);
        // Moscow is three hours ahead of UTC, so 10:00 there is 07:00 in UTC.
        QCOMPARE(blank->toUTC(), QDateTime(QDate(2024, 5, 1), QTime(7, 0), QTimeZone::utc()));
        QCOMPARE(blank->toLocalTime().time(), QTime(10, 0));
        const auto t = checkoutDate(checkoutValue(R"("2024-05-01T10:00:00")"));
        // The form with T and the form with a blank must give the same instant.
        QCOMPARE(t->toUTC(), blank->toUTC());
        // Only the first blank becomes the separator.
        QVERIFY(!checkoutDate(checkoutValue(R"("2024-05-01 10:00 :00")")));
    }

    void entries_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("currency");
        QTest::addColumn<OptInt>("paid");
        QTest::addColumn<QString>("statusText");
        QTest::addColumn<OptText>("comment");
        // An empty object is a valid entry: the currency comes from the caller, the sum and the
        // comment have no value, and the status reads as unknown.
        QTest::newRow("empty") << QByteArray("{}") << "RUB" << OptInt() << "статус неизвестен" << OptText();
        QTest::newRow("status a number") << QByteArray(R"({"status":3})") << "RUB" << OptInt() << "статус 3"
                                         << OptText();
        QTest::newRow("status a text") << QByteArray(R"({"status":"paid","paid":"24250.00"})") << "RUB"
                                       << OptInt(2425000) << "статус paid" << OptText();
        QTest::newRow("status empty") << QByteArray(R"({"status":""})") << "RUB" << OptInt() << "статус неизвестен"
                                      << OptText();
        // A status that is neither text nor number isn't refused but shown as its compact JSON.
        QTest::newRow("status an object") << QByteArray(R"({"status":{"code":2}})") << "RUB" << OptInt()
                                          << R"(статус {"code":2})" << OptText();
        // The entry's own currency is trimmed and has to be settled before the sum is read: 1.5
        // gives 1500 under USD, where the caller's RUB would give 150.
        QTest::newRow("own currency") << QByteArray(R"({"currency":" USD ","paid":1.5})") << "USD" << OptInt(1500)
                                      << "статус неизвестен" << OptText();
        QTest::newRow("blank currency") << QByteArray(R"({"currency":"  ","paid":1.5})") << "RUB" << OptInt(150)
                                        << "статус неизвестен" << OptText();
        // A currency of the wrong kind falls back to the caller's, just as a blank one does.
        QTest::newRow("currency a number") << QByteArray(R"({"currency":840})") << "RUB" << OptInt()
                                           << "статус неизвестен" << OptText();
        QTest::newRow("empty comment") << QByteArray(R"({"comment":""})") << "RUB" << OptInt() << "статус неизвестен"
                                       << OptText();
        QTest::newRow("a comment") << QByteArray(R"({"comment":"Т-Банк"})") << "RUB" << OptInt() << "статус неизвестен"
                                   << OptText(QStringLiteral("Т-Банк"));
        // These two keys may hold anything without the entry failing.
        QTest::newRow("id and sum of any kind") << QByteArray(R"({"id":{"a":[1]},"summ":[true]})") << "RUB" << OptInt()
                                                << "статус неизвестен" << OptText();
    }
    void entries() {
        QFETCH(QByteArray, json);
        QFETCH(QString, currency);
        QFETCH(OptInt, paid);
        QFETCH(QString, statusText);
        QFETCH(OptText, comment);
        const auto e = CheckoutHistoryEntry::fromJson(jsonOf(json), QStringLiteral("RUB"));
        QCOMPARE(e.currency(), currency);
        QCOMPARE(e.paid(), paid);
        QCOMPARE(e.statusText(), statusText);
        QCOMPARE(e.comment(), comment);
        // No row of the table sets these two keys, so they must come out empty in every case.
        QVERIFY(e.method().isEmpty() && e.wm().isEmpty());
    }

    // Unlike status, currency and paid, these keys are strict: a value of the wrong kind throws
    // instead of falling back to a default.
    void entryKeysThatFail_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::newRow("method a number") << QByteArray(R"({"method":1})");
        QTest::newRow("wm a list") << QByteArray(R"({"wm":[]})");
        QTest::newRow("comment a flag") << QByteArray(R"({"comment":false})");
        QTest::newRow("can cancel a text") << QByteArray(R"({"can_cancel":"no"})");
    }
    void entryKeysThatFail() {
        QFETCH(QByteArray, json);
        QVERIFY_THROWS_EXCEPTION(JsonReadError, (void)CheckoutHistoryEntry::fromJson(jsonOf(json), "RUB"));
    }

    void answer() {
        const auto list = CheckoutHistoryEntry::listFromAnswer(
            jsonOf(R"({"history":[{"paid":1455000,"method":"sbp","wm":"+7 *** ***-**-42","created":"1796462400",
                "can_cancel":false},{"currency":"USD","paid":"2.5"}]})"),
            QStringLiteral("RUB"));
        // QCOMPARE leaves the function on a mismatch, so the indexing below is reached only with
        // two entries in the list.
        QCOMPARE(list.size(), size_t(2));
        QCOMPARE(list[0].paid(), OptInt(1455000));
        QCOMPARE(list[0].method(), QString("sbp"));
        // The creation time arrives as seconds in a text, the same form that the times table
        // covers.
        QCOMPARE(list[0].created()->toUTC(), QDateTime(QDate(2026, 12, 5), QTime(9, 20), QTimeZone::utc()));
        // The second entry names USD itself, so the text "2.5" becomes 2500, although the caller
        // passed RUB for the list.
        QCOMPARE(list[1].paid(), OptInt(2500));
        // The answer is read as a whole or not at all: a missing history, a history that isn't a
        // list, or a single element that isn't an object throws.
        for (const char* bad : {"{}", R"({"history":{}})", R"({"history":[1]})"})
            QVERIFY_THROWS_EXCEPTION(JsonReadError, (void)CheckoutHistoryEntry::listFromAnswer(jsonOf(bad), "RUB"));
    }
};

QUANDREL_TEST(TstCheckoutHistory);
#include "tst_checkout_history.moc"
