// The item operations, the self-check and the assistant's explain-line, misses and schedules:
// what each sends, how its answer reads, which never fails, and that every GET reads its demo
// answer.
#include <QElapsedTimer>
#include <QFile>
#include <QtTest>

#include "async_test.h"
#include "demo_answers.h"
#include "fake_server.h"
#include "operation_rows.h"
#include "rest_fixture.h"
#include "services/demo_server.h"
#include "services/demo_transport_slot.h"
#include "test_registry.h"
#include "test_values.h"

using namespace quandrel;
using namespace quandrel::test;

namespace {

// A JSON string holding this name ends in a closing parenthesis followed by a quote, which would
// end a plain raw literal too early. That is why the expected bodies containing it use the raw
// literal with the j delimiter, and new rows with this name need the same.
const char* const kItemRedline = "AK-47 | Redline (Field-Tested)";

// A recommendation with everything the buy intent sends.
BuyRecommendation itemIntentFull() {
    BuyRecommendation r;
    r.marketHashName = QString::fromUtf8(kItemRedline);
    r.currency = QStringLiteral("RUB");
    // The money fields go out under other names: unitCostMinor as costMinor, expectedSaleMinor as
    // saleMinor, lisSkinsNetProfitPercent as percent and bestKind as kind. The recordBuyIntent row
    // compares all of them, so a value changed here must be changed in that row's body too.
    r.unitCostMinor = 205000;
    r.expectedSaleMinor = 236000;
    r.netProfitMinor = 21600;
    r.lisSkinsNetProfitPercent = 10.5;
    r.holdingDays = 7;
    r.bestKind = QStringLiteral("cycle");
    return r;
}

// Drops just the two fields the intent can go without. The matching row shows that they are
// treated differently: holdingDays is still written, as null, while kind disappears from the body.
BuyRecommendation itemIntentBare() {
    BuyRecommendation r = itemIntentFull();
    r.holdingDays.reset();
    r.bestKind.reset();
    return r;
}

// Sets values only and no clear flag, so the row for it shows each value under its own key.
// versionConflict sends the same policy, where expectedVersion 7 is the version the server calls
// stale.
ItemSettingsChange itemWholePolicy() {
    ItemSettingsChange c;
    c.minPrice = 221000;
    c.enabled = true;
    c.frontVisibleCount = 2;
    c.purchasePrice = 205000;
    c.holdBelowCost = true;
    c.autoFloorEnabled = false;
    c.autoBuyEnabled = true;
    c.autoBuyMaxPrice = 212000;
    c.thinMarketSpreadPct = 4.5;
    c.expectedVersion = 7;
    return c;
}

// Sets a value and its clear flag together on purpose. The flag has to win, so the body is
// purchasePrice null and the 5000 appears nowhere.
ItemSettingsChange itemClearedPurchase() {
    ItemSettingsChange c;
    c.purchasePrice = 5000;
    c.clearPurchasePrice = true;
    return c;
}

// Every clear flag without a value: each key is still written, as null, in its place.
ItemSettingsChange itemAllCleared() {
    ItemSettingsChange c;
    // A false value must be sent as false and not be taken for "unchanged"; the expected body
    // starts with it, ahead of the four nulls.
    c.enabled = false;
    c.clearFrontVisibleCount = true;
    c.clearPurchasePrice = true;
    c.clearAutoBuyMaxPrice = true;
    c.clearThinMarketSpreadPct = true;
    return c;
}

// The keys are deliberately not in alphabetical order: version stands before items. The import row
// expects this exact text back, so sorting the keys on the way out would show up there.
Json itemBackup() { return Json::parse(R"({"version":2,"items":[{"marketHashName":"Kilowatt Case","minPrice":5200}]})"); }

// Writes each copy as its id plus "+" for available or "-" for not. QMap walks its keys in sorted
// order, so an answer listing "2" before "1" still reads "1+,2-"; the ids sort as text, not as
// numbers.
QString itemCopies(const QMap<QString, AssetCopyInfo>& m) {
    QStringList parts;
    for (auto it = m.cbegin(); it != m.cend(); ++it) parts << it.key() + (it->available ? "+" : "-");
    return parts.join(',');
}

// Keeps an absent number apart from zero: an empty optional reads "none", while 0 would read "0".
QString itemNumber(const std::optional<qint64>& v) { return v ? QString::number(*v) : QStringLiteral("none"); }

// The copies answered, in asset id order: "free" or "locked", then the float and seed, or the
// exterior the float falls in ("FT" for 0.15–0.38, "MW", "FN") when the story has no float of its own.
QString copiesText(const QMap<QString, AssetCopyInfo>& copies) {
    QStringList out;
    for (auto it = copies.begin(); it != copies.end(); ++it) {
        const AssetCopyInfo& c = it.value();
        // Stays as it is when the copy has no paintWear, which is what the demo row for a case
        // expects: "38572110001 free no float". The seed is not looked at in that case.
        QString wear = QStringLiteral("no float");
        if (c.paintWear) {
            const double w = *c.paintWear;
            // floatRarity decides whether the float is the copy's own. With it, 0.1572 and seed
            // 661 read "0.1572/661"; without it the same float would read "FT", being at least
            // 0.15 and below 0.38. The limits are tested in rising order, each excluding its upper
            // end, so 0.15 itself is "FT" and not "MW".
            wear = c.floatRarity ? QString::number(w) + QLatin1Char('/') + QString::number(c.paintSeed.value_or(0))
                   : w < 0.07    ? QStringLiteral("FN")
                   : w < 0.15    ? QStringLiteral("MW")
                   : w < 0.38    ? QStringLiteral("FT")
                                 : QStringLiteral("worn");
            // Applies to both kinds of float, so a copy shown only by its exterior still needs a
            // seed from 1 to 1000. The empty check comes first because the other two read the
            // optional. An absent seed beside an own float would read "0.1572/0 bad seed" and fail
            // the row's comparison.
            if (!c.paintSeed || *c.paintSeed < 1 || *c.paintSeed > 1000) wear += QStringLiteral(" bad seed");
        }
        out << it.key() + QLatin1Char(' ') + (c.available ? QStringLiteral("free ") : QStringLiteral("locked ")) + wear;
    }
    return out.join(QStringLiteral("; "));
}

// The item sits under an "item" key, and createItem and updateItem both need that wrapper: the
// answer rows refuse the same kind of fields at the top level. Version 8 is what the created and
// updated rows read back, so it cannot change alone.
const QByteArray kItemAnswer =
    R"j({"item":{"id":"it-1","marketHashName":"AK-47 | Redline (Field-Tested)","minPrice":221000,"undercutStep":100,"enabled":true,"version":8}})j";
// A complete report with an empty list of checks. The request row needs it because runSelfCheck
// must be able to read its answer for the row to pass, and the answer row reads the score 92 from
// it.
const QByteArray kSelfCheckAnswer =
    R"({"pass":true,"checkedAt":"2026-12-15T06:00:00.000Z","healthScore":92,"accountsChecked":2,"checks":[]})";

}  // namespace

// Runs table-driven: Qt Test calls each _data slot once to build its rows, then the slot of the
// same name once per row. The rows hold the operation itself as a callable, so one short body
// serves many operations. All tests share the fake server in _rest: the wire tests look at what it
// recorded, the answer tests at how its reply was read, and the demo tests require that it
// recorded nothing.
class TstItemRequests final : public QObject {
    Q_OBJECT

    RestFixture _rest;
    // Builds a client pointed at the fake server, so it is called inside a test, after init() has
    // prepared the fixture. The language selects the wording of failures: the default "ru" is what
    // kUnexpectedRu and the time-out text rely on, and versionConflict also passes "en".
    std::shared_ptr<ApiClient> client(const char* language = "ru") {
        return ApiClient::create(_rest.server->baseUrl(), language, QStringLiteral("t0k"));
    }

    // Rows are filled by position, so the order of these columns must match the order of the
    // values streamed in items_data and selfCheckAndAssistant_data. It stands outside the private
    // slots, as Qt Test would otherwise run it as a test.
    static void requestColumns() {
        QTest::addColumn<Call>("call");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        // Written as readable text, not percent-encoded: a row can hold spaces, pipes and even an
        // "&" inside a value, as the unwatchSkin row does.
        QTest::addColumn<QString>("query");
        QTest::addColumn<QByteArray>("body");    // exact JSON text; empty: no body at all
        QTest::addColumn<QByteArray>("answer");  // empty: 204 without a body
    }

    // The shared body of the two wire tests. It reads only the call and the answer itself and
    // leaves the method, path, query and body to compareSentRow. A failing check returns from this
    // helper alone, not from the slot that called it, which does no harm while the slots do
    // nothing after it.
    void verifyRequestRow() {
        QFETCH(Call, call);
        QFETCH(QByteArray, answer);
        // Set before the call, because the request may reach the server as soon as the operation
        // starts. The answer is captured by value, so the handler does not depend on this
        // function's local variable.
        _rest.server->setFallback([answer](const RecordedRequest&) {
            return answer.isEmpty() ? Reply::empty(204) : Reply::raw(answer, 200, "application/json");
        });
        auto c = client();
        const auto out = settle(call(*c));
        // Checked ahead of the result, so that an operation that never finished is told apart from
        // one that finished with a failure.
        QVERIFY(out.done);
        // The row's answer must therefore be one the operation accepts, not just any text. That is
        // why the bulk-list rows answer with accountsTargeted: without that count the operation
        // fails even though the request was right.
        if (!out.ok()) QFAIL(qPrintable(failureSaid(out)));
        compareSentRow(*_rest.server);
    }

private Q_SLOTS:
    void initTestCase() { RestFixture::prepareOnce(); }
    // Qt Test calls init() and cleanup() around every data row, not once per slot, so no row sees
    // the requests or handlers of the row before it.
    void init() { _rest.fresh(); }
    void cleanup() {
        // The slot is shared beyond a single client, so it is emptied after every row. cleanup()
        // also runs when a check failed and the test returned early, which a clear at the end of
        // the test body would not.
        DemoTransportSlot::clear();
        _rest.done();
    }

    // ---- what goes on the wire ----

    void items_data() {
        requestColumns();
        // A QString copy of the name, needed because the query rows join it to literals with "+",
        // and two plain character pointers cannot be added.
        const QString redline = QString::fromUtf8(kItemRedline);
        QTest::newRow("getItems") << OP_CALL(c.getItems()) << QByteArray("GET") << "/items" << "" << QByteArray()
                                  << QByteArray(R"({"items":[]})");
        QTest::newRow("createItem for an account")
            << OP_CALL(c.createItem(QString("acc-1"), kItemRedline, 221000, 100)) << QByteArray("POST") << "/items" << ""
            << QByteArray(R"j({"marketHashName":"AK-47 | Redline (Field-Tested)","minPrice":221000,"undercutStep":100,"accountId":"acc-1"})j")
            << kItemAnswer;
        // With no account given, accountId is still written, as null. Leaving the key out would be
        // a different body and fail the row.
        QTest::newRow("createItem shared")
            << OP_CALL(c.createItem(std::nullopt, "Kilowatt Case", 5200, 10)) << QByteArray("POST") << "/items" << ""
            << QByteArray(R"({"marketHashName":"Kilowatt Case","minPrice":5200,"undercutStep":10,"accountId":null})")
            << kItemAnswer;
        QTest::newRow("updateItem, a whole policy")
            << OP_CALL(c.updateItem("it-1", itemWholePolicy())) << QByteArray("PUT") << "/items/it-1" << ""
            << QByteArray(R"({"minPrice":221000,"enabled":true,"frontVisibleCount":2,"purchasePrice":205000,)"
                          R"("holdBelowCost":true,"autoFloorEnabled":false,"autoBuyEnabled":true,"autoBuyMaxPrice":212000,)"
                          R"("thinMarketSpreadPct":4.5,"expectedVersion":7})")
            << kItemAnswer;
        QTest::newRow("updateItem, the clear flag beats the value")
            << OP_CALL(c.updateItem("it-1", itemClearedPurchase())) << QByteArray("PUT") << "/items/it-1" << ""
            << QByteArray(R"({"purchasePrice":null})") << kItemAnswer;
        QTest::newRow("updateItem, clear flags alone")
            << OP_CALL(c.updateItem("it-1", itemAllCleared())) << QByteArray("PUT") << "/items/it-1" << ""
            << QByteArray(R"({"enabled":false,"frontVisibleCount":null,"purchasePrice":null,"autoBuyMaxPrice":null,)"
                          R"("thinMarketSpreadPct":null})")
            << kItemAnswer;
        // A change with no fields set still sends a request with an empty object as its body. It
        // is neither skipped nor sent without a body.
        QTest::newRow("updateItem, nothing") << OP_CALL(c.updateItem("it-1", ItemSettingsChange{})) << QByteArray("PUT")
                                             << "/items/it-1" << "" << QByteArray("{}") << kItemAnswer;
        QTest::newRow("deleteItem answered 204") << OP_CALL(c.deleteItem("it-1")) << QByteArray("DELETE") << "/items/it-1"
                                                 << "" << QByteArray() << QByteArray();
        // Together with the row before it, shows that deleteItem does not depend on the answer's
        // content: a 204 without a body and an unrelated list both count as success.
        QTest::newRow("deleteItem answered with a list") << OP_CALL(c.deleteItem("it-1")) << QByteArray("DELETE")
                                                         << "/items/it-1" << "" << QByteArray() << QByteArray("[]");
        // The arguments put the initial price 236000 before the lowest price 221000, while the
        // body has them the other way round. Both are plain numbers, so a swap would compile; only
        // the compared text tells them apart. undercutStep 1 is not passed by the caller but is
        // expected in both bulk-list bodies.
        QTest::newRow("bulkListItem shared, every option")
            << OP_CALL(c.bulkListItem("RUB", 236000, kItemRedline, 221000, sharedListingScope(), 3, 2, 205000))
            << QByteArray("POST") << "/items/bulk-list" << ""
            << QByteArray(R"j({"marketHashName":"AK-47 | Redline (Field-Tested)","minPrice":221000,"undercutStep":1,)j"
                          R"("initialPrice":236000,"currency":"RUB","scope":{"type":"shared"},"quantity":3,)"
                          R"("frontVisibleCount":2,"purchasePrice":205000})")
            << QByteArray(R"({"accountsTargeted":2})");
        // Quantity, front copies and purchase price were not given, and here they are left out of
        // the body entirely instead of being written as null. The scope carries the account's id
        // only for the account kind.
        QTest::newRow("bulkListItem on one account")
            << OP_CALL(c.bulkListItem("USD", 31500, "Kilowatt Case", 29000, accountListingScope("acc-7f3a-usd")))
            << QByteArray("POST") << "/items/bulk-list" << ""
            << QByteArray(R"({"marketHashName":"Kilowatt Case","minPrice":29000,"undercutStep":1,"initialPrice":31500,)"
                          R"("currency":"USD","scope":{"type":"account","accountId":"acc-7f3a-usd"}})")
            << QByteArray(R"({"accountsTargeted":1})");
        QTest::newRow("setSkinSelling") << OP_CALL(c.setSkinSelling(kItemRedline, false)) << QByteArray("POST")
                                        << "/items/selling" << ""
                                        << QByteArray(R"j({"marketHashName":"AK-47 | Redline (Field-Tested)","selling":false})j")
                                        << QByteArray("{}");
        QTest::newRow("setSkinsSellingBulk")
            << OP_CALL(c.setSkinsSellingBulk(QStringList({kItemRedline, "Kilowatt Case"}), true)) << QByteArray("POST")
            << "/items/selling-bulk" << ""
            << QByteArray(R"j({"marketHashNames":["AK-47 | Redline (Field-Tested)","Kilowatt Case"],"selling":true})j")
            << QByteArray(R"({"skins":2})");
        QTest::newRow("setSkinsAggressiveSale")
            << OP_CALL(c.setSkinsAggressiveSale(QStringList({"Kilowatt Case"}), true)) << QByteArray("POST")
            << "/items/aggressive-sale" << "" << QByteArray(R"({"marketHashNames":["Kilowatt Case"],"aggressive":true})")
            << QByteArray(R"({"skins":1})");
        QTest::newRow("setSkinPurchasePrice")
            << OP_CALL(c.setSkinPurchasePrice(kItemRedline, 205000, "RUB")) << QByteArray("POST") << "/items/purchase-price" << ""
            << QByteArray(R"j({"marketHashName":"AK-47 | Redline (Field-Tested)","purchasePrice":205000,"currency":"RUB"})j")
            << QByteArray(R"({"updated":6})");
        QTest::newRow("getSuggestedFloor") << OP_CALL(c.getSuggestedFloor(kItemRedline, "RUB")) << QByteArray("GET")
                                           << "/items/suggested-floor" << "marketHashName=" + redline + "&currency=RUB"
                                           << QByteArray() << QByteArray(R"({"suggestedFloorMinor":219500,"basis":"медиана"})");
        QTest::newRow("getFloatPriceSuggestionMinor")
            << OP_CALL(c.getFloatPriceSuggestionMinor(kItemRedline, 0.1572, "RUB")) << QByteArray("GET")
            << "/items/float-price-suggestion" << "marketHashName=" + redline + "&floatValue=0.1572&currency=RUB"
            << QByteArray() << QByteArray(R"({"configured":false})");
        // The number 1 must go out as "1.0": a whole float keeps its decimal part in the query.
        QTest::newRow("float suggestion, a whole float")
            << OP_CALL(c.getFloatPriceSuggestionMinor("Kilowatt Case", 1, "USD")) << QByteArray("GET")
            << "/items/float-price-suggestion" << "marketHashName=Kilowatt Case&floatValue=1.0&currency=USD" << QByteArray()
            << QByteArray(R"({"configured":false})");
        // General number formatting would turn a value this small into exponent form, such as
        // 1.2e-05. The row holds the query to plain decimals.
        QTest::newRow("float suggestion, a tiny float in decimals")
            << OP_CALL(c.getFloatPriceSuggestionMinor("Kilowatt Case", 0.000012, "RUB")) << QByteArray("GET")
            << "/items/float-price-suggestion" << "marketHashName=Kilowatt Case&floatValue=0.000012&currency=RUB"
            << QByteArray() << QByteArray(R"({"configured":false})");
        QTest::newRow("getSuggestedDecoyCount")
            << OP_CALL(c.getSuggestedDecoyCount("Kilowatt Case")) << QByteArray("GET") << "/items/suggested-decoy-count"
            << "marketHashName=Kilowatt Case" << QByteArray()
            << QByteArray(R"({"suggestedFrontVisibleCount":null,"basis":"мало продаж","distinctCompetitorPrices":0,"recentSaleCount":1})");
        QTest::newRow("getItemFloat") << OP_CALL(c.getItemFloat("acc-1", "38571940021")) << QByteArray("GET")
                                      << "/accounts/acc-1/items/38571940021/float" << "" << QByteArray()
                                      << QByteArray(R"({"available":false})");
        QTest::newRow("getCopiesInfo") << OP_CALL(c.getCopiesInfo("acc-1", QStringList({"1", "2"}))) << QByteArray("POST")
                                       << "/accounts/acc-1/items/copies-info" << "" << QByteArray(R"({"assetIds":["1","2"]})")
                                       << QByteArray(R"({"items":{}})");
        // An empty list of copies is still asked about, with an empty array, instead of being
        // answered locally.
        QTest::newRow("getCopiesInfo of no copies")
            << OP_CALL(c.getCopiesInfo("acc-1", QStringList())) << QByteArray("POST") << "/accounts/acc-1/items/copies-info"
            << "" << QByteArray(R"({"assetIds":[]})") << QByteArray(R"({"items":{}})");
        // Used by both simulation rows, which differ only in the request: with the fourth argument
        // frontVisibleCount is written, without it the key is left out and not set to null.
        const QByteArray simulation = R"({"windowDays":14,"snapshotCount":40,"salesConsidered":12})";
        QTest::newRow("simulatePolicy with front copies")
            << OP_CALL(c.simulatePolicy(kItemRedline, 221000, 100, 2)) << QByteArray("POST") << "/items/simulate-policy" << ""
            << QByteArray(R"j({"marketHashName":"AK-47 | Redline (Field-Tested)","minPrice":221000,"undercutStep":100,"frontVisibleCount":2})j")
            << simulation;
        QTest::newRow("simulatePolicy without")
            << OP_CALL(c.simulatePolicy("Kilowatt Case", 5200, 10)) << QByteArray("POST") << "/items/simulate-policy" << ""
            << QByteArray(R"({"marketHashName":"Kilowatt Case","minPrice":5200,"undercutStep":10})") << simulation;
        QTest::newRow("exportItems") << OP_CALL(c.exportItems()) << QByteArray("GET") << "/items/export" << ""
                                     << QByteArray() << QByteArray(R"({"version":2,"items":[]})");
        QTest::newRow("importItems sends the backup unchanged")
            << OP_CALL(c.importItems(itemBackup())) << QByteArray("POST") << "/items/import" << ""
            << QByteArray(R"({"version":2,"items":[{"marketHashName":"Kilowatt Case","minPrice":5200}]})")
            << QByteArray(R"({"imported":1,"skipped":[]})");
        QTest::newRow("recordBuyIntent")
            << OP_CALL(c.recordBuyIntent(itemIntentFull())) << QByteArray("POST") << "/items/buy-intent" << ""
            << QByteArray(R"j({"marketHashName":"AK-47 | Redline (Field-Tested)","currency":"RUB","costMinor":205000,)j"
                          R"("saleMinor":236000,"netProfitMinor":21600,"percent":10.5,"holdingDays":7,"kind":"cycle"})")
            << QByteArray();
        // Pins both ways of leaving something out in a single body: holdingDays is null and kind
        // has no key. The four money and percent values stay as in the full intent.
        QTest::newRow("recordBuyIntent without holding days or kind")
            << OP_CALL(c.recordBuyIntent(itemIntentBare())) << QByteArray("POST") << "/items/buy-intent" << ""
            << QByteArray(R"j({"marketHashName":"AK-47 | Redline (Field-Tested)","currency":"RUB","costMinor":205000,)j"
                          R"("saleMinor":236000,"netProfitMinor":21600,"percent":10.5,"holdingDays":null})")
            << QByteArray();
        QTest::newRow("setBuyRowAnswer") << OP_CALL(c.setBuyRowAnswer("Kilowatt Case", QString("уже держу"))) << QByteArray("POST")
                                         << "/items/buy-row-answer" << ""
                                         << QByteArray(R"({"marketHashName":"Kilowatt Case","reason":"уже держу"})")
                                         << QByteArray(R"({"reason":"уже держу"})");
        // Clearing an answer is sent as reason null to the same path, not as a DELETE and not as a
        // body without the key.
        QTest::newRow("setBuyRowAnswer cleared") << OP_CALL(c.setBuyRowAnswer("Kilowatt Case", std::nullopt))
                                                 << QByteArray("POST") << "/items/buy-row-answer" << ""
                                                 << QByteArray(R"({"marketHashName":"Kilowatt Case","reason":null})")
                                                 << QByteArray(R"({"reason":null})");
        QTest::newRow("buyRowAnswers") << OP_CALL(c.buyRowAnswers()) << QByteArray("GET") << "/items/buy-row-answers" << ""
                                       << QByteArray() << QByteArray("{}");
        QTest::newRow("watchSkin") << OP_CALL(c.watchSkin(kItemRedline, 12.5)) << QByteArray("PUT") << "/items/watchlist" << ""
                                   << QByteArray(R"j({"marketHashName":"AK-47 | Redline (Field-Tested)","minPercent":12.5})j")
                                   << QByteArray("{}");
        // A whole percent is written as 15.0, in the same way as the whole float in the suggestion
        // query.
        QTest::newRow("watchSkin, a whole percent")
            << OP_CALL(c.watchSkin("Kilowatt Case", 15)) << QByteArray("PUT") << "/items/watchlist" << ""
            << QByteArray(R"({"marketHashName":"Kilowatt Case","minPercent":15.0})") << QByteArray("{}");
        // Unlike watchSkin, which sends the name in a body, this puts it in the query. The "&"
        // belongs to the name, so it has to be escaped when sent; otherwise the server would see
        // the name end at "(Foil) " and a second parameter begin.
        QTest::newRow("unwatchSkin") << OP_CALL(c.unwatchSkin("Sticker | Crown (Foil) & co")) << QByteArray("DELETE")
                                     << "/items/watchlist" << "name=Sticker | Crown (Foil) & co" << QByteArray()
                                     << QByteArray("{}");
    }
    void items() { verifyRequestRow(); }

    void selfCheckAndAssistant_data() {
        requestColumns();
        QTest::newRow("runSelfCheck") << OP_CALL(c.runSelfCheck()) << QByteArray("POST") << "/accounts/self-check" << ""
                                      << QByteArray() << kSelfCheckAnswer;
        QTest::newRow("explainLine") << OP_CALL(c.explainLine("Цена снижена до 2 339 ₽ & конкурент")) << QByteArray("GET")
                                     << "/oracle/explain-line" << "text=Цена снижена до 2 339 ₽ & конкурент"
                                     << QByteArray() << QByteArray("{}");
        // One character over the limit, so exactly one is cut. The Cyrillic letter takes two bytes
        // in UTF-8, which makes the kept text 4000 bytes: the row would fail if the limit counted
        // bytes instead of characters.
        QTest::newRow("explainLine cuts at 2000")
            << OP_CALL(c.explainLine(QString(2001, QChar(u'я')))) << QByteArray("GET") << "/oracle/explain-line"
            << "text=" + QString(2000, QChar(u'я')) << QByteArray() << QByteArray("{}");
        QTest::newRow("oracleMissesFull") << OP_CALL(c.oracleMissesFull()) << QByteArray("GET") << "/oracle/misses" << ""
                                          << QByteArray() << QByteArray("{}");
        QTest::newRow("oracleSchedules") << OP_CALL(c.oracleSchedules()) << QByteArray("GET") << "/oracle/schedules" << ""
                                         << QByteArray() << QByteArray("{}");
        QTest::newRow("oracleScheduleAdd")
            << OP_CALL(c.oracleScheduleAdd("сколько я заработал за вчера", "09:00", "mon,tue")) << QByteArray("POST")
            << "/oracle/schedules" << ""
            << QByteArray(R"({"question":"сколько я заработал за вчера","time":"09:00","days":"mon,tue"})")
            << QByteArray(R"({"schedule":{"id":"sch-40","question":"сколько я заработал за вчера","time":"09:00"}})");
    }
    void selfCheckAndAssistant() { verifyRequestRow(); }

    // Ids of any content fill exactly their one segment.
    void idsFillOneSegment_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("encoded");
        QTest::newRow("slash") << "a/b" << "a%2Fb";
        QTest::newRow("query and fragment marks") << "a?b#c" << "a%3Fb%23c";
        // The percent sign in the id must itself become %25, and only once. Escaping the text a
        // second time would turn the colon's %3A into %253A.
        QTest::newRow("percent and colon") << "50%:x" << "50%25%3Ax";
        QTest::newRow("blank") << "a b" << "a%20b";
        // Each of the four letters takes two bytes in UTF-8, so the expected segment has eight
        // escapes.
        QTest::newRow("cyrillic") << "счёт" << "%D1%81%D1%87%D1%91%D1%82";
        // Dot segments would be read as folders on the way: such a path is not sent at all.
        QTest::newRow("parent folder") << ".." << QString();
    }
    void idsFillOneSegment() {
        QFETCH(QString, id);
        QFETCH(QString, encoded);
        // An empty object is enough here although updateItem needs an item in its answer: when a
        // path is expected, only the request is checked and the outcome is ignored.
        _rest.server->setFallback([](const RecordedRequest&) { return Reply::json(Json::object()); });
        auto c = client();
        const std::vector<std::pair<Call, QString>> ops{
            {Call([id](ApiClient& a) { return dropResult(a.updateItem(id, ItemSettingsChange{})); }), "/items/%1"},
            {Call([id](ApiClient& a) { return dropResult(a.deleteItem(id)); }), "/items/%1"},
            {Call([id](ApiClient& a) { return dropResult(a.getItemFloat(id, id)); }), "/accounts/%1/items/%1/float"},
            {Call([id](ApiClient& a) { return dropResult(a.getCopiesInfo(id, {})); }), "/accounts/%1/items/copies-info"},
        };
        for (const auto& [call, pattern] : ops) {
            // The same server takes all four operations in turn, so the list is emptied first;
            // otherwise the count of one below would hold for the first operation only.
            _rest.server->clearRequests();
            const auto out = settle(call(*c));
            if (encoded.isEmpty()) {
                // Checked after the call has settled. The failure must still be an ApiException,
                // so a caller handles a refused id like any other failed operation.
                QVERIFY(_rest.server->requests().empty());
                QVERIFY(out.failure<ApiException>());
                continue;
            }
            QTRY_COMPARE(int(_rest.server->requests().size()), 1);
            // One arg() call replaces every %1 in the pattern, which fills both segments of the
            // float path. The escapes it inserts, such as %2F, are not looked at again because no
            // second arg() follows.
            QCOMPARE(_rest.server->last().path, pattern.arg(encoded));
        }
    }

    // ---- how answers read ----

    // shown "!unexpected": the unexpected-answer failure, reported without a status.
    void answersRead_data() {
        QTest::addColumn<TextCall>("call");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("shown");
        // The call is built once and reused by the rows after it, which vary just the answer. The
        // text lists the two counts in the order unlisted, failed, so "3 1" also shows that they
        // are not swapped.
        const auto selling = OP_TEXT(c.setSkinSelling("x", true), QString("%1 %2").arg(v.unlisted).arg(v.failed));
        QTest::newRow("selling, empty") << selling << QByteArray("{}") << "0 0";
        QTest::newRow("selling, nulls") << selling << QByteArray(R"({"unlisted":null,"failed":null})") << "0 0";
        QTest::newRow("selling, counts") << selling << QByteArray(R"({"unlisted":3,"failed":1})") << "3 1";
        const auto bulk = OP_TEXT(c.setSkinsSellingBulk({"x"}, true), QString::number(v));
        QTest::newRow("bulk selling, empty") << bulk << QByteArray("{}") << "0";
        // This count is strict: 2.5 is no whole number and makes the whole answer unexpected. The
        // aggressive-sale count, read from the same "skins" key, is cut instead, so 2.7 gives 2.
        // The two readings differ and must not be merged into one helper without changing a row.
        QTest::newRow("bulk selling, a real") << bulk << QByteArray(R"({"skins":2.5})") << "!unexpected";
        const auto aggressive = OP_TEXT(c.setSkinsAggressiveSale({"x"}, true), QString::number(v));
        QTest::newRow("aggressive, empty") << aggressive << QByteArray("{}") << "0";
        QTest::newRow("aggressive, a real is cut") << aggressive << QByteArray(R"({"skins":2.7})") << "2";
        QTest::newRow("aggressive, a text") << aggressive << QByteArray(R"({"skins":"2"})") << "!unexpected";
        const auto purchase = OP_TEXT(c.setSkinPurchasePrice("x", 1, "RUB"), QString::number(v));
        QTest::newRow("purchase price, empty") << purchase << QByteArray("{}") << "0";
        const auto bulkList = OP_TEXT(c.bulkListItem("RUB", 2, "x", 1, sharedListingScope()), QString::number(v));
        // Here an absent count is a failure, while the selling, aggressive and purchase-price
        // counts read an empty object as 0.
        QTest::newRow("bulk list, no count") << bulkList << QByteArray("{}") << "!unexpected";
        const auto floor = OP_TEXT(c.getSuggestedFloor("x", "RUB"), itemNumber(v.floorMinor) + "|" + v.basis);
        QTest::newRow("floor, none") << floor << QByteArray(R"({"suggestedFloorMinor":null,"basis":"мало продаж"})")
                                     << "none|мало продаж";
        QTest::newRow("floor, missing basis") << floor << QByteArray(R"({"suggestedFloorMinor":100})") << "!unexpected";
        const auto byFloat = OP_TEXT(c.getFloatPriceSuggestionMinor("x", 0.2, "RUB"), itemNumber(v));
        // The configured flag is looked at before the suggestion, so the price 231400 beside it is
        // not used.
        QTest::newRow("float, not configured though suggested")
            << byFloat << QByteArray(R"({"configured":false,"suggestion":{"suggestedPriceMinor":231400}})") << "none";
        // The text "true" does not count as true. It reads as not configured and gives "none"
        // instead of failing.
        QTest::newRow("float, configured as a text")
            << byFloat << QByteArray(R"({"configured":"true","suggestion":{"suggestedPriceMinor":231400}})") << "none";
        QTest::newRow("float, no suggestion") << byFloat << QByteArray(R"({"configured":true,"suggestion":null})") << "none";
        QTest::newRow("float, suggested")
            << byFloat << QByteArray(R"({"configured":true,"suggestion":{"suggestedPriceMinor":231400}})") << "231400";
        // Once configured and suggested, the price is strict: 2314.5 is neither rounded nor cut,
        // and a suggestion without a price fails as well. Only a null suggestion means "none".
        QTest::newRow("float, a real price")
            << byFloat << QByteArray(R"({"configured":true,"suggestion":{"suggestedPriceMinor":2314.5}})") << "!unexpected";
        QTest::newRow("float, a suggestion without price")
            << byFloat << QByteArray(R"({"configured":true,"suggestion":{}})") << "!unexpected";
        // The two texts fill %1 and %2 in one call, then the numbers take %3 and %4. The count is
        // shown through itemNumber because it may be absent, as in the request row where it is
        // null.
        const auto decoy = OP_TEXT(c.getSuggestedDecoyCount("x"), QString("%1|%2|%3|%4")
                                                                     .arg(itemNumber(v.frontVisibleCount), v.basis)
                                                                     .arg(v.distinctCompetitorPrices)
                                                                     .arg(v.recentSaleCount));
        QTest::newRow("decoy, full")
            << decoy
            << QByteArray(R"({"suggestedFrontVisibleCount":2,"basis":"b","distinctCompetitorPrices":9,"recentSaleCount":23})")
            << "2|b|9|23";
        QTest::newRow("decoy, without sales") << decoy
                                              << QByteArray(R"({"basis":"b","distinctCompetitorPrices":9})")
                                              << "!unexpected";
        const auto copies = OP_TEXT(c.getCopiesInfo("acc-1", {"1", "2"}), itemCopies(v));
        QTest::newRow("copies, by asset id")
            << copies << QByteArray(R"({"items":{"2":{"available":false},"1":{"available":true}}})") << "1+,2-";
        // One bad entry spoils the whole answer; the copy is not skipped and the rest kept. The
        // import list behaves the same way for a number among its names.
        QTest::newRow("copies, a value that is no object") << copies << QByteArray(R"({"items":{"1":5}})") << "!unexpected";
        QTest::newRow("copies, a list") << copies << QByteArray(R"({"items":[]})") << "!unexpected";
        const auto imported = OP_TEXT(c.importItems(Json::object()), QString::number(v.imported) + "|" + v.skipped.join(','));
        QTest::newRow("import") << imported << QByteArray(R"({"imported":2,"skipped":["Kilowatt Case"]})")
                                << "2|Kilowatt Case";
        QTest::newRow("import, a number skipped") << imported << QByteArray(R"({"imported":2,"skipped":["a",3]})")
                                                  << "!unexpected";
        QTest::newRow("import, without skipped") << imported << QByteArray(R"({"imported":2})") << "!unexpected";
        const auto created = OP_TEXT(c.createItem(std::nullopt, "x", 1, 1), v.id + "|" + QString::number(v.version));
        QTest::newRow("created item") << created << kItemAnswer << "it-1|8";
        QTest::newRow("created item at the top level")
            << created
            << QByteArray(R"({"id":"it-1","marketHashName":"x","minPrice":1,"undercutStep":1,"enabled":true})")
            << "!unexpected";
        const auto updated = OP_TEXT(c.updateItem("it-1", ItemSettingsChange{}), QString::number(v.version));
        QTest::newRow("updated item") << updated << kItemAnswer << "8";
        QTest::newRow("updated, no item") << updated << QByteArray(R"({"ok":true})") << "!unexpected";
        const auto items = OP_TEXT(c.getItems(), QString::number(v.size()));
        QTest::newRow("items, an element that is no object") << items << QByteArray(R"({"items":[1]})") << "!unexpected";
        QTest::newRow("items, missing") << items << QByteArray("{}") << "!unexpected";
        // There is no value to show, so only success or failure matters. Unlike deleteItem and
        // recordBuyIntent, this operation needs an answer body, and a 204 counts as unexpected.
        const auto watch = OP_DONE(c.watchSkin("x", 1));
        QTest::newRow("watch answered 204") << watch << QByteArray() << "!unexpected";
        // An absent reason and a null one both read as no answer; a number is refused instead of
        // being turned into text.
        const auto reason = OP_TEXT(c.setBuyRowAnswer("x", QString("y")), orNone(v));
        QTest::newRow("row answer, null") << reason << QByteArray(R"({"reason":null})") << "<none>";
        QTest::newRow("row answer, missing") << reason << QByteArray("{}") << "<none>";
        QTest::newRow("row answer, a number") << reason << QByteArray(R"({"reason":5})") << "!unexpected";
        const auto exported = OP_TEXT(c.exportItems(), QString::fromUtf8(dumpJson(v)));
        // Key b stays ahead of a, and 2.0 keeps its decimal part. Sorting the keys or rewriting
        // numbers would change the backup, which importItems is expected to send back unchanged.
        QTest::newRow("export as it came") << exported << QByteArray(R"({"b":1,"a":[2.0]})") << R"({"b":1,"a":[2.0]})";
        const auto selfCheck = OP_TEXT(c.runSelfCheck(), QString::number(v.healthScore()));
        QTest::newRow("self-check") << selfCheck << kSelfCheckAnswer << "92";
        QTest::newRow("self-check without pass")
            << selfCheck << QByteArray(R"({"checkedAt":"x","healthScore":92,"accountsChecked":2,"checks":[]})")
            << "!unexpected";
        // The word "none" can come from two places. In the first row, "Цена снижена|none", the
        // explanation exists and its action() reads "none" because the answer gives no action. In
        // the other two rows there is no explanation at all, and the fallback here supplies the
        // whole text.
        const auto explain = OP_TEXT(c.explainLine("x"), v ? QString(v->title() + "|" + v->action()) : QStringLiteral("none"));
        QTest::newRow("explanation") << explain << QByteArray(R"({"explanation":{"title":"Цена снижена"}})")
                                     << "Цена снижена|none";
        QTest::newRow("explanation, a text") << explain << QByteArray(R"({"explanation":"Цена снижена"})") << "none";
        QTest::newRow("explanation, missing") << explain << QByteArray("{}") << "none";
        const auto schedules = OP_TEXT(c.oracleSchedules(), QString("%1 %2 %3")
                                                                .arg(v.max)
                                                                .arg(v.schedules.size())
                                                                .arg(v.telegramLinked ? 1 : 0));
        // The limit falls back to 5 when the answer does not give one, while the list is empty and
        // the link flag false.
        QTest::newRow("schedules, empty") << schedules << QByteArray("{}") << "5 0 0";
        QTest::newRow("schedules, max cut") << schedules
                                            << QByteArray(R"({"max":3.9,"schedules":[{"id":"s"}],"telegramLinked":true})")
                                            << "3 1 1";
        const auto misses = OP_TEXT(c.oracleMissesFull(), QString("%1 %2 %3")
                                                              .arg(v.misses.size())
                                                              .arg(v.proposals.size())
                                                              .arg(v.taught));
        QTest::newRow("misses, empty") << misses << QByteArray("{}") << "0 0 0";
        // Of the three proposals only the first has both text and command; the second lacks the
        // command and the third is no object. Both are dropped without failing the answer, and
        // taught 4.5 is cut to 4, which gives "1 1 4".
        QTest::newRow("misses, proposals need both texts")
            << misses
            << QByteArray(R"({"misses":[{"text":"скока"}],"proposals":[{"text":"a","command":"b"},{"text":"a"},7],"taught":4.5})")
            << "1 1 4";
        const auto added = OP_TEXT(c.oracleScheduleAdd("q", "09:00", "mon"), v.id);
        QTest::newRow("schedule added") << added << QByteArray(R"({"schedule":{"id":"sch-40"}})") << "sch-40";
        QTest::newRow("schedule added, none named") << added << QByteArray(R"({"ok":true})") << "!unexpected";
        // A time of the wrong type fails the answer even though the id, the only part shown, is
        // readable. The row before it without a time passes, so the time may be absent but not a
        // number.
        QTest::newRow("schedule added, time a number")
            << added << QByteArray(R"({"schedule":{"id":"sch-40","time":9}})") << "!unexpected";
    }
    void answersRead() {
        QFETCH(TextCall, call);
        QFETCH(QByteArray, answer);
        QFETCH(QString, shown);
        _rest.server->setFallback([answer](const RecordedRequest&) {
            return answer.isEmpty() ? Reply::empty(204) : Reply::raw(answer, 200, "application/json");
        });
        auto c = client();
        const auto out = settle(call(*c));
        QVERIFY(out.done);
        if (shown == QLatin1String("!unexpected")) {
            QVERIFY(out.failure<ApiException>());
            QCOMPARE(out.failure<ApiException>()->message(), kUnexpectedRu);
            // The server did answer, with 200 or 204, yet the failure carries no status. Callers
            // can thus tell an unreadable answer from a refusal, such as the 409 in
            // versionConflict.
            QVERIFY(!out.failure<ApiException>()->statusCode());
            return;
        }
        if (!out.ok()) QFAIL(qPrintable(failureSaid(out)));
        // The value is read only after ok() has held, since a failed outcome has none to show.
        QCOMPARE(*out.value, shown);
    }

    // A policy changed elsewhere: the coded failure with its own text, in either language.
    void versionConflict_data() {
        QTest::addColumn<QByteArray>("language");
        QTest::addColumn<QString>("text");
        QTest::newRow("ru") << QByteArray("ru") << "Политика была изменена в другом месте — обновите экран и повторите";
        QTest::newRow("en") << QByteArray("en") << "The policy was changed elsewhere — refresh the screen and try again";
    }
    void versionConflict() {
        QFETCH(QByteArray, language);
        QFETCH(QString, text);
        // The server's own message is in English and names the version. The test expects the
        // client's text for the code version_conflict instead, so the message must not reach the
        // user in either language.
        _rest.server->answerJson("PUT", "/items/it-1",
                                 Json{{"error", "version_conflict"}, {"message", "Item version 7 is stale"}}, 409);
        // The client is a temporary here. It lives until the end of the full statement, so it
        // outlasts the wait in settle() but is gone by the checks below, which use only the
        // outcome.
        const auto out = settle(client(language.constData())->updateItem("it-1", itemWholePolicy()));
        const auto coded = out.failure<ApiCodedException>();
        QVERIFY(coded);
        QCOMPARE(coded->errorCode(), QString("version_conflict"));
        QCOMPARE(coded->message(), text);
        QCOMPARE(coded->statusCode().value_or(0), 409);
    }

    // The buy intent is a note for the server: it is sent only when complete and never fails.
    void buyIntentNeverFails_data() {
        QTest::addColumn<QString>("missing");  // the field the recommendation lacks; empty: none
        QTest::addColumn<int>("reply");        // 0: dropped connection; else the status
        QTest::addColumn<int>("sent");
        // The rows lacking a field use a server that would answer 200, so a count of 0 comes from
        // the client holding the intent back and not from a failing server.
        QTest::newRow("no profit") << "netProfitMinor" << 200 << 0;
        QTest::newRow("no cost") << "unitCostMinor" << 200 << 0;
        QTest::newRow("no sale") << "expectedSaleMinor" << 200 << 0;
        QTest::newRow("no currency") << "currency" << 200 << 0;
        QTest::newRow("no percent") << "lisSkinsNetProfitPercent" << 200 << 0;
        QTest::newRow("refused") << "" << 500 << 1;
        // A 428 asks for a confirmation code, but for this note it is swallowed like any other
        // refusal: the outcome is ok after the one request.
        QTest::newRow("step-up asked") << "" << 428 << 1;
        QTest::newRow("dropped") << "" << 0 << 1;
        QTest::newRow("answered with a list") << "" << 200 << 1;
    }
    void buyIntentNeverFails() {
        QFETCH(QString, missing);
        QFETCH(int, reply);
        QFETCH(int, sent);
        BuyRecommendation r = itemIntentFull();
        if (missing == "netProfitMinor") r.netProfitMinor.reset();
        if (missing == "unitCostMinor") r.unitCostMinor.reset();
        if (missing == "expectedSaleMinor") r.expectedSaleMinor.reset();
        if (missing == "currency") r.currency.reset();
        if (missing == "lisSkinsNetProfitPercent") r.lisSkinsNetProfitPercent.reset();
        // Reply 200 gives a list where an object might be expected, to show that the answer's
        // shape does not matter either. The other statuses share one error body, so the 500 and
        // 428 rows differ by status alone.
        _rest.server->setFallback([reply](const RecordedRequest&) {
            if (reply == 0) return Reply::dropConnection();
            if (reply == 200) return Reply::raw("[]", 200, "application/json");
            return Reply::json(Json{{"error", "confirmation_required"}, {"message", "Нужен код"}}, reply);
        });
        const auto out = settle(client()->recordBuyIntent(r));
        // Holds for an incomplete intent too: not sending it is reported as success, so callers
        // cannot learn from the outcome whether the note went out.
        QVERIFY(out.ok());
        QTRY_COMPARE(int(_rest.server->requests().size()), sent);
    }

    // The reads and sends that wait longer or shorter than the default 40 s, run faster, all at
    // once: each fails with the time-out, none before its time, in the order of their times.
    void receiveTimeouts() {
        // Turns the 20, 40 and 90 second limits into 0.4, 0.8 and 1.8 seconds. Since the calls
        // overlap, the test takes about as long as the longest one, not the 3.8 seconds of all
        // four together.
        constexpr double kScale = 0.02;
        QtHttpTransport::setTimeScaleForTests(kScale, 1.0);  // connecting and sending keep their real time-outs
        _rest.server->setFallback([](const RecordedRequest&) { return Reply::hangUp(); });
        auto c = client();
        QElapsedTimer timer;
        // Started before the first call goes out, so the time it shows is never less than what any
        // of the calls has waited.
        timer.start();
        TimeoutRace race;
        race.add("float of a copy", 20, dropResult(c->getItemFloat("acc-1", "1")));
        race.add("default", 40, dropResult(c->getItems()));
        race.add("copies info", 40, dropResult(c->getCopiesInfo("acc-1", {"1"})));
        // The self-check has the longest limit, so it must be the last to fail. A limit that fell
        // back to the default would end it beside the two calls of 40 seconds.
        race.add("self-check", 90, dropResult(c->runSelfCheck()));
        race.waitInOrder(timer);
        race.verifyTimedOut(kScale, "Время ожидания истекло — сервер не ответил вовремя, повторите попытку",
                            "float of a copy", "self-check");
    }

    // Every GET of these operations reads its demo answer, and so does every POST that only reads;
    // nothing reaches the network.
    void demoAnswersRead_data() {
        // There is no answer column as in answersRead_data: the answers come from the demo data,
        // so the shown texts change whenever that data does.
        QTest::addColumn<TextCall>("call");
        QTest::addColumn<QString>("shown");
        QTest::newRow("items") << OP_TEXT(c.getItems(), QString::number(v.size())) << "3";
        QTest::newRow("suggested floor") << OP_TEXT(c.getSuggestedFloor(kItemRedline, "RUB"), itemNumber(v.floorMinor))
                                         << "219500";
        QTest::newRow("float price") << OP_TEXT(c.getFloatPriceSuggestionMinor(kItemRedline, 0.1572, "RUB"), itemNumber(v))
                                     << "231400";
        QTest::newRow("decoy count") << OP_TEXT(c.getSuggestedDecoyCount(kItemRedline), itemNumber(v.frontVisibleCount))
                                     << "2";
        QTest::newRow("float of a copy")
            << OP_TEXT(c.getItemFloat("acc-7f3a-main", "38571940021"), QString::number(v.paintSeed.value_or(0))) << "661";
        // exportItems gives raw JSON, so the row reaches for "items" itself. It counts 3, the same
        // as the items row above.
        QTest::newRow("export") << OP_TEXT(c.exportItems(), QString::number(v.at("items").size())) << "3";
        QTest::newRow("buy-row answers") << OP_TEXT(c.buyRowAnswers(), QString::number(v.at("answers").size())) << "2";
        QTest::newRow("explain line") << OP_TEXT(c.explainLine("Бот снизил цену"), v ? v->action() : QString("none"))
                                      << "open_item";
        QTest::newRow("misses") << OP_TEXT(c.oracleMissesFull(), QString::number(v.misses.size())) << "3";
        QTest::newRow("schedules") << OP_TEXT(c.oracleSchedules(), QString::number(v.schedules.size())) << "2";
        // The copies are the account's inventory's: a copy the story has a float for reads it, the
        // skin's locked copies are its last ones, an id the account does not hold is left out.
        QTest::newRow("copies of the main account")
            << OP_TEXT(c.getCopiesInfo("acc-7f3a-main", {"38571940021", "38571945512", "38571945980", "38571960077", "1"}),
                       copiesText(v))
            << "38571940021 free 0.1572/661; 38571945512 free FT; 38571945980 locked FT; 38571960077 free 0.008314/412";
        QTest::newRow("copies of the watched account")
            << OP_TEXT(c.getCopiesInfo("acc-dn-shared", {"38573010001", "38573010006"}), copiesText(v))
            << "38573010001 free FT; 38573010006 free FT";
        QTest::newRow("copies of a case") << OP_TEXT(c.getCopiesInfo("acc-7f3a-cases", {"38572110001"}), copiesText(v))
                                          << "38572110001 free no float";
        // The id is one the main account holds, as the rows above show. Asked of a different
        // account it gives an empty map and no failure, so the account in the path matters and not
        // just the id.
        QTest::newRow("copies of another account's ids")
            << OP_TEXT(c.getCopiesInfo("acc-7f3a-usd", {"38571940021"}), QString::number(v.size())) << "0";
        // The self-check finds what the health answer lists, over every account.
        QTest::newRow("self-check")
            << OP_TEXT(c.runSelfCheck(), QStringLiteral("%1 %2 %3 %4")
                                             .arg(v.pass() ? "pass" : "issues")
                                             .arg(v.healthScore())
                                             .arg(v.accountsChecked())
                                             .arg(v.checks().size()))
            << "issues 72 5 4";
    }
    // A POST that changes something stays refused in the demo's own words: signing out everywhere,
    // a purchase price, the pay password's check (a transfer), a copies request sent as a change.
    void demoRefusesChangesInItsWords() {
        // The demo client gets the address of the real fake server, so a request slipping past the
        // demo transport would be recorded and caught by the count at the end.
        auto demo = demoClient(_rest.server->baseUrl());
        const QString said = QStringLiteral("Это демо на выдуманных данных: изменения не сохраняются.");
        const auto everywhere = settle(demo->logoutAll());
        const auto price = settle(demo->setSkinPurchasePrice(kItemRedline, 120000, "RUB"));
        const auto check = settle(demo->checkPayPassword("acc-7f3a-main"));
        // A POST to this same path is answered by the demo, as the copies rows show. With DELETE
        // it must be refused, so the method counts and not the path alone.
        const auto put = settle(demo->sendJson("DELETE", "/accounts/acc-7f3a-main/items/copies-info", Json::object()));
        // Only the start is compared, because failureSaid may add something after the message. The
        // same text is passed on so that a failing check prints what was really said.
        QVERIFY2(failureSaid(everywhere).startsWith(said), qPrintable(failureSaid(everywhere)));
        QVERIFY2(failureSaid(price).startsWith(said), qPrintable(failureSaid(price)));
        QVERIFY2(failureSaid(check).startsWith(said), qPrintable(failureSaid(check)));
        QVERIFY2(failureSaid(put).startsWith(said), qPrintable(failureSaid(put)));
        QCOMPARE(int(_rest.server->requests().size()), 0);
    }
    void demoAnswersRead() {
        QFETCH(TextCall, call);
        QFETCH(QString, shown);
        auto demo = demoClient(_rest.server->baseUrl());
        const auto out = settle(call(*demo));
        if (!out.ok()) QFAIL(qPrintable(failureSaid(out)));
        QCOMPARE(*out.value, shown);
        // Checked for every row, so a demo answer that was right but came by way of the server
        // would still fail.
        QCOMPARE(int(_rest.server->requests().size()), 0);
    }
};

// The class carries Q_OBJECT and is defined in a .cpp file, so the .moc include after it is
// required. It must stay below the class, whose full definition it needs.
QUANDREL_TEST(TstItemRequests);
#include "tst_item_requests.moc"
