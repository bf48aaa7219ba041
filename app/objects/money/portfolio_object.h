#pragma once
// The portfolio object: what the stock on the user's accounts is worth (with money in hold and
// copies under trade lock), what the costed copies cost and would bring now, the 30-day value
// curve, what selling everything would fetch within a month or a week, the stuck stock, the
// value per account and the most valuable skins in four orders. Its four answers are read
// through the object cache, so a new panel shows the last ones at once.
#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>
#include <optional>
#include <vector>

#include "models/history_records.h"
#include "models/money_insights.h"
#include "models/portfolio_records.h"
#include "models/stuck_stock.h"
#include "platform/reading.h"

namespace quandrel {

class KeptColumn;
class ObjKeep;
class ShellLive;
struct KeptPart;

class PortfolioObject final : public QWidget {
    Q_OBJECT
public:
    explicit PortfolioObject(ShellLive* live, QWidget* parent = nullptr);

    // The portfolio first, then the estimate, the stuck stock and the history side by side;
    // forced, every one is read past the cache and the server is asked for fresh figures.
    QCoro::Task<> load(bool force = false);
    void setOrder(const QString& order);
    void showMore();

    [[nodiscard]] const std::optional<PortfolioAnswer>& portfolio() const { return _read.value(); }
    [[nodiscard]] const std::optional<WhatIfSell>& whatIfSell() const { return _whatIf.value(); }
    [[nodiscard]] const std::optional<StuckStockReport>& stuckStock() const { return _stuck.value(); }
    [[nodiscard]] const std::vector<PortfolioSnapshotPoint>& history() const;
    [[nodiscard]] bool loading() const { return _read.busy(); }
    [[nodiscard]] const QString& order() const { return _order; }
    [[nodiscard]] int shown() const { return _shown; }

    static constexpr int kFirstShown = 10;
    static constexpr int kMoreStep = 20;

Q_SIGNALS:
    // The portfolio's read ended (answer or failure).
    void loaded();
    // Every read of a load ended.
    void settled();

private:
    void render();
    // Places the ready body's parts after `parts` in the column.
    void content(KeptColumn* column, QList<KeptPart>& parts, const PortfolioAnswer& portfolio,
                 const std::optional<PortfolioTotal>& main);

    QPointer<ShellLive> _live;
    // The portfolio, then the side reads: their failures are not shown and keep what was.
    Reading<PortfolioAnswer> _read;
    Reading<WhatIfSell> _whatIf;
    Reading<StuckStockReport> _stuck;
    Reading<std::vector<PortfolioSnapshotPoint>> _history;
    QString _order = QStringLiteral("worth");
    int _shown = kFirstShown;
    ObjKeep* _keep = nullptr;
    QWidget* _body = nullptr;
    int _kind = 0;
};

}  // namespace quandrel
