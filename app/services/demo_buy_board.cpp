/*
 * Shapes one stored answer by a query: rows are filtered, ranked, cut to the limit and copied into
 * a new object. Until that copy the rows are handled as pointers into the stored array, so
 * filtering and sorting copy no JSON and leave the stored answer untouched. Query values that are
 * missing or unreadable as numbers simply do not narrow the result.
 */
#include "services/demo_buy_board.h"

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <vector>

#include "utils/money_text.h"

namespace quandrel {
namespace {

using DemoQuery = QList<std::pair<QString, QString>>;

// The first pair with the key wins; later duplicates are ignored.
std::optional<QString> demoQueryValue(const DemoQuery& query, QLatin1StringView key) {
    for (const auto& [name, value] : query)
        if (name == key) return value;
    return std::nullopt;
}

std::optional<double> demoQueryReal(const DemoQuery& query, QLatin1StringView key) {
    const auto text = demoQueryValue(query, key);
    if (!text) return std::nullopt;
    bool ok = false;
    const double value = text->toDouble(&ok);
    return ok && std::isfinite(value) ? std::optional(value) : std::nullopt;
}

bool demoQueryFlag(const DemoQuery& query, QLatin1StringView key) {
    // Only the exact text "1" switches a toggle on; "true" does not.
    return demoQueryValue(query, key) == QStringLiteral("1");
}

std::optional<double> demoRowNumber(const Json& row, const char* key) {
    const auto it = row.find(key);
    // A number stored as a string, or a null, counts as no figure.
    if (it == row.end() || !it->is_number()) return std::nullopt;
    return it->get<double>();
}

QString demoRowText(const Json& row, const char* key) {
    const auto it = row.find(key);
    return it != row.end() && it->is_string() ? toQString(*it) : QString();
}

QString demoRowCurrency(const Json& row) {
    const QString currency = demoRowText(row, "currency");
    return currency.isEmpty() ? QStringLiteral("RUB") : currency;
}

// The row's measure for one sort key, larger is better; none when the row has no such figure.
std::optional<double> demoSortMeasure(const Json& row, const QString& key) {
    if (key == QLatin1String("percent")) return demoRowNumber(row, "lisSkinsNetProfitPercent");
    if (key == QLatin1String("per_copy")) return demoRowNumber(row, "netProfitMinor");
    if (key == QLatin1String("weekly")) {
        if (auto minor = demoRowNumber(row, "weeklyProfitMinor")) return minor;
        return demoRowNumber(row, "weeklyProfitUsd");
    }
    if (key == QLatin1String("fastest")) {
        if (auto demand = demoRowNumber(row, "demandPerWeek")) return demand;
        return demoRowNumber(row, "salesPerWeek");
    }
    // With an unknown key all rows tie, so in demoSortRows each is ranked by its stored position.
    return std::nullopt;
}

// The row must pass every condition the query sets; one failure drops it.
bool demoKeepsRow(const Json& row, const DemoQuery& query, const QStringList& venues, const QStringList& words) {
    if (!row.is_object()) return false;
    const QString name = demoRowText(row, "marketHashName");
    if (!venues.isEmpty() && !venues.contains(demoRowText(row, "buyVenue"))) return false;
    // Each word must occur somewhere in the name, in any order and case: "red ak" keeps "AK-47 |
    // Redline".
    for (const QString& word : words)
        if (!name.contains(word, Qt::CaseInsensitive)) return false;
    const QString currency = demoRowCurrency(row);
    // Rows hold money in minor units while the query's bounds are in major ones, so the figure is
    // converted by the row's currency before it is compared.
    const auto major = [&](const char* key) -> std::optional<double> {
        const auto minor = demoRowNumber(row, key);
        if (!minor) return std::nullopt;
        return minorToMajor(qint64(std::llround(*minor)), currency);
    };
    // A bound the row has no figure for keeps it out, as the server's comparison does.
    const auto atLeast = [](std::optional<double> value, std::optional<double> bound) {
        // Bounds are inclusive: a value of 5 passes a bound of 5, here and in atMost.
        return !bound || (value && *value >= *bound);
    };
    const auto atMost = [](std::optional<double> value, std::optional<double> bound) {
        return !bound || (value && *value <= *bound);
    };
    if (!atLeast(major("unitCostMinor"), demoQueryReal(query, QLatin1StringView("minUnitCost")))) return false;
    if (!atMost(major("unitCostMinor"), demoQueryReal(query, QLatin1StringView("maxUnitCost")))) return false;
    if (!atLeast(major("netProfitMinor"), demoQueryReal(query, QLatin1StringView("minProfitPerCopy")))) return false;
    // Uses the same figure as the "fastest" sort, demand first and sales as the fallback, so
    // filter and order agree.
    if (!atLeast(demoSortMeasure(row, QStringLiteral("fastest")), demoQueryReal(query, QLatin1StringView("minSalesPerWeek"))))
        return false;
    if (!atLeast(demoRowNumber(row, "lisSkinsNetProfitPercent"), demoQueryReal(query, QLatin1StringView("minProfitPercent"))))
        return false;
    // A missing or non-boolean field counts as false, so onlyRising drops such a row and
    // excludeTracked keeps it.
    const auto truthy = [&](const char* key) {
        const auto it = row.find(key);
        return it != row.end() && it->is_boolean() && it->get<bool>();
    };
    if (demoQueryFlag(query, QLatin1StringView("onlyRising")) && !truthy("risingDemand")) return false;
    if (demoQueryFlag(query, QLatin1StringView("excludeTracked")) && truthy("alreadyTracked")) return false;
    // Tests that the figure is present, not its size: a row with watchMinPercent 0 is still
    // watched.
    if (demoQueryFlag(query, QLatin1StringView("onlyWatched")) && !demoRowNumber(row, "watchMinPercent")) return false;
    return true;
}

// Several sorts at once: a row's place is the sum of its ranks by each chosen measure, so the
// rows good at all of them together come first; the stored order settles ties.
void demoSortRows(std::vector<const Json*>& rows, const QStringList& keys) {
    if (keys.isEmpty() || rows.size() < 2) return;
    std::map<const Json*, double> place;
    for (const QString& key : keys) {
        // Each ranking starts from a copy in stored order; rows itself is reordered only after all
        // keys have been added up.
        std::vector<const Json*> byMeasure = rows;
        const auto measure = [&](const Json* row) {
            // A row without the figure goes behind all rows that have it.
            return demoSortMeasure(*row, key).value_or(-std::numeric_limits<double>::infinity());
        };
        std::stable_sort(byMeasure.begin(), byMeasure.end(),
                         [&](const Json* a, const Json* b) { return measure(a) > measure(b); });
        // With ranks 0 and 2 row A sums to 2, B with 1 and 0 to 1, C with 2 and 1 to 3, giving B,
        // A, C. Rows with equal figures still get consecutive ranks, not a shared one.
        for (std::size_t i = 0; i < byMeasure.size(); ++i) place[byMeasure[i]] += double(i);
    }
    std::stable_sort(rows.begin(), rows.end(), [&](const Json* a, const Json* b) { return place[a] < place[b]; });
}

}  // namespace

Json demoBuyBoardAnswer(const Json& stored, const DemoQuery& query) {
    if (!stored.is_object()) return stored;
    const auto list = stored.find("recommendations");
    if (list == stored.end() || !list->is_array()) return stored;

    // Without the key the list is empty, which demoKeepsRow takes as every venue.
    const QStringList venues = demoQueryValue(query, QLatin1StringView("venues")).value_or(QString())
                                   .split(QLatin1Char(','), Qt::SkipEmptyParts);
    const QStringList words = demoQueryValue(query, QLatin1StringView("search")).value_or(QString())
                                  .split(QLatin1Char(' '), Qt::SkipEmptyParts);
    std::vector<const Json*> kept;
    for (const Json& row : *list)
        if (demoKeepsRow(row, query, venues, words)) kept.push_back(&row);

    // "best" overrides whatever is listed with it: "percent,best" keeps the stored order.
    QStringList sorts = demoQueryValue(query, QLatin1StringView("sort")).value_or(QString())
                            .split(QLatin1Char(','), Qt::SkipEmptyParts);
    // "best" is the stored order itself.
    if (!sorts.contains(QLatin1String("best"))) demoSortRows(kept, sorts);

    const auto limit = demoQueryReal(query, QLatin1StringView("limit"));
    // A missing, unreadable or negative limit shows all kept rows; 0 shows none, and 2.7 is cut to
    // 2.
    const std::size_t shown = limit && *limit >= 0 ? std::min(kept.size(), std::size_t(*limit)) : kept.size();

    Json out = Json::object();
    // Only fields already stored are written, so matched is not added to an answer that lacks it.
    for (auto it = stored.begin(); it != stored.end(); ++it) {
        if (it.key() == "recommendations") {
            Json rows = Json::array();
            for (std::size_t i = 0; i < shown; ++i) rows.push_back(*kept[i]);
            out["recommendations"] = std::move(rows);
        } else if (it.key() == "matched") {
            // Counted before the limit: 30 kept rows with a limit of 10 give 10 rows and a matched
            // of 30.
            out["matched"] = kept.size();
        } else {
            out[it.key()] = it.value();
        }
    }
    return out;
}

}  // namespace quandrel
