#pragma once
// The performance page: the weekly profit, the earners and what to restock, the skins that do
// not sell, pricing power, price and demand, the next week, frozen capital, the bot's own
// decisions and the sales by hour, from five reports loaded together over 7, 30 or 90 days.
#include <QCoro/QCoroTask>
#include <QWidget>
#include <optional>

#include "models/decision_records.h"
#include "models/report_records.h"
#include "platform/app_context.h"
#include "platform/reading.h"

class QToolButton;

namespace quandrel {

class AppBar;
class PullRefreshScroll;

class PerformanceScreen final : public QWidget {
    Q_OBJECT
public:
    explicit PerformanceScreen(const AppContext& context, QWidget* parent = nullptr);
    static constexpr int kDays = 30;
    void reload();
    // Sets the window and loads it (also when it is the one shown).
    void pickDays(int days);
    [[nodiscard]] int days() const { return _days; }
    [[nodiscard]] bool loading() const { return _read.busy(); }
    [[nodiscard]] std::optional<QString> errorText() const;
    [[nodiscard]] AppBar* bar() const { return _bar; }
    [[nodiscard]] QToolButton* daysButton() const { return _daysButton; }
    [[nodiscard]] PullRefreshScroll* scroll() const { return _scroll; }
    QCoro::Task<> load();

Q_SIGNALS:
    void redrawn();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void redraw();
    void fillDaysMenu();

    AppContext _ctx;
    AppBar* _bar;
    QToolButton* _daysButton;
    PullRefreshScroll* _scroll;
    // The five reports of one window, asked together and shown together.
    struct Reports {
        PerformanceReport performance;
        RestockReport restock;
        ElasticityReport elasticity;
        CapitalPlan capital;
        DecisionReport decisions;
    };

    int _days = kDays;
    int _builtWidth = -1;
    Reading<Reports> _read{this};
};

}  // namespace quandrel
