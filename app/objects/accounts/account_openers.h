#pragma once
// One account's object where objects open. Until the account object is built its least panel
// stands in: the accounts page.
#include <QCoro/QCoroTask>
#include <QString>

class QWidget;

namespace quandrel {

QCoro::Task<> showAccountObject(QWidget* context, QString accountId, QString label);

}  // namespace quandrel
