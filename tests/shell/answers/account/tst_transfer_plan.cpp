// Planning a transfer between the user's accounts: which accounts give how much and why others
// are left out, the words for sums and currencies, the usual-sum warning, and the card that
// reads the balances on the fake server and offers the plan without moving anything.
#include <QtTest>

#include "async_test.h"
#include "l10n/app_localizations.h"
#include "models/money_rules.h"
#include "services/money_transfers.h"
#include "account_rights.h"
#include "test_registry.h"
#include "transfer_fixture.h"

using namespace quandrel;
using namespace quandrel::test;

namespace {

// The target "T" holds nothing and the other three hold 300 + 500 + 200 = 1000 minor units, that
// is 10 roubles. The largest balance stands second, so a plan that merely walked the list in its
// given order would fail the rows expecting B first.
Balances threeRub() {
    return {transferBalance("A", 300), transferBalance("B", 500), transferBalance("C", 200), transferBalance("T", 0)};
}

// One balance for each way an account can be left out (other currency, no payment password,
// nothing on it) beside two that can give. "small" holds an odd 101 so that halving has something
// to round, and "T" is the target, whose own 1000 must not turn up as a leg.
Balances mixed() {
    return {transferBalance("T", 1000),
            transferBalance("usd", 5000, "USD"),
            transferBalance("nopass", 7000, "RUB", false),
            transferBalance("zero", 0),
            transferBalance("big", 900),
            transferBalance("small", 101)};
}

// Expected sums go through the application's own formatter, so the rows stay valid if grouping or
// spacing changes. The exact characters are pinned once, in confirmationCard().
QString money(qint64 minor) { return moneyText(minor, QStringLiteral("RUB")); }

}  // namespace


// Tests here come in three kinds: pure calls on balances, text or numbers; cards built through
// transferToCard() against the fake server; and cards made straight from typed text. The last two
// share _t, which owns the server, the store and the accounts holder, and they check that no
// transfer request goes out.
class TstTransferPlan final : public QObject {
    Q_OBJECT
    TransferLive _t;

private Q_SLOTS:
    // The expected titles and reasons are written in Russian, so the language has to be set before
    // any text is built.
    void initTestCase() {
        RestFixture::prepareOnce();
        AppLocalizations::setCurrentLanguage(QStringLiteral("ru"));
    }
    // Qt Test calls init() and cleanup() around each data row, not just each function, so the
    // replies, balances and accounts set up by one row don't reach the next.
    void init() { _t.fresh(); }
    void cleanup() { _t.done(); }

    // An empty "sum" asks for whole balances and an empty "from" lets any account give. Sums are
    // in major units while balances and legs are in minor ones: a sum of 6 becomes 600. Legs read
    // as "id amount", skipped accounts as "name: reason".
    void plans_data() {
        QTest::addColumn<Balances>("balances");
        QTest::addColumn<std::optional<double>>("sum");
        QTest::addColumn<std::optional<QString>>("from");
        QTest::addColumn<bool>("half");
        QTest::addColumn<QStringList>("legs");
        QTest::addColumn<QStringList>("skipped");
        QTest::addColumn<QString>("problem");
        QTest::addColumn<bool>("whole");
        const std::optional<double> none;
        const std::optional<QString> anyone;
        // 600 is needed. B is the largest and gives its full 500, A gives the 100 still missing,
        // and C isn't reached. An account that simply wasn't needed is not reported as skipped.
        QTest::newRow("sum from the largest first") << threeRub() << std::optional<double>(6) << anyone << false
                                                    << QStringList{"B 500", "A 100"} << QStringList{} << QString()
                                                    << false;
        // 12 roubles are 1200 against 1000 on the three sources. The plan comes back without legs
        // rather than with a partial move, and T is not counted among the accounts that hold
        // something.
        QTest::newRow("sum above all others hold")
            << threeRub() << std::optional<double>(12) << anyone << false << QStringList{} << QStringList{}
            << "На остальных аккаунтах вместе только " + money(1000) + " — меньше, чем " + money(1200) + "." << false;
        // 500 from two balances of 400: X comes first in the input and gives 400, Y gives the
        // other 100. The ordering by size must therefore be stable, or the same request could
        // produce different plans.
        QTest::newRow("equal balances keep their order")
            << Balances{transferBalance("T", 0), transferBalance("X", 400), transferBalance("Y", 400)}
            << std::optional<double>(5) << anyone << false << QStringList{"X 400", "Y 100"} << QStringList{}
            << QString() << false;
        // Without a sum each usable account gives all it has, largest first, while the skipped
        // ones keep their input order. The target appears in neither list.
        QTest::newRow("whole balances, in order, with reasons")
            << mixed() << none << anyone << false << QStringList{"big 900", "small 101"}
            << QStringList{"usd: другая валюта (USD)", "nopass: не задан платёжный пароль", "zero: на балансе 0"}
            << QString() << true;
        // Halving is done per account in whole minor units: 900 gives 450 and 101 gives 50, the
        // odd unit staying where it is. "whole" stays true, since the legs still follow the
        // balances and not a named sum.
        QTest::newRow("half rounds down") << mixed() << none << anyone << true << QStringList{"big 450", "small 50"}
                                          << QStringList{"usd: другая валюта (USD)",
                                                         "nopass: не задан платёжный пароль", "zero: на балансе 0"}
                                          << QString() << true;
        // 1 / 2 is 0 in whole units, and a leg of zero must not be planned, so the result is a
        // problem text with no legs.
        QTest::newRow("half of one unit is nothing")
            << Balances{transferBalance("T", 0), transferBalance("S", 1)} << none << std::optional<QString>("S")
            << true << QStringList{} << QStringList{} << "Переводить нечего." << false;
        // The message names the account «T», not the label «Цель» that plans() passes in. The sum
        // of 1 would be covered by other accounts, but a named source rules them out.
        QTest::newRow("source is the target")
            << threeRub() << std::optional<double>(1) << std::optional<QString>("T") << false << QStringList{}
            << QStringList{} << "Откуда и куда — один и тот же аккаунт «T»." << false;
        // T is absent from the balances, so neither its currency nor its name can be read there,
        // and the text falls back on the label passed by the caller.
        QTest::newRow("target unread")
            << Balances{transferBalance("A", 300)} << none << anyone << false << QStringList{} << QStringList{}
            << "Баланс «Цель» сейчас не прочитался — перевод на него не собрать. Попробуйте через минуту." << false;
        // "gone" has no entry in the balances. The plan stops with a message instead of quietly
        // turning to the other three accounts.
        QTest::newRow("named source unread")
            << threeRub() << none << std::optional<QString>("gone") << false << QStringList{} << QStringList{}
            << "Баланс «Источник» сейчас не прочитался." << false;
        QTest::newRow("no other accounts") << Balances{transferBalance("T", 300)} << none << anyone << false
                                           << QStringList{} << QStringList{}
                                           << "Других аккаунтов нет — переводить не с чего." << false;
        // Differs from the row above: other accounts exist but none can give. The reasons are kept
        // in "skipped" next to the problem, so the user can see what stands in the way.
        QTest::newRow("nobody can give")
            << Balances{transferBalance("T", 0), transferBalance("u", 10, "USD"), transferBalance("z", 0)} << none
            << anyone << false << QStringList{} << QStringList{"u: другая валюта (USD)", "z: на балансе 0"}
            << "Переводить нечего: ни с одного аккаунта перевод сейчас не пройдёт." << false;
        // With a named source the plan takes 200 from B alone. A and C are not listed as skipped,
        // because nobody asked for them.
        QTest::newRow("named source holds enough")
            << threeRub() << std::optional<double>(2) << std::optional<QString>("B") << false << QStringList{"B 200"}
            << QStringList{} << QString() << false;
        // C holds 200 and 400 is asked. The shortage isn't topped up from A or B, since the user
        // named one source.
        QTest::newRow("named source holds too little")
            << threeRub() << std::optional<double>(4) << std::optional<QString>("C") << false << QStringList{}
            << QStringList{"Источник: на балансе только " + money(200)}
            << "На «Источник» только " + money(200) + " — меньше, чем " + money(400) + "." << false;
        // An empty sum means "everything", so a value too small to accept must end in a refusal.
        // If it were dropped to an empty sum, asking for half a rouble would plan moving all 1000
        // units.
        QTest::newRow("a sum under one unit is refused, not read as everything")
            << threeRub() << std::optional<double>(0.5) << anyone << false << QStringList{} << QStringList{}
            << "Назовите сумму больше нуля." << false;
        QTest::newRow("a negative sum is refused") << threeRub() << std::optional<double>(-5) << anyone << false
                                                   << QStringList{} << QStringList{}
                                                   << "Назовите сумму больше нуля." << false;
    }
    void plans() {
        QFETCH(Balances, balances);
        QFETCH(std::optional<double>, sum);
        QFETCH(std::optional<QString>, from);
        QFETCH(bool, half);
        QFETCH(QStringList, legs);
        QFETCH(QStringList, skipped);
        QFETCH(QString, problem);
        QFETCH(bool, whole);
        // The source label is passed only along with a source id. The target id is "T" in all
        // rows, which is why the balances above use that name for the receiving account.
        const TransferPlan plan = test::planOwnTransfer(balances, sum, from, from ? QStringLiteral("Источник") : QString(),
                                               half, QStringLiteral("T"), QStringLiteral("Цель"));
        QCOMPARE(legsText(plan.legs), legs);
        QCOMPARE(pairsText(plan.skipped), skipped);
        QCOMPARE(plan.problem.value_or(QString()), problem);
        QCOMPARE(plan.whole, whole);
        // Some refused rows ask for half, such as the one with a single unit. The flag must be
        // cleared there, so a plan with a problem doesn't also claim to be a half transfer.
        if (plan.problem) QVERIFY(!plan.half);
        // The set collapses equal keys, so matching sizes at the end prove that each leg has its
        // own. Two legs sharing an idempotency key could be taken by the server as one transfer
        // sent twice, and the second sum would not move.
        QSet<QString> keys;
        for (const TransferLeg& leg : plan.legs) {
            QCOMPARE(leg.idempotencyKey.size(), 32);
            keys.insert(leg.idempotencyKey);
        }
        QCOMPARE(keys.size(), plan.legs.size());
    }

    // An empty "currency" means that the text names none, which is different from naming roubles:
    // builderAnswers() shows a named currency being compared with that of the target.
    void words_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::optional<QString>>("currency");
        const std::optional<QString> none;
        QTest::newRow("dollar sign") << "переведи 50$ на acc2" << std::optional<QString>("USD");
        QTest::newRow("dollars word") << "переведи 50 долларов" << std::optional<QString>("USD");
        QTest::newRow("bucks") << "скинь 5 баксов" << std::optional<QString>("USD");
        QTest::newRow("euro") << "переведи 10 евро" << std::optional<QString>("EUR");
        QTest::newRow("euro sign") << "10€" << std::optional<QString>("EUR");
        QTest::newRow("roubles") << "переведи 500 рублей" << std::optional<QString>("RUB");
        // A lone «р» counts as roubles whether glued to the number or set apart, with or without a
        // dot. The row with «разом» is the counterpart: there the same letter follows the number
        // but begins a longer word.
        QTest::newRow("short р") << "переведи 500р на acc2" << std::optional<QString>("RUB");
        QTest::newRow("short р with a dot") << "500 р. на acc2" << std::optional<QString>("RUB");
        QTest::newRow("р starting a word") << "переведи 500 разом" << none;
        // Both currencies are in the text, so the outcome depends on which is looked for first,
        // not on a failed match.
        QTest::newRow("dollar wins over rouble") << "$5 это 450 руб" << std::optional<QString>("USD");
        // The letters "usd" sit inside "busdriver". Matching them without word borders would give
        // an ordinary word a currency.
        QTest::newRow("usd inside a word") << "busdriver" << none;
        QTest::newRow("nothing") << "переведи всё на acc2" << none;
    }
    void words() {
        QFETCH(QString, text);
        QFETCH(std::optional<QString>, currency);
        QCOMPARE(namedCurrency(text), currency);
    }

    // Expected minor units show the scale: a rouble has 100, while the dollar, the euro and the
    // other code tried here have 1000. An empty "minor" means the sum is refused; its words are
    // still produced, so a message can quote what was asked.
    void sums_data() {
        QTest::addColumn<QString>("currency");
        QTest::addColumn<double>("sum");
        QTest::addColumn<std::optional<qint64>>("minor");
        QTest::addColumn<QString>("words");
        QTest::newRow("roubles") << "RUB" << 5000.0 << std::optional<qint64>(500000) << "5000 руб";
        // A part of a kopeck is refused, not rounded into a sum nobody said.
        QTest::newRow("part of a kopeck") << "RUB" << 0.125 << std::optional<qint64>() << "0.125 руб";
        // The same 0.125 that is refused in roubles (12.5 kopecks) is a whole 125 here. The value
        // is exact in binary floating point, so the row tests the scale and not rounding noise.
        QTest::newRow("thousandths of a dollar") << "USD" << 0.125 << std::optional<qint64>(125) << "0.125$";
        QTest::newRow("dollars by a thousand") << "USD" << 2.5 << std::optional<qint64>(2500) << "2.5$";
        QTest::newRow("euro") << "EUR" << 10.0 << std::optional<qint64>(10000) << "10€";
        // A code without a sign of its own gets the bare number as its words, and is counted in
        // thousandths.
        QTest::newRow("other code") << "KZT" << 1.0 << std::optional<qint64>(1000) << "1";
        // 1e13 roubles times 100 is exactly 10^15, which is still accepted. The next row adds one
        // rouble, giving 10^15 + 100, and is refused, so the limit is inclusive.
        QTest::newRow("10^15 minor units") << "RUB" << 1e13 << std::optional<qint64>(1'000'000'000'000'000) << "10000000000000 руб";
        QTest::newRow("past 10^15 minor units") << "RUB" << 1e13 + 1 << std::optional<qint64>() << "10000000000001 руб";
        // This sum must be refused before it is turned into a qint64, because converting a double
        // outside the integer's range is undefined behaviour in C++.
        QTest::newRow("far past") << "USD" << 1e300 << std::optional<qint64>() << "1e+300$";
    }
    void sums() {
        QFETCH(QString, currency);
        QFETCH(double, sum);
        QFETCH(std::optional<qint64>, minor);
        QFETCH(QString, words);
        QCOMPARE(minorOf(currency, sum), minor);
        QCOMPARE(transferSumWords(currency, sum), words);
        // Without a currency the words are just the number. The check doesn't depend on the row's
        // columns and is repeated with each of them.
        QCOMPARE(transferSumWords(std::nullopt, 7), QStringLiteral("7"));
    }

    // "answer" is the raw body of the server's reply and an empty "line" means that no warning is
    // shown. Malformed answers are expected to give silence, not a warning and not a failure.
    void usualLine_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("line");
        QTest::newRow("usual") << R"({"unusual": false, "usualMinor": 100, "count": 9})" << QString();
        // The flag is the text "true", not a JSON boolean. It must not be coerced, or a wrongly
        // typed answer would put a warning on an ordinary sum.
        QTest::newRow("unusual as text is not true") << R"({"unusual": "true", "usualMinor": 100, "count": 9})"
                                                     << QString();
        QTest::newRow("never sent") << R"({"unusual": true})"
                                    << "Такую сумму вы через бота ещё не переводили — проверьте её перед переводом.";
        // With 4 sends the usual sum is not quoted even though the answer carries it; with 5, in
        // the next row, it is. Below that count the text is the same as when no count came at all.
        QTest::newRow("few sends") << R"({"unusual": true, "usualMinor": 100, "count": 4})"
                                   << "Такую сумму вы через бота ещё не переводили — проверьте её перед переводом.";
        QTest::newRow("above usual") << R"({"unusual": true, "usualMinor": 500000, "count": 5})"
                                     << "Это больше обычного: обычно вы переводите до " + money(500000) +
                                            ". Проверьте сумму перед переводом.";
        QTest::newRow("not a map") << "[1, 2]" << QString();
    }
    void usualLine() {
        QFETCH(QString, answer);
        QFETCH(QString, line);
        // The second argument is a currency, ignored here because the answers in the rows carry
        // none and the expected lines are in roubles.
        const auto rub = [](qint64 minor, const QString&) { return moneyText(minor, QStringLiteral("RUB")); };
        QCOMPARE(usualTransferLine(parseJson(answer.toUtf8()), rub).value_or(QString()), line);
        // No answer at all, as opposed to an odd one, must also leave the card without a warning.
        QVERIFY(!usualTransferLine(std::nullopt, rub));
    }

    // The demo's story: the rouble accounts give, the dollar one and the one without a payment
    // password are left out, and nothing is sent before the press.
    void confirmationCard() {
        // "cases" is the target. "main" is the one account that can give: "usd" differs in
        // currency and "new" has no payment password. "new" also holds 0, yet the line expected
        // below names the password, so that reason is checked first.
        _t.server().answerJson(
            "GET", "/accounts/balances",
            transferBalancesAnswer({transferBalanceJson("main", 4823150, "RUB", true, "Основной RUB"),
                                    transferBalanceJson("usd", 215430, "USD", true, "Долларовый"),
                                    transferBalanceJson("cases", 91200, "RUB", true, "Склад кейсов"),
                                    transferBalanceJson("new", 0, "RUB", false, "Новый, без Steam")}));
        _t.server().answerJson("GET", "/accounts/transfer-usual",
                               Json{{"unusual", true}, {"usualMinor", 2000000}, {"count", 12}});
        // Thirty days is well past the three-day limit checked in neededPayPassword(), so the card
        // offers a plain press instead of asking for the payment password.
        std::vector<MarketAccount> held;
        for (const char* id : {"main", "usd", "cases", "new"})
            held.push_back(transferAccount(QString::fromLatin1(id), kTransferNow.addDays(-30)));
        _t.hold(std::move(held));
        const IntentAnswer waiting = transferToCard(_t.store(), std::nullopt, AccountRef{"cases", "Склад кейсов"},
                                                    std::nullopt, std::nullopt, false);
        // The first card is a placeholder that appears before any balance is known, hence no lines
        // and no steps. Calling later() does the reading and yields the real card.
        QCOMPARE(waiting.title, QStringLiteral("Смотрю балансы для перевода на «Склад кейсов»…"));
        QVERIFY(waiting.lines.isEmpty() && waiting.steps.isEmpty());
        auto done = settle(waiting.later());
        QVERIFY(done.ok());
        const IntentAnswer& card = *done.value;
        QCOMPARE(card.title, "Перевести " + money(4823150) + " на «Склад кейсов»?");
        // Pins the format that money() otherwise takes for granted: 4823150 kopecks are 48 231.50
        // roubles, shown rounded to 48 232, with a narrow no-break space between groups and a
        // no-break space before the sign.
        QCOMPARE(money(4823150), QStringLiteral("48\u202F232\u00A0₽"));
        QCOMPARE(card.glyph, QStringLiteral("balances"));
        const QStringList lines = linesOf(card);
        // In order: one leg, the heading for skipped accounts, two reasons, the target's present
        // balance, the warning about the usual sum and the closing note. The index checks below
        // rely on this order.
        QCOMPARE(lines.size(), 7);
        QCOMPARE(lines[0], "Основной RUB → Склад кейсов — " + money(4823150) + " всё");
        QCOMPARE(lines[1], QStringLiteral("Не трогаю:"));
        QCOMPARE(lines[2], QStringLiteral("Долларовый — другая валюта (USD)"));
        QCOMPARE(lines[3], QStringLiteral("Новый, без Steam — не задан платёжный пароль"));
        QCOMPARE(lines[4], "Сейчас на «Склад кейсов» — " + money(91200));
        QVERIFY(lines[5].startsWith(QStringLiteral("Это больше обычного: обычно вы переводите до ")));
        QVERIFY(lines[6].startsWith(QStringLiteral("Переводы между вашими аккаунтами")));
        QCOMPARE(stepsOf(card), (QStringList{"*Перевести " + money(4823150), "Отмена!dismiss"}));
        // The transfer hangs on the first step as a plan to be run on a press. Building the card
        // must leave the count of transfer requests at zero.
        QVERIFY(bool(card.steps[0].plan));
        QCOMPARE(_t.server().count("POST", "/accounts/transfer"), 0);
        const auto usual = std::find_if(_t.server().requests().begin(), _t.server().requests().end(),
                                        [](const RecordedRequest& r) { return r.path == "/accounts/transfer-usual"; });
        QVERIFY(usual != _t.server().requests().end());
        // The usual-sum question is asked about the planned total in minor units, after the
        // balances are read. Asking earlier would be impossible here, as the user named no sum.
        QCOMPARE(usual->queryValue("amountMinor"), std::optional<QString>("4823150"));
        QCOMPARE(usual->queryValue("currency"), std::optional<QString>("RUB"));
    }

    // "kept" says whether the store already holds balances from before, "targetAgeHours" how long
    // ago the target was added. Where a currency is set, the body of the test also names a sum of
    // 7.
    void builderAnswers_data() {
        QTest::addColumn<int>("balancesStatus");
        QTest::addColumn<bool>("kept");
        QTest::addColumn<std::optional<QString>>("currency");
        QTest::addColumn<qint64>("targetAgeHours");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("steps");
        const std::optional<QString> none;
        QTest::newRow("balances unread, none kept")
            << 500 << false << none << qint64(1000) << "Балансы не прочитались" << QStringList{"Балансы>balances"};
        // The read fails but the store has earlier balances, so the plan is made from those: A 500
        // and B 200 give 700.
        QTest::newRow("balances unread, last ones used")
            << 500 << true << none << qint64(1000) << "Перевести " + money(700) + " на «T»?"
            << QStringList{"*Перевести " + money(700), "Отмена!dismiss"};
        QTest::newRow("sum in dollars to a rouble account")
            << 200 << false << std::optional<QString>("USD") << qint64(1000)
            << "«T» считает в рублях, а сумма названа в долларах" << QStringList{"*Балансы>balances"};
        // 24 hours is under the three-day limit, so the payment password is needed. The title says
        // 500 and not 700: the password card covers the largest source, and
        // payPasswordCardNamesFurtherSources() checks that the rest are named.
        QTest::newRow("target added a day ago")
            << 200 << false << none << qint64(24) << "Перевести " + money(500) + " на «T» — с платёжным паролем"
            << QStringList{"Отмена!dismiss"};
        // Exactly 72 hours already counts as old enough, so both sources are back in one plan of
        // 500 + 200.
        QTest::newRow("target added three days ago")
            << 200 << false << none << qint64(72) << "Перевести " + money(700) + " на «T»?"
            << QStringList{"*Перевести " + money(700), "Отмена!dismiss"};
    }
    void builderAnswers() {
        QFETCH(int, balancesStatus);
        QFETCH(bool, kept);
        QFETCH(std::optional<QString>, currency);
        QFETCH(qint64, targetAgeHours);
        QFETCH(QString, title);
        QFETCH(QStringList, steps);
        const Json answer = transferBalancesAnswer(
            {transferBalanceJson("T", 100), transferBalanceJson("A", 500), transferBalanceJson("B", 200)});
        // Has to happen before the card is built, because these are the balances it falls back on
        // when the server answers 500.
        if (kept) _t.store().takeBalances({transferBalance("T", 100), transferBalance("A", 500), transferBalance("B", 200)});
        _t.server().answerJson("GET", "/accounts/balances", balancesStatus == 200 ? answer : Json::object(),
                               balancesStatus);
        _t.hold({transferAccount("T", kTransferNow.addSecs(-targetAgeHours * 3600)),
                 transferAccount("A", kTransferNow.addDays(-30)), transferAccount("B", kTransferNow.addDays(-30))});
        // The usual-sum path gets no reply set up in this test, and the expected titles and steps
        // hold regardless: that question can't be what decides whether a plan is offered.
        const IntentAnswer waiting =
            transferToCard(_t.store(), std::nullopt, AccountRef{"T", "T"}, currency ? std::optional<double>(7) : std::nullopt,
                           currency, false);
        auto done = settle(waiting.later());
        QVERIFY(done.ok());
        QCOMPARE(done.value->title, title);
        QCOMPARE(stepsOf(*done.value), steps);
        QCOMPARE(_t.server().count("POST", "/accounts/transfer"), 0);
    }

    void payPasswordCardNamesFurtherSources() {
        _t.server().answerJson("GET", "/accounts/balances",
                               transferBalancesAnswer({transferBalanceJson("T", 0), transferBalanceJson("A", 500),
                                                       transferBalanceJson("B", 200)}));
        // The target is one hour old, so this is the password form. It moves 500 from A, and B has
        // to be mentioned as still waiting, or the user would believe that both balances were on
        // their way.
        _t.hold({transferAccount("T", kTransferNow.addSecs(-3600)), transferAccount("A", kTransferNow.addDays(-30)),
                 transferAccount("B", kTransferNow.addDays(-30))});
        auto done = settle(transferToCard(_t.store(), std::nullopt, AccountRef{"T", "T"}, std::nullopt, std::nullopt,
                                          false)
                               .later());
        QVERIFY(done.ok());
        const QStringList lines = linesOf(*done.value);
        QVERIFY2(std::any_of(lines.begin(), lines.end(), [](const QString& l) { return l.contains(u"Остальные аккаунты плана (B"); }), qPrintable(lines.join(u'|')));
        for (const QString& l : lines) QVERIFY(!l.contains(u"пароль:"));
    }

    // Rights are the accounts holder's, never the store's copy of the list: after a failed read,
    // and while the re-read after it runs, no account is a target to choose nor planned from;
    // a re-read after a successful read keeps that read's rights.
    void noRightsWithoutARead_data() {
        // 0 is a finished failed read, 1 is that failure followed by a read still under way, 2 is
        // a read under way on top of a good one. State 1 goes through both blocks of the test,
        // which is why their conditions overlap.
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("grants");
        QTest::newRow("the re-read failed") << 0 << false;
        QTest::newRow("re-read pending after a failure") << 1 << false;
        QTest::newRow("re-read pending after a read") << 2 << true;
    }
    void noRightsWithoutARead() {
        QFETCH(int, state);
        QFETCH(bool, grants);
        const std::vector<MarketAccount> list{transferAccount("T", kTransferNow.addDays(-30)),
                                              transferAccount("A", kTransferNow.addDays(-30))};
        _t.server().answerJson("GET", "/accounts/balances",
                               transferBalancesAnswer({transferBalanceJson("T", 100), transferBalanceJson("A", 500)}));
        _t.server().answerJson("GET", "/accounts/transfer-usual", Json{{"unusual", false}});
        _t.hold(list);
        const Json failure{{"error", "internal"}, {"message", "Сервер прилёг"}};
        if (state <= 1) {
            _t.server().answerJson("GET", "/accounts", failure, 500);
            QVERIFY(settle(_t.accounts().load()).ok());
        }
        std::shared_ptr<Outcome<void>> pending;
        if (state >= 1) {
            _t.server().answer("GET", "/accounts", Reply::json(TransferLive::accountsAnswer(list)).held("accounts"));
            pending = start(_t.accounts().load());
            // Waits until the request has reached the server and is held there. Only then is the
            // loading state certain for the checks that follow.
            QTRY_COMPARE(_t.server().heldCount("accounts"), 1);
            // A pending read shows no error even when the one before it failed, so "no error"
            // alone can't grant rights. States 1 and 2 look the same here and must still end
            // differently.
            QVERIFY(_t.accounts().state().loading && !_t.accounts().state().error);
        }
        QCOMPARE(_t.store().accounts.size(), std::size_t(2));  // the store's copy is there all along

        // The question is the same with or without rights; what changes is the choice under it,
        // two steps for the two listed accounts or none.
        const IntentAnswer choice = transferCard(QStringLiteral("переведи все деньги"), ActionRead{}, _t.store());
        QCOMPARE(choice.title, QStringLiteral("На какой аккаунт перевести?"));
        QCOMPARE(choice.steps.size(), grants ? qsizetype(2) : qsizetype(0));
        auto done = settle(transferToCard(_t.store(), std::nullopt, AccountRef{"T", "T"}, std::nullopt, std::nullopt, false)
                               .later());
        QVERIFY(done.ok());
        QCOMPARE(done.value->title, grants ? "Перевести " + money(500) + " на «T»?" : accountsUnreadText());
        QCOMPARE(_t.server().count("POST", "/accounts/transfer"), 0);
        // The held reply is let go and the load waited for, so that it doesn't run on into
        // cleanup() and the next row.
        if (pending) {
            _t.server().release("accounts");
            QTRY_VERIFY(pending->done);
        }
    }

    // Nothing was put in the accounts holder, so the card is final at once: no later() and not a
    // single request, not even for balances.
    void noAccountsAtAll() {
        const IntentAnswer card = transferCard(QStringLiteral("переведи все деньги на acc2"), ActionRead{}, _t.store());
        QCOMPARE(card.title, QStringLiteral("Аккаунтов пока нет — переводить некуда"));
        QCOMPARE(stepsOf(card), QStringList{"*Аккаунты>accounts"});
        QVERIFY(!card.later);
        QCOMPARE(_t.server().requests().size(), size_t(0));
    }

    // A negative age stands for an unknown creation time. An external recipient needs the password
    // even so, while an own account without a time does not.
    void neededPayPassword_data() {
        QTest::addColumn<qint64>("ageMs");
        QTest::addColumn<bool>("external");
        QTest::addColumn<bool>("needs");
        QTest::newRow("external") << qint64(-1) << true << true;
        QTest::newRow("no time") << qint64(-1) << false << false;
        QTest::newRow("an hour old") << qint64(3600000) << false << true;
        // Three days are 3 * 24 * 3600 * 1000 = 259200000 ms. One millisecond less still needs the
        // password and the exact value no longer does, so the comparison is strict.
        QTest::newRow("a millisecond short of three days") << qint64(259199999) << false << true;
        QTest::newRow("three days") << qint64(259200000) << false << false;
        QTest::newRow("a year") << qint64(31536000000) << false << false;
    }
    void neededPayPassword() {
        QFETCH(qint64, ageMs);
        QFETCH(bool, external);
        QFETCH(bool, needs);
        const std::optional<QDateTime> created =
            ageMs < 0 ? std::nullopt : std::optional<QDateTime>(kTransferNow.addMSecs(-ageMs));
        QCOMPARE(transferNeedsPayPassword(created, external, kTransferNow), needs);
    }
};

// The class with Q_OBJECT is defined in a .cpp, so its generated moc source has to be included
// after it; without that include the meta-object code would be missing at link time.
QUANDREL_TEST(TstTransferPlan);
#include "tst_transfer_plan.moc"
