#pragma once
// The money object: what lies on the user's market accounts (available, held, what a withdrawal
// to a card brings), one row per account with its own money panel, when held money arrives, a
// hint when one account is much richer than another, and the ways to move money: a transfer,
// collecting onto one account and the withdrawal on the market's site. It reads the balances
// through the live store, so the desktop and the object show one list.
#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>
#include <exception>
#include <optional>
#include <vector>

#include "models/balance_records.h"
#include "shell/core/object_panel_args.h"
#include "shell/live/live_records.h"
#include "state/preset_slots.h"

namespace quandrel {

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

    [[nodiscard]] const std::optional<std::vector<AccountBalance>>& balances() const { return _balances; }
    [[nodiscard]] bool busy() const { return _busy; }
    [[nodiscard]] DeskObjectView* frame() const { return _frame; }
    [[nodiscard]] std::optional<QString> transferFrom() const { return _transferFrom; }
    [[nodiscard]] bool collectOpen() const { return _collectOpen; }

Q_SIGNALS:
    void loaded();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void render();
    QCoro::Task<> withdraw();
    [[nodiscard]] QString mainCurrency() const;

    QPointer<ShellLive> _live;
    std::optional<WithdrawAmount> _withdraw;
    std::optional<TransferPreset> _transfer;
    std::optional<std::vector<AccountBalance>> _balances;
    QList<SettlementDay> _days;
    QString _daysCurrency = QStringLiteral("RUB");
    std::optional<qint64> _covered;
    std::optional<qint64> _total;
    std::exception_ptr _failure;
    bool _busy = false;
    bool _started = false;
    bool _collectOpen = false;
    std::optional<QString> _transferFrom;
    std::optional<QString> _transferTo;
    quint64 _generation = 0;
    ObjKeep* _keep = nullptr;
    DeskObjectView* _frame = nullptr;
};

}  // namespace quandrel
