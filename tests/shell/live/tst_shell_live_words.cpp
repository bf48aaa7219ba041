// The live store's figures in words: status phrases, age texts and the facts for the model.
#include <QtTest>

#include "live_fixture.h"
#include "test_registry.h"
#include "utils/money_text.h"

using namespace quandrel;
using namespace quandrel::test;

namespace {
// Stands between the parts of one phrase. Only dayProfitJoinsTheHead builds its expected text with
// it; the other tests spell the same dot inside their literals.
const QString kDot = QStringLiteral(" · ");
}

// Each test writes figures straight into the fields of a fresh ShellLive and reads back the words
// built from them. Phrases are picked from sayings() by index, and a phrase with no figures behind
// it leaves no gap, so the deals or the money phrase is found at index 0 when nothing before it is
// set. Expected amounts go through moneyText as well, so the tests fix the wording and the order
// but not the money format.
class TstShellLiveWords final : public QObject {
    Q_OBJECT

    std::unique_ptr<ScopeFixture> _scope;
    // Declared after _scope, so that even without cleanup() the store would be destroyed first.
    std::unique_ptr<ShellLive> _live;
    ShellLive& live() { return *_live; }

    // Fills the store with accounts a0, a1 and so on, the first `running` of them switched on, and
    // with `errors` issues of the same text. The issue list is replaced, not extended, so a test
    // that needs its own issues must set them after this call.
    void fleet(int n, int running, int errors) {
        std::vector<MarketAccount> list;
        for (int i = 0; i < n; ++i) list.push_back(liveAccount(qPrintable(QStringLiteral("a%1").arg(i)), i < running));
        live().accounts = list;
        std::vector<Json> issues;
        for (int i = 0; i < errors; ++i) issues.push_back(liveIssue("error", "m"));
        live().setIssues(std::move(issues));
    }

private Q_SLOTS:
    // Qt Test runs this before every test function and every data row, so no figure leaks from one
    // row into the next.
    void init() {
        _scope = std::make_unique<ScopeFixture>();
        _live = std::make_unique<ShellLive>(nullptr, nullptr);
    }
    void cleanup() {
        _live.reset();
        _scope.reset();
    }

    // Errors take over the head phrase, and the running part is then added only if somebody runs:
    // 5 accounts, 2 running and 1 error give both parts, while 0 running and 3 errors give the
    // errors alone.
    void botPhrase_data() {
        QTest::addColumn<int>("accounts");
        QTest::addColumn<int>("running");
        QTest::addColumn<int>("errors");
        QTest::addColumn<QString>("phrase");
        QTest::newRow("all running") << 5 << 5 << 0 << QStringLiteral("Всё в порядке");
        QTest::newRow("some running") << 5 << 2 << 0 << QStringLiteral("Работают 2 из 5");
        QTest::newRow("none running") << 5 << 0 << 0 << QStringLiteral("Бот остановлен");
        QTest::newRow("one error") << 5 << 2 << 1 << QStringLiteral("Одно дело требует вас · торгуют 2 из 5");
        QTest::newRow("three errors, none running") << 5 << 0 << 3 << QStringLiteral("3 дела требуют вас");
        QTest::newRow("five errors") << 5 << 1 << 5 << QStringLiteral("5 дел требуют вас · торгуют 1 из 5");
        // 21 takes the singular noun and verb because it ends in 1 and is not 11; the spelled-out
        // «Одно» belongs to exactly one error.
        QTest::newRow("twenty-one errors") << 5 << 0 << 21 << QStringLiteral("21 дело требует вас");
    }
    void botPhrase() {
        QFETCH(int, accounts);
        QFETCH(int, running);
        QFETCH(int, errors);
        QFETCH(QString, phrase);
        fleet(accounts, running, errors);
        QCOMPARE(live().sayings().value(0), phrase);
    }

    // Without accounts there is no head phrase at all, even though two errors are waiting.
    void noAccountsNoBotPhrase() {
        fleet(0, 0, 2);
        QVERIFY(live().sayings().isEmpty());
    }

    // The day's profit is appended to the bot phrase and does not become a phrase of its own, so
    // the sales stay at index 1. All three sold items have a cost and none is estimated, hence no
    // tilde before the profit.
    void dayProfitJoinsTheHead() {
        fleet(5, 5, 0);
        live().daySold = 3;
        live().dayCosted = 3;
        live().dayEstimated = 0;
        live().dayProfitMinor = 120000;
        live().dayRevenueMinor = 900000;
        const QStringList s = live().sayings();
        QCOMPARE(s.value(0), QStringLiteral("Всё в порядке") + kDot + QStringLiteral("за сутки ") +
                                 moneyText(120000, "RUB", MoneyStyle{false, true}));
        QCOMPARE(s.value(1), QStringLiteral("Продано 3 предмета на ") + moneyText(900000, "RUB") + QStringLiteral(" за сутки"));
    }

    // Russian forms go by the last digit except for the teens: 21 is singular like 1, while 12
    // takes the form for many and not the one for 2.
    void itemsPlural_data() {
        QTest::addColumn<int>("sold");
        QTest::addColumn<QString>("form");
        QTest::newRow("21") << 21 << QStringLiteral("предмет");
        QTest::newRow("12") << 12 << QStringLiteral("предметов");
        QTest::newRow("2") << 2 << QStringLiteral("предмета");
    }
    void itemsPlural() {
        QFETCH(int, sold);
        QFETCH(QString, form);
        live().daySold = sold;
        live().dayRevenueMinor = 100;
        // Only the start is compared, so the amount after « на » plays no part in this check.
        QVERIFY(live().sayings().value(0).startsWith(QStringLiteral("Продано %1 %2 на ").arg(sold).arg(form)));
    }

    // With an empty total the count comes from the list, and from 60 up it is shown as "60+".
    void dealsPhrase_data() {
        QTest::addColumn<int>("deals");
        QTest::addColumn<std::optional<qint64>>("total");
        QTest::addColumn<QString>("head");
        QTest::newRow("12") << 12 << std::optional<qint64>() << QStringLiteral("12 сделок от 15% · лучшая +23%");
        QTest::newRow("21") << 21 << std::optional<qint64>() << QStringLiteral("21 сделка от 15% · лучшая +23%");
        QTest::newRow("75 shown as sixty") << 75 << std::optional<qint64>() << QStringLiteral("60+ сделок от 15% · лучшая +23%");
        // The noun must agree with the 60 on screen and not with the real count: 61 on its own
        // would call for «сделка».
        QTest::newRow("61 shown as sixty") << 61 << std::optional<qint64>() << QStringLiteral("60+ сделок от 15% · лучшая +23%");
        // A total from the server wins over the list: 7 deals are loaded, yet 22 is shown, with
        // the noun form for 22.
        QTest::newRow("server total") << 7 << std::optional<qint64>(22) << QStringLiteral("22 сделки от 15% · лучшая +23%");
    }
    void dealsPhrase() {
        QFETCH(int, deals);
        QFETCH(std::optional<qint64>, total);
        QFETCH(QString, head);
        for (int i = 0; i < deals; ++i) {
            BuyRecommendation r;
            r.marketHashName = QStringLiteral("S%1").arg(i);
            // The first deal has to stay the best one: its 23.4 is shown as +23%, and the rest at
            // 16.0 are above the 15% named in the phrase.
            r.lisSkinsNetProfitPercent = i == 0 ? 23.4 : 16.0;
            live().deals << r;
        }
        live().dealsTotal = total;
        QCOMPARE(live().sayings().value(0), head);
    }

    // The parts of the money phrase are optional: a hold of zero is left out, and both the hold
    // and the other currency appear once they have an amount.
    void moneyPhrase() {
        live().marketMinor = 500000;
        live().holdMinor = 0;
        live().mainCurrency = QStringLiteral("RUB");
        QCOMPARE(live().sayings().value(0), QStringLiteral("На маркете ") + moneyText(500000, "RUB"));
        live().holdMinor = 20000;
        live().otherCurrencyMinor = {{QStringLiteral("USD"), 12000}};
        QCOMPARE(live().sayings().value(0), QStringLiteral("На маркете ") + moneyText(500000, "RUB") +
                                                QStringLiteral(" · в удержании ") + moneyText(20000, "RUB") +
                                                QStringLiteral(" · ещё ") + moneyText(12000, "USD") +
                                                QStringLiteral(" на счетах в другой валюте"));
        // The week's profit is a separate phrase, second here because no fleet, sales or deals are
        // set. A loss uses the same words as a gain would.
        live().weekProfitMinor = -5000;
        live().weekCurrency = QStringLiteral("RUB");
        QCOMPARE(live().sayings().value(1), QStringLiteral("За 7 дней ") + moneyText(-5000, "RUB", MoneyStyle{false, true}));
    }

    // Every source is filled: fleet, sales, deals, market money and week. The day's profit shares
    // the head phrase, so it does not make a sixth.
    void fivePhrasesAtMost() {
        fleet(2, 2, 0);
        live().daySold = 2;
        live().dayRevenueMinor = 10;
        live().dayProfitMinor = 1;
        BuyRecommendation r;
        live().deals << r;
        live().marketMinor = 1;
        live().weekProfitMinor = 1;
        QCOMPARE(live().sayings().size(), 5);
    }

    // Two separate causes make the profit approximate: a cost that was estimated (1 of 4), or a
    // sold item with no cost at all (3 costed of 4 sold). Each is tried with the other one absent.
    void approximateProfit() {
        live().daySold = 4;
        live().dayCosted = 4;
        live().dayEstimated = 1;
        live().dayProfitMinor = 3000;
        QVERIFY(live().dayProfitApproximate());
        QVERIFY(live().dayProfitText()->startsWith(QLatin1Char('~')));
        live().dayEstimated = 0;
        QVERIFY(!live().dayProfitText()->startsWith(QLatin1Char('~')));
        live().dayCosted = 3;
        QVERIFY(live().dayProfitApproximate());
        QVERIFY(live().dayCostNote());
        // With no profit there is no text at all, so callers have to test the optional before they
        // dereference it.
        live().dayProfitMinor.reset();
        QVERIFY(!live().dayProfitText());
    }

    // The limit is inclusive: 9 minutes are still fresh and exactly 10 are stale.
    void dayStale_data() {
        QTest::addColumn<int>("minutes");
        QTest::addColumn<bool>("stale");
        QTest::newRow("9 minutes") << 9 << false;
        QTest::newRow("10 minutes") << 10 << true;
        QTest::newRow("two hours") << 120 << true;
    }
    void dayStale() {
        QFETCH(int, minutes);
        QFETCH(bool, stale);
        const QDateTime at = QDateTime(QDate(2026, 12, 15), QTime(9, 5));
        live().dayAt = at;
        // Replaces the store's clock, so the age is exact and does not depend on when the test
        // runs.
        live().now = [at, minutes] { return at.addSecs(qint64(minutes) * 60); };
        const auto words = live().dayStaleWords();
        QCOMPARE(bool(words), stale);
        // The words give the time of the figures and not their age, so the two-hour row, read at
        // 11:05, still says 09:05.
        if (stale) QCOMPARE(*words, QStringLiteral("на 09:05"));
        QVERIFY(!live().updatedAgoWords());
    }

    void facts() {
        QCOMPARE(live().factsForAi(), QString());
        live().daySold = 2;
        live().marketMinor = 100000;
        // Has to come before setIssues, because fleet() puts its own list, empty here, in place of
        // the issues.
        fleet(3, 1, 0);
        // Only the first three issues reach the text, in the order given: the error is not moved
        // ahead of the warning, and «четыре» is dropped.
        live().setIssues({liveIssue("warn", "один"), liveIssue("error", "два"), liveIssue("warn", "три"),
                          liveIssue("warn", "четыре")});
        BuyRecommendation r;
        r.marketHashName = QStringLiteral("AK-47 | Redline (Field-Tested)");
        r.unitCostMinor = 100000;
        r.lisSkinsNetProfitPercent = 17.26;
        live().deals << r;
        const QStringList lines = live().factsForAi().split(QLatin1Char('\n'));
        // Revenue and profit were never set, yet the line is written with zero amounts because
        // something was sold.
        QCOMPARE(lines.value(0), QStringLiteral("За последние 24 часа: продано 2 на ") + moneyText(0, "RUB") +
                                     QStringLiteral(", чистая прибыль ") + moneyText(0, "RUB", MoneyStyle{false, true}) +
                                     QLatin1Char('.'));
        QCOMPARE(lines.value(1), QStringLiteral("На маркете: ") + moneyText(100000, "RUB") +
                                     QStringLiteral(", в удержании ") + moneyText(0, "RUB") + QLatin1Char('.'));
        QCOMPARE(lines.value(2), QStringLiteral("Аккаунтов: 3, торгуют: 1."));
        QCOMPARE(lines.value(3), QStringLiteral("Требует внимания: один; два; три."));
        // A deal without a selling price shows a question mark, and 17.26 is rounded to one
        // decimal with a comma, finer than the whole percent in sayings().
        QCOMPARE(lines.last(), QStringLiteral("Сделка: AK-47 | Redline (Field-Tested) — купить ") +
                                   moneyText(100000, "RUB") + QStringLiteral(", продать ?, +17,3%."));
    }

    // Three texts of 900 characters make over 2700, which must exceed kFactsLimit for the cut to
    // happen. The intact beginning shows that the end is what gets dropped.
    void factsCut() {
        std::vector<Json> issues = live().issues;
        for (int i = 0; i < 3; ++i) issues.push_back(liveIssue("warn", qPrintable(QString(900, QLatin1Char('x')))));
        live().setIssues(std::move(issues));
        const QString facts = live().factsForAi();
        QCOMPARE(facts.size(), ShellLive::kFactsLimit);
        QVERIFY(facts.startsWith(QStringLiteral("Требует внимания: x")));
    }

    void countTexts() {
        QCOMPARE(dealsCountText(59), QStringLiteral("59"));
        QCOMPARE(dealsCountText(60), QStringLiteral("60+"));
        // The last two digits decide first: 111 ends in 11 and takes the form for many, while 22
        // takes the form for a few.
        QCOMPARE(ShellLive::plural(111, "a", "b", "c"), QStringLiteral("c"));
        QCOMPARE(ShellLive::plural(22, "a", "b", "c"), QStringLiteral("b"));
    }
};

QUANDREL_TEST(TstShellLiveWords);
#include "tst_shell_live_words.moc"
