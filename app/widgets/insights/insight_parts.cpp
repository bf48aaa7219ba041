/*
 * Supplies a hand-painted chip button, a label in a given tone and a way to clear a layout, for
 * panels that throw their content away and build it again instead of updating it.
 */
#include "widgets/insights/insight_parts.h"

#include <QLayout>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "theme/app_theme.h"
#include "theme/insight_style.h"
#include "theme/smooth_painter.h"
#include "widgets/kit/plain_label.h"

namespace quandrel {

AnswerChip::AnswerChip(const QString& label, bool selected, std::function<void()> onTap, QColor accent,
                       QWidget* parent)
    : QAbstractButton(parent), _onTap(std::move(onTap)), _accent(accent) {
    setText(label);
    setCheckable(true);
    setChecked(selected);
    // No function means a disabled chip: this is how the answer lines go inert while they save.
    setEnabled(bool(_onTap));
    setCursor(_onTap ? Qt::PointingHandCursor : Qt::ArrowCursor);
    setAccessibleName(label);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (_onTap) _onTap();
    });
}

QSize AnswerChip::sizeHint() const {
    const AnswerChipStyle& st = style::answerChip;
    // Measured in bold even for an idle chip, which is painted in medium weight, so the size does
    // not change with selection.
    const QFontMetricsF fm(AppTheme::textFont(st.fontSize, QFont::Bold));
    return QSize(int(std::ceil(fm.horizontalAdvance(text()))) + st.padding.left() + st.padding.right(),
                 int(std::ceil(fm.height())) + st.padding.top() + st.padding.bottom());
}

void AnswerChip::paintEvent(QPaintEvent*) {
    const AnswerChipStyle& st = style::answerChip;
    const AppTheme& t = AppTheme::current();
    SmoothPainter p(this);
    QColor fill = t.shown(_accent);
    fill.setAlphaF(isChecked() ? st.selectedFill : st.idleFill);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), st.radius, st.radius);
    p.fillPath(path, fill);
    QFont f = AppTheme::textFont(st.fontSize, isChecked() ? QFont::Bold : QFont::Medium);
    p.setFont(f);
    QColor ink = t.isDark ? QColor::fromRgba(isChecked() ? st.selectedInk : st.idleInk)
                          : t.role(isChecked() ? t.text : t.mutedText);
    // Only unselected chips fade when disabled, so the chosen one stays clear during a save.
    if (!isEnabled() && !isChecked()) ink.setAlphaF(0.6);
    p.setPen(ink);
    p.drawText(rect().marginsRemoved(st.padding), Qt::AlignCenter, text());
}

QLabel* toneLabel(const QString& text, QRgb tone, qreal size, int weight, QWidget* parent) {
    TextStyle style;
    style.size = size;
    style.weight = weight;
    // Through the theme style, so the label is shown again in the next look.
    return plainLabel(text, style, QColor::fromRgba(tone), parent);
}

void emptyLayout(QLayout* layout) {
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            // Hidden at once because the deletion waits for the event loop. It has to wait: the
            // widget removed may be the chip whose click is still being handled.
            w->hide();
            w->deleteLater();
        }
        // Deleting a layout does not delete the widgets in it, so nested rows are emptied before
        // they go.
        if (QLayout* inner = item->layout()) emptyLayout(inner);
        delete item;
    }
}

}  // namespace quandrel
