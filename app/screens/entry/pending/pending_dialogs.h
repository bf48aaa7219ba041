#pragma once
// The two dialogs of the account set-up, as awaitables over the window.
#include <QCoro/QCoroTask>
#include <QString>
#include <optional>

class QWidget;

namespace quandrel {

// The payment password as typed, blanks trimmed from both ends; none when cancelled or dismissed.
QCoro::Task<std::optional<QString>> askPayPassword(QWidget* over = nullptr);
// True only when the user confirmed the deletion.
QCoro::Task<bool> confirmAccountDeletion(QWidget* over = nullptr);
// True only when the user chose to forget the sign-in of the Steam setup held on the server.
QCoro::Task<bool> confirmForgetSteam(QWidget* over = nullptr);

}  // namespace quandrel
