/*
 * Paints a named icon over its whole fixed square, reading the theme at each paint so the colour
 * follows the current one.
 */
#include "widgets/kit/icon_view.h"

#include <QPainter>
#include <QtMath>

#include "theme/app_theme.h"
#include "theme/icons.h"
#include "theme/smooth_painter.h"

namespace quandrel {

IconView::IconView(const QString& iconName, qreal size, std::optional<QColor> color, QWidget* parent)
    : QWidget(parent), _name(iconName), _size(size), _color(color) {
    // A fractional size is rounded up, so 17.5 gives an 18 px square.
    setFixedSize(sizeHint());
    // Clicks pass through to the widget beneath, such as a button holding the icon.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void IconView::setIconName(const QString& iconName) {
    _name = iconName;
    update();
}

void IconView::setColor(std::optional<QColor> color) {
    _color = color;
    update();
}

QSize IconView::sizeHint() const { return {qCeil(_size), qCeil(_size)}; }

void IconView::paintEvent(QPaintEvent*) {
    const auto& t = AppTheme::current();
    SmoothPainter p(this);
    paintIcon(p, QRectF(rect()), _name, _color ? t.shown(*_color) : t.role(t.onSurface));
}

}  // namespace quandrel
