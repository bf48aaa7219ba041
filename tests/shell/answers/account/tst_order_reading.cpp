// Typed orders read locally: which order a request gives, over the accounts acc1, acc2,
// Основной and "shop77 reserve" or over none, in Russian, English and Ukrainian.
#include <QtTest>

#include "order_accounts_fixture.h"
#include "shell/answers/account/order_reading.h"
#include "test_registry.h"
#include "utils/patterns.h"

using namespace quandrel;
using namespace quandrel::test;

// Runs typed phrases through the order reader and compares each result with the one written next
// to it. A slot ending in _data fills a table, and Qt Test then calls the slot of the same name
// once per row, so a failure is reported under the row's name. readAction and movesMoney get the
// text as typed plus optional accounts, while the narrower helpers get text that has first gone
// through plainOrder. The class has no data members; what the slots share is the pattern cache
// behind Patterns. patternsBuiltOnce checks the size of that cache, and cleanupTestCase looks at
// the failed patterns after the last slot has run.
class TstOrderReading final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The reading column is a compact form: the kind, then a detail where there is one, as in
    // "withdraw 5000" or "openOffers 5 lis". "none" is the expected form when the text gives no
    // order.
    void readsOrders_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("known");  // the accounts are given
        QTest::addColumn<QString>("reading");
        // The literals are decoded as UTF-8 here, so the file has to be compiled with UTF-8 string
        // literals or the Cyrillic rows stop matching.
        auto row = [](const char* name, const char* text, bool known, const char* reading) {
            QTest::newRow(name) << QString::fromUtf8(text) << known << QString::fromUtf8(reading);
        };
        // Transfers between own accounts.
        row("all to acc2", "переведи все деньги на acc2", true, "transfer all");
        row("gather all", "собери все деньги на acc1", true, "transfer all");
        row("half from to", "переведи половину баланса с acc1 на acc2", true, "transfer half");
        row("part", "переведи часть денег на acc2", true, "transfer part");
        // This row and the next share one text. A bare 500 names no currency, so the order rests
        // on "основной" being a known account label; without accounts the same words read as none.
        row("bare sum, label known", "переведи 500 на основной", true, "transfer");
        row("bare sum, no accounts", "переведи 500 на основной", false, "none");
        row("order with question mark", "переведи деньги на acc2?", true, "transfer");
        // "акк 2" reads as an account by its shape, so no account list is needed, unlike "reserve"
        // below.
        row("shorthand, no accounts", "переведи на акк 2", false, "transfer");
        // "reserve" is just one word of the label "shop77 reserve". A piece of a label is enough
        // when the accounts are given and means nothing without them.
        row("piece of label", "переведи на reserve", true, "transfer");
        row("piece, no accounts", "переведи на reserve", false, "none");
        // "основного" is an inflected form of the label Основной, so labels have to match across
        // case endings.
        row("declined source", "перекинь бабки с основного на acc2", true, "transfer");
        row("sum with currency", "закинь 3000р на shop77", true, "transfer");
        // The target is not among the fixture's accounts, but the money is named, so the text
        // still reads as a transfer.
        row("unknown target named with money", "переведи все деньги на Склад кейсов", true, "transfer all");
        row("underscore target, no accounts", "скинь деньги на shop_2", false, "transfer");
        row("en all", "transfer all money to acc2", true, "transfer all");
        row("en half", "move half of the balance to acc1", true, "transfer half");
        row("en some", "send some money to acc2", true, "transfer part");
        row("en gather", "gather everything to acc1", true, "transfer all");
        row("uk all", "перекажи всі гроші на acc2", true, "transfer all");
        row("uk half", "надішли половину грошей на acc1", true, "transfer half");
        row("uk collect", "збери кошти на основний", true, "transfer");
        // Not an order.
        row("how to, question", "как перевести деньги на акк 2?", true, "none");
        // One verb form separates this from an order: "перевел" reports a finished transfer,
        // "переведи" asks for one.
        row("past", "перевел деньги на acc2", true, "none");
        // "переведи" also means translate or convert, so the verb alone must not count as an
        // order; this row and the next keep both senses out.
        row("translate", "переведи на английский", true, "none");
        row("convert", "переведи в рубли", true, "none");
        row("link", "переведи ссылку на acc2", true, "none");
        // A condition that opens the text gives none, while the same kind of condition after the
        // order gives onlyNow, as in the row "if later in text".
        row("opens with when", "когда продастся, переведи деньги на acc2", true, "none");
        row("opens with if", "если будет больше 10к, переведи на acc2", true, "none");
        row("why", "почему перевод не прошел", true, "none");
        row("complaint", "перевод на acc2 не прошел", true, "none");
        row("negated", "не переводи деньги на acc2", true, "none");
        row("en how", "how do i transfer money to acc2?", true, "none");
        row("en past", "i sent money to acc2", true, "none");
        row("uk question", "чи можна переказати гроші на acc2", true, "none");
        // With no money named and skins as the target, the phrase is about buying; buysNotMoves
        // covers the same wording on its own.
        row("buying, not moving", "переведи на скины", false, "none");
        row("plain chat", "как дела", true, "none");
        row("empty", "", true, "none");
        // Refused orders.
        row("to a friend", "переведи деньги другу 500р", true, "notOffered");
        row("en friend", "send money to my friend", true, "notOffered");
        row("uk brother", "перекажи гроші брату 300 грн", true, "notOffered");
        row("skins", "перекинь скины на другой аккаунт", true, "itemsNotMoved");
        row("en skins", "move skins to acc2", true, "itemsNotMoved");
        // A postponed or repeated order has its own refusal, so it is not mistaken for a transfer
        // to make at once.
        row("after sale", "переведи деньги на acc2 после продажи", true, "onlyNow");
        row("every day", "переведи мне все на acc2 каждый день", true, "onlyNow");
        row("if later in text", "переведи деньги на acc2, если будет больше 10к", true, "onlyNow");
        row("en every day", "transfer money to acc2 every day", true, "onlyNow");
        row("uk daily", "переказуй гроші на acc1 щодня", true, "onlyNow");
        // Withdrawals.
        row("to card", "переведи 5000 на карту", true, "withdraw 5000");
        row("to bank", "скинь 5000 на сбер", true, "withdraw 5000");
        // "карточку" counts as a card when money is named, and the reading then has no amount. The
        // next row drops the money word and gets none.
        row("diminutive with money", "переведи деньги на карточку", true, "withdraw");
        row("diminutive alone", "переведи на карточку", true, "none");
        // readAction gives none for this text, yet movesMoney expects true for the same words in
        // its row "withdraw words".
        row("withdraw verb only", "выведи 5к на карту", true, "none");
        // The comma is a decimal mark and "к" means thousands: 2.5 × 1000 = 2500.
        row("thousands mark", "переведи 2,5к на карту", true, "withdraw 2500");
        row("odd currency", "переведи 5000 юаней на карту", true, "withdraw 5000");
        // Zero, fractions and negative sums come through as typed in these rows instead of being
        // dropped or clamped, so code that uses the amount has to check its range.
        row("zero", "переведи 0 на карту", true, "withdraw 0");
        row("below one", "переведи 0,5 на карту", true, "withdraw 0.5");
        row("negative", "переведи -500 на карту", true, "withdraw -500");
        // U+2212, the typographic minus, has to give the same negative sum as the ASCII hyphen in
        // the row above.
        row("unicode minus", "переведи −500 на карту", true, "withdraw -500");
        // A hyphen between digits marks a range, not a sign, and the first number is taken: 100,
        // not -500.
        row("range is no sign", "переведи 100-500 на карту", true, "withdraw 100");
        row("asks about card", "как перевести 5000 на карту?", true, "none");
        row("en card", "send 100$ to my card", true, "withdraw 100");
        row("uk card", "надішли 2000 на картку", true, "withdraw 2000");
        // Opening offers.
        row("three in browser", "открой 3 предложения в браузере", true, "openOffers 3");
        // The count is held between 1 and 10, so 20 becomes 10 and, in the next row, 0 becomes 1.
        row("held to ten", "открой 20 предложений в браузере", true, "openOffers 10");
        row("held to one", "открой 0 предложений в браузере", true, "openOffers 1");
        // 500 is a price bound, not a count, so the count falls back to 5.
        row("price bound no count", "открой предложения до 500 руб в браузере", true, "openOffers 5");
        // With "открой", a count or a place is enough to make an order; the next row has neither
        // and gives none.
        row("count without place", "открой 7 предложений", true, "openOffers 7");
        row("neither count nor place", "открой предложения", true, "none");
        row("on lis", "открой лучшие предложения на лисе", true, "openOffers 5 lis");
        // "покажи" is weaker than "открой": beside the place it needs "топ", a count or a word for
        // the offers. "покажи на лисе" and "покажи в браузере" therefore give none.
        row("top on lis", "покажи топ на лисе", true, "openOffers 5 lis");
        row("show count on lis", "покажи 3 на лисе", true, "openOffers 3 lis");
        row("show on lis alone", "покажи на лисе", true, "none");
        row("show in browser alone", "покажи в браузере", true, "none");
        row("show offers in browser", "покажи сделки в браузере", true, "openOffers 5");
        row("en in browser", "open 4 deals in the browser", true, "openOffers 4");
        row("en on lis", "open 2 offers on lis-skins", true, "openOffers 2 lis");
        row("uk browser", "відкрий 3 пропозиції у браузері", true, "openOffers 3");
        // Hiding warnings and spending.
        row("hide", "скрой все предупреждения", true, "hideIssues");
        row("en hide", "hide all warnings", true, "hideIssues");
        row("uk hide", "сховай попередження", true, "hideIssues");
        // The expected form shows the kind alone, although the text names 20000.
        row("spend on skins", "потрать 20000 на скины", true, "spend");
        row("want to spend", "хочу потратить 30к", true, "spend");
        row("buy for", "купи скинов на 5000", true, "spend");
        // The sum is there, as in "хочу потратить 30к", but the words about what will sell turn
        // the phrase away from a spending order.
        row("spend after sale", "потрать 30к, что продастся", true, "none");
        row("spend no sum", "потрать деньги", true, "none");
        row("en spend", "spend 10000 on skins", true, "spend");
        row("uk spend", "витрать 5000 на скіни", true, "spend");
    }
    void readsOrders() {
        QFETCH(QString, text);
        QFETCH(bool, known);
        QFETCH(QString, reading);
        // Rows without accounts pass nullopt rather than an empty AccountRefs.
        const std::optional<AccountRefs> accounts = known ? std::optional(orderAccounts()) : std::nullopt;
        QCOMPARE(readingForm(readAction(text, accounts)), reading);
    }

    // The shared readings carry no flags, no amount and the count 5, and the text form shows them.
    void textForm_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("form");
        // The form is compared character by character, so renaming a kind, reordering the fields
        // or changing how null is written breaks these rows.
        QTest::newRow("transfer") << QStringLiteral("переведи все деньги на acc2")
                                  << QStringLiteral("ActionRead(ActionKind.transfer, amount: null, all: true, count: 5, lis: false)");
        // A whole amount is written with its decimal part, 5000.0.
        QTest::newRow("withdraw") << QStringLiteral("скинь 5000 на сбер")
                                  << QStringLiteral("ActionRead(ActionKind.withdraw, amount: 5000.0, all: false, count: 5, lis: false)");
        QTest::newRow("fraction") << QStringLiteral("переведи 0,5 на карту")
                                  << QStringLiteral("ActionRead(ActionKind.withdraw, amount: 0.5, all: false, count: 5, lis: false)");
        QTest::newRow("offers") << QStringLiteral("покажи 3 на лисе")
                                << QStringLiteral("ActionRead(ActionKind.openOffers, amount: null, all: false, count: 3, lis: true)");
        // The text names 500р, but a refusal carries no amount, so the form shows null.
        QTest::newRow("refusal") << QStringLiteral("переведи деньги другу 500р")
                                 << QStringLiteral("ActionRead(ActionKind.notOffered, amount: null, all: false, count: 5, lis: false)");
    }
    // QVERIFY leaves the slot when there is no reading, so the dereference below it is not reached
    // with an empty optional.
    void textForm() {
        QFETCH(QString, text);
        QFETCH(QString, form);
        const auto r = readAction(text, orderAccounts());
        QVERIFY(r);
        QCOMPARE(r->text(), form);
    }

    // The plain form is lower case, without quotes, with "ё" turned into "е", runs of blanks
    // reduced to one, and one blank at each end. The outer blanks let a word at either edge be
    // matched like one in the middle, as in " acc2 ". Empty text gives a single blank.
    void plainOrder_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("plain");
        QTest::newRow("quotes, case, yo, shorthand") << QStringLiteral("  Переведи «всё»  на Акк 2 ")
                                                    << QStringLiteral(" переведи все на acc2 ");
        QTest::newRow("latin shorthand, no blank") << QStringLiteral("с ACC1 на acc 3") << QStringLiteral(" с acc1 на acc3 ");
        // The shorthand is joined just where "акк" starts a word, so "макк 2" keeps its blank.
        QTest::newRow("shorthand inside a word stays") << QStringLiteral("макк 2") << QStringLiteral(" макк 2 ");
        QTest::newRow("wide blanks") << QStringLiteral("на\u00a0\u202facc2\t“x”") << QStringLiteral(" на acc2 x ");
        QTest::newRow("empty") << QString() << QStringLiteral(" ");
    }
    // The quandrel:: prefix is required: inside the class the plain name finds this slot, which
    // takes no arguments. The same holds for the other helpers that share a name with their slot.
    void plainOrder() {
        QFETCH(QString, text);
        QFETCH(QString, plain);
        QCOMPARE(quandrel::plainOrder(text), plain);
    }

    // The column holds an optional, so a sum of 0 stays distinct from no sum at all.
    void orderSumIn_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::optional<double>>("sum");
        QTest::newRow("plain") << QStringLiteral("5000 на карту") << std::optional<double>(5000);
        QTest::newRow("zero kept") << QStringLiteral("0 на карту") << std::optional<double>(0);
        QTest::newRow("below one kept") << QStringLiteral("0.3 на acc2") << std::optional<double>(0.3);
        QTest::newRow("minus") << QStringLiteral("переведи -500") << std::optional<double>(-500);
        // Sign and thousands mark combine: -2 × 1000 = -2000.
        QTest::newRow("minus sign") << QStringLiteral("переведи −2к") << std::optional<double>(-2000);
        // A dash followed by a blank is punctuation, so the sum stays positive; a minus has to
        // touch its number, as in "-500".
        QTest::newRow("dash as punctuation") << QStringLiteral("на карту — 500") << std::optional<double>(500);
        QTest::newRow("spaced dash") << QStringLiteral("на карту - 500") << std::optional<double>(500);
        QTest::newRow("range") << QStringLiteral("от 100-500") << std::optional<double>(100);
        // The hyphen follows a letter, so it joins a word and is no sign: the sum is 47, not -47.
        QTest::newRow("hyphenated word") << QStringLiteral("ak-47 на карту") << std::optional<double>(47);
        QTest::newRow("none") << QStringLiteral("все деньги") << std::optional<double>();
    }
    void orderSumIn() {
        QFETCH(QString, text);
        QFETCH(std::optional<double>, sum);
        // Comparing optionals uses exact equality, without the tolerance QCOMPARE gives plain
        // doubles, so 0.3 must parse to the same double as the literal.
        QCOMPARE(quandrel::orderSumIn(quandrel::plainOrder(text)), sum);
    }

    // A count is a small bare number: prices, percentages, thousands, three-digit numbers and
    // digits inside a word are passed over.
    void countIn_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("count");  // -1: none
        // 15 comes back unchanged, so the limit of 10 seen in readsOrders is not applied by
        // _countIn.
        QTest::newRow("plain") << QStringLiteral("открой 15 скинов") << 15;
        QTest::newRow("price bound") << QStringLiteral("открой скины до 500") << -1;
        // "2 тыс" is consumed whole as a price bound, and the search goes on to the 4.
        QTest::newRow("bound with thousands") << QStringLiteral("скины от 2 тыс и 4 штуки") << 4;
        QTest::newRow("percent") << QStringLiteral("скины от 10% прибыли") << -1;
        QTest::newRow("percent spaced") << QStringLiteral("прибыль 12 процентов") << -1;
        QTest::newRow("thousands") << QStringLiteral("скины за 3к") << -1;
        QTest::newRow("roubles") << QStringLiteral("скины по 50 руб") << -1;
        QTest::newRow("three digits") << QStringLiteral("открой 300") << -1;
        QTest::newRow("inside a word") << QStringLiteral("acc2 открой") << -1;
        QTest::newRow("second number counts") << QStringLiteral("до 500 руб 3 штуки") << 3;
    }
    void countIn() {
        QFETCH(QString, text);
        QFETCH(int, count);
        // -1 can stand for an empty result because no row expects a negative count.
        const std::optional<int> n = _countIn(quandrel::plainOrder(text));
        QCOMPARE(n.value_or(-1), count);
    }

    void asksAboutTransfer_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("asks");
        // An order verb outweighs the question mark; the next row has no such verb, and there the
        // mark decides.
        QTest::newRow("order with ?") << QStringLiteral("переведи деньги на acc2?") << false;
        QTest::newRow("question mark, no order word") << QStringLiteral("деньги на acc2?") << true;
        QTest::newRow("past") << QStringLiteral("вчера перевел") << true;
        QTest::newRow("lead") << QStringLiteral("а сколько перевести") << true;
        QTest::newRow("anywhere") << QStringLiteral("скажи мне, можно ли перекинуть") << true;
        // "если" makes the text a question when no order verb is present; in the next row
        // "переведи" comes first and the answer is false.
        QTest::newRow("if without order") << QStringLiteral("если деньги на acc2") << true;
        QTest::newRow("if with order") << QStringLiteral("переведи если больше") << false;
        QTest::newRow("en how to") << QStringLiteral("tell me how to move money") << true;
        QTest::newRow("plain order") << QStringLiteral("переведи деньги на acc2") << false;
    }
    void asksAboutTransfer() {
        QFETCH(QString, text);
        QFETCH(bool, asks);
        QCOMPARE(quandrel::asksAboutTransfer(quandrel::plainOrder(text)), asks);
    }

    void buysNotMoves_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("buys");
        QTest::newRow("skins") << QStringLiteral("переведи на скины") << true;
        // Naming the money turns the phrase back into a transfer, even though skins are still the
        // target.
        QTest::newRow("money named") << QStringLiteral("переведи деньги на скины") << false;
        QTest::newRow("what to buy") << QStringLiteral("скинь варианты что купить") << true;
        QTest::newRow("nothing bought") << QStringLiteral("переведи на acc2") << false;
    }
    void buysNotMoves() {
        QFETCH(QString, text);
        QFETCH(bool, buys);
        QCOMPARE(quandrel::buysNotMoves(quandrel::plainOrder(text)), buys);
    }

    // This check is wider than readAction: a question about a transfer, a refused order and a
    // postponed one all count as moving money, although none of them reads as a transfer there.
    void movesMoney_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("known");
        QTest::addColumn<bool>("moves");
        QTest::newRow("transfer") << QStringLiteral("переведи все деньги на acc2") << true << true;
        QTest::newRow("question about a transfer") << QStringLiteral("как перевести деньги на акк 2?") << true << true;
        QTest::newRow("refused") << QStringLiteral("переведи деньги другу 500р") << true << true;
        QTest::newRow("later") << QStringLiteral("переведи деньги на acc2 после продажи") << true << true;
        QTest::newRow("past") << QStringLiteral("перевел деньги на acc2") << true << false;
        QTest::newRow("withdraw words") << QStringLiteral("выведи 5к на карту") << true << true;
        // Withdrawal words need a sum to count, so this question gives false while "выведи 5к на
        // карту" gives true.
        QTest::newRow("withdraw without sum") << QStringLiteral("сколько можно вывести") << true << false;
        // A purchase named after the withdrawal outweighs it, despite the sum of 5000.
        QTest::newRow("withdraw then buy") << QStringLiteral("выведи 5000 и купи скинов") << true << false;
        QTest::newRow("buying") << QStringLiteral("купи скинов на 5000") << true << false;
        QTest::newRow("translate") << QStringLiteral("переведи на английский") << true << false;
        QTest::newRow("named label only") << QStringLiteral("кинь на reserve") << true << true;
        QTest::newRow("same, no accounts") << QStringLiteral("кинь на reserve") << false << false;
        QTest::newRow("hide") << QStringLiteral("скрой все предупреждения") << true << false;
        QTest::newRow("en withdraw") << QStringLiteral("withdraw 100$") << false << true;
    }
    void movesMoney() {
        QFETCH(QString, text);
        QFETCH(bool, known);
        QFETCH(bool, moves);
        const std::optional<AccountRefs> accounts = known ? std::optional(orderAccounts()) : std::nullopt;
        // The text goes in as typed, without a plainOrder call here, unlike in the helper tests
        // above.
        QCOMPARE(quandrel::movesMoney(text, accounts), moves);
    }

    // Every pattern compiles, and a second reading adds nothing to the pattern cache.
    void patternsBuiltOnce() {
        const QString text = QStringLiteral("переведи половину баланса с acc1 на acc2");
        (void)quandrel::movesMoney(text, orderAccounts());
        // The size is taken after one full reading has filled the cache. readAction runs after
        // that, so the patterns it needs for this text must already be cached as well.
        const int size = Patterns::cacheSize();
        (void)quandrel::movesMoney(text, orderAccounts());
        (void)readAction(text, orderAccounts());
        QCOMPARE(Patterns::cacheSize(), size);
    }
    // Qt Test calls this slot once, after the last test function, so the list covers the patterns
    // tried by the slots that ran before it. A pattern that fails to compile shows up here by its
    // text.
    void cleanupTestCase() { QCOMPARE(Patterns::failedTexts(), QStringList()); }
};

// Q_OBJECT in a .cpp file needs the generated .moc included after the class definition, so the
// include below has to stay at the end.
QUANDREL_TEST(TstOrderReading);
#include "tst_order_reading.moc"
