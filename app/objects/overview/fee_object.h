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
#include "objects/framework/desk_object.h"
#include "platform/reading.h"
#include "utils/fee_rate_text.h"

namespace quandrel {

struct FeeStatusWords final {
    QString word;
    QRgb colour;
};
// The word and colour of a fee state; any state it does not know reads as accrued.
[[nodiscard]] FeeStatusWords feeStatusWords(const QString& status);

inline constexpr int kFeeChargesShown = 40;

class FeeObject final : public FramedPanel {
    Q_OBJECT
public:
    explicit FeeObject(QWidget* parent = nullptr);

    QCoro::Task<> load();
    // Asks first; then collects the account's fee and reads the statement again.
    QCoro::Task<> collect(FeeAccountStanding account);

    [[nodiscard]] const std::optional<ServiceFeeStatement>& statement() const { return _read.value(); }
    [[nodiscard]] bool busy() const { return _read.busy(); }
    [[nodiscard]] bool collecting(const QString& accountId) const { return _collecting.contains(accountId); }

Q_SIGNALS:
    void loaded();
    void collected();

private:
    void render();

    Reading<ServiceFeeStatement> _read;  // no cache: read anew on every opening and refresh
    QSet<QString> _collecting;
};

}  // namespace quandrel
