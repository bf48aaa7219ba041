// The price band labels (the currency's own factor: 100 for roubles, 1000 for the others) and
// the stock turns line.
#include <QtTest>

#include "screens/analytics/business_lines.h"
#include "test_registry.h"
#include "utils/money_text.h"
#include "utils/server_hosts.h"

using namespace quandrel;

// Checks three functions that turn plain values into text, each by a table of inputs and expected
// strings. No window or server is involved, so the rows do not depend on each other or on their
// order.
class TstBusinessLines final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void bands_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("currency");
        QTest::addColumn<QString>("label");
        const QString upTo = QString::fromUtf8("до ");
        const QString from = QString::fromUtf8("от ");
        const QString dash = QString::fromUtf8(" – ");
        // The key is in whole roubles and moneyText takes minor units, so 1000 becomes 100000.
        QTest::newRow("roubles from 0") << "0-1000" << "RUB" << upTo + moneyText(100000, "RUB");
        QTest::newRow("roubles between") << "1000-5000" << "RUB"
                                         << moneyText(100000, "RUB") + dash + moneyText(500000, "RUB");
        QTest::newRow("roubles and up") << "5000+" << "RUB" << from + moneyText(500000, "RUB");
        // Dollars have thousandths: 10 dollars are 10 000 minor units.
        QTest::newRow("dollars between") << "10-50" << "USD" << moneyText(10000, "USD") + dash + moneyText(50000, "USD");
        // The factor is 1000 here: 100 dollars are 100000 minor units, the same number that means
        // 1000 roubles above.
        QTest::newRow("dollars and up") << "100+" << "USD" << from + moneyText(100000, "USD");
        QTest::newRow("euros from 0") << "0-5" << "EUR" << upTo + moneyText(5000, "EUR");
        // Only a lone "0" reads "up to"; a zero written longer is a range from zero.
        QTest::newRow("written 00") << "00-500" << "RUB" << moneyText(0, "RUB") + dash + moneyText(50000, "RUB");
        // The rows above build the expected amount with moneyText; this one and the next spell it
        // out, including the no-break space before the sign and the narrow one between thousands.
        QTest::newRow("up to 500, as shown") << "0-500" << "RUB" << QString::fromUtf8("до 500\u00a0₽");
        QTest::newRow("from 20 000, as shown") << "20000+" << "RUB" << QString::fromUtf8("от 20\u202f000\u00a0₽");
        // From here on the keys cannot be read as a band, and each comes back unchanged.
        QTest::newRow("past 64 bits, and up") << "99999999999999999999+" << "RUB" << "99999999999999999999+";
        // This is the largest signed 64-bit number, so it reads well, but multiplying it by 1000
        // would overflow.
        QTest::newRow("a factor past 64 bits") << "9223372036854775807+" << "USD" << "9223372036854775807+";
        QTest::newRow("not numbers") << "cheap" << "RUB" << "cheap";
        QTest::newRow("a fraction") << "0.5-1" << "RUB" << "0.5-1";
        // The dash separates two bounds, so this is a range without its start and not a negative
        // number.
        QTest::newRow("one side missing") << "-1000" << "RUB" << "-1000";
        QTest::newRow("a plus alone") << "+" << "RUB" << "+";
        QTest::newRow("three parts") << "1-2-3" << "RUB" << "1-2-3";
        QTest::newRow("past 64 bits") << "0-99999999999999999999" << "RUB" << "0-99999999999999999999";
        QTest::newRow("empty") << "" << "RUB" << "";
    }
    void bands() {
        QFETCH(QString, key);
        QFETCH(QString, currency);
        QFETCH(QString, label);
        QCOMPARE(bandLabel(key, currency), label);
    }

    void venues_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("label");
        QTest::newRow("lis-skins") << "lis-skins" << "lis-skins";
        QTest::newRow("tradeit") << "tradeit" << "tradeit";
        QTest::newRow("waxpeer") << "waxpeer" << "waxpeer";
        QTest::newRow("avan") << "avan" << "avan";
        // The one id here with a display name of its own; the others, known or not, are shown as
        // they are.
        QTest::newRow("aim-market by its name") << "aim-market" << kAimMarketName;
        QTest::newRow("unknown") << "skinport" << "skinport";
    }
    void venues() {
        QFETCH(QString, id);
        QFETCH(QString, label);
        QCOMPARE(businessVenueLabel(id), label);
    }

    void turns_data() {
        QTest::addColumn<double>("turns");  // NaN: none
        QTest::addColumn<QString>("line");  // empty: none
        const auto about = [](const char* span) -> QString {
            return QString::fromUtf8("Склад оборачивается примерно раз в ") + QString::fromUtf8(span) + ".";
        };
        QTest::newRow("none") << qQNaN() << QString();
        QTest::newRow("zero") << 0.0 << QString();
        QTest::newRow("negative") << -3.0 << QString();
        // 52 weeks / 60 turns is about 0.87, less than a week, which has its own sentence.
        QTest::newRow("faster than a week") << 60.0 << QString::fromUtf8("Склад оборачивается быстрее, чем за неделю.");
        QTest::newRow("a week") << 52.0 << about("неделю");
        // 52 / (52 / 1.5) gives back 1.5 weeks, written with a decimal comma.
        QTest::newRow("a week and a half") << 52.0 / 1.5 << about("1,5 недели");
        QTest::newRow("two weeks") << 26.0 << about("2 недели");
        QTest::newRow("five weeks") << 10.4 << about("5 недель");
        // 52 / 5.7 is about 9.12, and the nearest half is 9, shown without a fraction.
        QTest::newRow("nine weeks and a bit") << 5.7 << about("9 недель");
        // Russian uses the singular after 21, so the word form cannot be chosen by size alone.
        QTest::newRow("twenty-one") << 52.0 / 21 << about("21 неделю");
        // 2.3 lies nearer to 2.5 than to 2.
        QTest::newRow("rounds to the nearest half") << 52.0 / 2.3 << about("2,5 недели");
    }
    void turns() {
        QFETCH(double, turns);
        QFETCH(QString, line);
        // The column holds a plain double, so NaN stands for a missing value and becomes an empty
        // optional before the call.
        const std::optional<QString> got = stockTurnsLine(qIsNaN(turns) ? std::nullopt : std::optional<double>(turns));
        // A missing line is folded into an empty string, which is how the table writes it.
        QCOMPARE(got.value_or(QString()), line);
    }
};

QUANDREL_TEST(TstBusinessLines);
#include "tst_business_lines.moc"
