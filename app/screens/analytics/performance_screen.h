#pragma once
// The performance screen in its least form: price and demand, the next week, frozen capital
// and the bot's own decisions, from three reports loaded together.
#include <QCoro/QCoroTask>
#include <optional>

#include "models/decision_records.h"
#include "screens/common/panel_column_screen.h"

namespace quandrel {

class PerformanceScreen final : public PanelColumnScreen {
    Q_OBJECT
public:
    explicit PerformanceScreen(const AppContext& context, QWidget* parent = nullptr);
    static constexpr int kDays = 30;
    void reload();
    [[nodiscard]] bool loading() const { return _loading; }

Q_SIGNALS:
    void redrawn();

private:
    QCoro::Task<> load();
    void redraw();
    QWidget* _content = nullptr;
    bool _loading = true;
    std::optional<QString> _error;
    std::optional<ElasticityReport> _elasticity;
    std::optional<CapitalPlan> _capital;
    std::optional<DecisionReport> _decisions;
    quint64 _generation = 0;
};

}  // namespace quandrel
