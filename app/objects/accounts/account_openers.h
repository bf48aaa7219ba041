#pragma once
// One account's objects (the account, keys, payment password, inventory, log) and the accounts'
// journal, where objects open.
#include <QCoro/QCoroTask>
#include <QString>

class QWidget;

namespace quandrel {

QCoro::Task<> showAccountObject(QWidget* context, QString accountId, QString label);
QCoro::Task<> showKeysObject(QWidget* context, QString accountId, QString label);
QCoro::Task<> showPayPasswordObject(QWidget* context, QString accountId, QString label);
QCoro::Task<> showInventoryObject(QWidget* context, QString accountId, QString label);
QCoro::Task<> showAccountLogObject(QWidget* context, QString accountId, QString label);
QCoro::Task<> showActivityObject(QWidget* context);

}  // namespace quandrel
