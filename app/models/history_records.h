#pragma once
// Points of a skin's price history (GET "/items/price-history") and of the portfolio's value
// over time (GET "/accounts/portfolio/history"). Prices are whole minor units, JSON integers.
#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

#include "utils/json.h"

namespace quandrel {

// One point of a price history: a cheapest price on the market, or one of the bot's own.
class PriceSnapshot final {
public:
    [[nodiscard]] static PriceSnapshot fromJson(const Json& snapshot);

    [[nodiscard]] qint64 price() const { return _price; }
    [[nodiscard]] const QString& currency() const { return _currency; }
    [[nodiscard]] const QDateTime& capturedAt() const { return _capturedAt; }

private:
    PriceSnapshot() = default;
    qint64 _price = 0;
    QString _currency;
    QDateTime _capturedAt;
};

// One of the user's sales of the skin.
class SalePoint final {
public:
    [[nodiscard]] static SalePoint fromJson(const Json& sale);

    [[nodiscard]] const QDateTime& soldAt() const { return _soldAt; }
    [[nodiscard]] qint64 priceMinor() const { return _priceMinor; }
    [[nodiscard]] const QString& currency() const { return _currency; }

private:
    SalePoint() = default;
    QDateTime _soldAt;
    qint64 _priceMinor = 0;
    QString _currency;
};

// The price history answer: "snapshots" is required, "sales" and "ownPrices" may be missing.
class PriceHistory final {
public:
    [[nodiscard]] static PriceHistory fromJson(const Json& answer);

    // The market's cheapest price over time.
    [[nodiscard]] const std::vector<PriceSnapshot>& snapshots() const { return _snapshots; }
    [[nodiscard]] const std::vector<SalePoint>& sales() const { return _sales; }
    // The bot's own listing prices.
    [[nodiscard]] const std::vector<PriceSnapshot>& ownPrices() const { return _ownPrices; }

private:
    PriceHistory() = default;
    std::vector<PriceSnapshot> _snapshots;
    std::vector<SalePoint> _sales;
    std::vector<PriceSnapshot> _ownPrices;
};

class PortfolioSnapshotPoint final {
public:
    [[nodiscard]] static PortfolioSnapshotPoint fromJson(const Json& point);
    // The answer's required list "snapshots".
    [[nodiscard]] static std::vector<PortfolioSnapshotPoint> listFromAnswer(const Json& answer);

    [[nodiscard]] qint64 totalValue() const { return _totalValue; }
    [[nodiscard]] const QString& currency() const { return _currency; }
    [[nodiscard]] const QDateTime& capturedAt() const { return _capturedAt; }
    // How many accounts the point counts, of how many there were; any number, rounded.
    [[nodiscard]] const std::optional<qint64>& accountsCounted() const { return _accountsCounted; }
    [[nodiscard]] const std::optional<qint64>& accountsTotal() const { return _accountsTotal; }

private:
    PortfolioSnapshotPoint() = default;
    qint64 _totalValue = 0;
    QString _currency;
    QDateTime _capturedAt;
    std::optional<qint64> _accountsCounted;
    std::optional<qint64> _accountsTotal;
};

}  // namespace quandrel
