#pragma once
// The server-relayed Steam sign-in for one account, in a dialog of its own.
#include <QCoro/QCoroTask>
#include <QString>

class QWidget;

namespace quandrel {

// Opens the sign-in for the account over `context`'s window; completes when the dialog closes,
// whether or not the sign-in finished.
QCoro::Task<> openSteamSignIn(QWidget* context, QString accountId, QString accountLabel);

}  // namespace quandrel
