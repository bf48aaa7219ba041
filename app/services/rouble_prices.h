#pragma once
// Reads the rouble prices a venue page shows, so the server can learn the venue's own rouble
// rate: which pages count, the script the venue browser runs in the page, and the observation
// built from what the script gives back. Any unexpected page result gives no observation.
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <optional>
#include <vector>

#include "utils/json.h"

namespace quandrel {

struct VenueRateObservation {
    QString venue;  // "lis-skins", "waxpeer" or "avan"
    QString pageUrl;
    std::optional<QString> marketHashName;
    std::optional<QString> title;  // sent as "names" for venues other than Lis-skins
    std::vector<qint64> shownMinors;
    QDateTime at;
    // The body sent to the server, keys in the server's order.
    [[nodiscard]] Json toJson() const;
};

// The rate venue a page belongs to, or none.
[[nodiscard]] std::optional<QString> rateVenueOfPage(const std::optional<QUrl>& link);
[[nodiscard]] bool isLisSkinsItemPage(const QUrl& link);
// Rouble prices in minor units, in the order they stand in the text.
[[nodiscard]] std::vector<qint64> parseRoublePrices(const QString& text);
[[nodiscard]] std::optional<qint64> roubleNumberToMinor(const QString& number);
// What the page script gave back: its JSON text, or the JSON text of that text.
[[nodiscard]] std::optional<VenueRateObservation> observationFromPage(const Json& scriptResult,
                                                                      const QDateTime& now = QDateTime::currentDateTimeUtc());
// The script the venue browser runs in the page; its result is a JSON text.
[[nodiscard]] const QString& roublePageScript();

constexpr int kMostShownPrices = 40;

}  // namespace quandrel
