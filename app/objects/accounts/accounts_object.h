#pragma once
// The user's market accounts as a panel: three figures, the open setup gaps, the Steam accounts
// connected before a market account, the add-account form, and a row per account with its one
// problem, its week's profit, its notes, its fix and its bot switch. Its actions start or stop
// all bots, run the server's self-check and open the neighbouring panels. It keeps no copy of
// the accounts: it follows the watched list (the live store's while that is empty).
#include <QCoro/QCoroTask>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QWidget>
#include <optional>
#include <vector>

#include "models/account_problem.h"
#include "objects/framework/desk_object.h"
#include "widgets/kit/kept_column.h"
#include "models/blocker.h"
#include "models/health_records.h"
#include "models/market_account.h"
#include "models/money_insights.h"
#include "models/setup_gaps.h"
#include "models/steam_records.h"
#include "platform/reading.h"

namespace quandrel {

class ShellLive;

// What the panel reads besides the list; a part whose read failed keeps its last value.
struct AccountsReads {
    QList<Blocker> blockers;
    std::vector<HealthIssue> issues;
    QHash<QString, PnlWindow> weekPnl;
    QHash<QString, QString> missed;
};

class AccountsObject final : public FramedPanel {
    Q_OBJECT
public:
    static inline const QString kKind = QStringLiteral("accounts");

    explicit AccountsObject(ShellLive* live, bool adding = false, QWidget* parent = nullptr);

    // Blockers, issues, week profits, missed sales, and the list when it is empty.
    QCoro::Task<> load();
    // Reloads the list, then loads, then nudges the live store.
    QCoro::Task<> reread();
    QCoro::Task<> switchBot(QString accountId, bool running);
    QCoro::Task<> setAll(bool running);
    QCoro::Task<> fix(QString accountId);
    QCoro::Task<> selfCheck();
    // The primary action: folds the form open or shut.
    void flipAdding();
    // The form opens for a Steam account set up first.
    void attach(const SteamSetupView& setup);

    // The accounts shown, in the rows' order.
    [[nodiscard]] std::vector<MarketAccount> shownAccounts() const;
    [[nodiscard]] std::optional<AccountProblem> problemOf(const MarketAccount& account) const;
    [[nodiscard]] bool loaded() const { return _read.value().has_value(); }
    [[nodiscard]] bool busy() const { return _read.busy(); }
    [[nodiscard]] bool adding() const { return _adding; }
    [[nodiscard]] const std::optional<MarketAccount>& justAdded() const { return _justAdded; }
    [[nodiscard]] const std::optional<SteamSetupView>& attaching() const { return _attach; }
    [[nodiscard]] bool switching(const QString& accountId) const { return _switching.contains(accountId); }

Q_SIGNALS:
    // A load or an action has ended.
    void settled();

private:
    void render();
    [[nodiscard]] std::vector<MarketAccount> listed() const;
    [[nodiscard]] KeptPart row(const MarketAccount& account, const std::optional<AccountProblem>& problem);
    [[nodiscard]] QWidget* gapsGroup(const std::vector<SetupGap>& gaps);
    [[nodiscard]] QWidget* gapFix(const SetupGap& gap);
    [[nodiscard]] QString formKey() const;
    void added(const MarketAccount& account, bool steamConnected);
    [[nodiscard]] const AccountsReads& reads() const;
    // Hides an optional gap, then reads anew.
    QCoro::Task<> hideGap(QString key);

    QPointer<ShellLive> _live;
    Reading<AccountsReads> _read;
    bool _adding = false;
    std::optional<MarketAccount> _justAdded;
    QSet<QString> _switching;
    std::optional<SteamSetupView> _attach;
    int _setupsTick = 0;
    QString _formKeyShown;
};

}  // namespace quandrel
