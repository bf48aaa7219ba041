#pragma once
// How much can be taken out of the market accounts and how: per currency and per account the
// money now, what arrives after the market's 5 % fee, what is still held, each account's recent
// withdrawal requests, and the way to the market's page. A withdraw request handed over through
// WithdrawPreset shows on top with which account can pay it. Only accounts the user may move
// money on (AccountRights) count or pay; the others show their figures and why not.
#include <QCoro/QCoroTask>
#include <QWidget>
#include <optional>
#include <vector>

#include "models/balance_records.h"
#include "models/market_account.h"
#include "utils/wide_math.h"
#include "platform/app_context.h"
#include "platform/reading.h"
#include "state/preset_slots.h"

namespace quandrel {

class AppBar;
class PullRefreshScroll;
class RefreshOnResume;

// The market's withdrawal fee: 5 %, halves away from zero.
[[nodiscard]] qint64 withdrawFeeOf(qint64 amountMinor);
// "03.02 09:05" in local time.
[[nodiscard]] QString withdrawWhen(const QDateTime& at);

// Sums of server amounts, wide: no balance near the integer limit wraps them.
struct WithdrawTotal {
    QString currency;
    wide::Int available = 0;
    wide::Int hold = 0;
    std::optional<QDateTime> nextRelease;
};
[[nodiscard]] std::vector<WithdrawTotal> withdrawTotals(const std::vector<AccountBalance>& balances);

class WithdrawScreen final : public QWidget {
    Q_OBJECT
public:
    explicit WithdrawScreen(const AppContext& context, QWidget* parent = nullptr);

    [[nodiscard]] std::optional<std::vector<AccountBalance>> balances() const;
    [[nodiscard]] const std::optional<WithdrawAmount>& asked() const { return _asked; }
    [[nodiscard]] std::optional<QString> errorText() const;
    // Who may move money on which account: the accounts holder's, as the balances screen takes.
    [[nodiscard]] AccountRights rights() const;
    [[nodiscard]] PullRefreshScroll* scroll() const { return _scroll; }
    QCoro::Task<> load();

private:
    void takePreset();
    void rebuild();
    [[nodiscard]] QWidget* askedPanel(const std::vector<AccountBalance>& movable) const;
    [[nodiscard]] QWidget* totalPanel(const WithdrawTotal& total) const;
    [[nodiscard]] QWidget* howTo();

    AppContext _ctx;
    std::optional<WithdrawAmount> _asked;
    AppBar* _bar;
    PullRefreshScroll* _scroll;
    RefreshOnResume* _resume;
    // A failed reread keeps the balances shown.
    Reading<BalancesAnswer> _read{this};
};

}  // namespace quandrel
