#pragma once
// The sweep of several accounts' available money onto one target of their currency: a
// selection dialog, then one ordinary transfer per source, one after another, each under its own
// key kept in the session's TransferKeys, under the signature of a single transfer of the same
// body, until its outcome is known.
#include <QCoro/QCoroTask>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <optional>
#include <vector>

#include "models/balance_records.h"
#include "platform/app_context.h"

class QComboBox;
class QVBoxLayout;
class QWidget;

namespace quandrel {

class FundsDialogCard;
class ModalSheet;

struct SweepChoice {
    QString targetId;
    QSet<QString> selection;
};

struct SweepOutcome {
    int done = 0;
    QStringList failed;
    QStringList unconfirmed;
    // Cancel pressed, or the rights ended the run, before the last leg ended.
    bool stopped = false;
    // Why the run stopped before a leg: its account, or the target, is one the user may no
    // longer move money on.
    std::optional<QString> barred;
};

class SweepSelection final : public QObject {
    Q_OBJECT
public:
    explicit SweepSelection(std::vector<AccountBalance> all, QObject* parent = nullptr);
    [[nodiscard]] FundsDialogCard* card() const { return _card; }
    [[nodiscard]] const QString& targetId() const { return _targetId; }
    [[nodiscard]] const QSet<QString>& selection() const { return *_selection; }
    void chooseTarget(const QString& accountId);
    void setTicked(const QString& accountId, bool ticked);

private:
    void rebuild();
    std::vector<AccountBalance> _all;
    QString _targetId;
    std::optional<QSet<QString>> _selection;
    FundsDialogCard* _card;
    QComboBox* _target;
    QWidget* _rows = nullptr;
    QVBoxLayout* _rowsColumn;
};

// The sources of the selection that can move now: a payment password and money above zero.
[[nodiscard]] std::vector<AccountBalance> sweepLegs(const std::vector<AccountBalance>& all, const QSet<QString>& selection);
[[nodiscard]] QString sweepNotice(const SweepOutcome& outcome);

QCoro::Task<std::optional<SweepChoice>> askSweep(std::vector<AccountBalance> all, QWidget* over);
// Runs the legs in a dialog that only its Cancel closes; none when nothing came back.
QCoro::Task<std::optional<SweepOutcome>> runSweep(AppContext context, std::vector<AccountBalance> legs, QString targetId,
                                                  QWidget* over);

}  // namespace quandrel
