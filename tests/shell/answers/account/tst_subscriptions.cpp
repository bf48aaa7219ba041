// Subscriptions: reading "скажи когда …" requests, the cards that ask back or confirm (nothing
// is sent before "Сказать" is pressed), the creation and its failures over the fake server, the
// descriptions, the list with its removal buttons, and the awaited-events count they keep.
#include <QtTest>

#include "demo_answers.h"
#include "l10n/app_localizations.h"
#include "shell/answers/account/subscriptions.h"
#include "shell/answers/answer_fixture.h"
#include "test_registry.h"

using namespace quandrel;
using namespace quandrel::test;

namespace {

// Marks "no threshold" in a column of plain doubles. No row expects a negative sum, so it can't be
// mistaken for one that was read.
constexpr double kNoThreshold = -1;

// A row as the server lists it. Fields passed as null or absent are left out of the JSON instead
// of being written as null, which lets the tests cover a row with no id, no sum or no end date.
// The threshold is in minor units: 180000 is 1800 roubles.
Json waitingRow(const char* id, const char* kind, const char* name, std::optional<qint64> threshold = std::nullopt,
                const char* expires = "2027-01-05T12:00:00Z") {
    Json r{{"kind", kind}, {"marketHashName", name}, {"currency", "RUB"}};
    if (id) r["id"] = id;
    if (threshold) r["thresholdMinor"] = *threshold;
    if (expires) r["expiresAt"] = expires;
    return r;
}

// A waiting row becomes a fired one through "firedAt". It keeps the default end date, yet the
// expected lines for fired rows show no "до …" part.
Json firedRow(const char* id, const char* kind, const char* name, const char* text) {
    Json r = waitingRow(id, kind, name);
    r["firedAt"] = "2026-12-14T09:00:00Z";
    if (text) r["firedText"] = text;
    return r;
}

// "active" counts all the rows given, fired ones too, so it can differ from the number still
// awaited. listsRows() relies on that difference.
Json listOf(std::initializer_list<Json> rows) {
    Json a{{"subscriptions", Json::array()}};
    for (const Json& r : rows) a["subscriptions"].push_back(r);
    a["active"] = qint64(rows.size());
    return a;
}

// The message is the server's own wording; among the failure rows just "other" expects to see it
// in the reply.
Json failureBody(const char* code) { return Json{{"error", code}, {"message", "Подписка не создана"}}; }

}  // namespace

// A request goes through parseSubscription and subscriptionIntent to a card, and pressing that
// card's button sends it. The list goes through subscriptionsCard, whose builder asks the server
// and whose buttons remove rows. Both paths keep the store's activeAlerts, so many tests set it
// first to see whether it moves.
class TstSubscriptions final : public QObject {
    Q_OBJECT

    LiveFixture _f;

    // Runs a deferred card to its end. It uses qFatal because QVERIFY expands to a bare return,
    // which a function returning a value can't have; the price is that a failure stops the whole
    // run.
    IntentAnswer settled(const IntentAnswer& waiting) {
        if (!waiting.later) qFatal("the card has no builder");
        auto out = settle(waiting.later());
        if (!out.ok()) qFatal("a subscription card builder failed");
        return *out.value;
    }
    // Presses a button and gives back the text it says. Server refusals arrive as such text too,
    // as subscribeFailures() shows, so an outcome that is not ok means that something else went
    // wrong.
    QString pressed(const IntentStep* step) {
        if (!step || !step->run) qFatal("the step runs nothing");
        auto out = settle(step->run());
        if (!out.ok()) qFatal("a subscription step failed");
        return *out.value;
    }
    // Passes the lower-cased request and the raw one, as the intent takes both. A request that
    // gives no card is fatal here, so tests of refused requests call subscriptionIntent directly.
    IntentAnswer intent(const QString& text) {
        const auto a = subscriptionIntent(text.toLower(), text, _f.live.get());
        if (!a) qFatal("no subscription card");
        return *a;
    }

private Q_SLOTS:
    void initTestCase() { RestFixture::prepareOnce(); }
    void init() {
        AppLocalizations::setCurrentLanguage(QStringLiteral("ru"));
        _f.fresh();
        // Has to follow fresh(), since it is set on the store that the test will use. The names
        // carry no wear: "(Field-Tested)" in the expected titles comes from "фт" in the request.
        _f.live->catalog = std::make_shared<SkinCatalog>(
            QStringList{"AWP | Asiimov", "AK-47 | Redline", "Sticker | Crown (Foil)"});
    }
    void cleanup() { _f.done(); }

    void readsRequests_data() {
        // The thresholds here are whole roubles as typed, not minor units; the change to minor
        // units shows up later, in the cards and the request body.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<double>("threshold");
        QTest::addColumn<bool>("roubles");
        QTest::addColumn<QString>("words");
        QTest::newRow("sold") << "скажи когда азимов продастся" << "sold" << kNoThreshold << false << "азимов";
        // "дойдёт до" doesn't say from which side, so the kind is the neutral "price"; the next
        // row gets its direction from "подорожает выше".
        QTest::newRow("reach is a plain price")
            << "скажи когда азимов дойдёт до 5000" << "price" << 5000.0 << false << "азимов";
        QTest::newRow("above") << "скажи когда азимов подорожает выше 5000" << "price_above" << 5000.0 << false << "азимов";
        QTest::newRow("a sum turns a sale into a price")
            << "скажи когда азимов продастся за 5000 руб" << "price" << 5000.0 << true << "азимов";
        // "3к" is read as 3 × 1000 = 3000. The weapon and wear words stay among the skin words,
        // since parsing doesn't look the skin up.
        QTest::newRow("below in thousands")
            << "скажи когда азимов авп фт упадёт до 3к" << "price_below" << 3000.0 << false << "азимов авп фт";
        // The blank inside "2 500,5" groups digits and the comma is the decimal point, giving
        // 2500.5. The skin words come out in lower case and without punctuation.
        QTest::newRow("blanks and a comma in the sum")
            << "Скажи, когда AWP Asiimov упадёт до 2 500,5 ₽" << "price_below" << 2500.5 << true << "awp asiimov";
        // The kind stays "unlocked" and the sum is still reported, so a threshold alone doesn't
        // mean that this is a price subscription.
        QTest::newRow("unlock wins over a sum")
            << "напомни когда редлайн разлочится до 900" << "unlocked" << 900.0 << false << "редлайн";
        // Words left over for money requests still land in skinWords. The kind is what tells that
        // no skin is meant.
        QTest::newRow("money on hold") << "напомни когда придут деньги" << "money_landed" << kNoThreshold << false << "придут деньги";
        QTest::newRow("money said with a price word")
            << "скажи когда деньги станут доступны" << "money_landed" << kNoThreshold << false << "деньги станут";
        QTest::newRow("english") << "let me know when the redline sells" << "sold" << kNoThreshold << false << "redline";
        QTest::newRow("ukrainian") << "повідом коли азимов впаде до 3000" << "price_below" << 3000.0 << false << "азимов";
        QTest::newRow("no kind said") << "скажи когда азимов" << "" << kNoThreshold << false << "азимов";
        QTest::newRow("service words only") << "скажи когда" << "" << kNoThreshold << false << "";
        // Zero counts as no sum. The same verb with "до 3к" gives "price_below", but with no sum
        // the kind here is the plain "price".
        QTest::newRow("a zero sum is none") << "скажи когда азимов упадёт до 0" << "price" << kNoThreshold << false << "азимов";
        // "1e9" is not read as a number, so it stays among the skin words instead of becoming a
        // billion.
        QTest::newRow("a sum the pattern cannot read")
            << "скажи когда азимов упадёт до 1e9" << "price" << kNoThreshold << false << "азимов 1e9";
    }
    void readsRequests() {
        QFETCH(QString, text);
        QFETCH(QString, kind);
        QFETCH(double, threshold);
        QFETCH(bool, roubles);
        QFETCH(QString, words);
        const auto ask = parseSubscription(text);
        QVERIFY(ask);
        // An unread kind is compared as an empty string and an unread sum as -1, which is how the
        // rows write them.
        QCOMPARE(ask->kind.value_or(QString()), kind);
        QCOMPARE(ask->threshold.value_or(kNoThreshold), threshold);
        QCOMPARE(ask->roubles, roubles);
        QCOMPARE(ask->skinWords, words);
    }

    void notSubscriptions_data() {
        // The first two rows each lack one of the two words needed, "tell" and "when". The last
        // two have both and are still refused, because of the deal and the percent.
        QTest::addColumn<QString>("text");
        QTest::newRow("no tell word") << "когда азимов продастся";
        QTest::newRow("no when word") << "скажи цену азимова";
        QTest::newRow("a deal question") << "скажи когда будет выгодная сделка";
        QTest::newRow("a percent") << "скажи когда азимов даст 20%";
    }
    void notSubscriptions() {
        QFETCH(QString, text);
        QVERIFY(!parseSubscription(text));
        // The rows are already in lower case, so the same text serves as both copies of the
        // request.
        QVERIFY(!subscriptionIntent(text, text, _f.live.get()));
    }

    // Every card that asks back, or confirms, sends nothing on its own.
    void cardsBeforeAPress_data() {
        // Steps are written in shorthand: a leading "*" marks the primary one, "label?text" asks
        // that text, and "!dismiss" closes the card. An empty list of steps means that the card
        // waits for the user to type.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("steps");
        const QString once = "Скажу один раз — в Telegram, а без него на почту. Подписка живёт 30 дней.";
        const QString which = "Назовите его так, как пишете обычно, например: «скажи когда азимов авп фт продастся», "
                              "«…разлочится», «…дойдёт до 5000».";
        QTest::newRow("service words only") << "скажи когда" << "О каком скине сказать?" << QStringList{which}
                                            << QStringList{"Мои подписки?мои подписки"};
        // "ак" is read as skin words, but it is too short to look up, so the card asks for the
        // skin just as it does when none was named.
        QTest::newRow("skin words too short") << "скажи когда ак продастся" << "О каком скине сказать?"
                                              << QStringList{which} << QStringList{"Мои подписки?мои подписки"};
        // The skin was found, so the buttons offer complete requests with its catalog name,
        // written without the "|".
        QTest::newRow("no kind") << "скажи когда азимов" << "Что сказать про «AWP | Asiimov»?" << QStringList{}
                                 << QStringList{"Когда продастся?скажи когда AWP Asiimov продастся",
                                                "Когда выйдет из лока?скажи когда AWP Asiimov разлочится",
                                                "Мои подписки?мои подписки"};
        QTest::newRow("price without a sum")
            << "скажи когда азимов фт подешевеет" << "До какой цены ждать «AWP | Asiimov (Field-Tested)»?"
            << QStringList{"Назовите сумму: «…дойдёт до 5000», «…упадёт до 3к»."} << QStringList{};
        QTest::newRow("a zero sum asks the price")
            << "скажи когда азимов фт упадёт до 0" << "До какой цены ждать «AWP | Asiimov (Field-Tested)»?"
            << QStringList{"Назовите сумму: «…дойдёт до 5000», «…упадёт до 3к»."} << QStringList{};
        // The number is about 1e23 roubles. In minor units that is far beyond the largest 64-bit
        // integer, about 9.2e18, so it is treated as no sum at all instead of being converted.
        QTest::newRow("a sum too large for money asks the price")
            << "скажи когда азимов фт дойдёт до 99999999999999999999999" << "До какой цены ждать «AWP | Asiimov (Field-Tested)»?"
            << QStringList{"Назовите сумму: «…дойдёт до 5000», «…упадёт до 3к»."} << QStringList{};
        // Each button repeats the user's own request with a wear added at the end, so asking it
        // again reaches the confirmation card with the sum kept.
        QTest::newRow("price without a wear")
            << "скажи когда азимов упадёт до 3к" << "Цена какого износа «AWP | Asiimov»?" << QStringList{}
            << QStringList{"FN?скажи когда азимов упадёт до 3к FN", "MW?скажи когда азимов упадёт до 3к MW",
                           "FT?скажи когда азимов упадёт до 3к FT", "WW?скажи когда азимов упадёт до 3к WW",
                           "BS?скажи когда азимов упадёт до 3к BS"};
        // The sticker goes straight to the confirmation, while the weapon above had to be asked
        // for its wear. 300 roubles are shown as 30000 minor units.
        QTest::newRow("a sticker needs no wear")
            << "скажи когда crown foil упадёт до 300 руб" << "Сказать, когда «Sticker | Crown (Foil)» опустится до " + rub(30000) + "?"
            << QStringList{"Цена — самое дешёвое предложение на маркете, кроме ваших.", once}
            << QStringList{"*Сказать", "Мои подписки?мои подписки", "Отмена!dismiss"};
        // One billion roubles is 100000000000 minor units, more than 32 bits can hold, so the sum
        // must be kept in 64 bits all the way through.
        QTest::newRow("a billion") << "скажи когда азимов фт дойдёт до 1000000000"
                                   << QString("Сказать, когда «AWP | Asiimov (Field-Tested)» будет стоить %1?")
                                          .arg(rub(100000000000))
                                   << QStringList{"Цена — самое дешёвое предложение на маркете, кроме ваших.", once}
                                   << QStringList{"*Сказать", "Мои подписки?мои подписки", "Отмена!dismiss"};
        // Unlike a price, a sale can be awaited without a wear, and the title then says that any
        // wear counts.
        QTest::newRow("sold, any wear") << "скажи когда азимов продастся"
                                        << "Сказать, когда продастся «AWP | Asiimov» (любой износ)?"
                                        << QStringList{"По продаже этого скина с любого вашего аккаунта.", once}
                                        << QStringList{"*Сказать", "Мои подписки?мои подписки", "Отмена!dismiss"};
        QTest::newRow("unlocked with a wear") << "скажи когда редлайн фт выйдет из лока"
                                              << "Сказать, когда «AK-47 | Redline (Field-Tested)» выйдет из трейд-лока?"
                                              << QStringList{once}
                                              << QStringList{"*Сказать", "Мои подписки?мои подписки", "Отмена!dismiss"};
        // With no balances in the store there is no held sum to name, so the first line is a
        // general one. The list button gives way to the payout schedule.
        QTest::newRow("money on hold, none held")
            << "напомни когда придут деньги" << "Сказать, когда придут деньги из удержания?"
            << QStringList{"Напишу, когда первые из них поступят на баланс.", once}
            << QStringList{"*Сказать", "График выплат?когда придут деньги", "Отмена!dismiss"};
    }
    void cardsBeforeAPress() {
        QFETCH(QString, text);
        QFETCH(QString, title);
        QFETCH(QStringList, lines);
        QFETCH(QStringList, steps);
        const IntentAnswer a = intent(text);
        QCOMPARE(a.title, title);
        QCOMPARE(linesOf(a), lines);
        QCOMPARE(stepsOf(a), steps);
        // The card is ready at once, with no builder that could ask the server later.
        QVERIFY(!a.later);
        QCOMPARE(a.basis, AnswerBasis::figures);
        // Lets queued work run before the count; without it, a request started while the card was
        // being built could go unseen.
        QCoreApplication::processEvents();
        QCOMPARE(_f.server().requests().size(), size_t(0));
    }

    void moneyOnHoldShowsTheSum() {
        // The last figure, 25000, is the money on hold that the card must name; the 100000 before
        // it must not appear in its place.
        _f.live->takeBalances({AccountBalance::fromJson(liveBalance("a1", "RUB", 100000, 25000))});
        const IntentAnswer a = intent("напомни когда придут деньги");
        QCOMPARE(a.glyph, QStringLiteral("balances"));
        QCOMPARE(a.accent, QRgb(0xFFF2E35C));
        QCOMPARE(linesOf(a).first(), "Сейчас в удержании — " + rub(25000));
    }

    // The issue's example: sales in roubles, the skin resolved with its wear.
    void confirmsAndSends() {
        // The reply carries more than the stored subscription: the cheapest offer now and the next
        // unlock time, each of which adds a sentence to the confirmation.
        _f.server().answerJson("POST", "/subscriptions",
                               Json{{"subscription", Json{{"id", "s9"},
                                                          {"kind", "price_below"},
                                                          {"marketHashName", "AWP | Asiimov (Field-Tested)"},
                                                          {"thresholdMinor", 300000},
                                                          {"currency", "RUB"}}},
                                    {"current", Json{{"minor", 341250}, {"currency", "RUB"}}},
                                    {"nextUnlockAt", "2027-01-05T12:00:00Z"},
                                    {"duplicate", false}});
        _f.live->setActiveAlerts(2);
        // No currency is typed. "3к" becomes 3 × 1000 × 100 = 300000 minor units, and the currency
        // sent below is RUB.
        const IntentAnswer a = intent("скажи когда азимов авп фт упадёт до 3к");
        QCOMPARE(a.title, "Сказать, когда «AWP | Asiimov (Field-Tested)» опустится до " + rub(300000) + "?");
        QCOMPARE(a.glyph, QStringLiteral("skins"));
        QCOMPARE(a.accent, QRgb(0xFF9D7BFF));
        const QString said = pressed(stepLabelled(a, "Сказать"));
        QTRY_COMPARE(_f.server().count("POST", "/subscriptions"), 1);
        // The whole body is compared, so an extra field fails the test as surely as a missing one.
        QCOMPARE(_f.server().last().json(), (Json{{"kind", "price_below"},
                                                  {"marketHashName", "AWP | Asiimov (Field-Tested)"},
                                                  {"thresholdMinor", 300000},
                                                  {"currency", "RUB"}}));
        QCOMPARE(said, "Готово: скажу, когда «AWP | Asiimov (Field-Tested)» опустится до " + rub(300000) +
                           ". Сейчас самое дешёвое предложение — " + rub(341250) +
                           ". Первая копия выходит 5.01. Список — «мои подписки».");
        // The count goes from 2 to 3 with no new request for the list.
        QCOMPARE(_f.live->activeAlerts, std::optional<qint64>(3));
    }

    void sendsMoneyLanded() {
        // The stored copy has just a kind, so the text must come out whole without a name, a sum
        // or a date.
        _f.server().answerJson("POST", "/subscriptions", Json{{"subscription", Json{{"kind", "money_landed"}}}});
        const IntentAnswer a = intent("напомни когда придут деньги");
        QCOMPARE(pressed(stepLabelled(a, "Сказать")), "Готово: скажу, когда придут деньги. Список — «мои подписки».");
        // For money there is no skin and no price, and the body leaves those fields out rather
        // than sending them empty.
        QCOMPARE(_f.server().last().json(), (Json{{"kind", "money_landed"}}));
        // The count was never known, so it stays unknown.
        QVERIFY(!_f.live->activeAlerts);
    }

    void subscribeAnswers_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("said");
        QTest::addColumn<qint64>("count");
        // The subscription existed already, so the count stays at 4. The wording changes too, and
        // the pointer to the list is dropped.
        QTest::newRow("duplicate") << "скажи когда азимов продастся"
                                   << QByteArray(R"j({"subscription":{"kind":"sold"},"duplicate":true})j")
                                   << "Уже жду: скажу, когда продастся «AWP | Asiimov» (любой износ)." << qint64(4);
        // The request asked for 5000 roubles, but the reply holds 4990000 in USD. The confirmation
        // speaks of what the server stored, not of what was sent.
        QTest::newRow("server's own threshold and currency")
            << "скажи когда азимов фт дойдёт до 5000"
            << QByteArray(R"j({"subscription":{"kind":"price","marketHashName":"AWP | Asiimov (Field-Tested)","thresholdMinor":4990000,"currency":"USD"}})j")
            << "Готово: скажу, когда «AWP | Asiimov (Field-Tested)»: " + moneyText(4990000, "USD") +
                   ". Список — «мои подписки»."
            << qint64(5);
        // An empty object is still a success. The text falls back on the sent kind, name and sum,
        // 5000 × 100 = 500000, and the count goes up.
        QTest::newRow("no stored copy: the sent fields stand in")
            << "скажи когда азимов фт подорожает выше 5000" << QByteArray(R"j({})j")
            << "Готово: скажу, когда «AWP | Asiimov (Field-Tested)» дойдёт до " + rub(500000) + ". Список — «мои подписки»."
            << qint64(5);
        // The amount is a string with a fraction; "1250.5" is read as a number and rounded to 1251
        // minor units. With no currency in the reply, roubles are used.
        QTest::newRow("a cheapest offer in text minor units")
            << "скажи когда редлайн фт продастся" << QByteArray(R"j({"current":{"minor":"1250.5"}})j")
            << "Готово: скажу, когда продастся «AK-47 | Redline (Field-Tested)». Сейчас самое дешёвое предложение — " +
                   rub(1251) + ". Список — «мои подписки»."
            << qint64(5);
        // A time that can't be read drops the sentence about the first copy; the rest of the
        // confirmation stands.
        QTest::newRow("unreadable unlock time") << "скажи когда редлайн фт разлочится"
                                                << QByteArray(R"j({"nextUnlockAt":"скоро"})j")
                                                << "Готово: скажу, когда «AK-47 | Redline (Field-Tested)» выйдет из "
                                                   "трейд-лока. Список — «мои подписки»."
                                                << qint64(5);
    }
    void subscribeAnswers() {
        QFETCH(QString, text);
        QFETCH(QByteArray, answer);
        QFETCH(QString, said);
        QFETCH(qint64, count);
        _f.server().answer("POST", "/subscriptions", Reply::raw(answer, 200, "application/json"));
        // A known starting count, so that each row shows whether its reply raised it to 5 or left
        // it at 4.
        _f.live->setActiveAlerts(4);
        QCOMPARE(pressed(stepLabelled(intent(text), "Сказать")), said);
        QCOMPARE(_f.live->activeAlerts, std::optional<qint64>(count));
    }

    void subscribeFailures_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("code");
        QTest::addColumn<QString>("said");
        // 404 and 501 are both read as a server that has no subscriptions yet, and the reply body
        // isn't needed for that.
        QTest::newRow("404") << 404 << QByteArray() << "Подписки пока недоступны — сервер ещё не обновлён.";
        QTest::newRow("501") << 501 << QByteArray() << "Подписки пока недоступны — сервер ещё не обновлён.";
        // This row and the next share status 409 and the same message, so the code in the body is
        // what picks the text.
        QTest::newRow("nothing locked") << 409 << QByteArray("nothing_locked")
                                        << "Сейчас ни одна копия не в трейд-локе — ждать нечего.";
        QTest::newRow("nothing held") << 409 << QByteArray("nothing_held")
                                      << "В удержании сейчас ничего нет — все деньги уже пришли.";
        QTest::newRow("too many") << 429 << QByteArray("too_many") << "Уже 30 подписок — уберите ненужные в «мои подписки».";
        // A code without a text of its own falls back to a general opening followed by the
        // server's message.
        QTest::newRow("other") << 400 << QByteArray("bad_kind") << "Не получилось подписаться: Подписка не создана";
    }
    void subscribeFailures() {
        QFETCH(int, status);
        QFETCH(QByteArray, code);
        QFETCH(QString, said);
        if (code.isEmpty()) _f.server().answer("POST", "/subscriptions", Reply::empty(status));
        else _f.server().answerJson("POST", "/subscriptions", failureBody(code.constData()), status);
        _f.live->setActiveAlerts(1);
        // Every row presses the same unlock card, "nothing held" too, so the text follows the
        // server's answer and not the kind that was asked for.
        QCOMPARE(pressed(stepLabelled(intent("скажи когда редлайн фт разлочится"), "Сказать")), said);
        // The count goes up only after a success, so a refused subscription leaves it at 1.
        QCOMPARE(_f.live->activeAlerts, std::optional<qint64>(1));
    }

    void describes_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("name");
        // The column holds the optional itself, and QFETCH must name exactly the same type, since
        // QtTest checks the type when it fetches.
        QTest::addColumn<std::optional<qint64>>("threshold");
        QTest::addColumn<QString>("said");
        const QString n = "«AK-47 | Redline (Field-Tested)»";
        const QString a = rub(180000);
        QTest::newRow("sold") << "sold" << "AK-47 | Redline (Field-Tested)" << std::optional<qint64>() << "Когда продастся " + n;
        QTest::newRow("unlocked") << "unlocked" << "AK-47 | Redline (Field-Tested)" << std::optional<qint64>()
                                  << "Когда " + n + " выйдет из лока";
        QTest::newRow("above") << "price_above" << "AK-47 | Redline (Field-Tested)" << std::optional<qint64>(180000)
                               << "Когда " + n + " дойдёт до " + a;
        QTest::newRow("below") << "price_below" << "AK-47 | Redline (Field-Tested)" << std::optional<qint64>(180000)
                               << "Когда " + n + " опустится до " + a;
        // The neutral kind uses a colon and the sum, since it can't say "up to" or "down to".
        QTest::newRow("price") << "price" << "AK-47 | Redline (Field-Tested)" << std::optional<qint64>(180000)
                               << "Когда " + n + ": " + a;
        QTest::newRow("money") << "money_landed" << "" << std::optional<qint64>() << "Когда придут деньги из удержания";
        // The standing kinds have fixed texts that use neither a name nor a sum.
        QTest::newRow("standing landed") << "standing_landed" << "" << std::optional<qint64>()
                                         << "Каждый день: деньги, вышедшие из удержания";
        QTest::newRow("standing rise") << "standing_rise" << "" << std::optional<qint64>() << "Ваш скин вырос на 12% за неделю";
        // The fallback for a kind that isn't known: the price wording, «скин» for the missing name
        // and nothing after the colon. demoListReads() looks for that bare ending.
        QTest::newRow("unknown kind, no name") << "" << "" << std::optional<qint64>() << "Когда «скин»: ";
    }
    void describes() {
        QFETCH(QString, kind);
        QFETCH(QString, name);
        QFETCH(std::optional<qint64>, threshold);
        QFETCH(QString, said);
        // An empty name in a row means that there is no name at all, which is how the money and
        // standing kinds come.
        const std::optional<QString> skin = name.isEmpty() ? std::nullopt : std::optional<QString>(name);
        QCOMPARE(describeSubscription(kind, skin, threshold, QStringLiteral("RUB"), *_f.live), said);
    }

    // Eight waiting rows (one without an id), three fired ones.
    void listsRows() {
        // The rows mix the edge cases with plain ones: w2 has an unreadable end date and w4 none,
        // so neither shows "до …"; the third waiting row has no id; and the text of f2 is just
        // blanks, so its line falls back to a description.
        _f.server().answerJson(
            "GET", "/subscriptions",
            listOf({waitingRow("w1", "sold", "AWP | Asiimov (Field-Tested)"),
                    firedRow("f1", "price_below", "Kilowatt Case", "  Kilowatt Case подешевел до 95 ₽  "),
                    waitingRow("w2", "price_below", "AK-47 | Redline (Field-Tested)", 180000, "нет"),
                    waitingRow(nullptr, "unlocked", "AK-47 | Redline (Field-Tested)"),
                    firedRow("f2", "sold", "AWP | Asiimov (Field-Tested)", "   "),
                    waitingRow("w4", "money_landed", "", std::nullopt, nullptr), waitingRow("w5", "sold", "A"),
                    waitingRow("w6", "sold", "B"), waitingRow("w7", "sold", "C"), waitingRow("w8", "sold", "D"),
                    firedRow("f3", "sold", "E", "Продан E")}));
        // A wrong count on purpose, so that the 8 checked at the end must come from the list.
        _f.live->setActiveAlerts(1);
        const IntentAnswer waiting = subscriptionsCard(*_f.live);
        QCOMPARE(waiting.title, QStringLiteral("Смотрю, чего я жду…"));
        QCOMPARE(waiting.glyph, QStringLiteral("notifications"));
        QVERIFY(waiting.lines.isEmpty() && waiting.steps.isEmpty());
        // Making the card sends nothing. The request goes out when its builder runs.
        QCOMPARE(_f.server().requests().size(), size_t(0));
        const IntentAnswer a = settled(waiting);
        QCOMPARE(a.title, QStringLiteral("Жду 8 событий"));
        QCOMPARE(a.accent, QRgb(0xFF2EE6F0));
        // At most six waiting rows are written out; with 8 the remaining two become "И ещё 2". Of
        // the three fired rows two are shown, after the waiting ones, with the blanks around their
        // text trimmed.
        QCOMPARE(linesOf(a), (QStringList{"1. Когда продастся «AWP | Asiimov (Field-Tested)» — до 5.01",
                                          "2. Когда «AK-47 | Redline (Field-Tested)» опустится до " + rub(180000),
                                          "3. Когда «AK-47 | Redline (Field-Tested)» выйдет из лока — до 5.01",
                                          "4. Когда придут деньги из удержания", "5. Когда продастся «A» — до 5.01",
                                          "6. Когда продастся «B» — до 5.01", "И ещё 2",
                                          "Сказал: Kilowatt Case подешевел до 95 ₽",
                                          "Сказал: Когда продастся «AWP | Asiimov (Field-Tested)»"}));
        // A button's number is its line's number, so the row without an id leaves a hole at 3
        // instead of shifting the others. The rows folded into "И ещё 2" get no button.
        QCOMPARE(stepsOf(a), (QStringList{"Убрать 1", "Убрать 2", "Убрать 4", "Убрать 5", "Убрать 6"}));
        // Eleven rows were sent with "active" at 11, and 8 are expected: the count is that of the
        // waiting rows, not the figure in the reply.
        QCOMPARE(_f.live->activeAlerts, std::optional<qint64>(8));
    }

    void listTitles_data() {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("steps");
        QTest::newRow("one") << dumpJson(listOf({waitingRow("w1", "sold", "A", std::nullopt, nullptr)}))
                             << "Жду 1 событие" << QStringList{"1. Когда продастся «A»"} << QStringList{"Убрать 1"};
        // Nothing is awaited, but something was said before, so the title differs from that of an
        // empty list and the example requests are not offered.
        QTest::newRow("only fired") << dumpJson(listOf({firedRow("f1", "sold", "A", "Продан A")}))
                                    << "Сейчас ничего не жду" << QStringList{"Сказал: Продан A"} << QStringList{};
        const QStringList nothing{"Попросите: «скажи когда азимов продастся», «…дойдёт до 5000», «напомни когда придут деньги»."};
        QTest::newRow("empty") << dumpJson(listOf({})) << "Я ничего не жду" << nothing
                               << QStringList{"Когда придут деньги?напомни когда придут деньги"};
        // A reply with no list at all reads the same as an empty one and is no failure.
        QTest::newRow("no list") << QByteArray(R"j({"active":0})j") << "Я ничего не жду" << nothing
                                 << QStringList{"Когда придут деньги?напомни когда придут деньги"};
    }
    void listTitles() {
        QFETCH(QByteArray, answer);
        QFETCH(QString, title);
        QFETCH(QStringList, lines);
        QFETCH(QStringList, steps);
        _f.server().answer("GET", "/subscriptions", Reply::raw(answer, 200, "application/json"));
        const IntentAnswer a = settled(subscriptionsCard(*_f.live));
        QCOMPARE(a.title, title);
        QCOMPARE(linesOf(a), lines);
        QCOMPARE(stepsOf(a), steps);
    }

    void listFailures_data() {
        // As with subscribing, 404 and 501 mean that the feature isn't there, while any other
        // failure, here 500, speaks of the request.
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("title");
        QTest::newRow("404") << 404 << "Подписки — пока недоступно";
        QTest::newRow("501") << 501 << "Подписки — пока недоступно";
        QTest::newRow("500") << 500 << "Не получилось спросить сервер";
    }
    void listFailures() {
        QFETCH(int, status);
        QFETCH(QString, title);
        _f.server().answer("GET", "/subscriptions", Reply::empty(status));
        _f.live->setActiveAlerts(3);
        const IntentAnswer a = settled(subscriptionsCard(*_f.live));
        QCOMPARE(a.title, title);
        QVERIFY(a.steps.isEmpty());
        // A list that couldn't be read says nothing about how many there are, so the known count
        // stays.
        QCOMPARE(_f.live->activeAlerts, std::optional<qint64>(3));
    }

    void removes_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("said");
        QTest::addColumn<qint64>("count");
        QTest::newRow("done") << 200 << "Убрал: когда «AK-47 | Redline (Field-Tested)» опустится до " + rub(180000) + "."
                              << qint64(1);
        QTest::newRow("gone") << 404 << "Этой подписки уже нет." << qint64(2);
        // The expected text is just the beginning, as what follows the colon isn't fixed here;
        // hence startsWith in the check below.
        QTest::newRow("failed") << 500 << "Не получилось убрать: " << qint64(2);
    }
    void removes() {
        QFETCH(int, status);
        QFETCH(QString, said);
        QFETCH(qint64, count);
        // The id holds a slash, a blank and a question mark. In a path they must be sent as %2F,
        // %20 and %3F, since a bare slash would split the path and a bare "?" would start a query.
        _f.server().answerJson("GET", "/subscriptions",
                               listOf({waitingRow("a/b ?", "price_below", "AK-47 | Redline (Field-Tested)", 180000, nullptr),
                                       waitingRow("w2", "sold", "B", std::nullopt, nullptr)}));
        if (status == 200) _f.server().answerJson("DELETE", "/subscriptions/a%2Fb%20%3F", Json::object());
        else _f.server().answer("DELETE", "/subscriptions/a%2Fb%20%3F", Reply::empty(status));
        const IntentAnswer a = settled(subscriptionsCard(*_f.live));
        // Reading the list sets the count to its two waiting rows, which is the base for the
        // figure checked after the press.
        QCOMPARE(_f.live->activeAlerts, std::optional<qint64>(2));
        const QString text = pressed(stepLabelled(a, "Убрать 1"));
        QVERIFY2(text.startsWith(said), qPrintable(text));
        QTRY_COMPARE(_f.server().count("DELETE", "/subscriptions/a%2Fb%20%3F"), 1);
        // Only a successful removal takes one off, 2 to 1. A row that was already gone and a
        // failed request both leave the 2.
        QCOMPARE(_f.live->activeAlerts, std::optional<qint64>(count));
    }

    void removalNeverTakesTheCountBelowZero() {
        _f.server().answerJson("GET", "/subscriptions", listOf({waitingRow("w1", "sold", "A", std::nullopt, nullptr)}));
        _f.server().answerJson("DELETE", "/subscriptions/w1", Json::object());
        const IntentAnswer a = settled(subscriptionsCard(*_f.live));
        // Set after the list was read, because reading it puts the count at 1. Taking one from 0
        // would give -1, and the check below wants it held at 0.
        _f.live->setActiveAlerts(0);
        QCOMPARE(pressed(stepLabelled(a, "Убрать 1")), QStringLiteral("Убрал: когда продастся «A»."));
        QCOMPARE(_f.live->activeAlerts, std::optional<qint64>(0));
    }

    void demoListReads() {
        // The demo's own reply is fed through the fake server, so the canned data is held to the
        // same reader as a real list.
        const Json& list = demoAnswers().at("GET /subscriptions");
        _f.server().answerJson("GET", "/subscriptions", list);
        const IntentAnswer a = settled(subscriptionsCard(*_f.live));
        // A list with nothing waiting has a title that starts differently, so this also shows that
        // the demo awaits something.
        QVERIFY2(a.title.startsWith(QStringLiteral("Жду ")), qPrintable(a.title));
        QVERIFY(linesOf(a).join('\n').contains(QStringLiteral("Сказал: ")));
        // A line ending in ": " is what describeSubscription gives for a kind it doesn't know with
        // no sum, so a demo row like that would be caught here.
        QVERIFY(std::all_of(a.lines.begin(), a.lines.end(), [](const AnswerLine& l) { return !lineText(l).endsWith(": "); }));
    }
};

QUANDREL_TEST(TstSubscriptions);
#include "tst_subscriptions.moc"
