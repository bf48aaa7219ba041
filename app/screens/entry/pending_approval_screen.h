#pragma once
// The wait for an operator's approval: what the approval needs, how far the set-up has come,
// the set-up actions of each own account, and a silent recheck every 20 s. The start gate
// replaces the screen by the home once a refreshed user is approved; the screen never
// navigates away by itself.
#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <optional>
#include <vector>

#include "models/market_account.h"
#include "models/steam_records.h"
#include "platform/app_context.h"
#include "platform/reading.h"
#include "screens/entry/pending/pending_progress.h"

class QScrollArea;

namespace quandrel {

class AppBar;
class IconButton;
class KitButton;
class SteamGuardCodeCard;

class PendingApprovalScreen final : public QWidget {
    Q_OBJECT
public:
    explicit PendingApprovalScreen(const AppContext& context, QWidget* parent = nullptr);
    ~PendingApprovalScreen() override;

    static constexpr int kRecheckMs = 20'000;
    // The recheck period for screens made from now on; tests shorten it.
    static void setRecheckMsForTests(int ms);

    [[nodiscard]] bool isChecking() const { return _checking; }
    [[nodiscard]] bool steamSetUp() const;
    [[nodiscard]] std::optional<QDateTime> tradeHoldUntil() const;
    [[nodiscard]] PendingProgress progress() const;
    [[nodiscard]] int recheckInterval() const { return _recheck.interval(); }

    // One recheck of the approval and the account list; a silent one shows no notice.
    QCoro::Task<> check(bool silent = false);

private:
    AppContext _ctx;
    // ---- set-up actions ----
    QCoro::Task<> loadSteamFirst();
    QCoro::Task<> reloadAccounts();
    QCoro::Task<> openSteamFirst();
    QCoro::Task<> addAccount();
    QCoro::Task<> setPayPassword(QString accountId);
    QCoro::Task<> checkPayPassword(QString accountId);
    QCoro::Task<> importMaFile(QString accountId);
    QCoro::Task<> steamLogin(QString accountId);
    QCoro::Task<> steamOpenId(QString accountId);
    QCoro::Task<> deleteAccount(QString accountId);
    void openGuide();
    void openTeam();
    void openSupport();

    // ---- view ----
    void refresh(bool force = false);
    void updateCheckControls();
    void fill(QWidget* slot, QWidget* child);

    // What the view was last built from: rebuilt only when it changes.
    struct Shown {
        std::vector<MarketAccount> accounts;
        QString email;
        std::optional<QString> teamName;
        bool steamSetUp = false;
        std::optional<QDateTime> holdUntil;
        bool operator==(const Shown&) const = default;
    };
    std::optional<Shown> _shown;

    QTimer _recheck;
    bool _checking = false;
    // Its failures are not shown: the flag and the hold keep their values.
    Reading<SteamSetupStatus> _steam;

    AppBar* _bar;
    IconButton* _checkIcon;
    QScrollArea* _scroll;
    QWidget* _teamSlot;
    QWidget* _heroSlot;
    QWidget* _holdSlot;
    QWidget* _codeSlot;
    QPointer<SteamGuardCodeCard> _codeCard;
    QWidget* _stepsSlot;
    KitButton* _connectSteam;
    QWidget* _cardsSlot;
    KitButton* _addAccount;
    KitButton* _checkButton;
};

}  // namespace quandrel
