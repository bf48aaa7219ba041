#include "shell/desktop/frame/window_previews.h"

#include <QPainter>
#include <QPainterPath>

#include "l10n/frame_texts.h"
#include "shell/core/shell_controller.h"
#include "theme/app_theme.h"
#include "theme/desk_style.h"
#include "theme/icons.h"
#include "theme/smooth_painter.h"

namespace quandrel {
namespace {

QColor cyanAt(qreal opacity) { return withAlpha(QColor::fromRgba(tone::cyan), opacity); }

// A layer over the whole desk stands only while it shows something: a see-through widget over
// the desk's dorudod, even one that paints nothing, makes Qt lay the whole stack under each of
// its steps again.
void showWhile(QWidget* layer, bool showing) {
    if (layer->parentWidget() && layer->isHidden() == showing) layer->setVisible(showing);
}

// A soft glow around a rounded shape: rings fading outwards over `blur`.
void paintPreviewGlow(QPainter& p, const QRectF& r, qreal radius, qreal blur, qreal opacity) {
    constexpr int kRings = 10;
    p.setBrush(Qt::NoBrush);
    for (int i = 1; i <= kRings; ++i) {
        const qreal d = blur * i / kRings;
        const qreal fall = 1.0 - qreal(i - 1) / kRings;
        p.setPen(QPen(cyanAt(opacity * fall * fall / 4), blur / kRings + 0.5));
        p.drawRoundedRect(r.adjusted(-d / 2, -d / 2, d / 2, d / 2), radius + d / 2, radius + d / 2);
    }
}

constexpr int kResizeGlow = 34;

}  // namespace

ResizePreviewLayer::ResizePreviewLayer(ShellController* controller, QWidget* parent)
    : QWidget(parent), _controller(controller) {
    setObjectName(QStringLiteral("ResizePreviewLayer"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    if (controller) connect(controller, &ShellController::resizePreviewChanged, this, &ResizePreviewLayer::previewMoved);
    if (parentWidget()) setVisible(showing());
}

// A resize sends a preview per pointer move: only the old and the new preview are repainted,
// never the desk under the whole layer.
void ResizePreviewLayer::previewMoved() {
    QRect now;
    if (showing()) now = _controller->resizePreview()->adjusted(-kResizeGlow, -kResizeGlow, kResizeGlow, kResizeGlow).toAlignedRect();
    update(_painted.united(now));
    _painted = now;
    showWhile(this, showing());
}

bool ResizePreviewLayer::showing() const { return _controller && _controller->resizePreview().has_value(); }

void ResizePreviewLayer::paintEvent(QPaintEvent*) {
    if (!showing()) return;
    const QRectF r = *_controller->resizePreview();
    SmoothPainter p(this);
    paintPreviewGlow(p, r, 16, kResizeGlow, 0.30);
    p.setPen(Qt::NoPen);
    p.setBrush(cyanAt(0.16));
    p.drawRoundedRect(r, 16, 16);
}

DropPreviewLayer::DropPreviewLayer(ShellController* controller, QWidget* parent)
    : QWidget(parent), _controller(controller) {
    setObjectName(QStringLiteral("DropPreviewLayer"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    if (controller)
        connect(controller, &ShellController::dropPreviewChanged, this, [this] {
            update();
            showWhile(this, showing());
        });
    if (parentWidget()) setVisible(showing());
}

bool DropPreviewLayer::showing() const { return _controller && _controller->dropPreview().has_value(); }

QRectF DropPreviewLayer::shape() const {
    if (!showing()) return {};
    return _controller->dropPreview()->adjusted(8, 8, -8, -8);
}

void DropPreviewLayer::paintEvent(QPaintEvent*) {
    if (!showing()) return;
    const QRectF r = shape();
    if (r.width() <= 0 || r.height() <= 0) return;
    SmoothPainter p(this);
    paintPreviewGlow(p, r, 18, 40, 0.28);
    p.setPen(QPen(cyanAt(0.55), 1.4));
    p.setBrush(cyanAt(0.13));
    p.drawRoundedRect(r, 18, 18);
    const QString label = l10n().pick(frameTexts::swapPlaces);
    const QFont font = AppTheme::textFont(style::windowFrame.swapLabelSize, style::windowFrame.swapLabelWeight);
    const QFontMetricsF m(font);
    const qreal total = 34 + 6 + m.height();
    const QPointF c = r.center();
    // Over a light window's glass the light tones are darkened until they read.
    const AppTheme& theme = AppTheme::current();
    paintIcon(p, QRectF(c.x() - 17, c.y() - total / 2, 34, 34), QStringLiteral("swap_horiz"), theme.shown(tone::cyan));
    p.setFont(font);
    p.setPen(theme.shown(tone::lightText));
    p.drawText(QRectF(r.left(), c.y() - total / 2 + 40, r.width(), m.height()), Qt::AlignHCenter | Qt::AlignTop,
               m.elidedText(label, Qt::ElideRight, r.width() - 16));
}

}  // namespace quandrel
