#pragma once
// The sums of a request about one deal or one withdrawal, and the money figures of one deal.
#include <QString>
#include <optional>

#include "utils/json.h"

namespace quandrel {

struct DealSums final {
    std::optional<double> buy;   // with sell, both above zero
    std::optional<double> sell;
    std::optional<double> sale;  // the sum after a sale word, also alone
    std::optional<double> withdraw;
    bool wholeBalance = false;
    std::optional<QString> currency;  // of withdraw: "USD", "RUB" or none
    bool operator==(const DealSums&) const = default;
};

struct DealFigures final {
    std::optional<qint64> buyMinor, sellMinor, outlayMinor, saleFeeMinor, keptMinor, withdrawFeeMinor, cardMinor,
        profitKeepMinor, profitOutMinor, breakEvenKeepMinor, breakEvenOutMinor;
    [[nodiscard]] Json toJson() const;
    bool operator==(const DealFigures&) const = default;
};

inline constexpr double kDefaultBuyMultiplier = 1 / 0.99;

[[nodiscard]] DealSums dealSumsIn(const QString& text);
[[nodiscard]] DealFigures dealFigures(std::optional<qint64> buyMinor, std::optional<qint64> sellMinor,
                                      double buyMultiplier = kDefaultBuyMultiplier);
[[nodiscard]] qint64 breakEvenSaleMinor(qint64 outlayMinor, bool toCard);
[[nodiscard]] qint64 venueOutlayMinor(qint64 priceMinor, double multiplier);
[[nodiscard]] qint64 withdrawFeeMinor(qint64 amountMinor);

}  // namespace quandrel
