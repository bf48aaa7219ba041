/*
 * Builds the totals card, the line of coloured runs and the choice menu for the report screens.
 * The run line does the most work: it joins the runs into one string, shapes that once when a size
 * or a paint first needs it, and breaks it again when asked for another width. Its size hints and
 * painting share that one layout, so each must ask for its width before using the result. The menu
 * button passes a choice on only after control has returned to the event loop.
 */
#include "screens/analytics/tax_rounds_pieces.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QMenu>
#include <QPainter>
#include <QTextLayout>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>
#include <memory>

#include "l10n/tax_rounds_texts.h"
#include "screens/analytics/report_labels.h"
#include "screens/analytics/sales_stats_pieces.h"
#include "theme/app_theme.h"
#include "theme/icons.h"
#include "theme/kit_style.h"
#include "theme/sales_report_style.h"
#include "theme/smooth_painter.h"
#include "utils/money_text.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/height_for_width.h"
#include "widgets/kit/plain_label.h"

namespace quandrel {
namespace {

namespace trt = taxRoundsTexts;
QColor taxTone(QRgb c) { return AppTheme::current().shown(c); }

// The box behind a year's totals: the highest surface colour at 60 %.
class TaxTotalBox final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        SmoothPainter p(this);
        // A theme may leave the highest surface colour invalid; the plain surface then stands in.
        // The colour is a copy, so the alpha set below does not reach the theme.
        QColor fill = AppTheme::current().surfaceContainerHighest.isValid() ? AppTheme::current().surfaceContainerHighest
                                                                            : AppTheme::current().surface;
        fill.setAlphaF(0.6);
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        p.drawRoundedRect(QRectF(rect()), radius::control, radius::control);
    }
};

// The face of a menu button: its text and a small arrow.
class ChoiceFace final : public ReportTap {
public:
    using ReportTap::ReportTap;
    // Must use the same font as paintEvent. The text is drawn 10 in from the left and 22 from the
    // right, so 34 leaves 2 to spare: a text 40 wide gives a button 74 wide with 42 for the text.
    [[nodiscard]] QSize sizeHint() const override {
        const QFontMetrics fm(AppTheme::textFont(textSize::body, 600));
        return {fm.horizontalAdvance(text()) + 34, 36};
    }

protected:
    void paintEvent(QPaintEvent*) override {
        SmoothPainter p(this);
        // Painted first so that the text and arrow lie on top of the hover tint.
        if (hovered()) {
            QColor c = AppTheme::current().text;
            c.setAlphaF(0.08);
            p.setPen(Qt::NoPen);
            p.setBrush(c);
            p.drawRoundedRect(QRectF(rect()).adjusted(1, 3, -1, -3), radius::small, radius::small);
        }
        p.setFont(AppTheme::textFont(textSize::body, 600));
        p.setPen(AppTheme::current().text);
        p.drawText(QRectF(rect()).adjusted(10, 0, -22, 0), Qt::AlignVCenter | Qt::AlignLeft, text());
        // The arrow fills 18 of the 22 kept free at the right, leaving 4 to the edge; at the
        // hinted height of 36 it starts at 9, which centres it.
        paintIcon(p, QRectF(width() - 22, height() / 2.0 - 9, 18, 18), QStringLiteral("arrow_drop_down"),
                  AppTheme::current().text);
    }
};

}  // namespace

QWidget* taxTotalCard(const TaxReportCurrencyTotal& t) {
    const SalesReportStyle& st = style::salesReport;
    const QString c = t.currency;
    auto* box = new TaxTotalBox;
    box->setObjectName(QStringLiteral("tax-total-") + c);
    auto* column = columnLayout(box, inset::panel, space::xxs);
    column->addWidget(reportTextLabel(tx(trt::kRevenue) + priceText(t.revenue, c), textSize::title, 700, AppTheme::current().text));
    column->addWidget(reportTextLabel(QString::number(t.count) + tx(trt::kSalesOf) + c + QLatin1Char(')'), textSize::small, 400,
                              AppTheme::current().mutedText));
    // A gross profit of exactly zero takes the gain colour; only a negative one is shown as a
    // loss.
    QLabel* gross = reportTextLabel(tx(trt::kBeforeFees) + priceText(t.grossProfit, c), textSize::small, 600,
                            taxTone(t.grossProfit < 0 ? st.lossLine : st.gain));
    gross->setObjectName(QStringLiteral("tax-gross"));
    column->addWidget(gross);
    QLabel* net = reportTextLabel(tx(trt::kNetProfit) + approxMark(t.count, t.costedCount, t.estimatedCostCount) +
                              priceText(t.netProfit, c),
                          textSize::small, 400, AppTheme::current().mutedText);
    net->setObjectName(QStringLiteral("tax-net"));
    column->addWidget(net);
    // The mark on the net line above and this note are worked out from the same three counts, so
    // pass both the same values. Without a note the row is left out.
    if (const auto note = costNote(t.count, t.costedCount, t.estimatedCostCount)) {
        QLabel* l = reportTextLabel(QStringLiteral("~ ") + *note, textSize::small, 400, taxTone(st.held));
        l->setObjectName(QStringLiteral("tax-note"));
        column->addWidget(l);
    }
    return box;
}

// Nothing is put between the runs, so any space has to be part of a run's text. RunLineLabel joins
// them the same way, which keeps the accessible name equal to what is drawn.
QString runsPlain(const std::vector<LineRun>& runs) {
    QString out;
    for (const LineRun& r : runs) out += r.text;
    return out;
}

namespace {

// A line of runs laid out as one text with a format per run: it is shaped once and broken anew
// only for a new width, where a rich-text label builds and lays out a whole document for each
// of its sizes. No text is read as markup; the accessible name is the plain text.
class RunLineLabel final : public QLabel {
public:
    explicit RunLineLabel(const std::vector<LineRun>& runs) {
        QString plain;
        for (const LineRun& r : runs) {
            QTextLayout::FormatRange range;
            // Taken before the run is appended, so it is the run's offset in the joined text: "+5"
            // and " USD" give start 0, length 2 and start 2, length 4.
            range.start = int(plain.size());
            range.length = int(r.text.size());
            if (r.colour) range.format.setForeground(*r.colour);
            if (r.weight != 400) range.format.setFontWeight(r.weight);
            // An empty run, or one with neither a colour nor another weight, needs no range; it is
            // drawn with the label's font and pen.
            if (range.length > 0 && (r.colour || r.weight != 400)) _formats.append(range);
            plain += r.text;
        }
        // The text is kept here and never given to QLabel, so text() stays empty.
        _plain = plain;
        heightFollowsWidth(this, QSizePolicy::Preferred, QSizePolicy::Preferred);
    }
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int w) const override { return laidAt(w); }
    [[nodiscard]] QSize sizeHint() const override {
        shaped();
        // Rounded up, since a label even a fraction too narrow would wrap its last word: 120.3
        // becomes 121.
        const int w = int(std::ceil(_natural));
        return {w, laidAt(w)};
    }
    [[nodiscard]] QSize minimumSizeHint() const override {
        shaped();
        const int w = int(std::ceil(_narrowest));
        return {w, laidAt(std::max(1, w))};
    }

protected:
    void paintEvent(QPaintEvent*) override {
        // A size query may have left the shared layout broken for another width, such as the
        // narrowest one, so the lines are set for the real width before drawing.
        laidAt(width());
        QPainter p(this);
        p.setPen(palette().color(QPalette::WindowText));
        _layout->draw(&p, QPointF(0, 0));
    }
    // A new font makes the shaped text and both stored widths wrong, so the layout is dropped and
    // the next query shapes it again. A colour change needs no such step, as the pen is read at
    // each paint.
    void changeEvent(QEvent* e) override {
        QLabel::changeEvent(e);
        if (e->type() == QEvent::FontChange) _layout.reset();
    }

private:
    void shaped() const {
        if (_layout) return;
        _layout = std::make_unique<QTextLayout>(_plain, font());
        QTextOption opt;
        // A word longer than the line is split instead of running past the edge.
        opt.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        _layout->setTextOption(opt);
        _layout->setFormats(_formats);
        // Marks the lines as fitting no width, so the next laidAt breaks them anew after the
        // measuring pass below.
        _laidWidth = -1;
        // The natural width on one line, and the narrowest any line may take.
        breakAt(1 << 20);
        // Both widths are valid only after a layout pass, so they are read here, after the break
        // at about a million pixels.
        _natural = _layout->maximumWidth();
        _narrowest = _layout->minimumWidth();
    }
    // Stacks the lines from the top and returns their total height. A line's width must be set
    // before its height is read, because the width decides which text falls on it.
    qreal breakAt(int width) const {
        _layout->beginLayout();
        qreal y = 0;
        for (QTextLine line = _layout->createLine(); line.isValid(); line = _layout->createLine()) {
            line.setLineWidth(qreal(width));
            line.setPosition(QPointF(0, y));
            y += line.height();
        }
        _layout->endLayout();
        return y;
    }
    // Remembers the last width only: asking for 200 twice breaks once, but 200, 150, 200 breaks
    // three times. A width below 1 is laid out as 1.
    int laidAt(int width) const {
        shaped();
        if (width != _laidWidth) {
            _laidHeight = int(std::ceil(breakAt(std::max(1, width))));
            _laidWidth = width;
        }
        return _laidHeight;
    }
    QString _plain;
    QList<QTextLayout::FormatRange> _formats;
    // Mutable because the const size queries build and break the layout on demand.
    mutable std::unique_ptr<QTextLayout> _layout;
    mutable qreal _natural = 0;
    mutable qreal _narrowest = 0;
    mutable int _laidWidth = -1;
    mutable int _laidHeight = 0;
};

}  // namespace

QLabel* runLine(const std::vector<LineRun>& runs, qreal size, QColor base) {
    auto* l = new RunLineLabel(runs);
    l->setFont(AppTheme::textFont(size));
    inkLabel(l, base);
    l->setWordWrap(true);
    // The label has no text of its own, so without this name a screen reader would have nothing to
    // read.
    l->setAccessibleName(runsPlain(runs));
    return l;
}

// The face and the ticks follow the values given here; to show another current choice, the owner
// builds a new button, as the tax report's bar does.
ChoiceMenuButton::ChoiceMenuButton(QString face, std::vector<Choice> choices, int current,
                                   std::function<void(int)> onChoose, QWidget* parent)
    : QWidget(parent), _face(std::move(face)), _onChoose(std::move(onChoose)) {
    auto* row = flushRow(this);
    _button = new ChoiceFace;
    _button->setText(_face);
    _button->setObjectName(QStringLiteral("choice-face"));
    row->addWidget(_button);
    _menu = new QMenu(this);
    KitStyle::markMenu(_menu);
    for (const Choice& c : choices) {
        QAction* a = _menu->addAction(c.label);
        a->setCheckable(true);
        a->setChecked(c.value == current);
        a->setData(c.value);
        // Copied because c refers to an element of the parameter, which is gone by the time an
        // action fires.
        const int v = c.value;
        connect(a, &QAction::triggered, this, [this, v] { choose(v); });
    }
    connect(_button, &QAbstractButton::clicked, this, [this] { open(); });
}

void ChoiceMenuButton::open() { _menu->popup(_button->mapToGlobal(QPoint(0, _button->height()))); }

void ChoiceMenuButton::choose(int value) {
    // The button may go with what the choice redraws: act after the menu has closed.
    const auto run = _onChoose;
    // The handler is copied so that it stays whole even if running it destroys this button. With
    // this as the timer's context, the call is dropped if the button goes first.
    QTimer::singleShot(0, this, [run, value] {
        if (run) run(value);
    });
}

}  // namespace quandrel
