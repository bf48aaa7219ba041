#pragma once
// The session controller: the only writer of the session state and of the token. It restores
// the session at start, renews the token in the background, checks refusals before ending the
// session, and runs sign-in, registration, reset, terms, sign-out and the session's settings.
#include <QCoro/QCoroTask>
#include <QDateTime>
#include <functional>
#include <memory>

#include "platform/preferences.h"
#include "platform/state_scope.h"
#include "services/token_storage.h"
#include "state/auth_state.h"
#include "models/theme_mode.h"

namespace quandrel {

class ApiClient;

class AuthController final : public Holder {
    Q_OBJECT
public:
    explicit AuthController(StateScope& scope);
    ~AuthController() override;

    [[nodiscard]] const AuthState& state() const { return _state; }
    // Publishes the state; a signed-in user of the bound owner is kept among the last figures.
    void setState(const AuthState& state);

    // The clock the controller reads; tests replace it.
    std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };

    // ---- restore and renewal ----
    QCoro::Task<> restoreSession();
    QCoro::Task<> refreshUser();
    void replaceUser(const AppUser& user);

    // ---- sign-in, registration, reset, terms ----
    QCoro::Task<> login(QString email, QString password);
    QCoro::Task<> submitSecondFactor(QString code);
    QCoro::Task<> resendLoginCode();
    void cancelSecondFactor();
    // Drops the session's error (a screen that showed it is left).
    void dismissError();
    QCoro::Task<> registerUser(QString email, QString password, QString referralCode);
    // A server-call failure is also passed on to the caller.
    QCoro::Task<> resetPassword(QString email, QString code, QString password, QString totpCode);
    // Every failure is passed on; the state is not touched then.
    QCoro::Task<> acceptTerms(QString version);

    // ---- sign-out, password, settings ----
    QCoro::Task<> logout();
    QCoro::Task<> logoutAll();
    QCoro::Task<std::optional<QString>> changePassword(QString currentPassword, QString newPassword);
    QCoro::Task<> setDisplayName(QString displayName);
    // None when accepted, else the text to show.
    QCoro::Task<std::optional<QString>> setServerUrl(QString typed);
    QCoro::Task<> setLocale(QString languageCode);
    QCoro::Task<> setThemeMode(ThemeMode mode);
    QCoro::Task<> setHapticsEnabled(bool enabled);

    // ---- demo ----
    // What the demo changes is held in memory, apart from the device's look and language, and
    // dropped once the demo and the views made for it are gone.
    QCoro::Task<> startDemo();
    // The demo's hold on the preferences, none outside the demo; a view made for the demo keeps
    // a copy, so what it writes on its way out goes with the rest.
    [[nodiscard]] std::shared_ptr<const Preferences::Hold> demoHold() const { return _demoHold; }

    [[nodiscard]] const TokenStorage& storage() const { return _storage; }
    // A private client: current address, language and token; the confirmation step only.
    [[nodiscard]] std::shared_ptr<ApiClient> privateClient() const;

    // How long the sign-out waits for the server, and the renewal spacing (tests shorten them).
    std::chrono::milliseconds logoutLimit{5000};
    static constexpr qint64 kFreshForMs = 24LL * 3600 * 1000;
    static constexpr qint64 kRenewSpacingMs = 3600LL * 1000;

    [[nodiscard]] bool renewing() const { return _renewing; }

private:
    QCoro::Task<> resume(QString token, bool keptUserShown);
    void unanswered(bool keptUserShown);
    [[nodiscard]] std::optional<AppUser> keptUser() const;
    void answered();
    QCoro::Task<> renew(QString token);
    QCoro::Task<> refused(QString token);
    void fresh() { _freshAt = now(); }
    QCoro::Task<> freshSession(QString token, std::optional<AppUser> user);
    // The session an answer was asked for: the sign-out generation it lived in (a renewed token
    // is the same session) and the address it went to.
    struct AskedFor {
        quint64 generation = 0;
        QString address;
    };
    [[nodiscard]] AskedFor askedFor() const;
    // Whether the session is still the one asked for: an answer that comes back after a sign-out
    // or a change of address (which signs out) belongs to none and is dropped.
    [[nodiscard]] bool stillAskedFor(const AskedFor& asked) const;
    QCoro::Task<> tokenReplaced(AskedFor asked, QString token, AppUser user);
    void recordFailure(const std::exception_ptr& failure);
    // Shows the session's error again in the language just chosen.
    void retellError();
    void keepOrPassOn(const std::exception_ptr& failure);
    [[nodiscard]] bool stillToken(const QString& token) const { return _state.token == token; }
    [[nodiscard]] QString languageCode() const;
    // The stored settings the session holds copies of, read again once a demo's changes went.
    QCoro::Task<> rereadSettings();

    StateScope& _scope;
    AuthState _state;
    TokenStorage _storage;
    // The session's error as told in Russian and in English, while it is the one shown.
    std::optional<std::pair<QString, QString>> _errorTexts;
    std::optional<QDateTime> _freshAt;
    std::optional<QDateTime> _renewTriedAt;
    bool _renewing = false;
    bool _refusing = false;
    std::shared_ptr<const Preferences::Hold> _demoHold;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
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
    // Follows the stored choice again when a demo's changes are dropped.
    explicit ClassicShellNotifier(StateScope& scope);
    QCoro::Task<> load();
    QCoro::Task<> setClassic(bool classic);
};

// The session controller of the app's scope.
[[nodiscard]] AuthController& auth();
// Whether the signed-in user is an operator: false with no scope installed or nobody signed in.
[[nodiscard]] bool signedInOperator();

[[nodiscard]] ThemeMode themeModeFromText(const QString& text);
[[nodiscard]] QString themeModeText(ThemeMode mode);

}  // namespace quandrel
