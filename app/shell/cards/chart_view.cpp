/*
 * Shows one series as a widget with an optional caption on top, the chart box in the middle and,
 * for bars, an optional row of labels below. The same height helpers feed the size hints, the
 * chart box and the painting, so layout and drawing agree. A new series is compared with the
 * current one to limit relayout and repainting. The stored painter keeps the plain tones, and
 * theme colours are applied to a copy at each paint.
 */
#include "shell/cards/chart_view.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "theme/metrics.h"

namespace quandrel {

namespace {

QFont chartCaptionFont(const AnswerChartStyle& st) { return AppTheme::textFont(st.captionSize, st.captionWeight); }
QFont chartLabelFont(const AnswerChartStyle& st) { return AppTheme::textFont(st.labelSize); }

AnswerChartPainter chartPainterOf(const ChartLine& line) {
    AnswerChartPainter painter;
    painter.points = line.points;
    painter.color = QColor::fromRgba(AnswerChart::seriesColor(line));
    painter.bars = line.bars;
    return painter;
}

}  // namespace

// The painter is built from _line, not from the moved argument, so _line has to be declared before
// _painter in the class.
AnswerChart::AnswerChart(ChartLine line, QWidget* parent, const AnswerChartStyle& st)
    : QWidget(parent), _st(st), _line(std::move(line)), _painter(chartPainterOf(_line)) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

// Only the first and last finite values decide: 10, 50, 9 is red despite the peak, and NaN, 5, 7
// is green. Bars, equal ends and fewer than two finite values give cyan.
QRgb AnswerChart::seriesColor(const ChartLine& line) {
    if (line.bars) return tone::cyan;
    const QList<double> kept = finiteValues(line.points);
    if (kept.size() < 2 || kept.last() == kept.first()) return tone::cyan;
    return kept.last() < kept.first() ? tone::red : tone::green;
}

void AnswerChart::setLine(ChartLine line) {
    // All comparisons with the old state, including its height, must be made before _line is
    // overwritten.
    const bool textsChanged = line.caption != _line.caption || line.labels != _line.labels;
    AnswerChartPainter next = chartPainterOf(line);
    const bool drawsDifferently = next.differsFrom(_painter);
    const int heightBefore = fullHeight();
    _line = std::move(line);
    if (drawsDifferently) _painter = std::move(next);
    // The vertical size policy is Fixed, so the layout has to be told when the hinted height
    // changes.
    if (fullHeight() != heightBefore) updateGeometry();
    if (textsChanged || fullHeight() != heightBefore)
        update();
    else if (drawsDifferently)
        update(chartBox());
}

bool AnswerChart::hasCaption() const { return !_line.caption.trimmed().isEmpty(); }

bool AnswerChart::hasLabels() const {
    if (!_line.bars) return false;
    // A label counts only beside a finite value, as other values get no bar; surplus labels are
    // ignored.
    for (qsizetype i = 0; i < _line.points.size() && i < _line.labels.size(); ++i)
        if (std::isfinite(_line.points[i]) && !_line.labels[i].trimmed().isEmpty()) return true;
    return false;
}

int AnswerChart::captionHeight() const {
    return hasCaption() ? int(std::ceil(QFontMetricsF(chartCaptionFont(_st)).height())) + _st.captionGap : 0;
}

int AnswerChart::labelHeight() const {
    return hasLabels() ? _st.labelGap + int(std::ceil(QFontMetricsF(chartLabelFont(_st)).height())) : 0;
}

int AnswerChart::fullHeight() const {
    return captionHeight() + (_line.bars ? _st.barsHeight : _st.lineHeight) + labelHeight();
}

QRect AnswerChart::chartBox() const {
    return {0, captionHeight(), width(), _line.bars ? _st.barsHeight : _st.lineHeight};
}

QList<std::pair<QString, qreal>> AnswerChart::shownLabels() const {
    QList<std::pair<QString, qreal>> shown;
    if (!hasLabels()) return shown;
    QList<QString> texts;  // one per kept value
    // The painter drops the same values, so texts and bars share one numbering. Points 1, NaN, 3
    // with labels a, b, c leave a and c, centred at a quarter and three quarters of the width.
    for (qsizetype i = 0; i < _line.points.size(); ++i)
        if (std::isfinite(_line.points[i])) texts.append(i < _line.labels.size() ? _line.labels[i].trimmed() : QString());
    const qsizetype n = texts.size();
    const qreal slot = qreal(width()) / qreal(n);
    const QFontMetricsF fm(chartLabelFont(_st));
    qreal widest = 0;
    for (const QString& t : texts) widest = std::max(widest, fm.horizontalAdvance(t));
    // Every k-th label, counted from the last bar, so the newest always shows.
    const qsizetype every = slot > 0 ? std::max<qsizetype>(1, qsizetype(std::ceil((widest + _st.labelRoom) / slot))) : n;
    // With seven slots of 40 and 70 needed per label, every is 2 and bars 6, 4, 2 and 0 are
    // labelled. A blank text at a chosen place leaves a gap.
    for (qsizetype j = 0; j < n; ++j)
        if ((n - 1 - j) % every == 0 && !texts[j].isEmpty()) shown.append({texts[j], (qreal(j) + 0.5) * slot});
    return shown;
}

QSize AnswerChart::sizeHint() const { return {280, fullHeight()}; }

QSize AnswerChart::minimumSizeHint() const { return {48, fullHeight()}; }

// Width plays no part, since the caption is elided rather than wrapped.
int AnswerChart::heightForWidth(int) const { return fullHeight(); }

void AnswerChart::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const AppTheme& theme = AppTheme::current();
    if (hasCaption()) {
        p.setFont(chartCaptionFont(_st));
        p.setPen(theme.role(theme.onSurfaceVariant));
        const QFontMetricsF fm(chartCaptionFont(_st));
        const QString text = fm.elidedText(_line.caption.simplified(), Qt::ElideRight, width());
        p.drawText(QRectF(0, 0, width(), fm.height()), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
    }
    const QRect box = chartBox();
    // Recolouring a copy keeps _painter comparable in setLine whatever the theme.
    AnswerChartPainter shown = _painter;
    shown.color = theme.shown(_painter.color);
    shown.lossColor = theme.shown(tone::red);
    p.save();
    p.translate(box.topLeft());
    // A line ends in a dot whose halo reaches past the last point, so space is kept on the right,
    // at most a quarter of the box. Bars stay within their slots and use the full width.
    const int room = _line.bars ? 0 : std::min(_st.lineEndRoom, box.width() / 4);
    shown.paint(p, QSizeF(box.width() - room, box.height()));
    p.restore();
    const auto labels = shownLabels();
    if (!labels.isEmpty()) {
        p.setFont(chartLabelFont(_st));
        p.setPen(theme.role(theme.onSurfaceVariant));
        const QFontMetricsF fm(chartLabelFont(_st));
        // QRect::bottom() is top + height - 1, hence the added 1: a box at 20 with height 60 ends
        // at 80.
        const qreal top = box.bottom() + 1 + _st.labelGap;
        for (const auto& [text, centre] : labels) {
            const qreal w = fm.horizontalAdvance(text);
            // Labels of the outer bars are pushed inward: at width 280, a label 60 wide centred at
            // 265 starts at 220, not 235. The inner max keeps the upper bound from going below 0
            // when a label is wider than the widget, as std::clamp requires.
            const qreal left = std::clamp(centre - w / 2, 0.0, std::max(0.0, qreal(width()) - w));
            p.drawText(QRectF(left, top, w + 1, fm.height()), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
        }
    }
}

void AnswerChart::changeEvent(QEvent* event) {
    // Colours are looked up while painting, so a repaint is enough to pick up a new palette.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::FontChange) update();
    QWidget::changeEvent(event);
}

}  // namespace quandrel
