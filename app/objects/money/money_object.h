#pragma once
// The money object: what lies on the user's market accounts (available, held, what a withdrawal
// to a card brings), one row per account with its own money panel, when held money arrives, a
// hint when one account is much richer than another, and the ways to move money: a transfer,
// collecting onto one account and the withdrawal on the market's site. It reads the balances
// through the live store, so the desktop and the object show one list.
#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "models/balance_records.h"
#include "platform/reading.h"
#include "shell/core/object_panel_args.h"
#include "shell/live/live_records.h"
#include "state/preset_slots.h"

namespace quandrel {

struct AccountMoneyInputs;
class DeskObjectView;
class ObjKeep;
class ShellLive;

class MoneyObject final : public QWidget {
    Q_OBJECT
public:
    MoneyObject(ShellLive* live, std::optional<WithdrawAmount> withdraw = std::nullopt,
                std::optional<TransferPreset> transfer = std::nullopt, QWidget* parent = nullptr);

    QCoro::Task<> load(bool force = false);
    void openTransfer(const QString& accountId, const std::optional<QString>& to = std::nullopt);
    void openCollect();
    void closeForms();

    [[nodiscard]] const std::optional<std::vector<AccountBalance>>& balances() const;
    [[nodiscard]] bool busy() const { return _read.busy(); }
    [[nodiscard]] DeskObjectView* frame() const { return _frame; }

Q_SIGNALS:
    void loaded();

private:
    // One read: the balances, and the hold calendar of the live store when it gave one.
    struct Answer {
        std::optional<std::vector<AccountBalance>> balances;
        std::optional<SettlementCalendar> calendar;
    };

    void render();
    // The transfer from one account or the collection, or neither: a form that goes is dropped.
    void showForms(const std::optional<QString>& from, bool collect);
    QCoro::Task<> withdraw();
    [[nodiscard]] QString mainCurrency() const;

    QPointer<ShellLive> _live;
    std::optional<WithdrawAmount> _withdraw;
    std::optional<TransferPreset> _transfer;
    Reading<Answer> _read;
    // The last calendar read: a read that could not get one keeps it.
    SettlementCalendar _calendar;
    bool _collectOpen = false;
    std::optional<QString> _transferFrom;
    std::optional<QString> _transferTo;
    ObjKeep* _keep = nullptr;
    // What an account's panel starts from when it opens: the last render's, since a kept row
    // keeps the closure of the render that made it.
    std::map<QString, std::shared_ptr<AccountMoneyInputs>> _accountInputs;
    DeskObjectView* _frame = nullptr;
};

}  // namespace quandrel
