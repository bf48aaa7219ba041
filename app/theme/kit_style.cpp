/*
 * Draws the app's scroll bars, tooltips, check boxes, text fields and menus on top of Qt's Fusion
 * style, and passes what it does not handle on to Fusion. Scroll bars, tooltips and check boxes
 * change everywhere, while a text field or menu changes only once it carries a mark: a dynamic
 * property with the address of its style struct, which the measuring and painting methods look up
 * on each call. Painting reads colours from the current AppTheme, but a marked menu's palette is a
 * copy, so lookChanged has to run after the theme changes. The QApplication must exist before
 * install is called.
 */
#include "theme/kit_style.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QStyleFactory>
#include <QStyleOptionSlider>
#include <algorithm>

#include "platform/notices.h"
#include "platform/sheets.h"
#include "theme/app_theme.h"
#include "theme/metrics.h"

namespace quandrel {
namespace {

// Thickness of a scroll bar. The handle is painted 2 in from each side, so 6 of these 10 are
// visible.
constexpr int kExtent = 10;
constexpr int kMinHandle = 32;
// Names of the dynamic properties that carry the marks. The first two hold an address as an
// integer, the third a bool.
constexpr char kFieldProperty[] = "kitField";
constexpr char kMenuProperty[] = "kitMenu";
constexpr char kBulletProperty[] = "kitBulletEcho";
constexpr int kBullet = 0x2022;

// The style a widget was marked with, or null.
template <typename Style>
const Style* markOf(const QWidget* widget, const char* property) {
    // The property holds a bare address and the cast checks nothing, so each property name must be
    // read with the same Style type it was written with.
    if (!widget) return nullptr;
    const QVariant v = widget->property(property);
    return v.isValid() ? reinterpret_cast<const Style*>(v.value<quintptr>()) : nullptr;
}

const TextFieldStyle* fieldOf(const QWidget* w) { return markOf<TextFieldStyle>(w, kFieldProperty); }

// Qt's tooltip window.
bool isTip(const QWidget* w) { return w && w->inherits("QTipLabel"); }

// Used for both the tooltip's palette and its painted panel, so the two cannot drift apart.
QColor tipFill() { return withAlpha(AppTheme::current().role(AppTheme::current().tooltip), 1); }
const MenuStyle* menuOf(const QWidget* w) { return markOf<MenuStyle>(w, kMenuProperty); }

// Painting and text layout both take the width from here, which keeps the text inside the border
// in either focus state.
int fieldBorder(const TextFieldStyle& st, const QStyleOption& o) {
    return (o.state & QStyle::State_HasFocus) ? st.focusBorder : st.border;
}

// Passed to Notices as a function, not as a value: each call builds the look from the theme
// current at that moment.
NoticeLook noticeLook() {
    const AppTheme& t = AppTheme::current();
    const NoticeStyle& st = style::notice;
    NoticeLook l;
    l.background = t.role(t.snackBar);
    l.text = t.role(QColor::fromRgba(tone::lightText));
    l.action = t.role(t.primary);
    l.radius = st.radius;
    l.padding = st.padding;
    l.maxWidth = st.maxWidth;
    l.sideGap = st.sideGap;
    l.bottom = st.bottom;
    return l;
}

// The sheet's counterpart of noticeLook, also rebuilt on each call. The palette's Window role is
// set to the panel colour, so widgets that fill with Window match the sheet they lie on.
SheetLook sheetLook() {
    const AppTheme& t = AppTheme::current();
    const SheetStyle& st = style::sheet;
    SheetLook l;
    l.scrim = QColor::fromRgba(st.scrim);
    l.panel = t.role(t.dialog);
    l.border = t.role(t.outlineVariant);
    l.radius = st.radius;
    l.edge = st.edge;
    QPalette pal = t.palette();
    pal.setColor(QPalette::Window, l.panel);
    l.palette = pal;
    return l;
}

// What a kit menu's rows inherit: the look's text roles on the menu's panel. A menu is a window
// of its own and takes nothing from the root view.
QPalette menuPalette() {
    const AppTheme& t = AppTheme::current();
    QPalette pal = t.palette();
    pal.setColor(QPalette::Window, t.role(t.surfaceContainerHighest));
    return pal;
}

// The handle's place in the bar, shared by layout, hit testing and painting. Its length is the
// page's share of the content: a 200 long track with range 0 to 300 and page 100 gives 100 * 200 /
// 400 = 50. At position 150 it starts at 75, halfway along the 150 left to travel. A page of 10
// would give 6, which is raised to 32.
QRect sliderRect(const QStyleOptionSlider& o) {
    const bool horizontal = o.orientation == Qt::Horizontal;
    const int length = horizontal ? o.rect.width() : o.rect.height();
    // Widened before subtracting, since maximum minus minimum can exceed an int.
    const qint64 range = qint64(o.maximum) - o.minimum;
    // With no range the handle fills the track, which leaves no travel and a start of 0.
    int handle = length;
    if (range > 0) {
        handle = int(std::clamp<qint64>(qint64(o.pageStep) * length / (range + o.pageStep), kMinHandle, length));
    }
    const int start =
        QStyle::sliderPositionFromValue(o.minimum, o.maximum, o.sliderPosition, length - handle, o.upsideDown);
    return horizontal ? QRect(o.rect.x() + start, o.rect.y(), handle, o.rect.height())
                      : QRect(o.rect.x(), o.rect.y() + start, o.rect.width(), handle);
}

}  // namespace

// QProxyStyle takes ownership of the Fusion style it is given.
KitStyle::KitStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

// Does nothing without a widget application, and a repeated call stops at the second check, so the
// style is not replaced by a new one.
void KitStyle::install() {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
    if (dynamic_cast<KitStyle*>(QApplication::style())) return;
    QApplication::setStyle(new KitStyle);  // the application takes it
    Notices::setLook(&noticeLook);
    ModalSheet::setLook(&sheetLook);
}

// Only the address of st is stored, so st must outlive the edit; the constants in namespace style
// do, a temporary does not.
void KitStyle::markField(QLineEdit* edit, const TextFieldStyle& st) {
    edit->setProperty(kFieldProperty, QVariant::fromValue(reinterpret_cast<quintptr>(&st)));
    edit->setFrame(true);
    edit->update();
}

// The property has to be set before the event goes out, because the edit's handling of it leads to
// styleHint, which reads the property.
void KitStyle::useBulletEcho(QLineEdit* edit) {
    edit->setProperty(kBulletProperty, true);
    // The edit reads its echo character when its style changes.
    QEvent changed(QEvent::StyleChange);
    // sendEvent delivers before it returns, so the event can live on the stack.
    QCoreApplication::sendEvent(edit, &changed);
}

// As with markField, st must outlive the menu. The font set here reaches the rows through their
// style options, where both measuring and painting pick it up.
void KitStyle::markMenu(QMenu* menu, const MenuStyle& st) {
    menu->setProperty(kMenuProperty, QVariant::fromValue(reinterpret_cast<quintptr>(&st)));
    menu->setFont(AppTheme::textFont(st.fontSize, st.fontWeight));
    menu->setPalette(menuPalette());
}

// Renews the palette copies that markMenu made. Menus are windows of their own, so they are found
// among the top-level widgets, hidden ones included; menus without a mark are left alone.
void KitStyle::lookChanged() {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* menu = qobject_cast<QMenu*>(w);
        if (!menu || !menuOf(menu)) continue;
        menu->setPalette(menuPalette());
        menu->update();
    }
}

// The base style goes first so that its own polishing cannot overwrite the tooltip settings below.
void KitStyle::polish(QWidget* widget) {
    QProxyStyle::polish(widget);
    if (!isTip(widget)) return;
    // Tooltips in the app's look, and their text plain: many carry names and addresses from
    // the server.
    const AppTheme& t = AppTheme::current();
    QPalette p = widget->palette();
    p.setColor(QPalette::ToolTipBase, tipFill());
    // Both text roles get the same colour, so the text looks the same whichever of them the label
    // draws with.
    p.setColor(QPalette::ToolTipText, t.role(QColor::fromRgba(tone::lightText)));
    p.setColor(QPalette::WindowText, t.role(QColor::fromRgba(tone::lightText)));
    widget->setPalette(p);
    widget->setFont(AppTheme::textFont(style::tooltip.fontSize));
    if (auto* label = qobject_cast<QLabel*>(widget)) label->setTextFormat(Qt::PlainText);
}

// The scroll bar sizes hold for every widget, the tooltip padding only for Qt's tooltip window,
// and the menu sizes only for marked menus.
int KitStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const {
    if (metric == PM_ScrollBarExtent) return kExtent;
    if (metric == PM_ToolTipLabelFrameWidth && isTip(widget)) return style::tooltip.padding;
    if (metric == PM_ScrollBarSliderMin) return kMinHandle;
    if (const MenuStyle* m = menuOf(widget)) {
        if (metric == PM_MenuPanelWidth) return m->border;
        if (metric == PM_MenuVMargin) return m->verticalPadding;
        // Without a side margin the highlight of a selected row runs from border to border.
        if (metric == PM_MenuHMargin) return 0;
    }
    return QProxyStyle::pixelMetric(metric, option, widget);
}

int KitStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                        QStyleHintReturn* returnData) const {
    // A click on the track jumps there, as on touch pads and modern desktops.
    if (hint == SH_ScrollBar_LeftClickAbsolutePosition) return 1;
    // An edit without the property yields an invalid variant, which reads as false, and keeps the
    // base style's character.
    if (hint == SH_LineEdit_PasswordCharacter && widget && widget->property(kBulletProperty).toBool()) return kBullet;
    if (hint == SH_ToolTipLabel_Opacity) return 255;
    if (hint == SH_ToolTip_Mask && option) {
        // The tooltip window keeps its rounded corners without a compositor.
        if (auto* mask = qstyleoption_cast<QStyleHintReturnMask*>(returnData)) {
            QPainterPath shape;
            shape.addRoundedRect(QRectF(option->rect), style::tooltip.radius, style::tooltip.radius);
            // A region consists of whole pixels, so the mask's corners are stepped. It uses the
            // same radius as the painted panel to follow its outline.
            mask->region = QRegion(shape.toFillPolygon().toPolygon());
            return 1;
        }
    }
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

// Splits the bar into page, handle and page without gaps or overlaps. QRect's right and bottom are
// inclusive: a handle at 75 with length 50 covers 75 to 124, so the page before it ends at 74 and
// the one after starts at 125. With the handle at the very start the first page is empty and
// contains no point.
QRect KitStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl sub,
                               const QWidget* widget) const {
    const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
    if (control != CC_ScrollBar || !bar) return QProxyStyle::subControlRect(control, option, sub, widget);
    const QRect handle = sliderRect(*bar);
    const bool horizontal = bar->orientation == Qt::Horizontal;
    switch (sub) {
    case SC_ScrollBarSlider:
        return handle;
    // With no arrow buttons the whole bar is track, the same length sliderRect computes with.
    case SC_ScrollBarGroove:
        return bar->rect;
    case SC_ScrollBarSubPage:
        return horizontal ? QRect(bar->rect.topLeft(), QPoint(handle.left() - 1, bar->rect.bottom()))
                          : QRect(bar->rect.topLeft(), QPoint(bar->rect.right(), handle.top() - 1));
    case SC_ScrollBarAddPage:
        return horizontal ? QRect(QPoint(handle.right() + 1, bar->rect.top()), bar->rect.bottomRight())
                          : QRect(QPoint(bar->rect.left(), handle.bottom() + 1), bar->rect.bottomRight());
    default:
        return {};  // no arrow buttons, no first/last buttons
    }
}

// Uses subControlRect, so what reacts to the pointer is what was laid out. The groove is not
// tested, since the handle and the two pages already cover it.
QStyle::SubControl KitStyle::hitTestComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                                   const QPoint& pos, const QWidget* widget) const {
    if (control != CC_ScrollBar) return QProxyStyle::hitTestComplexControl(control, option, pos, widget);
    for (SubControl sub : {SC_ScrollBarSlider, SC_ScrollBarSubPage, SC_ScrollBarAddPage}) {
        if (subControlRect(control, option, sub, widget).contains(pos)) return sub;
    }
    return SC_None;
}

void KitStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                  const QWidget* widget) const {
    const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
    if (control != CC_ScrollBar || !bar) return QProxyStyle::drawComplexControl(control, option, painter, widget);
    // Nothing to scroll, so the bar stays blank.
    if (bar->maximum <= bar->minimum) return;
    // Stronger only while the handle itself is hovered or pressed, not when the pointer is
    // elsewhere on the bar.
    const bool active = (bar->activeSubControls & SC_ScrollBarSlider) && (bar->state & (State_MouseOver | State_Sunken));
    QColor colour = bar->palette.color(QPalette::PlaceholderText);
    // Replaces the palette colour's own alpha instead of multiplying it.
    colour.setAlphaF(active ? 0.6f : 0.35f);
    const QRectF handle = QRectF(sliderRect(*bar)).adjusted(2, 2, -2, -2);
    // Half the shorter side makes the ends full half circles: 3 for a handle painted 6 wide.
    const qreal radius = std::min(handle.width(), handle.height()) / 2;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(colour);
    painter->drawRoundedRect(handle, radius, radius);
    painter->restore();
}

void KitStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                             const QWidget* widget) const {
    const AppTheme& t = AppTheme::current();
    if (element == PE_PanelTipLabel) {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(Qt::NoPen);
        painter->setBrush(tipFill());
        painter->drawRoundedRect(QRectF(option->rect), style::tooltip.radius, style::tooltip.radius);
        painter->restore();
        return;
    }
    if (element == PE_PanelLineEdit) {
        // A field without a mark falls through to Fusion at the end.
        if (const TextFieldStyle* st = fieldOf(widget)) {
            const bool readOnly = option->state & State_ReadOnly;
            const bool focused = option->state & State_HasFocus;
            const int b = fieldBorder(*st, *option);
            // Focus wins over read-only, so a read-only field still shows the focus ring when it
            // can take focus.
            const QColor border = focused    ? t.role(t.focusRing)
                                  : readOnly ? withOpacity(t.outline, st->readOnlyBorder)
                                             : t.outline;
            painter->save();
            painter->setRenderHint(QPainter::Antialiasing);
            // A pen is centred on its path, so the path moves in by half the border to keep the
            // stroke inside the rectangle. The radius shrinks by the same half: radius 12 with
            // border 2 gives a path of 11 and an outer edge of 12.
            const QRectF box = QRectF(option->rect).adjusted(b / 2.0, b / 2.0, -b / 2.0, -b / 2.0);
            const qreal r = std::max<qreal>(0, st->radius - b / 2.0);
            painter->setPen(QPen(border, b));
            painter->setBrush(t.inputFill);
            painter->drawRoundedRect(box, r, r);
            painter->restore();
            return;
        }
    }
    if (element == PE_IndicatorCheckBox) {
        // Fusion frames the box in a shade of the panel, which vanishes on the dark look's
        // panels: the box takes the fields' outline, and when ticked the focus ring's colour,
        // which holds 3:1 on every page and panel of the look.
        const bool on = option->state & (State_On | State_NoChange);
        const QColor ink = t.role(t.focusRing);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        // Set before any drawing, so it dims the fill, the outline and the mark alike.
        if (!(option->state & State_Enabled)) painter->setOpacity(0.38);
        const qreal b = 1.5;
        const QRectF box = QRectF(option->rect).adjusted(b / 2, b / 2, -b / 2, -b / 2);
        painter->setPen(QPen(on ? ink : t.outline, b));
        painter->setBrush(on ? ink : t.inputFill);
        painter->drawRoundedRect(box, 3, 3);
        if (on) {
            // The mark as a filled button's letters are on the same fill.
            const QColor markInk = ink.lightnessF() > 0.55 ? QColor::fromRgba(tone::onBright) : QColor(Qt::white);
            QPen mark(markInk, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
            painter->setPen(mark);
            painter->setBrush(Qt::NoBrush);
            // Leaves the middle 56 percent for the mark: a 16 wide box is 14.5 after the border
            // inset, so the mark is about 8 wide.
            const QRectF r = box.adjusted(box.width() * 0.22, box.height() * 0.22, -box.width() * 0.22, -box.height() * 0.22);
            if (option->state & State_NoChange) {
                painter->drawLine(QPointF(r.left(), r.center().y()), QPointF(r.right(), r.center().y()));
            } else {
                // From 55 percent down the left side, to the foot at 38 percent across, up to the
                // top right corner.
                const QPointF tick[] = {{r.left(), r.top() + r.height() * 0.55},
                                        {r.left() + r.width() * 0.38, r.bottom()},
                                        {r.right(), r.top()}};
                painter->drawPolyline(tick, 3);
            }
        }
        painter->restore();
        return;
    }
    // Reached by elements not handled above; an unmarked menu goes on to Fusion.
    if (const MenuStyle* m = menuOf(widget)) {
        if (element == PE_PanelMenu) {
            painter->fillRect(option->rect, t.role(t.surfaceContainerHighest));
            return;
        }
        if (element == PE_FrameMenu) {
            painter->save();
            painter->setRenderHint(QPainter::Antialiasing);
            painter->setPen(QPen(t.role(t.outlineVariant), m->border));
            painter->setBrush(Qt::NoBrush);
            const qreal h = m->border / 2.0;
            painter->drawRoundedRect(QRectF(option->rect).adjusted(h, h, -h, -h), m->radius, m->radius);
            painter->restore();
            return;
        }
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

// Paints a marked menu's row in full: the highlight, then the icon, then one line of text. Nothing
// else from the item is drawn.
void KitStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                           const QWidget* widget) const {
    const MenuStyle* m = menuOf(widget);
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    if (m && element == CE_MenuEmptyArea) return;  // the panel is filled already
    if (!m || !item || element != CE_MenuItem) return QProxyStyle::drawControl(element, option, painter, widget);
    const AppTheme& t = AppTheme::current();
    const QRect r = item->rect;
    const bool enabled = item->state & State_Enabled;
    // A disabled row gets no highlight even when it is the selected one.
    if ((item->state & State_Selected) && enabled) {
        painter->fillRect(r, withOpacity(t.role(t.primary), m->selectedOpacity));
    }
    if (!item->icon.isNull()) {
        const QRect icon(r.left() + m->iconLeft, r.top() + (r.height() - m->iconSize) / 2, m->iconSize, m->iconSize);
        item->icon.paint(painter, icon);
    }
    painter->save();
    painter->setFont(item->font);
    painter->setPen(enabled ? t.role(t.onSurface) : t.role(t.onSurfaceVariant));
    // maxIconWidth belongs to the whole menu, so one row with an icon moves the text of every row
    // to textLeft and the labels stay aligned. sizeFromContents makes the same choice; if the two
    // differed, the text would no longer fit the measured width.
    const int left = item->maxIconWidth > 0 ? m->textLeft : m->plainTextLeft;
    const QRect text = r.adjusted(left, 0, -m->itemRight, 0);
    painter->drawText(text, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, item->text);
    painter->restore();
}

// A marked menu's row ignores the proposed size: textLeft 48, a label 100 wide and itemRight 16
// give 164. The height is fixed, so a larger font needs a larger itemHeight.
QSize KitStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                                 const QWidget* widget) const {
    if (type == CT_MenuItem) {
        const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
        if (const MenuStyle* m = menuOf(widget); m && item) {
            const int left = item->maxIconWidth > 0 ? m->textLeft : m->plainTextLeft;
            const int w = left + QFontMetrics(item->font).horizontalAdvance(item->text) + m->itemRight;
            return {w, m->itemHeight};
        }
    }
    return QProxyStyle::sizeFromContents(type, option, size, widget);
}

// Insets a marked field's text by border plus padding at the sides, and by the border alone above
// and below.
QRect KitStyle::subElementRect(SubElement element, const QStyleOption* option, const QWidget* widget) const {
    if (element == SE_LineEditContents) {
        if (const TextFieldStyle* st = fieldOf(widget)) {
            // Depends on focus: with padding 12, border 1 and focusBorder 2 the text starts at 13
            // and moves to 14 on focus. Equal widths keep it still.
            const int b = fieldBorder(*st, *option);
            return option->rect.adjusted(b + st->padding, b, -(b + st->padding), -b);
        }
    }
    return QProxyStyle::subElementRect(element, option, widget);
}

}  // namespace quandrel
