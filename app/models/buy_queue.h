#pragma once
// The user's own list of skins to buy by hand on an outside venue, one after another. It lives
// only on this computer, per signed-in user; the server never sees it.
#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

#include "utils/json.h"

namespace quandrel {

struct BuyRecommendation;

struct BuyQueueItem {
    QString name;  // the market hash name: the item's identity in the queue
    QString currency = QStringLiteral("RUB");
    qint64 cost = 0;    // unit cost, minor units
    qint64 profit = 0;  // net profit per copy, minor units
    qint64 count = 1;
    QString status = QStringLiteral("todo");  // "todo", "bought" or "skipped"
    std::optional<QString> buyUrl;
    std::optional<qint64> expectedSale;
    std::optional<double> buyMultiplier;  // what one unit of price costs to buy, fees included

    [[nodiscard]] static std::optional<BuyQueueItem> fromRecommendation(const BuyRecommendation& rec);
    // Throws JsonReadError for an object without a text "n" or numbers "cost" and "p".
    [[nodiscard]] static BuyQueueItem fromJson(const Json& o);
    [[nodiscard]] Json toJson() const;
    [[nodiscard]] BuyQueueItem withStatus(const QString& newStatus) const;
    // The highest unit price at which buying still breaks even; none when even the cost and
    // profit rule leaves 64 bits.
    [[nodiscard]] std::optional<qint64> breakEvenCostMinor() const;
    // The largest price n with n × multiplier (rounded half away from zero) within what the
    // expected sale brings to the bank card; none when that price is past any real price.
    [[nodiscard]] static std::optional<qint64> breakEvenPriceMinor(qint64 expectedSaleMinor, double multiplier);

    friend bool operator==(const BuyQueueItem&, const BuyQueueItem&) = default;
};

struct BuyQueueState {
    std::vector<BuyQueueItem> items;  // in the order added
    bool running = false;
    std::optional<QDateTime> since;  // UTC: when the run started or the last item was marked

    [[nodiscard]] int todo() const;
    [[nodiscard]] int done() const { return int(items.size()) - todo(); }
    [[nodiscard]] const BuyQueueItem* current() const;
    [[nodiscard]] bool contains(const QString& name) const;

    // The stored form; fromJson throws JsonReadError for anything it cannot read whole.
    [[nodiscard]] Json toJson() const;
    [[nodiscard]] static BuyQueueState fromJson(const Json& o);

    friend bool operator==(const BuyQueueState&, const BuyQueueState&) = default;
};

}  // namespace quandrel
