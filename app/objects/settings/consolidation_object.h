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
#include "models/settings_records.h"
#include "objects/framework/desk_object.h"
#include "platform/reading.h"

namespace quandrel {

class ObjField;

// What the object reads: the balances that may be collected and the server's settings, with the
// currency the threshold is written in.
struct ConsolidationRead final {
    std::vector<AccountBalance> balances;
    ConsolidationSettings settings;
    QString currency;
};

class ConsolidationObject final : public FramedPanel {
    Q_OBJECT
public:
    explicit ConsolidationObject(QWidget* parent = nullptr);

    QCoro::Task<> load();
    QCoro::Task<> save();
    void setCollecting(bool on);
    void pickTarget(const QString& accountId);

    [[nodiscard]] bool collecting() const { return _enabled; }
    [[nodiscard]] const std::optional<QString>& target() const { return _target; }
    [[nodiscard]] bool busy() const { return _read.busy(); }
    [[nodiscard]] bool saving() const { return _saving; }
    [[nodiscard]] const std::optional<QString>& errorNote() const { return _errorNote; }
    [[nodiscard]] ObjField* thresholdField() const { return _threshold; }

Q_SIGNALS:
    void loaded();
    void saved();

private:
    [[nodiscard]] const AccountBalance* targetBalance() const;
    // The switch, the account and the threshold as the server has them.
    void takeSettings(const ConsolidationRead& read);
    void render();

    Reading<ConsolidationRead> _read;  // no cache: read anew on every opening and refresh
    bool _enabled = false;
    std::optional<QString> _target;
    bool _saving = false;
    std::optional<QString> _errorNote;
    std::optional<QString> _thresholdError;
    ObjField* _threshold = nullptr;
};

}  // namespace quandrel
