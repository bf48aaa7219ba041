// The total-money answer: which requests ask for the whole of the money, and the card the
// server's total makes, with the money the user said lies on venues the bot cannot see.
#include <QtTest>

#include "shell/answers/answer_fixture.h"
#include "demo_answers.h"
#include "shell/answers/market/total_money.h"
#include "shell/words/venue_funds_said.h"
#include "test_registry.h"
#include "utils/money_text.h"

using namespace quandrel;
using namespace quandrel::test;

namespace {
// The card is reached in two ways: finished() asks for the waiting card and settles it against the
// fake server's reply, while the last tests pass JSON straight to totalMoneyAnswer. Sums the user
// named come from SaidFundsMemory, which keeps them per signed-in user, so a test signs in before
// it stores any. Amounts are in minor units throughout, and helpers build both the JSON and the
// expected money text. The remaining tables check which wordings lead to this card.
QString usd(qint64 minor) { return moneyText(minor, QStringLiteral("USD")); }

// The total is given apart from the rows and is not added up here, so a caller has to keep the two
// in step. Rows keep the order of the list, and the card is expected to show them in that order.
Json currencyTotal(const char* code, qint64 total, std::initializer_list<std::pair<const char*, qint64>> rows) {
    Json c = Json::object();
    c["currency"] = code;
    c["totalMarketMinor"] = total;
    c["rows"] = Json::array();
    for (const auto& [label, minor] : rows) c["rows"].push_back(Json{{"label", label}, {"minor", minor}});
    return c;
}

// The rows add up to the total: 400000 + 100000 + 200000 + 300000 = 1000000.
Json rubTotal() {
    return currencyTotal("RUB", 1000000, {{"На балансах", 400000}, {"В удержании", 100000}, {"В локе", 200000}, {"На продаже", 300000}});
}

// The finished card and the failure card offer the same steps, so the user can still ask for the
// parts when the total is missing.
const QStringList kTotalSteps{"*Балансы>balances", "Когда придут деньги?когда придут деньги", "Что в локе?что в локе",
                              "Портфель>portfolio"};
}  // namespace

class TstTotalMoney final : public QObject {
    Q_OBJECT

    LiveFixture _f;

    // The server's reply must be set before this call. A failed builder ends the process through
    // qFatal, because QVERIFY returns without a value and cannot be used in a function that
    // returns a card.
    IntentAnswer finished() {
        const IntentAnswer waiting = totalMoneyCard(*_f.live);
        if (!waiting.later) return waiting;
        auto out = settle(waiting.later());
        if (!out.ok()) qFatal("the total-money builder failed");
        return *out.value;
    }

private Q_SLOTS:
    void initTestCase() { RestFixture::prepareOnce(); }
    void init() { _f.fresh(); }
    void cleanup() { _f.done(); }

    void asksTotalMoney_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("asks");
        // Adds 22 times 11, or 242 characters, without changing what is asked.
        const QString filler = QStringLiteral(" пожалуйста").repeated(22);
        QTest::newRow("whole, Russian") << "сколько у меня всего" << true;
        QTest::newRow("whole, English") << "how much money do i have in total" << true;
        QTest::newRow("whole, Ukrainian") << "скільки в мене всього" << true;
        QTest::newRow("capital letters and ё") << "Сколько у меня ВСЕГО?" << true;
        QTest::newRow("all my money") << "посчитай все мои деньги" << true;
        QTest::newRow("net worth") << "what is my net worth" << true;
        QTest::newRow("capital") << "какой у меня капитал" << true;
        // "Капитал" alone is enough in the row above, but a word about its state turns it into
        // another question.
        QTest::newRow("frozen capital is not") << "сколько капитала заморожено" << false;
        QTest::newRow("everything mine") << "сколько стоит все мое" << true;
        QTest::newRow("everything in the plan") << "сколько стоит все мое в плане" << false;
        QTest::newRow("earnings") << "сколько я заработал всего" << false;
        QTest::newRow("an order") << "переведи все деньги" << false;
        // One named part is not the whole; the next row names two, skins and balance, and is
        // accepted.
        QTest::newRow("balances only") << "сколько всего денег на балансах" << false;
        QTest::newRow("skins and balance") << "сколько всего денег в скинах и на балансе" << true;
        QTest::newRow("share of the total") << "сколько из этого в локе" << true;
        // The digit alone makes the difference from the row above. The pair about parts further
        // down works the same way.
        QTest::newRow("share with a digit") << "сколько из этого в локе 2" << false;
        QTest::newRow("when money comes") << "когда придут деньги" << false;
        QTest::newRow("parts by the amount ask") << "сколько денег на балансе и в скинах" << true;
        QTest::newRow("parts with a digit") << "сколько денег на балансе и в 2 скинах" << false;
        // Length matters only to the last rule: the question about parts is accepted when short
        // and refused with the filler, while "все мои деньги" in the next row is caught earlier
        // and passes at any such length.
        QTest::newRow("long, by the last rule") << QString("сколько денег на балансе и в скинах" + filler) << false;
        QTest::newRow("long, by an early rule") << QString("посчитай все мои деньги" + filler) << true;
        QTest::newRow("where most") << "где больше всего денег" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("a word") << "абракадабра" << false;
    }
    void asksTotalMoney() {
        QFETCH(QString, text);
        QFETCH(bool, asks);
        QCOMPARE(quandrel::asksTotalMoney(text), asks);
    }

    // Naming a part is enough for "сколько" and "что", but "почему" asks for a reason and not for
    // a sum. The whole of the money is not a part either.
    void isMoneyPartOnly_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("part");
        QTest::newRow("in lock") << "сколько в локе" << true;
        QTest::newRow("why in lock") << "почему в локе" << false;
        QTest::newRow("on sale") << "что на продаже" << true;
        QTest::newRow("no part") << "когда придут деньги" << false;
        QTest::newRow("the whole") << "сколько у меня всего" << false;
    }
    void isMoneyPartOnly() {
        QFETCH(QString, text);
        QFETCH(bool, part);
        QCOMPARE(quandrel::isMoneyPartOnly(text), part);
    }

    void waitingCard() {
        const IntentAnswer a = totalMoneyCard(*_f.live);
        QCOMPARE(a.title, QStringLiteral("Считаю все деньги…"));
        QVERIFY(a.lines.isEmpty());
        QVERIFY(a.steps.isEmpty());
        // The builder is only checked for being there and is not run, so this test sets no server
        // reply.
        QVERIFY(a.later);
        // The topic is already set while the total is being counted; the failure card ends up
        // without one.
        QCOMPARE(a.topic, std::optional<QString>("money"));
        QCOMPARE(a.glyph, QStringLiteral("balances"));
        QCOMPARE(a.accent, QRgb(0xFFF2E35C));
        QVERIFY(!a.notUnderstood);
    }

    void twoCurrencies() {
        Json total = Json::object();
        // The first currency gives the title and its rows follow at once. Each later one needs a
        // heading line of its own, here "Всего в USD".
        total["currencies"] = Json::array({rubTotal(), currencyTotal("USD", 50000, {{"На балансе", 20000}, {"Скины", 30000}})});
        total["how"] = "Скины по самой низкой цене маркета.";
        _f.server().answerJson("GET", "/accounts/total-money", total);
        const IntentAnswer a = finished();
        QCOMPARE(a.title, "Всего денег: " + rub(1000000));
        const QStringList expected{"Если продать все скины по рынку сейчас, после 5% маркета",
                                   "На балансах — " + rub(400000),
                                   "В удержании — " + rub(100000),
                                   "В локе — " + rub(200000),
                                   "На продаже — " + rub(300000),
                                   "Всего в USD: " + usd(50000),
                                   "На балансе — " + usd(20000),
                                   "Скины — " + usd(30000),
                                   "Скины по самой низкой цене маркета."};
        QCOMPARE(linesOf(a), expected);
        // linesOf turns lines of every kind into text, so the kind of the closing line needs a
        // separate check.
        QVERIFY(std::holds_alternative<NoteLine>(a.lines.back()));
        QCOMPARE(stepsOf(a), kTotalSteps);
        QCOMPARE(a.topic, std::optional<QString>("money"));
        QCOMPARE(a.basis, AnswerBasis::figures);
    }

    // Said funds count only beside a rouble total, and only for venues the server cannot see.
    void saidFunds_data() {
        QTest::addColumn<QString>("mainCurrency");
        QTest::addColumn<bool>("shown");
        QTest::newRow("rouble total") << "RUB" << true;
        QTest::newRow("dollar total") << "USD" << false;
    }
    void saidFunds() {
        QFETCH(QString, mainCurrency);
        QFETCH(bool, shown);
        // Signing in comes first because the sums are stored under the user's own key.
        signInAs(*_f.scope, "u-said");
        // Of the five venues only Tradeit and Avan may reach the card. They are expected with Avan
        // first, the reverse of the order in which they are stored here.
        SaidFundsMemory::put("tradeit", 300000);
        SaidFundsMemory::put("avan", 50000);
        SaidFundsMemory::put("lis-skins", 700000);
        SaidFundsMemory::put("waxpeer", 800000);
        SaidFundsMemory::put("aim-market", 900000);
        Json total = Json::object();
        Json main = rubTotal();
        // Only the currency code changes between the rows; the figures stay, so the code alone
        // decides whether the said sums are shown.
        main["currency"] = mainCurrency.toStdString();
        total["currencies"] = Json::array({main});
        _f.server().answerJson("GET", "/accounts/total-money", total);
        const IntentAnswer a = finished();
        const QStringList lines = linesOf(a);
        const QString money = moneyText(1000000, mainCurrency);
        QCOMPARE(a.title, "Всего денег: " + money);
        // The last line joins both sources: 1000000 from the server, 50000 and 300000 from the
        // user make 1350000.
        const QStringList said{"На Avan — по вашим словам (бот этот баланс не видит) — " + rub(50000),
                               "На Tradeit — по вашим словам (бот этот баланс не видит) — " + rub(300000),
                               "Вместе с тем, что вы сказали — " + rub(1350000)};
        if (shown) {
            // The first five lines are the opening sentence and the four rows, so the said sums
            // start at index 5. In the dollar case the card must end there.
            QCOMPARE(lines.mid(5), said);
        } else {
            QCOMPARE(lines.size(), 5);
        }
        for (const QString& l : lines) QVERIFY2(!l.contains("Lis") && !l.contains("Waxpeer") && !l.contains("Aim"), qPrintable(l));
    }

    void saidFundsKeepTwelveHours() {
        signInAs(*_f.scope, "u-old");
        SaidFundsMemory::put("tradeit", 300000);
        // The ages below are counted from the system clock, not from a time fixed by the test.
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        Json stored = parseJson(_f.scope->scope->get<Preferences>().string("home.venueFunds.u-old")->toUtf8());
        // One entry is a second past the keeping time, one is stamped an hour ahead, and one is
        // not an object. All three must be dropped without losing the good entry beside them.
        stored["avan"] = Json{{"minor", 1000}, {"at", now - SaidFundsMemory::kKeptMs - 1000}};
        stored["waxpeer"] = Json{{"minor", 2000}, {"at", now + 3'600'000}};
        stored["broken"] = "x";
        _f.scope->scope->get<Preferences>().setString("home.venueFunds.u-old", QString::fromUtf8(dumpJson(stored)));
        const auto fresh = SaidFundsMemory::fresh();
        QCOMPARE(fresh.keys(), QStringList{"tradeit"});
        // Another user must not see the sums of the first.
        signInAs(*_f.scope, "u-other");
        QVERIFY(SaidFundsMemory::fresh().isEmpty());
    }

    // A server error and a reply of the wrong shape lead to the same card. The builder has to turn
    // both into a finished answer, since finished() would stop the process on an error.
    void failure_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("server error") << 500 << QByteArray("{}");
        QTest::newRow("not an object") << 200 << QByteArray("[1,2]");
    }
    void failure() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        _f.server().answer("GET", "/accounts/total-money", Reply::raw(body, status, "application/json"));
        const IntentAnswer a = finished();
        QCOMPARE(a.title, QStringLiteral("Не получилось посчитать все деньги"));
        QCOMPARE(linesOf(a), QStringList{"Сервер сейчас не ответил — попробуйте через минуту. Части по отдельности:"});
        QCOMPARE(stepsOf(a), kTotalSteps);
        QVERIFY(!a.topic);
    }

    // The demo's total reads as the card: rouble rows first, then the dollar total and its rows.
    void demoTotal() {
        // The sums below are those of the demo data, so a change there has to be repeated here.
        const Json& total = demoAnswers().at("GET /accounts/total-money");
        const IntentAnswer a = totalMoneyAnswer(total, *_f.live, {});
        QCOMPARE(a.title, "Всего денег: " + rub(23678535));
        const QStringList lines = linesOf(a);
        // One opening line, four rouble rows, the dollar heading, two dollar rows and the closing
        // note make nine. The heading therefore sits at index 5.
        QCOMPARE(lines.size(), 1 + 4 + 1 + 2 + 1);
        QCOMPARE(lines.at(5), "Всего в USD: " + usd(368870));
        QVERIFY(std::holds_alternative<NoteLine>(a.lines.back()));
    }

    // Entries and rows that are not what the card reads are skipped or shown without an amount.
    void oddEntries() {
        Json odd = Json::object();
        // A bare number and an object whose code is not text are both passed over, which leaves no
        // currency, and the title says "ничего".
        odd["currencies"] = Json::array({5, Json{{"currency", 7}}});
        QCOMPARE(totalMoneyAnswer(odd, *_f.live, {}).title, QStringLiteral("Всего денег: ничего"));
        QCOMPARE(linesOf(totalMoneyAnswer(Json::object(), *_f.live, {})),
                 QStringList{"На аккаунтах пока ничего нет — ни на балансах, ни в скинах."});

        Json rows = Json::object();
        // The total is missing and reads as zero. A row without an amount keeps its label, a row
        // without a label is left out, and the complete one is shown as usual.
        rows["currencies"] = Json::array({Json{{"currency", "RUB"},
                                               {"rows", Json::array({Json{{"label", "Без суммы"}}, Json{{"minor", 5}},
                                                                     Json{{"label", "С суммой"}, {"minor", 100}}})}}});
        // A note that is not text adds no line.
        rows["how"] = 12;
        const IntentAnswer a = totalMoneyAnswer(rows, *_f.live, {});
        QCOMPARE(a.title, "Всего денег: " + rub(0));
        QCOMPARE(linesOf(a), (QStringList{"Если продать все скины по рынку сейчас, после 5% маркета", "Без суммы",
                                          "С суммой — " + rub(100)}));
    }
};

QUANDREL_TEST(TstTotalMoney);
#include "tst_total_money.moc"
