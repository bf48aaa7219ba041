#pragma once
// The selling-health object: five tabs of how selling goes (pricing settings compared, the same
// beside the whole platform, copies that sit unsold, a weekday-by-hour map of sales, skins
// priced differently on different accounts), each read once through the trade cache. It only
// shows; nothing here changes the server.
#include <QColor>
#include <QCoro/QCoroTask>
#include <QStringList>
#include <QWidget>
#include <array>
#include <optional>
#include <variant>
#include <vector>

#include "models/heat_grid.h"
#include "models/market_records.h"
#include "models/sales_analytics.h"
#include "platform/reading.h"

namespace quandrel {

class KeptColumn;

// The tab ids in the order of their chips.
[[nodiscard]] const QStringList& sellingHealthTabs();

// The pair the benchmark tab shows: the user's own figures and the platform's.
struct HealthBenchmarkPair final {
    StrategyInsights own;
    StrategyBenchmark platform;
};

using HealthAnswer =
    std::variant<StrategyInsights, HealthBenchmarkPair, std::vector<StaleListingGroup>, SalesHeatmap, CrossAccountArbitrage>;

[[nodiscard]] int heatCellSide(int availableWidth);
[[nodiscard]] QColor heatCellColour(qint64 value, qint64 max);

// The benchmark's keys: the user's own in their order, then the platform's not among them.
[[nodiscard]] QStringList benchmarkKeys(const HealthBenchmarkPair& pair);

class SellingHealthObject final : public QWidget {
    Q_OBJECT
public:
    // Without a tab the object opens on the one its focus names, else on "strategies".
    explicit SellingHealthObject(std::optional<QString> tab = std::nullopt, QWidget* parent = nullptr);

    QCoro::Task<> load(QString tab, bool force = false);
    void pick(const QString& tab);

    [[nodiscard]] const QString& tab() const { return _tab; }
    [[nodiscard]] bool hasAnswer(const QString& tab) const;
    // The tab shown failed its last read.
    [[nodiscard]] bool hasFailure(const QString& tab) const;

Q_SIGNALS:
    // A tab's load ended, with its answer or its failure.
    void settled(const QString& tab);

private:
    void render();
    [[nodiscard]] QWidget* content();

    QString _tab;
    Reading<HealthAnswer> _read;
    KeptColumn* _body = nullptr;
};

}  // namespace quandrel
