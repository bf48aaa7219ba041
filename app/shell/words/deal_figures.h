#pragma once
// The display texts of one buy recommendation as the deals panels show them on cards, rows and
// table lines, and the words that name a sales period in days.
#include <QColor>
#include <QPair>
#include <QString>
#include <optional>

#include "models/buy_recommendation.h"
#include "theme/app_theme.h"

namespace quandrel {

struct DealFigureTexts final {
    std::optional<QString> priceText;
    std::optional<QString> saleText;
    std::optional<QString> profitText;  // "+" before a profit, "−" before a loss
    bool loses = false;
    std::optional<QString> profitPercentText;
    std::optional<QString> verdict;
    std::optional<QString> verdictHeadline;
    QRgb verdictColor = tone::muted;
    std::optional<QPair<QString, QRgb>> kind;  // (label, colour) of the deal kind
    QString demandText;                        // "~" and the weekly demand
    QString notes;                             // the deal's facts joined by " · "

    [[nodiscard]] static DealFigureTexts of(const BuyRecommendation& row);
    bool operator==(const DealFigureTexts&) const = default;
};

// "за 24 часа", "за 7 дней", "за год", "за 21 день".
[[nodiscard]] QString salesPeriodWords(int days);

// A name that must not break across lines: its hyphens and blanks become non-breaking ones.
[[nodiscard]] QString unbrokenWords(const QString& text);

}  // namespace quandrel
