/*
 * Draws a dark base, a backdrop and a veil under a single child, and keeps the backdrop and veil
 * only while the theme is dark and nothing above is marked quiet. refresh() decides whether the
 * two layers exist and in what order they stack, then place() fits them and the child to the
 * widget. Theme and parent changes and showing go through refresh(); a resize needs only place().
 */
#include "widgets/kit/glow_background.h"

#include <QEvent>
#include <QPainter>
#include <cmath>

#include "widgets/kit/band_fill.h"
#include "widgets/kit/shell_backdrop.h"
#include "theme/app_theme.h"

namespace quandrel {
namespace {
const char* const kQuietProperty = "quandrel.glowQuiet";

class Veil final : public QWidget {
public:
    explicit Veil(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        fillInBands(p, rect(), QColor::fromRgba(GlowBackground::kVeilColor));
    }
};
}  // namespace

void GlowQuiet::mark(QWidget* body, bool quiet) {
    if (body) body->setProperty(kQuietProperty, quiet);
}

bool GlowQuiet::of(const QWidget* view) {
    // The walk starts at the view itself, and a false mark on an inner widget does not cancel a
    // true one further up.
    for (const QWidget* w = view; w; w = w->parentWidget()) {
        if (w->property(kQuietProperty).toBool()) return true;
    }
    return false;
}

GlowBackground::GlowBackground(QWidget* child, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("GlowBackground"));
    if (child) setChild(child);
    refresh();
}

void GlowBackground::setChild(QWidget* child) {
    if (_child == child) return;
    // Deletion waits for the event loop, so a child may be swapped from a handler of its own
    // signal.
    if (_child) _child->deleteLater();
    _child = child;
    if (_child) {
        _child->setParent(this);
        // setParent hides a widget, so the child has to be shown again.
        _child->show();
    }
    place();
    updateGeometry();
}

QPointF GlowBackground::focusFor(QSizeF area) {
    // Only y moves in 8 px steps; x is rounded to a whole pixel. An area of 1000 x 650 gives x 500
    // and y 195 / 8 = 24.4, so 24 * 8 = 192.
    return {std::round(area.width() / 2), std::round(0.3 * area.height() / 8) * 8};
}

qreal GlowBackground::reachFor(QSizeF area) {
    // The shorter side decides: 1000 x 650 gives 130 / 8 = 16.25, so 16 * 8 = 128. A side under 20
    // px rounds to 0.
    return std::round(std::min(area.width(), area.height()) * 0.2 / 8) * 8;
}

bool GlowBackground::glowing() const { return AppTheme::current().isDark && !GlowQuiet::of(this); }

QSize GlowBackground::sizeHint() const { return _child ? _child->sizeHint() : QWidget::sizeHint(); }
QSize GlowBackground::minimumSizeHint() const {
    return _child ? _child->minimumSizeHint() : QWidget::minimumSizeHint();
}

void GlowBackground::refresh() {
    const bool glow = glowing();
    if (glow && !_backdrop) {
        _backdrop = new ShellBackdrop(this);
        _veil = new Veil(this);
    } else if (!glow && _backdrop) {
        delete _backdrop;
        delete _veil;
        // Both pointers are cleared together, because place() tests only _backdrop before it uses
        // _veil.
        _backdrop = nullptr;
        _veil = nullptr;
    }
    if (_backdrop) {
        _backdrop->lower();
        _veil->stackUnder(_child ? _child.data() : nullptr);
        if (!_child) _veil->raise();
        _backdrop->show();
        _veil->show();
    }
    // Layers just built have no geometry of their own until this call.
    place();
    update();
}

void GlowBackground::place() {
    const QSizeF area(size());
    if (_backdrop) {
        _backdrop->setGeometry(rect());
        _backdrop->setFocusPoint(focusFor(area));
        _backdrop->setRadius(reachFor(area));
        _veil->setGeometry(rect());
    }
    if (_child) {
        _child->setGeometry(rect());
        _child->raise();
    }
}

void GlowBackground::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    place();
}

void GlowBackground::changeEvent(QEvent* event) {
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ParentChange) refresh();
    QWidget::changeEvent(event);
}

void GlowBackground::showEvent(QShowEvent* event) {
    // A quiet mark set on an ancestor sends this widget no event, so the state is read again on
    // each show.
    refresh();
    QWidget::showEvent(event);
}

void GlowBackground::paintEvent(QPaintEvent*) {
    if (_backdrop) QPainter(this).fillRect(rect(), QColor::fromRgba(ShellBackdrop::kBaseColor));
}

}  // namespace quandrel
