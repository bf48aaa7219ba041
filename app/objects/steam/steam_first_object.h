#pragma once
// Connects a Steam account before any market account exists: the Steam sign-in relayed by the
// server, then a new mobile authenticator (or the one on the user's phone moved by SMS) or the
// session alone, the Steam Guard file and recovery code, and the way on to the market account.
// The server keeps the set-up and says its stage; the add-account form attaches it later, so
// nothing here attaches. The recovery code and the file live only in this panel.
#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <optional>

#include "models/steam_records.h"
#include "platform/reading.h"
#include "utils/json.h"

namespace quandrel {

class CodeClock;
class DeskObjectView;
class ObjField;
class ObjKeep;
struct DeskObject;

// Offers the set-up's Steam Guard file (the one held, else the server's) for saving as
// "{steamid}.maFile" or "steam.maFile". Fails with the server's failure.
QCoro::Task<> saveSetupMaFile(std::optional<Json> held, QString title, QPointer<QWidget> context);

class SteamFirstObject final : public QWidget {
    Q_OBJECT
public:
    static inline const QString kKind = QStringLiteral("steam-first");
    static constexpr int kCooldownSeconds = 60;
    static constexpr qint64 kTradeHoldSeconds = 1'296'000;  // 15 days
    // Tests shorten the cool-down's 1 s tick (0 puts it back).
    static void setCooldownTickMsForTests(int ms);

    explicit SteamFirstObject(QWidget* parent = nullptr);
    ~SteamFirstObject() override;

    QCoro::Task<> load();
    QCoro::Task<> sendSms();
    QCoro::Task<> confirmSms();
    QCoro::Task<> sessionOnly(bool on);
    QCoro::Task<> getTradeLink();
    QCoro::Task<> saveMaFile();
    QCoro::Task<> reset();
    void copyCode();
    void next();
    void setRevocationSaved(bool saved);
    void setReloginOpen(bool open);

    [[nodiscard]] const QString& stage() const { return _stage; }
    [[nodiscard]] const std::optional<QString>& error() const { return _error; }
    [[nodiscard]] bool busy() const { return _busy; }
    [[nodiscard]] bool authenticatorOnSteam() const { return _authenticatorOnSteam; }
    [[nodiscard]] const std::optional<QDateTime>& tradeHoldUntil() const { return _tradeHoldUntil; }
    [[nodiscard]] bool smsSent() const { return _smsSent; }
    [[nodiscard]] int cooldownLeft() const { return _cooldownLeft; }
    [[nodiscard]] bool cooldownRunning() const { return _cooldown.isActive(); }
    [[nodiscard]] bool hasRevocationCode() const { return _revocationCode.has_value(); }
    [[nodiscard]] bool holdsMaFile() const { return _maFile.has_value(); }
    [[nodiscard]] const std::optional<QString>& tradeLink() const { return _link.value(); }
    [[nodiscard]] std::optional<QString> tradeLinkError() const;
    [[nodiscard]] bool reloginOpen() const { return _reloginOpen; }
    [[nodiscard]] CodeClock* clock() const { return _clock; }
    [[nodiscard]] ObjField* smsField() const { return _sms; }
    [[nodiscard]] const DeskObject& frame() const;
    // Day, month and year of the time in local time: "22.12.2026".
    [[nodiscard]] static QString dateText(const QDateTime& time);

Q_SIGNALS:
    // A read or an action has finished and the panel shows its outcome.
    void settled();

private:
    // One action at a time: a second is ignored while one runs; a failure fills the error line.
    QCoro::Task<> run(std::function<QCoro::Task<>()> action);
    // The status read also sets the stage and the error line that the steps set.
    void takeStatus();
    void startCooldown();
    void cooldownTick();
    void render();
    void driveClock();
    [[nodiscard]] CodeClock* codeClock();
    [[nodiscard]] int stepIndex() const;
    void signInPart(DeskObject& o);
    void authenticatorPart(DeskObject& o);
    void sessionOnlyPart(DeskObject& o);
    void readyPart(DeskObject& o);

    Reading<SteamSetupStatus> _status;
    Reading<QString> _link;
    QString _stage = QStringLiteral("loading");
    std::optional<QString> _error;
    bool _busy = false;
    bool _authenticatorOnSteam = false;
    std::optional<QDateTime> _tradeHoldUntil;
    bool _smsSent = false;
    std::optional<QString> _phoneHint;
    int _cooldownLeft = 0;
    QTimer _cooldown;
    std::optional<QString> _revocationCode;
    std::optional<Json> _maFile;
    bool _revocationSaved = false;
    bool _reloginOpen = false;
    std::optional<QString> _serverLine;
    CodeClock* _clock = nullptr;
    ObjField* _sms = nullptr;
    ObjKeep* _keep = nullptr;
    DeskObjectView* _frame = nullptr;
};

}  // namespace quandrel
