#include "widgets/kit/page_glass.h"

#include <QEvent>
#include <QPainter>
#include <QVBoxLayout>

#include "theme/app_theme.h"
#include "theme/desk_style.h"
#include "theme/smooth_painter.h"
#include "widgets/kit/box_layouts.h"

namespace quandrel {

// The pages of a window stand on its glass: dark surfaces under the dark look; the light look
// keeps its own colours, so its dark text stays readable on a light glass.
QPalette pageGlassPalette() {
    const AppTheme& theme = AppTheme::current();
    QPalette p = theme.palette();
    p.setColor(QPalette::Window, Qt::transparent);
    if (theme.isDark) {
        const WindowFrameStyle& st = style::windowFrame;
        p.setColor(QPalette::Base, withAlpha(QColor(st.base), 0.55));
        p.setColor(QPalette::AlternateBase, withAlpha(QColor(st.alternateBase), 0.60));
        p.setColor(QPalette::Button, withAlpha(QColor(st.alternateBase), 0.66));
        p.setColor(QPalette::Mid, withAlpha(QColor(st.mid), 0.30));
        p.setColor(QPalette::Dark, withAlpha(QColor(st.mid), 0.22));
    }
    return p;
}

// The glass tint laid over the page colour, so what lies under a window (other windows' text
// above all) never shows through it.
QColor pageGlassColor() {
    const AppTheme& t = AppTheme::current();
    const QColor tint =
        t.isDark ? withAlpha(QColor::fromRgba(tone::ink), 0.62) : withAlpha(QColor(style::windowFrame.glassLight), 0.94);
    return over(tint, t.role(t.scaffold));
}

PageGlass::PageGlass(QWidget* page, QWidget* parent) : QWidget(parent), _host(new QWidget(this)), _page(page) {
    setObjectName(QStringLiteral("PageGlass"));
    auto* outer = flushColumn(this);
    outer->addWidget(_host);
    _host->setPalette(pageGlassPalette());
    auto* column = flushColumn(_host);
    if (_page) column->addWidget(_page);
}

void PageGlass::paintEvent(QPaintEvent*) {
    SmoothPainter p(this);
    p.setPen(Qt::NoPen);
    p.setBrush(pageGlassColor());
    p.drawRoundedRect(QRectF(rect()), 14, 14);
}

void PageGlass::changeEvent(QEvent* event) {
    // As in a window: the host's own palette takes a new look only through here.
    if (event->type() == QEvent::PaletteChange) {
        _host->setPalette(pageGlassPalette());
        update();
    }
    QWidget::changeEvent(event);
}

}  // namespace quandrel
