// The skins the bot trades for the user, under "/items": tracked items and their policies,
// selling switches, purchase prices, suggestions for a new policy, single copies, the policy
// simulation, the backup of all policies, buy intents and buy-row answers, and the watchlist.
#include <charconv>
#include <cmath>

#include "services/api_client.h"
#include "services/api_client_routines.h"

namespace quandrel {
namespace {

using namespace apiRoutines;

// A single copy's float may wait this long; the copies' details take the usual 40 s, stated so.
constexpr std::chrono::milliseconds kItemFloatReceive = 20s;
constexpr std::chrono::milliseconds kCopiesInfoReceive = 40s;

// Shared by updateItem and deleteItem, so both address an item in the same way.
QString itemPath(const QString& itemId) { return QStringLiteral("/items/") + ApiClient::segment(itemId); }

// The item sits one level down, under "item". Creating and updating both answer in this shape and
// share this reader.
TrackedItem itemOf(const Json& o) { return TrackedItem::fromJson(jr::reqObject(o, "item")); }

// A count that is 0 when missing or null; a real number in its place fails the reading.
qint64 wholeOrZero(const Json& o, const char* key) { return jr::optInt(o, key).value_or(0); }

// Nothing comes back when "configured" is not true, even if a suggestion is present, and also when
// there is no suggestion object. So {"configured":true,"suggestion":{"suggestedPriceMinor":1250}}
// gives 1250, while the same answer with configured false gives nothing.
std::optional<qint64> floatSuggestionOf(const Json& o) {
    if (!jr::trueOnly(o, "configured")) return std::nullopt;
    const Json* suggestion = jr::optObject(o, "suggestion");
    if (!suggestion) return std::nullopt;
    // Once a suggestion exists its price is required: reqInt is used and not optInt, so a missing
    // price is not mistaken for "no suggestion".
    return jr::reqInt(*suggestion, "suggestedPriceMinor");
}

QMap<QString, AssetCopyInfo> copiesOf(const Json& o) {
    QMap<QString, AssetCopyInfo> out;
    const Json& items = jr::reqObject(o, "items");
    // Explicit iterators are needed because a range-based for over a JSON object yields just the
    // values, and the key is the id under which the copy is stored. An empty object gives an empty
    // map.
    for (auto it = items.begin(); it != items.end(); ++it) {
        out.insert(QString::fromStdString(it.key()), AssetCopyInfo::fromJson(jr::elementObject(it.value(), "items")));
    }
    return out;
}

ItemsImportResult importOf(const Json& o) {
    ItemsImportResult r;
    r.imported = jr::reqInt(o, "imported");
    for (const Json& name : jr::reqArray(o, "skipped")) {
        // One element that is not a text fails the whole reading, so no half-filled result with a
        // count but a shortened list can reach the caller.
        if (!name.is_string()) throw JsonReadError("skipped: element is not a text");
        r.skipped << toQString(name);
    }
    return r;
}

// Nothing unless the recommendation names its cost, sale, profit, currency and percent.
std::optional<Json> buyIntentBody(const BuyRecommendation& r) {
    // These tests ask whether a value is present, not whether it is above zero: a net profit of 0
    // passes. They also guard the dereferences below, so a field that becomes required there must
    // be added here too.
    if (!r.unitCostMinor || !r.expectedSaleMinor || !r.netProfitMinor || !r.currency || !r.lisSkinsNetProfitPercent)
        return std::nullopt;
    Json body = Json::object();
    body["marketHashName"] = fromQString(r.marketHashName);
    body["currency"] = fromQString(*r.currency);
    body["costMinor"] = *r.unitCostMinor;
    body["saleMinor"] = *r.expectedSaleMinor;
    body["netProfitMinor"] = *r.netProfitMinor;
    body["percent"] = *r.lisSkinsNetProfitPercent;
    // Two kinds of absence are used on purpose of the body's shape: unknown holding days are sent
    // as null, while a missing kind leaves its key out altogether.
    body["holdingDays"] = r.holdingDays ? Json(*r.holdingDays) : Json(nullptr);
    if (r.bestKind) body["kind"] = fromQString(*r.bestKind);
    return body;
}

}  // namespace

QCoro::Task<std::vector<TrackedItem>> ApiClient::getItems() {
    co_return co_await run(request("GET", QStringLiteral("/items")), readTrackedItemsAnswer);
}

// The price and the step go out as given, without a check here, and the result is the item as the
// server answers it, not a copy of what was sent.
QCoro::Task<TrackedItem> ApiClient::createItem(std::optional<QString> accountId, QString marketHashName,
                                               qint64 minPrice, qint64 undercutStep) {
    Json body = Json::object();
    body["marketHashName"] = fromQString(marketHashName);
    body["minPrice"] = minPrice;
    body["undercutStep"] = undercutStep;
    // No account is stated openly as null instead of being left out, unlike the optional numbers
    // of bulkListItem.
    body["accountId"] = accountId ? fromQString(*accountId) : Json(nullptr);
    co_return co_await run(withBody("POST", QStringLiteral("/items"), body), itemOf);
}

// The change object alone decides which settings the body holds; nothing is added or filled in
// here, and the result is read from the answer.
QCoro::Task<TrackedItem> ApiClient::updateItem(QString itemId, ItemSettingsChange change) {
    HttpRequest req = withBody("PUT", itemPath(itemId), change.toJson());
    co_return co_await run(std::move(req), itemOf);
}

QCoro::Task<> ApiClient::deleteItem(QString itemId) { co_await direct(request("DELETE", itemPath(itemId))); }

QCoro::Task<qint64> ApiClient::bulkListItem(QString currency, qint64 initialPrice, QString marketHashName,
                                            qint64 minPrice, Json scope, std::optional<qint64> quantity,
                                            std::optional<qint64> frontVisibleCount,
                                            std::optional<qint64> purchasePrice) {
    Json body = Json::object();
    body["marketHashName"] = fromQString(marketHashName);
    body["minPrice"] = minPrice;
    // The step is fixed at 1 here, whereas createItem and simulatePolicy take it from their
    // caller.
    body["undercutStep"] = 1;
    body["initialPrice"] = initialPrice;
    body["currency"] = fromQString(currency);
    // The scope is placed in the body as it comes, so its shape is a matter between the caller and
    // the server.
    body["scope"] = std::move(scope);
    // The three optional numbers are tested for presence, so a quantity of 0 is sent as 0 and only
    // an absent one drops its key.
    if (quantity) body["quantity"] = *quantity;
    if (frontVisibleCount) body["frontVisibleCount"] = *frontVisibleCount;
    if (purchasePrice) body["purchasePrice"] = *purchasePrice;
    // The number returned counts accounts, not copies listed.
    co_return co_await run(withBody("POST", QStringLiteral("/items/bulk-list"), body),
                           [](const Json& o) { return jr::reqInt(o, "accountsTargeted"); });
}

QCoro::Task<SkinSellingResult> ApiClient::setSkinSelling(QString marketHashName, bool selling) {
    Json body = Json::object();
    body["marketHashName"] = fromQString(marketHashName);
    body["selling"] = selling;
    co_return co_await run(withBody("POST", QStringLiteral("/items/selling"), body), [](const Json& o) {
        // The values are filled by position, so their order must match the fields of
        // SkinSellingResult. An answer of {"unlisted":3} gives 3 and 0.
        return SkinSellingResult{wholeOrZero(o, "unlisted"), wholeOrZero(o, "failed")};
    });
}

// The names are sent as given, without sorting or removing repeats, and an empty list still makes
// a request. The result is the server's own count, not the length of the list.
QCoro::Task<qint64> ApiClient::setSkinsSellingBulk(QStringList marketHashNames, bool selling) {
    Json body = Json::object();
    body["marketHashNames"] = textList(marketHashNames);
    body["selling"] = selling;
    co_return co_await run(withBody("POST", QStringLiteral("/items/selling-bulk"), body),
                           [](const Json& o) { return wholeOrZero(o, "skins"); });
}

QCoro::Task<qint64> ApiClient::setSkinsAggressiveSale(QStringList marketHashNames, bool aggressive) {
    Json body = Json::object();
    body["marketHashNames"] = textList(marketHashNames);
    body["aggressive"] = aggressive;
    // Unlike the selling switch, any number is taken here, cut to a whole one.
    co_return co_await run(withBody("POST", QStringLiteral("/items/aggressive-sale"), body),
                           [](const Json& o) { return jr::optCut(o, "skins").value_or(0); });
}

// A result of 0 may mean that nothing was updated or that the answer held no count; the two cannot
// be told apart here.
QCoro::Task<qint64> ApiClient::setSkinPurchasePrice(QString marketHashName, qint64 purchasePrice, QString currency) {
    Json body = Json::object();
    body["marketHashName"] = fromQString(marketHashName);
    body["purchasePrice"] = purchasePrice;
    body["currency"] = fromQString(currency);
    co_return co_await run(withBody("POST", QStringLiteral("/items/purchase-price"), body),
                           [](const Json& o) { return wholeOrZero(o, "updated"); });
}

QCoro::Task<SuggestedFloor> ApiClient::getSuggestedFloor(QString marketHashName, QString currency) {
    Query q = queryOf("marketHashName", marketHashName);
    q.append({QStringLiteral("currency"), currency});
    co_return co_await run(request("GET", QStringLiteral("/items/suggested-floor"), std::move(q)), [](const Json& o) {
        // The floor may be absent while the basis is required, so a caller must test the first
        // before using it and can still show the second.
        return SuggestedFloor{jr::optInt(o, "suggestedFloorMinor"), jr::reqString(o, "basis")};
    });
}

// An empty result means there is no suggestion to show and is not a failure; failures arrive as
// exceptions.
QCoro::Task<std::optional<qint64>> ApiClient::getFloatPriceSuggestionMinor(QString marketHashName, double floatValue,
                                                                           QString currency) {
    Query q = queryOf("marketHashName", marketHashName);
    // The float is written by queryRealText and not by QString::number, whose default of six
    // significant digits would turn 0.123456789 into 0.123457.
    q.append({QStringLiteral("floatValue"), queryRealText(floatValue)});
    q.append({QStringLiteral("currency"), currency});
    co_return co_await run(request("GET", QStringLiteral("/items/float-price-suggestion"), std::move(q)),
                           floatSuggestionOf);
}

QCoro::Task<SuggestedDecoyCount> ApiClient::getSuggestedDecoyCount(QString marketHashName) {
    HttpRequest req =
        request("GET", QStringLiteral("/items/suggested-decoy-count"), queryOf("marketHashName", marketHashName));
    co_return co_await run(std::move(req), [](const Json& o) {
        SuggestedDecoyCount d;
        // The key in the answer is longer than the field's name. This value may be absent, while
        // the basis and the two counts behind it are required.
        d.frontVisibleCount = jr::optInt(o, "suggestedFrontVisibleCount");
        d.basis = jr::reqString(o, "basis");
        d.distinctCompetitorPrices = jr::reqInt(o, "distinctCompetitorPrices");
        d.recentSaleCount = jr::reqInt(o, "recentSaleCount");
        return d;
    });
}

QCoro::Task<ItemFloatInfo> ApiClient::getItemFloat(QString accountId, QString assetId) {
    // The path is built in three steps, and only the asset id goes through segment at this point:
    // asset 9 ends it with "/items/9/float". Escaping the joined text instead would also touch the
    // slashes.
    HttpRequest req = request("GET", accountPath(accountId, "/items/") + segment(assetId) + QStringLiteral("/float"));
    req.receiveTimeout = kItemFloatReceive;
    co_return co_await run(std::move(req), ItemFloatInfo::fromJson);
}

// This reads and changes nothing in the body of its own accord, yet it is a POST because the list
// of ids travels in the body. The map holds the ids found in the answer, so a caller must be ready
// for an asked id that is not in it.
QCoro::Task<QMap<QString, AssetCopyInfo>> ApiClient::getCopiesInfo(QString accountId, QStringList assetIds) {
    Json body = Json::object();
    body["assetIds"] = textList(assetIds);
    HttpRequest req = withBody("POST", accountPath(accountId, "/items/copies-info"), body);
    req.receiveTimeout = kCopiesInfoReceive;
    co_return co_await run(std::move(req), copiesOf);
}

QCoro::Task<PolicySimulationResult> ApiClient::simulatePolicy(QString marketHashName, qint64 minPrice,
                                                              qint64 undercutStep,
                                                              std::optional<qint64> frontVisibleCount) {
    Json body = Json::object();
    body["marketHashName"] = fromQString(marketHashName);
    body["minPrice"] = minPrice;
    body["undercutStep"] = undercutStep;
    // An absent count leaves the key out, so the server can tell "not given" from a count of 0.
    if (frontVisibleCount) body["frontVisibleCount"] = *frontVisibleCount;
    co_return co_await run(withBody("POST", QStringLiteral("/items/simulate-policy"), body),
                           PolicySimulationResult::fromJson);
}

QCoro::Task<Json> ApiClient::exportItems() {
    co_return co_await run(request("GET", QStringLiteral("/items/export")), wholeAnswer);
}

// The backup is sent exactly as handed in, with no check of its contents beforehand; the result
// tells how many policies were taken and names the skipped ones.
QCoro::Task<ItemsImportResult> ApiClient::importItems(Json backup) {
    co_return co_await run(withBody("POST", QStringLiteral("/items/import"), backup), importOf);
}

QCoro::Task<> ApiClient::recordBuyIntent(BuyRecommendation recommendation) {
    // Holding a shared pointer in the frame keeps the client alive until this coroutine ends, even
    // if the caller lets go of it during the send. It requires that the client is owned by a
    // shared_ptr.
    auto self = shared_from_this();
    const std::optional<Json> body = buyIntentBody(recommendation);
    // An incomplete recommendation ends here quietly, with no request and no error. This test must
    // stay ahead of the dereference on the next line.
    if (!body) co_return;
    HttpRequest req = withBody("POST", QStringLiteral("/items/buy-intent"), *body);
    try {
        // The language allows an await inside the try block but not inside a catch handler, so a
        // later step that has to wait, such as another attempt, would belong after the handler.
        co_await unmapped(std::move(req));
    } catch (...) {
        // a note for the server only: whatever happens, the purchase goes on
    }
}

// The returned reason is the one in the server's answer, not an echo of the argument; it is empty
// when the answer has none.
QCoro::Task<std::optional<QString>> ApiClient::setBuyRowAnswer(QString marketHashName, std::optional<QString> reason) {
    Json body = Json::object();
    body["marketHashName"] = fromQString(marketHashName);
    // No reason is sent as null with its key in place, which stays distinct from a reason that is
    // an empty text.
    body["reason"] = reason ? fromQString(*reason) : Json(nullptr);
    co_return co_await run(withBody("POST", QStringLiteral("/items/buy-row-answer"), body),
                           [](const Json& o) { return jr::optString(o, "reason"); });
}

QCoro::Task<Json> ApiClient::buyRowAnswers() {
    co_return co_await run(request("GET", QStringLiteral("/items/buy-row-answers")), wholeAnswer);
}

// The percent must be a finite number, since JSON has no way to write NaN or infinity. The answer
// is dropped.
QCoro::Task<> ApiClient::watchSkin(QString marketHashName, double minPercent) {
    Json body = Json::object();
    body["marketHashName"] = fromQString(marketHashName);
    body["minPercent"] = minPercent;
    co_await run(withBody("PUT", QStringLiteral("/items/watchlist"), body), [](const Json&) {});
}

QCoro::Task<> ApiClient::unwatchSkin(QString marketHashName) {
    // The name goes in the query under "name", while watchSkin puts it in the body under
    // "marketHashName"; the two keys are not interchangeable.
    HttpRequest req = request("DELETE", QStringLiteral("/items/watchlist"), queryOf("name", marketHashName));
    co_await run(std::move(req), [](const Json&) {});
}

}  // namespace quandrel
