#pragma once
// The portfolio object: what the stock on the user's accounts is worth (with money in hold and
// copies under trade lock), what the costed copies cost and would bring now, the 30-day value
// curve, what selling everything would fetch within a month or a week, the stuck stock, the
// value per account and the most valuable skins in four orders. Its four answers are read
// through the object cache, so a new panel shows the last ones at once.
#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>
#include <exception>
#include <optional>
#include <vector>

#include "models/history_records.h"
#include "models/money_insights.h"
#include "models/portfolio_records.h"
#include "models/stuck_stock.h"

namespace quandrel {

class ObjKeep;
class ShellLive;

class PortfolioObject final : public QWidget {
    Q_OBJECT
public:
    explicit PortfolioObject(ShellLive* live, QWidget* parent = nullptr);

    // The portfolio first, then the estimate, the stuck stock and the history side by side;
    // forced, every one is read past the cache and the server is asked for fresh figures.
    QCoro::Task<> load(bool force = false);
    void setOrder(const QString& order);
    void showMore();

    [[nodiscard]] const std::optional<PortfolioAnswer>& portfolio() const { return _portfolio; }
    [[nodiscard]] const std::optional<WhatIfSell>& whatIfSell() const { return _whatIf; }
    [[nodiscard]] const std::optional<StuckStockReport>& stuckStock() const { return _stuck; }
    [[nodiscard]] const std::vector<PortfolioSnapshotPoint>& history() const { return _history; }
    [[nodiscard]] bool loading() const { return _loading; }
    [[nodiscard]] const QString& order() const { return _order; }
    [[nodiscard]] int shown() const { return _shown; }

    static constexpr int kFirstShown = 10;
    static constexpr int kMoreStep = 20;

Q_SIGNALS:
    // The portfolio's read ended (answer or failure).
    void loaded();
    // Every read of a load ended.
    void settled();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QCoro::Task<> loadSide(quint64 generation, bool force);
    void render();
    void buildContent(QWidget* into, const PortfolioAnswer& portfolio, const std::optional<PortfolioTotal>& main);

    QPointer<ShellLive> _live;
    std::optional<PortfolioAnswer> _portfolio;
    std::optional<WhatIfSell> _whatIf;
    std::optional<StuckStockReport> _stuck;
    std::vector<PortfolioSnapshotPoint> _history;
    std::exception_ptr _error;
    bool _loading = false;
    bool _started = false;
    QString _order = QStringLiteral("worth");
    int _shown = kFirstShown;
    quint64 _generation = 0;
    ObjKeep* _keep = nullptr;
    QWidget* _body = nullptr;
};

}  // namespace quandrel
