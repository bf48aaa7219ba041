#pragma once
// Where the panels of one market account open: the account, its keys and its payment password.
// A kind whose object is not built yet falls back to the accounts page.
#include <QCoro/QCoroTask>
#include <QString>

class QWidget;

namespace quandrel {

QCoro::Task<> showAccountObject(QWidget* context, QString accountId, QString label);
QCoro::Task<> showKeysObject(QWidget* context, QString accountId, QString label);
QCoro::Task<> showPayPasswordObject(QWidget* context, QString accountId, QString label);

}  // namespace quandrel
