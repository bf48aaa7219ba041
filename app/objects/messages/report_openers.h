#pragma once
// The trade-rounds and tax-report objects where objects open: each opens the panel registered for
// its kind; the tax report shows its least panel, a placeholder under its title, until it has one.
#include <QCoro/QCoroTask>

class QWidget;

namespace quandrel {

QCoro::Task<> showTradeRoundsObject(QWidget* context);
QCoro::Task<> showTaxReportObject(QWidget* context);

}  // namespace quandrel
