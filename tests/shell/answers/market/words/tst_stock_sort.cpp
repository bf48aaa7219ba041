// Sorting the stock into check, hold and sell: which rule places a row and the reason it writes,
// the order inside each group, rows left out, and the unlock wait in words.
#include <QtTest>
#include <limits>

#include "shell/answers/market/stock_sort.h"
#include "test_registry.h"
#include "utils/money_text.h"

using namespace quandrel;

// Needed for the SkinBoardRow column of oneRow_data.
Q_DECLARE_METATYPE(SkinBoardRow)

namespace {

// A fixed moment, handed to sortStock and waitInWords as an argument, keeps the waits independent
// of the clock on the machine running the tests.
const QDateTime kNow(QDate(2026, 3, 10), QTime(12, 0), Qt::UTC);

// A listed copy that sells at no known profit: every rule that places a row needs a field set.
SkinBoardRow stock(const char* name = "AK-47 | Redline (Field-Tested)") {
    // Unchanged, this row lands in no group (see "profit missing"), so whatever a test row gets
    // comes from the fields it sets itself.
    SkinBoardRow r;
    r.marketHashName = QString::fromUtf8(name);
    r.listed = 1;
    r.held = 1;
    r.soldMonth = 2;
    // Three days keep the row clear of the no-sale rule even when a test sets soldMonth to 0, so a
    // stale row has to change both fields.
    r.daysListed = 3;
    return r;
}

// Builds on the row above and lets a lambda change it. A call with a name still reaches the plain
// overload, because a non-template wins over a template that fits equally well.
template <typename F>
SkinBoardRow stock(F change) {
    SkinBoardRow r = stock();
    change(r);
    return r;
}

// Expected sums are made by moneyText itself, so the rows check the wording and the sign but not
// how money is formatted.
QString rubText(qint64 minor, bool signedText = false) { return moneyText(minor, "RUB", {.showSign = signedText}); }

// The group a row went to ("" when left out) and its reason.
std::pair<QString, QString> placedIn(const SortedStock& s) {
    // Looks at the first entry of the first group that has one, which is enough for a board of one
    // row.
    if (!s.check.isEmpty()) return {"check", s.check.first().reason};
    if (!s.hold.isEmpty()) return {"hold", s.hold.first().reason};
    if (!s.sell.isEmpty()) return {"sell", s.sell.first().reason};
    return {"", ""};
}

QStringList names(const QList<StockReason>& list) {
    QStringList out;
    for (const auto& e : list) out.append(e.row.marketHashName);
    return out;
}

}  // namespace

// oneRow feeds sortStock a single row and checks its group and reason; groupsAreOrderedByTheirKeys
// checks the order once several rows share a group. The rules overlap, so many rows below meet two
// or more of them on purpose, to fix which one wins.
class StockSortTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void oneRow_data() {
        QTest::addColumn<SkinBoardRow>("row");
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("reason");
        // This row is also stale (40 days, none sold) and sells at a loss. Being blocked wins over
        // both and is the one reason written.
        QTest::newRow("blocked before anything") << stock([](auto& r) {
            r.state = SkinState::blocked;
            r.soldMonth = 0;
            r.daysListed = 40;
            r.profitPerSaleMinor = -500;
        }) << "check" << QStringLiteral("передачи покупателям срываются — бот остановил продажу");
        // With "13 days is not stale" below, this puts the limit somewhere from 14 to 20 days. The
        // profit of 90000 would otherwise send the row to sell.
        QTest::newRow("20 days with no sale, whatever the profit") << stock([](auto& r) {
            r.soldMonth = 0;
            r.daysListed = 20;
            r.profitPerSaleMinor = 90000;
        }) << "check" << QStringLiteral("20 дней на продаже, за месяц ни одной продажи");
        // Same rule as above; the row is here for the Russian plural, "21 день" against "20 дней".
        QTest::newRow("21 days") << stock([](auto& r) {
            r.soldMonth = 0;
            r.daysListed = 21;
        }) << "check" << QStringLiteral("21 день на продаже, за месяц ни одной продажи");
        // No longer stale, the row falls through to its profit. With nothing sold in the month the
        // reason ends without the "за месяц продано" part.
        QTest::newRow("13 days is not stale") << stock([](auto& r) {
            r.soldMonth = 0;
            r.daysListed = 13;
            r.profitPerSaleMinor = 1000;
        }) << "sell" << rubText(1000, true) + QStringLiteral(" с продажи");
        QTest::newRow("missing days are 0") << stock([](auto& r) {
            r.soldMonth = 0;
            r.daysListed.reset();
        }) << "" << "";
        // (110100 - 100000) / 100000 is 10.1%, which is over the limit but written as 10%. The
        // test for the limit therefore can't use the percentage already cut to a whole number.
        QTest::newRow("1101 against 1000 is overpriced by 10%") << stock([](auto& r) {
            r.ourPriceMinor = 110100;
            r.rivalPriceMinor = 100000;
            r.profitPerSaleMinor = 5000;
        }) << "check"
           << QStringLiteral("наша ") + rubText(110100) + QStringLiteral(" выше самой дешёвой ") + rubText(100000) +
                  QStringLiteral(" на 10%");
        // Exactly 10% still passes, so the row goes on to sell, and its 4 sales are added to the
        // reason.
        QTest::newRow("1100 against 1000 is not") << stock([](auto& r) {
            r.ourPriceMinor = 110000;
            r.rivalPriceMinor = 100000;
            r.profitPerSaleMinor = 5000;
            r.soldMonth = 4;
        }) << "sell" << rubText(5000, true) + QStringLiteral(" с продажи · за месяц продано 4");
        // Without this case the percentage would be divided by zero.
        QTest::newRow("a rival price of 0 is no rival") << stock([](auto& r) {
            r.ourPriceMinor = 110000;
            r.rivalPriceMinor = 0;
        }) << "" << "";
        // Free copies are held minus locked: 3 - 1 = 2. The profit of 700 doesn't move the row to
        // sell while selling is off.
        QTest::newRow("selling off with copies free") << stock([](auto& r) {
            r.selling = false;
            r.listed = 0;
            r.held = 3;
            r.locked = 1;
            r.profitPerSaleMinor = 700;
        }) << "check" << QStringLiteral("продажа выключена, свободно 2 шт");
        QTest::newRow("market below the purchase") << stock([](auto& r) { r.profitPerSaleMinor = -15000; })
                                                   << "hold" << QStringLiteral("рынок ниже закупки: ") + rubText(-15000, true) +
                                                                    QStringLiteral(" с продажи");
        // No copy is free or listed, so the profit can't make it a sell row. The 25 hours to the
        // unlock round up to 2 days.
        QTest::newRow("all locked with a profit") << stock([](auto& r) {
            r.listed = 0;
            r.held = 2;
            r.locked = 2;
            r.profitPerSaleMinor = 100;
            r.nextUnlockAt = kNow.addSecs(25 * 3600);
        }) << "hold" << QStringLiteral("2 шт в локе, откроются через 2 дня");
        // The lock is looked at before the loss, so the reason names the lock and not the purchase
        // price. With no unlock time set the wait reads "скоро".
        QTest::newRow("all locked with a loss") << stock([](auto& r) {
            r.listed = 0;
            r.held = 1;
            r.locked = 1;
            r.profitPerSaleMinor = -100;
        }) << "hold" << QStringLiteral("1 шт в локе, откроются скоро");
        // A listing isn't needed for sell; free copies in stock are enough.
        QTest::newRow("nothing listed, three free") << stock([](auto& r) {
            r.listed = 0;
            r.held = 3;
            r.profitPerSaleMinor = 1000;
            r.soldMonth = 0;
        }) << "sell" << rubText(1000, true) + QStringLiteral(" с продажи");
        QTest::newRow("profit missing") << stock() << "" << "";
        QTest::newRow("profit of 0") << stock([](auto& r) { r.profitPerSaleMinor = 0; }) << "" << "";
        // Having no copies leaves the row out before the blocked state is even considered.
        QTest::newRow("neither held nor listed, even blocked") << stock([](auto& r) {
            r.listed = 0;
            r.held = 0;
            r.state = SkinState::blocked;
        }) << "" << "";
        // Held minus locked, and profit times copies, both go past 64 bits here. Signed overflow
        // is undefined in C++, so the counts have to be bounded before such sums; the row must
        // still end in sell.
        QTest::newRow("counts at the ends of the range") << stock([](auto& r) {
            r.listed = std::numeric_limits<qint64>::max();
            r.held = std::numeric_limits<qint64>::max();
            r.locked = std::numeric_limits<qint64>::min();
            r.profitPerSaleMinor = std::numeric_limits<qint64>::max();
        }) << "sell" << rubText(std::numeric_limits<qint64>::max(), true) + QStringLiteral(" с продажи · за месяц продано 2");
    }
    void oneRow() {
        QFETCH(SkinBoardRow, row);
        QFETCH(QString, group);
        QFETCH(QString, reason);
        const SortedStock sorted = sortStock({row}, "RUB", kNow);
        // placedIn stops at the first group it finds, so a row put into two groups would slip by
        // without this count.
        QCOMPARE(sorted.check.size() + sorted.hold.size() + sorted.sell.size(), group.isEmpty() ? 0 : 1);
        const auto [gotGroup, gotReason] = placedIn(sorted);
        QCOMPARE(gotGroup, group);
        QCOMPARE(gotReason, reason);
    }

    void groupsAreOrderedByTheirKeys() {
        const auto named = [](const char* name, auto change) {
            SkinBoardRow r = stock(name);
            change(r);
            return r;
        };
        // The rows are mixed so that the expected order can't come from the input. Check rows
        // share one scale though their keys measure different things: days listed (30), percent
        // over the rival (150000 against 100000 is 50) and free copies (2), with 1e9 keeping
        // blocked on top.
        const QList<SkinBoardRow> board{
            named("off", [](auto& r) { r.selling = false; r.listed = 0; r.held = 2; }),          // key 2
            named("stale", [](auto& r) { r.soldMonth = 0; r.daysListed = 30; }),                  // key 30
            named("blocked", [](auto& r) { r.state = SkinState::blocked; }),                      // key 1e9
            named("overpriced", [](auto& r) { r.ourPriceMinor = 150000; r.rivalPriceMinor = 100000; }),  // key 50
            named("two listed", [](auto& r) { r.listed = 2; r.held = 2; r.profitPerSaleMinor = 1000; }),  // 2000
            named("five free", [](auto& r) { r.listed = 0; r.held = 5; r.profitPerSaleMinor = 500; }),    // 2500
            named("also 2000", [](auto& r) { r.listed = 1; r.profitPerSaleMinor = 2000; }),               // 2000
            named("small loss", [](auto& r) { r.profitPerSaleMinor = -100; }),
            named("big loss", [](auto& r) { r.profitPerSaleMinor = -9000; }),
            named("locked", [](auto& r) { r.listed = 0; r.held = 3; r.locked = 3; }),  // key 3
        };
        const SortedStock sorted = sortStock(board, "RUB", kNow);
        QCOMPARE(names(sorted.check), (QStringList{"blocked", "overpriced", "stale", "off"}));
        // The larger loss leads. The locked row has no profit set and still belongs in hold.
        QCOMPARE(names(sorted.hold), (QStringList{"big loss", "small loss", "locked"}));
        // Sell rows are ranked by profit times copies: 5 x 500 = 2500, then 2 x 1000 and 1 x 2000.
        // The last two tie and must keep their order on the board, so the sort has to be stable.
        QCOMPARE(names(sorted.sell), (QStringList{"five free", "two listed", "also 2000"}));
    }

    void emptyAndLargeBoards() {
        const SortedStock none = sortStock({}, "RUB", kNow);
        QVERIFY(none.check.isEmpty() && none.hold.isEmpty() && none.sell.isEmpty());
        QList<SkinBoardRow> board;
        qsizetype withProfit = 0;
        for (int i = 0; i < 5000; ++i) {
            // Profits run from -300 to 300 in steps of 100. A remainder of 3 gives 3 * 100 - 300 =
            // 0, and a row with zero profit is left out, which is why the next line doesn't count
            // it.
            board.append(stock([i](auto& r) { r.profitPerSaleMinor = (i % 7) * 100 - 300; }));
            if (i % 7 != 3) ++withProfit;
        }
        const SortedStock many = sortStock(board, "USD", kNow);
        QCOMPARE(many.hold.size() + many.sell.size(), withProfit);
        // Shows that the currency passed to sortStock reaches the text of the reason.
        QVERIFY(many.sell.first().reason.contains(QStringLiteral("$")));
    }

    void waitInWords_data() {
        // The values need their qint64 casts: QTest checks that a value's type is the column's,
        // and a plain int would not fit.
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("past") << qint64(-300) << "скоро";
        QTest::newRow("20 minutes") << qint64(20 * 60) << "скоро";
        QTest::newRow("29 minutes 59 seconds") << qint64(29 * 60 + 59) << "скоро";
        // Half an hour holds no full hour, so the count is raised to 1. It isn't rounding to the
        // nearest, since 3 h 40 min gives 3.
        QTest::newRow("30 minutes") << qint64(30 * 60) << "через 1 ч";
        QTest::newRow("3 h 40 min") << qint64(3 * 3600 + 40 * 60) << "через 3 ч";
        QTest::newRow("23 h 59 min") << qint64(23 * 3600 + 59 * 60) << "через 23 ч";
        QTest::newRow("24 hours") << qint64(24 * 3600) << "через 1 день";
        // Hours are cut down but days are rounded up: 25 hours is 2 days, while 23 h 59 min is
        // still 23 hours.
        QTest::newRow("25 hours") << qint64(25 * 3600) << "через 2 дня";
        QTest::newRow("5 days") << qint64(5 * 86400) << "через 5 дней";
        QTest::newRow("21 days") << qint64(21 * 86400) << "через 21 день";
    }
    void waitInWords() {
        QFETCH(qint64, seconds);
        QFETCH(QString, text);
        QCOMPARE(quandrel::waitInWords(kNow.addSecs(seconds), kNow), text);
        // A missing unlock time reads the same as one that is past or less than half an hour away.
        QCOMPARE(quandrel::waitInWords(std::nullopt, kNow), QStringLiteral("скоро"));
    }
};

QUANDREL_TEST(StockSortTest);
#include "tst_stock_sort.moc"
