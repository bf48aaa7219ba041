#pragma once
// The user's confirmed sales of one calendar year, as income and profit by month and in total
// per currency: a ground for the user's own tax return, said plainly to be no tax advice. The
// year is this one or one of the two before it; the server's CSV of the year is saved as it is.
#include <QCoro/QCoroTask>
#include <QString>
#include <QWidget>
#include <optional>

#include "models/tax_fee_records.h"
#include "objects/framework/desk_object.h"
#include "platform/reading.h"

namespace quandrel {

class TaxReportObject final : public FramedPanel {
    Q_OBJECT
public:
    explicit TaxReportObject(QWidget* parent = nullptr);

    QCoro::Task<> load();
    // Another year drops the report shown and reads that year; the same year does nothing.
    void chooseYear(int year);
    QCoro::Task<> exportCsv();

    [[nodiscard]] int year() const { return _year; }
    [[nodiscard]] const std::optional<TaxReport>& report() const { return _read.value(); }
    [[nodiscard]] bool busy() const { return _read.busy(); }
    [[nodiscard]] bool exporting() const { return _exporting; }
    // The failure of the read in the user's language, or none.
    [[nodiscard]] std::optional<QString> error() const;

Q_SIGNALS:
    // A load ended that was still the newest.
    void loaded();
    void exported();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void render();

    int _year = 0;  // fixed at the first load
    Reading<TaxReport> _read;
    bool _exporting = false;
    bool _askSeen = false;
};

}  // namespace quandrel
