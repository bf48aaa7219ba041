#pragma once
// One account's Steam object and the Steam-first wizard where objects open (a new conversation entry, else the full-screen
// page).
#include <QCoro/QCoroTask>
#include <QString>

class QWidget;

namespace quandrel {

QCoro::Task<> showSteamObject(QWidget* context, QString accountId, QString label);
// The Steam-first wizard, the same way.
QCoro::Task<> showSteamFirstObject(QWidget* context);

}  // namespace quandrel
