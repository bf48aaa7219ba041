#pragma once
// The user's money on each market account: available money, holds and undelivered sales, the
// per-currency totals, a hint to even out a strong imbalance, and per-account buttons for the
// money dialogs. Placeholders show only before the first answer; a failed reload keeps the
// held list under a retry line.
#include <QCoro/QCoroTask>
#include <QSet>
#include <QWidget>
#include <optional>
#include <vector>

#include "models/balance_records.h"
#include "models/market_account.h"
#include "platform/app_context.h"
#include "platform/reading.h"

namespace quandrel {

class AppBar;
class LazyRows;
class PullRefreshScroll;
class RefreshOnResume;

class BalancesScreen final : public QWidget {
    Q_OBJECT
public:
    // How long the hold explanation stays after a tap.
    static constexpr int kHoldNoteMs = 8000;
    // The height an account's card is taken to have until it has been made once.
    static constexpr int kAccountCardGuess = 132;

    explicit BalancesScreen(const AppContext& context, QWidget* parent = nullptr);

    [[nodiscard]] const std::vector<AccountBalance>& balances() const;
    [[nodiscard]] const std::vector<FailedAccount>& failedAccounts() const;
    [[nodiscard]] bool loading() const { return _read.busy(); }
    [[nodiscard]] bool answered() const { return _read.value().has_value(); }
    [[nodiscard]] std::optional<QString> errorText() const;
    [[nodiscard]] PullRefreshScroll* scroll() const;
    // The list: the cards of the accounts near the view are made.
    [[nodiscard]] LazyRows* rows() const { return _rows; }
    [[nodiscard]] RefreshOnResume* resume() const { return _resume; }
    // The accounts shared with the user for viewing only: no money moves from or to them here.
    [[nodiscard]] AccountRights rights() const;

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
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuild();
    [[nodiscard]] QWidget* listHeader();
    [[nodiscard]] QWidget* accountRow(int index);
    [[nodiscard]] quint64 headerStamp(bool manual) const;
    [[nodiscard]] QWidget* accountCard(const AccountBalance& b);
    [[nodiscard]] QWidget* failureLine();

    AppContext _ctx;
    Reading<BalancesAnswer> _read;
    AppBar* _bar;
    LazyRows* _rows;
    // Counts look and language switches: a made card carries the look it was made in.
    quint64 _look = 0;
    // What the list's head was made from, while it shows.
    std::optional<quint64> _headKey;
    RefreshOnResume* _resume;
};

}  // namespace quandrel
