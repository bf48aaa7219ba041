#pragma once
// The service fee page: the rate (or that the user pays none), how the fee is reckoned, the
// threshold, the totals by state, each account's standing with a collection that asks first,
// and the charges sale by sale.
#include <QCoro/QCoroTask>
#include <QSet>
#include <QWidget>

#include "l10n/app_localizations.h"
#include "models/tax_fee_records.h"
#include "platform/app_context.h"
#include "platform/reading.h"

class QStackedLayout;
class QVBoxLayout;

namespace quandrel {

class ServiceFeeScreen final : public QWidget {
    Q_OBJECT
public:
    explicit ServiceFeeScreen(const AppContext& context, QWidget* parent = nullptr);

    [[nodiscard]] const std::optional<ServiceFeeStatement>& statement() const { return _read.value(); }
    [[nodiscard]] std::optional<QString> loadError() const;
    [[nodiscard]] bool collecting(const QString& accountId) const { return _collecting.contains(accountId); }
    // How many reads have answered, the overtaken ones included.
    [[nodiscard]] int loadsEnded() const { return _loadsEnded; }
    // The word and colour of a fee state; a state it does not know reads as accrued.
    [[nodiscard]] static std::pair<Text, QRgb> statusOf(const QString& status);

    QCoro::Task<> load();
    QCoro::Task<> collect(FeeAccountStanding account);

protected:
    void changeEvent(QEvent* event) override;

private:
    void showState();
    void fill();

    AppContext _ctx;
    // A failed refresh keeps the statement shown.
    Reading<ServiceFeeStatement> _read;
    QSet<QString> _collecting;
    int _loadsEnded = 0;
    QStackedLayout* _stack;
    QWidget* _waiting;
    QWidget* _failedHolder;
    QVBoxLayout* _column;
};

}  // namespace quandrel
