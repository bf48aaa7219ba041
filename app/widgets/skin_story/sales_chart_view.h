#pragma once
// How one skin sold on the market over the last day, week or month: the count, the median, the
// change against the period before, the graph and notes on where the figures come from. Each
// period is asked once for the life of the view.
#include <QMap>
#include <QPushButton>
#include <QSet>
#include <QWidget>
#include <memory>

#include "models/sales_chart.h"
#include "platform/app_context.h"

namespace quandrel {

class PacedAnimation;
class SalesChartGraph;

// One period pill: selected, accent text on a faint accent fill; the change runs over 160 ms.
class ChartPeriodPill final : public QPushButton {
    Q_OBJECT
public:
    ChartPeriodPill(const QString& text, QWidget* parent = nullptr);
    void setOn(bool on);
    // 0 plain .. 1 selected, as drawn now.
    [[nodiscard]] qreal shown() const;
    [[nodiscard]] bool isChanging() const;
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;

private:
    PacedAnimation* _run;
    qreal _from = 0;
    bool _on = false;
};

// "за сутки", "за неделю", "за месяц".
[[nodiscard]] QString chartPeriodWords(ChartPeriod period);
[[nodiscard]] QString chartPeriodKey(ChartPeriod period);
// "по записям бота · 2 мин назад", "маркет · только что".
[[nodiscard]] QString chartAgeText(const SalesChart& chart);
[[nodiscard]] QStringList chartNotes(const SalesChart& chart);

class SalesChartView final : public QWidget {
    Q_OBJECT
public:
    SalesChartView(AppContext context, QString marketName, ChartPeriod period = ChartPeriod::week,
                   qreal height = 210, QWidget* parent = nullptr);
    ~SalesChartView() override;

    [[nodiscard]] ChartPeriod period() const { return _period; }
    void pick(ChartPeriod period);
    // Requests sent since creation (one per period at most).
    [[nodiscard]] int requests() const { return _requests; }
    // Whether the figures are neon stat blocks: the app tells the view whether its chat look is
    // the current one (the look is fixed at build time; the plain figures by default).
    static void setNeonFigures(bool neon);

Q_SIGNALS:
    // Emitted after every change of what the view shows.
    void rebuilt();

private:
    void load(ChartPeriod period);
    void rebuild();
    struct Parts;
    AppContext _ctx;
    QString _name;
    ChartPeriod _period;
    qreal _height;
    QMap<ChartPeriod, std::shared_ptr<const SalesChart>> _charts;
    QMap<ChartPeriod, QString> _errors;
    QSet<ChartPeriod> _loading;
    int _requests = 0;
    bool _neon = false;  // read once, when the view is made
    std::unique_ptr<Parts> _parts;
};

}  // namespace quandrel
