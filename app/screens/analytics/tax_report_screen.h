#pragma once
// The self-employment report: one calendar year's confirmed sales, totalled per currency and
// listed month by month under the server's disclaimer; the year is one of the last five and the
// report exports as a CSV file.
#include <QCoro/QCoroTask>
#include <QWidget>
#include <optional>

#include "models/tax_fee_records.h"
#include "platform/app_context.h"
#include "platform/reading.h"

namespace quandrel {

class AppBar;
class ChoiceMenuButton;
class PullRefreshScroll;

class TaxReportScreen final : public QWidget {
    Q_OBJECT
public:
    explicit TaxReportScreen(const AppContext& context, QWidget* parent = nullptr);

    [[nodiscard]] int year() const { return _year; }
    [[nodiscard]] bool loading() const { return _read.busy(); }
    [[nodiscard]] bool exporting() const { return _exporting; }
    [[nodiscard]] const std::optional<TaxReport>& report() const { return _read.value(); }
    // The server's words for a failed read, or none.
    [[nodiscard]] std::optional<QString> error() const;
    [[nodiscard]] ChoiceMenuButton* yearMenu() const { return _yearMenu; }
    [[nodiscard]] AppBar* bar() const { return _bar; }

    // Sets the year and loads it (the year shown reloads as well).
    void chooseYear(int year);
    void reload();
    QCoro::Task<> exportCsv();

Q_SIGNALS:
    void redrawn();
    // A load's answer or failure arrived, applied or dropped.
    void loadEnded();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QCoro::Task<> load();
    void redraw();
    void redrawBar();

    AppContext _ctx;
    AppBar* _bar;
    ChoiceMenuButton* _yearMenu = nullptr;
    QWidget* _actions = nullptr;
    PullRefreshScroll* _scroll;

    bool _exporting = false;
    int _year = 0;
    Reading<TaxReport> _read;
};

}  // namespace quandrel
