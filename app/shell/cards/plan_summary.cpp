/*
 * Shows a plan's key figures on a tinted tile and a foldable explanation under a clickable
 * heading. PlanSummary builds its figure grid in the constructor and again from resizeEvent when
 * the width calls for another number of columns, while its foot line is made once. AnswerFold
 * makes its body when opened and drops it when closed. Both take their measures and colours from
 * the same two style records.
 */
#include "shell/cards/plan_summary.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "l10n/answer_line_texts.h"
#include "shell/cards/buy_block.h"
#include "shell/cards/marked_text.h"
#include "theme/smooth_painter.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/icon_view.h"
#include "widgets/kit/plain_label.h"

namespace quandrel {
namespace {

namespace lt = lineTexts;
const AnswerPalette& kPP = style::answerPalette;
const BuyBlockStyle& kPB = style::buyBlock;

QString planWord(const char* text) { return QString::fromUtf8(text); }

}  // namespace

PlanSummary::PlanSummary(PlanSummaryLine line, ChatScale scale, QWidget* parent)
    : QWidget(parent), _line(std::move(line)), _scale(scale), _layout(new QVBoxLayout(this)) {
    setObjectName(QStringLiteral("answer-plan-summary"));
    _layout->setContentsMargins(kPB.margin, kPB.margin, kPB.margin, kPB.margin);
    _layout->setSpacing(kPB.gap);
    // The final width is not known yet, so the grid starts with two columns and resizeEvent widens
    // it if there is room.
    rebuild(2);
    if (_line.lead || _line.left) {
        // Figures of equal width come from the figure font, so only the sums take it.
        const SpanStyle root = _labelOf(scale).withWeight(500);
        // The gap is added only between two sums: lead and left together give five spans, either
        // one alone gives two.
        Spans parts;
        if (_line.lead) {
            parts.append({planWord(lt::kPick), {}, {}});
            parts.append({*_line.lead, root.withColor(kPP.bright).withWeight(700), {}});
        }
        if (_line.lead && _line.left) parts.append({planWord(lt::kPickLeftGap), {}, {}});
        if (_line.left) {
            parts.append({planWord(lt::kLeft), {}, {}});
            parts.append({*_line.left, root.withTabular(), {}});
        }
        auto* foot = new SpanText({{QString(), {}, parts}}, root, 4);
        foot->setObjectName(QStringLiteral("answer-plan-foot"));
        _foot = foot->text();
        _layout->addWidget(foot);
    }
}

// Reads the cells of the current grid, not _line, so it reports what was really built.
QStringList PlanSummary::figureLabels() const {
    QStringList out;
    if (_grid)
        for (const BuyFigure* f : _grid->findChildren<BuyFigure*>()) out << f->label();
    return out;
}

// Passing 0 asks for a single row holding all the figures, which is four columns, or five when a
// profit percent is present.
void PlanSummary::rebuild(int columns) {
    _columns = columns;
    struct Fig {
        const char* label;
        QString value;
        QRgb color;
    };
    QList<Fig> figs{{lt::kSpend, _line.spend, kPP.money},
                    {lt::kCopies, QString::number(_line.copies), kPP.bright},
                    {lt::kProfitFact, _line.profit, kPP.gain},
                    {lt::kForecast, _line.forecast, kPP.gain}};
    if (_line.profitPercent) figs.append({lt::kReturn, *_line.profitPercent, kPP.gain});
    if (columns == 0) columns = int(figs.size());
    // Keeps the resolved count, not the 0 that was asked for. resizeEvent compares it with 4 or 5,
    // and a stored 0 would make every resize of a wide tile rebuild the grid.
    _columns = columns;
    auto* grid = new QWidget;
    grid->setObjectName(QStringLiteral("answer-plan-grid"));
    auto* g = new QGridLayout(grid);
    g->setContentsMargins(0, 0, 0, 0);
    g->setHorizontalSpacing(10);
    g->setVerticalSpacing(kPB.gridRowGap);
    for (int c = 0; c < columns; ++c) g->setColumnStretch(c, 1);
    for (qsizetype i = 0; i < figs.size(); ++i) {
        auto* cell = new BuyFigure(planWord(figs.at(i).label), figs.at(i).value, figs.at(i).color, _scale.planFigure(), _scale);
        // The cell's own width hint is ignored, so together with the equal stretches the columns
        // share the width evenly and a long sum does not widen its column.
        cell->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        // Fills row by row: in two columns the fifth figure, index 4, lands in row 2, column 0.
        g->addWidget(cell, int(i) / columns, int(i) % columns);
    }
    if (_grid) {
        // The layout hands back the old grid's item: it is ours to delete.
        delete _layout->replaceWidget(_grid, grid);
        // deleteLater waits for the event loop, so the old grid is hidden at once to keep it from
        // showing alongside the new one.
        _grid->hide();
        _grid->deleteLater();
    } else {
        _layout->insertWidget(0, grid);
    }
    _grid = grid;
}

void PlanSummary::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    // The threshold is held against the width inside the margins, not the full width of the tile.
    const int wanted = width() - 2 * kPB.margin >= kPB.planWideFrom ? 0 : 2;
    // Has to agree with the number of figures rebuild lists; a figure added there must be counted
    // here as well.
    const int figures = _line.profitPercent ? 5 : 4;
    // Rebuilds only when the column count really changes. A wide tile without a percent goes from
    // 2 to 4 once, and further wide resizes do nothing.
    if ((wanted == 0 ? figures : 2) != _columns) rebuild(wanted);
}

// Child widgets are painted after their parent, so the figures and the foot lie on top of this
// fill.
void PlanSummary::paintEvent(QPaintEvent*) {
    SmoothPainter p(this);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), kPB.radius, kPB.radius);
    QColor fill = QColor::fromRgba(kPP.money);
    fill.setAlphaF(float(kPB.planFill));
    p.fillPath(path, fill);
}

// ---- AnswerFold ----

AnswerFold::AnswerFold(FoldLine line, ChatScale scale, LineView lineView, QWidget* parent)
    : QWidget(parent), _line(std::move(line)), _lineView(std::move(lineView)), _toggle(new QWidget(this)) {
    setObjectName(QStringLiteral("answer-fold"));
    auto* column = flushColumn(this, 6);
    auto* row = rowLayout(_toggle, QMargins(0, 2, 0, 2), 4);
    _icon = new IconView(QStringLiteral("expand_more"), kPB.foldIcon, QColor::fromRgba(kPP.accent));
    row->addWidget(_icon);
    row->addWidget(plainLabel(planWord(lt::kHowItWorks), AppTheme::textFont(scale.pick(kPB.foldLabel), 700),
                              QColor::fromRgba(kPP.accent)));
    row->addStretch(1);
    _toggle->setCursor(Qt::PointingHandCursor);
    _toggle->setObjectName(QStringLiteral("answer-fold-toggle"));
    // The toggle is a plain QWidget without a click signal, so its mouse events are caught by this
    // filter.
    _toggle->installEventFilter(this);
    column->addWidget(_toggle);
}

// Each opening calls _lineView afresh for every inner line, so nothing inside the body survives a
// close.
void AnswerFold::toggle() {
    _open = !_open;
    _icon->setIconName(_open ? QStringLiteral("expand_less") : QStringLiteral("expand_more"));
    if (_body) {
        _body->hide();
        _body->deleteLater();
        // Cleared so that the next toggle does not touch a body already queued for deletion.
        _body = nullptr;
    }
    if (_open) {
        _body = new QWidget;
        _body->setObjectName(QStringLiteral("answer-fold-body"));
        auto* l = columnLayout(_body, QMargins(kPB.foldIndent, 0, 0, 0), 6);
        // An inner line is skipped when there is no _lineView or it returns null.
        for (const AnswerLine& inner : _line.items())
            if (QWidget* v = _lineView ? _lineView(inner) : nullptr) l->addWidget(v);
        // The cast is unchecked, so the layout installed in the constructor has to remain a
        // QVBoxLayout.
        static_cast<QVBoxLayout*>(layout())->addWidget(_body);
    }
    updateGeometry();
}

bool AnswerFold::eventFilter(QObject* watched, QEvent* event) {
    if (watched == _toggle && event->type() == QEvent::MouseButtonRelease) {
        auto* e = static_cast<QMouseEvent*>(event);
        // The position is relative to the toggle, so a press that is dragged off and released
        // outside does not toggle. The release is consumed either way.
        if (e->button() == Qt::LeftButton && _toggle->rect().contains(e->position().toPoint())) toggle();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace quandrel
