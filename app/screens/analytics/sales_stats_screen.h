#pragma once
// The sales statistics screen: one period's confirmed sales with the net profit they left, the
// profit trace, the totals of every currency and how they are counted, the period's sales
// history page by page (lines on a narrow window, a sortable table on a wide one), the exports
// and the way to the related reports.
#include <QCoro/QCoroTask>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <QWidget>
#include <memory>
#include <optional>
#include <vector>

#include "models/sales_records.h"
#include "platform/app_context.h"
#include "platform/reading.h"
#include "screens/analytics/sale_order.h"

class QStackedLayout;

namespace quandrel {

class AppBar;
class BuyerHistoryBook;
class LazyRows;

// One load's statistics with the history's first page. The statistics are always there; held
// as an optional so the screen hands out the last ones as they are.
struct SalesFirstAnswer {
    std::optional<SalesStats> stats;
    SalesHistoryPage page;
};

class SalesStatsScreen final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kPage = 100;
    static constexpr int kLoadAllCap = 3000;

    explicit SalesStatsScreen(const AppContext& context, QWidget* parent = nullptr);

    [[nodiscard]] int days() const { return _days; }
    [[nodiscard]] bool loading() const { return _read.busy(); }
    [[nodiscard]] std::optional<QString> error() const;
    [[nodiscard]] const std::optional<SalesStats>& stats() const;
    [[nodiscard]] const std::vector<RecentSale>& sales() const { return _sales; }
    [[nodiscard]] qint64 total() const { return _total; }
    [[nodiscard]] bool loadingMore() const { return _loadingMore; }
    [[nodiscard]] bool loadingAll() const { return _loadingAll; }
    [[nodiscard]] bool exporting() const { return _exporting; }
    [[nodiscard]] const QSet<QString>& disputeBusy() const { return _disputeBusy; }
    [[nodiscard]] SalesSort sort() const { return _sort; }
    [[nodiscard]] bool descending() const { return _descending; }
    [[nodiscard]] bool wide() const { return _wide; }
    [[nodiscard]] AppBar* bar() const { return _bar; }
    // The buyers' records the sale chips share while the screen lives.
    [[nodiscard]] BuyerHistoryBook* buyers() const { return _buyers; }
    // Sales the history still holds beyond the loaded ones (0 once an empty page ended paging).
    [[nodiscard]] qint64 remaining() const;
    [[nodiscard]] std::optional<CurrencyTotal> primary() const;
    // The loaded sales in the table's order (the list itself in the default order).
    [[nodiscard]] std::vector<RecentSale> sorted() const;

    void reload();
    void setDays(int days);
    void sortBy(SalesSort column);
    QCoro::Task<> loadMore();
    QCoro::Task<> loadAll();
    QCoro::Task<> exportCsv();
    QCoro::Task<> exportForDispute(RecentSale sale);
    void openRounds();
    void openTax();
    void openLosses();
    void openTop();
    void openAccounts();
    // The "Ещё" menu's choice: "rounds", "tax" or "csv".
    void runBarChoice(const QString& value);

    // The slope light's value of a sale: its net margin; none without a purchase cost.
    [[nodiscard]] static std::optional<double> margin(const RecentSale& sale);
    [[nodiscard]] static QString when(const std::optional<QDateTime>& at);
    // One sale as a line of the narrow list and as a row of the table.
    [[nodiscard]] QWidget* saleLine(const RecentSale& sale);
    [[nodiscard]] QWidget* saleRow(const RecentSale& sale, bool odd, bool marginColumn);
    [[nodiscard]] QWidget* topSkinTile(const SkinRevenue& skin, qint64 largest);

Q_SIGNALS:
    // The body was laid out again for the current state.
    void redrawn();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void takeFirstPage();
    [[nodiscard]] const SalesStats* shownStats() const;
    void dropPages();
    QCoro::Task<> load();
    QCoro::Task<> nextPage(bool redrawAround);
    void redraw();
    void redrawBar();
    void fillNarrow();
    void fillWide();
    // The wide layout's table (its heading, head and rows) in the current order.
    void fillWideTable();
    [[nodiscard]] QWidget* periodView();
    [[nodiscard]] QWidget* headline(bool wide);
    [[nodiscard]] QWidget* trace(const CurrencyTotal& total);
    [[nodiscard]] QWidget* reports();
    [[nodiscard]] QWidget* moreButton();
    [[nodiscard]] QWidget* disputeButton(const RecentSale& sale, bool small);
    [[nodiscard]] QWidget* wideHeader();
    // Shows the sale at an index in a table row made earlier; false when that row cannot.
    bool showSaleInRow(QWidget* view, int index);
    // The sale shown at an index of the list, or null when there is none.
    [[nodiscard]] const RecentSale* shownSale(int index) const;
    // Makes the keys and stamps of sales loaded since the last time.
    void syncSaleKeys();
    void openReport(const QString& title, QWidget* view);
    void openSkin(const RecentSale* sale, const QString& name);
    void lastShown();
    [[nodiscard]] bool defaultOrder() const { return _sort == SalesSort::when && _descending; }
    [[nodiscard]] bool marginColumn() const;

    AppContext _ctx;
    AppBar* _bar;
    BuyerHistoryBook* _buyers;
    int _periodShown = 1;  // the period the last period control showed
    QStackedLayout* _stack;
    QWidget* _status = nullptr;
    QWidget* _narrowPage = nullptr;
    QWidget* _widePage = nullptr;
    LazyRows* _lines = nullptr;   // narrow
    LazyRows* _rows = nullptr;    // wide
    QWidget* _left = nullptr;     // the wide layout's left pane content host
    QWidget* _headerHost = nullptr;
    QWidget* _headHost = nullptr;
    // What the made rows index into: places in _sales, in the order shown.
    std::vector<std::size_t> _shownOrder;
    // Each loaded sale's row key and a stamp of what its row shows, by its place; made once per
    // load and page (a sort only reorders them).
    std::vector<QString> _saleKeys;
    std::vector<quint64> _saleLooks;
    // What each sale's name sorts by, by place: made at the first sort by name.
    std::vector<QString> _saleSortNames;
    QHash<QString, int> _saleKeySeen;
    bool _wide = false;
    bool _barWide = false;
    bool _marginShown = false;
    std::optional<bool> _howOpen;  // the explainer as the user left it, in this layout

    // The statistics and the first page of one load; later pages add to the sales beside it.
    Reading<std::shared_ptr<const SalesFirstAnswer>> _read{this};
    int _days = 1;
    bool _exporting = false;
    std::vector<RecentSale> _sales;
    qint64 _total = 0;
    bool _loadingMore = false;
    QSet<QString> _disputeBusy;
    SalesSort _sort = SalesSort::when;
    bool _descending = true;
    bool _loadingAll = false;
    bool _pagingEnded = false;
    bool _moreAsked = false;
};

}  // namespace quandrel
