#pragma once
// The five read-only tabs of selling health (pricing settings compared, the same beside the
// whole platform, copies that sit unsold, a weekday-by-hour map of sales, skins priced
// differently on different accounts); the frame that holds them is selling_health_frames.h.
#include <QCoro/QCoroTask>
#include <QWidget>
#include <memory>
#include <optional>
#include <vector>

#include "models/heat_grid.h"
#include "models/market_records.h"
#include "models/sales_analytics.h"
#include "platform/app_context.h"

class QVBoxLayout;

namespace quandrel {

class ApiClient;
class PullRefreshScroll;

// What every tab shares: the load with its failure, the placeholder before the first answer,
// the empty view without a pull, and the list with one.
class HealthTab : public QWidget {
    Q_OBJECT
public:
    // Runs the tab's request(s); the newest load wins.
    QCoro::Task<> load();
    [[nodiscard]] const std::optional<QString>& errorText() const { return _error; }
    [[nodiscard]] virtual bool answered() const = 0;
    [[nodiscard]] PullRefreshScroll* scroll() const { return _scroll; }
    [[nodiscard]] bool showsList() const { return _showsList; }

Q_SIGNALS:
    void settled();

protected:
    struct EmptyView {
        QString icon;
        Text title;
        Text text;
    };
    HealthTab(const AppContext& context, const QString& name, int skeletons, int skeletonHeight, QWidget* parent);
    // Fetches and keeps the answer; throws the API's error.
    virtual QCoro::Task<> fetch(std::shared_ptr<ApiClient> client, int serial) = 0;
    [[nodiscard]] virtual std::optional<EmptyView> emptyView() const = 0;
    virtual void addRows(QVBoxLayout* list) = 0;
    [[nodiscard]] bool current(int serial) const { return serial == _serial; }
    [[nodiscard]] const AppContext& context() const { return _ctx; }
    void rebuild();
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    AppContext _ctx;
    int _skeletons;
    int _skeletonHeight;
    int _serial = 0;
    int _builtWidth = -1;
    bool _showsList = false;
    std::optional<QString> _error;
    PullRefreshScroll* _scroll;
};

class StrategyInsightsTab final : public HealthTab {
    Q_OBJECT
public:
    explicit StrategyInsightsTab(const AppContext& context, QWidget* parent = nullptr);
    [[nodiscard]] bool answered() const override { return _answer.has_value(); }

protected:
    QCoro::Task<> fetch(std::shared_ptr<ApiClient> client, int serial) override;
    [[nodiscard]] std::optional<EmptyView> emptyView() const override;
    void addRows(QVBoxLayout* list) override;

private:
    std::optional<StrategyInsights> _answer;
};

class StrategyBenchmarkTab final : public HealthTab {
    Q_OBJECT
public:
    explicit StrategyBenchmarkTab(const AppContext& context, QWidget* parent = nullptr);
    [[nodiscard]] bool answered() const override { return _mine && _platform; }
    [[nodiscard]] QStringList rowKeys() const;

protected:
    QCoro::Task<> fetch(std::shared_ptr<ApiClient> client, int serial) override;
    [[nodiscard]] std::optional<EmptyView> emptyView() const override;
    void addRows(QVBoxLayout* list) override;

private:
    std::optional<StrategyInsights> _mine;
    std::optional<StrategyBenchmark> _platform;
};

class StaleItemsTab final : public HealthTab {
    Q_OBJECT
public:
    explicit StaleItemsTab(const AppContext& context, QWidget* parent = nullptr);
    [[nodiscard]] bool answered() const override { return _groups.has_value(); }

protected:
    QCoro::Task<> fetch(std::shared_ptr<ApiClient> client, int serial) override;
    [[nodiscard]] std::optional<EmptyView> emptyView() const override;
    void addRows(QVBoxLayout* list) override;

private:
    std::optional<std::vector<StaleListingGroup>> _groups;
};

class SalesHeatmapTab final : public HealthTab {
    Q_OBJECT
public:
    explicit SalesHeatmapTab(const AppContext& context, QWidget* parent = nullptr);
    [[nodiscard]] bool answered() const override { return _buckets.has_value(); }

protected:
    QCoro::Task<> fetch(std::shared_ptr<ApiClient> client, int serial) override;
    [[nodiscard]] std::optional<EmptyView> emptyView() const override;
    void addRows(QVBoxLayout* list) override;

private:
    std::optional<std::vector<SalesHeatmapBucket>> _buckets;
};

class CrossAccountArbitrageTab final : public HealthTab {
    Q_OBJECT
public:
    explicit CrossAccountArbitrageTab(const AppContext& context, QWidget* parent = nullptr);
    [[nodiscard]] bool answered() const override { return _answer.has_value(); }

protected:
    QCoro::Task<> fetch(std::shared_ptr<ApiClient> client, int serial) override;
    [[nodiscard]] std::optional<EmptyView> emptyView() const override;
    void addRows(QVBoxLayout* list) override;

private:
    std::optional<CrossAccountArbitrage> _answer;
};

// The 7 × 24 squares with the hour marks above and the day names before them, drawn at fixed
// sizes; the tab scrolls it sideways when the view is narrower.
class HealthHeatGrid final : public QWidget {
    Q_OBJECT
public:
    explicit HealthHeatGrid(HeatGrid grid, QWidget* parent = nullptr);
    [[nodiscard]] const HeatGrid& grid() const { return _grid; }
    // The opacity a cell is drawn at; none when the neutral colour is used (nothing sold).
    [[nodiscard]] static std::optional<qreal> cellOpacity(qint64 count, qint64 max);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    HeatGrid _grid;
};

// The state of one tab by its place in the frame (0 strategies … 4 price gaps), not yet loading.
[[nodiscard]] HealthTab* makeHealthTab(const AppContext& context, int index);

}  // namespace quandrel
