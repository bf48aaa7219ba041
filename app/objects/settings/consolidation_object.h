#pragma once
// The server's collection of money onto one market account: while it is on, the balance of any
// other account in the same currency is moved there in full once it reaches the threshold, so
// the user withdraws to a card from one account only (the market allows card withdrawals only
// on its site).
#include <QCoro/QCoroTask>
#include <QString>
#include <QWidget>
#include <optional>
#include <vector>

#include "models/balance_records.h"

namespace quandrel {

class DeskObjectView;
class ObjField;
class ObjKeep;

class ConsolidationObject final : public QWidget {
    Q_OBJECT
public:
    explicit ConsolidationObject(QWidget* parent = nullptr);

    QCoro::Task<> load();
    QCoro::Task<> save();
    void setCollecting(bool on);
    void pickTarget(const QString& accountId);

    [[nodiscard]] bool collecting() const { return _enabled; }
    [[nodiscard]] const std::optional<QString>& target() const { return _target; }
    [[nodiscard]] const std::optional<std::vector<AccountBalance>>& balances() const { return _balances; }
    [[nodiscard]] bool busy() const { return _busy; }
    [[nodiscard]] bool saving() const { return _saving; }
    [[nodiscard]] const std::optional<QString>& errorNote() const { return _errorNote; }
    [[nodiscard]] const std::optional<QString>& thresholdError() const { return _thresholdError; }
    [[nodiscard]] ObjField* thresholdField() const { return _threshold; }
    [[nodiscard]] DeskObjectView* frame() const { return _frame; }

Q_SIGNALS:
    void loaded();
    void saved();

private:
    [[nodiscard]] const AccountBalance* targetBalance() const;
    void render();

    std::optional<std::vector<AccountBalance>> _balances;
    bool _enabled = false;
    std::optional<QString> _target;
    bool _busy = true;
    std::optional<QString> _loadError;
    bool _saving = false;
    std::optional<QString> _errorNote;
    std::optional<QString> _thresholdError;
    ObjKeep* _keep = nullptr;
    ObjField* _threshold = nullptr;
    DeskObjectView* _frame = nullptr;
};

}  // namespace quandrel
