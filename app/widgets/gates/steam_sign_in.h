#pragma once
// The Steam sign-in relayed by the server: login and password, then a code or an approval in
// the Steam app, while the server is asked every few seconds whether Steam confirmed. Two
// flows with their own paths: an account's session renewal and a Steam account being set up.
// Also the dialog that shows it for one account.
#include <QCoro/QCoroTask>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <optional>

#include "platform/app_context.h"

class QLabel;

namespace quandrel {

class KitButton;
class TextField;

// The numbered steps of an approval in the Steam app, on a violet tint.
class SteamApproveSteps final : public QWidget {
    Q_OBJECT
public:
    explicit SteamApproveSteps(bool approvalOnly, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void retranslate();
    bool _approvalOnly;
    QLabel* _title;
    QLabel* _steps[3];
    QLabel* _warning;
};

class WebSteamLogin final : public QWidget {
    Q_OBJECT
public:
    enum class Stage { credentials, code, waiting };

    // accountId is empty in the set-up flow. onDone runs once, when the server reports the
    // sign-in confirmed; the view stays as it is, its owner decides what comes next.
    WebSteamLogin(const AppContext& context, QString accountId, std::function<void()> onDone, bool forSetup,
                  QWidget* parent = nullptr);
    ~WebSteamLogin() override;

    [[nodiscard]] Stage stage() const { return _stage; }
    [[nodiscard]] bool busy() const { return _busy; }
    [[nodiscard]] const std::optional<QString>& error() const { return _error; }
    [[nodiscard]] bool polling() const { return _poll.isActive(); }
    [[nodiscard]] bool emailCode() const { return _emailCode; }
    [[nodiscard]] bool approvalOnly() const { return _approvalOnly; }

    static constexpr int kPollMs = 5000;
    // About two minutes of failures in a row end the wait.
    static constexpr int kMaxFailedPolls = 24;
    // The poll period; tests shorten it.
    static void setPollMsForTests(int ms);

protected:
    void changeEvent(QEvent* event) override;

private:
    QCoro::Task<> start();
    QCoro::Task<> submitCode();
    void startPolling(const QString& token);
    void stopPolling();
    QCoro::Task<> pollOnce();
    void refresh();
    void retranslate();

    AppContext _ctx;
    QString _accountId;
    std::function<void()> _onDone;
    bool _forSetup;

    Stage _stage = Stage::credentials;
    std::optional<QString> _token;
    bool _emailCode = false;
    bool _approvalOnly = false;
    bool _approvalAccepted = false;
    std::optional<QString> _emailHint;
    std::optional<QString> _error;
    bool _busy = false;
    bool _done = false;

    QTimer _poll;
    QString _pollToken;
    int _failedPolls = 0;
    bool _inFlight = false;
    int _pollGeneration = 0;

    QLabel* _notice;
    QWidget* _noticeBox;
    QLabel* _errorLine;
    QWidget* _credentials;
    TextField* _login;
    TextField* _password;
    KitButton* _startButton;
    QWidget* _codeStep;
    SteamApproveSteps* _onlySteps;
    SteamApproveSteps* _steps;
    QLabel* _orCode;
    QLabel* _prompt;
    TextField* _code;
    KitButton* _codeButton;
    QWidget* _waitRow;
    QLabel* _waitLine;
};

// Opens the sign-in for the account over `context`'s window; completes when the dialog closes,
// whether or not the sign-in finished.
QCoro::Task<> openSteamSignIn(QWidget* context, QString accountId, QString accountLabel);

}  // namespace quandrel
