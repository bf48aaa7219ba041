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

class QVBoxLayout;

namespace quandrel {

class CheckoutHistorySheet final : public QWidget {
    Q_OBJECT
public:
    CheckoutHistorySheet(AppContext context, AccountBalance balance, QWidget* parent = nullptr);

    [[nodiscard]] const std::optional<std::vector<CheckoutHistoryEntry>>& entries() const { return _entries; }
    [[nodiscard]] const std::optional<QString>& errorText() const { return _error; }
    QCoro::Task<> load();
    // "03.02.2026 09:05" in local time, "—" without a time.
    [[nodiscard]] static QString formatDateTime(const std::optional<QDateTime>& at);

private:
    void rebuild();

    AppContext _ctx;
    AccountBalance _balance;
    std::optional<std::vector<CheckoutHistoryEntry>> _entries;
    std::optional<QString> _error;
    QVBoxLayout* _bodyColumn;
    QWidget* _body = nullptr;
};

// Opens the sheet and returns at once.
void openCheckoutHistorySheet(const AppContext& context, const AccountBalance& balance, QWidget* over);

}  // namespace quandrel
