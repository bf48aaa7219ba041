// The market data that the app-wide caches and the venue pages ask for: skin icons, outside
// reference prices, direct venue links, the rouble rates seen on a venue page and the service's
// partner parameters.
#include "services/api_client.h"
#include "services/api_client_routines.h"

namespace quandrel {
namespace {

using namespace apiRoutines;

// A JSON null becomes an entry holding nullopt, so a name the answer lists without an icon stays
// distinct from a name it does not list. One value of another kind throws and loses the whole map,
// including the icons already read.
QMap<QString, std::optional<QString>> readIconsAnswer(const Json& o) {
    QMap<QString, std::optional<QString>> icons;
    const Json& byName = jr::reqObject(o, "icons");
    for (auto it = byName.begin(); it != byName.end(); ++it) {
        const QString name = QString::fromStdString(it.key());
        if (it.value().is_null()) icons.insert(name, std::nullopt);
        else if (it.value().is_string()) icons.insert(name, toQString(it.value()));
        else throw JsonReadError("an icon address is not a text");
    }
    return icons;
}

// Outer key is the item name, inner key the kind of link. Unlike readIconsAnswer, a null is not
// tolerated here: one link that is not a text fails the whole reading, so the caller never gets a
// partly filled map.
QMap<QString, QMap<QString, QString>> readVenueLinksAnswer(const Json& o) {
    QMap<QString, QMap<QString, QString>> links;
    const Json& byName = jr::reqObject(o, "links");
    for (auto it = byName.begin(); it != byName.end(); ++it) {
        const Json& kinds = jr::elementObject(it.value(), "links");
        QMap<QString, QString> byKind;
        for (auto k = kinds.begin(); k != kinds.end(); ++k) {
            if (!k.value().is_string()) throw JsonReadError("a venue link is not a text");
            byKind.insert(QString::fromStdString(k.key()), toQString(k.value()));
        }
        links.insert(QString::fromStdString(it.key()), std::move(byKind));
    }
    return links;
}

bool acceptedOf(const Json& o) { return jr::trueOnly(o, "accepted"); }

}  // namespace

QCoro::Task<QMap<QString, std::optional<QString>>> ApiClient::getIcons(QStringList hashNames) {
    // The names travel as one query value: "A" and "B" go out as hashNames=A,B before any
    // encoding.
    HttpRequest req = request("GET", QStringLiteral("/items/icons"), queryOf("hashNames", hashNames.join(QLatin1Char(','))));
    co_return co_await run(std::move(req), readIconsAnswer);
}

QCoro::Task<QMap<QString, std::optional<ExternalPrice>>> ApiClient::getExternalPrices(QStringList hashNames,
                                                                                     std::optional<QString> currency) {
    Json body = Json::object();
    body["hashNames"] = textList(hashNames);
    // Without a currency the key is left out of the body rather than sent as null.
    if (currency) body["currency"] = fromQString(*currency);
    HttpRequest req = withBody("POST", QStringLiteral("/items/external-prices"), body);
    co_return co_await run(std::move(req), ExternalPrice::mapFromAnswer);
}

QCoro::Task<QMap<QString, QMap<QString, QString>>> ApiClient::getVenueLinks(QStringList names) {
    const Json body = bodyWith("names", textList(names));
    HttpRequest req = withBody("POST", QStringLiteral("/items/venue-links"), body);
    co_return co_await run(std::move(req), readVenueLinksAnswer);
}

// The result is read from the answer's "accepted" field, so a request that went through can still
// yield false.
QCoro::Task<bool> ApiClient::postVenueRateObservation(VenueRateObservation observation) {
    HttpRequest req = withBody("POST", QStringLiteral("/items/venue-rate-observations"), observation.toJson());
    co_return co_await run(std::move(req), acceptedOf);
}

QCoro::Task<Json> ApiClient::getVenuePartners() {
    // wholeAnswer is the reader, so no model is built here and the caller picks its fields out of
    // the JSON.
    co_return co_await run(request("GET", QStringLiteral("/public/venue-partners")), wholeAnswer);
}

}  // namespace quandrel
