#include "widgets/kit/mark_views.h"

#include "theme/smooth_painter.h"
#include "widgets/kit/height_for_width.h"
#include "widgets/kit/plain_label.h"

#include <QPainter>
#include <QTextDocument>
#include <cmath>

#include "theme/app_theme.h"
#include "theme/icons.h"
#include "theme/metrics.h"
#include "widgets/kit/kept_text.h"

namespace quandrel {
namespace {
QFont pillFont() { return AppTheme::textFont(textSize::caption, 600); }
QFont headFont() { return AppTheme::textFont(textSize::caption, 700); }
QFont lineFont() { return AppTheme::textFont(textSize::small, 400); }
constexpr int kIconGap = 20;  // 14 px icon + 6 px gap

}  // namespace

MarkPill::MarkPill(const RowMark& mark, bool iconOnly, QWidget* parent)
    : QWidget(parent), _mark(mark), _iconOnly(iconOnly) {
    setObjectName(QStringLiteral("mark-") + mark.id);
    setToolTip(plainToolTip(mark.explanation));
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
}

QSize MarkPill::sizeHint() const {
    if (_iconOnly) return {14, 14};
    const QFontMetricsF fm(pillFont());
    return {int(std::ceil(7 + 12 + 4 + fm.horizontalAdvance(_mark.label) + 7 + 2)), int(std::ceil(fm.height() + 6))};
}

QSize MarkPill::minimumSizeHint() const { return _iconOnly ? QSize(14, 14) : QSize(48, sizeHint().height()); }

void MarkPill::paintEvent(QPaintEvent*) {
    const auto& t = AppTheme::current();
    SmoothPainter p(this);
    const QColor c = t.shown(_mark.color);
    if (_iconOnly) {
        paintIcon(p, rect(), _mark.icon, c);
        return;
    }
    p.setPen(Qt::NoPen);
    p.setBrush(withOpacity(c, 0.08));
    p.drawRoundedRect(rect(), height() / 2.0, height() / 2.0);
    paintIcon(p, QRectF(7, (height() - 12) / 2.0, 12, 12), _mark.icon, c);
    p.setFont(pillFont());
    p.setPen(c);
    const QRectF tr(23, 0, width() - 30, height());
    p.drawText(tr, Qt::AlignLeft | Qt::AlignVCenter, QFontMetricsF(p.font()).elidedText(_mark.label, Qt::ElideRight, tr.width()));
}

MarksBlock::MarksBlock(const QList<RowMark>& marks, const QString& title, QWidget* parent)
    : QWidget(parent), _title(title) {
    setObjectName(QStringLiteral("row-marks-block"));
    for (const auto& m : marks)
        if (m.inBlock) _marks << m;
    heightFollowsWidth(this, QSizePolicy::Expanding, QSizePolicy::Preferred);
    if (_marks.isEmpty()) setFixedHeight(0);
}

QSize MarksBlock::sizeHint() const { return {360, heightForWidth(360)}; }

int MarksBlock::heightForWidth(int w) const {
    if (_marks.isEmpty()) return 0;
    // Layouts ask the same few widths many times over; the marks never change after making.
    return _heights.get(w, [this](int width) { return measuredHeight(width); });
}

int MarksBlock::measuredHeight(int w) const {
    qreal h = 6 + QFontMetricsF(headFont()).height() + 2;
    const QFont font = lineFont();
    for (const auto& m : _marks) h += 3 + std::max(14.0, keptTextHeight(m.explanation, font, std::max(1, w - kIconGap - 4)));
    return int(std::ceil(h)) + 1;
}

void MarksBlock::paintEvent(QPaintEvent*) {
    if (_marks.isEmpty()) return;
    const auto& t = AppTheme::current();
    SmoothPainter p(this);
    const QColor grey = t.shown(tone::grey);
    qreal y = 6;
    p.setFont(headFont());
    p.setPen(grey);
    const qreal hh = QFontMetricsF(headFont()).height();
    p.drawText(QRectF(0, y, width(), hh), Qt::AlignLeft | Qt::AlignVCenter, _title);
    y += hh + 2;
    const QFont font = lineFont();
    const QFontMetricsF fm(font);
    for (const auto& m : _marks) {
        y += 3;
        // Measured 4 px narrower than the box, so the text never wraps a line that the height
        // did not count; both from the kept layouts, which paint without shaping again.
        const qreal used = keptTextHeight(m.explanation, font, std::max(1, width() - kIconGap - 4));
        paintIcon(p, QRectF(0, y + (fm.height() - 14) / 2 + 1, 14, 14), m.icon, t.shown(m.color));
        p.setPen(grey);
        const QRectF box(kIconGap, y, width() - kIconGap, used + 1);
        paintKeptText(p, box, Qt::AlignLeft | Qt::AlignTop, true, m.explanation, font);
        y += std::max(14.0, used);
    }
}

}  // namespace quandrel
