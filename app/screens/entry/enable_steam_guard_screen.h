#pragma once
// The Steam session page of one account: the account signs in to Steam from this computer (the
// password encrypted with Steam's key, going only to Steam), the session goes to the server, and
// unless it is session-only a mobile authenticator is added through the bot, its recovery code
// shown once.
#include <QCoro/QCoroTask>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "l10n/app_localizations.h"
#include "platform/app_context.h"
#include "services/steam_auth_client.h"

class QCheckBox;
class QVBoxLayout;

namespace quandrel {

class AppBar;
class TextField;

class EnableSteamGuardScreen final : public QWidget {
    Q_OBJECT
public:
    enum class Step { passwordForm, passwordCode, sessionConfirmed, awaitingSms, showRevocation, sessionOnlyDone };

    using SteamFactory = std::function<SteamAuthClient()>;
    // Tests put a client over a fake Steam and shorten the 3 s poll and the 180 s limit (0 puts
    // them back).
    static void setSteamFactoryForTests(SteamFactory factory);
    static void setTimesForTests(int pollMs, int limitMs);
    static constexpr int kPollMs = 3000;
    static constexpr int kLimitMs = 180'000;

    EnableSteamGuardScreen(const AppContext& context, QString accountId, bool sessionOnly, QWidget* parent = nullptr);
    ~EnableSteamGuardScreen() override;
    [[nodiscard]] const QString& accountId() const { return _accountId; }
    [[nodiscard]] bool sessionOnly() const { return _sessionOnly; }

    [[nodiscard]] Step step() const { return _step; }
    [[nodiscard]] const std::optional<QString>& error() const { return _error; }
    [[nodiscard]] bool busy() const { return _busy; }
    [[nodiscard]] bool polling() const { return _poll.isActive(); }
    [[nodiscard]] bool limitRunning() const { return _limit.isActive(); }
    [[nodiscard]] const std::optional<SteamPasswordAuthSession>& signIn() const { return _signIn; }
    [[nodiscard]] const std::optional<QString>& phoneHint() const { return _phoneHint; }
    [[nodiscard]] const std::optional<QString>& revocationCode() const { return _revocation; }
    [[nodiscard]] TextField* loginField() const { return _login; }
    [[nodiscard]] TextField* passwordField() const { return _password; }
    [[nodiscard]] TextField* codeField() const { return _code; }
    [[nodiscard]] TextField* smsField() const { return _sms; }
    [[nodiscard]] QCheckBox* savedBox() const { return _saved; }

    QCoro::Task<> beginPasswordLogin();
    QCoro::Task<> submitGuardCode();
    QCoro::Task<> pollPassword();
    QCoro::Task<> submitSms();
    void retry();
    void done();

Q_SIGNALS:
    // After every step the screen takes, for tests and the views that follow it.
    void changed();

private:
    QCoro::Task<> finishSession(std::optional<QString> accessToken, QString refreshToken, QString steamId);
    QCoro::Task<> beginAddAuthenticator();
    QCoro::Task<> reloadAccounts();
    // A step's call, ended quietly when the screen goes: none when it went through, else what
    // the user reads: Steam's own words, the server's refusal (else `refused`), or `otherwise`.
    QCoro::Task<std::optional<QString>> attempt(QCoro::Task<> call, Text refused, Text otherwise);
    // The step waits on its call: busy, the last failure gone.
    void startStep();
    // Shows a step's failure and tells the views; false when there was none.
    bool failed(const std::optional<QString>& failure);
    void setStep(Step step);
    void fail(QString text);
    void stopTimers();
    void rebuild();
    [[nodiscard]] SteamAuthClient& steam();
    [[nodiscard]] QWidget* formView();
    [[nodiscard]] QWidget* codeView();
    [[nodiscard]] QWidget* smsView();
    [[nodiscard]] QWidget* revocationView();
    [[nodiscard]] QWidget* sessionDoneView();
    [[nodiscard]] QWidget* errorView();
    [[nodiscard]] QWidget* spinnerView();

    AppContext _ctx;
    QString _accountId;
    bool _sessionOnly;
    Step _step = Step::passwordForm;
    std::optional<QString> _error;
    std::optional<QString> _phoneHint;
    std::optional<QString> _revocation;
    std::optional<SteamPasswordAuthSession> _signIn;
    bool _busy = false;
    bool _pollRunning = false;
    int _generation = 0;  // a new sign-in: the polls of the one before act on nothing
    QTimer _poll;
    QTimer _limit;
    std::unique_ptr<SteamAuthClient> _steam;
    AppBar* _bar;
    QVBoxLayout* _column;
    QPointer<QWidget> _view;
    TextField* _login;
    TextField* _password;
    TextField* _code;
    TextField* _sms;
    QCheckBox* _saved;
};

}  // namespace quandrel
