#pragma once
// The five read-only tabs of selling health (pricing settings compared, the same beside the
// whole platform, copies that sit unsold, a weekday-by-hour map of sales, skins priced
// differently on different accounts); the frame that holds them is selling_health_frames.h.
#include <QCoro/QCoroTask>
#include <QWidget>
#include <exception>
#include <memory>
#include <optional>
#include <vector>

#include "models/heat_grid.h"
#include "models/market_records.h"
#include "models/sales_analytics.h"
#include "platform/app_context.h"
#include "platform/reading.h"
#include "services/api_client.h"
#include "state/api_client_holder.h"

class QVBoxLayout;

namespace quandrel {

class PullRefreshScroll;

// What every tab shares: the load with its failure, the placeholder before the first answer,
// the empty view without a pull, and the list with one.
class HealthTab : public QWidget {
    Q_OBJECT
public:
    // Runs the tab's request(s); the newest load wins.
    virtual QCoro::Task<> load() = 0;
    [[nodiscard]] std::optional<QString> errorText() const;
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
    [[nodiscard]] virtual std::exception_ptr failure() const = 0;
    [[nodiscard]] virtual std::optional<EmptyView> emptyView() const = 0;
    // Which answer the rows show: rows of the same answer and look are kept across redraws.
    [[nodiscard]] virtual quint64 answerLook() const = 0;
    virtual void addRows(QVBoxLayout* list) = 0;
    [[nodiscard]] const AppContext& context() const { return _ctx; }
    void rebuild();
    void resizeEvent(QResizeEvent* event) override;

private:
    AppContext _ctx;
    int _skeletons;
    int _skeletonHeight;
    int _builtWidth = -1;
    bool _showsList = false;
    PullRefreshScroll* _scroll;
};

// A tab over one answer, read by the shared read piece. The shown answer or failure stays while
// a new load runs, until its own lands.
template <class T>
class HealthTabOn : public HealthTab {
public:
    QCoro::Task<> load() override { return _read.read(true); }
    [[nodiscard]] bool answered() const override { return _read.value().has_value(); }

protected:
    // The client's request a tab of one plain request names; a tab that asks more passes none and
    // overrides fetch.
    using Ask = QCoro::Task<T> (ApiClient::*)();
    HealthTabOn(const AppContext& context, const QString& name, int skeletons, int skeletonHeight, QWidget* parent,
                Ask ask)
        : HealthTab(context, name, skeletons, skeletonHeight, parent), _ask(ask) {
        _read.setSource({{}, [this](bool) { return fetch(this->context().template get<ApiClientHolder>().get()); }});
        _read.onShow = [this] {
            if (!_read.busy()) this->rebuild();
        };
        _read.onLanded = [this] { Q_EMIT this->settled(); };
    }
    // Asks the tab's answer of the client current at the load.
    virtual QCoro::Task<T> fetch(std::shared_ptr<ApiClient> client) { co_return co_await ((*client).*_ask)(); }
    [[nodiscard]] std::exception_ptr failure() const override { return _read.failure(); }
    [[nodiscard]] quint64 answerLook() const override { return _read.answers(); }
    [[nodiscard]] const T& answer() const { return *_read.value(); }

private:
    Ask _ask;
    Reading<T> _read{this};
};

class StrategyInsightsTab final : public HealthTabOn<StrategyInsights> {
    Q_OBJECT
public:
    explicit StrategyInsightsTab(const AppContext& context, QWidget* parent = nullptr);

protected:
    [[nodiscard]] std::optional<EmptyView> emptyView() const override;
    void addRows(QVBoxLayout* list) override;
};

// The user's own figures beside the whole platform's, read together.
struct StrategyComparison {
    StrategyInsights mine;
    StrategyBenchmark platform;
};

class StrategyBenchmarkTab final : public HealthTabOn<StrategyComparison> {
    Q_OBJECT
public:
    explicit StrategyBenchmarkTab(const AppContext& context, QWidget* parent = nullptr);
    [[nodiscard]] QStringList rowKeys() const;

protected:
    QCoro::Task<StrategyComparison> fetch(std::shared_ptr<ApiClient> client) override;
    [[nodiscard]] std::optional<EmptyView> emptyView() const override;
    void addRows(QVBoxLayout* list) override;
};

class StaleItemsTab final : public HealthTabOn<std::vector<StaleListingGroup>> {
    Q_OBJECT
public:
    explicit StaleItemsTab(const AppContext& context, QWidget* parent = nullptr);

protected:
    [[nodiscard]] std::optional<EmptyView> emptyView() const override;
    void addRows(QVBoxLayout* list) override;
};

class SalesHeatmapTab final : public HealthTabOn<SalesHeatmap> {
    Q_OBJECT
public:
    explicit SalesHeatmapTab(const AppContext& context, QWidget* parent = nullptr);

protected:
    [[nodiscard]] std::optional<EmptyView> emptyView() const override;
    void addRows(QVBoxLayout* list) override;
};

class CrossAccountArbitrageTab final : public HealthTabOn<CrossAccountArbitrage> {
    Q_OBJECT
public:
    explicit CrossAccountArbitrageTab(const AppContext& context, QWidget* parent = nullptr);

protected:
    [[nodiscard]] std::optional<EmptyView> emptyView() const override;
    void addRows(QVBoxLayout* list) override;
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
