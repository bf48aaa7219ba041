// The withdrawal card: what is on the market, what a sum brings after the market's fee, and
// the withdrawal section opened with that sum only when it is in the store's main currency.
#include <QtTest>

#include "l10n/app_localizations.h"
#include "shell/answers/account/intent_actions.h"
#include "test_registry.h"
#include "transfer_fixture.h"

using namespace quandrel;
using namespace quandrel::test;

// Builds the withdrawal card straight from balances placed in the store and compares its title,
// lines and single step. Each row of card_data combines a sum, a currency, an account and the
// whole-balance flag, and card() turns them into a WithdrawAsk for withdrawCard(). A second table
// checks withdrawCurrencyIn(), which finds the currency in the typed text. Every test starts from
// the balances that init() loads, except the last, which resets the fixture to see the card
// without them.
class TstWithdrawCard final : public QObject {
    Q_OBJECT
    TransferLive _t;

private Q_SLOTS:
    void initTestCase() {
        RestFixture::prepareOnce();
        // Set once here and not in init(), because Qt Test fills a data table before it calls
        // init() for the rows, and card_data already formats money for its expected texts.
        AppLocalizations::setCurrentLanguage(QStringLiteral("ru"));
    }
    void init() {
        _t.fresh();
        // Two rouble accounts and one in dollars: the rouble total is 300000 + 200000 = 500000
        // minor units, and the 5000 on "u1" must stay out of it.
        _t.store().takeBalances({transferBalance("a1", 300000, "RUB", true, "Основной"),
                                 transferBalance("a2", 200000, "RUB", true, "Запас"),
                                 transferBalance("u1", 5000, "USD", true, "Долларовый")});
    }
    void cleanup() { _t.done(); }

    void card_data() {
        QTest::addColumn<std::optional<double>>("sum");
        QTest::addColumn<std::optional<QString>>("currency");
        QTest::addColumn<QString>("account");
        QTest::addColumn<bool>("whole");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<std::optional<qint64>>("preset");
        const QString last = QStringLiteral("На карту выводят на сайте маркета: в его API вывода нет. Открою «Вывод»");
        const QString onMarket = "Доступно на маркете — " + rub(500000);
        // Left empty, which stands for a request that names no currency; the sum is then taken in
        // roubles.
        const std::optional<QString> main;
        QTest::newRow("no sum") << std::optional<double>() << main << QString() << false << "Вывод денег"
                                << QStringList{onMarket, last + "."} << std::optional<qint64>();
        // 10 roubles are 1000 minor units; less 5% that leaves 950. The preset carries the 1000
        // before the fee, since that is the sum to be withdrawn.
        QTest::newRow("ten roubles")
            << std::optional<double>(10) << main << QString() << false << "Вывести " + rub(1000)
            << QStringList{onMarket, "Придёт за вычетом 5% маркета — " + rub(950), last + " с этой суммой."}
            << std::optional<qint64>(1000);
        // Naming an account adds its balance as a line of its own, while the first line still
        // shows the total of both rouble accounts. The fee takes 15000 of 300000.
        QTest::newRow("whole balance of an account")
            << std::optional<double>(3000) << main << QStringLiteral("a1") << true << "Вывести весь баланс " + rub(300000)
            << QStringList{onMarket, "На «Основной» — " + rub(300000), "Придёт за вычетом 5% маркета — " + rub(285000),
                           last + " с этой суммой."}
            << std::optional<qint64>(300000);
        // Dollars have 1000 minor units, not 100 as roubles do: 20 becomes 20000, and 19000 after
        // the fee.
        const QString dollars = moneyText(20000, QStringLiteral("USD"));
        // The step gets no preset although a dollar account exists, so the closing line must not
        // promise "с этой суммой". The rouble total is left out too.
        QTest::newRow("dollars are not the main currency")
            << std::optional<double>(20) << std::optional<QString>("USD") << QString() << false << "Вывести " + dollars
            << QStringList{"Придёт за вычетом 5% маркета — " + moneyText(19000, QStringLiteral("USD")), last + "."}
            << std::optional<qint64>();
        // Hryvnias also scale by 1000. No account holds them, so one more line tells the user to
        // enter the sum by hand; the dollar row needs no such line.
        QTest::newRow("a currency the market does not hold")
            << std::optional<double>(700) << std::optional<QString>("UAH") << QString() << false
            << "Вывести " + moneyText(700000, QStringLiteral("UAH"))
            << QStringList{"Придёт за вычетом 5% маркета — " + moneyText(665000, QStringLiteral("UAH")),
                           "Маркет не держит UAH: сумму в «Выводе» не подставлю, введите её в валюте баланса.",
                           last + "."}
            << std::optional<qint64>();
        // The account line uses the account's own currency, next to a total that stays in roubles.
        QTest::newRow("account's own currency")
            << std::optional<double>() << main << QStringLiteral("u1") << false << "Вывод денег"
            << QStringList{onMarket, "На «Долларовый» — " + moneyText(5000, QStringLiteral("USD")), last + "."}
            << std::optional<qint64>();
        // An account with no balance in the store gets no line at all, not a zero that would look
        // like a real figure.
        QTest::newRow("account without a balance read")
            << std::optional<double>() << main << QStringLiteral("gone") << false << "Вывод денег"
            << QStringList{onMarket, last + "."} << std::optional<qint64>();
    }
    void card() {
        QFETCH(std::optional<double>, sum);
        QFETCH(std::optional<QString>, currency);
        QFETCH(QString, account);
        QFETCH(bool, whole);
        QFETCH(QString, title);
        QFETCH(QStringList, lines);
        QFETCH(std::optional<qint64>, preset);
        WithdrawAsk ask;
        // An empty id in the table means that no account was named, so ask.account stays unset.
        if (!account.isEmpty()) {
            MarketAccount m;
            m.id = account;
            m.label = account == "u1" ? QStringLiteral("Долларовый") : QStringLiteral("Основной");
            ask.account = m;
        }
        ask.currency = currency;
        ask.wholeBalance = whole;
        const IntentAnswer a = withdrawCard(sum, _t.store(), ask);
        QCOMPARE(a.title, title);
        QCOMPARE(linesOf(a), lines);
        QCOMPARE(a.section, std::optional<QString>("withdraw"));
        QCOMPARE(a.accent, QRgb(0xFF45E89A));
        QCOMPARE(stepsOf(a), QStringList{"*Открыть вывод>withdraw"});
        // Compared as optionals, so a preset that should be absent fails just as a wrong amount
        // does.
        QCOMPARE(a.steps[0].withdraw ? std::optional<qint64>(a.steps[0].withdraw->minor) : std::nullopt, preset);
        // The guard matters: in rows without a preset, steps[0].withdraw is empty and must not be
        // dereferenced.
        if (preset) QCOMPARE(a.steps[0].withdraw->currency, QStringLiteral("RUB"));
        // The card is made from the store alone; building it must not contact the server.
        QCOMPARE(_t.server().requests().size(), size_t(0));
    }

    // The currency a withdrawal names, in three languages; account names are no currency.
    void currencyNamed_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::optional<QString>>("currency");
        const std::optional<QString> none;
        const auto row = [](const char* text, std::optional<QString> currency) {
            QTest::newRow(text) << QString::fromUtf8(text) << currency;
        };
        row("cash out 50 dollars to my card", QStringLiteral("USD"));
        row("withdraw $50", QStringLiteral("USD"));
        row("выведи 100 usd на карту", QStringLiteral("USD"));
        row("выведи 300 долларов", QStringLiteral("USD"));
        row("виведи 20 доларів на картку", QStringLiteral("USD"));
        row("выведи 30 евро", QStringLiteral("EUR"));
        row("withdraw 40 euros", QStringLiteral("EUR"));
        row("виведи 700 гривень", QStringLiteral("UAH"));
        row("выведи 700 грн на карту", QStringLiteral("UAH"));
        // A single letter is enough to name roubles, even after a sum written with a space inside.
        row("вывести 2 500 р", QStringLiteral("RUB"));
        // A bare sum gives no currency instead of a default one; withdrawCard() then falls back to
        // roubles.
        row("выведи 5000 на карту", none);
        // "долларового" is an inflected form of the account's label: it says where the money comes
        // from, and 100 keeps no currency. That is why the account list is passed in.
        row("выведи 100 с долларового", none);
    }
    void currencyNamed() {
        QFETCH(QString, text);
        QFETCH(std::optional<QString>, currency);
        const AccountRefs accounts = {AccountRef{QStringLiteral("u1"), QStringLiteral("Долларовый")}};
        QCOMPARE(withdrawCurrencyIn(text, accounts), currency);
    }

    void beforeBalancesNothingIsClaimed() {
        // init() has already loaded balances, so the fixture is closed and opened again to get a
        // store without any.
        _t.done();
        _t.fresh();
        const IntentAnswer a = withdrawCard(5000, _t.store());
        QCOMPARE(a.title, "Вывести " + rub(500000));
        // The fee line comes first because the market total is left out while nothing is known,
        // not shown as zero. 5000 roubles are 500000 minor units, and 475000 after 5%.
        QCOMPARE(linesOf(a).first(), "Придёт за вычетом 5% маркета — " + rub(475000));
    }
};

QUANDREL_TEST(TstWithdrawCard);
#include "tst_withdraw_card.moc"
