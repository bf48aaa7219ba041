#pragma once
// The opened part of a deal row: where to buy it, its facts and its stories.
#include <QCoro/QCoroTask>
#include <QPointer>
#include <QString>
#include <optional>

#include "models/buy_recommendation.h"

class QWidget;

namespace quandrel {

class DealsObjectState;

// Table mode (the best offer on one line) from 720 px of the parent's width.
[[nodiscard]] QWidget* dealOpenedRow(DealsObjectState& state, const BuyRecommendation& deal, QWidget* parent);
[[nodiscard]] QWidget* dealOpenedRow(DealsObjectState& state, const BuyRecommendation& deal, bool tableMode,
                                     QWidget* parent);

// What a plan for the deal would spend: the outlay (else the cost) per copy times the suggested
// copies; 0 when neither is known, none beyond 64 bits.
[[nodiscard]] std::optional<qint64> dealPlanTotal(const BuyRecommendation& deal);
// Records the buy intent, then opens the address (the skin's Lis-skins page without one).
QCoro::Task<> openDealVenue(QPointer<QWidget> view, BuyRecommendation deal, std::optional<QString> address, QString title);
// Opens a web page in the app (known venue hosts) or outside; anything else opens nothing.
void openDealPage(QWidget* view, const QString& address, const QString& title);

}  // namespace quandrel
