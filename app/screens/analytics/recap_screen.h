#pragma once
// "Итоги периода": a period of 7, 30, 90 or 365 days as slides, from the sales statistics and
// the portfolio history asked together. The period menu in the bar reloads; no pull.
#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>
#include <optional>
#include <vector>

#include "models/history_records.h"
#include "models/sales_records.h"
#include "platform/app_context.h"
#include "platform/reading.h"
#include "screens/analytics/recap_slides.h"

class QMenu;
class QStackedLayout;

namespace quandrel {

class AppBar;
class KitButton;

class RecapScreen final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kPeriods[] = {7, 30, 90, 365};

    explicit RecapScreen(const AppContext& context, QWidget* parent = nullptr);

    [[nodiscard]] int days() const { return _days; }
    [[nodiscard]] int page() const { return _page; }
    [[nodiscard]] bool loading() const { return _read.busy(); }
    [[nodiscard]] std::optional<SalesStats> stats() const;
    [[nodiscard]] std::optional<QString> errorText() const;
    [[nodiscard]] RecapSlides* slides() const { return _slides; }
    [[nodiscard]] KitButton* periodButton() const { return _periodButton; }
    [[nodiscard]] AppBar* bar() const { return _bar; }
    [[nodiscard]] QWidget* body() const { return _body; }
    // Loads that have come back, kept or dropped.
    [[nodiscard]] int loadsEnded() const { return _loadsEnded; }

    // Both requests at once for the period; only the newest load's answers are kept.
    QCoro::Task<> load();
    // A period from the menu: set, back to the first slide, and loaded, the one shown included.
    void choosePeriod(int days);
    // The period menu under its button (it deletes itself once closed).
    QMenu* openPeriodMenu();

Q_SIGNALS:
    void redrawn();

private:
    void rebuild();
    void retitle();

    // The statistics and the history of one period, asked together.
    struct Answer {
        SalesStats stats;
        std::vector<PortfolioSnapshotPoint> history;
    };

    AppContext _ctx;
    int _days = 30;
    int _page = 0;
    int _loadsEnded = 0;
    Reading<Answer> _read{this};
    AppBar* _bar;
    KitButton* _periodButton;
    QStackedLayout* _stack;
    QPointer<QWidget> _body;
    QPointer<RecapSlides> _slides;
};

}  // namespace quandrel
