#pragma once
// The chart line of an answer card: its caption in one line above, the chart box as wide as the
// card (40 high for bars, 44 for a line) and, under bars, one centred label per bar. The series
// colour tells the trend: cyan for bars and for a line that does not move, red when it falls,
// green when it rises.
#include <QWidget>

#include "shell/cards/chart_painter.h"
#include "shell/cards/intent_answer.h"
#include "theme/card_style.h"

namespace quandrel {

class AnswerChart final : public QWidget {
    Q_OBJECT
public:
    explicit AnswerChart(ChartLine line, QWidget* parent = nullptr, const AnswerChartStyle& st = style::answerChart);

    // Repaints the box only when the painter would draw differently, and the texts only when
    // they changed.
    void setLine(ChartLine line);
    [[nodiscard]] const ChartLine& line() const { return _line; }
    // The painter as chosen, in the fixed colours (the look adjusts them when painting).
    [[nodiscard]] const AnswerChartPainter& painter() const { return _painter; }
    [[nodiscard]] static QRgb seriesColor(const ChartLine& line);
    [[nodiscard]] QRect chartBox() const;
    // The labels drawn, each with the horizontal centre of its bar; crowded labels are thinned
    // from the last bar backwards so that none overlaps its neighbour.
    [[nodiscard]] QList<std::pair<QString, qreal>> shownLabels() const;

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void changeEvent(QEvent* event) override;

private:
    [[nodiscard]] bool hasCaption() const;
    [[nodiscard]] bool hasLabels() const;
    [[nodiscard]] int captionHeight() const;
    [[nodiscard]] int labelHeight() const;
    [[nodiscard]] int fullHeight() const;

    const AnswerChartStyle& _st;
    ChartLine _line;
    AnswerChartPainter _painter;
};

}  // namespace quandrel
