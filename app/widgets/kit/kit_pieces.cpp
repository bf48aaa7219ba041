/*
 * Paints the small pieces screens are built of (panels, section headers, figures, badges, chips)
 * and wraps controls to give them a readable width, a touchable size or a right click of their
 * own. The painted pieces measure themselves in sizeHint with the fonts and paddings that
 * paintEvent uses again, so the two must be changed together. Colours are looked up in the current
 * look at each paint, not stored ready-made. The wrappers take their child as a Qt child and pass
 * size questions on to it, directly or through a layout; those without a layout place it
 * themselves.
 */
#include "widgets/kit/kit_pieces.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QCheckBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QStyle>
#include <QPainter>
#include <QTextLayout>
#include <QVBoxLayout>
#include <cmath>

#include "theme/app_theme.h"
#include "theme/clicks.h"
#include "theme/hover_glow.h"
#include "theme/icons.h"
#include "theme/metrics.h"
#include "theme/smooth_painter.h"
#include "widgets/kit/media_scope.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/height_for_width.h"
#include "widgets/kit/icon_view.h"
#include "widgets/kit/plain_label.h"

namespace quandrel {
namespace {
qreal textWidth(const QFont& f, const QString& s) { return QFontMetricsF(f).horizontalAdvance(s); }

// A panel's accent tint where it is strongest (its left edge) and the shade its sheen ends in.
constexpr qreal kPanelTint = 0.2;
// Used by both paintEvent and inkGround, so the ground the texts are inked for stays the one that
// is painted.
qreal panelFootShade(const AppTheme& t) { return t.isDark ? 0.1 : 0.03; }

QColor panelFill(const AppTheme& t) {
    return t.isDark ? withOpacity(t.role(t.surface), 0.86) : t.role(QColor(Qt::white));
}
}  // namespace

KitPanel::KitPanel(QWidget* child, QMargins padding, std::function<void()> onTap, std::optional<QColor> accent,
                 QWidget* parent)
    : QWidget(parent), InkGround(this), _onTap(std::move(onTap)), _accent(accent) {
    auto* l = new QVBoxLayout(this);
    // An accented panel moves its content 2 px further from the left edge, where the tint is
    // strongest.
    if (_accent) padding.setLeft(padding.left() + 2);
    l->setContentsMargins(padding);
    if (child) l->addWidget(child);
    // Its texts were made before it: they take the tinted ground now.
    if (_accent) reinkLabels(this);
    if (_onTap) {
        setCursor(Qt::PointingHandCursor);
        // Only a panel with a tap action gets a glow, so isLit is false for the others.
        _glow = new HoverGlow(this, 8, 0);
    }
}

bool KitPanel::isLit() const { return _glow && _glow->isLit(); }

void KitPanel::setAccent(const QColor& accent) {
    // A panel made without an accent stays without one: the extra padding and the inking of its
    // labels are decided in the constructor. Setting the same accent again costs nothing.
    if (!_accent || *_accent == accent) return;
    _accent = accent;
    reinkLabels(this);
    update();
}

// Gives one opaque colour for the ground under the texts, taken at the bottom left corner, where
// the tint is full and the sheen has reached its darkest. The layers go on in the order paintEvent
// lays them: page, fill, tint, shade. Without an accent it names no ground.
std::optional<QColor> KitPanel::inkGround(const AppTheme& look) const {
    if (!_accent) return std::nullopt;
    // The panel's own fill stands on the page (see through in the dark look).
    const QColor under = over(panelFill(look), look.role(look.scaffold));
    const QColor tinted = over(withOpacity(look.shown(*_accent), kPanelTint), under);
    // The shade's alpha is cut to a whole number as in paintEvent: 0.03 gives 7 of 255 in the
    // light look, 0.1 gives 25 in the dark one.
    return over(QColor(0, 0, 0, int(255 * panelFootShade(look))), tinted);
}

void KitPanel::paintEvent(QPaintEvent*) {
    const auto& t = AppTheme::current();
    SmoothPainter p(this);
    const QRectF r = rect();
    const QPainterPath shape = ClippedCornerBorder{8}.path(r);
    // Each layer fills the shape itself: a clip path would be rasterised as a mask per paint.
    p.fillPath(shape, panelFill(t));
    if (_accent) {
        // past 90 px the tint is clear, so the whole shape may take it
        QLinearGradient g(0, 0, 90, 0);
        g.setColorAt(0, withOpacity(t.shown(*_accent), kPanelTint));
        g.setColorAt(1, withOpacity(t.shown(*_accent), 0));
        p.fillPath(shape, g);
    }
    // The sheen runs from a faint white (alpha 14) at the top to almost none (3) at 22 percent of
    // the height, then into the black foot shade. It goes over the tint, so it must come after it.
    QLinearGradient sheen(0, 0, 0, r.height());
    sheen.setColorAt(0, QColor(255, 255, 255, int(255 * 0.055)));
    sheen.setColorAt(0.22, QColor(255, 255, 255, int(255 * 0.012)));
    sheen.setColorAt(1, QColor(0, 0, 0, int(255 * panelFootShade(t))));
    p.fillPath(shape, sheen);
    if (!t.isDark) {  // a hairline keeps white panels apart from the light screen
        p.setPen(QPen(t.role(t.outlineVariant), 1));
        // Moved in by half a pixel, the 1 px pen covers whole pixels and stays inside the widget.
        p.drawPath(ClippedCornerBorder{8}.path(r.adjusted(0.5, 0.5, -0.5, -0.5)));
    }
}

void KitPanel::mouseReleaseEvent(QMouseEvent* e) {
    if (_onTap && isLeftClickInside(*this, *e)) _onTap();
}

KitSectionHeader::KitSectionHeader(const QString& title, std::optional<QString> trailing,
                                 std::function<void()> onTrailing, QWidget* parent)
    : QWidget(parent), _title(title), _trailing(std::move(trailing)), _onTrailing(std::move(onTrailing)) {
    setAccessibleName(title);
    // The spacing above and below lives in the widget's margins, so painting and hit testing work
    // in contentsRect and not in rect.
    setContentsMargins(0, space::xxs, 0, space::sm);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize KitSectionHeader::sizeHint() const {
    const auto& t = AppTheme::current();
    const int h = int(std::ceil(QFontMetricsF(t.titleSmall.font()).height())) + 4 + 10;
    // The 240 is a wish only, as the header expands sideways; the height is fixed and never less
    // than 28.
    return {240, std::max(h, 28)};
}

void KitSectionHeader::paintMark(QPainter& p, const QRectF& b) {
    QLinearGradient g(b.topLeft(), b.bottomLeft());
    g.setColorAt(0, AppTheme::current().shown(tone::gold));
    g.setColorAt(1, AppTheme::current().shown(tone::yellow));
    const qreal w = b.width(), h = b.height(), x = b.x(), y = b.y();
    QPainterPath path;
    // The two parts are one triangle with a band cut out. Its left side runs from 0.5 at the top
    // to 0 at the foot, so at height 0.32 it is at 0.34 and at 0.46 at 0.27. In the 13 by 12 box
    // of the header the gap is about 1.7 px.
    path.addPolygon(QPolygonF{{x + 0.5 * w, y}, {x + 0.66 * w, y + 0.32 * h}, {x + 0.34 * w, y + 0.32 * h}});
    path.closeSubpath();
    path.addPolygon(QPolygonF{{x + 0.27 * w, y + 0.46 * h}, {x + 0.73 * w, y + 0.46 * h}, {x + w, y + h}, {x, y + h}});
    path.closeSubpath();
    p.fillPath(path, g);
}

// Where the trailing text is painted and where it can be clicked: paintEvent and mouseReleaseEvent
// both ask here. The font weight must follow the one paintEvent sets, 700 with an action and 400
// without, or the width would not fit the text. The 16 leaves 8 px on either side of the centred
// text.
QRectF KitSectionHeader::trailingRect() const {
    if (!_trailing) return {};
    const QFont f = AppTheme::textFont(textSize::small, _onTrailing ? 700 : 400);
    const qreal w = textWidth(f, *_trailing) + 16;
    const QRect c = contentsRect();
    return QRectF(c.right() - w, c.top(), w, c.height());
}

void KitSectionHeader::paintEvent(QPaintEvent*) {
    const auto& t = AppTheme::current();
    SmoothPainter p(this);
    const QRect c = contentsRect();
    paintMark(p, QRectF(c.left(), c.center().y() - 6, 13, 12));
    const bool button = _trailing && _onTrailing;
    const QRectF tr = (_trailing && (button || true)) ? trailingRect() : QRectF();
    // The title begins after the 13 px mark and a gap of 9, and ends where the trailing text
    // begins, so a long title is elided instead of running under it.
    const QRectF titleRect(c.left() + 22, c.top(), (tr.isNull() ? c.right() : tr.left()) - c.left() - 22, c.height());
    p.setFont(t.titleSmall.font());
    p.setPen(t.role(t.onSurface));
    p.drawText(titleRect, Qt::AlignLeft | Qt::AlignVCenter,
               QFontMetricsF(p.font()).elidedText(_title, Qt::ElideRight, titleRect.width()));
    if (_trailing) {
        p.setFont(AppTheme::textFont(textSize::small, button ? 700 : 400));
        p.setPen(button ? t.shown(tone::cyan) : t.shown(tone::muted));
        p.drawText(tr, Qt::AlignCenter, *_trailing);
    }
}

void KitSectionHeader::mouseReleaseEvent(QMouseEvent* e) {
    // The area has the full height of the contents, not just that of the letters; a click on the
    // title does nothing.
    if (hasTrailingButton() && trailingRect().contains(e->position())) _onTrailing();
}

// The title takes the width the icon leaves. The row comes back without a parent: the caller has
// to put it into a layout or widget, which then owns it.
QHBoxLayout* iconTitleRow(const QString& icon, qreal iconSize, QColor iconColor, QWidget* title, int spacing) {
    auto* row = new QHBoxLayout;
    row->setSpacing(spacing);
    row->addWidget(new IconView(icon, iconSize, iconColor));
    row->addWidget(title, 1);
    return row;
}

KitStat::KitStat(const QString& value, const QString& label, std::optional<QColor> valueColor, QWidget* parent)
    : QWidget(parent), _value(value), _label(label), _color(valueColor) {
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
}

QSize KitStat::sizeHint() const {
    const QFont v = monoStyle(AppTheme::textFont(textSize::title, 700));
    const QFont l = AppTheme::textFont(textSize::caption, 500);
    const QFontMetricsF lm(l);
    // A label counts for at most 160 px, so a longer one wraps instead of widening the figure.
    // With a value of 50 and a label of 200 the width is 162, and the label is measured for
    // wrapping in that.
    const qreal w = std::max(textWidth(v, _value), std::min(160.0, textWidth(l, _label))) + 2;
    const QRectF lr = lm.boundingRect(QRectF(0, 0, std::max(w, 60.0), 1000), Qt::TextWordWrap, _label);
    // Room for two label lines at most, the same as the box paintEvent draws the label into.
    const qreal lh = std::min(lr.height(), lm.lineSpacing() * 2);
    // The wrapped label can still be wider than asked, when a single word does not fit; the hint
    // then follows the word.
    return {int(std::ceil(std::max(w, lr.width()))) + 1, int(std::ceil(QFontMetricsF(v).height() + 3 + lh))};
}

void KitStat::paintEvent(QPaintEvent*) {
    const auto& t = AppTheme::current();
    QPainter p(this);
    const QFont v = monoStyle(AppTheme::textFont(textSize::title, 700));
    const QFontMetricsF vm(v);
    p.setFont(v);
    p.setPen(_color ? t.shown(*_color) : t.role(t.onSurface));
    p.drawText(QRectF(0, 0, width(), vm.height()), Qt::AlignLeft | Qt::AlignVCenter,
               vm.elidedText(_value, Qt::ElideRight, width()));
    p.setFont(AppTheme::textFont(textSize::caption, 500));
    p.setPen(t.role(t.onSurfaceVariant));
    const QFontMetricsF lm(p.font());
    // A label that fits on one line by its metrics is drawn on one line: the painter's own
    // line breaker can wrap a text a fraction of a pixel narrower than the box.
    const bool oneLine = lm.horizontalAdvance(_label) <= width() + 0.5;
    // The 8 px past the widget's edge are slack for a single line only, so that rounding does not
    // cut its end; a wrapping label keeps the true width.
    p.drawText(QRectF(0, vm.height() + 3, oneLine ? width() + 8 : width(), lm.lineSpacing() * 2 + 1),
               (oneLine ? Qt::TextSingleLine : Qt::TextWordWrap) | Qt::AlignLeft, _label);
}

KitBadge::KitBadge(const QString& text, QColor color, std::optional<QString> icon, QWidget* parent)
    : QWidget(parent), _text(text), _color(color), _icon(std::move(icon)) {
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
}

void KitBadge::setLook(const QString& text, QColor color, std::optional<QString> icon) {
    if (text == _text && color == _color && icon == _icon) return;
    // Worked out before the new values are stored. Only the text and whether there is an icon
    // change the size; another colour or another icon in the same place needs just a repaint.
    const bool resized = text != _text || icon.has_value() != _icon.has_value();
    _text = text;
    _color = color;
    _icon = std::move(icon);
    if (resized) updateGeometry();
    update();
}

QSize KitBadge::sizeHint() const {
    const QFont f = AppTheme::current().labelMedium.withSize(textSize::tiny).font();
    // The 18 is the 9 px padding on both sides, the 15 an 11 px icon and a gap of 4, as paintEvent
    // steps them: a text of 40 with an icon asks for 73.
    const qreal w = 18 + (_icon ? 15 : 0) + textWidth(f, _text);
    return {int(std::ceil(w)), int(std::ceil(QFontMetricsF(f).height() + 6))};
}

// May be squeezed to 24 px; the text is elided in what is left.
QSize KitBadge::minimumSizeHint() const { return {24, sizeHint().height()}; }

void KitBadge::paintEvent(QPaintEvent*) {
    const auto& t = AppTheme::current();
    SmoothPainter p(this);
    const QColor c = t.shown(_color);
    p.setPen(Qt::NoPen);
    p.setBrush(withOpacity(c, 0.16));
    // Half the height makes the ends round, up to a radius of 20: a badge 18 px high gets 9.
    const qreal rad = std::min<qreal>(20, height() / 2.0);
    p.drawRoundedRect(rect(), rad, rad);
    qreal x = 9;
    if (_icon) {
        paintIcon(p, QRectF(x, (height() - 11) / 2.0, 11, 11), *_icon, c);
        x += 15;
    }
    const QFont f = t.labelMedium.withSize(textSize::tiny).font();
    p.setFont(f);
    // The ink is asked for with the same 0.16 the fill is laid on with, so change the two
    // together; the chip does likewise with 0.14.
    p.setPen(t.shown(AppColors::ink(_color, 0.16)));
    const QRectF tr(x, 0, width() - x - 9, height());
    p.drawText(tr, Qt::AlignLeft | Qt::AlignVCenter, QFontMetricsF(f).elidedText(_text, Qt::ElideRight, tr.width()));
}

KitChip::KitChip(const QString& text, QColor color, qreal verticalPadding, bool twoLines, QWidget* parent)
    : QWidget(parent), _text(text), _color(color), _vpad(verticalPadding), _twoLines(twoLines) {
    // The height depends on how the text wraps, so the layout has to ask heightForWidth once the
    // width is known.
    heightFollowsWidth(this, QSizePolicy::Maximum, QSizePolicy::Preferred);
}

QSize KitChip::sizeHint() const {
    const QFont f = AppTheme::textFont(textSize::tiny, 600);
    // 8 px of padding on both sides and a spare pixel. A text of 400 px would want 417 and is held
    // to 320, so it wraps in the 304 px inside.
    const int w = int(std::ceil(textWidth(f, _text))) + 16 + 1;
    return {std::min(w, 320), heightForWidth(std::min(w, 320))};
}

int KitChip::heightForWidth(int w) const {
    const QFont f = AppTheme::textFont(textSize::tiny, 600);
    const QFontMetricsF fm(f);
    // At least 1 px wide, so a chip narrower than its padding does not measure in an empty or
    // negative box.
    qreal h = fm.boundingRect(QRectF(0, 0, std::max(1, w - 16), 10000), Qt::TextWordWrap, _text).height();
    if (_twoLines) h = std::min(h, fm.lineSpacing() * 2);
    return int(std::ceil(h + 2 * _vpad));
}

void KitChip::paintEvent(QPaintEvent*) {
    const auto& t = AppTheme::current();
    SmoothPainter p(this);
    p.setPen(Qt::NoPen);
    p.setBrush(withOpacity(t.shown(_color), 0.14));
    p.drawRoundedRect(rect(), 6, 6);
    const QFont f = AppTheme::textFont(textSize::tiny, 600);
    p.setFont(f);
    p.setPen(t.shown(AppColors::ink(_color, 0.14)));
    const QRectF tr(8, _vpad, width() - 16, height() - 2 * _vpad);
    QString text = _text;
    const QFontMetricsF fm(f);
    // The cheap test comes first: a text that fits on one line needs no wrapped measuring. The
    // half pixel forgives rounding between the height promised by heightForWidth and the one
    // measured here. If the text is too tall, it loses one character at a time until it fits
    // together with the ellipsis, and stops at a single character.
    if (_twoLines && fm.horizontalAdvance(text) > tr.width() + 0.5 &&
        fm.boundingRect(tr, Qt::TextWordWrap, text).height() > tr.height() + 0.5) {
        // Cut the second line with an ellipsis.
        while (text.size() > 1 && fm.boundingRect(tr, Qt::TextWordWrap, text + QStringLiteral("…")).height() > tr.height() + 0.5)
            text.chop(1);
        text += QStringLiteral("…");
    }
    const bool oneLine = fm.horizontalAdvance(text) <= tr.width() + 0.5;
    // A single line may run into the right padding, 8 px wide, and so still ends inside the chip.
    p.drawText(oneLine ? tr.adjusted(0, 0, 8, 0) : tr,
               (oneLine ? Qt::TextSingleLine : Qt::TextWordWrap) | Qt::AlignLeft | Qt::AlignVCenter, text);
}

// Shares what is left beyond the widest column evenly between both sides. A screen of 1000 with a
// column of 600 and insets of 16 leaves 368, so each side grows by 184 to 200. On a screen too
// narrow for that the insets come back unchanged.
QMargins readableInsets(int screenWidth, QMargins insets, int maxWidth) {
    const int extra = (screenWidth - maxWidth - insets.left() - insets.right()) / 2;
    if (extra <= 0) return insets;
    return {insets.left() + extra, insets.top(), insets.right() + extra, insets.bottom()};
}

// Without a view there is no width to measure by, and the insets stay as given.
QMargins readableInsets(const QWidget* view, QMargins insets, int maxWidth) {
    return view ? readableInsets(mediaWidth(view), insets, maxWidth) : insets;
}

// The child must not be null: it is used here and in the size methods without a check.
KitReadableItem::KitReadableItem(QWidget* child, QMargins insets, int maxWidth, QWidget* parent)
    : QWidget(parent), _child(child), _insets(insets), _maxWidth(maxWidth) {
    child->setParent(this);
}

// Uses the margins that resizeEvent will place the child with at that width, so the height given
// here is the one the child needs.
int KitReadableItem::heightForWidth(int w) const {
    const QMargins m = margins(w);
    const int inner = std::max(0, w - m.left() - m.right());
    const int h = _child->hasHeightForWidth() ? _child->heightForWidth(inner) : _child->sizeHint().height();
    return m.top() + h + m.bottom();
}

QSize KitReadableItem::sizeHint() const {
    // The hint starts from the present width, so its height suits the item as it stands now; at
    // least 1 keeps the measuring off zero.
    const int w = std::max(width(), 1);
    return {w, heightForWidth(w)};
}

void KitReadableItem::resizeEvent(QResizeEvent*) {
    const QMargins m = margins(width());
    _child->setGeometry(m.left(), m.top(), std::max(0, width() - m.left() - m.right()),
                        std::max(0, height() - m.top() - m.bottom()));
}

// The box stands in for its child: it takes over the size policy, and focus given to it goes to
// the child. Name and description are read once, here, so the child needs them before it is
// wrapped. Without a child the box is fixed at its hint.
KitTouchTarget::KitTouchTarget(QWidget* child, Qt::Alignment alignment, qreal minSize, QWidget* parent)
    : QWidget(parent), _child(child), _alignment(alignment), _minSize(minSize) {
    if (_child) {
        _child->setParent(this);
        setSizePolicy(_child->sizePolicy());
        setFocusProxy(_child);
        // One node for assistive tools: the padded box speaks for the control.
        setAccessibleName(!_child->accessibleName().isEmpty() ? _child->accessibleName() : _child->toolTip());
        setAccessibleDescription(_child->accessibleDescription());
    } else {
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
}

bool KitTouchTarget::isEnlarged() const { return isTouchScreen(this); }

// On a touch screen each side is raised to the minimum on its own, never reduced: with a minimum
// of 48, a control of 100 by 30 becomes 100 by 48.
QSize KitTouchTarget::padded(QSize c) const {
    if (!isEnlarged()) return c;
    const int side = int(std::ceil(_minSize));
    return {std::max(c.width(), side), std::max(c.height(), side)};
}

QSize KitTouchTarget::sizeHint() const { return padded(_child ? _child->sizeHint() : QSize(0, 0)); }
QSize KitTouchTarget::minimumSizeHint() const {
    // A plain widget answers -1 by -1 when it has no minimum; that is lifted to 0 before padding,
    // since padding does nothing away from touch screens.
    return padded(_child ? _child->minimumSizeHint().expandedTo(QSize(0, 0)) : QSize(0, 0));
}

// The box has no layout to answer this for it, so the question goes to the child directly.
bool KitTouchTarget::hasHeightForWidth() const { return _child && _child->hasHeightForWidth(); }

int KitTouchTarget::heightForWidth(int w) const {
    const int h = _child ? _child->heightForWidth(w) : 0;
    return isEnlarged() ? std::max(h, int(std::ceil(_minSize))) : h;
}

// Away from touch screens the child fills the box. On one it keeps its hinted size, limited by the
// box and its own maximum width, and is set by the alignment: 24 px in a box of 48 starts at 12
// when centred.
void KitTouchTarget::place() {
    if (!_child) return;
    QSize c = size();
    if (isEnlarged()) {
        // The child keeps its own size inside the padded box.
        const QSize hint = _child->sizeHint();
        const int w = std::min({hint.width(), width(), _child->maximumWidth()});
        const int h = _child->hasHeightForWidth() ? _child->heightForWidth(w) : hint.height();
        c = QSize(w, std::min(h, height()));
    }
    // Swaps left and right for a right-to-left layout; the tests below then mean real sides. With
    // neither right nor centre set, x stays 0.
    const Qt::Alignment a = QStyle::visualAlignment(layoutDirection(), _alignment);
    int x = 0, y = 0;
    if (a & Qt::AlignRight) x = width() - c.width();
    else if (a & Qt::AlignHCenter) x = (width() - c.width()) / 2;
    if (a & Qt::AlignBottom) y = height() - c.height();
    else if (a & Qt::AlignVCenter) y = (height() - c.height()) / 2;
    _child->setGeometry(QRect(QPoint(x, y), c));
}

void KitTouchTarget::resizeEvent(QResizeEvent*) { place(); }

void KitTouchTarget::showEvent(QShowEvent*) {
    // The window's width decides touch comfort, so follow it.
    if (window() != _watchedWindow) {
        // The box may have been moved to another window since it was last shown; the old one must
        // no longer report its resizes here.
        if (_watchedWindow) _watchedWindow->removeEventFilter(this);
        _watchedWindow = window();
        // A box that is its own window needs no filter, since its resizeEvent already places the
        // child.
        if (_watchedWindow && _watchedWindow != this) _watchedWindow->installEventFilter(this);
    }
    updateGeometry();
    place();
}

bool KitTouchTarget::eventFilter(QObject* watched, QEvent* e) {
    // A window's resize can switch touch comfort without changing the box's own size, in which
    // case no resizeEvent would come: hence both a new hint and a new placing.
    if (watched == _watchedWindow && e->type() == QEvent::Resize) {
        updateGeometry();
        place();
    }
    return QWidget::eventFilter(watched, e);
}

bool KitTouchTarget::event(QEvent* e) {
    switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick: {
        // A press that reached us missed the child: inside the padded box it goes to the
        // child's centre.
        auto* me = static_cast<QMouseEvent*>(e);
        const QPoint pos = me->position().toPoint();
        if (_child && !_forwarding && _child->isEnabled() && rect().contains(pos) &&
            !_child->geometry().contains(pos)) {
            const QPointF at = QRectF(_child->rect()).center();
            // Kind, buttons and modifiers stay as they were; local and global position both name
            // the child's centre, so the child finds the point inside itself.
            QMouseEvent forwarded(me->type(), at, _child->mapToGlobal(at), me->button(), me->buttons(),
                                  me->modifiers());
            _forwarding = true;  // a child that ignores it hands it back to us
            QCoreApplication::sendEvent(_child, &forwarded);
            _forwarding = false;
            // Handled here, so the event does not go on to the widgets behind the box.
            return true;
        }
        break;
    }
    // Qt posts this when the child's size wishes change and its parent has no layout, so the box
    // has to renew its own hint and place the child again.
    case QEvent::LayoutRequest:
        updateGeometry();
        place();
        break;
    default:
        break;
    }
    return QWidget::event(e);
}

namespace {
// A dynamic property as the mark lets covers recognise any widget without knowing its class; the
// constructor, mark and covers share this one name.
const char* kOwnRightClick = "quandrelOwnRightClick";
}

OwnRightClick::OwnRightClick(QWidget* child, QWidget* parent) : QWidget(parent) {
    setProperty(kOwnRightClick, true);
    auto* l = flushColumn(this, 0);
    if (child) {
        child->setProperty(kOwnRightClick, true);
        l->addWidget(child);
        // The wrapper behaves in the outer layout as the child would on its own.
        setSizePolicy(child->sizePolicy());
    }
}

void OwnRightClick::mark(QWidget* control) {
    if (control) control->setProperty(kOwnRightClick, true);
}

// Goes from the widget up through its parents, so a click on a label deep inside a marked control
// counts as covered. An unset property reads as false, and a null widget gives false at once.
bool OwnRightClick::covers(const QWidget* w) {
    for (; w; w = w->parentWidget())
        if (w->property(kOwnRightClick).toBool()) return true;
    return false;
}

// Opens a painter on the tile, so it belongs inside the tile's own paintEvent. The focus line goes
// over the outline on the same path and needs the empty brush, or it would fill the tile again.
void paintLinkTileFace(QWidget& tile, qreal radius) {
    const auto& t = AppTheme::current();
    SmoothPainter p(&tile);
    const QRectF box = QRectF(tile.rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(withOpacity(t.role(t.outline), 0.6), 1));
    p.setBrush(t.isDark ? withOpacity(t.role(t.surface), 0.7) : t.role(QColor(Qt::white)));
    p.drawRoundedRect(box, radius, radius);
    if (tile.hasFocus()) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(withOpacity(t.role(t.focusRing), 0.8), 1));
        p.drawRoundedRect(box, radius, radius);
    }
}

namespace {
class BoxWords final : public QWidget {
public:
    BoxWords(QCheckBox* box, const QString& text, const TextStyle& style) : _box(box) {
        flushColumn(this)->addWidget(plainLabel(text, style));
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        // The words act as part of the box, but toggle() emits toggled and not clicked, so code
        // that listens must use toggled. A disabled box ignores its words as well.
        if (event->button() == Qt::LeftButton && _box && _box->isEnabled()) _box->toggle();
    }

private:
    // Box and words are siblings with no say in which is deleted first; the pointer turns null if
    // the box goes before.
    QPointer<QCheckBox> _box;
};
}  // namespace

QHBoxLayout* boxWithWords(QCheckBox* box, const QString& text, const TextStyle& style) {
    // The words are a separate widget, so the box itself has no text for assistive tools to read.
    box->setAccessibleName(text);
    auto* row = flushRow(nullptr, space::s);
    // At the top, the box stays beside the first line when the words wrap.
    row->addWidget(box, 0, Qt::AlignTop);
    row->addWidget(new BoxWords(box, text, style), 1);
    return row;
}

// Null entries are skipped, so a caller can pass optional pieces without testing them. The column
// has no parent yet: it belongs to the caller until it is placed in a layout or given one.
QWidget* plainColumn(const QList<QWidget*>& children, int spacing) {
    auto* w = new QWidget;
    auto* column = flushColumn(w, spacing);
    for (QWidget* c : children)
        if (c) column->addWidget(c);
    return w;
}

}  // namespace quandrel
