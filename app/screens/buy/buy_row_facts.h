#pragma once
// What one buy recommendation means, whatever the layout shows it in: its deal kind, its facts
// as texts, the deal told as one line, and the board-wide texts built from the answer and the
// forecast score. Pure functions over the records.
#include <QColor>
#include <QString>
#include <optional>

#include "models/buy_recommendation.h"
#include "models/buy_recommendations.h"
#include "models/sales_analytics.h"
#include "models/venue_offer.h"

namespace quandrel {

struct BuyKindLook final {
    QString label;
    QRgb colour = 0;
    QString icon;
};
// None without the server's kind; an unknown kind reads as plain arbitrage.
[[nodiscard]] std::optional<BuyKindLook> buyKindOf(const BuyRecommendation& rec);

struct RowFacts final {
    std::optional<QString> buyPrice;
    std::optional<QString> venueNote;
    std::optional<QString> currency;
    std::optional<QString> profitLine;
    std::optional<QString> salesLine;
    std::optional<PoolTotal> pool;
    std::optional<QString> supplyLine;
    std::optional<QString> whyLine;
};
[[nodiscard]] RowFacts buyRowFacts(const BuyRecommendation& rec);

// The kind's label with the expected two weeks' percent; none without a kind.
[[nodiscard]] std::optional<QString> buyKindLineText(const BuyRecommendation& rec);

// The deal as coloured pieces, in order; empty when a figure it needs is missing.
struct DealPiece final {
    QString text;
    enum Tone { buy, muted, sale, gain, loss } tone = muted;
};
[[nodiscard]] QList<DealPiece> buyDealPieces(const BuyRecommendation& rec, const RowFacts& facts);
// What the sale is taken at: today's price, else the expected one.
[[nodiscard]] std::optional<qint64> buySaleAmount(const BuyRecommendation& rec);

// "Подходит m из t скинов…", with the slow-skins hint unless the lowest sales were set below 5.
[[nodiscard]] std::optional<QString> buyMatchedText(const BuyRecommendationsResult& answer,
                                                    std::optional<double> minSales);

// The share of the promised profit that came true, when enough copies were scored.
[[nodiscard]] std::optional<qint64> buyScoreShare(const std::optional<ForecastScore>& forecast);
[[nodiscard]] std::optional<QString> buyScoreText(const std::optional<ForecastScore>& forecast);

// A flip row shows the market buy-out instead of the venue deal.
[[nodiscard]] bool buyIsFlipRow(const BuyRecommendation& rec);

}  // namespace quandrel
