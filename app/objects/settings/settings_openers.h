#pragma once
// The setup-steps object where objects open. Until it is built its least panel stands in: the
// accounts page.
#include <QCoro/QCoroTask>

class QWidget;

namespace quandrel {

QCoro::Task<> showSetupObject(QWidget* context);
// The security object (e-mail, second factor, recovery codes).
QCoro::Task<> showSecurityObject(QWidget* context);
// The user's own results: goal, standing, monthly report, vacation.
QCoro::Task<> showMyResultsObject(QWidget* context);

}  // namespace quandrel
