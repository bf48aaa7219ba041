#pragma once
// The trade-rounds and tax-report objects where objects open. Until their objects are built,
// each shows its least panel, a placeholder under the object's title.
#include <QCoro/QCoroTask>

class QWidget;

namespace quandrel {

QCoro::Task<> showTradeRoundsObject(QWidget* context);
QCoro::Task<> showTaxReportObject(QWidget* context);

}  // namespace quandrel
