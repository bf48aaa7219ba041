#pragma once
// The session controller: the only writer of the session state and of the token.
#include <QCoro/QCoroTask>

#include "platform/state_scope.h"
#include "services/token_storage.h"
#include "state/auth_state.h"
#include "theme/app_theme.h"

namespace quandrel {

class AuthController final : public Holder {
    Q_OBJECT
public:
    explicit AuthController(StateScope& scope);

    [[nodiscard]] const AuthState& state() const { return _state; }
    // Replaces the state; notifies only when it changed.
    void setState(const AuthState& state);

    // Reads the stored settings into the session holders, then the token and the kept user:
    // a token with a kept user of the same owner signs in at once.
    QCoro::Task<> restoreSession();

    // Puts the user in place of the current one, everything else unchanged.
    void replaceUser(const AppUser& user);

    [[nodiscard]] const TokenStorage& storage() const { return _storage; }

private:
    StateScope& _scope;
    AuthState _state;
    TokenStorage _storage;
};

// The id of the session's user alone: a new display name does not notify.
class SessionUserIdHolder final : public Holder {
    Q_OBJECT
public:
    explicit SessionUserIdHolder(StateScope& scope);
    [[nodiscard]] const std::optional<QString>& get() const { return _id; }

private:
    std::optional<QString> _id;
};

// Classic screens (true) or the desktop shell (false); preference "ui.classicShell".
class ClassicShellNotifier final : public ValueHolder<bool> {
public:
    explicit ClassicShellNotifier(StateScope&) : ValueHolder(false) {}
    QCoro::Task<> load();
    QCoro::Task<> setClassic(bool classic);
};

[[nodiscard]] ThemeMode themeModeFromText(const QString& text);
[[nodiscard]] QString themeModeText(ThemeMode mode);

}  // namespace quandrel
