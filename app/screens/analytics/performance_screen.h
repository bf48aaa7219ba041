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

class QToolButton;

namespace quandrel {

class AppBar;
class PullRefreshScroll;

class PerformanceScreen final : public QWidget {
    Q_OBJECT
public:
    explicit PerformanceScreen(const AppContext& context, QWidget* parent = nullptr);
    static constexpr int kDays = 30;
    // The decisions are always those of 60 days, whatever the window.
    static constexpr int kDecisionDays = 60;
    void reload();
    // Sets the window and loads it (also when it is the one shown).
    void pickDays(int days);
    [[nodiscard]] int days() const { return _days; }
    [[nodiscard]] bool loading() const { return _loading; }
    [[nodiscard]] const std::optional<QString>& errorText() const { return _error; }
    [[nodiscard]] AppBar* bar() const { return _bar; }
    [[nodiscard]] QToolButton* daysButton() const { return _daysButton; }
    [[nodiscard]] PullRefreshScroll* scroll() const { return _scroll; }
    QCoro::Task<> load();

Q_SIGNALS:
    void redrawn();

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void redraw();
    void fillDaysMenu();

    AppContext _ctx;
    AppBar* _bar;
    QToolButton* _daysButton;
    PullRefreshScroll* _scroll;
    int _days = kDays;
    bool _loading = true;
    int _builtWidth = -1;
    std::optional<QString> _error;
    std::optional<PerformanceReport> _performance;
    std::optional<RestockReport> _restock;
    std::optional<ElasticityReport> _elasticity;
    std::optional<CapitalPlan> _capital;
    std::optional<DecisionReport> _decisions;
    quint64 _generation = 0;
};

}  // namespace quandrel
