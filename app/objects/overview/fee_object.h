#pragma once
// The service fee object: the rate the user pays, the fee totals by state, how the fee is
// reckoned, each market account's standing for collection (with a button that collects its fee
// now, after asking) and the charges sale by sale. It reads the statement anew on every opening
// and refresh; no cache.
#include <QCoro/QCoroTask>
#include <QRgb>
#include <QSet>
#include <QString>
#include <QWidget>
#include <exception>
#include <optional>

#include "models/tax_fee_records.h"
#include "utils/fee_rate_text.h"

namespace quandrel {

class DeskObjectView;
class ObjKeep;

struct FeeStatusWords final {
    QString word;
    QRgb colour;
};
// The word and colour of a fee state; any state it does not know reads as accrued.
[[nodiscard]] FeeStatusWords feeStatusWords(const QString& status);

inline constexpr int kFeeChargesShown = 40;

class FeeObject final : public QWidget {
    Q_OBJECT
public:
    explicit FeeObject(QWidget* parent = nullptr);

    QCoro::Task<> load();
    // Asks first; then collects the account's fee and reads the statement again.
    QCoro::Task<> collect(FeeAccountStanding account);

    [[nodiscard]] const std::optional<ServiceFeeStatement>& statement() const { return _statement; }
    [[nodiscard]] bool busy() const { return _busy; }
    [[nodiscard]] bool collecting(const QString& accountId) const { return _collecting.contains(accountId); }
    [[nodiscard]] DeskObjectView* frame() const { return _frame; }

Q_SIGNALS:
    void loaded();
    void collected();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void render();

    std::optional<ServiceFeeStatement> _statement;
    std::exception_ptr _failure;
    bool _busy = false;
    QSet<QString> _collecting;
    bool _started = false;
    quint64 _generation = 0;  // overlapping loads: only the newest is applied
    ObjKeep* _keep = nullptr;
    DeskObjectView* _frame = nullptr;
};

}  // namespace quandrel
