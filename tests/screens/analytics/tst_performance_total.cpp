// The weekly total of the performance report: which currency leads, when the figure is the
// server's and when the skins' sum, when it is approximate and which notes it carries.
#include <QtTest>

#include "screens/analytics/performance_total.h"
#include "test_registry.h"
#include "utils/money_text.h"

using namespace quandrel;

namespace {

// "RUB/1500/3" is a RUB skin earning 15 ₽ a week with 3 sales; "-" for no weekly profit, a
// trailing "/~" for an estimated cost. Skins are separated by blanks.
std::vector<SkinPerformance> perfTotalSkins(const QString& spec) {
    // The parser's output order follows the spec, and that order matters: ties between currencies
    // go to the one met first, and hugeSumsDoNotWrap reaches skins by index.
    std::vector<SkinPerformance> skins;
    // Empty parts are skipped so that an empty spec gives no skins at all. Without it the empty
    // string would yield one empty word, and p[1] below would be out of range.
    for (const QString& one : spec.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // Every word needs its first three parts, since p[0], p[1] and p[2] are read without a
        // length check; only the "~" part is optional.
        const QStringList p = one.split(QLatin1Char('/'));
        SkinPerformance s;
        // The number is taken before the push, so names run "Skin 1", "Skin 2" and stay distinct.
        s.marketHashName = QStringLiteral("Skin ") + QString::number(skins.size() + 1);
        s.currency = p[0];
        // With "-" the field keeps its default, which stands for an unknown profit. "USD/0/1" is
        // different: it sets a real profit of zero.
        if (p[1] != QLatin1String("-")) s.profitPerWeek = p[1].toLongLong();
        s.sales = p[2].toLongLong();
        s.costEstimated = p.size() > 3 && p[3] == QLatin1String("~");
        skins.push_back(s);
    }
    return skins;
}

}  // namespace

// Checks performanceTotal as a plain function, with no screen or server: total() runs once for
// each row of total_data(), and hugeSumsDoNotWrap() covers the one sum that a spec string does not
// spell out.
class TstPerformanceTotal final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void total_data() {
        QTest::addColumn<QString>("skins");
        QTest::addColumn<QString>("currency");
        QTest::addColumn<qint64>("perWeek");
        QTest::addColumn<bool>("approximate");
        QTest::addColumn<QStringList>("notes");
        // No row's skins add up to 77700, so the figure alone tells which source was used. It must
        // stay equal to the literal that total() puts into the summary.
        const qint64 server = 77700;  // the summary's own figure
        const QString unknown = QString::fromUtf8(": у части их продаж закупка неизвестна.");
        QTest::newRow("no skins") << "" << "RUB" << server << false << QStringList();
        // Neither skin has sales, so the missing profits bring no note and the figure is not
        // approximate.
        QTest::newRow("none with a profit: the first skin's currency")
            << "USD/-/0 RUB/-/0" << "USD" << server << false << QStringList();
        // One currency: the server's figure, not the sum of the skins.
        QTest::newRow("one currency") << "RUB/1000/2 RUB/2000/4" << "RUB" << server << false << QStringList();
        // Three rouble skins outnumber two dollar ones. The figure becomes their own sum, 1000 +
        // 2000 + 3000 = 6000, and the dollars go to the note as 5000 - 7000 = -2000.
        QTest::newRow("three roubles, two dollars")
            << "RUB/1000/1 USD/5000/1 RUB/2000/1 USD/-7000/1 RUB/3000/1" << "RUB" << qint64(6000) << false
            << QStringList{QString::fromUtf8("Ещё в $: ") + moneyText(-2000, "USD", MoneyStyle{false, true}) +
                           QString::fromUtf8(" в неделю.")};
        // Two skins each, so the dollars lead because they come first: 5000 + 1000 = 6000, with
        // the roubles' 5000 in the note.
        QTest::newRow("a tie goes to the first met")
            << "USD/5000/1 USD/1000/1 RUB/2000/1 RUB/3000/1" << "USD" << qint64(6000) << false
            << QStringList{QString::fromUtf8("Ещё в ₽: ") + moneyText(5000, "RUB", MoneyStyle{false, true}) +
                           QString::fromUtf8(" в неделю.")};
        // The tenge skin earns 4000 against 2000 for both rouble skins, yet roubles lead: the
        // number of skins decides, not the amount.
        QTest::newRow("an unknown currency by its code")
            << "RUB/1000/1 RUB/1000/1 KZT/4000/1" << "RUB" << qint64(2000) << false
            << QStringList{QString::fromUtf8("Ещё в KZT: ") + moneyText(4000, "KZT", MoneyStyle{false, true}) +
                           QString::fromUtf8(" в неделю.")};
        // The note counts skins, not sales: one skin with 3 sales of unknown cost reads as 1.
        QTest::newRow("one skin without its cost") << "RUB/1000/2 RUB/-/3" << "RUB" << server << true
                                                   << QStringList{QString::fromUtf8("Без 1 скина") + unknown};
        QTest::newRow("five without their cost")
            << "RUB/1000/2 RUB/-/3 RUB/-/1 RUB/-/1 RUB/-/1 RUB/-/1" << "RUB" << server << true
            << QStringList{QString::fromUtf8("Без 5 скинов") + unknown};
        // Each repeated piece begins with a blank, which keeps the words apart. 21 takes the same
        // word form as 1, while 11 in the next row takes the form of 5, as Russian plurals
        // require.
        QTest::newRow("twenty-one without their cost")
            << QString("RUB/1000/2") + QString(" RUB/-/1").repeated(21) << "RUB" << server << true
            << QStringList{QString::fromUtf8("Без 21 скина") + unknown};
        QTest::newRow("eleven without their cost")
            << QString("RUB/1000/2") + QString(" RUB/-/1").repeated(11) << "RUB" << server << true
            << QStringList{QString::fromUtf8("Без 11 скинов") + unknown};
        QTest::newRow("no profit and no sales adds nothing") << "RUB/1000/2 RUB/-/0" << "RUB" << server << false
                                                             << QStringList();
        // Only the leading currency's gaps matter, so the dollar skin with 4 sales and no profit
        // neither adds a note nor makes the rouble figure approximate.
        QTest::newRow("another currency's missing cost is not counted")
            << "RUB/1000/2 RUB/1000/2 USD/1000/1 USD/-/4" << "RUB" << qint64(2000) << false
            << QStringList{QString::fromUtf8("Ещё в $: ") + moneyText(1000, "USD", MoneyStyle{false, true}) +
                           QString::fromUtf8(" в неделю.")};
        // One estimated skin out of two is enough to mark the whole figure approximate, even
        // though the figure is the server's.
        QTest::newRow("an estimated cost") << "RUB/1000/2/~ RUB/1000/1" << "RUB" << server << true
                                           << QStringList{QString::fromUtf8("~ у части скинов закупка по оценке.")};
        QTest::newRow("another currency's estimated cost does not count")
            << "RUB/1000/2 RUB/1000/2 USD/1000/1/~" << "RUB" << qint64(2000) << false
            << QStringList{QString::fromUtf8("Ещё в $: ") + moneyText(1000, "USD", MoneyStyle{false, true}) +
                           QString::fromUtf8(" в неделю.")};
        // The lists are compared element by element, so swapping the two notes would fail this
        // row.
        QTest::newRow("both notes in order") << "RUB/1000/2/~ RUB/-/3" << "RUB" << server << true
                                             << QStringList{QString::fromUtf8("Без 1 скина") + unknown,
                                                            QString::fromUtf8("~ у части скинов закупка по оценке.")};
    }
    void total() {
        QFETCH(QString, skins);
        QFETCH(QString, currency);
        QFETCH(qint64, perWeek);
        QFETCH(bool, approximate);
        QFETCH(QStringList, notes);
        PerformanceSummary summary;
        summary.totalProfitPerWeek = 77700;
        const PerformanceTotal t = performanceTotal(summary, perfTotalSkins(skins));
        QCOMPARE(t.currency, currency);
        QCOMPARE(t.perWeekMinor, perWeek);
        QCOMPARE(t.approximate, approximate);
        QCOMPARE(t.notes, notes);
    }

    // A sum too large for 64 bits in another currency shows no figure rather than a wrapped one.
    void hugeSumsDoNotWrap() {
        // Two skins each make a tie that roubles win by coming first, which puts the dollars in
        // the note. The dollar zeros only hold the place of the figures set below.
        std::vector<SkinPerformance> skins = perfTotalSkins("RUB/1/1 RUB/1/1 USD/0/1 USD/0/1");
        // Twice the largest qint64 is 18446744073709551614, which would wrap round to -2 and read
        // as a small loss.
        skins[2].profitPerWeek = std::numeric_limits<qint64>::max();
        skins[3].profitPerWeek = std::numeric_limits<qint64>::max();
        const PerformanceTotal t = performanceTotal(PerformanceSummary{}, skins);
        QCOMPARE(t.notes, QStringList{QString::fromUtf8("Ещё в $: ") + noAmountText() + QString::fromUtf8(" в неделю.")});
    }
};

QUANDREL_TEST(TstPerformanceTotal);
#include "tst_performance_total.moc"
