#pragma once
// The trade-rounds and tax-report objects where objects open: each opens the panel registered for
// its kind, in the conversation when a host offers it, else full screen.
#include <QCoro/QCoroTask>

class QWidget;

namespace quandrel {

QCoro::Task<> showTradeRoundsObject(QWidget* context);
QCoro::Task<> showTaxReportObject(QWidget* context);

}  // namespace quandrel
