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

    [[nodiscard]] const std::vector<PortfolioTotal>& totals() const { return _totals; }
    [[nodiscard]] const std::vector<PortfolioAccount>& accounts() const { return _accounts; }
    [[nodiscard]] const std::vector<PortfolioSkin>& skins() const { return _skins; }
    [[nodiscard]] const std::vector<FailedAccount>& failedAccounts() const { return _failed; }
    [[nodiscard]] const std::optional<WhatIfSell>& whatIfSell() const { return _whatIfSell; }
    [[nodiscard]] const std::optional<StuckStockReport>& stuckReport() const { return _stuck; }
    [[nodiscard]] bool loading() const { return _loading; }
    [[nodiscard]] const std::optional<QString>& errorText() const { return _error; }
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
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QCoro::Task<> loadWhatIf(int generation, bool fresh);
    QCoro::Task<> loadStuck(int generation);
    void rebuild();
    void showState(QWidget* view);
    void showList();
    [[nodiscard]] QWidget* listHead();
    [[nodiscard]] QWidget* skinRow(int index);
    [[nodiscard]] std::optional<double> shareOf(const PortfolioSkin& skin) const;
    [[nodiscard]] QWidget* accountCard(const PortfolioAccount& account);
    [[nodiscard]] QMargins pageInsets() const;

    AppContext _ctx;
    std::vector<PortfolioTotal> _totals;
    std::vector<PortfolioAccount> _accounts;
    std::vector<PortfolioSkin> _skins;
    std::vector<FailedAccount> _failed;
    std::optional<WhatIfSell> _whatIfSell;
    std::optional<StuckStockReport> _stuck;
    bool _loading = true;
    std::optional<QString> _error;
    int _loadGeneration = 0;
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
