#pragma once
// The setup-steps object where objects open. Until it is built its least panel stands in: the
// accounts page.
#include <QCoro/QCoroTask>

class QWidget;

namespace quandrel {

QCoro::Task<> showSetupObject(QWidget* context);
QCoro::Task<> showRiskLimitObject(QWidget* context);
QCoro::Task<> showConsolidationObject(QWidget* context);
QCoro::Task<> showBlacklistObject(QWidget* context);
QCoro::Task<> showCollaboratorsObject(QWidget* context);

}  // namespace quandrel
