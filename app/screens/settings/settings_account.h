#pragma once
// The settings page's account actions: change the password, sign out everywhere else, sign out.
#include <QCoro/QCoroTask>
#include <QWidget>

#include "platform/app_context.h"

namespace quandrel {

class KitButton;
class TextField;

class SettingsAccountBlock final : public QWidget {
    Q_OBJECT
public:
    explicit SettingsAccountBlock(const AppContext& context, QWidget* parent = nullptr);

private:
    QCoro::Task<> changePassword();
    QCoro::Task<> logoutEverywhere();
    QCoro::Task<> logout();
    AppContext _ctx;
};

// The password change dialog's card; it closes itself once the server took the new password.
class PasswordChangeDialog final : public QWidget {
    Q_OBJECT
public:
    explicit PasswordChangeDialog(const AppContext& context, QWidget* parent = nullptr);
    [[nodiscard]] bool busy() const { return _busy; }

Q_SIGNALS:
    void busyChanged(bool busy);
    // The server took the new password (with its warning, when it gave one), or the user cancelled.
    void changed(std::optional<QString> warning);
    void cancelled();

private:
    QCoro::Task<> save();
    void setBusy(bool busy);
    AppContext _ctx;
    bool _busy = false;
    TextField* _current;
    TextField* _next;
    class QLabel* _error;
    KitButton* _cancel;
    KitButton* _save;
};

}  // namespace quandrel
