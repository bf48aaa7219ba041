#pragma once
// The business report of 7, 30 or 90 days: the period bar, when it was counted, and the sections
// in one column, or in two from a 1000 px body. A pull asks the server to count it anew.
#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>
#include <optional>

#include "models/business_report.h"
#include "platform/app_context.h"
#include "platform/reading.h"

namespace quandrel {

class AppBar;
class PeriodPills;
class PullRefreshScroll;

class BusinessScreen final : public QWidget {
    Q_OBJECT
public:
    explicit BusinessScreen(const AppContext& context, QWidget* parent = nullptr);

    [[nodiscard]] int days() const { return _days; }
    [[nodiscard]] bool loading() const { return _read.busy(); }
    [[nodiscard]] const std::optional<BusinessReport>& report() const { return _read.value(); }
    // The server's words for a failed read, in the current language, or none.
    [[nodiscard]] std::optional<QString> errorText() const;
    [[nodiscard]] bool twoColumns() const { return _twoColumns; }
    // Whether a body of that width stands the sections in two columns.
    [[nodiscard]] static bool twoColumnsFor(int bodyWidth);
    [[nodiscard]] PullRefreshScroll* scroll() const { return _scroll; }
    [[nodiscard]] AppBar* bar() const { return _bar; }

    // Loads the report of the period shown; fresh asks the server to count it anew. Only the
    // newest load's answer is kept, so the report is always the period marked.
    QCoro::Task<> load(bool fresh = false);
    // Another period loads it; the period shown does nothing.
    void pick(int days);

Q_SIGNALS:
    void redrawn();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuild();
    [[nodiscard]] int bodyWidth() const;
    [[nodiscard]] QMargins bodyMargins() const;

    AppContext _ctx;
    int _days = 30;
    bool _twoColumns = false;
    Reading<BusinessReport> _read;
    AppBar* _bar;
    PullRefreshScroll* _scroll;
    QPointer<QWidget> _body;
    QPointer<PeriodPills> _pills;
};

}  // namespace quandrel
