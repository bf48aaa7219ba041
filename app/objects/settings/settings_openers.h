#pragma once
// Where the settings' objects open. The setup-steps object's least panel stands in until it is
// built: the accounts page.
#include <QCoro/QCoroTask>

class QWidget;

namespace quandrel {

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
