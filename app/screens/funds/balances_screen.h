#pragma once
// The user's money on each market account: available money, holds and undelivered sales, the
// per-currency totals, a hint to even out a strong imbalance, and per-account buttons for the
// money dialogs. Placeholders show only before the first answer; a failed reload keeps the
// held list under a retry line.
#include <QCoro/QCoroTask>
#include <QWidget>
#include <optional>
#include <vector>

#include "models/balance_records.h"
#include "platform/app_context.h"

namespace quandrel {

class AppBar;
class PullRefreshScroll;
class RefreshOnResume;

class BalancesScreen final : public QWidget {
    Q_OBJECT
public:
    // How long the hold explanation stays after a tap.
    static constexpr int kHoldNoteMs = 8000;

    explicit BalancesScreen(const AppContext& context, QWidget* parent = nullptr);

    [[nodiscard]] const std::vector<AccountBalance>& balances() const { return _balances; }
    [[nodiscard]] const std::vector<FailedAccount>& failedAccounts() const { return _failed; }
    [[nodiscard]] bool loading() const { return _loading; }
    [[nodiscard]] bool answered() const { return _answered; }
    [[nodiscard]] const std::optional<QString>& errorText() const { return _error; }
    [[nodiscard]] PullRefreshScroll* scroll() const { return _scroll; }
    [[nodiscard]] RefreshOnResume* resume() const { return _resume; }

    QCoro::Task<> load(bool force = false);

    QCoro::Task<> openTransferDialog(AccountBalance source, std::optional<QString> preselectToAccountId = std::nullopt);
    QCoro::Task<> openPayPasswordDialog(AccountBalance balance);
    QCoro::Task<> openDailyTradeLimitDialog(AccountBalance balance);
    QCoro::Task<> openAutoBuyCapDialog(AccountBalance balance);
    void openHistorySheet(const AccountBalance& balance);
    QCoro::Task<> openEmergencySellDialog(AccountBalance balance);
    QCoro::Task<> openSweepAllDialog();

Q_SIGNALS:
    // After every applied answer or failure.
    void loaded();

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuild();
    [[nodiscard]] QWidget* listBody();
    [[nodiscard]] QWidget* accountCard(const AccountBalance& b);
    [[nodiscard]] QWidget* failureLine();

    AppContext _ctx;
    std::vector<AccountBalance> _balances;
    std::vector<FailedAccount> _failed;
    bool _loading = true;
    bool _answered = false;
    std::optional<QString> _error;
    // Only the newest load's answer is shown.
    int _loadSerial = 0;
    AppBar* _bar;
    PullRefreshScroll* _scroll;
    RefreshOnResume* _resume;
};

}  // namespace quandrel
