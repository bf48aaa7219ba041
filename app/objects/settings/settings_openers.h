#pragma once
// The setup-steps object where objects open. Until it is built its least panel stands in: the
// accounts page.
#include <QCoro/QCoroTask>

class QWidget;

namespace quandrel {

QCoro::Task<> showSetupObject(QWidget* context);

}  // namespace quandrel
