#pragma once
// The way into a skin's sales chart from any view that names the skin: `SkinChartTap` wraps the
// view, and pressing it opens that skin's chart sheet through the skin services.
#include <QCoro/QCoroTask>
#include <QToolButton>
#include <QWidget>
#include <optional>

#include "platform/app_context.h"

namespace quandrel {

class SkinChartTap final : public QWidget {
    Q_OBJECT
public:
    // Without a context the services of the installed state scope open the sheet.
    SkinChartTap(QString marketName, QWidget* child, std::optional<AppContext> context = std::nullopt,
                 QWidget* parent = nullptr);
    [[nodiscard]] const QString& marketName() const { return _name; }
    // Another skin behind the same view (a list row shown again for another record).
    void setMarketName(const QString& marketName) { _name = marketName; }
    void open();

protected:
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    QString _name;
    std::optional<AppContext> _context;
};

// A small "график" link in a board row that opens the skin's chart sheet.
class SalesChartButton final : public QToolButton {
    Q_OBJECT
public:
    explicit SalesChartButton(QString marketName, std::optional<AppContext> context = std::nullopt,
                              QWidget* parent = nullptr);
    [[nodiscard]] const QString& marketName() const { return _name; }

private:
    QString _name;
    std::optional<AppContext> _context;
};

// The sheet of one skin's sales chart (78 % high, draggable 40-96 %), completing when it closes.
// Its "Мои закупки и продажи этого скина" closes it and then opens the skin's history.
QCoro::Task<> openSalesChartSheet(QWidget* over, AppContext context, QString marketName);

}  // namespace quandrel
