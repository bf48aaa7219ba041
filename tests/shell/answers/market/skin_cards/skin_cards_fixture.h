/*
 * Builds replies field by field as Json, skin matches from plain text, and finished cards from
 * waiting ones. A test passes only the values it cares about; the rest is fixed here. Optional
 * arguments differ in effect: an absent one leaves its key out of a deal but becomes an explicit
 * null among the outside prices.
 */
#pragma once
// Server answers for the skin cards: board rows, deals, outside prices, Steam prices and venue
// links, shaped as the server sends them; and the shipped catalogue for reading skin names.
#include <QFile>

#include "shell/answers/answer_fixture.h"
#include "shell/words/skin_catalog.h"

namespace quandrel::test {

// Outside prices and Steam prices share this time, so neither is fresher than the other.
inline const char* kFetched = "2026-12-15T05:40:00.000Z";

inline Json boardRow(const char* name, const char* state = "leading") {
    Json r = Json::object();
    r["marketHashName"] = name;
    r["state"] = state;
    return r;
}

inline Json boardOf(std::initializer_list<Json> rows, const char* currency = "RUB") {
    Json b = Json::object();
    b["currency"] = currency;
    b["rows"] = Json::array();
    for (const Json& r : rows) b["rows"].push_back(r);
    return b;
}

// Without a sale or a score the key is not written at all, so the reader meets a missing field and
// not a null.
inline Json dealOf(const char* name, std::optional<double> percent, std::optional<qint64> cost,
                   std::optional<qint64> sale, std::optional<double> score = std::nullopt, double perWeek = 3) {
    Json r = liveRec(name, percent, cost, perWeek);
    if (sale) r["expectedSaleMinor"] = *sale;
    if (score) r["best"] = Json{{"kind", "arbitrage"}, {"score", *score}};
    r["currency"] = "RUB";
    return r;
}

inline Json outsidePrices(std::initializer_list<std::pair<const char*, std::optional<qint64>>> prices) {
    Json byName = Json::object();
    for (const auto& [name, minor] : prices) {
        // A null under the name says that the thing was asked for and has no price, which differs
        // from a name that isn't in the reply.
        if (!minor) {
            byName[name] = nullptr;
            continue;
        }
        // The dollar price is derived from the minor amount, so the two agree: 450000 gives 50.0.
        byName[name] = Json{{"priceUsd", double(*minor) / 9000.0}, {"convertedMinor", *minor}, {"fetchedAt", kFetched}};
    }
    return Json{{"prices", byName}};
}

inline Json steamPrice(const char* name, double roubles) {
    return Json{{"marketHashName", name}, {"currency", "RUB"}, {"price", Json{{"price", roubles}, {"fetchedAt", kFetched}}}};
}

inline Json venueLinksOf(const char* name, std::initializer_list<std::pair<const char*, const char*>> links) {
    Json kinds = Json::object();
    for (const auto& [kind, url] : links) kinds[kind] = url;
    Json byName = Json::object();
    byName[name] = kinds;
    return Json{{"links", byName}};
}

// The rarities file's keys in file order, as the app's catalogue reads them.
inline std::shared_ptr<SkinCatalog> shippedCatalog() {
    // The file is read once per test program, on the first call. If it can't be opened the list
    // stays empty and no error is raised here, so lookups simply find nothing.
    static const QStringList keys = [] {
        QFile file(QStringLiteral(QUANDREL_SOURCE_DIR "/assets/data/skin_rarities.json"));
        QStringList out;
        if (!file.open(QIODevice::ReadOnly)) return out;
        const Json rarities = parseJson(file.readAll());
        for (const auto& [name, code] : rarities.items())
            if (code.is_string()) out.append(QString::fromStdString(name));
        return out;
    }();
    return std::make_shared<SkinCatalog>(keys);
}

// Leaving out the wear stands for a skin named without one.
inline SkinMatch skinOf(const char* weapon, const char* finish, std::optional<QString> wear = std::nullopt) {
    SkinMatch m;
    m.weapon = QString::fromUtf8(weapon);
    m.finish = QString::fromUtf8(finish);
    m.wear = std::move(wear);
    return m;
}

// The finished card of a waiting one; fails the test when the builder fails.
inline IntentAnswer finishedCard(const IntentAnswer& waiting) {
    if (!waiting.later) return waiting;
    auto out = settle(waiting.later());
    // Ends the whole test program, so the dereference below is reached only with a value.
    if (!out.ok()) qFatal("a card builder failed");
    return *out.value;
}

}  // namespace quandrel::test

#include "test_metatypes.h"
