#pragma once
// The Steam first steps: the server keeps one Steam set-up per user and tells its stage; the
// screen shows the step that belongs to it (the Steam sign-in, the mobile authenticator by SMS
// or the session alone, the recovery code and the .maFile, the attached note) and sends the
// user's choices. It closes itself with the result true (Navigator::close) when the user
// presses «Продолжить» on a finished stage, emitting `finished` just before; the back arrow
// closes it with no result. The recovery code, the SMS code and the authenticator file live
// only in this screen and go with it.
#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <optional>

#include "models/steam_records.h"
#include "platform/app_context.h"
#include "platform/reading.h"
#include "utils/json.h"

class QCheckBox;
class QLabel;
class QScrollArea;
class QStackedLayout;
class QVBoxLayout;

namespace quandrel {

class KitButton;
class SteamGuardCodeCard;
class SteamStepPills;
class TextField;
class WebSteamLogin;

class SteamFirstScreen final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kResendSeconds = 60;
    static constexpr qint64 kTradeHoldSeconds = 1'296'000;  // 15 days
    static constexpr int kMaxWidth = 560;

    explicit SteamFirstScreen(const AppContext& context, QWidget* parent = nullptr);
    ~SteamFirstScreen() override;

    // The resend countdown's tick for screens made from now on; tests shorten it (0: 1 s).
    static void setResendTickMsForTests(int ms);

    [[nodiscard]] const QString& stage() const { return _stage; }
    [[nodiscard]] const std::optional<QString>& error() const { return _error; }
    [[nodiscard]] bool busy() const { return _busy; }
    [[nodiscard]] bool smsSent() const { return _smsSent; }
    [[nodiscard]] const std::optional<QString>& phoneHint() const { return _phoneHint; }
    [[nodiscard]] bool authenticatorOnSteam() const { return _authenticatorOnSteam; }
    [[nodiscard]] const std::optional<QDateTime>& tradeHoldUntil() const { return _tradeHoldUntil; }
    [[nodiscard]] int resendSeconds() const { return _resendSeconds; }
    [[nodiscard]] bool resendRunning() const { return _resendTimer.isActive(); }
    [[nodiscard]] bool holdsRecoveryCode() const { return _recoveryCode.has_value(); }
    [[nodiscard]] bool holdsMaFile() const { return _maFile.has_value(); }
    [[nodiscard]] bool recoveryNoted() const { return _recoveryNoted; }
    // The step pills' index of the stage: 0 sign-in, 1 authenticator, 2 and 3 past it.
    [[nodiscard]] int stepIndex() const;

    QCoro::Task<> load();

Q_SIGNALS:
    // The user finished with «Продолжить»; the screen closes with true right after.
    void finished();
    // A read or an action has ended and the view shows its outcome.
    void settled();
    // One second of the resend countdown has gone; the view shows the seconds left.
    void resendTicked(int secondsLeft);

protected:
    void changeEvent(QEvent* event) override;

private:
    // Busy while it runs (a second one is ignored); a failure goes into the error panel; with
    // reloadAfter a success reads the status again.
    QCoro::Task<> run(std::function<QCoro::Task<>()> action, bool reloadAfter = false);
    QCoro::Task<> sendSms();
    QCoro::Task<> confirmSms();
    QCoro::Task<> setSessionOnly(bool on);
    QCoro::Task<> reset();
    QCoro::Task<> saveMaFile();
    void startResendCooldown();
    void resendTick();
    void finish();
    void takeStatus();

    // The body is rebuilt only when what it shows changes; busy, the countdown, the error and
    // «Продолжить» are updated in place.
    void refresh(bool force = false);
    void rebuildBody();
    void updateControls();
    [[nodiscard]] QString bodyKey() const;
    [[nodiscard]] QWidget* noneBody();
    [[nodiscard]] QWidget* signedInBody();
    [[nodiscard]] QWidget* sessionOnlyBody();
    [[nodiscard]] QWidget* guardReadyBody();
    [[nodiscard]] QWidget* attachedBody();
    [[nodiscard]] SteamGuardCodeCard* codeCard();
    [[nodiscard]] KitButton* continueButton();

    AppContext _ctx;
    // The set-up's status as the server sees it; the steps below are the flow's own.
    Reading<SteamSetupStatus> _status{this};
    QString _stage = QStringLiteral("loading");
    std::optional<QString> _error;
    bool _busy = false;
    bool _smsSent = false;
    std::optional<QString> _phoneHint;
    bool _authenticatorOnSteam = false;
    std::optional<QDateTime> _tradeHoldUntil;
    int _resendSeconds = 0;
    QTimer _resendTimer;
    std::optional<QString> _recoveryCode;
    std::optional<Json> _maFile;
    bool _recoveryNoted = false;
    bool _saving = false;
    bool _built = false;

    QStackedLayout* _pages;
    QScrollArea* _scroll;
    QWidget* _heroTitle;
    QLabel* _heroText;
    bool _heroBuilt = false;
    SteamStepPills* _pills;
    QWidget* _errorPanel;
    QVBoxLayout* _errorSlot;
    std::optional<QString> _errorShown;
    QVBoxLayout* _bodySlot;
    QWidget* _body = nullptr;
    QString _shownKey;
    // Kept across rebuilds of the body: what is typed in them survives.
    TextField* _smsField;
    QPointer<WebSteamLogin> _login;
    QPointer<SteamGuardCodeCard> _codeCard;
    // The controls of the body shown now (null when it has none).
    QPointer<KitButton> _sendButton;
    QPointer<KitButton> _sessionOnButton;
    QPointer<KitButton> _confirmButton;
    QPointer<KitButton> _resendButton;
    QPointer<KitButton> _startOverButton;
    QPointer<KitButton> _sessionOffButton;
    QPointer<KitButton> _continueButton;
    QPointer<KitButton> _saveButton;
    QPointer<QLabel> _smsLine;
    QPointer<QCheckBox> _recoveryBox;
};

}  // namespace quandrel
