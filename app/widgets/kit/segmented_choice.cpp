/*
 * Paints a row of near-equal segments and turns left clicks and arrow keys into a choice. Both
 * inputs end in pick(), which moves the selection if _followsPick is set and then calls the
 * callback; setChosen() alone never calls it. layoutOf() works out glyph, font and boxes from the
 * current size and selection, and painting and labelRect() share it, so the reported box is the
 * painted one.
 */
#include "widgets/kit/segmented_choice.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include "theme/app_theme.h"
#include "theme/icons.h"
#include "theme/look_place.h"
#include "theme/metrics.h"
#include "theme/smooth_painter.h"
#include "widgets/kit/kit_buttons.h"

namespace quandrel {
namespace {
constexpr int kSegmentHeight = 44;
constexpr qreal kLabelPx = textSize::regular;
constexpr qreal kLabelMinPx = textSize::micro;
constexpr int kIconsFromWidth = 480;
constexpr int kCheckFromWidth = 360;

// Measured on the whole window, so selectors of different widths in one window switch their icons
// at the same point.
int segmentWindowWidth(const QWidget* w) { return w->window() ? w->window()->width() : w->width(); }
}  // namespace

SegmentedChoice::SegmentedChoice(std::vector<Segment> segments, std::function<void(int)> onChoose, QWidget* parent)
    : QWidget(parent), _segments(std::move(segments)), _onChoose(std::move(onChoose)) {
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void SegmentedChoice::setChosen(int index) {
    if (index == _chosen) return;
    _chosen = index;
    update();
}

QSize SegmentedChoice::sizeHint() const { return {int(_segments.size()) * 120, kSegmentHeight}; }
QSize SegmentedChoice::minimumSizeHint() const { return {int(_segments.size()) * 56, kSegmentHeight}; }

bool SegmentedChoice::showsIcons() const { return segmentWindowWidth(this) >= kIconsFromWidth; }
bool SegmentedChoice::showsCheck() const { return _checkMarks && segmentWindowWidth(this) >= kCheckFromWidth; }

void SegmentedChoice::setCheckMarks(bool on) {
    _checkMarks = on;
    update();
}

QRect SegmentedChoice::segmentRect(int index) const {
    // At least 1, so an empty selector does not divide by zero.
    const int n = std::max<int>(1, int(_segments.size()));
    // Computing both edges from the full width leaves no gaps: 100 px over three segments gives
    // edges 0, 33, 66 and 100, the last segment taking the spare pixel.
    const int x0 = index * width() / n;
    const int x1 = (index + 1) * width() / n;
    return {x0, 0, x1 - x0, height()};
}

QString SegmentedChoice::labelText(int index) const { return tx(_segments[std::size_t(index)].label); }

SegmentedChoice::Layout SegmentedChoice::layoutOf(int index) const {
    Layout out;
    const QRectF r = segmentRect(index);
    const bool on = index == _chosen;
    // The check replaces the chosen segment's icon. In a window from 360 to 479 px wide only the
    // chosen segment has a glyph.
    if (on && showsCheck()) out.glyph = QStringLiteral("check");
    else if (showsIcons()) out.glyph = _segments[std::size_t(index)].icon;
    const qreal iconSize = out.glyph.isEmpty() ? 0 : 18;
    const qreal gap = out.glyph.isEmpty() ? 0 : 6;
    const QString label = labelText(index);
    // The label stays on one line and shrinks until it fits its segment.
    const qreal room = r.width() - 16 - iconSize - gap;
    qreal px = kLabelPx;
    out.font = AppTheme::textFont(px, on ? QFont::DemiBold : QFont::Medium);
    while (px > kLabelMinPx && QFontMetricsF(out.font).horizontalAdvance(label) > room) {
        px -= 0.5;
        out.font = AppTheme::textFont(px, on ? QFont::DemiBold : QFont::Medium);
    }
    // At the smallest font the label may still be too wide; its box is then held to the room and
    // paintEvent() elides the text.
    const qreal textW = std::min(room, QFontMetricsF(out.font).horizontalAdvance(label));
    // Glyph, gap and label are centred as one group.
    const qreal x = r.center().x() - (iconSize + gap + textW) / 2;
    out.icon = QRectF(x, r.center().y() - iconSize / 2, iconSize, iconSize);
    const qreal lineH = QFontMetricsF(out.font).height();
    // The spare pixel keeps a label that just fits from being elided over a rounding difference.
    out.label = QRectF(x + iconSize + gap, r.center().y() - lineH / 2, textW + 1, lineH);
    return out;
}

QRectF SegmentedChoice::labelRect(int index) const { return layoutOf(index).label; }

void SegmentedChoice::paintEvent(QPaintEvent*) {
    // The look of its place: the desk's panels stay dark in the light look too.
    const AppTheme& t = themeOf(this);
    SmoothPainter p(this);
    if (!isEnabled()) p.setOpacity(0.5);
    // The half-pixel inset puts the 1 px outline on whole pixels inside the widget.
    const QRectF outline = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const qreal radius = outline.height() / 2;
    QPainterPath shape;
    shape.addRoundedRect(outline, radius, radius);
    // Fills and separators are square-cornered; the clip cuts them to the rounded shape.
    p.setClipPath(shape);
    const QColor accent = t.shown(t.primary);
    for (int i = 0; i < int(_segments.size()); ++i) {
        const QRectF r = segmentRect(i);
        const bool on = i == _chosen;
        if (on) p.fillRect(r, withOpacity(accent, t.isDark ? 0.22 : 0.16));
        if (i > 0) {
            p.setPen(QPen(t.role(t.outline), 1));
            p.drawLine(QPointF(r.left(), r.top()), QPointF(r.left(), r.bottom()));
        }
        const QColor ink = on ? t.role(t.onSurface) : t.role(t.onSurfaceVariant);
        const Layout l = layoutOf(i);
        if (!l.glyph.isEmpty()) paintIcon(p, l.icon, l.glyph, on ? accent : ink);
        p.setFont(l.font);
        p.setPen(ink);
        p.drawText(l.label, Qt::AlignLeft | Qt::AlignVCenter,
                   QFontMetricsF(l.font).elidedText(labelText(i), Qt::ElideRight, l.label.width()));
    }
    // The clip runs along the middle of the outline, so it must go first or the outer half of the
    // stroke would be lost.
    p.setClipping(false);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(t.role(t.outline), 1));
    p.drawRoundedRect(outline, radius, radius);
    if (hasFocus()) {
        QPainterPath ring;
        const QRectF inner = outline.adjusted(0.5, 0.5, -0.5, -0.5);
        ring.addRoundedRect(inner, inner.height() / 2, inner.height() / 2);
        paintFocusRing(p, ring);
    }
}

void SegmentedChoice::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    for (int i = 0; i < int(_segments.size()); ++i) {
        // The release position decides, so letting go outside the widget picks nothing.
        if (!segmentRect(i).contains(e->position().toPoint())) continue;
        if (i != _chosen) pick(i);
        return;
    }
}

void SegmentedChoice::keyPressEvent(QKeyEvent* e) {
    int next = _chosen;
    if (e->key() == Qt::Key_Left) next = std::max(0, _chosen - 1);
    else if (e->key() == Qt::Key_Right) next = std::min(int(_segments.size()) - 1, _chosen + 1);
    else return QWidget::keyPressEvent(e);
    // At either end the arrow key changes nothing and the callback stays silent.
    if (next == _chosen) return;
    pick(next);
}

void SegmentedChoice::pick(int index) {
    // The selection moves before the callback runs, so chosen() already gives the new index there.
    // With _followsPick off it stays put, and a repeated arrow key asks for the same neighbour
    // again.
    if (_followsPick) setChosen(index);
    if (_onChoose) _onChoose(index);
}

void SegmentedChoice::changeEvent(QEvent* e) {
    // Labels are looked up and measured at each paint, so a repaint is enough to show a new
    // language.
    if (e->type() == QEvent::LanguageChange || e->type() == QEvent::PaletteChange || e->type() == QEvent::EnabledChange)
        update();
    QWidget::changeEvent(e);
}

}  // namespace quandrel
