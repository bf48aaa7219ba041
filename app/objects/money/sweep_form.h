#pragma once
// The collect form of the money object: the available money of the ticked accounts onto one
// account of the same currency, in one request answered leg by leg, or one transfer per source
// when the server has no such request. A leg whose outcome is not confirmed keeps its key for the
// session, so running the collection again resends it instead of moving the money twice.
#include <QCoro/QCoroTask>
#include <QSet>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "models/balance_records.h"
#include "objects/money/money_math.h"
#include "services/money_transfers.h"

namespace quandrel {

class ObjPanel;

struct SweepLegLine final {
    QString outcome;  // "sent", "unknown", "confirm" or "refused"
    QString text;
};

[[nodiscard]] SweepLegLine sweepLegLine(const QString& label, const CollectLegResult& result,
                                        const std::function<QString(qint64)>& money);

struct SweepFormInputs final {
    std::vector<AccountBalance> balances;
    AddedTimes added;
    std::function<void()> close;
    std::function<QCoro::Task<>()> done;
};

class SweepForm final : public QWidget {
    Q_OBJECT
public:
    explicit SweepForm(SweepFormInputs inputs, QWidget* parent = nullptr);
    void setBalances(std::vector<AccountBalance> balances, AddedTimes added);
    QCoro::Task<> run();
    void chooseTarget(const QString& accountId);
    void tick(const QString& accountId, bool on);

    [[nodiscard]] const QString& target() const { return _to; }
    [[nodiscard]] std::vector<AccountBalance> chosen() const;
    [[nodiscard]] const std::optional<QList<SweepLegLine>>& lines() const { return _lines; }
    [[nodiscard]] bool busy() const { return _busy; }

Q_SIGNALS:
    void settled();

private:
    void render();
    [[nodiscard]] std::vector<AccountBalance> eligible() const;
    [[nodiscard]] bool targetRecent() const;

    SweepFormInputs _in;
    ObjPanel* _panel = nullptr;
    QString _to;
    std::optional<QSet<QString>> _selected;
    bool _busy = false;
    int _sent = 0;
    int _legs = 0;
    std::optional<QList<SweepLegLine>> _lines;
};

}  // namespace quandrel
