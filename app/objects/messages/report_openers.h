#pragma once
// The trade-rounds and tax-report reports where objects open: each shows the report's own screen,
// in the conversation when a host offers it, else full screen.
#include <QCoro/QCoroTask>

class QWidget;

namespace quandrel {

QCoro::Task<> showTradeRoundsObject(QWidget* context);
QCoro::Task<> showTaxReportObject(QWidget* context);

}  // namespace quandrel
