#pragma once
// One account's Steam object where objects open (a new conversation entry, else the full-screen
// page).
#include <QCoro/QCoroTask>
#include <QString>

class QWidget;

namespace quandrel {

QCoro::Task<> showSteamObject(QWidget* context, QString accountId, QString label);

}  // namespace quandrel
