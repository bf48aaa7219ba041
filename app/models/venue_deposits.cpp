/*
 * Turns the server's JSON on top-ups and purchase costs into plain structs, and supplies the venue
 * list, labels and fresh ids for recording a top-up. The readers start from a default-filled
 * struct and overwrite what they can use, so input that is no object gives defaults and not an
 * error. VenueDeposits passes its entries one by one to DepositRow.
 */
#include "models/venue_deposits.h"

#include <QRandomGenerator>

#include "l10n/deposits_texts.h"
#include "utils/server_hosts.h"

namespace quandrel {

DepositRow DepositRow::fromJson(const Json& json) {
    DepositRow r;
    if (!json.is_object()) return r;
    r.id = jr::lenString(json, "id").value_or(QString());
    // Assigned only when a value was read, so that the member's own default, "other", survives a
    // missing or empty one.
    if (const std::optional<QString> venue = jr::lenNonEmptyString(json, "venue")) r.venue = *venue;
    if (const std::optional<QDateTime> at = jr::lenTime(json, "paidAt")) r.paidAt = *at;
    r.rubMinor = jr::lenCut(json, "rubMinor").value_or(0);
    r.usdCents = jr::lenCut(json, "usdCents").value_or(0);
    r.rate = jr::lenNumber(json, "rate");
    r.cbrRate = jr::lenNumber(json, "cbrRate");
    r.note = jr::lenString(json, "note");
    return r;
}

std::optional<double> DepositRow::shownRate() const {
    if (rate) return rate;
    // Kopecks over cents is already roubles per dollar, as both are hundredths: 955000 / 10000 =
    // 95.5. The casts come before the division, which would otherwise cut that to 95.
    if (usdCents >= 1) return double(rubMinor) / double(usdCents);
    return std::nullopt;
}

VenueDeposits VenueDeposits::fromJson(const Json& json) {
    VenueDeposits out;
    if (!json.is_object()) return out;
    if (const Json* list = jr::lenArray(json, "deposits")) {
        for (const Json& e : *list)
            if (e.is_object()) out.rows.append(DepositRow::fromJson(e));
    }
    if (const Json* today = jr::lenObject(json, "cbrToday")) out.rateToday = jr::lenNumber(*today, "rate");
    return out;
}

const QStringList& depositVenues() {
    static const QStringList venues{QStringLiteral("lis-skins"), QStringLiteral("tradeit"), QStringLiteral("waxpeer"),
                                    QStringLiteral("avan"),      QStringLiteral("aim-market"), QStringLiteral("other")};
    return venues;
}

QString depositVenueName(const QString& venue) {
    if (venue == QLatin1String("other")) return depositsTexts::d(depositsTexts::kOther);
    return venueDisplayName(venue);
}

QString newDepositClientId() {
    static const char kHex[] = "0123456789abcdef";
    QString id;
    id.reserve(10);
    // bounded(16) excludes its upper end, so the index runs from 0 to 15 and stays within the
    // sixteen digits.
    for (int i = 0; i < 10; ++i) id += QLatin1Char(kHex[QRandomGenerator::system()->bounded(16)]);
    return id;
}

}  // namespace quandrel

namespace quandrel {

CostReportTotals CostReportTotals::fromJson(const Json& json) {
    CostReportTotals t;
    if (!json.is_object()) return t;
    // Read before the totals, so the flag survives when they are missing.
    t.truncated = jr::trueOnly(json, "truncated");
    const Json* totals = jr::lenObject(json, "totals");
    if (!totals) return t;
    const auto whole = [totals](std::string_view key) { return jr::lenCut(*totals, key).value_or(0); };
    t.purchases = whole("purchases");
    t.rubMinor = whole("rubMinor");
    t.withUsd = whole("withUsd");
    t.usdCents = whole("usdCents");
    t.rubOfUsdRowsMinor = whole("rubOfUsdRowsMinor");
    t.rubAtCbrMinor = whole("rubAtCbrMinor");
    t.exact = whole("exact");
    t.depositsRubMinor = whole("depositsRubMinor");
    t.depositsUsdCents = whole("depositsUsdCents");
    return t;
}

}  // namespace quandrel
