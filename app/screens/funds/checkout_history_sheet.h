#pragma once
// One account's withdrawal requests as the market reports them (first page only), in a sheet
// that rises to 70 % of the window and drags up to 90 %; it only reads.
#include <QCoro/QCoroTask>
#include <QWidget>
#include <optional>
#include <vector>

#include "models/balance_records.h"
#include "models/item_records.h"
#include "platform/app_context.h"
#include "platform/reading.h"

class QVBoxLayout;

namespace quandrel {

class CheckoutHistorySheet final : public QWidget {
    Q_OBJECT
public:
    CheckoutHistorySheet(AppContext context, AccountBalance balance, QWidget* parent = nullptr);

    [[nodiscard]] const std::optional<std::vector<CheckoutHistoryEntry>>& entries() const { return _read.value(); }
    [[nodiscard]] std::optional<QString> errorText() const;
    QCoro::Task<> load();
    // "03.02.2026 09:05" in local time, "—" without a time.
    [[nodiscard]] static QString formatDateTime(const std::optional<QDateTime>& at);

private:
    void rebuild();

    AppContext _ctx;
    AccountBalance _balance;
    QVBoxLayout* _bodyColumn;
    QWidget* _body = nullptr;
    Reading<std::vector<CheckoutHistoryEntry>> _read{this};
};

// Opens the sheet and returns at once.
void openCheckoutHistorySheet(const AppContext& context, const AccountBalance& balance, QWidget* over);

}  // namespace quandrel
