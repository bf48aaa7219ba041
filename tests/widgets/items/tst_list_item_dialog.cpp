/*
 * Runs the listing dialog against scripted answers and checks what they fill in, how typed prices
 * are read and which values reach the submit callback. Answers and submitted values hold prices as
 * whole minor units, hundredths for RUB and thousandths for USD, while the fields hold decimal
 * text. A typical test scripts the endpoints, opens the dialog, waits until checking() turns false
 * and only then edits or submits, so that a late market answer cannot mix with its own input. The
 * callback writes into _sent, which is replaced before each test and is also where a test orders a
 * failure.
 */
#include <QtTest>
#include <QCheckBox>
#include <QLineEdit>
#include <QToolButton>

#include "async_test.h"
#include "item_tools_fixture.h"
#include "network_wait.h"
#include "services/api_exception.h"
#include "state/items_controller.h"
#include "test_registry.h"
#include "typed_price_rows.h"
#include "widgets/items/list_item_dialog.h"
#include "widgets/kit/kit_buttons.h"

using namespace quandrel;
using namespace quandrel::test;

namespace {

const QString kName = QStringLiteral("AK-47 | Redline (Field-Tested)");
const QString kMarketPath = QStringLiteral("/items/market-price");

// Keys without a value are left out rather than sent as null. Whether botUserId is present
// matters: a row that is neither mine nor has it is not taken as an existing listing.
Json listing(qint64 price, bool mine, const char* persona = nullptr, const char* label = nullptr,
             const char* bot = nullptr) {
    Json row{{"price", price}, {"mine", mine}};
    if (persona) row["personaName"] = persona;
    if (label) row["accountLabel"] = label;
    if (bot) row["botUserId"] = bot;
    return row;
}

// Without a lowest price the key is absent, which stands for a market with no known price. The
// currency should match the one given to args(), as the amounts are read in its minor units.
Json marketAnswer(std::optional<qint64> lowest, Json listings = Json::array(), const char* currency = "RUB") {
    Json o{{"listingsCount", listings.size()}, {"currency", currency}, {"serverListings", Json::array()},
           {"listings", listings}};
    if (lowest) o["lowestPrice"] = *lowest;
    return o;
}

// Shared by the test and the callback. Setting failWith before the submit makes the callback
// throw.
struct Submitted {
    std::vector<ListingValues> values;
    std::optional<QString> failWith;
};

ListingSubmit recorder(std::shared_ptr<Submitted> into) {
    // The values are recorded before the throw, so a failed submit leaves an entry too. The
    // captured pointer belongs to the lambda, not to the coroutine frame: if a co_await is added
    // before its last use, the lambda must outlive the suspension.
    return [into](ListingValues v) -> QCoro::Task<> {
        into->values.push_back(v);
        if (into->failWith) throw ApiException(*into->failWith, 503);
        co_return;
    };
}

}  // namespace

class TstListItemDialog final : public QObject {
    Q_OBJECT
    ItemToolsFixture _f;
    std::shared_ptr<Submitted> _sent;

    // The callback takes the _sent of the moment, so call this only after init() has made it. The
    // item sits on acc-1, which is also excluded, and goes to acc-2; different ids let the tests
    // tell which one was used.
    ListItemArgs args(const QString& currency = QStringLiteral("RUB"), qint64 quantity = 2) {
        ListItemArgs a;
        a.subtitle = QStringLiteral("2 копии");
        a.currencyOf = [currency](const std::optional<QString>&) { return currency; };
        a.quantity = quantity;
        a.targetAccountId = QStringLiteral("acc-2");
        a.marketHashName = kName;
        a.submit = recorder(_sent);
        a.accountId = QStringLiteral("acc-1");
        a.excludedAccountIds = {QStringLiteral("acc-1")};
        return a;
    }
    // Answers the two side requests with nothing usable, so neither touches a field. Tests about
    // the forecast or outside prices script those endpoints themselves.
    void answerSides() {
        _f.server->answerJson("GET", "/items/liquidity-forecast", Json{{"forecast", nullptr}});
        _f.server->answerJson("POST", "/items/external-prices", Json{{"prices", Json::object()}});
    }
    // Both items bear the name the dialog looks up. The one with acc-1, the excluded account,
    // comes first with 50000, so taking simply the first match would give 500.00 instead of the
    // expected 950.00.
    void holdTracked(std::optional<qint64> purchase) {
        Json item = trackedItemJson("it-9", kName.toUtf8().constData(), nullptr, 95000);
        if (purchase) item["purchasePrice"] = *purchase;
        Json own = trackedItemJson("it-8", kName.toUtf8().constData(), "acc-1", 50000);
        _f.server->answerJson("GET", "/items", Json{{"items", Json::array({own, item})}});
        // The load has to finish before a dialog is opened, because the tracked values are checked
        // at once, without waiting.
        QVERIFY(settle(holder<ItemsHolder>().controller().load()).ok());
    }
    std::unique_ptr<ListItemDialog> opened(ListItemArgs a) {
        auto d = std::make_unique<ListItemDialog>(_f.context(), std::move(a));
        d->show();
        return d;
    }

private Q_SLOTS:
    void initTestCase() { ItemToolsFixture::prepareOnce(); }
    void init() {
        _f.start();
        _sent = std::make_shared<Submitted>();
    }
    void cleanup() { _f.stop(); }

    void floorRoundsDownToTens_data() {
        QTest::addColumn<qint64>("amount");
        QTest::addColumn<QString>("currency");
        QTest::addColumn<qint64>("floor");
        // Ten whole units are 1000 minor units in roubles but 10000 in dollars: 1234.56 becomes
        // 1230.00, and 12.345 becomes 10.00. Anything below ten units falls to zero.
        QTest::newRow("roubles") << qint64(123456) << "RUB" << qint64(123000);
        QTest::newRow("dollars") << qint64(12345) << "USD" << qint64(10000);
        QTest::newRow("under ten units") << qint64(900) << "RUB" << qint64(0);
        QTest::newRow("exact tens") << qint64(5000) << "RUB" << qint64(5000);
    }
    void floorRoundsDownToTens() {
        QFETCH(qint64, amount);
        QFETCH(QString, currency);
        QFETCH(qint64, floor);
        QCOMPARE(floorRoundedFor(amount, currency), floor);
    }

    // What the market-price answer fills in, without a tracked item.
    void marketAnswerPrefills_data() {
        QTest::addColumn<Json>("answer");
        QTest::addColumn<QString>("currency");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("floor");
        QTest::addColumn<QString>("found");
        QTest::addColumn<bool>("percentOn");
        const QString below = "Подставлена цена на копейку ниже текущей самой низкой на рынке — можно изменить.";
        // With only a market price, the start is one minor unit lower: 123456 gives 123455, shown
        // as 1234.55. In dollars that unit is a thousandth, so 12345 gives 12.344. The percent
        // button stays off, as there is no existing listing.
        QTest::newRow("lowest in roubles") << marketAnswer(123456) << "RUB" << "1234.55" << "1230.00" << below << false;
        QTest::newRow("lowest in thousandths") << marketAnswer(12345, Json::array(), "USD") << "USD" << "12.344"
                                               << "10.00" << below << false;
        QTest::newRow("lowest under ten units") << marketAnswer(900) << "RUB" << "8.99" << "0.00" << below << false;
        // The user's own listing wins over both the bot at 95000 and the lowest price of 90000.
        // Its price is taken as it is, with no unit subtracted, and the persona name is preferred
        // to the account label.
        QTest::newRow("own listing with a persona")
            << marketAnswer(90000, Json::array({listing(95000, false, "Other", nullptr, "b1"),
                                                listing(100000, true, "Misha", "main")}))
            << "RUB" << "1000.00" << "1000.00"
            << "Уже выставлено (Misha) по 1 000 ₽ — цена подставлена автоматически, можно изменить." << true;
        QTest::newRow("own listing, account label")
            << marketAnswer(90000, Json::array({listing(100000, true, nullptr, "main")})) << "RUB" << "1000.00"
            << "1000.00" << "Уже выставлено (main) по 1 000 ₽ — цена подставлена автоматически, можно изменить."
            << true;
        // Without an own listing, the cheapest bot counts, and at equal prices the later row wins.
        // The row at 50000 has no botUserId and the lowest price is 80000, yet neither undercuts
        // the bots' 97000.
        QTest::newRow("two bots at the lowest: the later one")
            << marketAnswer(80000, Json::array({listing(97000, false, "First", nullptr, "b1"),
                                                listing(97000, false, "Second", nullptr, "b2"),
                                                listing(99000, false, "Third", nullptr, "b3"),
                                                listing(50000, false, "Not a bot")}))
            << "RUB" << "970.00" << "970.00"
            << "Уже выставлено (Second) по 970 ₽ — цена подставлена автоматически, можно изменить." << true;
        QTest::newRow("bot without a persona") << marketAnswer(std::nullopt, Json::array({listing(123456, false, nullptr, nullptr, "b1")}))
                                               << "RUB" << "1234.56" << "1230.00"
                                               << "Уже выставлено по 1 234,56 ₽ — цена подставлена автоматически, можно изменить."
                                               << true;
        QTest::newRow("nothing known") << marketAnswer(std::nullopt) << "RUB" << "" << "" << "" << false;
    }
    void marketAnswerPrefills() {
        QFETCH(Json, answer);
        QFETCH(QString, currency);
        QFETCH(QString, start);
        QFETCH(QString, floor);
        QFETCH(QString, found);
        QFETCH(bool, percentOn);
        answerSides();
        _f.server->answerJson("GET", kMarketPath, answer);
        auto d = opened(args(currency));
        // The check must already be running when the dialog opens; otherwise the wait below could
        // pass before anything had been asked.
        QVERIFY(d->checking());
        QTRY_VERIFY(!d->checking());
        QCOMPARE(d->startField()->text(), start);
        QCOMPARE(d->floorField()->text(), floor);
        QCOMPARE(plainSpaces(d->foundLine()), found);
        QCOMPARE(d->percentButton()->isEnabled(), percentOn);
        const RecordedRequest* asked = nullptr;
        for (const RecordedRequest& r : _f.server->requests())
            if (r.path == kMarketPath) asked = &r;
        QVERIFY(asked);
        // The request names the account the item is on, not the target account acc-2.
        QCOMPARE(asked->queryValue("accountId"), std::optional<QString>("acc-1"));
        QCOMPARE(asked->queryValue("hashName"), std::optional<QString>(kName));
        QCOMPARE(asked->queryValue("excludeAccountIds"), std::optional<QString>("acc-1"));
    }

    void trackedItemKeepsItsFloor() {
        holdTracked(13050);
        answerSides();
        _f.server->answerJson("GET", kMarketPath, marketAnswer(123456));
        auto d = opened(args());
        // The floor and cost come from the held item, so they are there before the market answer.
        // That answer may still fill the start price, but it must not replace 950.00 with the
        // rounded 1230.00.
        QCOMPARE(d->floorField()->text(), QString("950.00"));
        QCOMPARE(d->costField()->text(), QString("130.50"));
        QTRY_VERIFY(!d->checking());
        QCOMPARE(d->startField()->text(), QString("1234.55"));
        QCOMPARE(d->floorField()->text(), QString("950.00"));
        // Its purchase price is known: no outside price is asked.
        QCOMPARE(_f.server->count("POST", "/items/external-prices"), 0);
    }

    // The dialog stays usable by hand after a server error: the fields are empty, no found line
    // appears, and the percent button is off because no listing is known.
    void failedMarketRequestOnlyEndsChecking() {
        answerSides();
        _f.server->answer("GET", kMarketPath, Reply::empty(500));
        auto d = opened(args());
        QTRY_VERIFY(!d->checking());
        QCOMPARE(d->startField()->text(), QString());
        QCOMPARE(d->foundLine(), QString());
        QVERIFY(!d->percentButton()->isEnabled());
    }

    // An outside price fills an untouched purchase price; what the user typed stays theirs.
    void outsidePriceFillsOnlyAnUntouchedField_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("after");
        // The field takes the converted amount, 31000 minor units, and not the dollar price of 3.5
        // that comes with it.
        QTest::newRow("untouched") << "" << "310.00";
        QTest::newRow("typed before the answer") << "250" << "250";
    }
    void outsidePriceFillsOnlyAnUntouchedField() {
        QFETCH(QString, typed);
        QFETCH(QString, after);
        _f.server->answerJson("GET", kMarketPath, marketAnswer(std::nullopt));
        _f.server->answerJson("GET", "/items/liquidity-forecast", Json{{"forecast", nullptr}});
        const Json prices{{"prices", Json{{kName.toStdString(), Json{{"priceUsd", 3.5}, {"fetchedAt", "2026-12-17T10:00:00Z"},
                                                                     {"convertedMinor", 31000}}}}}};
        _f.server->answer("POST", "/items/external-prices", Reply::json(prices).after(150));
        auto d = opened(args());
        // Key events count as a user's edit, while setText() does not emit QLineEdit::textEdited.
        // The delayed answer leaves time to type first.
        if (!typed.isEmpty()) QTest::keyClicks(d->costField(), typed);
        QTRY_COMPARE(_f.server->count("POST", "/items/external-prices"), 1);
        // The request count can reach one before the delayed answer is delivered, so the field is
        // read only after this second wait.
        QVERIFY(test::passRequestsUnderWay());
        QCOMPARE(d->costField()->text(), after);
        Json body;
        for (const RecordedRequest& r : _f.server->requests())
            if (r.path == "/items/external-prices") body = r.json();
        QCOMPARE(body["currency"], Json("RUB"));
    }

    void forecastLineShowsDaysAndSales() {
        _f.server->answerJson("GET", kMarketPath, marketAnswer(std::nullopt));
        _f.server->answerJson("POST", "/items/external-prices", Json{{"prices", Json::object()}});
        _f.server->answerJson("GET", "/items/liquidity-forecast",
                              Json{{"forecast", Json{{"medianDaysToSell", 3.46}, {"sampleSize", 12}, {"windowDays", 30}}}});
        auto d = opened(args());
        // The median is rounded to one decimal and written with a comma, 3.46 as 3,5. The window
        // of 30 days is not shown.
        QTRY_COMPARE(d->forecastLine(), QString("Обычно продаётся за ~3,5 дн. (по 12 сделкам)"));
    }

    void percentFloor_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<QString>("floor");
        // The percentage is taken of the 1000.00 listing, so 80 gives 800.00 and 72,5 gives
        // 725.00. Zero and negative values are accepted but leave the floor alone, while text that
        // is no number, or a result too large for 64 bits, keeps the percent dialog open.
        QTest::newRow("80 %") << "80" << true << "800.00";
        QTest::newRow("comma decimal") << "72,5" << true << "725.00";
        QTest::newRow("zero changes nothing") << "0" << true << "1000.00";
        QTest::newRow("negative changes nothing") << "-5" << true << "1000.00";
        QTest::newRow("words keep it open") << "abc" << false << "1000.00";
        QTest::newRow("past 64 bits keeps it open") << "1e300" << false << "1000.00";
    }
    void percentFloor() {
        QFETCH(QString, typed);
        QFETCH(bool, closes);
        QFETCH(QString, floor);
        answerSides();
        // An existing listing is needed here, since the percent button is enabled only when one
        // was found.
        _f.server->answerJson("GET", kMarketPath, marketAnswer(90000, Json::array({listing(100000, true, "Misha")})));
        auto out = start(showListItemDialog(_f.context(), args(), _f.host.get()));
        auto* d = _f.host->findChild<ListItemDialog*>();
        QVERIFY(d);
        QTRY_VERIFY(d->percentButton()->isEnabled());
        QTest::mouseClick(d->percentButton(), Qt::LeftButton);
        QWidget* percent = nullptr;
        QTRY_VERIFY((percent = _f.host->findChild<QWidget*>("list-percent-dialog")) != nullptr);
        QTest::keyClicks(percent->findChild<QLineEdit*>("list-percent-field"), typed);
        QTest::mouseClick(percent->findChild<KitButton*>("list-percent-apply"), Qt::LeftButton);
        // Looks the dialog up anew on each call, because it may be deleted after closing and a
        // kept pointer would then dangle.
        const auto stillOpen = [this] {
            const QWidget* dialog = _f.host->findChild<QWidget*>("list-percent-dialog");
            return dialog && dialog->isVisible();
        };
        // A refused percent is refused on the press itself: the dialog stays.
        if (closes) QTRY_VERIFY(!stillOpen());
        QCOMPARE(!stillOpen(), closes);
        QTRY_COMPARE(d->floorField()->text(), floor);  // taken once the closed dialog's answer comes
        // Cancelling ends the outer dialog's coroutine with false; a successful submit ends it
        // with true.
        d->cancel();
        QTRY_VERIFY(out->done);
        QCOMPARE(*out->value, false);
    }

    void submitRefusesWhatDoesNotRead_data() {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("floor");
        QTest::addColumn<QString>("cost");
        QTest::addColumn<qint64>("quantity");
        QTest::addColumn<QString>("message");
        const QString noStart = "Начальная цена: введите число, например 130.50";
        const QString noFloor = "Минимальная цена (пол): введите число, например 130.50";
        // Each row breaks one input and keeps the others valid, so the message can come from that
        // input alone. The order in which several mistakes would be reported is not covered.
        QTest::newRow("no start") << "" << "100" << "" << qint64(2) << noStart;
        // The value is beyond the range of a double and must be refused like text that is no
        // number, not passed on as infinity.
        QTest::newRow("start past any number") << "1e309" << "100" << "" << qint64(2) << noStart;
        QTest::newRow("two commas") << "12,5,3" << "100" << "" << qint64(2) << noStart;
        QTest::newRow("zero floor") << "120" << "0.00" << "" << qint64(2) << noFloor;
        QTest::newRow("no quantity") << "120" << "100" << "" << qint64(0) << "Количество: введите целое число больше нуля";
        // The purchase price is optional, but only a blank field means "none". A typo or a zero
        // must be refused, not quietly treated as blank.
        QTest::newRow("a cost typo is refused")
            << "120" << "100" << "12,5,3" << qint64(2) << "Цена закупки: введите число больше нуля или оставьте поле пустым";
        QTest::newRow("a zero cost is refused")
            << "120" << "100" << "0" << qint64(2) << "Цена закупки: введите число больше нуля или оставьте поле пустым";
    }
    void submitRefusesWhatDoesNotRead() {
        QFETCH(QString, start);
        QFETCH(QString, floor);
        QFETCH(QString, cost);
        QFETCH(qint64, quantity);
        QFETCH(QString, message);
        answerSides();
        _f.server->answerJson("GET", kMarketPath, marketAnswer(std::nullopt));
        auto d = opened(args("RUB", quantity));
        QTRY_VERIFY(!d->checking());
        d->startField()->setText(start);
        d->floorField()->setText(floor);
        d->costField()->setText(cost);
        // Refusal happens within the call itself, so the message is read without waiting. Nothing
        // reaches the callback and the typed text stays for correction.
        d->submit();
        QCOMPARE(d->message(), message);
        QVERIFY(_sent->values.empty());
        QCOMPARE(d->startField()->text(), start);
        QCOMPARE(d->costField()->text(), cost);
    }

    // Each price field reads exactly: a refused price says why under its field and nothing is
    // handed over; a read one is handed over as read.
    void priceFieldsReadExactly_data() {
        addTypedPriceColumns();
        // The same rows run for all three fields, so each field must read, round and refuse a
        // price alike.
        for (const char* field : {"start", "floor", "cost"}) addTypedPriceRows(QString::fromLatin1(field));
    }
    void priceFieldsReadExactly() {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(qint64, sent);
        QFETCH(QString, why);
        answerSides();
        _f.server->answerJson("GET", kMarketPath, marketAnswer(std::nullopt));
        auto d = opened(args());
        QTRY_VERIFY(!d->checking());
        // Only the field under test gets the typed text. The others hold valid values, or a blank
        // cost, so that a refusal can be pinned on it.
        d->startField()->setText(field == QLatin1String("start") ? typed : QStringLiteral("120"));
        d->floorField()->setText(field == QLatin1String("floor") ? typed : QStringLiteral("100"));
        d->costField()->setText(field == QLatin1String("cost") ? typed : QString());
        d->submit();
        auto* line = d->findChild<QLabel*>(QStringLiteral("list-item-") + field + QStringLiteral("-refusal"));
        QVERIFY(line);
        // A hidden line counts as no reason, whatever text it still holds.
        QCOMPARE(line->isHidden() ? QString() : line->text(), why);
        // This marker in the sent column means that the row expects a refusal; other rows give the
        // exact minor units to be handed over.
        if (sent == kPriceRefused) {
            const QString message = field == QLatin1String("start")   ? "Начальная цена: введите число, например 130.50"
                                    : field == QLatin1String("floor") ? "Минимальная цена (пол): введите число, например 130.50"
                                              : "Цена закупки: введите число больше нуля или оставьте поле пустым";
            QCOMPARE(d->message(), message);
            QVERIFY(_sent->values.empty());
            // Typing in the field takes the reason away: it spoke of the text that was there.
            QLineEdit* edited = field == QLatin1String("start")   ? d->startField()
                                : field == QLatin1String("floor") ? d->floorField()
                                                                  : d->costField();
            // A real key press is used so that the field reports a user's edit, which must hide
            // the reason at once.
            QTest::keyClick(edited, Qt::Key_1);
            QVERIFY(line->isHidden());
            return;
        }
        QTRY_COMPARE(_sent->values.size(), size_t(1));
        const ListingValues& v = _sent->values.front();
        const qint64 got = field == QLatin1String("start")   ? v.price
                           : field == QLatin1String("floor") ? v.floor
                                                             : v.purchasePrice.value_or(-1);
        QCOMPARE(got, sent);
    }

    void submitHandsOverTheValues_data() {
        QTest::addColumn<QString>("cost");
        QTest::addColumn<bool>("hide");
        QTest::addColumn<qint64>("sentCost");  // -1: absent
        QTest::newRow("with a cost, hidden") << "130,5" << true << qint64(13050);
        // A field holding only spaces counts as blank, so the purchase price is absent instead of
        // being refused.
        QTest::newRow("blank cost") << "   " << false << qint64(-1);
    }
    void submitHandsOverTheValues() {
        QFETCH(QString, cost);
        QFETCH(bool, hide);
        QFETCH(qint64, sentCost);
        answerSides();
        _f.server->answerJson("GET", kMarketPath, marketAnswer(123456));
        auto out = start(showListItemDialog(_f.context(), args(), _f.host.get()));
        auto* d = _f.host->findChild<ListItemDialog*>();
        QTRY_VERIFY(!d->checking());
        d->costField()->setText(cost);
        d->hideBox()->setChecked(hide);
        QTest::mouseClick(d->findChild<KitButton*>("list-item-submit"), Qt::LeftButton);
        QTRY_VERIFY(out->done);
        QCOMPARE(*out->value, true);
        QCOMPARE(_sent->values.size(), size_t(1));
        const ListingValues& v = _sent->values.front();
        // The start and floor were never typed: they are the prefilled 1234.55 and 1230.00 read
        // back into minor units, which shows that the text form loses nothing.
        QCOMPARE(v.price, qint64(123455));
        QCOMPARE(v.floor, qint64(123000));
        QCOMPARE(v.purchasePrice, sentCost < 0 ? std::nullopt : std::optional<qint64>(sentCost));
        QCOMPARE(v.decoyPricing, hide);
        QCOMPARE(v.quantity, qint64(2));
        QCOMPARE(v.targetAccountId, std::optional<QString>("acc-2"));
    }

    void refusedSubmitKeepsTheDialogAndTheTyping() {
        answerSides();
        _f.server->answerJson("GET", kMarketPath, marketAnswer(std::nullopt));
        // The callback shares this record, so the failure takes effect although it is set apart
        // from args(). The exception's message must reach the user unchanged.
        _sent->failWith = QStringLiteral("Маркет не ответил");
        auto d = opened(args());
        QSignalSpy finished(d.get(), &ListItemDialog::finished);
        QTRY_VERIFY(!d->checking());
        d->startField()->setText("120");
        d->floorField()->setText("100");
        d->submit();
        QTRY_VERIFY(!d->busy());
        QCOMPARE(d->message(), QString("Маркет не ответил"));
        QCOMPARE(d->startField()->text(), QString("120"));
        QCOMPARE(d->floorField()->text(), QString("100"));
        // A failed submit must not finish the dialog. It stops being busy, keeps the typed prices
        // and lets the user cancel.
        QCOMPARE(finished.size(), 0);
        QVERIFY(d->findChild<KitButton*>("list-item-cancel")->isEnabled());
    }

    void englishTextsFollowTheLanguage() {
        // The language is switched before the dialog is built, so that all its texts are made in
        // English.
        AppLocalizations::setCurrentLanguage("en");
        answerSides();
        _f.server->answerJson("GET", kMarketPath, marketAnswer(12345, Json::array(), "USD"));
        auto d = opened(args("USD"));
        QTRY_VERIFY(!d->checking());
        QCOMPARE(d->foundLine(), QString("Filled in one unit below the current lowest market price — you can change it."));
        // The market answer had filled this field with a valid price, so it has to be emptied for
        // the submit to be refused. The floor stays filled and cannot be the cause.
        d->startField()->clear();
        d->submit();
        QCOMPARE(d->message(), QString("Starting price: enter a number, e.g. 130.50"));
    }
};

QUANDREL_TEST(TstListItemDialog);
#include "tst_list_item_dialog.moc"
