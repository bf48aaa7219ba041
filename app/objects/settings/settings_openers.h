#pragma once
// Where the settings' objects open.
#include <QCoro/QCoroTask>

class QWidget;

namespace quandrel {

// The setup steps as the server counts them.
QCoro::Task<> showSetupObject(QWidget* context);
QCoro::Task<> showRiskLimitObject(QWidget* context);
QCoro::Task<> showConsolidationObject(QWidget* context);
QCoro::Task<> showBlacklistObject(QWidget* context);
QCoro::Task<> showCollaboratorsObject(QWidget* context);
// The security object (e-mail, second factor, recovery codes).
QCoro::Task<> showSecurityObject(QWidget* context);
// The user's own results: goal, standing, monthly report, vacation.
QCoro::Task<> showMyResultsObject(QWidget* context);

}  // namespace quandrel
