#pragma once
// What the user holds across all accounts: per currency the estimate with the money on hold,
// what the costed copies cost and would bring now, what the whole stock would fetch within a
// month or a week, the stuck stock, a line per account and a row per skin. The portfolio comes
// first; the what-if estimate and the stuck stock follow it without holding it up, and only the
// newest load's answers are applied.
#include <QCoro/QCoroTask>
#include <QStackedLayout>
#include <QPointer>
#include <QWidget>
#include <optional>
#include <vector>

#include "models/money_insights.h"
#include "models/portfolio_records.h"
#include "models/stuck_stock.h"
#include "platform/app_context.h"
#include "platform/reading.h"
#include "widgets/insights/stuck_stock_panel.h"

namespace quandrel {

class AppBar;
class IconButton;
class LazyRows;
class PullRefreshScroll;
class RefreshOnResume;

// One currency's total: the headline, the second currency, how it was valued and, with costed
// copies, what they cost and would bring now.
class PortfolioTotalPanel final : public QWidget {
    Q_OBJECT
public:
    explicit PortfolioTotalPanel(const PortfolioTotal& total, QWidget* parent = nullptr);
};

// What one currency's stock would fetch within a month and a week, with the skins that hold a
// large share of it.
class RealisablePanel final : public QWidget {
    Q_OBJECT
public:
    RealisablePanel(const RealisableTotal& total, const std::vector<Concentration>& concentrations,
                    QWidget* parent = nullptr);
};

// One skin: its icon (the sales chart), name, count, badges, the share badge when it holds a
// large part of the portfolio, the unit line and the totals line; a tap opens its history.
class PortfolioSkinRow final : public QWidget {
    Q_OBJECT
public:
    PortfolioSkinRow(const AppContext& context, const PortfolioSkin& skin, std::optional<double> share,
                     QWidget* parent = nullptr);
    [[nodiscard]] const QString& marketHashName() const { return _name; }
    // What a tap on the row does.
    void open();

private:
    AppContext _ctx;
    QString _name;
};

class PortfolioScreen final : public QWidget {
    Q_OBJECT
public:
    explicit PortfolioScreen(const AppContext& context, QWidget* parent = nullptr);

    [[nodiscard]] const std::vector<PortfolioTotal>& totals() const { return shown().totals; }
    [[nodiscard]] const std::vector<PortfolioAccount>& accounts() const { return shown().byAccount; }
    [[nodiscard]] const std::vector<PortfolioSkin>& skins() const { return shown().allSkins; }
    [[nodiscard]] const std::vector<FailedAccount>& failedAccounts() const { return shown().failedAccounts; }
    [[nodiscard]] const std::optional<WhatIfSell>& whatIfSell() const { return _whatIf.value(); }
    [[nodiscard]] const std::optional<StuckStockReport>& stuckReport() const { return _stuckStock.value(); }
    [[nodiscard]] bool loading() const { return _read.busy(); }
    [[nodiscard]] std::optional<QString> errorText() const;
    [[nodiscard]] StuckStockPanel* stuck() const { return _stuckPanel; }
    [[nodiscard]] IconButton* refreshButton() const { return _refresh; }
    // The scroll shown now: the state view's, or the list's.
    [[nodiscard]] PullRefreshScroll* scroll() const;
    // What is shown now: the skeleton, the failed or empty view, or the list.
    [[nodiscard]] QWidget* body() const;
    [[nodiscard]] LazyRows* rows() const { return _rows; }
    [[nodiscard]] RefreshOnResume* resume() const { return _resume; }

    // `force` asks the server to value afresh instead of answering from its cache.
    QCoro::Task<> load(bool force = false);
    QCoro::Task<> onResumeRefresh();

Q_SIGNALS:
    // After the portfolio's answer or failure was applied.
    void loaded();
    // After a what-if or stuck-stock request ended, applied or not.
    void sideEnded();
    // After a portfolio answer or failure came for a load a later one had overtaken.
    void loadDropped();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // The last portfolio answer, or an empty one before the first.
    [[nodiscard]] const PortfolioAnswer& shown() const;
    void rebuild();
    void showState(QWidget* view);
    void showList();
    [[nodiscard]] QWidget* listHead();
    [[nodiscard]] QWidget* skinRow(int index);
    [[nodiscard]] std::optional<double> shareOf(const PortfolioSkin& skin) const;
    [[nodiscard]] QWidget* accountCard(const PortfolioAccount& account);
    [[nodiscard]] QMargins pageInsets() const;

    AppContext _ctx;
    Reading<PortfolioAnswer> _read{this};
    // Both side reports follow a portfolio answer; a new load drops those of the last one.
    Reading<WhatIfSell> _whatIf{this};
    Reading<StuckStockReport> _stuckStock{this};
    // The newest load asked the server to value afresh; its what-if asks the same.
    bool _fresh = false;
    AppBar* _bar;
    IconButton* _refresh;
    // The state views scroll on their own; the list makes only the skin rows near the view.
    PullRefreshScroll* _scroll;
    LazyRows* _rows;
    QStackedLayout* _stack;
    // Raised whenever the skin rows must be made afresh (a new answer, a new look).
    quint64 _rowsGeneration = 0;
    RefreshOnResume* _resume;
    // Kept across rebuilds so its fold stays as the user left it.
    QPointer<StuckStockPanel> _stuckPanel;
};

}  // namespace quandrel
