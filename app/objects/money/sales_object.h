#pragma once
// The sales object: one period's sales statistics (what came in, net profit and hold in the main
// currency), a profit curve, the period's sales, foldable explanations and the CSV export. The
// statistics are read through the object cache, so panels of one period share an answer.
#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QPointer>
#include <QSet>
#include <QWidget>
#include <exception>
#include <optional>
#include <vector>

#include "models/sales_records.h"
#include "platform/reading.h"
#include "screens/analytics/sale_order.h"
#include "shell/live/shell_live.h"

namespace quandrel {

class KeptColumn;
class ObjKeep;
class ShellLive;
struct KeptPart;

// "за всё время", "за 24 часа", "за год", "за 7 дней".
[[nodiscard]] QString salesSpanWords(int days);
// The three Russian count forms by the last digits of n.
[[nodiscard]] QString salesCountForm(qint64 n, const char* one, const char* few, const char* many);
// The periods of the chips: the standard ones and the one made with, by number, 0 last.
[[nodiscard]] QList<int> salesPeriodChips(int madeWith);


class SalesObject final : public QWidget {
    Q_OBJECT
public:
    SalesObject(ShellLive* live, int days, QWidget* parent = nullptr);

    QCoro::Task<> load(bool force = false);
    void choosePeriod(int days);
    QCoro::Task<> exportCsv();
    // The list's paging: one history page (whether it had sales), the more row, load-all.
    QCoro::Task<bool> nextPage();
    QCoro::Task<> more();
    QCoro::Task<> loadAll();
    void sortBy(SalesSort column);
    QCoro::Task<> dispute(RecentSale sale);

    [[nodiscard]] int days() const { return _days; }
    [[nodiscard]] const std::optional<SalesStats>& stats() const { return _read.value(); }
    [[nodiscard]] const std::vector<RecentSale>& recent() const { return _recent; }
    [[nodiscard]] std::optional<qint64> nextOffset() const { return _nextOffset; }
    [[nodiscard]] int shown() const { return _shown; }
    [[nodiscard]] SalesSort sort() const { return _sort; }
    [[nodiscard]] bool descending() const { return _descending; }
    [[nodiscard]] bool loading() const { return _read.busy(); }
    [[nodiscard]] bool exporting() const { return _exporting; }
    [[nodiscard]] std::exception_ptr failure() const { return _read.failure(); }
    [[nodiscard]] bool hasMore() const;
    [[nodiscard]] std::optional<CurrencyTotal> mainTotal() const;
    // The sorted sales that the list shows.
    [[nodiscard]] std::vector<RecentSale> listed() const;

Q_SIGNALS:
    void redrawn();
    void loaded();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void render();
    [[nodiscard]] std::vector<RecentSale> recentOf(const SalesStats& stats) const;
    // The ready body's parts under the head.
    [[nodiscard]] QList<KeptPart> content(const SalesStats& stats, const CurrencyTotal& main);
    // The list under the curve: its head, each sale's row kept while what it shows stays, and its
    // more rows.
    void placeList(KeptColumn* section);
    [[nodiscard]] QWidget* listHead();
    [[nodiscard]] QWidget* saleRow(const RecentSale& x, bool wide, bool exporting, const QDateTime& now);

    QPointer<ShellLive> _live;
    int _madeWith;
    int _days;
    Reading<SalesStats> _read;
    std::vector<RecentSale> _recent;
    std::optional<qint64> _totalCount;
    std::optional<qint64> _nextOffset;
    // A page of the history and the offset it was asked at (none: the first page).
    struct PageAt {
        std::optional<qint64> offset;
        SalesHistoryPage page;
    };
    [[nodiscard]] ReadSource<PageAt> pages();
    void takePage();
    Reading<PageAt> _pages;
    bool _exporting = false;
    int _shown = 12;
    SalesSort _sort = SalesSort::when;
    bool _descending = true;
    QSet<QString> _exportingTrades;
    bool _wide = false;  // the list as a table
    // The placing whose rows are still being built between frames (a newer one stops it).
    int _listPass = 0;
    ObjKeep* _keep = nullptr;
    QWidget* _body = nullptr;
    int _kind = 0;
};

}  // namespace quandrel
