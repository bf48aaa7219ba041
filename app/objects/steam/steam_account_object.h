#pragma once
// The Steam side of one market account: how the bot reaches Steam, the live Guard code and the
// confirmations waiting in Steam when the bot holds the authenticator, the account's Steam
// blockers, and every way of connecting, moving or dropping Steam. A viewer sees it read-only
// and never the code: with the password a code opens the Steam account.
#include <QCoro/QCoroTask>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QWidget>
#include <optional>
#include <vector>

#include "models/blocker.h"
#include "models/market_account.h"
#include "models/steam_records.h"
#include "objects/framework/desk_object.h"
#include "objects/steam/sign_in_flow.h"
#include "platform/reading.h"

namespace quandrel {

class CodeClock;

class SteamAccountObject final : public FramedPanel {
    Q_OBJECT
public:
    static inline const QString kKind = QStringLiteral("steam-account");

    SteamAccountObject(QString accountId, QString label, QWidget* parent = nullptr);
    ~SteamAccountObject() override;

    [[nodiscard]] std::optional<MarketAccount> account() const;
    [[nodiscard]] const QString& accountId() const { return _id; }
    // Null until code mode first shows for a user who may see the code.
    [[nodiscard]] CodeClock* clock() const { return _clock; }
    [[nodiscard]] const std::optional<std::vector<PendingConfirmation>>& confirmations() const;
    [[nodiscard]] std::optional<QString> confirmationsError() const;
    [[nodiscard]] const QList<Blocker>& blockers() const;
    [[nodiscard]] SteamFlow flow() const { return _flow; }
    [[nodiscard]] bool busy() const { return _busy; }
    [[nodiscard]] bool refreshing() const { return _refreshing; }
    [[nodiscard]] const DeskObject& frame() const;

    QCoro::Task<> refresh();
    QCoro::Task<> readBlockers();
    QCoro::Task<> readConfirmationsNow();
    QCoro::Task<> answer(PendingConfirmation confirmation, bool accept);
    QCoro::Task<> disconnectSteam();
    QCoro::Task<> exportMaFile();
    QCoro::Task<> importMaFile();
    void copyCode();
    void open(SteamFlow flow);

Q_SIGNALS:
    void confirmationsRead();
    void actionDone();

private:
    void render();
    void driveClock(const MarketAccount& a, bool codeMode);
    void flowDone(const QString& message);
    // Runs one action under the busy flag; says `done` on success and reloads the accounts.
    QCoro::Task<bool> run(QCoro::Task<> action, std::optional<QString> done);
    [[nodiscard]] ObjSection confirmationsPart(bool canAct);
    [[nodiscard]] DeskObject knownFrame(const MarketAccount& a);

    QString _id;
    QString _label;
    CodeClock* _clock = nullptr;
    Reading<QList<Blocker>> _blockers;
    Reading<std::vector<PendingConfirmation>> _confirmations;
    QSet<QString> _answering;
    SteamFlow _flow = SteamFlow::none;
    bool _busy = false;
    bool _refreshing = false;
    bool _asked = false;  // the confirmations were asked since code mode showed
};

}  // namespace quandrel
