#pragma once
// What stands above the buying board's rows: a note for each deal the user opened that has left
// the list, the box that explains a board narrowed to one deal kind, and the swap views (what to
// take at Tradeit, where the given skin comes from, our own skins worth swapping). The texts are
// pure functions; the views are made afresh for each answer.
#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <optional>

#include "models/buy_recommendations.h"
#include "platform/app_context.h"

namespace quandrel {

class BuyBoardState;

// What follows the departed deal's name: " ушла из списка (вы открывали её, было …, +12%): text."
[[nodiscard]] QString buyDepartedText(const DepartedDeal& deal);
// The departed deal's link: its label (the venue's, else "Открыть") and tip; none without a url.
struct BuyDepartedLink final {
    QString label;
    QString tip;
};
[[nodiscard]] std::optional<BuyDepartedLink> buyDepartedLink(const DepartedDeal& deal);

// The pre-rise box's text, with the bot's record on such deals when the answer has one.
[[nodiscard]] QString buyPumpIntroText(const BuyRecommendationsResult& answer);
// One take of the swap box: "name — в обмене $1.50, на маркете 120 ₽, ~14 продаж/нед.".
[[nodiscard]] QString buySwapTakeLine(const SwapTake& take, const QString& currency);
// The takes the swap box lists: the answer's first eight.
[[nodiscard]] QList<SwapTake> buySwapTakesShown(const BuyRecommendationsResult& answer);
// One of our skins worth swapping: its pills and its sentence, money in roubles.
[[nodiscard]] QStringList buySwapOwnedPills(const SwapOwned& owned);
[[nodiscard]] QString buySwapOwnedText(const SwapOwned& owned);

// A small fully rounded chip: the icon and a semi-bold text in the colour (muted without one) on
// that colour at 8 %.
[[nodiscard]] QWidget* buyPill(const QString& icon, const QString& text, std::optional<QRgb> colour,
                               QWidget* parent = nullptr);

// The views above the rows for the answer and the board's state, in their order; none is empty.
[[nodiscard]] QList<QWidget*> buyIntros(const AppContext& context, BuyBoardState& state,
                                        const BuyRecommendationsResult& answer, QWidget* parent);

}  // namespace quandrel
