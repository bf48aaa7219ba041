#include "services/demo_reads.h"

#include <QDateTime>
#include <QStringList>
#include <cmath>
#include <utility>

#include "utils/patterns.h"

namespace quandrel {
namespace {

const QString kExternalPricesPath = QStringLiteral("/items/external-prices");
const QString kVenueLinksPath = QStringLiteral("/items/venue-links");
const QString kSelfCheckPath = QStringLiteral("/accounts/self-check");

// The account id of a copies request ("/accounts/{id}/items/copies-info"), else none.
std::optional<QString> copiesAccount(const QString& path) {
    const QRegularExpressionMatch m = rx(QStringLiteral("^/accounts/([^/]+)/items/copies-info$")).match(path);
    if (!m.hasMatch()) return std::nullopt;
    return m.captured(1);
}

// The texts of a list (in what the client sent, or in a stored answer); anything else in it, or
// no list, is nothing: the demo never fails on what it is sent.
QStringList textsSent(const Json& body, const char* key) {
    QStringList out;
    const auto it = body.is_object() ? body.find(key) : body.end();
    if (!body.is_object() || it == body.end() || !it->is_array()) return out;
    for (const Json& v : *it)
        if (v.is_string()) out << toQString(v);
    return out;
}

// The list under the key; the answer must outlive it.
const Json* listIn(std::optional<Json>&& answer, const char* key) = delete;
const Json* listIn(const std::optional<Json>& answer, const char* key) {
    if (!answer || !answer->is_object()) return nullptr;
    const auto it = answer->find(key);
    return it != answer->end() && it->is_array() ? &*it : nullptr;
}

// The float range of a skin's exterior, from its name; none for an item without one (a case).
std::optional<std::pair<double, double>> exteriorRange(const QString& name) {
    static const std::pair<const char*, std::pair<double, double>> kExteriors[] = {
        {"(Factory New)", {0.0, 0.07}},    {"(Minimal Wear)", {0.07, 0.15}},  {"(Field-Tested)", {0.15, 0.38}},
        {"(Well-Worn)", {0.38, 0.45}},     {"(Battle-Scarred)", {0.45, 1.0}},
    };
    for (const auto& [suffix, range] : kExteriors)
        if (name.endsWith(QLatin1String(suffix))) return range;
    return std::nullopt;
}

// One copy's float data: the story's own float answer where it has one, else a float inside its
// exterior and a pattern seed made from the asset id (the same copy reads the same every time),
// and free to trade unless it is one of the skin's copies the account holds locked.
Json copyInfo(const QString& name, const QString& assetId, bool locked, const std::optional<Json>& own) {
    if (own && own->is_object() && own->value("available", Json()).is_boolean()) {
        Json info = Json::object();
        for (const char* key : {"available", "paintWear", "paintSeed", "floatRarity"})
            if (own->contains(key) && !own->at(key).is_null()) info[key] = own->at(key);
        return info;
    }
    Json info = Json::object();
    info["available"] = !locked;
    if (const auto range = exteriorRange(name)) {
        const quint64 n = assetId.toULongLong();
        const double part = double((n * 2654435761ULL) % 10007ULL) / 10007.0;
        info["paintWear"] = std::round((range->first + (range->second - range->first) * (0.05 + 0.9 * part)) * 1e6) / 1e6;
        info["paintSeed"] = qint64((n * 7919ULL) % 1000ULL) + 1;
    }
    info["stickers"] = Json::array();
    return info;
}

Json copiesInfo(const QString& account, const Json& body, const DemoStoredAnswer& stored) {
    const QString base = QStringLiteral("/accounts/") + account;
    // Each copy's skin and whether it is locked: a skin's locked copies are its last ones.
    std::map<QString, std::pair<QString, bool>> copies;
    std::map<QString, qint64> lockedOf;
    const std::optional<Json> lockedAnswer = stored(base + QStringLiteral("/locked-copies"));
    const std::optional<Json> inventory = stored(base + QStringLiteral("/inventory"));
    if (const Json* skins = listIn(lockedAnswer, "skins"))
        for (const Json& s : *skins)
            if (s.is_object() && s.value("marketHashName", Json()).is_string() && s.value("count", Json()).is_number_integer())
                lockedOf[toQString(s.at("marketHashName"))] += s.at("count").get<qint64>();
    if (const Json* groups = listIn(inventory, "items")) {
        for (const Json& g : *groups) {
            if (!g.is_object() || !g.value("marketHashName", Json()).is_string()) continue;
            const QString name = toQString(g.at("marketHashName"));
            const QStringList ids = textsSent(g, "assetIds");
            const qint64 locked = lockedOf.count(name) ? lockedOf.at(name) : 0;
            for (qsizetype i = 0; i < ids.size(); ++i) copies[ids[i]] = {name, ids.size() - i <= locked};
        }
    }
    Json items = Json::object();
    for (const QString& id : textsSent(body, "assetIds")) {
        const auto copy = copies.find(id);
        if (copy == copies.end()) continue;
        const auto own = stored(base + QStringLiteral("/items/") + id + QStringLiteral("/float"));
        items[id.toStdString()] = copyInfo(copy->second.first, id, copy->second.second, own);
    }
    Json answer = Json::object();
    answer["items"] = std::move(items);
    return answer;
}

// The buy board's offers that Lis-skins sells, by skin: what the board says it costs there.
std::map<QString, const Json*> lisOffers(const std::optional<Json>& board) {
    std::map<QString, const Json*> out;
    if (const Json* recs = listIn(board, "recommendations"))
        for (const Json& r : *recs)
            if (r.is_object() && r.value("buyVenue", Json()) == Json("lis-skins") && r.value("marketHashName", Json()).is_string())
                out.emplace(toQString(r.at("marketHashName")), &r);
    return out;
}

// Lis-skins' figure of a skin in the board's currency: the skin board's own where it lists the
// skin (the one the screens show), else the buy board's offer where Lis-skins sells it; in
// dollars at the rate the buy board's Lis-skins offers are priced at.
Json externalPrices(const Json& body, const DemoStoredAnswer& stored) {
    const std::optional<Json> board = stored(QStringLiteral("/items/buy-recommendations"));
    const std::optional<Json> skins = stored(QStringLiteral("/items/board"));
    const std::map<QString, const Json*> offers = lisOffers(board);
    std::map<QString, qint64> held;
    if (const Json* rows = listIn(skins, "rows"))
        for (const Json& r : *rows)
            if (r.is_object() && r.value("marketHashName", Json()).is_string() && r.value("lisPriceMinor", Json()).is_number_integer())
                held.emplace(toQString(r.at("marketHashName")), r.at("lisPriceMinor").get<qint64>());
    double minorPerUsd = 0;
    int rated = 0;
    for (const auto& [name, offer] : offers)
        if (offer->value("unitPriceUsd", Json()).is_number() && offer->value("unitCostMinor", Json()).is_number_integer() &&
            offer->at("unitPriceUsd").get<double>() > 0) {
            minorPerUsd += double(offer->at("unitCostMinor").get<qint64>()) / offer->at("unitPriceUsd").get<double>();
            ++rated;
        }
    if (rated > 0) minorPerUsd /= rated;
    Json fetchedAt;
    if (board && board->is_object())
        if (const auto at = board->find("pricesUpdatedAt"); at != board->end() && at->is_object()) fetchedAt = at->value("lisSkins", Json());
    const QString boardCurrency = skins && skins->is_object() && skins->value("currency", Json()).is_string()
                                      ? toQString(skins->at("currency"))
                                      : QStringLiteral("RUB");
    const std::optional<QString> currency =
        body.is_object() && body.value("currency", Json()).is_string() ? std::optional(toQString(body.at("currency"))) : std::nullopt;
    Json prices = Json::object();
    for (const QString& name : textsSent(body, "hashNames")) {
        std::optional<qint64> minor;
        if (const auto h = held.find(name); h != held.end()) minor = h->second;
        else if (const auto o = offers.find(name); o != offers.end() && o->second->value("unitCostMinor", Json()).is_number_integer())
            minor = o->second->at("unitCostMinor").get<qint64>();
        if (!minor || minorPerUsd <= 0 || !fetchedAt.is_string()) {
            prices[name.toStdString()] = nullptr;
            continue;
        }
        Json price = Json::object();
        price["priceUsd"] = std::round(double(*minor) / minorPerUsd * 100.0) / 100.0;
        if (!currency || *currency == boardCurrency) price["convertedMinor"] = *minor;
        price["fetchedAt"] = fetchedAt;
        prices[name.toStdString()] = std::move(price);
    }
    Json answer = Json::object();
    answer["prices"] = std::move(prices);
    return answer;
}

Json venueLinks(const Json& body, const DemoStoredAnswer& stored) {
    const std::optional<Json> board = stored(QStringLiteral("/items/buy-recommendations"));
    const std::map<QString, const Json*> offers = lisOffers(board);
    Json links = Json::object();
    for (const QString& name : textsSent(body, "names")) {
        Json byVenue = Json::object();
        if (const auto offer = offers.find(name); offer != offers.end() && offer->second->value("buyVenueUrl", Json()).is_string())
            byVenue["lis"] = offer->second->at("buyVenueUrl");
        links[name.toStdString()] = std::move(byVenue);
    }
    Json answer = Json::object();
    answer["links"] = std::move(links);
    return answer;
}

// A check of every account finds what the health answer lists.
std::optional<Json> selfCheck(const DemoStoredAnswer& stored) {
    const std::optional<Json> health = stored(QStringLiteral("/accounts/health"));
    const Json* issues = listIn(health, "issues");
    if (!issues || !health->value("healthScore", Json()).is_number_integer()) return std::nullopt;
    const std::optional<Json> accounts = stored(QStringLiteral("/accounts"));
    const Json* list = accounts && accounts->is_array() ? &*accounts : listIn(accounts, "accounts");
    Json answer = Json::object();
    answer["pass"] = issues->empty();
    answer["checkedAt"] = fromQString(QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs));
    answer["healthScore"] = health->at("healthScore");
    answer["accountsChecked"] = list ? qint64(list->size()) : 0;
    answer["checks"] = *issues;
    return answer;
}

}  // namespace

bool demoReadingPost(const QString& path) {
    return copiesAccount(path) || path == kExternalPricesPath || path == kVenueLinksPath || path == kSelfCheckPath;
}

std::optional<Json> demoReadingAnswer(const QString& path, const Json& body, const DemoStoredAnswer& stored) {
    if (const auto account = copiesAccount(path)) return copiesInfo(*account, body, stored);
    if (path == kExternalPricesPath) return externalPrices(body, stored);
    if (path == kVenueLinksPath) return venueLinks(body, stored);
    if (path == kSelfCheckPath) return selfCheck(stored);
    return std::nullopt;
}

}  // namespace quandrel
