#pragma once
// Copies that left the trade lock long ago and still have not sold: what they cost, how much is
// missing to sell at break-even against the order book, the split by cause and, per skin, what
// the other doors and a Tradeit swap would bring. Fed by its parent; it asks nothing.
#include <QWidget>

#include "models/stuck_stock.h"
#include "platform/app_context.h"

class QVBoxLayout;

namespace quandrel {

class StuckStockPanel final : public QWidget {
    Q_OBJECT
public:
    StuckStockPanel(AppContext context, StuckStockReport report, int foldAfter = 8, QWidget* parent = nullptr);
    // A new report keeps whether the fold is open and unfolded.
    void setReport(StuckStockReport report);
    [[nodiscard]] bool isOpen() const { return _open; }
    [[nodiscard]] bool showsAll() const { return _showAll; }
    // Whether the report is one the panel draws at all.
    [[nodiscard]] static bool drawable(const StuckStockReport& report);

    // "рынок берёт ~…" rate: the nearest whole from 10 up (halves away from zero), else one decimal.
    [[nodiscard]] static QString weeklyRate(double perWeek);
    [[nodiscard]] static QString summaryText(const StuckStockReport& report);
    [[nodiscard]] static QString detailText(const StuckSkin& skin, const QString& currency);
    [[nodiscard]] static QString swapText(const StuckSwap& swap, const QString& currency);

protected:
    void changeEvent(QEvent* e) override;

private:
    void redraw();
    [[nodiscard]] QWidget* skinLine(const StuckSkin& skin, const QString& currency) const;
    AppContext _ctx;
    StuckStockReport _report;
    int _foldAfter;
    bool _open = false;
    bool _showAll = false;
    QVBoxLayout* _outer = nullptr;
};

}  // namespace quandrel
